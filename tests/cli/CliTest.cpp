// ledgora-cli run as a user runs it: a child process in the test's private, initially empty
// home, its results read from its output and from the data folder it leaves.
#include "CliProcess.h"
#include "model/DataList.h"
#include "model/PaymentData.h"
#include "store/AtomicFile.h"
#include "store/Config.h"
#include "store/FolderLock.h"
#include "store/MonthFile.h"
#include "store/Resources.h"
#include "store/SaveJournal.h"
#include "store/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Lines = std::vector<std::string>;
using test::Outcome;

// Runs ledgora-cli with the test's environment (see runProgram).
Outcome runCli(const std::vector<std::string>& arguments,
               std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    // No environment changes are passed, so the child inherits whatever the test process has set.
    return test::runProgram(LEDGORA_CLI_PATH, arguments, fileSizeLimit);
}

// The lines without their newlines. A final newline adds no empty line, so "a\nb\n" gives two
// lines and an empty text gives none, which lets tests count lines by size().
Lines linesOf(const std::string& text) {
    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The details column of record lines ("index\tdate\tcategory\tdetails\tamount\tpayway").
Lines detailsColumn(const std::string& text) {
    Lines details;
    for (const std::string& line : linesOf(text)) {
        std::size_t start = 0;
        // Steps past three tabs to the fourth column. In "0\t2005/3/1\tFood\tkept\t5\tCash" start
        // becomes 2, 11 and then 16, where "kept" begins. The lines must be record lines: without
        // a tab, find gives npos and the addition wraps to 0.
        for (int column = 0; column < 3; ++column) {
            start = line.find('\t', start) + 1;
        }
        details.push_back(line.substr(start, line.find('\t', start) - start));
    }
    return details;
}

// Bare names of the direct entries, subfolders included. A folder that cannot be opened gives an
// empty set instead of an exception, because the error goes to ec.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Full paths at every depth, folders included, so that a stray empty folder shows up as well as a
// stray file.
std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        names.insert(entry.path().string());
    }
    return names;
}

// The move is spelled out because a member of a local variable is not moved implicitly on return;
// without it the bytes would be copied.
std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    FileContents contents = readWholeFile(path.string());
    return std::move(contents.bytes);
}

// The fixture behind the tests here. They act through the program and check through the store's
// own readers, so a result is judged by what is on disk and not just by what was printed.
class CliTest : public testing::Test {
protected:
    CliTest()
        : home(test::testHome()),
          folder(home / "Documents" /
                 ResourceLocalizer(Language::English).text("", "DataFolderName")) {}

    // One command line, as separate words.
    Outcome ledgora(std::vector<std::string> arguments) { return runCli(arguments); }

    // Runs a command that must succeed and answers what it printed.
    std::string succeed(std::vector<std::string> arguments) {
        // A wrong exit code is an EXPECT failure because ASSERT macros need a function returning
        // void. The test therefore goes on after it, with whatever output there was.
        const Outcome run = runCli(arguments);
        EXPECT_EQ(run.code, 0) << run.err;
        return run.out;
    }

    // Asks the store for the path, so the tests follow its naming of month files and do not repeat
    // it.
    fs::path monthPath(int year, int month) const {
        return monthFilePath(folder.string(), year, month);
    }

    // A month file holding exactly these records, foreign ones included.
    void writeMonthFile(int year, int month, RecordArray records) {
        // Goes around the program to plant a state it would not leave itself, such as an April
        // record in March's file. A failed ASSERT here leaves this helper, not the calling test.
        MonthDataList list(year, month);
        list.setDataListArray(std::move(records));
        ASSERT_TRUE(
            writeFileAtomically(monthPath(year, month).string(), encodeMonthDataList(list)).ok());
    }

