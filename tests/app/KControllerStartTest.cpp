// The start sequence, the windows the controller opens, and one process per data folder.
#include "ControllerFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::CallLog;

// The commands that need a running account book, and those that work before it runs.
constexpr MenuCommand kRunningOnly[] = {MenuCommand::NewRecord, MenuCommand::List,
                                        MenuCommand::Chart, MenuCommand::Balance};
constexpr MenuCommand kAlways[] = {MenuCommand::Print, MenuCommand::CloseWindow, MenuCommand::Quit,
                                   MenuCommand::Preferences, MenuCommand::About};

// --- Start and windows ------------------------------------------------------------------

struct WindowChoice {
    // Also used as the suffix of the test name, where GoogleTest accepts letters and digits but no
    // spaces.
    const char* name;
    // A key that is not listed is not set by the test, so an empty list checks the default.
    std::vector<std::pair<const char*, bool>> openWindows;
    // This is the whole call log in order, so an extra or misplaced window call fails the case
    // too.
    CallLog expected;
};

// Lets GoogleTest print the case by its name in failure messages.
void PrintTo(const WindowChoice& choice, std::ostream* os) {
    *os << choice.name;
}

class KControllerStartWindows : public test::ControllerTest,
                                public testing::WithParamInterface<WindowChoice> {};

TEST_P(KControllerStartWindows, WithoutPasswordStartsAtOnceAndOpensTheChosenWindows) {
    // Removed first, so that a case without this key meets a missing setting and not a value set
    // earlier.
    defaults.remove("OpenWindow_0");
    for (const auto& [key, open] : GetParam().openWindows) {
        defaults.set(key, PlistValue(open));
    }
    start();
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
    // New defaults replace the fixture's, so this start finds neither a data folder nor a version
    // stored.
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
    // The file is loaded apart from the defaults in memory, which would look right even if nothing
    // had been written.
    ASSERT_TRUE(stored.ok()) << stored.error().describe();
    EXPECT_EQ(stored->integerForKey("Version"), 1);
    EXPECT_EQ(stored->stringForKey("DataPath"), expected);

    // Dropping the first controller ends its hold on the folder. The next start finds the stored
    // settings and no longer opens preferences.
    controller.reset();
    host.calls.clear();
    start();
    EXPECT_EQ(host.calls, (CallLog{"input.show", "input.setDate(2005,3,15)"}));
}

TEST_F(KControllerStart, AStoredPasswordIsAskedForAndNothingOpensBeforeIt) {
    // With no value stored, the input window is the one expected to open once the password is
    // confirmed.
    defaults.remove("OpenWindow_0");
    defaults.set("se-XCMD", PlistValue("stored-hash"));
    start();
    EXPECT_FALSE(controller->running());

    // These requests are dropped while the book is locked, not queued: after the confirmation only
    // the input window opens, as it does in a plain start.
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
    for (const MenuCommand command : kRunningOnly) {
        EXPECT_FALSE(controller->validateMenuItem(command)) << static_cast<int>(command);
    }
    for (const MenuCommand command : kAlways) {
        EXPECT_TRUE(controller->validateMenuItem(command)) << static_cast<int>(command);
    }

    // The host keeps the callback it was given with the question. Calling it stands for a correct
    // password, and the check guards against calling an empty function.
    ASSERT_TRUE(host.confirm);
    host.confirm();
    EXPECT_TRUE(controller->running());
    EXPECT_EQ(host.calls,
              (CallLog{"password.ask(stored-hash)", "input.show", "input.setDate(2005,3,15)"}));
    for (const MenuCommand command : kRunningOnly) {
        EXPECT_TRUE(controller->validateMenuItem(command)) << static_cast<int>(command);
    }
}

// A password entry of another type must not read as "no password".
TEST_F(KControllerStart, APasswordEntryThatIsNotATextKeepsTheBookLocked) {
    // The array even contains a text, which must not be taken for the password itself.
    const std::pair<const char*, PlistValue> entries[] = {
        {"data", PlistValue(Bytes{'h', 'a', 's', 'h'})},
        {"number", PlistValue(std::int64_t{42})},
        {"boolean", PlistValue(true)},
        {"array", PlistValue(PlistArray{PlistValue("stored-hash")})},
        {"dictionary", PlistValue(PlistDict{})},
    };
    for (const auto& [kind, entry] : entries) {
        SCOPED_TRACE(kind);
        defaults.set("se-XCMD", entry);
        host.calls.clear();
        start();
        EXPECT_FALSE(controller->running());
        // Not even the question is put, since there is no text to compare an answer with. The
        // start ends in an error and the book stays closed.
        EXPECT_EQ(host.calls, CallLog{});
        ASSERT_TRUE(controller->startError());
        EXPECT_NE(controller->startError()->message.find("stays locked"), std::string::npos);
    }
}

TEST_F(KControllerStart, CancellingThePasswordQuits) {
    defaults.set("se-XCMD", PlistValue("stored-hash"));
    start();
    ASSERT_TRUE(host.cancel);
    host.cancel();
    EXPECT_FALSE(controller->running());
    EXPECT_EQ(host.calls, (CallLog{"password.ask(stored-hash)", "app.terminate"}));
}

