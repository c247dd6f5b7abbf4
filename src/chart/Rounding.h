#pragma once

#include <cstdint>

namespace ledgora::chart {

// The rounding the line chart builds its scale with. All three work on 64-bit integers and
// divide truncating toward zero; a result that would not fit saturates instead of wrapping.

// Keeps the leading digits of `value` that form a number not above 10^digits and raises the
// last kept digit by one: roundUp(12345, 3) is 12400. For value ≥ 0 the result is above it.
std::int64_t roundUp(std::int64_t value, int digits);
// roundUp(value, 2): 56789 → 57000, 100 → 101, 0 → 1.
std::int64_t roundUpMax(std::int64_t value);
// Keeps the leading digits of `value` that form a number not above 10^digits, adding one when
// the last kept digit is above 4: roundK(7125, 2) is 7100, roundK(150, 2) is 160.
std::int64_t roundK(std::int64_t value, int digits);

}  // namespace ledgora::chart
