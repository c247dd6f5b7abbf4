// Putting edited lists of names in force: records, lists and description history in one step.
#include "ControllerFixture.h"
#include "support/Files.h"

#include "app/DescriptionHistory.h"
#include "app/EditedList.h"
#include "app/ListConversion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::makeRecord;
using Names = std::vector<std::string>;

// Fails the rename that commits a journaled save, as a full disk may.
class FailingCommit final : public FileSystemOps {
public:
    int rename(const char* from, const char* to) override {
        if (std::strstr(to, "/commit") && !std::strstr(from, "/commit")) {
            errno = ENOSPC;
            return -1;
        }
        return FileSystemOps::rename(from, to);
    }
};

class ListConversionTest : public test::ControllerTest {
protected:
    // Food, Rent, Fun and Income, each with a record in March and in April, and a history
    // entry that names its category.
    void SetUp() override {
        start();
        setLists({"Food", "Rent", "Fun", "Income"}, {"Cash", "Card"});
        ASSERT_TRUE(controller->readListPreference().ok());
        for (int c = 0; c < 4; ++c) {
            ASSERT_TRUE(
                controller
                    ->addData({makeRecord(2005, 3, c + 1, c, 10, "m" + std::to_string(c), c % 2),
                               makeRecord(2005, 4, c + 1, c, 10, "a" + std::to_string(c), c % 2)})
                    .empty());
        }
        DescriptionHistory history;
        for (int c = 0; c < 4; ++c) {
            history.addNewDescription(
                *makeRecord(2005, 3, 1, c, 5, "h" + controller->categoryList()[c]));
        }
        history.storeToDefaults(defaults);
        ASSERT_TRUE(defaults.synchronize().ok());
    }

    void setLists(const Names& categories, const Names& payways) {
        const SettingsDictionary settings = controller->settingsDictionary();
        PlistArray c;
        for (const auto& name : categories) {
            c.emplace_back(name);
        }
        PlistArray p;
        for (const auto& name : payways) {
            p.emplace_back(name);
        }
        ASSERT_TRUE(settings.setPreferenceDataListForKey(PlistValue(c), "CategoryList").ok());
        ASSERT_TRUE(settings.setPreferenceDataListForKey(PlistValue(p), "PaywayList").ok());
        ASSERT_TRUE(settings
                        .setPreferenceDataListForKey(
                            PlistValue(SettingsDictionary::initialColorList(categories.size())),
                            "ColorList")
                        .ok());
    }

    // The Food, Rent, Fun example: Rent deleted into Fun, Food renamed Meals, Travel added on
    // top; payways swapped.
    ListConversion exampleConversion() const {
        EditedList categories(
            Names{"Food", "Rent", "Fun"},
            std::vector<PlistValue>{PlistValue("f"), PlistValue("r"), PlistValue("u")});
        EXPECT_TRUE(categories.remove(1, 1));
        EXPECT_EQ(categories.rename(0, "Meals"), EditedList::NameProblem::None);
        EXPECT_EQ(categories.add("Travel", PlistValue("t")), EditedList::NameProblem::None);
        categories.moveRows({2}, 0);
        EditedList payways(Names{"Cash", "Card"});
        payways.moveRows({1}, 0);
        ListConversion conversion;
        conversion.categoryList = categories.names();
        conversion.categoryList.push_back("Income");
        conversion.colorList.assign(categories.values().begin(), categories.values().end());
        conversion.colorList.emplace_back("grey");
        conversion.paywayList = payways.names();
        conversion.categoryMap = categories.conversionMap(true);
        conversion.paywayMap = payways.conversionMap();
        return conversion;
    }

    // Each record's details with its category and payway as stored in the month files.
    std::map<std::string, std::pair<int, int>> storedIndices() const {
        std::map<std::string, std::pair<int, int>> indices;
        for (const int month : {3, 4}) {
            for (const RecordPtr& record : recordsOnDisk(2005, month).value_or(RecordArray{})) {
                indices[record->details()] = {record->category(), record->payway()};
            }
        }
        return indices;
    }

    // Each history entry's details with its category, as stored in the defaults on disk.
    std::map<std::string, int> storedHistory() const {
        auto stored = UserDefaults::load(defaults.path());
        EXPECT_TRUE(stored.ok());
        DescriptionHistory history;
        history.readRecentItemsFromDefault(*stored);
        std::map<std::string, int> categories;
        for (const auto& [details, entry] : history.commonDescriptionsDB()) {
            categories[details] = entry->category;
        }
        return categories;
    }

    std::string settingsPath() const { return folder + "/Data.ledgora"; }
    std::string pendingPath() const { return folder + "/" + std::string(kPendingHistoryFileName); }

