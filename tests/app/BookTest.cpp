// The book of a data folder: switching folders while the app runs, and the check of the
// invariants of its cached lists.
#include "ControllerFixture.h"
#include "support/Files.h"

#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/FolderLock.h"
#include "store/MonthFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include <unistd.h>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::detailsOf;
using test::makeRecord;
using Details = std::vector<std::string>;
using Names = std::vector<std::string>;

// Tries to take the lock itself and reads a refusal as "held". This works inside one process
// because a second acquire fails while the controller has the folder. A lock that is obtained here
// is only a temporary, gone when the function returns, so asking does not leave the folder locked.
bool lockedByUs(const std::string& folder) {
    return !FolderLock::acquire(folder).ok();
}

// A running controller on folder A (the fixture's) and a second folder B beside it, each
// with a March of its own and a category list of its own.
class BookSwitch : public test::ControllerTest {
protected:
    // Both folders are filled before the controller starts on A. Their March records differ only
    // in the details text and their category names differ by a letter, so a later check can tell
    // which folder a list was read from.
    void SetUp() override {
        fs::create_directories(other);
        writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 10, "in A")});
        MonthDataList march(2005, 3);
        march.setDataListArray({makeRecord(2005, 3, 1, 0, 10, "in B")});
        // Written by hand because writeMonthFile() writes to the fixture's own folder only.
        ASSERT_TRUE(
            writeFileAtomically(monthFilePath(other, 2005, 3), encodeMonthDataList(march)).ok());
        for (const auto& [where, names] : {std::pair{folder, Names{"A food", "A income"}},
                                           std::pair{other, Names{"B food", "B income"}}}) {
            PlistArray list(names.begin(), names.end());
            ASSERT_TRUE(SettingsDictionary(where, Language::English)
                            .setPreferenceDataListForKey(PlistValue(std::move(list)),
                                                         std::string(kCategoryListKey))
                            .ok());
        }
        start();
        ASSERT_TRUE(controller->running());
        // Fixes the starting point: were A's names not loaded here, finding B's names after a
        // switch would prove nothing about the change.
        ASSERT_EQ(controller->categoryList(), (Names{"A food", "A income"}));
    }

    // The counterpart of detailsOnDisk() for folder B. It reads the file and not the controller's
    // cache, and gives nullopt both when the file cannot be read and when it cannot be decoded, so
    // neither passes for a month without records.
    std::optional<Details> detailsInB(int year, int month) const {
        const FileContents contents = readWholeFile(monthFilePath(other, year, month));
        if (contents.failure) {
            return std::nullopt;
        }
        auto decoded = decodeMonthDataList(contents.bytes);
        return decoded ? std::optional(detailsOf((*decoded)->dataListArray())) : std::nullopt;
    }

    const std::string other = (test::testHome() / "other book").string();
};

TEST_F(BookSwitch, OpensTheOtherFolderWithNothingOfTheFirstAndLetsTheFirstGo) {
    int announced = 0;
    const ObserverToken token = controller->notificationCenter().addObserver(
        NotificationName::ListPreferenceHasUpdated, nullptr,
        [&](const Notification&) { ++announced; });
    const auto marchOfA = controller->monthListForYear(2005, 3);
    // Added to the cached list directly, not through the controller's addData(), so the record
    // exists in memory only. It can reach A's file only if the switch saves the edited months
    // before it lets A go.
    marchOfA->addData({makeRecord(2005, 3, 2, 0, 20, "typed in A")});
    // Puts a year list into the cache as well, so the switch has one to drop; a leftover would
    // show A's records under B.
    ASSERT_TRUE(controller->listForYear(2005, 0));

    ASSERT_TRUE(controller->openBook(other).empty());
    expectValidBook();

    EXPECT_EQ(controller->dataFolder(), other);
    // What was edited in A reached A's file before A was let go.
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"in A", "typed in A"}));
    // The list must be a new object. A's list kept in the cache would be saved into B's folder by
    // a later edit.
    EXPECT_NE(controller->monthListForYear(2005, 3), marchOfA);
    EXPECT_EQ(detailsOf(controller->monthListForYear(2005, 3)->dataListArray()), Details{"in B"});
    EXPECT_EQ(detailsOf(controller->listForYear(2005, 0)->dataListArray()), Details{"in B"});
    EXPECT_EQ(controller->categoryList(), (Names{"B food", "B income"}));
    EXPECT_EQ(announced, 1);
    // The locks have to change hands: A is free for another process once the switch is done, and B
    // is held from then on.
    EXPECT_FALSE(lockedByUs(folder));
    EXPECT_TRUE(lockedByUs(other));

    // Unlike an edit of the cached list, addData() writes the file at once. It must land in B and
    // leave A's file as the switch left it.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 3, 0, 1, "filed in B")}).empty());
    EXPECT_EQ(detailsInB(2005, 3), (Details{"in B", "filed in B"}));
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"in A", "typed in A"}));
    // One kept version, for the one file replaced in B. The save of A during the switch must not
    // show up among B's backups.
    EXPECT_TRUE(controller->backups().versionsOf("Data_2005_3.Ledgora").size() == 1u);
    EXPECT_TRUE(host.errors.empty());
}

