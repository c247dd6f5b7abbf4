#include "store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace ledgora {

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

namespace {

// Why the folder could not be locked, naming the folder: whoever goes on without the lock
// could lose records another process writes at the same moment, so nothing is done at all.
Error notLocked(const std::string& folder, std::string_view why) {
    return Error{folder,
                 "could not be locked, so nothing in it was read or written: its lock file " +
                     std::string(FolderLock::kFileName) + " " + std::string(why)};
}

// The folder is held by another process, whose number the lock file `fd` holds.
Error inUse(const std::string& folder, int fd) {
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    std::string message = "is in use by another Ledgora process";
    if (n > 0) {
        std::string_view pid(holder, static_cast<std::size_t>(n));
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
            pid.remove_suffix(1);
        }
        message += " (process " + std::string(pid) + ")";
    }
    return Error{folder, message + "; quit it first"};
}

}  // namespace

std::optional<Error> FolderLock::heldElsewhere(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<Error> busy;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        busy = inUse(folder, fd);
    }
    ::close(fd);
    return busy;
}

Result<FolderLock> FolderLock::acquire(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    // Never through a symbolic link, and never blocking on a FIFO put in its place: the lock
    // file is written, and what it names could be outside the folder.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP) {
            return notLocked(folder,
                             "is a symbolic link, which Ledgora does not follow out of the data "
                             "folder; remove it and try again");
        }
        if (code == EISDIR) {
            return notLocked(folder, "is a folder, not a regular file; remove it and try again");
        }
        return notLocked(folder, "could not be opened (" + std::string(std::strerror(code)) + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return notLocked(folder,
                         "could not be examined (" + std::string(std::strerror(code)) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return notLocked(folder, "is not a regular file; remove it and try again");
    }
    // A lock file someone else made is not this user's to trust: its owner could hold it
    // forever, or read who works on the book.
    if (info.st_uid != ::geteuid()) {
        ::close(fd);
        return notLocked(folder, "belongs to another user (uid " + std::to_string(info.st_uid) +
                                     "); remove it and try again");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            Error busy = inUse(folder, fd);
            ::close(fd);
            return busy;
        }
        ::close(fd);
        return notLocked(folder, "could not be locked (" + std::string(std::strerror(code)) + ")");
    }
    // Who holds the lock, for the message another process shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // A file with other names (hard links) may be one outside the folder: it is not written.
    if (info.st_nlink == 1 && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return FolderLock(fd);
}

}  // namespace ledgora