    // Tells a missing or undecodable file (nullopt) from a month without records (an empty list),
    // so comparing with Lines{} also proves that the file exists. It reads the file itself,
    // without running the program, which could change it.
    std::optional<Lines> detailsOnDisk(int year, int month) const {
        const FileContents contents = readWholeFile(monthPath(year, month).string());
        if (contents.failure) {
            return std::nullopt;
        }
        const auto decoded = decodeMonthDataList(contents.bytes);
        if (!decoded) {
            return std::nullopt;
        }
        Lines details;
        for (const RecordPtr& record : (*decoded)->dataListArray()) {
            details.push_back(record->details());
        }
        return details;
    }

    // March 2005 with five records of different days, categories, amounts and payways.
    void addMarch() {
        // The columns are day, category, details, amount and payway, as the words that the command
        // line takes.
        const char* records[][5] = {{"1", "0", "rice", "300", "0"},
                                    {"2", "1", "soap", "100", "1"},
                                    {"3", "2", "gas bill", "200", "2"},
                                    {"4", "3", "rent", "500", "1"},
                                    {"5", "8", "salary", "900", "3"}};
        // Five separate runs, one per record, so each later one rewrites the file that the one
        // before it left.
        for (const auto& r : records) {
            succeed({"add", "--year", "2005", "--month", "3", "--date", r[0], "--category", r[1],
                     "--details", r[2], "--amount", r[3], "--payway", r[4]});
        }
    }

    // Must stay declared before folder: members are initialised in the order of declaration, and
    // folder is built from home.
    fs::path home;
    fs::path folder;
};

// --- Commands that need no data folder ------------------------------------------------

// What eval prints is in cases/eval.test; here, that it needs no folder and leaves none.
TEST_F(CliTest, EvalTouchesNoFile) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"eval", "1+2*3"}, {"--json", "eval", "2.5"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(ledgora(arguments).code, 0);
    }
    // These two folders belong to the test's environment. The whole home is compared, so a data
    // folder or a settings file made by eval would fail the test.
    EXPECT_EQ(filesUnder(home),
              (std::set<std::string>{(home / "config").string(), (home / "runtime").string()}));
}

// --- A new user's first commands --------------------------------------------------------

// The lists it shows are in cases/default-lists.test.
TEST_F(CliTest, TheFirstCommandSetsUpTheDefaultFolder) {
    EXPECT_EQ(linesOf(succeed({"categories"})).back(), "8\tIncome");
    // The journal folder holds the mark of a clean end, which spares the next start a search.
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"Data.ledgora", FolderLock::kFileName,
                                                      std::string(kJournalFolderName)}));
    const auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    ASSERT_TRUE(defaults.ok()) << defaults.error().describe();
    // The settings must be on disk after this first run, since later runs find the data folder
    // through them.
    EXPECT_EQ(defaults->integerForKey("Version"), 1);
    EXPECT_EQ(defaults->stringForKey("DataPath"), folder.string());
}

// --- What is written -------------------------------------------------------------------

TEST_F(CliTest, LookingAtAMonthWithoutAFileWritesNothing) {
    // Sets up the folder first. Otherwise the first command of the loop would create the default
    // files and the comparison would fail for that reason.
    succeed({"categories"});
    const std::set<std::string> before = filesIn(folder);
    // Month 0 lists the whole year, and a closing day makes a month reach into the one before it,
    // so these commands look at several months that have no file.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"list", "2007", "1"},
                                               {"list", "2007", "0"},
                                               {"list", "2007", "2", "--closing-day", "5"},
                                               {"note", "2007", "1"},
                                               {"lists"}}) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(ledgora(arguments).code, 0);
    }
    EXPECT_EQ(filesIn(folder), before);
}

