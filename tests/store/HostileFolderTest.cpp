// A data folder inside a shared or synced folder holds whatever others put there: FIFOs,
// devices and symbolic links under the names the store reads and writes. Nothing of that may
// hang a read, change what lies outside the folder, or widen who can read the book.
#include "store/AtomicFile.h"
#include "support/Files.h"

#include "store/Backups.h"
#include "store/DataFolder.h"
#include "store/FolderLock.h"
#include "store/SaveJournal.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ledgora {
namespace {

using test::bytesOf;
using test::contentsOf;

namespace fs = std::filesystem;

// Its versions are kept in a folder named without the extension,
// .ledgora-backups/months/Data_2005_3.
const std::string kMonth = "Data_2005_3.Ledgora";

// Uses lstat so that a link reports its own mode and not its target's. A missing file gives 0,
// which matches none of the modes expected below.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
}

bool isSymlink(const std::string& path) {
    // symlink_status looks at the entry itself; a status that followed the link would never report
    // one.
    return fs::is_symlink(fs::symlink_status(path));
}

void put(const std::string& path, std::string_view text) {
    fs::create_directories(fs::path(path).parent_path());
    // A failed ASSERT returns from this helper only. The test is marked as failed but its caller
    // runs on.
    ASSERT_TRUE(writeFileAtomically(path, bytesOf(text)).ok());
}

// Every entry below `folder` (links not followed) with its content, to see that nothing
// changed there.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Folders are entered with a marker as content, so an empty folder that was added or
        // removed shows up in the comparison too.
        tree[name] = entry.is_directory() ? "/" : contentsOf(entry.path().string());
    }
    return tree;
}

// Gives each test two sibling folders: the data folder, and one outside it that stands for what
// the store must leave alone.
class HostileFolder : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        fs::create_directories(outside);
    }
    std::string in(const std::string& name) const { return folder + "/" + name; }

    const std::string folder = (test::testHome() / "book").string();
    const std::string outside = (test::testHome() / "elsewhere").string();
};

// --- Only regular files are read --------------------------------------------------------

struct NonRegular {
    const char* name;
    // Creates the entry at the path given. A plain function pointer is enough because the lambdas
    // below capture nothing.
    void (*make)(const std::string& path);
};

