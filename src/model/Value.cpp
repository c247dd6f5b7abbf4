/*
 * Reads a field value held as an int, a float or a string in the form a caller wants, and orders
 * two such values. The readers test the alternatives in turn and hand strings to intValue or
 * floatValue. compareValues settles the cases with a string itself and passes two numbers on as
 * doubles.
 */
#include "model/Value.h"

#include "calc/StringUtility.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ledgora {

namespace {

// Casting a double outside the range of int is undefined, so the ends are cut off first: 3e9 gives
// 2147483647, -3.7 gives -3, and NaN, which would fail both range tests, gives 0.
int truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

int compareNumbers(double a, double b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) {
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int intValueOf(const FieldValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        return truncateToInt(*f);
    }
    return intValue(std::get<std::string>(value));
}

float floatValueOf(const FieldValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return static_cast<float>(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    return floatValue(std::get<std::string>(value));
}

std::string stringValueOf(const FieldValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        char text[64];
        // to_chars writes the shortest digits that read back as the same float, so 0.1f gives 0.1.
        // It adds no terminating zero, hence the end pointer.
        const auto end = std::to_chars(text, text + sizeof text, *f).ptr;
        return std::string(text, end);
    }
    return std::get<std::string>(value);
}

int compareValues(const FieldValue& a, const FieldValue& b) {
    const auto* as = std::get_if<std::string>(&a);
    const auto* bs = std::get_if<std::string>(&b);
    if (as && bs) {
        const int r = as->compare(*bs);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    if (as || bs) {
        return as ? 1 : -1;
    }
    // A double holds each 32-bit int exactly; a float would turn 16777217 into 16777216 and make
    // the two compare equal.
    const auto number = [](const FieldValue& v) {
        if (const int* i = std::get_if<int>(&v)) {
            return static_cast<double>(*i);
        }
        return static_cast<double>(std::get<float>(v));
    };
    return compareNumbers(number(a), number(b));
}

}  // namespace ledgora
