#include "store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace ledgora {

namespace {

FileSystemOps gRealOps;
FileSystemOps* gOps = &gRealOps;

constexpr std::string_view kTemporaryPrefix = ".ledgora-tmp-";

std::string errnoText(int code) {
    return std::strerror(code);
}

std::string parentFolder(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string temporaryPathFor(const std::string& path) {
    static std::mt19937_64 generator{std::random_device{}()};
    const auto name = std::filesystem::path(path).filename().string();
    return parentFolder(path) + "/" + std::string(kTemporaryPrefix) +
           std::to_string(generator() % 1000000000) + "-" + name;
}

}  // namespace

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
void setFileSystemOps(FileSystemOps* ops) {
    gOps = ops ? ops : &gRealOps;
}

bool isTemporaryFileName(std::string_view name) {
    return name.starts_with(kTemporaryPrefix);
}

Status flushFolder(const std::string& folder) {
    FileSystemOps& ops = fileSystemOps();
    const int fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int code = errno;
        return Error{folder, "could not be flushed (" + errnoText(code) + ")"};
    }
    const int synced = ops.fsync(fd);
    const int code = errno;
    ops.close(fd);
    if (synced != 0) {
        return Error{folder, "could not be flushed (" + errnoText(code) + ")"};
    }
    return Status::success();
}

Status makeFolder(const std::string& folder) {
    if (fileSystemOps().mkdir(folder.c_str(), 0755) != 0) {
        const int code = errno;
        if (code == EEXIST) {
            return Status::success();
        }
        return Error{folder, "could not be created (" + errnoText(code) + ")"};
    }
    return flushFolder(parentFolder(folder));
}

Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                           unsigned mode, FolderFlush flush) {
    FileSystemOps& ops = fileSystemOps();
    const std::string temporary = temporaryPathFor(path);
    const auto fail = [&](const char* what, int code, int fd) -> Status {
        if (fd >= 0) {
            ops.close(fd);
        }
        ops.unlink(temporary.c_str());
        return Error{path,
                     std::string("could not be written (") + what + ": " + errnoText(code) + ")"};
    };

    const int fd = ops.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int code = errno;
        return Error{path,
                     "could not be written (creating a temporary file: " + errnoText(code) + ")"};
    }
    std::size_t written = 0;
    while (written < data.size()) {
        const long n = ops.write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("write", errno, fd);
        }
        if (n == 0) {
            return fail("write", EIO, fd);
        }
        written += static_cast<std::size_t>(n);
    }
    if (ops.fsync(fd) != 0) {
        return fail("flush", errno, fd);
    }
    if (ops.close(fd) != 0) {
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

FileContents readWholeFile(const std::string& path) {
    FileContents result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        result.failure = ReadFailure{Error{path, "could not be opened (" + errnoText(code) + ")"},
                                     code == ENOENT};
        return result;
    }
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int code = errno;
            result.failure =
                ReadFailure{Error{path, "could not be read (" + errnoText(code) + ")"}};
            result.bytes.clear();
            break;
        }
        if (n == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return result;
}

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
