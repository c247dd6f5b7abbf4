/*
 * Runs a controller against month files in the fixture's data folder, with a host that records
 * window calls as text and a clock that can be set. A test prepares files or settings, calls
 * start(), acts, and compares the lists in memory with what is on disk, with the returned errors
 * or with the call log. Preparation comes before start() where the start itself is tested. Lists
 * handed out by the controller are shared objects, so a test can change one directly and watch the
 * controller save it. Most file checks decode the disk again so that the cache cannot answer for
 * it.
 */
#include "app/KController.h"
#include "support/Files.h"

#include "ControllerFixture.h"
#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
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

// The commands that need a running account book, and those that work before it runs.
constexpr MenuCommand kRunningOnly[] = {MenuCommand::NewRecord, MenuCommand::List,
                                        MenuCommand::Chart, MenuCommand::Balance};
constexpr MenuCommand kAlways[] = {MenuCommand::Print, MenuCommand::CloseWindow, MenuCommand::Quit,
                                   MenuCommand::Preferences, MenuCommand::About};

// --- Start and windows ------------------------------------------------------------------

struct WindowChoice {
    // Becomes part of the test name through the generator below, so it holds letters only.
    const char* name;
    // Only the listed keys are written, so a case can tell a missing setting from one that is
    // false.
    std::vector<std::pair<const char*, bool>> openWindows;
    // Compared as a whole, which checks the order of the windows and that no further call was
    // made.
    CallLog expected;
};

// Without this overload GoogleTest would show the struct as bytes when a case fails.
void PrintTo(const WindowChoice& choice, std::ostream* os) {
    *os << choice.name;
}

class KControllerStartWindows : public test::ControllerTest,
                                public testing::WithParamInterface<WindowChoice> {};

