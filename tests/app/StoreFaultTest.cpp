// Every file-system call of a save, of a commit's at-once write and of a conversion made to
// fail in turn, with each errno a full, failing or read-only disk gives: nothing filed may be
// lost, the caller must learn which file failed, and a later save must write everything.
#include "ControllerFixture.h"
#include "support/Files.h"

#include "store/Backups.h"
#include "store/SaveJournal.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::makeRecord;

// Counts every call and fails the one numbered `failAt` (1-based; 0 fails none).
class FaultAtCall final : public FileSystemOps {
public:
    FaultAtCall(std::size_t failAt, int error) : failAt_(failAt), error_(error) {}

    // A call made to fail never reaches the real file system, so it changes nothing on disk. The
    // caller gets -1 with errno set, as from the system call itself.
    int open(const char* path, int flags, unsigned mode) override {
        return fails() ? -1 : FileSystemOps::open(path, flags, mode);
    }
    long write(int fd, const void* data, std::size_t size) override {
        return fails() ? -1 : FileSystemOps::write(fd, data, size);
    }
    int fsync(int fd) override { return fails() ? -1 : FileSystemOps::fsync(fd); }
    int close(int fd) override {
        // The descriptor is really closed even when a failure is reported; otherwise each failed
        // close would leak one over the many runs.
        const bool failing = fails();
        const int closed = FileSystemOps::close(fd);
        return failing ? -1 : closed;
    }
    int rename(const char* from, const char* to) override {
        return fails() ? -1 : FileSystemOps::rename(from, to);
    }
    int unlink(const char* path) override { return fails() ? -1 : FileSystemOps::unlink(path); }
    int link(const char* from, const char* to) override {
        return fails() ? -1 : FileSystemOps::link(from, to);
    }
    int mkdir(const char* path, unsigned mode) override {
        return fails() ? -1 : FileSystemOps::mkdir(path, mode);
    }

    // After a run without faults this is the number of points at which later runs can fail.
    std::size_t calls() const { return calls_; }

private:
    // Moves the count on, so each override calls it just once. Only one call per object fails:
    // with failAt 3, calls 1 and 2 work, 3 fails and 4 works again, which lets the code that
    // handles the failure really run.
    bool fails() {
        if (++calls_ != failAt_) {
            return false;
        }
        errno = error_;
        return true;
    }
    std::size_t failAt_;
    int error_;
    std::size_t calls_ = 0;
};

// A month file's content in comparable form; "unreadable" when it does not decode.
std::string signatureOf(const std::vector<std::uint8_t>& bytes) {
    const auto decoded = decodeMonthFile(bytes);
    if (!decoded) {
        return "unreadable";
    }
    std::ostringstream text;
    // Record "a" of 1 March becomes "2005/3/1 1 a 10;". Records are taken in file order, so the
    // same records in another order count as different content.
    for (const RecordPtr& r : decoded->records) {
        text << r->year() << "/" << r->month() << "/" << r->date() << " " << r->category() << " "
             << r->details() << " " << r->amount() << ";";
    }
    text << " note:" << decoded->summary;
    return text.str();
}

// A file that cannot be read gives a text of its own instead of an error, so a lost file simply
// fails to match the expected signatures.
std::string signatureOfFile(const std::string& path) {
    const FileContents contents = readWholeFile(path);
    return contents.failure ? "missing" : signatureOf(contents.bytes);
}

// One operation to be tested under faults. prepare runs before any fault is installed; act runs
// with the fault in place and returns the errors it reports, none meaning success.
struct Scenario {
    const char* name;
    // After the start: what is edited in memory before the operation.
    std::function<void(KController&)> prepare;
    std::function<Errors(KController&)> act;
    // Lets the test accept errors that name a path in the data folder other than the two month
    // files.
    bool conversion = false;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

// Relies on "b" being the second record that freshStart() writes for March. The record names only
// its new month once setMonth() has run, so moveData() is also given the list it comes from. Both
// months then differ from their files.
void moveBToApril(KController& controller) {
    const auto march = controller.monthListForYear(2005, 3);
    const RecordPtr b = march->dataListArray()[1];
    b->setMonth(4);
    controller.moveData(b, *march);
}

const Scenario kScenarios[] = {
    {"SaveOfOneMonth",
     [](KController& c) { c.monthListForYear(2005, 3)->dataListArray()[0]->setAmount(111); },
     [](KController& c) { return c.saveAllEditedData(); }},
    {"SaveOfTwoMonthsWithAMove",
     [](KController& c) {
         moveBToApril(c);
         c.monthListForYear(2005, 4)->setSummary("moved");
         c.monthListForYear(2005, 4)->setIsEdited(true);
     },
     [](KController& c) { return c.saveAllEditedData(); }},
    {"AtOnceWriteOfACommit", [](KController&) {},
     [](KController& c) { return c.addData({makeRecord(2005, 3, 20, 1, 7, "new")}); }},
    {"AtOnceWriteWithARecordMovedOut", moveBToApril,
     [](KController& c) { return c.addData({makeRecord(2005, 3, 20, 1, 7, "new")}); }},
    {"Conversion", [](KController&) {},
     [](KController& c) {
         // All records start in category 1, so this conversion has to rewrite both month files.
         return c.convertCategory({{1, 2}});
     },
     true},
};

// Each call is tried with each of these, so an operation of 10 calls makes 30 fault runs.
constexpr int kErrnos[] = {ENOSPC, EIO, EROFS};

class StoreFaults : public test::ControllerTest, public testing::WithParamInterface<Scenario> {
protected:
    // signatures() looks at these months only, so a scenario that touches another month needs it
    // added here.
    const std::vector<std::pair<int, int>> months_ = {{2005, 3}, {2005, 4}};

