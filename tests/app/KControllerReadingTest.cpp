// Month and year lists read on first use, damaged month files, and months that hold each other's
// records.
#include "ControllerFixture.h"

#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::CallLog;
using test::contains;
using test::detailsOf;
using test::fileBytes;
using test::makeRecord;
using Details = std::vector<std::string>;

// --- Lists and files --------------------------------------------------------------------

using KControllerLists = test::ControllerTest;

// Checks how the controller turns a year and month, or a file name, into a list that is read from
// the data folder on first use and then handed out from a cache. Month 0 stands for the whole
// year, gathered from its twelve months, while lists with a closing day are built anew for each
// request. A month that cannot be read becomes an empty read-only list, and later adds, saves and
// conversions report its path and leave what is there alone. Months holding each other's records
// are sorted out while being read and then saved like other edits.
TEST_F(KControllerLists, MonthFilesAreNamedByYearAndMonthInTheDataFolder) {
    start();
    EXPECT_EQ(controller->filePathForYear(2005, 3), folder + "/Data_2005_3.Ledgora");
    EXPECT_EQ(controller->filePathForYear(2005, 12), folder + "/Data_2005_12.Ledgora");
}

TEST_F(KControllerLists, MonthsOutsideTheYearYieldNothingButAConsoleLine) {
    start();
    // 0 is left out because it is a valid request, for the whole year.
    for (const int month : {13, -1, 100}) {
        SCOPED_TRACE(month);
        console.clear();
        EXPECT_EQ(controller->listForYear(2005, month), nullptr);
        EXPECT_EQ(controller->listForYear(2005, month, true), nullptr);
        // One line for each of the two calls; 13 gives "month:13 is not available!!" twice. The
        // console is cleared on each pass so that earlier months don't add to the count.
        EXPECT_EQ(console, (std::vector<std::string>(
                               2, "month:" + std::to_string(month) + " is not available!!")));
    }
    EXPECT_TRUE(cachedKeys().empty());
}

TEST_F(KControllerLists, AMonthIsOneObjectUnlessTheClosingDayAsksForANewList) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 25, 0, 1, "late march")});
    writeMonthFile(
        2005, 4,
        {makeRecord(2005, 4, 5, 0, 2, "early april"), makeRecord(2005, 4, 25, 0, 4, "late april")});
    start();
    const auto april = controller->listForYear(2005, 4);
    ASSERT_TRUE(april);
    EXPECT_EQ(controller->listForYear(2005, 4).get(), april.get());
    // With the closing day off, the flag changes nothing.
    EXPECT_EQ(controller->listForYear(2005, 4, true).get(), april.get());

    defaults.set("changeMonthLastDate", PlistValue(true));
    defaults.set("monthLastDate", PlistValue(20));
    const auto first = controller->listForYear(2005, 4, true);
    const auto second = controller->listForYear(2005, 4, true);
    const auto* closing = dynamic_cast<const ModifMonthList*>(first.get());
    ASSERT_NE(closing, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(closing->lastDate(), 20);
    // With closing day 20, the April list takes 25 March and 5 April and leaves 25 April out.
    EXPECT_EQ(detailsOf(first->dataListArray()), (Details{"late march", "early april"}));
    // Closing-day lists are never cached; the plain months they draw on are.
    EXPECT_EQ(controller->listForYear(2005, 4).get(), april.get());
    // April was asked for directly; March got in because the closing-day lists needed its last
    // days.
    EXPECT_EQ(cachedKeys().size(), 2u);
    for (const auto& [key, list] : controller->book().monthLists()) {
        EXPECT_EQ(dynamic_cast<const ModifMonthList*>(list.get()), nullptr) << key;
    }
}