TEST_P(KControllerStartWindows, WithoutPasswordStartsAtOnceAndOpensTheChosenWindows) {
    // A value left by the fixture would hide the default that the first case is about.
    defaults.remove("OpenWindow_0");
    for (const auto& [key, open] : GetParam().openWindows) {
        defaults.set(key, PlistValue(open));
    }
    start();
    // Checked apart from the windows, because a start that opens none, as in InputOff, still has
    // to leave the book running.
    EXPECT_TRUE(controller->running());
    EXPECT_EQ(host.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, KControllerStartWindows,
    testing::Values(WindowChoice{"InputByDefault", {}, {"input.show", "input.setDate(2005,3,15)"}},
                    WindowChoice{"InputOff", {{"OpenWindow_0", false}}, {}},
                    WindowChoice{"InputOnlyWhenAskedFor",
                                 {{"OpenWindow_0", true}},
                                 {"input.show", "input.setDate(2005,3,15)"}},
                    // Chart, list, input, balance; the balance window then follows the list window.
                    WindowChoice{
                        "AllInTheirOrder",
                        {{"OpenWindow_1", true}, {"OpenWindow_2", true}, {"OpenWindow_3", true}},
                        {"graph.show", "list.show", "input.show", "input.setDate(2005,3,15)",
                         "balance.show", "balance.showDataOfYear(2004,7)"}}),
    [](const testing::TestParamInfo<WindowChoice>& param) { return param.param.name; });

using KControllerStart = test::ControllerTest;

TEST_F(KControllerStart, FirstStartMakesTheFolderAndSettingsAndOpensPreferencesFirst) {
    // Replacing the fixture's defaults takes away its data folder setting, so the controller has
    // to choose and make a folder itself.
    defaults = UserDefaults(UserDefaults::defaultPath());
    start();

    const std::string expected =
        (test::testHome() / "Documents" / localizer.text("", "DataFolderName")).string();
    EXPECT_EQ(controller->dataFolder(), expected);
    EXPECT_TRUE(fs::is_regular_file(expected + "/Data.ledgora"));
    EXPECT_EQ(controller->categoryList(), defaultCategoryList(Language::English));
    EXPECT_EQ(controller->paywayList(), defaultPaywayList(Language::English));
    EXPECT_EQ(host.calls, (CallLog{"pref.show", "pref.setFirstSetting(1)", "input.show",
                                   "input.setDate(2005,3,15)"}));
    // Written out at once, not only when the application ends.
    const auto stored = UserDefaults::load(UserDefaults::defaultPath());
    // An ASSERT is needed here, since the lines below read the value, which exists only if the
    // load succeeded.
    ASSERT_TRUE(stored.ok()) << stored.error().describe();
    EXPECT_EQ(stored->integerForKey("Version"), 1);
    EXPECT_EQ(stored->stringForKey("DataPath"), expected);

    // The first controller holds the data folder, so it is destroyed before another one starts on
    // it. Preferences stay closed the second time because the settings are now stored.
    controller.reset();
    host.calls.clear();
    start();
    EXPECT_EQ(host.calls, (CallLog{"input.show", "input.setDate(2005,3,15)"}));
}

TEST_F(KControllerStart, AStoredPasswordIsAskedForAndNothingOpensBeforeIt) {
    defaults.remove("OpenWindow_0");
    defaults.set("se-XCMD", PlistValue("stored-hash"));
    start();
    EXPECT_FALSE(controller->running());

    // Each way of opening a window is tried while the book is locked. The log must still hold
    // nothing but the question.
    controller->showInputWindow();
    controller->showInputWindowWithYear(2005, 1, 2);
    controller->showListWindow();
    controller->showGraphWindow();
    controller->showBalanceListWindow();
    controller->showPrefWindow();
    controller->showListOfYear(2005, 3);
    controller->showCategoryList(1, 2005, 3);
    controller->showPaywayList(1, 2005, 3);
    EXPECT_EQ(host.calls, CallLog{"password.ask(stored-hash)"});
    EXPECT_EQ(controller->listWindow(), nullptr);
    // Menu commands follow the same state: the first group is off until the password is confirmed,
    // while the second group is on from the beginning.
    for (const MenuCommand command : kRunningOnly) {
        EXPECT_FALSE(controller->validateMenuItem(command)) << static_cast<int>(command);
    }
    for (const MenuCommand command : kAlways) {
        EXPECT_TRUE(controller->validateMenuItem(command)) << static_cast<int>(command);
    }

    ASSERT_TRUE(host.confirm);
    // Runs the callback that came with the password question, as the host does after a correct
    // answer. The log is not cleared before it, so the question can be seen to have been asked
    // once.
    host.confirm();
    EXPECT_TRUE(controller->running());
    EXPECT_EQ(host.calls,
              (CallLog{"password.ask(stored-hash)", "input.show", "input.setDate(2005,3,15)"}));
    for (const MenuCommand command : kRunningOnly) {
        EXPECT_TRUE(controller->validateMenuItem(command)) << static_cast<int>(command);
    }
}

TEST_F(KControllerStart, CancellingThePasswordQuits) {
    defaults.set("se-XCMD", PlistValue("stored-hash"));
    start();
    ASSERT_TRUE(host.cancel);
    host.cancel();
    // Cancelling must not leave a half-started controller: it is not running, and the application
    // is told to end.
    EXPECT_FALSE(controller->running());
    EXPECT_EQ(host.calls, (CallLog{"password.ask(stored-hash)", "app.terminate"}));
}

TEST_F(KControllerStart, TerminationWaitsForAnInputWindowHoldingRows) {
    start();
    EXPECT_EQ(controller->applicationShouldTerminate(), KController::TerminateReply::Now);

    controller->showInputWindow();
    ASSERT_TRUE(host.input);
    host.input->canTerminate = false;
    host.calls.clear();
    // The reply is Cancel and the window is told to ask the user. Ending takes a new request,
    // which the last lines make once the window agrees.
    EXPECT_EQ(controller->applicationShouldTerminate(), KController::TerminateReply::Cancel);
    EXPECT_EQ(host.calls, CallLog{"input.confirmInputDataBeforeTerminate"});

    host.input->canTerminate = true;
    EXPECT_EQ(controller->applicationShouldTerminate(), KController::TerminateReply::Now);
}

using KControllerWindows = test::ControllerTest;

TEST_F(KControllerWindows, BalanceInDecemberWithoutAListWindowCountsBackFromMonth13) {
    // December is the month where adding one passes the end of the year.
    clock.setToday({2005, 12, 20});
    start();
    controller->showBalanceListWindow();
    // The month handed over is one past the current one, 12 + 1 = 13, with the year still 2005.
    // The receiver has to accept 13 and must not expect a real month.
    EXPECT_EQ(host.calls, (CallLog{"balance.show", "balance.showDataOfYear(2005,13)"}));

    host.calls.clear();
    controller->showListWindow();
    controller->showBalanceListWindow();
    // The balance window is open already, so it is moved when the list window opens, before the
    // list is shown, and again when it is asked for itself.
    EXPECT_EQ(host.calls, (CallLog{"balance.showDataOfYear(2004,7)", "list.show", "balance.show",
                                   "balance.showDataOfYear(2004,7)"}));
}

TEST_F(KControllerWindows, AMonthIsShownInTheListWindowMadeOrRaisedFirst) {
    start();
    controller->showListOfYear(2005, 3);
    EXPECT_EQ(host.calls,
              (CallLog{"list.show", "list.clearExtractKey", "list.showListOfYear(2005,3)"}));

    host.calls.clear();
    // Hidden but not destroyed, so the controller has to raise this same window.
    host.list->visible = false;
    controller->showCategoryList(2, 2005, 4);
    // The old filter is cleared before the month is shown, and the category is applied last,
    // because it selects from the month on display.
    EXPECT_EQ(host.calls, (CallLog{"list.bringToFront", "list.clearExtractKey",
                                   "list.showListOfYear(2005,4)", "list.showDataOfCategory(2)"}));
}

TEST_F(KControllerWindows, TheInputWindowTakesAGivenDateOnlyWhenItOpens) {
    start();
    controller->showInputWindowWithYear(2004, 2, 29);
    // Two dates are set on opening: today's as in any opening, then the one asked for, which
    // stays.
    EXPECT_EQ(host.calls,
              (CallLog{"input.show", "input.setDate(2005,3,15)", "input.setDate(2004,2,29)"}));
    host.calls.clear();
    controller->showInputWindowWithYear(2004, 6, 1);
    // A window that is already open keeps its date, so no setDate follows for 1 June 2004.
    EXPECT_EQ(host.calls, CallLog{"input.show"});
}

// --- Filing records ---------------------------------------------------------------------

using KControllerFiling = test::ControllerTest;

TEST_F(KControllerFiling, AddDataWritesEveryMonthAtOnce) {
    start();
    // The days are out of order on purpose, 12 before 5, to tell grouping from sorting.
    const RecordArray records = {makeRecord(2005, 3, 12, 0, 100, "march b"),
                                 makeRecord(2005, 4, 2, 1, 200, "april"),
                                 makeRecord(2005, 3, 5, 0, 300, "march a")};
    // Grouping needs no controller and keeps the order of the input, so 200503 holds 12 March
    // before 5 March. Sorting by day happens only when the list takes the records.
    const auto groups = KController::assortDataArray(records);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(detailsOf(groups.at(200503)), (Details{"march b", "march a"}));

    EXPECT_TRUE(controller->addData(records).empty());
    // The file already holds the sorted order without any call to save.
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"march a", "march b"}));
    EXPECT_EQ(detailsOnDisk(2005, 4), Details{"april"});
    const auto march = controller->monthListForYear(2005, 3);
    const auto april = controller->monthListForYear(2005, 4);
    EXPECT_EQ(detailsOf(march->dataListArray()), (Details{"march a", "march b"}));
    EXPECT_EQ(detailsOf(april->dataListArray()), Details{"april"});
    // A month that was written successfully counts as saved, so the next save has nothing to do
    // for it.
    EXPECT_FALSE(march->isEdited());
    EXPECT_FALSE(april->isEdited());
}