void PrintTo(const NonRegular& kind, std::ostream* os) {
    *os << kind.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base next to the fixture's.
class NonRegularFile : public HostileFolder, public testing::WithParamInterface<NonRegular> {};

TEST_P(NonRegularFile, IsRefusedUnreadAndNamed) {
    const std::string path = in(kMonth);
    GetParam().make(path);
    // Both ways of opening have to refuse: a link may be turned down as a link or for what it
    // leads to, but in neither case may a read start.
    for (const FinalLink link : {FinalLink::Follow, FinalLink::Refuse}) {
        const FileContents contents = readWholeFile(path, link);
        ASSERT_TRUE(contents.failure);
        // A caller that takes a missing file for an empty month must not do so here, so the
        // failure has to be told apart from "not found".
        EXPECT_FALSE(contents.failure->notFound);
        EXPECT_EQ(contents.failure->error.path, path);
        EXPECT_TRUE(contents.bytes.empty());
    }
    // The wording is checked for the default call only, since with FinalLink::Refuse the linked
    // kinds may be refused for being links.
    EXPECT_NE(readWholeFile(path).failure->error.message.find("not a regular file"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NonRegularFile,
    testing::Values(
        // A FIFO nobody writes to would block the reader for ever.
        NonRegular{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        NonRegular{"LinkToAFifo",
                   [](const std::string& p) {
                       ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0600), 0);
                       fs::create_symlink(p + ".fifo", p);
                   }},
        // Endless data: read to the end it fills the memory.
        NonRegular{"LinkToDevZero",
                   [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        NonRegular{"Folder", [](const std::string& p) { fs::create_directory(p); }}),
    [](const auto& item) { return std::string(item.param.name); });

TEST_F(HostileFolder, ASettingsDictionaryThatIsAFifoIsRefusedAndLeftInPlace) {
    const std::string path = in(std::string(kSettingsFileName));
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const SettingsDictionary settings(folder, Language::English);
    const auto read = settings.read();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().path, path);
    // Renaming a new file over a FIFO would succeed, so the refusal has to come from the store
    // itself.
    EXPECT_FALSE(
        settings
            .setPreferenceDataListForKey(PlistValue(PlistArray{}), std::string(kCategoryListKey))
            .ok());
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(HostileFolder, AFileBeyondTheSizeCapIsRefusedUnread) {
    const std::string path = in(kMonth);
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // One byte over the cap is the smallest size that must be refused.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxReadFileSize + 1)), 0);  // sparse
        ::close(fd);
    }
    const FileContents contents = readWholeFile(path);
    ASSERT_TRUE(contents.failure);
    EXPECT_EQ(contents.failure->error.path, path);
    EXPECT_NE(contents.failure->error.message.find("256 MiB"), std::string::npos);
    EXPECT_TRUE(contents.bytes.empty());
}

// --- Symbolic links ----------------------------------------------------------------------

// A month file the user linked elsewhere is read through the link; a save replaces the link
// by a regular file and leaves its target as it was.
TEST_F(HostileFolder, AMonthFileThatIsALinkIsReadAndReplacedByARegularFile) {
    const std::string target = outside + "/march.Ledgora";
    put(target, "old");
    fs::create_symlink(target, in(kMonth));
    EXPECT_EQ(contentsOf(in(kMonth)), "old");

    BackupStore backups(folder);
    // Keeping a version means the old content has to be copied away before the link is replaced.
    const auto outcome =
        writeFilesTogether(folder, {{kMonth, bytesOf("new")}}, backups, KeepVersions::Yes);
    ASSERT_TRUE(outcome.at(0).ok()) << outcome[0].error().describe();
    EXPECT_FALSE(isSymlink(in(kMonth)));
    EXPECT_EQ(contentsOf(in(kMonth)), "new");
    // Writing through the link would have put "new" here.
    EXPECT_EQ(contentsOf(target), "old");
    // The version kept is a copy of what was read, not a second link to the target.
    const auto versions = backups.versionsOf(kMonth);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_FALSE(isSymlink(versions[0].path));
    // So is the month in a snapshot.
    auto snapshot = backups.takeSnapshot("test");
    ASSERT_TRUE(snapshot.ok()) << snapshot.error().describe();
    // The save turned the link into a regular file, so the link is set up again to have the second
    // snapshot taken of a linked month.
    fs::remove(in(kMonth));
    fs::create_symlink(target, in(kMonth));
    ASSERT_TRUE(backups.takeSnapshot("test").ok());
    // The last snapshot listed has to be the second one. The first was taken while the month read
    // "new", so finding "old" below also confirms which one this is.
    const std::string kept = backups.snapshots().back().path + "/" + kMonth;
    EXPECT_FALSE(isSymlink(kept));
    // A kept version or snapshot that was merely a link to the target would now read "changed
    // later".
    put(target, "changed later");
    EXPECT_EQ(contentsOf(versions[0].path), "old");
    EXPECT_EQ(contentsOf(kept), "old");
}

TEST_F(HostileFolder, TheStoresOwnFilesAreNotReadThroughALink) {
    put(outside + "/secret", "secret");
    fs::create_symlink(outside + "/secret", in("link"));
    // The target is an ordinary readable file, so the link is the only reason to refuse.
    const FileContents contents = readWholeFile(in("link"), FinalLink::Refuse);
    ASSERT_TRUE(contents.failure);
    EXPECT_TRUE(contents.bytes.empty());
    EXPECT_EQ(contents.failure->error.path, in("link"));
}

TEST_F(HostileFolder, ALockFileThatIsALinkOrAFifoIsRefusedAndNothingIsWrittenThrough) {
    const std::string lock = in(FolderLock::kFileName);
    put(outside + "/target", "precious");
    fs::create_symlink(outside + "/target", lock);
    auto linked = FolderLock::acquire(folder);
    ASSERT_FALSE(linked.ok());
    // The error's path is the data folder, which is what could not be locked; the lock file at
    // fault is named in the message.
    EXPECT_EQ(linked.error().path, folder);
    EXPECT_NE(linked.error().message.find(FolderLock::kFileName), std::string::npos);
    EXPECT_NE(linked.error().message.find("symbolic link"), std::string::npos);
    EXPECT_EQ(contentsOf(outside + "/target"), "precious");

    // Removes the link and not its target. mkfifo would fail on a name already in use.
    fs::remove(lock);
    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    auto fifo = FolderLock::acquire(folder);
    ASSERT_FALSE(fifo.ok());
    EXPECT_EQ(fifo.error().path, folder);
    EXPECT_NE(fifo.error().message.find("not a regular file"), std::string::npos);
}

// Each of the store's own folders replaced by a link to a folder elsewhere that looks like
// what the clean-up expects there. Whatever the store does, the folder elsewhere is left as it
// is and the link is named in an error.
struct OwnFolderLink {
    const char* name;
    const char* link;  // within the data folder
    std::vector<const char*> filesThere;
};

void PrintTo(const OwnFolderLink& link, std::ostream* os) {
    *os << link.name;
}

class OwnFolderIsALink : public HostileFolder, public testing::WithParamInterface<OwnFolderLink> {};

// Runs recovery, saving, keeping a version, snapshots and clean-up against one linked folder, then
// compares the outside folder with its state before. Errors are collected over the steps, because
// which step meets the link depends on the folder that was replaced.
TEST_P(OwnFolderIsALink, NothingOutsideIsChangedAndTheLinkIsNamed) {
    const OwnFolderLink& param = GetParam();
    const std::string link = in(param.link);
    for (const char* file : param.filesThere) {
        put(outside + "/" + file, file);
    }
    put(in(kMonth), "old");
    // The parents are real folders, so only the last part of the path is a link. For
    // ".ledgora-backups/months/Data_2005_3" both folders above it are genuine, and a check of the
    // top folder alone would miss the link.
    fs::create_directories(fs::path(link).parent_path());
    fs::create_symlink(outside, link);
    // Taken before the store's first action, since recovery already may move or delete files.
    const auto before = treeOf(outside);

    std::vector<std::string> errors;
    BackupStore backups(folder);
    if (Status recovered = recoverDataFolder(folder); !recovered) {
        errors.push_back(recovered.error().describe());
    }
    for (const Status& written :
         writeFilesTogether(folder, {{kMonth, bytesOf("new")}}, backups, KeepVersions::Yes)) {
        if (!written) {
            errors.push_back(written.error().describe());
        }
    }
    if (Status kept = backups.keepVersion(kMonth); !kept) {
        errors.push_back(kept.error().describe());
    }
    if (auto snapshot = backups.takeSnapshot("test"); !snapshot) {
        errors.push_back(snapshot.error().describe());
    }
    // No result is gathered from these three; a deletion through the link would show in the
    // comparison below.
    backups.pruneVersions(kMonth);
    backups.pruneSnapshots();
    backups.removeLeftovers();

    EXPECT_EQ(treeOf(outside), before);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& error) {
        // The path right before the words has to be the link's own, not that of a file reached
        // through it.
        return error.find(link + ": is a symbolic link") != std::string::npos;
    })) << testing::PrintToString(errors);
    // The link is left for the user to deal with, so clean-up must not have removed or replaced
    // it.
    EXPECT_TRUE(isSymlink(link));
}

