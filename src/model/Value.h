#pragma once

#include <string>
#include <variant>

namespace ledgora {

// A field value as keyed access hands it out and takes it: an integer number, a float number
// or a string. Setters read integers and floats out of any of the three.
using FieldValue = std::variant<int, float, std::string>;

// The value read as an integer: floats truncated toward zero (saturating), strings by the
// usual reading of a leading integer.
int intValueOf(const FieldValue& value);
// The value read as a float; strings by their leading decimal number.
float floatValueOf(const FieldValue& value);
// The value as text: strings as they are, numbers in decimal.
std::string stringValueOf(const FieldValue& value);

// Compares two values as boxed values compare: numbers numerically (a NaN sorts after every
// number and equal to another NaN, so that sorting stays well defined), strings by plain,
// case-sensitive code-point order; any number sorts before any string.
// Returns -1, 0 or +1.
int compareValues(const FieldValue& a, const FieldValue& b);

}  // namespace ledgora