TEST_F(KControllerFiling, ADeletedRecordStaysOnDiskUntilTheMonthsAreSaved) {
    start();
    const RecordPtr gone = makeRecord(2005, 3, 10, 0, 100, "gone");
    const RecordPtr kept = makeRecord(2005, 3, 12, 0, 200, "kept");
    ASSERT_TRUE(controller->addData({gone, kept}).empty());
    const auto march = controller->monthListForYear(2005, 3);

    // Unlike adding, deleting changes only the list in memory and marks it edited. Until the
    // months are saved the file still has the record.
    controller->deleteData({gone});
    EXPECT_EQ(detailsOf(march->dataListArray()), Details{"kept"});
    EXPECT_TRUE(march->isEdited());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"gone", "kept"}));

    // What the list window still holds is committed before the months are written.
    controller->showListWindow();
    // Runs when the controller tells the list window to save. If the months were written before
    // that, March's file would lack this summary.
    host.list->onSave = [&] { march->setSummary("typed in the list window"); };
    EXPECT_TRUE(controller->applicationWillTerminate().empty());
    EXPECT_FALSE(march->isEdited());
    // Decoded straight from the file, as the list in memory would show the summary even if it had
    // never been written.
    const auto stored = decodeMonthDataList(fileBytes(monthPath(2005, 3)));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(detailsOf((*stored)->dataListArray()), Details{"kept"});
    EXPECT_EQ((*stored)->summary(), "typed in the list window");
}

TEST_F(KControllerFiling, MovingIntoTheListThatHoldsTheRecordDoesNothing) {
    start();
    const RecordPtr record = makeRecord(2005, 3, 10, 0, 100, "stays");
    ASSERT_TRUE(controller->addData({record}).empty());
    const auto march = controller->monthListForYear(2005, 3);
    int posts = 0;
    // Counts change notices, to show that nothing is taken out and put back on the way.
    const ObserverToken token = controller->notificationCenter().addObserver(
        NotificationName::DataListHasChanged, nullptr, [&](const Notification&) { ++posts; });

    // The record still says March, so the list it comes from is also the one it belongs to. The
    // call must end before it touches the list, posts a notice or sets the edited flag.
    controller->moveData(record, *march);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(march->isEdited());
    EXPECT_EQ(march->dataListArray(), RecordArray{record});
}

TEST_F(KControllerFiling, AMonthChangedFrom3To4AndMovedLeavesTheRecordOnlyInApril) {
    start();
    const RecordPtr moved = makeRecord(2005, 3, 10, 0, 100, "moved");
    const RecordPtr stays = makeRecord(2005, 3, 11, 0, 200, "stays");
    ASSERT_TRUE(controller->addData({moved, stays}).empty());
    const auto march = controller->monthListForYear(2005, 3);

    // As the list window does after the user typed the new month.
    moved->setMonth(4);
    // The old list has to be passed in, because the record itself already says April and no longer
    // tells where it is stored.
    controller->moveData(moved, *march);
    const auto april = controller->monthListForYear(2005, 4);
    EXPECT_EQ(march->dataListArray(), RecordArray{stays});
    EXPECT_EQ(april->dataListArray(), RecordArray{moved});
    // The total of 300 is divided with the records: 200 stays in March and 100 goes to April.
    EXPECT_FLOAT_EQ(march->grandTotal(), 200.0f);
    EXPECT_FLOAT_EQ(april->grandTotal(), 100.0f);
    EXPECT_TRUE(march->isEdited());
    EXPECT_TRUE(april->isEdited());
    // Neither is written at once.
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"moved", "stays"}));
    // April exists only in memory at this point. The record is still in March's file, so it is on
    // disk somewhere until both months are saved.
    EXPECT_FALSE(fs::exists(monthPath(2005, 4)));

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"stays"});
    EXPECT_EQ(detailsOnDisk(2005, 4), Details{"moved"});
}

// --- Lists and files --------------------------------------------------------------------

using KControllerLists = test::ControllerTest;

TEST_F(KControllerLists, MonthFilesAreNamedByYearAndMonthInTheDataFolder) {
    start();
    // No zero is put before a month below 10, and the extension begins with a capital L.
    EXPECT_EQ(controller->filePathForYear(2005, 3), folder + "/Data_2005_3.Ledgora");
    EXPECT_EQ(controller->filePathForYear(2005, 12), folder + "/Data_2005_12.Ledgora");
}

