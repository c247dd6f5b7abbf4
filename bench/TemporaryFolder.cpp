/*
 * Makes a uniquely named folder in the constructor and deletes it in the destructor; a failure
 * leaves path_ empty, and then nothing is deleted.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ledgora::bench {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        return;
    }
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the six X's in place, so it needs a writable, zero-terminated copy.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr) {
        path_ = buffer.data();
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

}  // namespace ledgora::bench
