#pragma once

// Archives written out by hand in tests: hex bytes and quoted ASCII.

#include "store/typedstream/TypedStream.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace ledgora::test {

using typedstream::Bytes;

// Hex bytes ("84 01 40", "0000003f") and quoted ASCII ("NSObject"), in any mix.
inline Bytes bytes(std::string_view text) {
    Bytes out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\n') {
            ++i;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                       text.begin() + static_cast<std::ptrdiff_t>(end));
            i = end + 1;
        } else {
            std::uint8_t byte = 0;
            std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
            out.push_back(byte);
            i += 2;
        }
    }
    return out;
}

// The header of a typedstream archive written on a little-endian machine.
inline constexpr std::string_view kHeader = R"(04 0B "streamtyped" 81 E8 03 )";

// A stream: the header, then `body`.
inline Bytes archive(std::string_view body) {
    return bytes(std::string(kHeader) + std::string(body));
}

}  // namespace ledgora::test
