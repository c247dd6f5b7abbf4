/*
 * Shortens integers to their leading digits for a chart scale. Both rounding loops drop digits
 * while the value is above the limit and count them in unit, so the final saturating product
 * restores the magnitude. A negative value never enters the loops, as the limit is at least 1.
 */
#include "chart/Rounding.h"

#include <algorithm>
#include <limits>

namespace ledgora::chart {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// 10^digits, digits held to what 64 bits hold.
std::int64_t powerOfTen(int digits) {
    std::int64_t limit = 1;
    for (int i = 0; i < std::clamp(digits, 0, 18); ++i) {
        limit *= 10;
    }
    return limit;
}

std::int64_t saturatedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? kMin : kMax;
    }
    return product;
}

}  // namespace

std::int64_t roundUp(std::int64_t value, int digits) {
    const std::int64_t limit = powerOfTen(digits);
    std::int64_t unit = 1;
    while (value > limit) {
        value /= 10;
        unit *= 10;
    }
    // value ≤ limit ≤ 10^18 here, so value + 1 cannot overflow.
    return saturatedProduct(value + 1, unit);
}

std::int64_t roundUpMax(std::int64_t value) {
    return roundUp(value, 2);
}

std::int64_t roundK(std::int64_t value, int digits) {
    const std::int64_t limit = powerOfTen(digits);
    std::int64_t unit = 1;
    while (value > limit) {
        value /= 10;
        unit *= 10;
    }
    // The digit tested is the last one kept, not the first one dropped: roundK(149, 2) keeps 14
    // and gives 140.
    if (value % 10 > 4) {
        ++value;
    }
    return saturatedProduct(value, unit);
}

}  // namespace ledgora::chart