TEST_F(KControllerLists, MonthsOutsideTheYearYieldNothingButAConsoleLine) {
    start();
    // These lie just above, just below and far outside the range. Month 0 stands for the whole
    // year and is tested elsewhere.
    for (const int month : {13, -1, 100}) {
        SCOPED_TRACE(month);
        console.clear();
        EXPECT_EQ(controller->listForYear(2005, month), nullptr);
        EXPECT_EQ(controller->listForYear(2005, month, true), nullptr);
        // One line comes from each of the two calls, with the closing-day flag and without it.
        EXPECT_EQ(console, (std::vector<std::string>(
                               2, "month:" + std::to_string(month) + " is not available!!")));
    }
    // A refused month must not leave an entry behind, not even an empty one.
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
    // The pointers are compared, not the contents: callers share one list, so a change made
    // through one is seen by the others.
    EXPECT_EQ(controller->listForYear(2005, 4).get(), april.get());
    // With the closing day off, the flag changes nothing.
    EXPECT_EQ(controller->listForYear(2005, 4, true).get(), april.get());

    // Set after the start, so the controller has to look up the closing day for each request.
    defaults.set("changeMonthLastDate", PlistValue(true));
    defaults.set("monthLastDate", PlistValue(20));
    const auto first = controller->listForYear(2005, 4, true);
    const auto second = controller->listForYear(2005, 4, true);
    const auto* closing = dynamic_cast<const ModifMonthList*>(first.get());
    ASSERT_NE(closing, nullptr);
    // Two requests give two objects, so a closing-day list is a view gathered for its caller and
    // not a shared month.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(closing->lastDate(), 20);
    // A period that closes on the 20th of April reaches back past 20 March. It gets the record of
    // 25 March, then that of 5 April, and not that of 25 April.
    EXPECT_EQ(detailsOf(first->dataListArray()), (Details{"late march", "early april"}));
    // Closing-day lists are never cached; the plain months they draw on are.
    EXPECT_EQ(controller->listForYear(2005, 4).get(), april.get());
    // March was never asked for here, but the closing-day list needed it, so 200503 is cached
    // beside 200504.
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
    EXPECT_FLOAT_EQ(year->grandTotal(), 30.0f);

    const std::set<MonthKey> keys = cachedKeys();
    // The year is filed under month 0, giving 200500, so it cannot collide with the keys 200501 to
    // 200512.
    std::set<MonthKey> expected = {200500};
    for (int month = 1; month <= 12; ++month) {
        expected.insert(monthKey(2005, month));
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(controller->listForYear(2005, 0).get(), year.get());
    // Months without a file were only looked at.
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    // Looking at an empty month must not mark it edited, or reading a year would leave empty files
    // behind.
    EXPECT_FALSE(fs::exists(monthPath(2005, 1)));

    // A change of one of its months gathers the year again on the next request.
    controller->deleteData({controller->monthListForYear(2005, 2)->dataListArray()[0]});
    // February is now empty, so only November's 20 is left of the 30. A stale cached year would
    // still list both records.
    const auto after = controller->listForYear(2005, 0);
    EXPECT_EQ(detailsOf(after->dataListArray()), (Details{"november"}));
    EXPECT_FLOAT_EQ(after->grandTotal(), 20.0f);
    // The year gathered again takes the old one's place in the cache.
    EXPECT_EQ(controller->listForYear(2005, 0).get(), after.get());
    // Another year's change leaves it as it is.
    EXPECT_TRUE(controller->addData({makeRecord(2004, 12, 1, 0, 5, "december")}).empty());
    EXPECT_EQ(controller->listForYear(2005, 0).get(), after.get());
}

TEST_F(KControllerLists, AFileNameStandsForTheMonthOfThatNameInTheDataFolder) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 10, "march")});
    start();
    // Names without a year and month give null and are not read, whatever the folder holds.
    EXPECT_EQ(controller->book().readDataFromPath(folder + "/Data.ledgora"), nullptr);
    EXPECT_EQ(controller->book().readDataFromPath(folder + "/notes.txt"), nullptr);
    EXPECT_TRUE(cachedKeys().empty());

    // The path serves only to find the year and month, here 2005 and 3. The list comes from the
    // data folder, even though the given path lies elsewhere and ends in another extension.
    const auto named = controller->book().readDataFromPath("/somewhere/else/Data_2005_3.bak");
    ASSERT_TRUE(named);
    EXPECT_EQ(named.get(), controller->listForYear(2005, 3).get());
    EXPECT_EQ(detailsOf(named->dataListArray()), Details{"march"});
}

TEST_F(KControllerLists, OnlyTheMonthFileExtensionOpensADocument) {
    start();
    // Only the case of the first letter of the extension is wrong, and that is enough for a
    // refusal before anything is loaded or shown.
    EXPECT_FALSE(controller->applicationOpenFile(folder + "/Data_2005_3.ledgora"));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(cachedKeys().empty());

    // The month shown is the data folder's own March, as the folder in the path is not used.
    EXPECT_TRUE(controller->applicationOpenFile("/elsewhere/Data_2005_3.Ledgora"));
    EXPECT_EQ(host.calls,
              (CallLog{"list.show", "list.clearExtractKey", "list.showListOfYear(2005,3)"}));
    EXPECT_EQ(cachedKeys().count(200503), 1u);
}

