#pragma once

// Type strings of a typedstream archive ("i", "@", "[6c]", "{?=if}") split into their types.
// Internal to the reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora::typedstream::detail {

// Deeper than any archive our files or the Foundation classes produce, shallow enough that
// the recursive reader cannot exhaust the stack. Bounds brackets in a type string and values
// nested in the stream alike.
inline constexpr int kMaxDepth = 256;

// One type of a type string, brackets resolved.
struct Type {
    char code = 0;
    std::uint64_t count = 0;        // arrays: the element count
    std::vector<Type> members;      // arrays: the element type; structs: the fields
    std::uint64_t minimumSize = 0;  // the fewest bytes a value of this type occupies
};
using TypeList = std::vector<Type>;

// Splits a type string into its types: one character per type, except that arrays and
// structs extend to their matching bracket.
class TypeParser {
public:
    explicit TypeParser(std::string_view text) : text_(text) {}

    // The types, or nullopt with problem() saying what is wrong with the text.
    std::optional<TypeList> parse();
    const std::string& problem() const { return problem_; }

private:
    bool fail(std::string problem);
    bool parseOne(int depth, Type& type);
    bool parseArray(int depth, Type& type);
    bool parseStruct(int depth, Type& type);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string problem_;
};

}  // namespace ledgora::typedstream::detail