// The rows link each level in turn, from the store's top folders down to a single month's. The
// files there carry names such as .incomplete-000001 or .removed-000001, so a clean-up that
// followed the link would find something to delete.
INSTANTIATE_TEST_SUITE_P(
    Folders, OwnFolderIsALink,
    testing::Values(
        OwnFolderLink{"Journal", ".ledgora-journal", {"pending/Data_2005_1.Ledgora"}},
        OwnFolderLink{"JournalCommit", ".ledgora-journal/commit", {"Data_2005_1.Ledgora"}},
        OwnFolderLink{"JournalPending", ".ledgora-journal/pending", {"keep"}},
        OwnFolderLink{"Backups",
                      ".ledgora-backups",
                      {"snapshots/.incomplete-000001/Data_2005_1.Ledgora",
                       "months/Data_2005_3/.ledgora-tmp-1-Data_2005_3.Ledgora"}},
        OwnFolderLink{"BackupMonths", ".ledgora-backups/months", {"Data_2005_3/keep"}},
        OwnFolderLink{"BackupMonth", ".ledgora-backups/months/Data_2005_3", {"keep"}},
        OwnFolderLink{"Snapshots", ".ledgora-backups/snapshots", {".removed-000001/keep"}}),
    [](const auto& item) { return std::string(item.param.name); });