// A record whose date lies outside its file's month is moved to its own month when the file is
// decoded. The move must reach the disk even if the command merely reads, as list does here.
TEST_F(CliTest, EveryCommandSavesTheMonthsThatDecodingChanged) {
    succeed({"categories"});
    // Both records sit in March's file, though the second is dated 2 April. After the listing
    // March must hold one of them and April the other, with nothing lost or doubled.
    writeMonthFile(2005, 3,
                   {PaymentData::fromArchive(2005, 3, 1, 0, "march", 1.0f, 0),
                    PaymentData::fromArchive(2005, 4, 2, 0, "april, in march", 2.0f, 0)});
    EXPECT_EQ(detailsColumn(succeed({"list", "2005", "3"})), Lines{"march"});
    EXPECT_EQ(detailsOnDisk(2005, 3), Lines{"march"});
    EXPECT_EQ(detailsOnDisk(2005, 4), Lines{"april, in march"});

    writeMonthFile(2005, 5, {PaymentData::fromArchive(2005, 6, 1, 0, "june, in may", 1.0f, 0)});
    EXPECT_EQ(succeed({"resave"}), "");
    // May's only record was June's, so its file stays, with no records: a removed file would give
    // nullopt here and fail.
    EXPECT_EQ(detailsOnDisk(2005, 5), Lines{});
    EXPECT_EQ(detailsOnDisk(2005, 6), Lines{"june, in may"});
}

// --- Exit codes -------------------------------------------------------------------------

// A command run on a folder whose April 2005 file is cut short.
struct DamagedMonthCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // The command line after the program's name.
    std::vector<std::string> arguments;
};

// googletest finds this by argument-dependent lookup and shows the name in its messages; without
// it a case would be printed as raw bytes.
void PrintTo(const DamagedMonthCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the common fixture, so that TEST_P bodies can use its helpers together
// with GetParam().
class CliDamagedMonthTest : public CliTest, public testing::WithParamInterface<DamagedMonthCase> {};

TEST_P(CliDamagedMonthTest, FailsNamingTheFileAndLeavesItAsItIs) {
    // Both months are filed while the folder is still whole. March stays readable and serves at
    // the end to show that a failing command did not touch the healthy month either.
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "4", "--date", "1", "--details",
             "april"});
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--date", "1", "--details",
             "march"});
    const fs::path path = monthPath(2005, 4);
    // Half an archive cannot be decoded. The bytes are read again after the cut, because the
    // damaged file, not the original one, is what the command must leave alone.
    fs::resize_file(path, fs::file_size(path) / 2);
    const std::vector<std::uint8_t> damaged = bytesOf(path);

    const Outcome run = ledgora(GetParam().arguments);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(path.string()), std::string::npos) << run.err;
    EXPECT_EQ(bytesOf(path), damaged);
    // A failed command prints no result, and each problem once, as ledgora-cli's own.
    EXPECT_EQ(run.out, "");
    const Lines errors = linesOf(run.err);
    // Checks two things for each line: that the program's prefix opens it, and that the same line
    // occurs once in the whole output.
    for (const std::string& line : errors) {
        EXPECT_TRUE(line.starts_with("ledgora-cli: ")) << run.err;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 1) << run.err;
    }
    // A conversion stops before anything is changed.
    EXPECT_EQ(json::parse(succeed({"--json", "list", "2005", "3"}))["records"][0]["category"], 0);
}

// The cases cover reading, changing and whole-folder commands. May with closing day 10 belongs
// here although its own file is not damaged, because such a month begins in April and needs
// April's file. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliDamagedMonthTest,
    testing::Values(
        DamagedMonthCase{"ListTheMonth", {"list", "2005", "4"}},
        DamagedMonthCase{"ListTheMonthAsJson", {"--json", "list", "2005", "4"}},
        DamagedMonthCase{"ListTheYear", {"list", "2005", "0"}},
        DamagedMonthCase{"ListAClosingDayMonth", {"list", "2005", "5", "--closing-day", "10"}},
        DamagedMonthCase{"Lists", {"lists"}},
        DamagedMonthCase{"Add", {"add", "--year", "2005", "--month", "4", "--amount", "5"}},
        DamagedMonthCase{"Edit", {"edit", "2005", "4", "0", "Amount", "5"}},
        DamagedMonthCase{"Delete", {"delete", "2005", "4", "0"}},
        DamagedMonthCase{"ShowTheNote", {"note", "2005", "4"}},
        DamagedMonthCase{"SetTheNote", {"note", "2005", "4", "a note"}},
        DamagedMonthCase{"Resave", {"resave"}},
        DamagedMonthCase{"ConvertCategories", {"convert-categories", "0=1"}}),
    [](const testing::TestParamInfo<DamagedMonthCase>& param) { return param.param.name; });

