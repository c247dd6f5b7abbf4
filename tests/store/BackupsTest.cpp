#include "store/Backups.h"
#include "support/Files.h"

#include "store/AtomicFile.h"
#include "store/SaveJournal.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace ledgora {
namespace {

using test::bytesOf;
using test::contentsOf;

namespace fs = std::filesystem;

// Hard links refused, as on file systems without them.
class NoLinks final : public FileSystemOps {
public:
    // Only link is replaced; the inherited operations still work, so the store has what it needs
    // to fall back on a copy.
    int link(const char*, const char*) override {
        errno = EPERM;
        return -1;
    }
};

// The real calls, counting the flushes.
class CountedFlushes final : public FileSystemOps {
public:
    int fsync(int fd) override {
        ++flushes;
        return FileSystemOps::fsync(fd);
    }
    int flushes = 0;
};

class BackupsTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { setFileSystemOps(nullptr); }

    // Goes around the store, so no version is kept. Tests use it to lay down a starting state.
    void write(const std::string& name, std::string_view text) {
        ASSERT_TRUE(writeFileAtomically(folder_ + "/" + name, bytesOf(text)).ok());
    }
    // A save as the store makes it: the old file kept, then replaced.
    void save(const std::string& name, std::string_view text) {
        // Must come before the write: afterwards the old content would no longer be under this
        // name.
        ASSERT_TRUE(store_.keepVersion(name).ok());
        write(name, text);
        store_.pruneVersions(name);
    }
    // Keeps the order of versionsOf, which the tests expect to be oldest first.
    std::vector<std::string> versionContents(const std::string& name) const {
        std::vector<std::string> texts;
        for (const BackupVersion& version : store_.versionsOf(name)) {
            texts.push_back(contentsOf(version.path));
        }
        return texts;
    }

    std::string folder_ = (test::testHome() / "book").string();
    // Takes folder_, so it must be declared after it. The folder itself does not exist yet at this
    // point; SetUp creates it later.
    BackupStore store_{folder_};
};

TEST_F(BackupsTest, EverySaveKeepsThePreviousContentInOrderAndTheLastTenAreKept) {
    const std::string name = "Data_2005_3.Ledgora";
    ASSERT_TRUE(store_.keepVersion(name).ok());  // no file yet: nothing to keep
    EXPECT_TRUE(store_.versionsOf(name).empty());
    // Of these thirteen saves the first finds no file to keep. The other twelve keep "content 0"
    // to "content 11" as sequences 1 to 12. Pruning to ten leaves 3 to 12, so the oldest version
    // left holds "content 2".
    for (int i = 0; i <= 12; ++i) {
        save(name, "content " + std::to_string(i));
    }
    const std::vector<BackupVersion> versions = store_.versionsOf(name);
    ASSERT_EQ(versions.size(), kVersionsKept);
    // Saves within one second still get names of their own, ordered by sequence.
    EXPECT_EQ(versions.front().sequence, 3u);
    EXPECT_EQ(versions.back().sequence, 12u);
    EXPECT_EQ(contentsOf(versions.back().path), "content 11");
    EXPECT_EQ(contentsOf(versions.front().path), "content 2");
    // Only the length is compared, since the time itself differs from run to run.
    EXPECT_EQ(versions.back().time.size(), std::string("2025-03-14T10:15:02Z").size());
    // Three steps up from the version file lead to the backup folder, so two levels of folders lie
    // in between.
    EXPECT_EQ(fs::path(versions.back().path).parent_path().parent_path().parent_path(),
              fs::path(folder_) / kBackupFolderName);
}

TEST_F(BackupsTest, AFailedSaveRetriedDoesNotPushOutEarlierVersions) {
    const std::string name = "Data_2005_3.Ledgora";
    write(name, "first");
    save(name, "second");
    // The file holds "second" throughout, so three calls may add one version, not three. Otherwise
    // repeated attempts would use up the places of older content.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(store_.keepVersion(name).ok());  // the write then failed
    }
    EXPECT_EQ(versionContents(name), (std::vector<std::string>{"first", "second"}));
}

TEST_F(BackupsTest, WithoutHardLinksTheVersionIsACopy) {
    const std::string name = "Data_2005_3.Ledgora";
    write(name, "old");
    NoLinks ops;
    setFileSystemOps(&ops);
    ASSERT_TRUE(store_.keepVersion(name).ok());
    // The real operations return before the write, so that only keepVersion meets the refusal.
    setFileSystemOps(nullptr);
    // Replacing the file afterwards shows that the version has content of its own and does not
    // follow the live file.
    write(name, "new");
    EXPECT_EQ(versionContents(name), std::vector<std::string>{"old"});
}

