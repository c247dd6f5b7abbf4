#pragma once

#include "store/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ledgora {

// The file-system calls through which every file of the store is written. Tests replace it
// to make a chosen call fail (disk full, I/O error, read-only folder) and check that nothing
// is lost.
class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;
    virtual int open(const char* path, int flags, unsigned mode);
    virtual long write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int link(const char* from, const char* to);
    virtual int mkdir(const char* path, unsigned mode);
};

// The operations in force; the real system calls unless a test installed others.
FileSystemOps& fileSystemOps();
// Installs `ops` (not owned) for the rest of the process, or the real calls again for null.
void setFileSystemOps(FileSystemOps* ops);

// Replaces the file at `path` with `data` so that a reader, or a crash at any moment, sees
// either the old content or the new one, never a mix: the data goes to a temporary file in
// the same folder, is flushed to disk, renamed over `path`, and the folder is flushed too.
// On failure the old file is untouched and the temporary file removed.
// A new file gets the permission bits `mode` whatever the umask; a file replaced keeps the bits
// of the file it replaces (modeForReplacing). The temporary file is never opened through a
// symbolic link; a `path` that is one is replaced by a regular file (its target is not written).
// With FolderFlush::ByCaller the folder is not flushed: a caller writing many files into one
// folder flushes it once afterwards (flushFolder).
enum class FolderFlush { Each, ByCaller };
Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                           unsigned mode = 0600, FolderFlush flush = FolderFlush::Each);

// The permission bits for a file written at `path`: those of the regular file there now (the
// target of a symbolic link), so that a user's choice survives a save, else `fresh`.
unsigned modeForReplacing(const std::string& path, unsigned fresh);

// Makes the entries of `folder` (new, renamed or removed names) durable.
Status flushFolder(const std::string& folder);

// Creates `folder`, one of the store's own folders, when missing (its parent must exist; mode
// 0700, a household book being private) and makes the new name durable (unless the caller
// makes it so later, FolderFlush::ByCaller). An existing `folder` must pass checkOwnFolder.
Status makeFolder(const std::string& folder, FolderFlush flush = FolderFlush::Each);

// The store's own folders inside a data folder are never followed out of it: `folder` must be
// absent or a real folder, not a symbolic link (an error naming it) nor another kind of file.
Status checkOwnFolder(const std::string& folder);

// Reads a whole file. A missing file is an error whose `notFound` flag is set. Only a regular
// file is read: a FIFO, a device or a folder is refused before anything is read from it (so a
// FIFO cannot hang the reader), and so is a file larger than kMaxReadFileSize. A final symbolic
// link is followed for the files a user may have linked (month files, settings), and refused
// with FinalLink::Refuse for the store's own files (backups, journal).
struct ReadFailure {
    Error error;
    bool notFound = false;
};
struct FileContents {
    std::vector<std::uint8_t> bytes;
    std::optional<ReadFailure> failure;
};
inline constexpr std::uint64_t kMaxReadFileSize = std::uint64_t{256} << 20;
enum class FinalLink { Follow, Refuse };
FileContents readWholeFile(const std::string& path, FinalLink link = FinalLink::Follow);

// The names of the entries of `folder`, in listing order. When it cannot be listed (or read to
// the end), `error` says why and the names read so far are returned.
std::vector<std::string> entryNamesIn(const std::string& folder, std::error_code& error);
inline std::vector<std::string> entryNamesIn(const std::string& folder) {
    std::error_code ignored;
    return entryNamesIn(folder, ignored);
}

// True for the names that writeFileAtomically gives its temporary files, which readers skip.
bool isTemporaryFileName(std::string_view name);

// Something this process made to be thrown away (a temporary file, a half-made backup) could
// not be removed; the next start is then to look for leftovers even after a clean end.
void noteLeftover();
bool leftoversNoted();

}  // namespace ledgora