// The controller's console lines are shown with --verbose only.
// An import from the command line is the folder's last import, which the app's Edit ▸ Undo
// Import offers to take back.
TEST_F(CliTest, AnImportIsTheLastImportTheAppCanUndo) {
    const std::string statement =
        (fs::path(LEDGORA_TEST_DATA_DIR) / "import" / "debit-credit-bom.csv").string();
    // The folder is new, so the snapshot taken for this import is its first, and the printed hint
    // must name number 1.
    EXPECT_NE(succeed({"import", statement, "--category", "Transport"}).find("--snapshot 1"),
              std::string::npos);
    auto stored = UserDefaults::load(UserDefaults::defaultPath());
    ASSERT_TRUE(stored) << stored.error().describe();
    // The setting maps a data folder to its last import. The key is the canonical path, so the
    // lookup must canonicalise too, or a link in the home's path would hide the entry. A missing
    // setting ends in the ASSERT below instead of a null dereference.
    const PlistValue* all = settingValue(*stored, Setting::LastImports);
    const PlistValue* entry = all ? all->find(fs::weakly_canonical(folder).string()) : nullptr;
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->find("snapshot") && entry->find("records"));
    EXPECT_EQ(entry->find("snapshot")->asInteger(), 1);
    EXPECT_EQ(entry->find("records")->asInteger(), 3);
}

// The same failing command is run twice on the same damaged file, so that --verbose is the one
// difference between the two outputs.
TEST_F(CliTest, VerboseShowsTheConsoleLines) {
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "4", "--details", "april"});
    const fs::path path = monthPath(2005, 4);
    fs::resize_file(path, fs::file_size(path) / 2);
    const Outcome quiet = ledgora({"list", "2005", "4"});
    const Outcome verbose = ledgora({"list", "2005", "4", "--verbose"});
    EXPECT_EQ(quiet.code, 1);
    EXPECT_EQ(verbose.code, 1);
    // Without the flag there is just the program's own error line.
    EXPECT_EQ(linesOf(quiet.err).size(), 1u) << quiet.err;
    EXPECT_GT(linesOf(verbose.err).size(), 1u) << verbose.err;
    // The console line comes first and starts with the path itself, without the "ledgora-cli: "
    // prefix that the error line has.
    EXPECT_TRUE(verbose.err.starts_with(path.string() + ": ")) << verbose.err;
}

