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

}  // namespace ledgora::test