TEST_F(KControllerLists, AWrittenListIsCleanAndNotWrittenAgain) {
    start();
    const auto march = controller->monthListForYear(2005, 3);
    // The list is changed behind the controller's back, so nothing is written yet and the edited
    // flag is the only trace.
    march->addData({makeRecord(2005, 3, 1, 0, 10, "march")});
    ASSERT_TRUE(march->isEdited());
    ASSERT_FALSE(fs::exists(monthPath(2005, 3)));

    ASSERT_TRUE(controller->book().writeDataListToFile(*march).ok());
    EXPECT_FALSE(march->isEdited());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"march"});

    // Removing the file makes a second write visible, since saving a clean month would create it
    // again.
    fs::remove(monthPath(2005, 3));
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_FALSE(fs::exists(monthPath(2005, 3)));
}

// --- A month file that cannot be read ---------------------------------------------------

// What is at a path, so that "left as it is" can be checked for folders as well as files.
struct PathState {
    // Kept beside the bytes, so that replacing a folder with an empty file counts as a change.
    bool isFolder = false;
    std::vector<std::uint8_t> bytes;
    // The default comparison takes both fields, so a state is equal only if kind and content
    // match.
    bool operator==(const PathState&) const = default;
};

PathState stateOf(const std::string& path) {
    return {fs::is_directory(path), fileBytes(path)};
}

struct Damage {
    const char* name;
    // Called on a month file that was valid until then. It returns void because one of the lambdas
    // uses ASSERT_TRUE, which leaves the function without a value.
    void (*apply)(const std::string& path);
};

// Shows the kind of damage in a failure message instead of the struct's bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

const Damage kDamages[] = {
    {"Truncated", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"Empty", [](const std::string& path) { fs::resize_file(path, 0); }},
    {"NotAnArchive",
     [](const std::string& path) {
         const std::string text = "a note the user kept here\n";
         // A failure here leaves only this lambda, and the calling test would go on.
         ASSERT_TRUE(
             writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end())).ok());
     }},
    {"FolderInItsPlace",
     [](const std::string& path) {
         // The file has to go first, as a folder cannot be made under a name already in use.
         fs::remove(path);
         fs::create_directory(path);
     }},
};

class KControllerDamagedMonth : public test::ControllerTest,
                                public testing::WithParamInterface<Damage> {};

// Five ways to write are tried on a March that cannot be read: adding, saving, converting,
// resaving and releasing. Each must name March's path in its single error, or for releasing give
// one error, and leave the path as the damage left it.
TEST_P(KControllerDamagedMonth, IsReportedAndNeverOverwritten) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 10, 1, 100, "stored")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 1, 50, "april")});
    const std::string path = monthPath(2005, 3);
    GetParam().apply(path);
    // The reference is the damaged state, not the good file, because the user may still want to
    // rescue what is there.
    const PathState damaged = stateOf(path);
    const std::vector<std::uint8_t> aprilBytes = fileBytes(monthPath(2005, 4));
    start();

    const auto march = controller->monthListForYear(2005, 3);
    ASSERT_TRUE(march);
    // The month is usable as an empty list, and the read-only mark is what keeps that emptiness
    // from being written over the file.
    EXPECT_TRUE(march->isReadOnly());
    EXPECT_TRUE(march->dataListArray().empty());
    EXPECT_TRUE(consoleMentions(path));
    // The host is told once, with the path in the text, so the user can find the file.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find(path), std::string::npos) << host.errors[0];

    const Errors added = controller->addData({makeRecord(2005, 3, 12, 0, 5, "new")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].path, path);
    EXPECT_EQ(stateOf(path), damaged);

    march->setSummary("a note");
    // Marks March for saving by hand, so that the result shows a refused write and not a month
    // that was passed over.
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
    // April could have been converted, but a conversion of some months only would leave old and
    // new category numbers mixed, so its file must be untouched.
    EXPECT_EQ(fileBytes(monthPath(2005, 4)), aprilBytes);
    // The category is still 1 in memory too. Were it 2, the next save would write half a
    // conversion.
    EXPECT_EQ(controller->monthListForYear(2005, 4)->dataListArray().front()->category(), 1);

    const Errors resaved = controller->resaveAllDataFile();
    ASSERT_EQ(resaved.size(), 1u);
    EXPECT_EQ(resaved[0].path, path);
    EXPECT_EQ(stateOf(path), damaged);
    // Releasing with a save tries March again, since its edited flag is still set.
    EXPECT_EQ(controller->book().releaseAllDataWithSave(true).size(), 1u);
    EXPECT_EQ(stateOf(path), damaged);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KControllerDamagedMonth, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) {
                             return param.param.name;
                         });

// --- A write that fails -----------------------------------------------------------------

// Fails one kind of file-system call, as a full or failing disk does.
class FailingOps final : public FileSystemOps {
public:
    // Takes the name of the call to break: write, fsync or rename. The others go through to the
    // real ones.
    explicit FailingOps(std::string failing) : failing_(std::move(failing)) {}
    // Reports failure as the system does, with -1 and errno set, so the storage code takes its
    // ordinary error path.
    long write(int fd, const void* data, std::size_t size) override {
        return fails("write", ENOSPC) ? -1 : FileSystemOps::write(fd, data, size);
    }
    int fsync(int fd) override { return fails("fsync", EIO) ? -1 : FileSystemOps::fsync(fd); }
    int rename(const char* from, const char* to) override {
        return fails("rename", ENOSPC) ? -1 : FileSystemOps::rename(from, to);
    }

private:
    bool fails(const char* call, int code) const {
        // Compares the text, as one side is a std::string. errno is left alone for calls that are
        // not to fail.
        if (failing_ != call) {
            return false;
        }
        errno = code;
        return true;
    }
    std::string failing_;
};

