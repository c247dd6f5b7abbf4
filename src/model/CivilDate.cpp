/*
 * Does calendar arithmetic by turning dates into day numbers and back. normalizedDate carries
 * months into years, counts days from the first of that month and converts the number back, so
 * out-of-range days roll over by themselves. daysInMonth is the distance between two such firsts.
 */
#include "model/CivilDate.h"

#include <ctime>
#include <limits>

namespace ledgora {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (the classic era-based algorithm),
// in 64 bits so that no year of a 32-bit field can overflow it.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years are counted from March, which puts the leap day at the end.
    y -= m <= 2 ? 1 : 0;
    // Shifted for negative years because division truncates toward zero: year -1 must fall in era
    // -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Ymd {
    std::int64_t y, m, d;
};

Ymd civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp + (mp < 10 ? 3 : -9);
    return {y + (m <= 2 ? 1 : 0), m, d};
}

int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

CivilDate normalizedDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Bring the month into 1..12 first, carrying whole years.
    std::int64_t monthIndex = month - 1;
    std::int64_t carry = monthIndex / 12;
    monthIndex %= 12;
    // Month 0 gives index -1, which becomes 11 with a carry of -1: December of the year before.
    if (monthIndex < 0) {
        monthIndex += 12;
        carry -= 1;
    }
    const std::int64_t days = daysFromCivil(year + carry, monthIndex + 1, 1) + (day - 1);
    const Ymd ymd = civilFromDays(days);
    return {clampToInt(ymd.y), static_cast<int>(ymd.m), static_cast<int>(ymd.d)};
}

int daysInMonth(int year, int month) {
    const std::int64_t first = daysFromCivil(year, month, 1);
    // For December this passes month 13, which rolls into January.
    const CivilDate next = normalizedDate(year, month + 1, 1);
    return static_cast<int>(daysFromCivil(next.year, next.month, 1) - first);
}

CivilDate SystemClock::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace ledgora