    // March holds "a" and "b", April "c", all of category 1.
    void freshStart() {
        // The old controller goes first, so that it is not left working on a folder that is
        // deleted and filled anew.
        controller.reset();
        std::error_code ignored;
        // This also clears the backups and snapshots of the run before. If they stayed,
        // oldContentIsKept() could find a copy that the current run did not make.
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        writeMonthFile(2005, 3,
                       {makeRecord(2005, 3, 1, 1, 10, "a"), makeRecord(2005, 3, 2, 1, 20, "b")});
        writeMonthFile(2005, 4, {makeRecord(2005, 4, 3, 1, 30, "c")});
        start();
        ASSERT_TRUE(controller->running());
        // Comes last and before any fault is installed, so these edits are neither counted nor
        // made to fail.
        GetParam().prepare(*controller);
    }

    // The keys are full paths, the form in which errors name a month file, so the test can look up
    // an error's path in this map.
    std::map<std::string, std::string> signatures() const {
        std::map<std::string, std::string> all;
        for (const auto& [year, month] : months_) {
            all[monthPath(year, month)] = signatureOfFile(monthPath(year, month));
        }
        return all;
    }

    // Old content may survive as a version of the single file or inside a snapshot under the same
    // file name; one match in either place is enough.
    bool oldContentIsKept(const std::string& path, const std::string& old) const {
        const std::string name = fs::path(path).filename().string();
        const BackupStore store(folder);
        for (const BackupVersion& version : store.versionsOf(name)) {
            if (signatureOfFile(version.path) == old) {
                return true;
            }
        }
        for (const Snapshot& snapshot : store.snapshots()) {
            if (signatureOfFile(snapshot.path + "/" + name) == old) {
                return true;
            }
        }
        return false;
    }

    // Counts, at any depth of the data folder, what an unfinished write can leave behind. After a
    // successful save the count has to be 0.
    std::size_t leftovers() const {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            count += isTemporaryFileName(name) || name == "pending" || name == "commit" ||
                     name.starts_with(".incomplete-");
        }
        return count;
    }
};

TEST_P(StoreFaults, EveryFailingCallLosesNothingAndALaterSaveWritesEverything) {
    const Scenario& scenario = GetParam();
    // A run without faults gives the number of calls and what the files then hold.
    freshStart();
    const auto before = signatures();
    std::size_t calls = 0;
    {
        FaultAtCall counting(0, 0);
        const test::InstalledFileSystemOps installed(counting);
        ASSERT_TRUE(scenario.act(*controller).empty());
        calls = counting.calls();
    }
    const auto after = signatures();
    ASSERT_GT(calls, 5u);

    std::size_t tried = 0;
    std::size_t failed = 0;
    for (std::size_t call = 1; call <= calls; ++call) {
        for (const int error : kErrnos) {
            SCOPED_TRACE("call " + std::to_string(call) + " of " + std::to_string(calls) +
                         " fails with " + std::strerror(error));
            freshStart();
            Errors errors;
            {
                FaultAtCall faulty(call, error);
                const test::InstalledFileSystemOps installed(faulty);
                errors = scenario.act(*controller);
            }
            ++tried;
            failed += errors.empty() ? 0 : 1;
            bool nothingConverted = false;
            for (const Error& e : errors) {
                // A conversion that could not keep its snapshot names the snapshot's file; one
                // whose months were written but whose description history could not be saved
                // names the defaults (the next start converts the history).
                EXPECT_TRUE(before.contains(e.path) ||
                            (scenario.conversion &&
                             (e.path.starts_with(folder) || e.path.ends_with("defaults.plist"))))
                    << e.describe();
                EXPECT_NE(e.message.find(std::strerror(error)), std::string::npos) << e.describe();
                nothingConverted = nothingConverted ||
                                   e.message.find("nothing was converted") != std::string::npos;
            }
            for (const auto& [path, old] : before) {
                const std::string now = signatureOfFile(path);
                EXPECT_TRUE(now == old || now == after.at(path)) << path << ": " << now;
                if (now != after.at(path)) {
                    // Not written: the change waits in memory for the next save.
                    const auto month = monthOfFileName(path);
                    const auto list = controller->monthListForYear(month->year, month->month);
                    EXPECT_TRUE(list->isEdited() || nothingConverted) << path;
                } else if (now != old) {
                    EXPECT_TRUE(oldContentIsKept(path, old)) << path;
                }
            }
            // What the next start finds: the months all old or all new.
            ASSERT_TRUE(recoverDataFolder(folder).ok());
            const auto recovered = signatures();
            EXPECT_TRUE(recovered == before || recovered == after)
                << "a save of several months was cut in two";

            const Errors retried =
                nothingConverted ? scenario.act(*controller) : controller->saveAllEditedData();
            EXPECT_TRUE(retried.empty()) << (retried.empty() ? "" : retried[0].describe());
            EXPECT_EQ(signatures(), after);
            EXPECT_EQ(leftovers(), 0u);
            for (const auto& [path, old] : before) {
                EXPECT_TRUE(old == after.at(path) || oldContentIsKept(path, old)) << path;
            }
        }
    }
    // Some calls (closing a flushed folder, dropping old versions) may fail harmlessly;
    // the writes themselves may not.
    EXPECT_GT(failed, tried / 2);
    std::printf("%s: %zu calls, %zu fault points tried, %zu reported as failures\n", scenario.name,
                calls, tried, failed);
}

INSTANTIATE_TEST_SUITE_P(Operations, StoreFaults, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& param) {
                             // GoogleTest makes this part of the test's name, so scenario names
                             // must be unique and free of spaces and punctuation.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace ledgora