bool hasTemporaryFiles(const std::string& folder) {
    // Looks at the folder's direct entries only and does not go into subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (isTemporaryFileName(entry.path().filename().string())) {
            return true;
        }
    }
    return false;
}

class KControllerFailedWrite : public test::ControllerTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(KControllerFailedWrite, KeepsTheMonthEditedNamesTheFileAndALaterSaveWrites) {
    start();
    const std::string path = monthPath(2005, 3);
    // A good file has to exist first, so that the failing write has something to lose.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 10, 0, 100, "first")}).empty());
    const std::vector<std::uint8_t> before = fileBytes(path);
    {
        // Declared before the object that installs it, so it is destroyed after it and is never
        // used once it is gone. The inner block ends the failure before the later save.
        FailingOps ops(GetParam());
        const test::InstalledFileSystemOps installed(ops);
        const Errors errors = controller->addData({makeRecord(2005, 3, 11, 0, 200, "second")});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].path, path);
    }
    EXPECT_TRUE(consoleMentions(path));
    // Whether writing, flushing or renaming fails, the old file stays byte for byte. The rename is
    // the last of the three, so the month's own name is not touched before the new content is
    // complete.
    EXPECT_EQ(fileBytes(path), before);
    // The unfinished file must be removed again, or each failed save would leave one more in the
    // folder.
    EXPECT_FALSE(hasTemporaryFiles(folder));
    const auto march = controller->monthListForYear(2005, 3);
    // The new record is not lost: it stays in memory, and the edited flag makes the next save try
    // again.
    EXPECT_TRUE(march->isEdited());
    EXPECT_EQ(detailsOf(march->dataListArray()), (Details{"first", "second"}));

    // The real calls are back, so the same list is now written without adding the record again.
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_FALSE(march->isEdited());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"first", "second"}));
}

// The parameter is both the call that fails and the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Calls, KControllerFailedWrite, testing::Values("write", "fsync", "rename"),
                         [](const testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

TEST_F(KControllerFiling, AReadOnlyFolderKeepsTheMonthEditedUntilItCanBeWritten) {
    // Root may write regardless of the mode, so the failure would not happen and the test would
    // prove nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    start();
    // The folder can still be listed and entered, but no file can be made or renamed in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const Errors errors = controller->addData({makeRecord(2005, 3, 10, 0, 100, "kept")});
    // Given back before the first ASSERT, which could otherwise leave the test with a folder that
    // cannot be cleaned up.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, monthPath(2005, 3));
    EXPECT_TRUE(controller->monthListForYear(2005, 3)->isEdited());

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"kept"});
}

// --- Months that hold each other's records ----------------------------------------------

using KControllerReading = test::ControllerTest;

TEST_F(KControllerReading, MonthsHoldingEachOthersRecordsAreReadWithoutALoop) {
    // Each file holds one record of its own month and one of the other. Reading either needs the
    // other list, so a reader that waits for a complete month would never finish.
    writeMonthFile(2005, 3,
                   {makeRecord(2005, 3, 1, 0, 1, "march, in march"),
                    makeRecord(2005, 4, 2, 0, 2, "april, in march")});
    writeMonthFile(2005, 4,
                   {makeRecord(2005, 4, 3, 0, 4, "april, in april"),
                    makeRecord(2005, 3, 4, 0, 8, "march, in april")});
    start();
    const auto march = controller->monthListForYear(2005, 3);
    // Reading March was enough to cache April, because its stray record needed a list to go to.
    ASSERT_EQ(cachedKeys().count(200504), 1u);
    const auto april = controller->monthListForYear(2005, 4);

    // Records are ordered by day, not by the file they came from: 1 March before 4 March, and 2
    // April before 3 April.
    EXPECT_EQ(detailsOf(march->dataListArray()), (Details{"march, in march", "march, in april"}));
    EXPECT_EQ(detailsOf(april->dataListArray()), (Details{"april, in march", "april, in april"}));
    // The amounts add up in one way only: 1 + 8 = 9 and 2 + 4 = 6, so no record is counted twice
    // or lost.
    EXPECT_FLOAT_EQ(march->grandTotal(), 9.0f);
    EXPECT_FLOAT_EQ(april->grandTotal(), 6.0f);
    // The moves happened in memory, so both files are out of date and both months have to be
    // saved.
    EXPECT_TRUE(march->isEdited());
    EXPECT_TRUE(april->isEdited());

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    for (const int month : {3, 4}) {
        SCOPED_TRACE(month);
        const auto stored = recordsOnDisk(2005, month);
        ASSERT_TRUE(stored);
        // Each file had two records before and has two now, but after the exchange they belong to
        // the month of the file.
        EXPECT_EQ(stored->size(), 2u);
        for (const RecordPtr& record : *stored) {
            EXPECT_EQ(record->month(), month) << record->details();
        }
    }
}

// --- Conversion -------------------------------------------------------------------------

using KControllerConversion = test::ControllerTest;