// The second spelling, with "/." at its end, names the same folder in other words. The controller
// already holds that lock, and a second acquire would be refused, so the switch has to cope with a
// folder that is its own.
TEST_F(BookSwitch, ReopeningTheSameFolderReadsItAgainAndKeepsItLocked) {
    for (const std::string& same : {folder, folder + "/."}) {
        SCOPED_TRACE(same);
        const auto before = controller->monthListForYear(2005, 3);
        // The cached March is not edited, so reopening has nothing to save over this file. On the
        // second pass the text is the same as on the first, and the comparison with `before` is
        // what shows that the month was read again.
        writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 10, "changed on disk")});
        ASSERT_TRUE(controller->openBook(same).empty());
        EXPECT_NE(controller->monthListForYear(2005, 3), before);
        EXPECT_EQ(detailsOf(controller->monthListForYear(2005, 3)->dataListArray()),
                  Details{"changed on disk"});
        EXPECT_TRUE(lockedByUs(folder));
    }
}

// The controller outlives its book here: it answers with an empty folder name, no cached lists and
// no categories, and the validity check at teardown must still pass on that state.
TEST_F(BookSwitch, ClosingSavesAndLetsTheFolderGo) {
    controller->monthListForYear(2005, 3)->addData({makeRecord(2005, 3, 2, 0, 20, "typed")});
    ASSERT_TRUE(controller->closeBook().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"in A", "typed"}));
    EXPECT_EQ(controller->dataFolder(), "");
    EXPECT_TRUE(cachedKeys().empty());
    EXPECT_TRUE(controller->categoryList().empty());
    EXPECT_FALSE(lockedByUs(folder));
}

// Ways a switch can fail; each leaves the first folder open as it was, and says why.
struct Refusal {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores only.
    const char* name;
    // Attempts the switch to `other` in a way that fails.
    std::function<Errors(KController&, const std::string& other)> attempt;
    bool namesTheOtherFolder;  // otherwise A's March, which could not be saved
    // Tells how far the switch got. When A's save fails, the edit is still waiting in memory. When
    // B's lock is refused, A has been saved already, so its March no longer counts as edited
    // although A stays open.
    bool editsKept;
};

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

const Refusal kRefusals[] = {
    {"ASaveThatFails",
     [](KController& controller, const std::string& other) {
         // The failing operations are declared before the object that installs them, so they are
         // destroyed after it and are never in use once gone. Both end with this function, which
         // lets the retry in the test save normally.
         test::FailingOps ops("rename");
         const test::InstalledFileSystemOps installed(ops);
         return controller.openBook(other);
     },
     false, true},
    {"AFolderHeldByAnotherProcess",
     [](KController& controller, const std::string& other) {
         // The test plays the other process: a lock held elsewhere in this one refuses just the
         // same. It is let go when the attempt returns, so the retry can take B.
         auto held = FolderLock::acquire(other);
         EXPECT_TRUE(held.ok() && held->held());
         return controller.openBook(other);
     },
     true, false},
};

class BookSwitchRefused : public BookSwitch, public testing::WithParamInterface<Refusal> {};

