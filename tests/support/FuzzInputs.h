#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace ledgora::test {

// The saved inputs of a fuzz target: what once broke a reader (tests/data/fuzz/<target>/) and
// the seeds it starts from (fuzz/corpus/<target>/), in a fixed order.
inline std::vector<std::filesystem::path> fuzzInputs(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& base : {std::filesystem::path(LEDGORA_TEST_DATA_DIR) / "fuzz",
                                              std::filesystem::path(LEDGORA_FUZZ_CORPUS_DIR)}) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(base / target, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                files.push_back(it->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ledgora::test
