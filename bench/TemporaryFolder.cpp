/*
 * Gives benchmarks throwaway places on disk: a uniquely named folder deleted with its owner, and a
 * home folder that the environment variables point into.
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
    // mkdtemp overwrites the six X characters in place, so it gets a writable copy; the iterators
    // leave out the string's NUL, which is added next.
    std::vector<char> buffer(pattern.begin(), pattern.end());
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

bool usePrivateHome(const std::string& home) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base(home);
    fs::create_directories(base / "config", ec);
    if (!ec) {
        fs::create_directories(base / "runtime", ec);
    }
    if (!ec) {
        fs::permissions(base / "runtime", fs::perms::owner_all, ec);
    }
    // The && chain leaves the environment untouched unless each folder step succeeded.
    return !ec && ::setenv("HOME", home.c_str(), 1) == 0 &&
           ::setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1) == 0 &&
           ::setenv("XDG_RUNTIME_DIR", (base / "runtime").c_str(), 1) == 0;
}

}  // namespace ledgora::bench