TEST_F(KControllerConversion, EveryRecordIsConvertedExactlyOnce) {
    // Each file also holds a record of the month before, which decoding moves there; in most
    // listing orders some month is read before the file that moves a record into it.
    std::map<std::string, int> expected;
    // The file for April holds "own 4" and "3, in 4", the latter dated 2 March. March has no file
    // of its own and comes into being only through that move.
    for (int month = 4; month <= 9; ++month) {
        const std::string own = "own " + std::to_string(month);
        const std::string early = std::to_string(month - 1) + ", in " + std::to_string(month);
        writeMonthFile(
            2005, month,
            {makeRecord(2005, month, 1, 1, 1, own), makeRecord(2005, month - 1, 2, 2, 1, early)});
        // Own records have category 1 and become 2, early ones have 2 and become 3. A record
        // converted twice would end one step further on.
        expected[own] = 2;
        expected[early] = 3;
    }
    writeMonthFile(2005, 10, {makeRecord(2005, 10, 5, 0, 1, "october")});
    // Category 0 is not in the map and must stay as it is.
    expected["october"] = 0;
    start();
    // A month in the cache that has no file yet.
    controller->monthListForYear(2005, 12)->addData({makeRecord(2005, 12, 6, 3, 1, "december")});
    ASSERT_FALSE(fs::exists(monthPath(2005, 12)));
    // This record has category 3 and becomes 4. It exists only in memory, so a conversion that
    // went by the files in the folder would miss it.
    expected["december"] = 4;

    // A chain, so that converting a record twice would show as well as missing it.
    EXPECT_TRUE(controller->convertCategory({{1, 2}, {2, 3}, {3, 4}}).empty());

    std::map<std::string, int> inMemory;
    std::map<std::string, int> onDisk;
    // March is included for the record moved into it. November is left out, since nothing belongs
    // there.
    for (const int month : {3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(month);
        const auto list = controller->monthListForYear(2005, month);
        // Conversion writes the months itself, so none is left waiting for a save.
        EXPECT_FALSE(list->isEdited());
        for (const RecordPtr& record : list->dataListArray()) {
            inMemory[record->details()] = record->category();
        }
        const auto stored = recordsOnDisk(2005, month);
        ASSERT_TRUE(stored);
        for (const RecordPtr& record : *stored) {
            EXPECT_EQ(record->month(), month);
            onDisk[record->details()] = record->category();
        }
    }
    // The names are unique, so a lost record shows as a missing entry and a wrongly converted one
    // as a different number.
    EXPECT_EQ(inMemory, expected);
    EXPECT_EQ(onDisk, expected);
}

TEST_F(KControllerConversion, PaywaysAreConvertedInEveryMonth) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "march", 1)});
    writeMonthFile(2006, 1, {makeRecord(2006, 1, 1, 0, 1, "january", 0)});
    start();
    // The map swaps the two values. Applied as two passes it would turn 0 into 1 and back into 0,
    // so each record must be looked up once by its old value.
    EXPECT_TRUE(controller->convertPayway({{0, 1}, {1, 0}}).empty());
    // The record in 2005 goes from 1 to 0 and the one in 2006 from 0 to 1, which also shows that
    // more than one year is covered.
    EXPECT_EQ(recordsOnDisk(2005, 3)->front()->payway(), 0);
    EXPECT_EQ(recordsOnDisk(2006, 1)->front()->payway(), 1);
}

// --- Backups and restoring ---------------------------------------------------------------

using KControllerBackups = test::ControllerTest;

TEST_F(KControllerBackups,
       AnAtOnceWriteAfterAMoveOutWritesBothMonthsSoTheRecordIsNeverOnlyInMemory) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "moving")});
    start();
    const auto march = controller->monthListForYear(2005, 3);
    const RecordPtr moving = march->dataListArray().front();
    moving->setMonth(4);
    // After this, March's list lacks the record and April's has it, while on disk it is still in
    // March only.
    controller->moveData(moving, *march);
    // Written alone, March would lose the record while April waits in memory for the save.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 0, 1, "new")}).empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"new"});
    // April was not part of the addData call, but it had to be written with March because it holds
    // the record that March gave up.
    EXPECT_EQ(detailsOnDisk(2005, 4), Details{"moving"});
    EXPECT_FALSE(controller->monthListForYear(2005, 4)->isEdited());
}

TEST_F(KControllerBackups, ARestoredVersionReplacesTheMonthAndCanItselfBeUndone) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "first")});
    start();
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 0, 1, "second")}).empty());
    const auto march = controller->monthListForYear(2005, 3);
    // Empties the month in memory only. The save that follows is the second write to replace an
    // earlier file.
    march->deleteData(march->dataListArray());
    ASSERT_TRUE(controller->saveAllEditedData().empty());
    // An emptied month is still written, as a file without records.
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{});
    const std::vector<BackupVersion> versions =
        controller->backups().versionsOf("Data_2005_3.Ledgora");
    // The first version holds "first" and was kept when "second" was added. The other holds both
    // records and was kept when the empty month was saved.
    ASSERT_EQ(versions.size(), 2u);

    // Without a sequence number the newest version is taken, which is the last in the list.
    const auto restored = controller->restoreMonthVersion(2005, 3, std::nullopt);
    ASSERT_TRUE(restored.ok()) << restored.error().describe();
    EXPECT_EQ(restored->sequence, versions.back().sequence);
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"first", "second"}));
    // The list in memory must follow the file, or the next save would undo the restore.
    EXPECT_EQ(detailsOf(controller->monthListForYear(2005, 3)->dataListArray()),
              (Details{"first", "second"}));

    // The emptied month it replaced is the newest version now.
    ASSERT_TRUE(controller->restoreMonthVersion(2005, 3, std::nullopt).ok());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{});
    // Sequence numbers stay valid after other restores, so the one read earlier still finds the
    // oldest version.
    ASSERT_TRUE(controller->restoreMonthVersion(2005, 3, versions.front().sequence).ok());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"first"});

    // No version has this number. The error names the month's file.
    const auto missing = controller->restoreMonthVersion(2005, 3, 99);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().path, monthPath(2005, 3));
}

