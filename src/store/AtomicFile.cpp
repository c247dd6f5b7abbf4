/*
 * Replaces files so that a reader finds either the old contents or the new ones whole, and reads
 * whole files up to a size limit. New data goes to a temporary file beside the target, is flushed
 * and closed, takes the target's name by rename, and then the folder is flushed; this order is
 * what lets the result survive a crash. Opening, writing, flushing and renaming on the write path
 * go through the replaceable FileSystemOps, while examining and reading files call the system
 * directly.
 */
#include "store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

namespace ledgora {

namespace {

FileSystemOps gRealOps;
FileSystemOps* gOps = &gRealOps;

// Shared by temporaryPathFor and isTemporaryFileName; after a change, files left under the old
// prefix would no longer be recognised.
constexpr std::string_view kTemporaryPrefix = ".ledgora-tmp-";

std::string errnoText(int code) {
    return std::strerror(code);
}

std::string parentFolder(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The temporary file lies in the target's own folder because rename cannot move a file across file
// systems.
std::string temporaryPathFor(const std::string& path) {
    static std::mt19937_64 generator{std::random_device{}()};
    const auto name = std::filesystem::path(path).filename().string();
    // The process id keeps a forked child from drawing its parent's next names.
    const std::uint64_t draw =
        generator() ^ (static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull);
    return parentFolder(path) + "/" + std::string(kTemporaryPrefix) +
           std::to_string(draw % 1000000000) + "-" + name;
}

}  // namespace

// This and the calls below keep the system's convention of -1 with errno set. A replacement must
// do the same, since the callers build their messages from errno.
int FileSystemOps::open(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}
long FileSystemOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileSystemOps::fsync(int fd) {
    return ::fsync(fd);
}
int FileSystemOps::close(int fd) {
    return ::close(fd);
}
int FileSystemOps::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileSystemOps::unlink(const char* path) {
    return ::unlink(path);
}
int FileSystemOps::link(const char* from, const char* to) {
    return ::link(from, to);
}
int FileSystemOps::mkdir(const char* path, unsigned mode) {
    return ::mkdir(path, static_cast<mode_t>(mode));
}

FileSystemOps& fileSystemOps() {
    return *gOps;
}
// Null brings the real calls back. The object is not owned and must outlive its use here.
void setFileSystemOps(FileSystemOps* ops) {
    gOps = ops ? ops : &gRealOps;
}

bool isTemporaryFileName(std::string_view name) {
    return name.starts_with(kTemporaryPrefix);
}

namespace {
// Set when a temporary file could not be removed, and not cleared again while the process runs.
std::atomic<bool> gLeftover{false};
}  // namespace

void noteLeftover() {
    gLeftover = true;
}

bool leftoversNoted() {
    return gLeftover;
}

Status flushFolder(const std::string& folder) {
    FileSystemOps& ops = fileSystemOps();
    const int fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int code = errno;
        return Error{folder, "could not be flushed (" + errnoText(code) + ")"};
    }
    const int synced = ops.fsync(fd);
    // Saved before close, which may overwrite errno.
    const int code = errno;
    ops.close(fd);
    if (synced != 0) {
        return Error{folder, "could not be flushed (" + errnoText(code) + ")"};
    }
    return Status::success();
}

// Uses lstat so that a link is seen as itself and not as the folder it points to. A folder that
// does not exist yet passes, so success does not mean it is there.
Status checkOwnFolder(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        const int code = errno;
        if (code == ENOENT) {
            return Status::success();
        }
        return Error{folder, "could not be examined (" + errnoText(code) + ")"};
    }
    if (S_ISLNK(info.st_mode)) {
        return Error{folder,
                     "is a symbolic link, which Ledgora does not follow out of the data folder; "
                     "remove it and try again"};
    }
    if (!S_ISDIR(info.st_mode)) {
        return Error{folder, "is not a folder; remove it and try again"};
    }
    return Status::success();
}

Status makeFolder(const std::string& folder, FolderFlush flush) {
    // Creating first and then interpreting EEXIST leaves no gap between a check and the creation.
    // Only one level is made, and a folder already there keeps its permissions.
    if (fileSystemOps().mkdir(folder.c_str(), 0700) != 0) {
        const int code = errno;
        if (code == EEXIST) {
            return checkOwnFolder(folder);
        }
        return Error{folder, "could not be created (" + errnoText(code) + ")"};
    }
    return flush == FolderFlush::Each ? flushFolder(parentFolder(folder)) : Status::success();
}

// An existing regular file passes on its permission bits: one with 0640 stays 0640 even when fresh
// is 0600. Anything else, a missing file included, gets fresh.
unsigned modeForReplacing(const std::string& path, unsigned fresh) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return static_cast<unsigned>(info.st_mode) & 0777u;
    }
    return fresh;
}

