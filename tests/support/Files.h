#pragma once

#include "store/AtomicFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora::test {

inline std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The whole file as text; empty when it cannot be read.
inline std::string contentsOf(const std::string& path) {
    const FileContents contents = readWholeFile(path);
    return {contents.bytes.begin(), contents.bytes.end()};
}

// Puts `ops` in place of the real file-system calls for as long as it lives.
class InstalledFileSystemOps {
public:
    explicit InstalledFileSystemOps(FileSystemOps& ops) { setFileSystemOps(&ops); }
    ~InstalledFileSystemOps() { setFileSystemOps(nullptr); }
    InstalledFileSystemOps(const InstalledFileSystemOps&) = delete;
    InstalledFileSystemOps& operator=(const InstalledFileSystemOps&) = delete;
};

}  // namespace ledgora::test