TEST_F(KControllerBackups, AConversionIsUndoneAsOneStepAndBackupsAreNeverReadAsMonths) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 1, 1, "march")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 1, 1, "april")});
    start();
    // This write leaves one kept version of March and makes a second March record that the
    // snapshot must include.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 1, 1, "added")}).empty());
    ASSERT_TRUE(controller->convertCategory({{1, 2}}).empty());
    ASSERT_EQ(recordsOnDisk(2005, 4)->front()->category(), 2);

    const std::vector<Snapshot> snapshots = controller->backups().snapshots();
    // One conversion over several months gives one snapshot, so it can be undone in a single step.
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].reason, "convert-categories");
    // The conversion kept no month versions of its own: the snapshot holds the folder.
    EXPECT_EQ(controller->backups().versionsOf("Data_2005_3.Ledgora").size(), 1u);

    // The result describes a snapshot of the state just replaced, which makes the restore itself
    // reversible.
    const auto before = controller->restoreSnapshot(snapshots[0].sequence);
    ASSERT_TRUE(before.ok()) << before.error().describe();
    for (const int month : {3, 4}) {
        SCOPED_TRACE(month);
        const auto stored = recordsOnDisk(2005, month);
        ASSERT_TRUE(stored);
        for (const RecordPtr& record : *stored) {
            // Category 1 throughout means that the record added before the conversion came back
            // unconverted as well.
            EXPECT_EQ(record->category(), 1);
        }
        // Checked in memory too, since cached lists from before the restore would still show
        // category 2.
        for (const RecordPtr& record : controller->monthListForYear(2005, month)->dataListArray()) {
            EXPECT_EQ(record->category(), 1);
        }
    }
    // Restoring the snapshot taken before the restore converts again.
    ASSERT_TRUE(controller->restoreSnapshot(before->sequence).ok());
    EXPECT_EQ(recordsOnDisk(2005, 4)->front()->category(), 2);

    // Only the data folder's own entries are months.
    const std::string planted = controller->backups().folder() + "/Data_2007_1.Ledgora";
    fs::copy_file(monthPath(2005, 3), planted);
    for (const auto& list : controller->dataLists()) {
        // A list for 2007 would mean that the search had gone down into the backups.
        EXPECT_EQ(list->year(), 2005);
    }
    EXPECT_TRUE(controller->convertPayway({{0, 1}}).empty());
    // The conversion turns payway 0 into 1, so a 0 left here shows that the copy was not
    // converted.
    EXPECT_EQ(decodeMonthDataList(fileBytes(planted)).value()->dataListArray().front()->payway(),
              0);
}

// --- One process per data folder --------------------------------------------------------

using KControllerLock = test::ControllerTest;

TEST_F(KControllerLock, ASecondStartOnTheSameFolderIsRefusedNamingIt) {
    start();
    ASSERT_TRUE(controller->running());
    auto second = makeController();
    // Asked directly, as the returned status is what is being tested. The same error is kept in
    // startError for later questions.
    const Status started = second->startUp();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().path, folder);
    // A refused controller must not run, or two of them could write the same month files.
    EXPECT_FALSE(second->running());
    ASSERT_TRUE(second->startError());
    EXPECT_EQ(second->startError()->path, folder);
}

TEST_F(KControllerLock, AFolderThatDoesNotExistYetIsLockedOnceMade) {
    // Nothing is at this path yet, so the lock cannot be taken until the start has made the
    // folder.
    const std::string fresh = (test::testHome() / "new book").string();
    defaults.set("DataPath", PlistValue(fresh));
    start();
    ASSERT_TRUE(controller->running());
    EXPECT_TRUE(fs::is_directory(fresh));
    // The temporary controller is gone after this statement, but its status is kept for the
    // checks.
    const Status second = makeController()->startUp();
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().path, fresh);
}

TEST_F(KControllerLock, ALockLeftByAKilledProcessDoesNotBlock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // A separate process is needed, because only a killed process ends without releasing anything
    // itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        const auto holder = makeController();
        holder->confirmPassword();
        // One byte tells the parent that the folder is held, so the attempt below cannot come too
        // early.
        const char answer = holder->running() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        // Keeps the child, and with it the lock, alive until the kill. It also keeps the child
        // from running the rest of the tests.
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char answer = 0;
    // Returns 0 if the child ended without an answer, since the parent's own write end is closed.
    // The start below is then not tried.
    const ssize_t got = ::read(ready[0], &answer, 1);
    ::close(ready[0]);

    // Starts as a success, so that a skipped attempt cannot pass for a refusal.
    Status whileHeld = Status::success();
    if (got == 1 && answer == 'y') {
        whileHeld = makeController()->startUp();
    }
    ::kill(child, SIGKILL);
    // The wait comes before the checks, so the child is ended and collected even if one of them
    // fails.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(answer, 'y');
    ASSERT_FALSE(whileHeld.ok());
    EXPECT_EQ(whileHeld.error().path, folder);

    // The folder is the one the child held. Starting on it works without any cleaning up, so the
    // lock ended with its process.
    start();
    EXPECT_TRUE(controller->running());
    EXPECT_FALSE(controller->startError());
}

}  // namespace
}  // namespace ledgora
