#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ledgora {

// One character of UTF-8 text: its code point and how many bytes it takes. A byte that starts
// no well-formed sequence (a stray continuation byte, a truncated, overlong or surrogate
// sequence, a code point beyond U+10FFFF) is one byte that is no character.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};
// The character that starts at byte `at` (< text.size()) of `text`.
Utf8Char decodeUtf8At(std::string_view text, std::size_t at);
// Appends `code` (at most U+10FFFF) in UTF-8.
void appendUtf8(std::string& out, char32_t code);
// Whether `text` is well-formed UTF-8 throughout.
bool isValidUtf8(std::string_view text);

}  // namespace ledgora
