#pragma once

#include "store/Result.h"

#include <optional>
#include <string>

namespace ledgora {

// Keeps other Ledgora processes off a data folder while this one works on it. The lock is
// an advisory lock on a file in the folder, so it ends with the process however the
// process ends: a lock left by a killed process never blocks the next start.
class FolderLock {
public:
    static constexpr const char* kFileName = ".ledgora.lock";

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock of `folder`, which must exist. Every way of not getting it is an error
    // naming the folder and why: held by another process, a lock file that cannot be opened
    // or locked (a missing folder, no right to write it), one that is a symbolic link, a
    // folder or anything but a regular file, or one that belongs to another user. A caller
    // never goes on without the lock: another process could be writing the same files.
    static Result<FolderLock> acquire(const std::string& folder);

    // The error acquire() would give because another process holds `folder`, or nothing
    // (not held, or no lock file there). Nothing is created or written.
    static std::optional<Error> heldElsewhere(const std::string& folder);

    // Only a default-made lock (or one moved from or released) is not held.
    bool held() const { return fd_ >= 0; }
    void release();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace ledgora
