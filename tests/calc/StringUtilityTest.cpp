/*
 * Checks the text helpers against literal inputs and exact results: replacing and removing
 * substrings, matching search words, reading day lists and reading numbers from the start of a
 * text. The two splitters take a Localizer, so they run once with NullLocalizer and once with a
 * localizer that answers Japanese separators. Words from the search splitter are also fed to
 * stringHasAnyKey, because the empty words it keeps must match nothing there.
 */
#include "calc/StringUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ledgora {
namespace {

// The Japanese separators of the "StringUtility" table.
class JapaneseSeparatorLocalizer final : public Localizer {
public:
    // Another table name or an unlisted key gets the fallback, so a lookup with a misspelt key
    // makes the localised cases fail. The using-declaration below keeps the base class overloads
    // of text visible, which this override would otherwise hide.
    std::string text(std::string_view table, std::string_view key,
                     std::string_view fallback) const override {
        if (table != "StringUtility") {
            return std::string(fallback);
        }
        if (key == "Space Character") {
            return "\u3000";
        }
        if (key == "Kuten Character") {
            return "\u3001";
        }
        if (key == "Minus Character") {
            return "\uFF0D";
        }
        if (key == "Tilde Character") {
            return "\u301C";
        }
        return std::string(fallback);
    }
    using Localizer::text;
};

// Both ends are included, and a last day before the first gives an empty list: daysFrom(28, 31) is
// 28, 29, 30, 31.
std::vector<int> daysFrom(int first, int last) {
    std::vector<int> days;
    for (int day = first; day <= last; ++day) {
        days.push_back(day);
    }
    return days;
}

TEST(ReplaceStringTest, ReplacesLeftToRightWithoutOverlap) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Inserted text must not be searched again: "a" to "aa" would never end, and "abab" would go
    // on from "baba" to "bbaa". An empty search text changes nothing.
    const Case cases[] = {
        {"aaa", "aa", "X", "Xa"}, {"abc", "", "X", "abc"},
        {"", "a", "X", ""},       {"abab", "ab", "ba", "baba"},
        {"a", "a", "aa", "aa"},   {"1\u00D72\u00D73", "\u00D7", "*", "1*2*3"},
        {"x", "xyz", "-", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.from);
        EXPECT_EQ(replaceStringFrom(c.text, c.from, c.to), c.expected);
    }
}

TEST(RemoveStringTest, RemovesEveryOccurrence) {
    EXPECT_EQ(removeString("1,234,567", ","), "1234567");
    // The first two letters go as one match; the one left over is too short for another.
    EXPECT_EQ(removeString("aaa", "aa"), "a");
    EXPECT_EQ(removeString("abc", ""), "abc");
    EXPECT_EQ(removeString("\u3000a\u3000", "\u3000"), "a");
}

TEST(StringHasAnyKeyTest, MatchesAnyNonEmptyContiguousKey) {
    EXPECT_TRUE(stringHasAnyKey("monthly rent", {"gas", "rent"}));
    EXPECT_TRUE(stringHasAnyKey("\u30AC\u30B9\u4EE3", {"\u30B9\u4EE3"}));
    // Matching is case-sensitive, so "Rent" does not find "rent".
    EXPECT_FALSE(stringHasAnyKey("monthly rent", {"gas", "Rent"}));
    EXPECT_FALSE(stringHasAnyKey("monthly rent", {"rent gas"}));
    EXPECT_FALSE(stringHasAnyKey("monthly rent", {}));
    // An empty text is contained in every string, so empty keys have to be skipped explicitly or
    // each search would succeed.
    EXPECT_FALSE(stringHasAnyKey("monthly rent", {"", ""}));
    EXPECT_FALSE(stringHasAnyKey("", {"a"}));
}

TEST(SearchWordsTest, SplitsAtSpacesAndCommasKeepingEmptyWords) {
    const NullLocalizer localizer;
    using Words = std::vector<std::string>;
    // Empty input gives no words at all, not one empty word.
    EXPECT_EQ(separateStringKeyToArray("", localizer), Words{});
    EXPECT_EQ(separateStringKeyToArray("rent", localizer), Words{"rent"});
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(separateStringKeyToArray("rent  gas", localizer), (Words{"rent", "", "gas"}));
    EXPECT_EQ(separateStringKeyToArray("rent,gas,", localizer), (Words{"rent", "gas", ""}));
    // Without a table the key texts are the separators, so a wide space separates nothing.
    EXPECT_EQ(separateStringKeyToArray("\u5BB6\u8CC3\u3000\u30AC\u30B9", localizer),
              Words{"\u5BB6\u8CC3\u3000\u30AC\u30B9"});

    const std::vector<std::string> words = separateStringKeyToArray("rent  gas", localizer);
    EXPECT_TRUE(stringHasAnyKey("gas bill", words));
    EXPECT_FALSE(stringHasAnyKey("water", words));
}