// Settings that cannot be written lose nothing of the book: the record is filed and printed,
// the command succeeds with a warning saying so, and the next run writes the settings.
TEST_F(CliTest, SettingsThatCannotBeSavedAreAWarningOnceTheRecordIsFiled) {
    const fs::path config = home / "config" / "ledgora";
    // A link to a folder that does not exist makes creating the temporary settings file fail with
    // "No such file or directory". This works for root too, whom folder permissions would not
    // stop. The data folder lies elsewhere and stays writable.
    fs::create_directory_symlink(home / "config" / "missing", config);
    const Outcome run = ledgora({"add", "--amount", "5", "--year", "2005", "--month", "3", "--date",
                                 "1", "--details", "kept"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "0\t2005/3/1\tFood\tkept\t5\tCash\n");
    EXPECT_EQ(run.err,
              "ledgora-cli: warning: the record is filed, but the settings could not be "
              "saved (" +
                  (config / "defaults.plist").string() +
                  ": could not be written (creating a temporary file: No such file or "
                  "directory)); they will be saved next time\n");
    EXPECT_EQ(detailsOnDisk(2005, 3), Lines{"kept"});

    // Removes the link itself. The settings folder can then be made anew, and the next run has the
    // unsaved settings to write.
    fs::remove(config);
    // A command that files no record is enough to write the settings, and the empty error output
    // shows that the warning is gone.
    const Outcome next = ledgora({"lists"});
    EXPECT_EQ(next.err, "");
    const auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    ASSERT_TRUE(defaults.ok()) << defaults.error().describe();
    EXPECT_EQ(defaults->stringForKey("DataPath"), folder.string());
}

// Without a usable home nothing is made anywhere, the working folder included, and no
// relative data folder reaches the settings.
TEST_F(CliTest, WithoutAUsableHomeNothingIsCreated) {
    // An empty folder of its own as the working folder: anything made from a relative path would
    // land here and be seen below.
    const fs::path work = home / "work";
    fs::create_directory(work);
    const fs::path before = fs::current_path();
    // The child inherits the working folder. It belongs to the whole process, so it is put back
    // before the checks and later tests do not start from here.
    fs::current_path(work);
    std::vector<Outcome> runs;
    // HOME is empty, relative and unset in turn. XDG_CONFIG_HOME is emptied or made relative in
    // the first two, while the third keeps the test's own value, which is why the config folder is
    // checked too.
    for (const std::vector<test::EnvironmentChange>& changes :
         std::vector<std::vector<test::EnvironmentChange>>{
             {{"HOME", ""}, {"XDG_CONFIG_HOME", ""}},
             {{"HOME", "relative"}, {"XDG_CONFIG_HOME", "config"}},
             {{"HOME", std::nullopt}}}) {
        runs.push_back(
            test::runProgram(LEDGORA_CLI_PATH, {"add", "--amount", "1"}, std::nullopt, changes));
    }
    fs::current_path(before);
    for (const Outcome& run : runs) {
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("there is no usable home folder"), std::string::npos) << run.err;
    }
    EXPECT_EQ(filesUnder(work), std::set<std::string>{});
    EXPECT_EQ(filesUnder(home / "config"), std::set<std::string>{});
}

// A folder given for one run may be relative to the working folder; the settings keep the
// user's own data folder, an absolute path.
TEST_F(CliTest, ARelativeFolderForOneRunIsNeverStored) {
    const fs::path work = home / "work";
    fs::create_directory(work);
    const fs::path before = fs::current_path();
    // "book" is resolved against this folder, so the data must appear in work/book. The old folder
    // is restored right after the run.
    fs::current_path(work);
    const Outcome run = ledgora({"--data-folder", "book", "add", "--amount", "1"});
    fs::current_path(before);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(work / "book" / "Data.ledgora"));
    const auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    ASSERT_TRUE(defaults.ok()) << defaults.error().describe();
    // The default folder, although this first run used another one: the option counts for its own
    // run and does not replace the stored path.
    EXPECT_EQ(defaults->stringForKey("DataPath"), folder.string());
}

// JSON carries paths too; one that is not UTF-8 is written with U+FFFD, never an abort.
TEST_F(CliTest, JsonOfAPathThatIsNotUtf8IsWritten) {
    // The byte 0xFF occurs nowhere in UTF-8. The escape ends before the k, which is no hexadecimal
    // digit, so the folder's name has three bytes.
    const std::string book = (home / "b\xffk").string();
    succeed({"--data-folder", book, "add", "--amount", "1", "--year", "2005", "--month", "3"});
    // The first add has no older file to keep. This one replaces it, which leaves the single
    // version expected below.
    succeed({"--data-folder", book, "add", "--amount", "2", "--year", "2005", "--month", "3"});
    const Outcome run = ledgora({"--data-folder", book, "--json", "backups"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json listed = json::parse(run.out);
    // The one bad byte becomes one U+FFFD, and the characters around it stay as they are.
    EXPECT_EQ(listed["folder"], (home / "b\uFFFDk" / ".ledgora-backups").string());
    EXPECT_EQ(listed["months"][0]["versions"].size(), 1u);
}

// The size limit plays the full disk. Set to the month file's present size, it lets smaller files
// through but stops the new month file, which must hold a second record and so is longer.
TEST_F(CliTest, AFailedWriteIsAnErrorNamingTheFileAndLeavesTheOldOne) {
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--date", "1", "--details",
             "first"});
    const fs::path path = monthPath(2005, 3);
    const std::vector<std::uint8_t> before = bytesOf(path);

    const Outcome full = runCli({"add", "--amount", "1", "--year", "2005", "--month", "3", "--date",
                                 "2", "--details", "second, on a full disk"},
                                before.size());
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find(path.string()), std::string::npos) << full.err;
    EXPECT_EQ(bytesOf(path), before);
    // The new contents go to a temporary file first, and a failed write must take that file away
    // again.
    for (const std::string& name : filesIn(folder)) {
        EXPECT_FALSE(isTemporaryFileName(name)) << name;
    }
    // A further run without the limit must find the folder usable, with the first record alone.
    EXPECT_EQ(detailsColumn(succeed({"list", "2005", "3"})), Lines{"first"});
}