// --- Permissions -------------------------------------------------------------------------

class Permissions : public HostileFolder, public testing::WithParamInterface<mode_t> {
protected:
    void SetUp() override {
        // Runs first so that the fixture's own folders are made before the mask changes.
        HostileFolder::SetUp();
        previous_ = ::umask(GetParam());
    }
    // The mask belongs to the whole process and would carry over into later tests.
    void TearDown() override { ::umask(previous_); }

private:
    mode_t previous_ = 022;
};

// The modes must not depend on the mask. A file created with 0666 would end up as 0644 under 022
// and as 0666 under 000, and neither is the 0600 expected here.
TEST_P(Permissions, NewFilesAndFoldersArePrivateAndAReplacedFileKeepsItsMode) {
    const std::string book = in("new book");
    SettingsDictionary settings(book, Language::English);
    ASSERT_TRUE(settings.makeInitialDataToPath().ok());
    EXPECT_EQ(modeOf(book), 0700u);
    EXPECT_EQ(modeOf(settings.dictionaryPathString()), 0600u);

    BackupStore backups(book);
    ASSERT_TRUE(writeFilesTogether(book, {{kMonth, bytesOf("one")}}, backups, KeepVersions::Yes)
                    .at(0)
                    .ok());
    EXPECT_EQ(modeOf(book + "/" + kMonth), 0600u);
    {
        auto lock = FolderLock::acquire(book);
        ASSERT_TRUE(lock.ok() && lock->held());
        EXPECT_EQ(modeOf(book + "/" + FolderLock::kFileName), 0600u);
    }

    // The user chose to share the month with the group: every way of saving keeps that.
    ASSERT_EQ(::chmod((book + "/" + kMonth).c_str(), 0640), 0);
    // A newly made file would be private, so the 0640 has to be carried over from the file it
    // replaces.
    ASSERT_TRUE(writeFilesTogether(book, {{kMonth, bytesOf("two")}}, backups, KeepVersions::Yes)
                    .at(0)
                    .ok());
    EXPECT_EQ(modeOf(book + "/" + kMonth), 0640u);
    // The same rule for a single write that goes through neither the journal nor the backups.
    ASSERT_TRUE(writeFileAtomically(book + "/" + kMonth, bytesOf("three")).ok());
    EXPECT_EQ(modeOf(book + "/" + kMonth), 0640u);

    ASSERT_TRUE(backups.takeSnapshot("test").ok());
    // These folders exist only after the saves and the snapshot above. One that was missing would
    // fail as well, because modeOf gives 0 for it.
    for (const std::string& own :
         {backups.folder(), backups.folder() + "/months", backups.folder() + "/snapshots",
          backups.snapshots().at(0).path, book + "/.ledgora-journal"}) {
        EXPECT_EQ(modeOf(own), 0700u) << own;
    }
}

// Any mask other than 0 is named "Umask022", so a third value needs a name of its own: test names
// in a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Umasks, Permissions, testing::Values(022, 000), [](const auto& item) {
    return item.param == 0 ? "Umask000" : "Umask022";
});

}  // namespace
}  // namespace ledgora