TEST(SearchWordsTest, SplitsAtLocalisedSeparators) {
    const JapaneseSeparatorLocalizer localizer;
    using Words = std::vector<std::string>;
    // The plain space before "x" still separates, next to the two localised characters.
    EXPECT_EQ(
        separateStringKeyToArray("\u5BB6\u8CC3\u3000\u30AC\u30B9\u3001\u96FB\u6C17 x", localizer),
        (Words{"\u5BB6\u8CC3", "\u30AC\u30B9", "\u96FB\u6C17", "x"}));

    const std::vector<std::string> onlySeparators =
        separateStringKeyToArray("\u3000\u3001 ", localizer);
    // Three separators make four empty words, one more than there are separators.
    EXPECT_EQ(onlySeparators, (Words{"", "", "", ""}));
    EXPECT_FALSE(stringHasAnyKey("anything", onlySeparators));
}

struct DayCase {
    const char* text;
    std::vector<int> expected;
};

void expectDays(const std::vector<DayCase>& cases, const Localizer& localizer) {
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(separateDateKeyToArray(c.text, localizer), c.expected);
    }
}

TEST(DayKeysTest, ReadsDaysAndRangesCutAt31) {
    // An empty item and a text without digits read as 0, and a range without a start begins at 0.
    // A range is cut at 31, but a single day is not: "99999999999" is only clamped to INT_MAX.
    // "1-2-4" continues the first range to 4 without repeating 2, and a range running backwards is
    // empty.
    expectDays(
        {
            {"", {}},
            {"1,3 5-7", {1, 3, 5, 6, 7}},
            {"25-", {25}},
            {"28-35", daysFrom(28, 31)},
            {"10-3", {}},
            {"abc", {0}},
            {"3,3", {3, 3}},
            {"1,,3", {1, 0, 3}},
            {"1-2-4", daysFrom(1, 4)},
            {"5--", {}},
            {"-3", daysFrom(0, 3)},
            {"1-99999999999", daysFrom(1, 31)},
            {"99999999999-5", {}},
            {"-999999999-5", daysFrom(0, 5)},
            {"99999999999", {INT_MAX}},
        },
        NullLocalizer{});
}

TEST(DayKeysTest, ReadsLocalisedSeparatorsAndRangeSigns) {
    // The last row shows that the ASCII minus still marks a range when the localizer supplies
    // another sign.
    expectDays(
        {
            {"1\u30013\u30005\uFF0D7", {1, 3, 5, 6, 7}},
            {"28\u301C35", daysFrom(28, 31)},
            {"10\u301C3", {}},
            {"25\uFF0D", {25}},
            {"2-3", {2, 3}},
        },
        JapaneseSeparatorLocalizer{});
}

TEST(IntValueTest, ReadsLeadingIntegerAndClamps) {
    struct Case {
        const char* text;
        int expected;
    };
    // Leading white space is skipped, the wide space included, but a sign must touch its digits,
    // so "- 5" is 0. 2147483648 is one more than INT_MAX and must clamp instead of wrapping to a
    // negative number.
    const Case cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"\t\n12", 12},
        {"\u30007", 7},
        {"3.9", 3},
        {"1 2", 1},
        {"- 5", 0},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(intValue(c.text), c.expected);
    }
}

TEST(DoubleValueTest, ReadsLongestLeadingDecimalNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // An exponent counts only with digits, so "1.5e" is 1.5, and a comma ends the number. The
    // words "inf" and "nan" and the hexadecimal prefix, which strtod would accept, must not be
    // read as such. The adjacent literals form one long fraction that is too small for a double
    // and becomes 0 without an exponent.
    const Case cases[] = {
        {"12abc", 12},
        {" -2.5", -2.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"1.5e", 1.5},
        {"1,5", 1},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e-400", 0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0},
        {"abc", 0},
        {"", 0},
        {".", 0},
        {"-", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"\uFF11\uFF12", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(doubleValue(c.text), c.expected);
    }
    // The same overflow as "1e400", reached through digits alone.
    EXPECT_EQ(doubleValue("1" + std::string(400, '0')), kInfinity);
    EXPECT_EQ(floatValue("0.1"), 0.1f);
}

}  // namespace
}  // namespace ledgora