// An edited March is pending when the switch is tried. The failure must be reported twice, in the
// returned errors and once to the user through the host, and both must name the same path.
TEST_P(BookSwitchRefused, KeepsTheFirstFolderOpenAndReports) {
    const auto march = controller->monthListForYear(2005, 3);
    march->addData({makeRecord(2005, 3, 2, 0, 20, "typed in A")});

    const Errors errors = GetParam().attempt(*controller, other);

    const std::string named = GetParam().namesTheOtherFolder ? other : monthPath(2005, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, named);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find(named), std::string::npos) << host.errors[0];
    EXPECT_EQ(controller->dataFolder(), folder);
    // Being the same list object shows that A was never closed and read again, which would have
    // lost an edit that could not be saved.
    EXPECT_EQ(controller->monthListForYear(2005, 3), march);
    EXPECT_EQ(march->isEdited(), GetParam().editsKept);
    EXPECT_EQ(controller->categoryList(), (Names{"A food", "A income"}));
    EXPECT_TRUE(lockedByUs(folder));
    // A refused switch must not keep B's lock, or B would stay blocked for others while A is the
    // open book.
    EXPECT_FALSE(lockedByUs(other));

    // Nothing of it is lost: the next switch saves A and opens B.
    ASSERT_TRUE(controller->openBook(other).empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"in A", "typed in A"}));
    EXPECT_EQ(controller->dataFolder(), other);
}

INSTANTIATE_TEST_SUITE_P(Ways, BookSwitchRefused, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& param) {
                             return param.param.name;
                         });

// --- Opening under the lock -----------------------------------------------------------------

// A lock that cannot be taken, and what the error then says about it.
struct Unlockable {
    const char* name;
    // Spoils the lock of `folder`; what it returns lives as long as the attempt (a lock held).
    std::function<std::optional<FolderLock>(const std::string& folder)> spoil;
    // Looked for inside the message, so the words around it may change without breaking the test.
    std::string why;
};

void PrintTo(const Unlockable& unlockable, std::ostream* os) {
    *os << unlockable.name;
}

// ASSERT_TRUE returns from the function it stands in and needs that function to be void. A failure
// here marks the test as failed but does not stop the caller.
void writeText(const std::string& path, std::string_view text) {
    ASSERT_TRUE(writeFileAtomically(path, test::bytesOf(text)).ok());
}

std::set<std::string> entriesOf(const std::string& folder) {
    const std::vector<std::string> names = entryNamesIn(folder);
    return {names.begin(), names.end()};
}

// A context for a Book without a controller: console lines are dropped and the last two members
// are left empty. A test that wants the alerts sets `alert` on the result.
BookContext quietContext(UserDefaults& defaults) {
    return BookContext{defaults, Language::English, [](std::string_view) {}, {}, {}};
}

std::string lockOf(const std::string& folder) {
    return folder + "/" + FolderLock::kFileName;
}

const Unlockable kUnlockables[] = {
    {"HeldByAnotherProcess",
     [](const std::string& folder) {
         // The lock is moved out to the caller, since a lock left in this function would be
         // released before the book is opened.
         auto held = FolderLock::acquire(folder);
         EXPECT_TRUE(held.ok());
         return held ? std::optional(std::move(*held)) : std::nullopt;
     },
     "is in use by another Ledgora process"},
    {"ALockThatIsAFolder",
     [](const std::string& folder) {
         fs::create_directory(lockOf(folder));
         return std::optional<FolderLock>();
     },
     "its lock file .ledgora.lock is a folder"},
    {"ALockThatIsNotOurs",
     [](const std::string& folder) {
         // Permission bits do not stop root, so taking them away would leave the lock usable when
         // the tests run as root. The expected message depends on the same geteuid() call and so
         // follows the branch taken here.
         writeText(lockOf(folder), "");
         // Root can give it away; anyone else makes it a file that cannot be opened.
         if (::geteuid() == 0) {
             EXPECT_EQ(::chown(lockOf(folder).c_str(), 65534, 65534), 0);
         } else {
             fs::permissions(lockOf(folder), fs::perms::none);
         }
         return std::optional<FolderLock>();
     },
     ::geteuid() == 0 ? "belongs to another user" : "could not be opened"},
    {"ALockThatIsALink",
     [](const std::string& folder) {
         // The link points at a name that does not exist. Opening the lock through it would create
         // that file, which is why the test looks for "elsewhere" afterwards.
         fs::create_symlink(folder + "/elsewhere", lockOf(folder));
         return std::optional<FolderLock>();
     },
     "is a symbolic link"},
};