TEST_F(BackupsTest, ASnapshotHoldsEveryMonthFileAndTheSettingsAndNothingElse) {
    write("Data_2005_3.Ledgora", "march");
    write("Data_2005_4.Ledgora", "april");
    write("Data.ledgora", "lists");
    write("Data_2005_5.bak", "not a month file");
    write("notes.txt", "the user's");
    const auto snapshot = store_.takeSnapshot("convert-categories");
    ASSERT_TRUE(snapshot.ok()) << snapshot.error().describe();
    // Changes the live file after the snapshot; the last check of this test expects "march" to be
    // untouched in it.
    write("Data_2005_3.Ledgora", "march, converted");

    const std::vector<Snapshot> all = store_.snapshots();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].reason, "convert-categories");
    // The files come in name order, and a dot sorts before an underscore, which puts the settings
    // first. The .bak file and the notes are left out.
    EXPECT_EQ(all[0].files, (std::vector<std::string>{"Data.ledgora", "Data_2005_3.Ledgora",
                                                      "Data_2005_4.Ledgora"}));
    EXPECT_EQ(contentsOf(all[0].path + "/Data_2005_3.Ledgora"), "march");
}

TEST_F(BackupsTest, OnlyTheLastSnapshotsAreKeptAndHalfMadeOnesAreNeverListed) {
    write("Data_2005_3.Ledgora", "march");
    // Two more than the limit are taken, so sequences 1 and 2 are pruned and the first one left is
    // 3, whatever the limit is.
    for (std::size_t i = 0; i < kSnapshotsKept + 2; ++i) {
        ASSERT_TRUE(store_.takeSnapshot("resave").ok());
        store_.pruneSnapshots();
    }
    std::vector<Snapshot> all = store_.snapshots();
    ASSERT_EQ(all.size(), kSnapshotsKept);
    EXPECT_EQ(all.front().sequence, 3u);

    // What a killed process leaves: a snapshot being built and one being removed.
    const std::string snapshots = store_.folder() + "/snapshots";
    fs::create_directories(snapshots + "/.incomplete-000099");
    fs::create_directories(snapshots + "/.removed-000001-20250101T000000Z-resave");
    EXPECT_EQ(store_.snapshots().size(), kSnapshotsKept);
    store_.removeLeftovers();
    // Counts the raw entries of the folder, since snapshots() would hide a leftover that had not
    // been deleted.
    EXPECT_EQ(std::distance(fs::directory_iterator(snapshots), {}),
              static_cast<std::ptrdiff_t>(kSnapshotsKept));
}

// --- Several files in one step ------------------------------------------------------------

TEST_F(BackupsTest, ASaveOfSeveralFilesCutShortIsFinishedOrDroppedAtTheNextStart) {
    write("Data_2005_3.Ledgora", "march old");
    write("Data_2005_4.Ledgora", "april old");
    const std::string journal = folder_ + "/" + std::string(kJournalFolderName);

    // Killed after the commit: the next start puts the new files in place.
    fs::create_directories(journal + "/commit");
    ASSERT_TRUE(
        writeFileAtomically(journal + "/commit/Data_2005_4.Ledgora", bytesOf("april new")).ok());
    // A half-written temporary file from the same interruption has to go in the same recovery.
    write(".ledgora-tmp-1-Data_2005_3.Ledgora", "half");
    ASSERT_TRUE(recoverDataFolder(folder_).ok());
    EXPECT_EQ(contentsOf(folder_ + "/Data_2005_4.Ledgora"), "april new");
    EXPECT_FALSE(fs::exists(journal + "/commit"));
    EXPECT_FALSE(fs::exists(folder_ + "/.ledgora-tmp-1-Data_2005_3.Ledgora"));

    // Killed before it: nothing changes.
    fs::create_directories(journal + "/pending");
    ASSERT_TRUE(
        writeFileAtomically(journal + "/pending/Data_2005_3.Ledgora", bytesOf("march new")).ok());
    ASSERT_TRUE(recoverDataFolder(folder_).ok());
    EXPECT_EQ(contentsOf(folder_ + "/Data_2005_3.Ledgora"), "march old");
    EXPECT_FALSE(fs::exists(journal + "/pending"));
}