TEST_F(KControllerStart, TerminationWaitsForAnInputWindowHoldingRows) {
    start();
    EXPECT_EQ(controller->applicationShouldTerminate(), KController::TerminateReply::Now);

    controller->showInputWindow();
    ASSERT_TRUE(host.input);
    // This is the answer the input window gives when the controller asks whether it may close.
    host.input->canTerminate = false;
    host.calls.clear();
    EXPECT_EQ(controller->applicationShouldTerminate(), KController::TerminateReply::Cancel);
    EXPECT_EQ(host.calls, CallLog{"input.confirmInputDataBeforeTerminate"});

    // The window is asked again on each attempt, so an earlier refusal does not stick.
    host.input->canTerminate = true;
    EXPECT_EQ(controller->applicationShouldTerminate(), KController::TerminateReply::Now);
}

using KControllerWindows = test::ControllerTest;

TEST_F(KControllerWindows, BalanceInDecemberWithoutAListWindowCountsBackFromMonth13) {
    clock.setToday({2005, 12, 20});
    start();
    controller->showBalanceListWindow();
    // December counts as 12 + 1 = 13 and the year stays 2005; it is not turned into January 2006.
    EXPECT_EQ(host.calls, (CallLog{"balance.show", "balance.showDataOfYear(2005,13)"}));

    host.calls.clear();
    controller->showListWindow();
    controller->showBalanceListWindow();
    // Opening the list window first moves the balance window that is already open, then shows the
    // list. The 2004,7 also appears with a March clock, so it comes from the list window and not
    // from today's date.
    EXPECT_EQ(host.calls, (CallLog{"balance.showDataOfYear(2004,7)", "list.show", "balance.show",
                                   "balance.showDataOfYear(2004,7)"}));
}

TEST_F(KControllerWindows, AMonthIsShownInTheListWindowMadeOrRaisedFirst) {
    start();
    controller->showListOfYear(2005, 3);
    EXPECT_EQ(host.calls,
              (CallLog{"list.show", "list.clearExtractKey", "list.showListOfYear(2005,3)"}));

    host.calls.clear();
    // The window exists but is hidden, so it is raised with bringToFront and not made a second
    // time. The category comes last, after the old filter is cleared and the month is shown.
    host.list->visible = false;
    controller->showCategoryList(2, 2005, 4);
    EXPECT_EQ(host.calls, (CallLog{"list.bringToFront", "list.clearExtractKey",
                                   "list.showListOfYear(2005,4)", "list.showDataOfCategory(2)"}));
}

TEST_F(KControllerWindows, TheInputWindowTakesAGivenDateOnlyWhenItOpens) {
    start();
    controller->showInputWindowWithYear(2004, 2, 29);
    // Opening sets today's date first, and the given date then replaces it.
    EXPECT_EQ(host.calls,
              (CallLog{"input.show", "input.setDate(2005,3,15)", "input.setDate(2004,2,29)"}));
    host.calls.clear();
    controller->showInputWindowWithYear(2004, 6, 1);
    // The window is already open, so 1 June 2004 is ignored and the date in it stays.
    EXPECT_EQ(host.calls, CallLog{"input.show"});
}

// --- One process per data folder --------------------------------------------------------

using KControllerLock = test::ControllerTest;

TEST_F(KControllerLock, ASecondStartOnTheSameFolderIsRefusedNamingIt) {
    start();
    ASSERT_TRUE(controller->running());
    // Both controllers live in one process, so a lock that belongs to the process as a whole would
    // wrongly let the second one in.
    auto second = makeController();
    const Status started = second->startUp();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().path, folder);
    EXPECT_FALSE(second->running());
    ASSERT_TRUE(second->startError());
    EXPECT_EQ(second->startError()->path, folder);
}

TEST_F(KControllerLock, AFolderThatDoesNotExistYetIsLockedOnceMade) {
    const std::string fresh = (test::testHome() / "new book").string();
    defaults.set("DataPath", PlistValue(fresh));
    start();
    ASSERT_TRUE(controller->running());
    EXPECT_TRUE(fs::is_directory(fresh));
    // The first start both made the folder and locked it, which is why this one is refused.
    const Status second = makeController()->startUp();
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().path, fresh);
}

TEST_F(KControllerLock, ALockLeftByAKilledProcessDoesNotBlock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into GoogleTest, or it would run the remaining tests as well. It
    // holds the folder until it is killed, so no destructor gets to release the lock.
    if (child == 0) {
        ::close(ready[0]);
        const auto holder = makeController();
        // Confirming is enough to make the controller run and take the folder, without a call to
        // startUp.
        holder->confirmPassword();
        const char answer = holder->running() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        // pause returns after a handled signal, so it is repeated.
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char answer = 0;
    // The parent's own write end is closed by now, so a child that dies early gives end of file
    // here and not an endless wait.
    const ssize_t got = ::read(ready[0], &answer, 1);
    ::close(ready[0]);

    // The result is only stored for now. A failing ASSERT returns from the test at once and would
    // leave the child running.
    Status whileHeld = Status::success();
    if (got == 1 && answer == 'y') {
        whileHeld = makeController()->startUp();
    }
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone, and its open files with it, before the folder is
    // started again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(answer, 'y');
    ASSERT_FALSE(whileHeld.ok());
    EXPECT_EQ(whileHeld.error().path, folder);

    start();
    EXPECT_TRUE(controller->running());
    EXPECT_FALSE(controller->startError());
}

}  // namespace
}  // namespace ledgora
