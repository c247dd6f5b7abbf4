#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ledgora::fuzz {

// A private folder for the files a target writes, made at the first input and removed when
// the fuzzer exits. It lives in memory (/dev/shm) where there is one, so that writing a file
// for every input stays cheap.
class ScratchFolder {
public:
    static const std::string& path() {
        static const ScratchFolder folder;
        return folder.path_;
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder() {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) {
            base = std::filesystem::temp_directory_path(ec);
        }
        std::string pattern = (base / "ledgora-fuzz-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) {
            std::perror("ledgora fuzz: mkdtemp");
            std::abort();
        }
        path_ = buffer.data();
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::string path_;
};

}  // namespace ledgora::fuzz