    // What must stay as it was when a conversion fails.
    struct Before {
        std::map<std::string, std::pair<int, int>> records;
        std::map<std::string, int> history;
        std::vector<std::uint8_t> settings;
    };
    Before before() const { return {storedIndices(), storedHistory(), fileBytes(settingsPath())}; }
    void expectUnchanged(const Before& was) const {
        EXPECT_EQ(storedIndices(), was.records);
        EXPECT_EQ(storedHistory(), was.history);
        EXPECT_EQ(fileBytes(settingsPath()), was.settings);
        EXPECT_FALSE(fs::exists(pendingPath()));
        EXPECT_EQ(controller->categoryList(), (Names{"Food", "Rent", "Fun", "Income"}));
        for (const int month : {3, 4}) {
            for (const RecordPtr& record :
                 controller->monthListForYear(2005, month)->dataListArray()) {
                EXPECT_EQ(was.records.at(record->details()).first, record->category());
            }
        }
    }
};

TEST_F(ListConversionTest, RecordsListsAndHistoryFollowTheEdits) {
    const ListConversion conversion = exampleConversion();
    EXPECT_EQ(conversion.categoryMap, (ConversionMap{{0, 1}, {1, 2}}));
    int announced = 0;
    const ObserverToken token = controller->notificationCenter().addObserver(
        NotificationName::ListPreferenceHasUpdated, nullptr,
        [&](const Notification&) { ++announced; });
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    const Errors errors = controller->convertLists(
        conversion, [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); });
    ASSERT_TRUE(errors.empty()) << errors.front().describe();
    EXPECT_EQ(announced, 1);

    // Food (0) is now Meals (1), Rent (1) went to Fun (2), Fun and Income keep theirs; the
    // payways swapped.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"m0", {1, 1}}, {"m1", {2, 0}}, {"m2", {2, 1}}, {"m3", {3, 0}},
        {"a0", {1, 1}}, {"a1", {2, 0}}, {"a2", {2, 1}}, {"a3", {3, 0}}};
    EXPECT_EQ(storedIndices(), expected);
    EXPECT_EQ(controller->categoryList(), (Names{"Travel", "Meals", "Fun", "Income"}));
    EXPECT_EQ(controller->paywayList(), (Names{"Card", "Cash"}));
    const SettingsDictionary settings = controller->settingsDictionary();
    EXPECT_EQ(settings.preferenceDataListForKey("ColorList"), PlistValue(conversion.colorList));
    EXPECT_EQ(storedHistory(), (std::map<std::string, int>{
                                   {"hFood", 1}, {"hRent", 2}, {"hFun", 2}, {"hIncome", 3}}));
    EXPECT_FALSE(fs::exists(pendingPath()));
    for (const RecordPtr& record : controller->monthListForYear(2005, 3)->dataListArray()) {
        EXPECT_EQ(expected.at(record->details()).first, record->category());
    }

    // The folder as it was is kept, to undo the conversion.
    const std::vector<Snapshot> snapshots = controller->backups().snapshots();
    ASSERT_FALSE(snapshots.empty());
    EXPECT_EQ(snapshots.back().reason, "convert-lists");

    // Progress runs forward to its end.
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i].first, steps[i - 1].first);
        EXPECT_EQ(steps[i].second, steps.front().second);
    }
    EXPECT_EQ(steps.back().first, steps.back().second);
    EXPECT_GE(steps.back().second, 5u);  // two months read and converted, and the write
}

TEST_F(ListConversionTest, RestoringTheSnapshotRenumbersTheHistoryByName) {
    ASSERT_TRUE(controller->convertLists(exampleConversion()).empty());
    const std::vector<Snapshot> snapshots = controller->backups().snapshots();
    ASSERT_FALSE(snapshots.empty());
    ASSERT_EQ(snapshots.back().reason, "convert-lists");

    ASSERT_TRUE(controller->restoreSnapshot(snapshots.back().sequence).ok());

    // Back to Food, Rent, Fun, Income: a description never points at another name than the
    // one it had. Meals (once Food) is no name of the lists restored, so hFood and the record
    // history have no category; Fun and Income keep theirs.
    EXPECT_EQ(controller->categoryList(), (Names{"Food", "Rent", "Fun", "Income"}));
    EXPECT_EQ(storedHistory(), (std::map<std::string, int>{
                                   {"hFood", -1}, {"hRent", 2}, {"hFun", 2}, {"hIncome", 3}}));
    EXPECT_FALSE(fs::exists(pendingPath()));

    // Restoring what the restore replaced brings the converted names and numbers back.
    const std::vector<Snapshot> after = controller->backups().snapshots();
    ASSERT_EQ(after.back().reason, "before-restore");
    ASSERT_TRUE(controller->restoreSnapshot(after.back().sequence).ok());
    EXPECT_EQ(controller->categoryList(), (Names{"Travel", "Meals", "Fun", "Income"}));
    EXPECT_EQ(storedHistory(), (std::map<std::string, int>{
                                   {"hFood", -1}, {"hRent", 2}, {"hFun", 2}, {"hIncome", 3}}));
}