// A run that ended cleanly leaves its mark, and the next start does not search the folder for
// leftovers; the mark is gone during the run, so a crash of that run is followed by the search.
// A leftover that could not be removed keeps the mark away.
TEST_F(BackupsTest, OnlyAStartAfterAnUncleanEndSearchesForLeftovers) {
    write("Data_2005_3.Ledgora", "march");
    ASSERT_TRUE(store_.keepVersion("Data_2005_3.Ledgora").ok());
    const std::string leftovers[] = {
        folder_ + "/.ledgora-tmp-1-Data_2005_3.Ledgora",
        store_.folder() + "/months/Data_2005_3/.ledgora-tmp-2-000002.Ledgora",
    };
    const auto plant = [&] {
        for (const std::string& path : leftovers) {
            ASSERT_TRUE(writeFileAtomically(path, bytesOf("half")).ok());
        }
    };
    const auto planted = [&] {
        return std::count_if(std::begin(leftovers), std::end(leftovers),
                             [](const std::string& path) { return fs::exists(path); });
    };

    plant();
    ASSERT_TRUE(recoverDataFolder(folder_).ok());  // no mark: an unclean end, or a new folder
    EXPECT_EQ(planted(), 0);

    markCleanEnd(folder_);
    plant();  // (not what a clean run leaves; planted to show that no search was made)
    ASSERT_TRUE(recoverDataFolder(folder_).ok());
    EXPECT_EQ(planted(), 2);
    // This run is killed: no mark, so the next start searches.
    ASSERT_TRUE(recoverDataFolder(folder_).ok());
    EXPECT_EQ(planted(), 0);

    noteLeftover();
    markCleanEnd(folder_);
    plant();
    ASSERT_TRUE(recoverDataFolder(folder_).ok());
    EXPECT_EQ(planted(), 0);
}

TEST_F(BackupsTest, FilesWrittenTogetherAreAllReplacedAndTheirOldContentKept) {
    write("Data_2005_3.Ledgora", "march old");
    // March already exists and April does not, so one call covers both cases: March gains a
    // version with its old content, and April has nothing to keep.
    const std::vector<FileToWrite> files = {{"Data_2005_3.Ledgora", bytesOf("march new")},
                                            {"Data_2005_4.Ledgora", bytesOf("april new")}};
    const std::vector<Status> written =
        writeFilesTogether(folder_, files, store_, KeepVersions::Yes);
    // One Status per file is expected; this has to hold before the next line indexes into them.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(written[0].ok() && written[1].ok());
    EXPECT_EQ(contentsOf(folder_ + "/Data_2005_3.Ledgora"), "march new");
    EXPECT_EQ(contentsOf(folder_ + "/Data_2005_4.Ledgora"), "april new");
    EXPECT_EQ(versionContents("Data_2005_3.Ledgora"), std::vector<std::string>{"march old"});
    EXPECT_TRUE(store_.versionsOf("Data_2005_4.Ledgora").empty());
}

// A version or a snapshot shares the old files' data through hard links, which add names
// only: the folders holding the names are flushed, once each, however many files there are.
TEST_F(BackupsTest, VersionsAndSnapshotsFlushTheirFoldersNotEachFile) {
    for (int month = 1; month <= 12; ++month) {
        write("Data_2005_" + std::to_string(month) + ".Ledgora", "month");
    }
    ASSERT_TRUE(store_.takeSnapshot("warm-up").ok());  // makes the backup folders
    CountedFlushes counted;
    setFileSystemOps(&counted);
    ASSERT_TRUE(store_.takeSnapshot("resave").ok());
    EXPECT_EQ(counted.flushes, 2);  // the new snapshot's folder, then the folder of snapshots
    counted.flushes = 0;
    ASSERT_TRUE(store_.keepVersion("Data_2005_3.Ledgora").ok());
    ASSERT_TRUE(store_.keepVersion("Data_2005_3.Ledgora").ok());  // the same content: kept once
    // months/ and months/Data_2005_3/ are new, each flushed into its parent; then the link.
    EXPECT_EQ(counted.flushes, 3);
    setFileSystemOps(nullptr);
    EXPECT_EQ(versionContents("Data_2005_3.Ledgora"), std::vector<std::string>{"month"});
}

}  // namespace
}  // namespace ledgora
