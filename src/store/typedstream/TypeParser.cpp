/*
 * Reads a type string by recursive descent: parse() takes types until the text ends, and
 * parseOne() hands brackets to parseArray() and parseStruct(), which call it back one level
 * deeper. They share the cursor pos_, which only moves forward, so a parser is good for one pass.
 * A failure stores its message and returns false through each level, and parse() then gives up the
 * types already collected. Minimum sizes are built from the inside out.
 */
#include "store/typedstream/TypeParser.h"

#include <charconv>
#include <limits>
#include <utility>

namespace ledgora::typedstream::detail {

namespace {

// Stops at the largest 64-bit value instead of wrapping, since a wrapped sum would make a huge
// type look small.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b) {
    // The zero test must come first because b is compared with a quotient that divides by a.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return a * b;
}

}  // namespace

std::optional<TypeList> TypeParser::parse() {
    TypeList types;
    while (pos_ < text_.size()) {
        Type type;
        if (!parseOne(0, type)) {
            return std::nullopt;
        }
        types.push_back(std::move(type));
    }
    return types;
}

bool TypeParser::fail(std::string problem) {
    problem_ = std::move(problem);
    return false;
}

bool TypeParser::parseOne(int depth, Type& type) {
    // Top-level types have depth 0, so with a limit of 256 a type inside 255 brackets is read and
    // one inside 256 is refused.
    if (depth >= kMaxDepth) {
        return fail("brackets nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (pos_ >= text_.size()) {
        return fail("it ends inside brackets");
    }
    const char code = text_[pos_++];
    type.code = code;
    switch (code) {
        case 'c':
        case 'C':
        case 'B':
        case 's':
        case 'S':
        case 'i':
        case 'I':
        case 'l':
        case 'L':
        case 'q':
        case 'Q':
        case 'f':
        case 'd':
        case '+':
        case '*':
        case '%':
        case ':':
        case '#':
        case '@':
            type.minimumSize = 1;
            return true;
        // Leaves minimumSize at 0, so "[1000!]" also has a minimum of 0 bytes.
        case '!':
            return true;
        case '[':
            return parseArray(depth, type);
        case '{':
            return parseStruct(depth, type);
        case '(':
            return fail("unions are not supported");
        default:
            return fail(std::string("unknown type code '") + code + "'");
    }
}

bool TypeParser::parseArray(int depth, Type& type) {
    const std::size_t digits = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        ++pos_;
    }
    if (digits == pos_) {
        return fail("an array has no element count");
    }
    // The loop above admitted digits only, so what can fail here is a count beyond 64 bits.
    const auto [end, ec] = std::from_chars(text_.data() + digits, text_.data() + pos_, type.count);
    if (ec != std::errc() || end != text_.data() + pos_) {
        return fail("an array's element count is too large");
    }
    Type element;
    if (!parseOne(depth + 1, element)) {
        return false;
    }
    // In "[2ii]" the second 'i' stands where the bracket must close.
    if (pos_ >= text_.size() || text_[pos_] != ']') {
        return fail("an array holds more than one element type or lacks its ']'");
    }
    ++pos_;
    // For "[3[4s]]" the inner array gives 4 * 1 = 4 and the outer one 3 * 4 = 12.
    type.minimumSize = saturatingMultiply(type.count, element.minimumSize);
    type.members.push_back(std::move(element));
    return true;
}

bool TypeParser::parseStruct(int depth, Type& type) {
    // Skips the struct's name without keeping it: "{?=if}" goes on after the '=' with two fields,
    // while "{?}" ends here with no members and size 0.
    while (pos_ < text_.size() && text_[pos_] != '=' && text_[pos_] != '}') {
        ++pos_;
    }
    if (pos_ >= text_.size()) {
        return fail("a struct lacks its '}'");
    }
    if (text_[pos_++] == '}') {
        return true;
    }
    while (pos_ < text_.size() && text_[pos_] != '}') {
        Type field;
        if (!parseOne(depth + 1, field)) {
            return false;
        }
        type.minimumSize = saturatingAdd(type.minimumSize, field.minimumSize);
        type.members.push_back(std::move(field));
    }
    if (pos_ >= text_.size()) {
        return fail("a struct lacks its '}'");
    }
    ++pos_;
    return true;
}

}  // namespace ledgora::typedstream::detail
