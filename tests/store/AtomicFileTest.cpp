/*
 * Checks that writeFileAtomically replaces a file as a whole or, when a step of the write fails,
 * leaves the old content and reports an error naming the file. The tests reach the failures by
 * installing a FileSystemOps subclass that refuses chosen calls and passes the rest to the real
 * ones. Such an object lives on the test's stack, so nullptr is installed again before the results
 * are checked. The reading and naming tests at the end use the real calls only.
 */
#include "store/AtomicFile.h"
#include "support/Files.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ledgora {
namespace {

using test::bytesOf;
using test::contentsOf;

namespace fs = std::filesystem;

// Hidden names are counted too, so a temporary file left behind shows up as a second entry.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Fails the n-th call of one kind of operation with the given errno.
class FailingOps final : public FileSystemOps {
public:
    // Opening and flushing a folder have points of their own, although they go through the same
    // open and fsync calls as the file.
    enum class Point { Open, Write, Fsync, Close, Rename, FolderOpen, FolderFsync };
    FailingOps(Point point, int error) : point_(point), error_(error) {}

    int open(const char* path, int flags, unsigned mode) override {
        const bool folder = (flags & O_DIRECTORY) != 0;
        if (fails(folder ? Point::FolderOpen : Point::Open)) {
            return -1;
        }
        const int fd = FileSystemOps::open(path, flags, mode);
        if (folder) {
            // Kept so that fsync and close, which see only a descriptor, can tell the folder from
            // the file.
            folderFd_ = fd;
        }
        return fd;
    }
    long write(int fd, const void* data, std::size_t size) override {
        // Short writes must be continued, so hand over one byte at a time.
        return fails(Point::Write) ? -1 : FileSystemOps::write(fd, data, size > 0 ? 1 : 0);
    }
    int fsync(int fd) override {
        return fails(fd == folderFd_ ? Point::FolderFsync : Point::Fsync)
                   ? -1
                   : FileSystemOps::fsync(fd);
    }
    int close(int fd) override {
        if (fd != folderFd_ && fails(Point::Close)) {
            // The descriptor is really closed before the failure is reported, so that the test
            // does not leak it.
            FileSystemOps::close(fd);
            return -1;
        }
        return FileSystemOps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        return fails(Point::Rename) ? -1 : FileSystemOps::rename(from, to);
    }

private:
    // Applies to each call of the chosen kind while the object is installed. errno is set as a
    // failing system call would set it, because the error message is expected to hold its text.
    bool fails(Point point) {
        if (point != point_) {
            return false;
        }
        errno = error_;
        return true;
    }
    Point point_;
    int error_;
    // Neither a valid descriptor nor the -1 of a failed open, so nothing matches it before a
    // folder has been opened.
    int folderFd_ = -2;
};

class AtomicFileTest : public testing::Test {
protected:
    // Covers a test that stops early with its own operations still installed, which would leave a
    // dangling pointer for the next one.
    void TearDown() override { setFileSystemOps(nullptr); }
    fs::path folder_ = test::testHome() / "data";
    // Built from folder_, which must therefore stay declared before it.
    std::string path_ = (folder_ / "Data_2005_3.Ledgora").string();
    void SetUp() override { fs::create_directories(folder_); }
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingElse) {
    ASSERT_TRUE(writeFileAtomically(path_, bytesOf("old")).ok());
    ASSERT_TRUE(writeFileAtomically(path_, bytesOf("new content")).ok());
    EXPECT_EQ(contentsOf(path_), "new content");
    EXPECT_EQ(entriesIn(folder_), 1u);
}

TEST_F(AtomicFileTest, AFailureAtAnyPointKeepsTheOldFileAndNamesIt) {
    using Point = FailingOps::Point;
    const std::pair<Point, int> faults[] = {
        {Point::Open, EROFS}, {Point::Write, ENOSPC}, {Point::Fsync, EIO},
        {Point::Close, EIO},  {Point::Rename, EROFS},
    };
    for (const auto& [point, error] : faults) {
        SCOPED_TRACE(static_cast<int>(point));
        // Written with the real calls in each round, so that every fault meets the same old
        // content.
        ASSERT_TRUE(writeFileAtomically(path_, bytesOf("old")).ok());
        FailingOps ops(point, error);
        setFileSystemOps(&ops);
        const Status status = writeFileAtomically(path_, bytesOf("new"));
        setFileSystemOps(nullptr);
        ASSERT_FALSE(status.ok());
        // The error must name the file the caller asked for, not the temporary one.
        EXPECT_EQ(status.error().path, path_);
        EXPECT_NE(status.error().message.find(std::strerror(error)), std::string::npos)
            << status.error().message;
        EXPECT_EQ(contentsOf(path_), "old");
        EXPECT_EQ(entriesIn(folder_), 1u) << "a temporary file was left behind";
    }
}

// Temporary names already taken, as a killed run (or a forked process drawing the same
// names) leaves them: the file is written under another name, and the files there are kept.
class TakenNames final : public FileSystemOps {
public:
    int open(const char* path, int flags, unsigned mode) override {
        // Only opens that create a file are refused, so opening the folder still works. With taken
        // at 5, five names in a row fail with EEXIST and the sixth is used.
        if ((flags & O_CREAT) != 0 && taken > 0) {
            --taken;
            errno = EEXIST;
            return -1;
        }
        return FileSystemOps::open(path, flags, mode);
    }
    int taken = 5;
};

TEST_F(AtomicFileTest, ATemporaryNameAlreadyTakenIsPassedOver) {
    TakenNames ops;
    setFileSystemOps(&ops);
    const Status status = writeFileAtomically(path_, bytesOf("new"));
    setFileSystemOps(nullptr);
    ASSERT_TRUE(status.ok()) << status.error().describe();
    EXPECT_EQ(contentsOf(path_), "new");
    // Zero shows that all five refusals were met and passed over, not that the write went around
    // them.
    EXPECT_EQ(ops.taken, 0);
}

TEST_F(AtomicFileTest, AFolderThatCannotBeFlushedIsReported) {
    using Point = FailingOps::Point;
    // With these two faults only the error and the path are checked, not which content the file
    // holds.
    for (const Point point : {Point::FolderOpen, Point::FolderFsync}) {
        FailingOps ops(point, EIO);
        setFileSystemOps(&ops);
        const Status status = writeFileAtomically(path_, bytesOf("new"));
        setFileSystemOps(nullptr);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().path, path_);
    }
}