// Up to the rename a failure leaves the old file untouched. After it, a failed folder flush still
// returns an error although the new contents are already in place.
Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                           unsigned mode, FolderFlush flush) {
    FileSystemOps& ops = fileSystemOps();
    std::string temporary;
    const mode_t bits = static_cast<mode_t>(modeForReplacing(path, mode));
    // The code is passed by value, so close and unlink below cannot change the errno being
    // reported. An fd of -1 means there is nothing left to close.
    const auto fail = [&](const char* what, int code, int fd) -> Status {
        if (fd >= 0) {
            ops.close(fd);
        }
        if (ops.unlink(temporary.c_str()) != 0 && errno != ENOENT) {
            noteLeftover();
        }
        return Error{path,
                     std::string("could not be written (") + what + ": " + errnoText(code) + ")"};
    };

    // A name already taken (left by a killed run, or drawn by a forked process from the same
    // sequence) is passed over for another: the temporary file is always a new one.
    int fd = -1;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryPathFor(path);
        fd =
            ops.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, bits);
        if (fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        const int code = errno;
        return Error{path,
                     "could not be written (creating a temporary file: " + errnoText(code) + ")"};
    }
    // Set outright: the umask must not widen nor narrow what the file is given.
    if (::fchmod(fd, bits) != 0) {
        return fail("permissions", errno, fd);
    }
    std::size_t written = 0;
    // A write may take only part of the data: if 4096 of 10000 bytes go out, the next call starts
    // at offset 4096 with 5904 left. Empty data skips the loop and gives an empty file.
    while (written < data.size()) {
        const long n = ops.write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("write", errno, fd);
        }
        // Zero sets no errno and would repeat forever, so it is reported as EIO.
        if (n == 0) {
            return fail("write", EIO, fd);
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename; otherwise a crash could leave the target's name on contents
    // that never reached the disk.
    if (ops.fsync(fd) != 0) {
        return fail("flush", errno, fd);
    }
    if (ops.close(fd) != 0) {
        // The descriptor is not closed a second time after a failed close, as its number may
        // already belong to another file.
        return fail("close", errno, -1);
    }
    if (ops.rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("rename", errno, -1);
    }
    if (flush == FolderFlush::ByCaller) {
        return Status::success();
    }
    // The new name is durable only once the folder itself is flushed.
    if (Status flushed = flushFolder(parentFolder(path)); !flushed) {
        return Error{path, "was written but its folder " + flushed.error().message};
    }
    return Status::success();
}

FileContents readWholeFile(const std::string& path, FinalLink link) {
    FileContents result;
    // Drops bytes already read, so a failure never comes with part of a file.
    const auto refuse = [&](std::string message, bool notFound = false) {
        result.failure = ReadFailure{Error{path, std::move(message)}, notFound};
        result.bytes.clear();
        return result;
    };
    const auto unreadable = [&](const struct stat& info) -> std::optional<std::string> {
        if (!S_ISREG(info.st_mode)) {
            return "is not a regular file, so it was not read";
        }
        if (static_cast<std::uint64_t>(info.st_size) > kMaxReadFileSize) {
            return "is larger than 256 MiB, so it was not read";
        }
        return std::nullopt;
    };
    // Looked at before it is opened: opening a device or a FIFO can block or have effects.
    struct stat info {};
    const int looked =
        link == FinalLink::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (looked == 0 && link == FinalLink::Refuse && S_ISLNK(info.st_mode)) {
        return refuse("is a symbolic link, which is not followed here");
    }
    // A failed look is not reported here; the open below fails in its turn and supplies the
    // reason, including whether the file was missing.
    if (looked == 0) {
        if (auto why = unreadable(info)) {
            return refuse(*why);
        }
    }
    // O_NONBLOCK keeps open from waiting should a FIFO have taken the name since the look, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (link == FinalLink::Refuse) {
        flags |= O_NOFOLLOW;
    }
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP && link == FinalLink::Refuse) {
            return refuse("is a symbolic link, which is not followed here");
        }
        return refuse("could not be opened (" + errnoText(code) + ")", code == ENOENT);
    }
    // What was opened is checked again: the name may have been replaced in between.
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return refuse("could not be read (" + errnoText(code) + ")");
    }
    if (auto why = unreadable(info)) {
        ::close(fd);
        return refuse(*why);
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int code = errno;
            ::close(fd);
            return refuse("could not be read (" + errnoText(code) + ")");
        }
        if (n == 0) {
            break;
        }
        // The file can grow after its size was checked, so the limit is applied again to what is
        // actually read.
        if (result.bytes.size() + static_cast<std::size_t>(n) > kMaxReadFileSize) {
            ::close(fd);
            return refuse("is larger than 256 MiB, so it was not read");
        }
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return result;
}

// Names come in the order the system gives them, unsorted and with temporary files included. When
// reading fails midway the names so far are returned, so check error before taking the list as
// complete.
std::vector<std::string> entryNamesIn(const std::string& folder, std::error_code& error) {
    std::vector<std::string> names;
    error.clear();
    for (std::filesystem::directory_iterator entries(folder, error);
         !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        names.push_back(entries->path().filename().string());
    }
    return names;
}

}  // namespace ledgora
