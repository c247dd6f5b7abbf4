// The scale rounding of the line chart, every example exactly, and values near the ends of
// 64 bits.
#include "chart/Rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace ledgora::chart {
namespace {

struct Case {
    std::int64_t value;
    int digits;
    std::int64_t expected;
};

TEST(RoundingTest, RoundUpMaxRaisesTheLastKeptDigit) {
    const Case cases[] = {
        {0, 2, 1},         {7, 2, 8},          {99, 2, 100},    {100, 2, 101},
        {101, 2, 110},     {999, 2, 1000},     {1000, 2, 1010}, {12345, 2, 13000},
        {56789, 2, 57000}, {99999, 2, 100000}, {-5, 2, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundUpMax(c.value), c.expected) << c.value;
        EXPECT_EQ(roundUp(c.value, 2), c.expected) << c.value;
    }
}

TEST(RoundingTest, RoundUpKeepsAsManyDigitsAsAsked) {
    const Case cases[] = {{12345, 3, 12400}, {10, 1, 11}, {11, 1, 20}, {5, 0, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(roundUp(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    }
}

TEST(RoundingTest, RoundKLooksAtTheLastKeptDigit) {
    const Case cases[] = {
        {0, 2, 0},         {5, 2, 6},         {7, 2, 8},         {95, 2, 96},
        {100, 2, 100},     {104, 2, 100},     {150, 2, 160},     {1234, 2, 1200},
        {1290, 2, 1200},   {7125, 2, 7100},   {14250, 2, 14000}, {28500, 2, 29000},
        {35625, 2, 36000}, {42750, 2, 42000}, {49875, 2, 50000}, {-7, 2, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundK(c.value, c.digits), c.expected) << c.value;
    }
}

TEST(RoundingTest, SumsBeyond32BitsStayPositive) {
    // A year's largest sum near 2^31 once made a power of ten and a scale label wrap negative.
    const std::int64_t near31 = 2147483000;
    EXPECT_EQ(roundUpMax(near31), 2200000000);
    EXPECT_EQ(roundUp(near31, 9), 2147483010);
    EXPECT_EQ(roundUp(near31, 10), near31 + 1);
    EXPECT_EQ(roundK(near31, 2), 2100000000);
    EXPECT_EQ(roundUpMax(5'000'000'000), 5'100'000'000);
    // At the end of 64 bits the result saturates instead of wrapping.
    EXPECT_EQ(roundUpMax(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(roundUp(std::numeric_limits<std::int64_t>::max() - 1, 40), 0);
}

}  // namespace
}  // namespace ledgora::chart