TEST_F(CliTest, AReadOnlyDataFolderIsAnErrorNamingTheFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    succeed({"categories"});
    // Without the write permission the folder can still be listed and its files read, but no new
    // entry can be made in it, so the month file cannot be created.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome run =
        ledgora({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "lost"});
    // Given back before the checks, so the folder is not left read-only behind the test.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(monthPath(2005, 3).string()), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(monthPath(2005, 3)));
}

TEST_F(CliTest, ASecondProcessOnALockedFolderIsRefusedWhateverTheCommand) {
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "kept"});
    const std::vector<std::uint8_t> before = bytesOf(monthPath(2005, 3));
    {
        // The test process itself holds the lock, hence getpid() in the message expected below.
        // The lock lasts until the end of this block; the lists command after it must succeed
        // again.
        auto held = FolderLock::acquire(folder.string());
        ASSERT_TRUE(held.ok() && held->held());
        // Commands that merely read, such as lists and backups, are refused as well, since even a
        // read may save months that decoding changed.
        const std::vector<std::vector<std::string>> commands = {
            {"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "clash"},
            {"lists"},
            {"resave"},
            {"backups"},
            {"restore", "2005", "3"},
            {"convert-categories", "0=1"},
        };
        for (const auto& arguments : commands) {
            SCOPED_TRACE(testing::PrintToString(arguments));
            const Outcome run = ledgora(arguments);
            EXPECT_EQ(run.code, 1);
            EXPECT_NE(
                run.err.find(folder.string() + ": is in use by another Ledgora process (process " +
                             std::to_string(::getpid()) + "); quit it first"),
                std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_EQ(bytesOf(monthPath(2005, 3)), before);
    EXPECT_EQ(ledgora({"lists"}).code, 0);
}

// Starts 4 rounds of 6 processes, 24 in all, that add to the same month. A process may file its
// record or be refused, but the file must end up with exactly the records of those that reported
// success.
TEST_F(CliTest, ProcessesStartedAtOnceNeverInterleaveTheirWrites) {
    succeed({"categories"});
    constexpr int kRounds = 4;
    constexpr int kProcesses = 6;
    Lines added;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Sized before the threads start, so each thread writes an element of its own and the
        // vector never moves under them. The results are read after the joins.
        std::vector<Outcome> runs(kProcesses);
        std::vector<std::thread> starters;
        for (int i = 0; i < kProcesses; ++i) {
            // The index and the round are captured by value because the loop changes i while the
            // threads run.
            starters.emplace_back([&runs, i, round] {
                runs[static_cast<std::size_t>(i)] =
                    runCli({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details",
                            "p" + std::to_string(round) + "-" + std::to_string(i)});
            });
        }
        for (std::thread& starter : starters) {
            starter.join();
        }
        for (int i = 0; i < kProcesses; ++i) {
            const Outcome& run = runs[static_cast<std::size_t>(i)];
            SCOPED_TRACE(run.err);
            if (run.code == 0) {
                added.push_back("p" + std::to_string(round) + "-" + std::to_string(i));
            } else {
                // How many are refused depends on timing, so the number is reported but not
                // checked. Any failure for another reason than the lock fails the test.
                ++refused;
                EXPECT_EQ(run.code, 1);
                EXPECT_NE(run.err.find("is in use by another Ledgora process"), std::string::npos);
            }
        }
    }
    // If every process were refused, an empty list could match an empty month and prove nothing.
    ASSERT_FALSE(added.empty());
    auto stored = detailsOnDisk(2005, 3);
    ASSERT_TRUE(stored);
    // Which process came first is a matter of scheduling, so both lists are sorted before they are
    // compared.
    std::sort(stored->begin(), stored->end());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(*stored, added) << refused << " processes were refused";
}

TEST_F(CliTest, ALockLeftByAKilledProcessDoesNotBlockTheNextCommand) {
    succeed({"categories"});
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child takes the lock, reports by one byte whether it got it, and then waits to be
    // killed, so no destructor runs to release the lock. The loop is there because pause returns
    // after a handled signal.
    if (holder == 0) {
        auto lock = FolderLock::acquire(folder.string());
        const char answer = lock.ok() && lock->held() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char answer = 0;
    // Blocks until the child has tried the lock, so the command below surely meets it held. The
    // parent's write end is closed first: should the child die early, the read ends and the answer
    // stays 0.
    [[maybe_unused]] const ssize_t got = ::read(ready[0], &answer, 1);
    ::close(ready[0]);
    const Outcome whileHeld =
        ledgora({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "x"});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Checked after the child is killed and reaped, because a failed ASSERT leaves the test at
    // once and would otherwise leave the child waiting for good.
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(whileHeld.code, 1);
    EXPECT_NE(whileHeld.err.find("(process " + std::to_string(holder) + ")"), std::string::npos)
        << whileHeld.err;

    // The lock file is still there, naming the dead process; it blocks nothing.
    EXPECT_TRUE(fs::exists(folder / FolderLock::kFileName));
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "after"});
    EXPECT_EQ(detailsOnDisk(2005, 3), Lines{"after"});
}

// --- Backups -------------------------------------------------------------------------------

TEST_F(CliTest, BackupsListsEveryKeptVersionAndRestoreBringsOneBack) {
    // Three changes give two versions: the first add has nothing to replace, the second keeps the
    // month with one record, and the delete keeps it with two.
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--date", "1", "--details",
             "first"});
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--date", "2", "--details",
             "second"});
    // Both indexes count in the month as it was before the command: 0 and 1 together empty it.
    succeed({"delete", "2005", "3", "0", "1"});
    EXPECT_EQ(detailsOnDisk(2005, 3), Lines{});

    json listed = json::parse(succeed({"--json", "backups"}));
    ASSERT_EQ(listed["months"].size(), 1u);
    // A reference into listed, so it may be used only until listed is assigned again below.
    const json& march = listed["months"][0];
    EXPECT_EQ(march["name"], "Data_2005_3.Ledgora");
    ASSERT_EQ(march["versions"].size(), 2u);
    // Versions are numbered from 1, the oldest first.
    EXPECT_EQ(march["versions"][0]["version"], 1);
    EXPECT_EQ(march["versions"][0]["count"], 1);
    EXPECT_EQ(march["versions"][1]["count"], 2);
    EXPECT_TRUE(listed["snapshots"].empty());
    const std::string text = succeed({"backups"});
    EXPECT_NE(text.find("Data_2005_3.Ledgora\n  1\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\t2 records\n"), std::string::npos) << text;

    // Without a version number the newest one is taken, here version 2 with both records.
    const std::string restored = succeed({"restore", "2005", "3"});
    EXPECT_NE(restored.find("from version 2"), std::string::npos) << restored;
    EXPECT_EQ(detailsOnDisk(2005, 3), (Lines{"first", "second"}));
    // The emptied month it replaced is kept too, so the restore can be undone.
    listed = json::parse(succeed({"--json", "backups"}));
    EXPECT_EQ(listed["months"][0]["versions"].back()["count"], 0);
    // An older version can be named, and its number still means the same contents after the
    // restore in between.
    succeed({"restore", "2005", "3", "1"});
    EXPECT_EQ(detailsColumn(succeed({"list", "2005", "3"})), Lines{"first"});

    // A month that was never kept is a failure of the run, code 1. The malformed command lines
    // below, such as month 13 or version 0, are usage errors, code 2.
    const Outcome missing = ledgora({"restore", "2005", "4"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find(monthPath(2005, 4).string()), std::string::npos) << missing.err;
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"restore"},
                                               {"restore", "2005", "13"},
                                               {"restore", "2005", "3", "0"},
                                               {"restore", "--snapshot", "x"},
                                               {"backups", "extra"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(ledgora(arguments).code, 2);
    }
}