TEST_F(KControllerLists, AYearLoadsAndCachesItsTwelveMonthsAndItself) {
    writeMonthFile(2005, 2, {makeRecord(2005, 2, 1, 0, 10, "february")});
    writeMonthFile(2005, 11, {makeRecord(2005, 11, 1, 0, 20, "november")});
    start();
    const auto year = controller->listForYear(2005, 0);
    ASSERT_NE(dynamic_cast<const YearDataList*>(year.get()), nullptr);
    EXPECT_EQ(year->month(), 0);
    EXPECT_EQ(detailsOf(year->dataListArray()), (Details{"february", "november"}));
    EXPECT_DOUBLE_EQ(year->grandTotal(), 30.0f);

    const std::set<MonthKey> keys = cachedKeys();
    // Keys are the year times 100 plus the month, so the year itself is 200500 and its months are
    // 200501 to 200512, thirteen in all.
    std::set<MonthKey> expected = {200500};
    for (int month = 1; month <= 12; ++month) {
        expected.insert(monthKey(2005, month));
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(controller->listForYear(2005, 0).get(), year.get());
    // Months without a file were only looked at.
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    // Looking at twelve months must not mark them as edited, or the save above would create files
    // for the empty ones.
    EXPECT_FALSE(fs::exists(monthPath(2005, 1)));

    // A change of one of its months gathers the year again on the next request.
    controller->deleteData({controller->monthListForYear(2005, 2)->dataListArray()[0]});
    const auto after = controller->listForYear(2005, 0);
    EXPECT_EQ(detailsOf(after->dataListArray()), (Details{"november"}));
    EXPECT_DOUBLE_EQ(after->grandTotal(), 20.0f);
    EXPECT_EQ(controller->listForYear(2005, 0).get(), after.get());
    // Another year's change leaves it as it is.
    EXPECT_TRUE(controller->addData({makeRecord(2004, 12, 1, 0, 5, "december")}).empty());
    EXPECT_EQ(controller->listForYear(2005, 0).get(), after.get());
}

TEST_F(KControllerLists, AFileNameStandsForTheMonthOfThatNameInTheDataFolder) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 10, "march")});
    start();
    EXPECT_EQ(controller->book().readDataFromPath(folder + "/Data.ledgora"), nullptr);
    EXPECT_EQ(controller->book().readDataFromPath(folder + "/notes.txt"), nullptr);
    EXPECT_TRUE(cachedKeys().empty());

    // Only the year and month in the name count. The folder and the .bak extension are ignored,
    // and the March list of the data folder comes back, the same object listForYear gives.
    const auto named = controller->book().readDataFromPath("/somewhere/else/Data_2005_3.bak");
    ASSERT_TRUE(named);
    EXPECT_EQ(named.get(), controller->listForYear(2005, 3).get());
    EXPECT_EQ(detailsOf(named->dataListArray()), Details{"march"});
}

TEST_F(KControllerLists, OnlyTheMonthFileExtensionOpensADocument) {
    start();
    // The match is case-sensitive, and a refused file neither opens the window nor reads a month.
    EXPECT_FALSE(controller->applicationOpenFile(folder + "/Data_2005_3.ledgora"));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(cachedKeys().empty());

    EXPECT_TRUE(controller->applicationOpenFile(folder + "/Data_2005_3.Ledgora"));
    EXPECT_EQ(host.calls,
              (CallLog{"list.show", "list.clearExtractKey", "list.showListOfYear(2005,3)"}));
    EXPECT_EQ(cachedKeys().count(200503), 1u);
}

TEST_F(KControllerLists, AWrittenListIsCleanAndNotWrittenAgain) {
    start();
    const auto march = controller->monthListForYear(2005, 3);
    march->addData({makeRecord(2005, 3, 1, 0, 10, "march")});
    ASSERT_TRUE(march->isEdited());
    ASSERT_FALSE(fs::exists(monthPath(2005, 3)));

    ASSERT_TRUE(controller->book().writeDataListToFile(*march).ok());
    EXPECT_FALSE(march->isEdited());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"march"});

    // With the file removed, a needless second write would show by bringing it back.
    fs::remove(monthPath(2005, 3));
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_FALSE(fs::exists(monthPath(2005, 3)));
}

// --- A month file that cannot be read ---------------------------------------------------

// What is at a path, so that "left as it is" can be checked for folders as well as files.
struct PathState {
    bool isFolder = false;
    std::vector<std::uint8_t> bytes;
    bool operator==(const PathState&) const = default;
};

PathState stateOf(const std::string& path) {
    return {fs::is_directory(path), fileBytes(path)};
}

// One way to spoil a month file: apply expects a file to exist at path already, and name ends up
// in the test's name.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

// GoogleTest finds this by argument-dependent lookup in the namespace of Damage; without it a
// failure would print the struct as raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

const Damage kDamages[] = {
    {"Truncated", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"Empty", [](const std::string& path) { fs::resize_file(path, 0); }},
    {"NotAnArchive",
     [](const std::string& path) {
         const std::string text = "a note the user kept here\n";
         ASSERT_TRUE(
             writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end())).ok());
     }},
    {"FolderInItsPlace",
     [](const std::string& path) {
         fs::remove(path);
         fs::create_directory(path);
     }},
};

class KControllerDamagedMonth : public test::ControllerTest,
                                public testing::WithParamInterface<Damage> {};

