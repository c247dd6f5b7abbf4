#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Localizer.h"

// Text operations shared by the amount evaluator, the search keys and the list window. Texts are
// UTF-8; substring search works byte by byte, which on valid UTF-8 finds exactly the character
// sequences a character-wise search would.
namespace ledgora {

// `text` with every occurrence of `piece` removed, found left to right without overlapping.
std::string removeString(std::string_view text, std::string_view piece);

// `text` with every occurrence of `from`, found left to right without overlapping, replaced by
// `to`; unchanged when `from` is empty.
std::string replaceStringFrom(std::string_view text, std::string_view from, std::string_view to);

// True when at least one non-empty key occurs in `text` (case-sensitive, no locale rules).
bool stringHasAnyKey(std::string_view text, const std::vector<std::string>& keys);

// The search words of a typed text: split at spaces, the localised wide space and the localised
// sentence stop, keeping empty words.
std::vector<std::string> separateStringKeyToArray(std::string_view text,
                                                  const Localizer& localizer);

// The days of a typed text such as "1,3 5-7" or "28-35": single days and ranges, ranges cut at 31,
// in the order typed and with duplicates kept.
std::vector<int> separateDateKeyToArray(std::string_view text, const Localizer& localizer);

// The index of the first character at or after `from` that is not white space (ASCII white space
// and the Unicode space and line separators); text.size() when there is none.
std::size_t skipWhitespace(std::string_view text, std::size_t from);

// Leading white space, an optional sign, then digits up to the first non-digit; 0 without digits.
// Values beyond the range of int give INT_MIN or INT_MAX.
int intValue(std::string_view text);

// Leading white space, then the longest leading decimal number (optional sign, digits, optional
// "." and fraction, optional exponent), else 0. The decimal point is "." in every locale.
// Overflow gives an infinity of the number's sign, underflow 0.
double doubleValue(std::string_view text);

float floatValue(std::string_view text);

}  // namespace ledgora