// Needs no controller: Book::open() is called directly, and its result tells why the folder was
// refused.
class BookOpenRefused : public testing::TestWithParam<Unlockable> {
protected:
    const std::string folder = (test::testHome() / "book").string();
};

// Nothing of a folder that could not be locked is touched: its settings are not made, and
// what another process has under way there (a temporary file, a save in the journal) stays.
TEST_P(BookOpenRefused, StopsNamingTheFolderAndWhyAndTouchesNothing) {
    const std::string temporary = folder + "/.ledgora-tmp-7-Data_2005_3.Ledgora";
    const std::string pending = folder + "/.ledgora-journal/pending/Data_2005_3.Ledgora";
    // Creates the book folder too, as a parent of the pending one, so spoil() finds a folder to
    // put its lock in.
    fs::create_directories(fs::path(pending).parent_path());
    writeText(temporary, "being written");
    writeText(pending, "being saved");
    // Must stay in scope until the open has been tried: for HeldByAnotherProcess it is the lock
    // itself. The other cases return an empty optional and spoil the lock by what they leave on
    // disk.
    const auto held = GetParam().spoil(folder);

    UserDefaults defaults;
    std::vector<std::string> alerts;
    BookContext context = quietContext(defaults);
    context.alert = [&](const Error& e) { alerts.push_back(e.describe()); };
    auto opened = Book::open(std::move(context), folder);

    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().path, folder);
    EXPECT_NE(opened.error().message.find(GetParam().why), std::string::npos)
        << opened.error().message;
    // The refusal travels in the result alone. An alert as well would tell the user the same thing
    // twice.
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(test::contentsOf(temporary), "being written");
    EXPECT_EQ(test::contentsOf(pending), "being saved");
    // symlink_status() does not follow links, so a link left under this name would count as
    // existing even if it led nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/Data.ledgora")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/elsewhere")));
}

INSTANTIATE_TEST_SUITE_P(Ways, BookOpenRefused, testing::ValuesIn(kUnlockables),
                         [](const testing::TestParamInfo<Unlockable>& param) {
                             return param.param.name;
                         });

// Neither "new" nor "book" exists at first, so the open has to make both. The inner block ends the
// first book and with it its lock; without that the second open of the same folder would be
// refused.
TEST(BookOpen, MakesANewFolderAndItsSettingsUnderTheLockAndUsesSettingsFoundThere) {
    UserDefaults defaults;
    const std::string fresh = (test::testHome() / "new" / "book").string();
    {
        auto opened = Book::open(quietContext(defaults), fresh);
        ASSERT_TRUE(opened.ok()) << opened.error().describe();
        EXPECT_TRUE(lockedByUs(fresh));
        // The settings must be readable from disk right after the open, before the lists are asked
        // for; the default categories then come from readLists().
        EXPECT_TRUE((*opened)->settingsDictionary().read().ok());
        ASSERT_TRUE((*opened)->readLists().ok());
        EXPECT_FALSE((*opened)->categoryList().empty());
    }
    // Settings another run wrote are taken as they are.
    ASSERT_TRUE(SettingsDictionary(fresh, Language::English)
                    .setPreferenceDataListForKey(PlistValue(PlistArray{"mine", "income"}),
                                                 std::string(kCategoryListKey))
                    .ok());
    auto again = Book::open(quietContext(defaults), fresh);
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE((*again)->readLists().ok());
    EXPECT_EQ((*again)->categoryList(), (Names{"mine", "income"}));
}