TEST_P(KControllerDamagedMonth, IsReportedAndNeverOverwritten) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 10, 1, 100, "stored")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 1, 50, "april")});
    const std::string path = monthPath(2005, 3);
    // The damage is done before the controller starts, so its first read of March meets it. The
    // state recorded next is the one that every later step must leave as it is.
    GetParam().apply(path);
    const PathState damaged = stateOf(path);
    const std::vector<std::uint8_t> aprilBytes = fileBytes(monthPath(2005, 4));
    start();

    const auto march = controller->monthListForYear(2005, 3);
    ASSERT_TRUE(march);
    // An empty list instead of null lets callers go on, and the read-only mark keeps it from
    // replacing the file.
    EXPECT_TRUE(march->isReadOnly());
    EXPECT_TRUE(march->dataListArray().empty());
    EXPECT_TRUE(consoleMentions(path));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find(path), std::string::npos) << host.errors[0];

    const Errors added = controller->addData({makeRecord(2005, 3, 12, 0, 5, "new")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].path, path);
    EXPECT_EQ(stateOf(path), damaged);

    march->setSummary("a note");
    // Sets the flag by hand so that saveAllEditedData has to take up the month; it must report the
    // path instead of writing the list.
    march->setIsEdited(true);
    const Errors saved = controller->saveAllEditedData();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].path, path);
    EXPECT_EQ(stateOf(path), damaged);

    // Conversion stops before it changes or writes any month.
    const Errors converted = controller->convertCategory({{1, 2}});
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0].path, path);
    EXPECT_EQ(stateOf(path), damaged);
    // April's record has category 1, which the map would turn into 2. File and list both keeping
    // the 1 shows that the damaged March was found before any month was converted.
    EXPECT_EQ(fileBytes(monthPath(2005, 4)), aprilBytes);
    EXPECT_EQ(controller->monthListForYear(2005, 4)->dataListArray().front()->category(), 1);

    const Errors resaved = controller->resaveAllDataFile();
    ASSERT_EQ(resaved.size(), 1u);
    EXPECT_EQ(resaved[0].path, path);
    EXPECT_EQ(stateOf(path), damaged);
    EXPECT_EQ(controller->book().releaseAllDataWithSave(true).size(), 1u);
    EXPECT_EQ(stateOf(path), damaged);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KControllerDamagedMonth, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) {
                             return param.param.name;
                         });

// --- Months that hold each other's records ----------------------------------------------

using KControllerReading = test::ControllerTest;

TEST_F(KControllerReading, MonthsHoldingEachOthersRecordsAreReadWithoutALoop) {
    // Amounts are powers of two, so a total tells exactly which records were counted.
    writeMonthFile(2005, 3,
                   {makeRecord(2005, 3, 1, 0, 1, "march, in march"),
                    makeRecord(2005, 4, 2, 0, 2, "april, in march")});
    writeMonthFile(2005, 4,
                   {makeRecord(2005, 4, 3, 0, 4, "april, in april"),
                    makeRecord(2005, 3, 4, 0, 8, "march, in april")});
    start();
    const auto march = controller->monthListForYear(2005, 3);
    // April must be cached before the test asks for it: March's file holds an April record, and
    // filing that needs April's list, whose own file holds a March record. That one must go to the
    // March already being read instead of starting the read again.
    ASSERT_EQ(cachedKeys().count(200504), 1u);
    const auto april = controller->monthListForYear(2005, 4);
    expectValidBook();

    EXPECT_EQ(detailsOf(march->dataListArray()), (Details{"march, in march", "march, in april"}));
    EXPECT_EQ(detailsOf(april->dataListArray()), (Details{"april, in march", "april, in april"}));
    // March is 1 + 8 and April 2 + 4, so each stray record moved over and was counted once.
    EXPECT_DOUBLE_EQ(march->grandTotal(), 9.0f);
    EXPECT_DOUBLE_EQ(april->grandTotal(), 6.0f);
    // Both lists now differ from their files, so both need writing even though the user changed
    // nothing.
    EXPECT_TRUE(march->isEdited());
    EXPECT_TRUE(april->isEdited());

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    for (const int month : {3, 4}) {
        SCOPED_TRACE(month);
        const auto stored = recordsOnDisk(2005, month);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->size(), 2u);
        // Once saved, each record is in the file of its own month, so the next read has nothing to
        // move.
        for (const RecordPtr& record : *stored) {
            EXPECT_EQ(record->month(), month) << record->details();
        }
    }
}

}  // namespace
}  // namespace ledgora