TEST_F(ListConversionTest, ListsWithoutRenumberingAreWrittenAndSameListsAreNot) {
    ListConversion same;
    same.categoryList = controller->categoryList();
    same.paywayList = controller->paywayList();
    const auto colours = controller->settingsDictionary().preferenceDataListForKey("ColorList");
    same.colorList = *colours.asArray();
    const auto snapshots = controller->backups().snapshots().size();
    EXPECT_TRUE(controller->convertLists(same).empty());
    EXPECT_EQ(controller->backups().snapshots().size(), snapshots);

    ListConversion appended = same;
    appended.paywayList.push_back("Points");
    const Before was = before();
    EXPECT_TRUE(controller->convertLists(appended).empty());
    EXPECT_EQ(controller->paywayList(), (Names{"Cash", "Card", "Points"}));
    EXPECT_EQ(storedIndices(), was.records);
}

TEST_F(ListConversionTest, AFailureChangesNothing) {
    {
        SCOPED_TRACE("a month that cannot be read");
        ASSERT_TRUE(
            writeFileAtomically(monthPath(2004, 1), std::vector<std::uint8_t>{1, 2, 3}).ok());
        const Before was = before();
        const Errors errors = controller->convertLists(exampleConversion());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].path, monthPath(2004, 1));
        EXPECT_NE(errors[0].message.find("nothing was converted"), std::string::npos);
        expectUnchanged(was);
        fs::remove(monthPath(2004, 1));
        controller->book().releaseAllDataWithSave(false);
    }
    {
        SCOPED_TRACE("a snapshot that cannot be taken");
        const std::string backups = folder + "/.ledgora-backups";
        fs::remove_all(backups);
        ASSERT_TRUE(writeFileAtomically(backups, std::vector<std::uint8_t>{'x'}).ok());
        const Before was = before();
        const Errors errors = controller->convertLists(exampleConversion());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].message.find("nothing was converted"), std::string::npos);
        expectUnchanged(was);
        fs::remove(backups);
    }
    {
        SCOPED_TRACE("a save that cannot be committed");
        const Before was = before();
        FailingCommit ops;
        Errors errors;
        {
            const test::InstalledFileSystemOps installed(ops);
            errors = controller->convertLists(exampleConversion());
        }
        ASSERT_FALSE(errors.empty());
        expectUnchanged(was);
        EXPECT_FALSE(test::hasTemporaryFiles(folder));
    }
    // Once the folder is sound again the same conversion goes through.
    EXPECT_TRUE(controller->convertLists(exampleConversion()).empty());
    EXPECT_EQ(storedHistory().at("hFood"), 1);
}

TEST_F(ListConversionTest, RenumberingTheCategoriesAloneTakesTheHistoryAlongInTheSameStep) {
    // What ledgora-cli convert-categories does: the lists stay, the indices move.
    ASSERT_TRUE(controller->convertCategory({{0, 2}, {2, 0}}).empty());
    EXPECT_EQ(controller->categoryList(), (Names{"Food", "Rent", "Fun", "Income"}));
    EXPECT_EQ(storedIndices().at("m0").first, 2);
    EXPECT_EQ(storedIndices().at("a2").first, 0);
    EXPECT_EQ(storedHistory(), (std::map<std::string, int>{
                                   {"hFood", 2}, {"hRent", 1}, {"hFun", 0}, {"hIncome", 3}}));
    EXPECT_FALSE(fs::exists(pendingPath()));
    // The payways have no history to follow.
    ASSERT_TRUE(controller->convertPayway({{0, 1}, {1, 0}}).empty());
    EXPECT_EQ(storedHistory().at("hFood"), 2);
}

TEST_F(ListConversionTest, AStartFinishesTheHistoryOfAConversionCutShortOnce) {
    // What a crash leaves between the save of the folder and the write of the defaults.
    PlistDict pending;
    pending.emplace_back("Token", PlistValue("t1"));
    PlistArray pairs;
    PlistDict pair;
    pair.emplace_back("Old", PlistValue(0));
    pair.emplace_back("New", PlistValue(2));
    pairs.emplace_back(std::move(pair));
    pending.emplace_back("CategoryMap", PlistValue(std::move(pairs)));
    const Bytes bytes = toXmlPropertyList(PlistValue(pending));
    ASSERT_TRUE(writeFileAtomically(pendingPath(), bytes).ok());
    controller.reset();
    start();
    EXPECT_EQ(storedHistory().at("hFood"), 2);
    EXPECT_EQ(storedHistory().at("hFun"), 2);
    EXPECT_FALSE(fs::exists(pendingPath()));

    // Killed after the defaults were written, before the file went: not converted again.
    ASSERT_TRUE(writeFileAtomically(pendingPath(), bytes).ok());
    controller.reset();
    start();
    EXPECT_EQ(storedHistory().at("hFood"), 2);
    EXPECT_FALSE(fs::exists(pendingPath()));
}

}  // namespace
}  // namespace ledgora