// The constructor takes no lock, unlike Book::open(). Calls that would write are then refused,
// even for a folder nobody else holds, and an empty folder has to stay empty, without so much as a
// settings file.
TEST(BookOpen, ABookWithoutTheLockWritesNothingNorMakesItsSettings) {
    UserDefaults defaults;
    const std::string folder = (test::testHome() / "book").string();
    fs::create_directories(folder);
    Book closed(quietContext(defaults), folder);
    const Errors errors = closed.addData({makeRecord(2005, 3, 1, 0, 10, "unlocked")});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, folder);
    EXPECT_NE(errors[0].message.find("not open in this process"), std::string::npos);
    EXPECT_FALSE(closed.restoreSnapshot(1).ok());
    EXPECT_FALSE(closed.restoreMonthVersion(2005, 3, std::nullopt).ok());
    EXPECT_FALSE(closed.resaveAllDataFile().empty());
    EXPECT_FALSE(closed.readLists().ok());
    EXPECT_TRUE(closed.categoryList().empty());
    EXPECT_EQ(entriesOf(folder), std::set<std::string>{});
}

// --- Restoring ------------------------------------------------------------------------------

using BookRestore = test::ControllerTest;

// What was typed but not yet written, in the month restored or in another one, is part of
// what the restore keeps; and every window hears that its lists are new.
TEST_F(BookRestore, KeepsWhatWasEditedInMemoryAndAnnouncesTheRestoredLists) {
    // Version by version: addData() keeps the file with "first" before it writes "second", and
    // `first` is the number of that version. "typed" is then in memory only. The restore must keep
    // all three records as the newest version before it puts "first" back.
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "first")});
    start();
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 0, 1, "second")}).empty());
    const std::uint64_t first =
        controller->backups().versionsOf("Data_2005_3.Ledgora").back().sequence;
    controller->monthListForYear(2005, 3)->addData({makeRecord(2005, 3, 3, 0, 1, "typed")});
    int announced = 0;
    const ObserverToken token = controller->notificationCenter().addObserver(
        NotificationName::ListPreferenceHasUpdated, nullptr,
        [&](const Notification&) { ++announced; });

    ASSERT_TRUE(controller->restoreMonthVersion(2005, 3, first).ok());

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"first"});
    EXPECT_EQ(detailsOf(controller->monthListForYear(2005, 3)->dataListArray()), Details{"first"});
    // The month it replaced, with what was typed, is the newest version: restorable in turn.
    const auto replaced =
        Book::readKeptMonth(controller->backups().versionsOf("Data_2005_3.Ledgora").back().path);
    ASSERT_TRUE(replaced.ok());
    EXPECT_EQ(detailsOf(replaced->records), (Details{"first", "second", "typed"}));
    // Without a number the newest version is restored, here the one the first restore made, so
    // this call undoes that one.
    ASSERT_TRUE(controller->restoreMonthVersion(2005, 3, std::nullopt).ok());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"first", "second", "typed"}));
    EXPECT_EQ(announced, 2);

    // A failed restore announces nothing.
    EXPECT_FALSE(controller->restoreMonthVersion(2005, 3, 99).ok());
    EXPECT_FALSE(controller->restoreSnapshot(99).ok());
    EXPECT_EQ(announced, 2);
}

TEST_F(BookRestore, IsRefusedNamingTheProcessThatHoldsTheFolder) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "first")});
    start();
    // Leaves a version to restore, so that the refusal below can come from the lock alone and not
    // from a lack of backups.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 0, 1, "second")}).empty());
    // The controller has to give up the folder first, or the acquire that follows would fail.
    ASSERT_TRUE(controller->closeBook().empty());
    auto held = FolderLock::acquire(folder);
    ASSERT_TRUE(held.ok());
    Book book(BookContext{defaults, Language::English, [](std::string_view) {}, {}, {}}, folder);

    const auto restored = book.restoreMonthVersion(2005, 3, std::nullopt);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error().path, folder);
    // The holder is this test, so the process named in the message is the test's own.
    EXPECT_NE(restored.error().message.find("in use by another Ledgora process (process " +
                                            std::to_string(::getpid()) + ")"),
              std::string::npos)
        << restored.error().message;
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"first", "second"}));
    controller.reset();
}

// --- The invariants -----------------------------------------------------------------------

// A disagreement planted in the cached lists behind the book's back, and what valid() says.
struct Breakage {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and work on what they
    // are passed.
    void (*plant)(KController& controller, MonthDataList& march, MonthDataList& april);
    const char* described;
};

