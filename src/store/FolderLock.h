#pragma once

#include "store/Result.h"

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

    // Takes the lock of `folder`. A folder held by another process is an error naming the
    // folder. A folder that does not exist, or where no lock file can be made, is not locked
    // (and not an error): nothing can be written there either.
    static Result<FolderLock> acquire(const std::string& folder);

    bool held() const { return fd_ >= 0; }
    void release();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace ledgora