TEST_F(AtomicFileTest, AMissingFolderIsAnErrorNamingTheFile) {
    // The writer does not create the missing folder; the caller has to.
    const std::string path = (folder_ / "missing" / "Data.ledgora").string();
    const Status status = writeFileAtomically(path, bytesOf("x"));
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().path, path);
}

TEST_F(AtomicFileTest, ReadingTellsAMissingFileFromAnUnreadableOne) {
    const FileContents missing = readWholeFile(path_);
    ASSERT_TRUE(missing.failure);
    EXPECT_TRUE(missing.failure->notFound);

    // A folder exists but cannot be read as a file, so it must fail without notFound. A caller can
    // then take notFound to mean that there is no such file yet.
    const FileContents folder = readWholeFile(folder_.string());
    ASSERT_TRUE(folder.failure);
    EXPECT_FALSE(folder.failure->notFound);
    EXPECT_EQ(folder.failure->error.path, folder_.string());
}

TEST(AtomicFileNames, TemporaryFilesAreRecognised) {
    // The name of the target file follows the prefix and a number, so the prefix has to decide:
    // the same name without it is an ordinary month file.
    EXPECT_TRUE(isTemporaryFileName(".ledgora-tmp-42-Data_2005_3.Ledgora"));
    EXPECT_FALSE(isTemporaryFileName("Data_2005_3.Ledgora"));
}

}  // namespace
}  // namespace ledgora