void PrintTo(const Breakage& breakage, std::ostream* os) {
    *os << breakage.name;
}

const Breakage kBreakages[] = {
    {"ARecordInTwoMonths",
     [](KController&, MonthDataList& march, MonthDataList& april) {
         // The same record now stands in both months. April's sums are computed again so that they
         // agree with its records, which leaves the double entry as the disagreement to find.
         april.setDataListArray({april.dataListArray().front(), march.dataListArray().front()});
         april.calcSumOfData();
     },
     "is in 2005/3 and in 2005/4"},
    {"ARecordInAMonthNotItsOwn",
     [](KController&, MonthDataList& march, MonthDataList& april) {
         april.setDataListArray({april.dataListArray().front(), march.dataListArray().front()});
         april.calcSumOfData();
         // March is emptied, so the record is in one list only and what remains wrong is the month
         // it is in.
         march.setDataListArray({});
         march.calcSumOfData();
     },
     "the record \"march\" of 2005/3 is in 2005/4"},
    {"SumsNotRecomputed",
     [](KController&, MonthDataList& march, MonthDataList&) {
         // No recalculation follows: March holds records of 10 and 500 while its total still
         // counts the 10.
         march.setDataListArray(
             {march.dataListArray().front(), makeRecord(2005, 3, 9, 0, 500, "unsummed")});
     },
     "2005/3: its total is"},
    {"AYearListOlderThanItsMonths",
     [](KController& controller, MonthDataList& march, MonthDataList&) {
         // The year list has to be built before March is emptied. It then still holds "march",
         // which its months no longer have.
         ASSERT_TRUE(controller.listForYear(2005, 0));
         march.setDataListArray({});
         march.calcSumOfData();
     },
     "the year list of 2005 does not hold the records of its months"},
    {"AnUnreadableMonthHoldingRecords",
     [](KController&, MonthDataList& march, MonthDataList&) { march.setLoadError("damaged"); },
     "2005/3 could not be read but holds records"},
};

class BookValid : public test::ControllerTest, public testing::WithParamInterface<Breakage> {};

TEST_P(BookValid, FindsTheDisagreementAndSaysWhere) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 1, 10, "march")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 2, 20, "april")});
    start();
    const auto march = controller->monthListForYear(2005, 3);
    const auto april = controller->monthListForYear(2005, 4);
    std::string why;
    // Shows the book in order with both months cached, so that the complaint below comes from what
    // is planted next.
    ASSERT_TRUE(controller->book().valid(&why)) << why;

    GetParam().plant(*controller, *march, *april);

    EXPECT_FALSE(controller->book().valid(&why));
    EXPECT_NE(why.find(GetParam().described), std::string::npos) << why;
    // The book is broken on purpose; with the controller gone, TearDown() skips the check it would
    // fail.
    controller.reset();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BookValid, testing::ValuesIn(kBreakages),
                         [](const testing::TestParamInfo<Breakage>& param) {
                             return param.param.name;
                         });

// BookSwitch has already started the controller, so the files are changed under it and read by
// opening the folder again. The stray April record cannot go to its own month, whose file is cut
// to 3 bytes, and so stays in March. valid() accepts a record in a foreign month in this case,
// though it reports one when the own month is readable.
TEST_F(BookSwitch, ARecordWhoseOwnMonthCannotBeReadStaysWhereItIsAndTheBookIsValid) {
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 0, 5, "april")});
    fs::resize_file(monthPath(2005, 4), 3);
    writeMonthFile(2005, 3,
                   {makeRecord(2005, 3, 1, 0, 10, "march"), makeRecord(2005, 4, 2, 0, 7, "stray")});
    ASSERT_TRUE(controller->openBook(folder).empty());

    EXPECT_EQ(detailsOf(controller->monthListForYear(2005, 3)->dataListArray()),
              (Details{"march", "stray"}));
    EXPECT_TRUE(controller->monthListForYear(2005, 4)->isReadOnly());
    EXPECT_TRUE(consoleMentions("a record of its month stays in " + monthPath(2005, 3)));
    expectValidBook();
}

}  // namespace
}  // namespace ledgora
