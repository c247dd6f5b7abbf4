#pragma once

// Checks that run on property-list bytes before they reach the parser, which recurses and
// aborts on some inputs: a file that would exhaust its stack or memory is refused instead.

#include "store/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ledgora {

// Containers nested deeper than this are refused when parsing: the parser's own tree code
// recurses, and a hostile file of a million nested arrays would overflow the stack.
inline constexpr int kMaxPlistNesting = 512;

// "is not a valid property list (cause)", the form every refusal takes.
Error invalidPropertyList(std::string cause);

// XML: counts the open <array> and <dict> elements (skipping comments, CDATA sections and
// declarations) and refuses nesting beyond the limit.
Status checkXmlPlistNesting(std::string_view text);

// Binary: walks the object graph without recursion, refusing nesting beyond the limit,
// reference loops, offsets outside the data, graphs that would expand to more nodes than the
// file has bytes, and dictionary keys holding a NUL character.
Status checkBinaryPlistGraph(std::span<const std::uint8_t> data);

}  // namespace ledgora