TEST_F(CliTest, BackupsDoNotFollowALinkPlantedAmongTheVersions) {
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "first"});
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "3", "--details", "second"});
    // A file of the user's outside the book, linked in under a version's name.
    const fs::path outside = home / "elsewhere.Ledgora";
    // A copy of a valid month, so that following the link would yield a count of 2. A null count
    // therefore shows that the link was not read.
    fs::copy_file(monthPath(2005, 3), outside);
    // This folder exists because the second add kept the month that it replaced.
    const fs::path versions = folder / ".ledgora-backups" / "months" / "Data_2005_3";
    // The number before the dash is the version, so the link is listed as version 9.
    fs::create_symlink(outside, versions / "9-20050301T000000Z.Ledgora");

    const json listed = json::parse(succeed({"--json", "backups"}));
    // Makes sure that the link was listed at all; without this flag the loop would pass if version
    // 9 were simply missing.
    bool seen = false;
    for (const json& version : listed["months"][0]["versions"]) {
        if (version["version"] == 9) {
            seen = true;
            EXPECT_TRUE(version["count"].is_null()) << version.dump();
        }
    }
    EXPECT_TRUE(seen) << listed.dump();
}

TEST_F(CliTest, AConversionIsUndoneByRestoringItsSnapshot) {
    addMarch();
    succeed({"add", "--amount", "1", "--year", "2005", "--month", "4", "--category", "0",
             "--details", "april"});
    // Swaps two categories in one command. Both pairs must apply to the original values: one after
    // the other they would turn 0 into 5 and back into 0, and April would not show 5 below.
    succeed({"convert-categories", "0=5", "5=0"});
    const json listed = json::parse(succeed({"--json", "backups"}));
    ASSERT_EQ(listed["snapshots"].size(), 1u);
    const json& snapshot = listed["snapshots"][0];
    EXPECT_EQ(snapshot["reason"], "convert-categories");
    EXPECT_EQ(snapshot["months"], 2);
    // Five records of March and one of April. The snapshot also holds Data.ledgora, which is
    // listed among the files but not counted as a month.
    EXPECT_EQ(snapshot["count"], 6);
    EXPECT_EQ(snapshot["files"],
              json({"Data.ledgora", "Data_2005_3.Ledgora", "Data_2005_4.Ledgora"}));
    EXPECT_EQ(json::parse(succeed({"--json", "list", "2005", "4"}))["records"][0]["category"], 5);

    const std::string restored =
        succeed({"restore", "--snapshot", std::to_string(snapshot["snapshot"].get<int>())});
    // A restore first keeps what it is about to replace. The conversion took snapshot 1, so this
    // one is number 2 and the restore can itself be undone.
    EXPECT_NE(restored.find("what it replaced is snapshot 2"), std::string::npos) << restored;
    EXPECT_EQ(json::parse(succeed({"--json", "list", "2005", "4"}))["records"][0]["category"], 0);
    // March's first record, the rice, began in category 0 as April's did, so both months must be
    // back, not just one.
    EXPECT_EQ(json::parse(succeed({"--json", "list", "2005", "3"}))["records"][0]["category"], 0);
    // The backups live apart from the months: no command counts them as months.
    EXPECT_EQ(linesOf(succeed({"lists"})).size(), 2u);
}

}  // namespace
}  // namespace ledgora
