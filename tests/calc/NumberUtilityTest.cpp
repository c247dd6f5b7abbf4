/*
 * Checks the calculator that turns the text of an amount field into a number, and the helpers that
 * replace brackets by their value, write a number as plain text and read a whole number. The
 * amount cases form a table run through numberWithCalculationStatement(); single tests cover exact
 * rounding, not-a-number and very long input. Text that is no proper calculation gives 0 or the
 * value of its readable start, not an error. The localizer passed in decides whether the × sign is
 * an operator.
 */
#include "calc/NumberUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ledgora {
namespace {

// Answers the Japanese multiplication sign, as the shipped tables do.
class MultiplySignLocalizer final : public Localizer {
public:
    // The sign is returned for this one table and key; any other request gets its fallback.
    // Overriding one text() hides the other overloads of the base class, so the using line below
    // brings them back.
    std::string text(std::string_view table, std::string_view key,
                     std::string_view fallback) const override {
        if (table == "NumberUtility" && key == "Multiple Character") {
            return "\u00D7";
        }
        return std::string(fallback);
    }
    using Localizer::text;
};

struct EvaluationCase {
    const char* name;
    const char* text;
    double expected;
};

// The quotes keep an empty text and outer spaces visible in the test output.
void PrintTo(const EvaluationCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class AmountCaseTest : public testing::TestWithParam<EvaluationCase> {};

TEST_P(AmountCaseTest, GivesTheValueOfTheTypedAmount) {
    const EvaluationCase& c = GetParam();
    // Infinity compares equal to itself, so DivisionByZero fits this table. Not-a-number equals
    // nothing, so 0/0 has a test of its own.
    EXPECT_DOUBLE_EQ(numberWithCalculationStatement(c.text, MultiplySignLocalizer{}), c.expected)
        << "text: " << c.text;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A group is worked out first and its value written back into the text: (2+3)*4 becomes
// 5.000000*4. This can put two signs side by side, so a minus after an operator has to count as a
// sign: 5*(1-3) becomes 5*-2.000000, which is -10. Brackets that do not pair up make the whole
// text 0, even where a part could be read, as in [1]+(2.
const EvaluationCase kAmountCases[] = {
    {"Empty", "", 0},
    {"ThousandsSeparator", "1,234", 1234},
    {"CommaIsNeverADecimalPoint", "1,5", 15},
    {"TrailingEquals", "1000=", 1000},
    {"SpaceInside", "1 000", 1000},
    {"ProductsBeforeSum", "2*3+4*5", 26},
    {"ProductAfterSum", "2+3*4", 14},
    {"ProductAfterDifference", "10-2*3", 4},
    {"DifferencesLeftToRight", "100-20-30", 50},
    {"QuotientsLeftToRight", "8/2/2", 2},
    {"UnsplitThirdTimesThree", "1/3*3", 1},
    {"Group", "(2+3)*4", 20},
    {"ThreeBracketKinds", "[1+{2*(3+4)}]", 15},
    {"NestedGroups", "((1+2)*(3+4))", 21},
    {"IdenticalGroups", "(1)+(1)*(1)", 2},
    {"EmptyGroup", "()", 0},
    {"TimesEmptyGroup", "5*()", 0},
    {"TimesNegativeGroup", "5*(1-3)", -10},
    {"OverNegativeGroup", "5/(1-3)", -2.5},
    {"MinusNegativeGroup", "5-(1-3)", 7},
    {"PlusNegativeGroup", "5+(1-3)", 3},
    {"NegativeGroupFirst", "(1-3)*5", -10},
    {"TimesMinus", "5*-3", -15},
    {"MinusMinus", "5--3", 8},
    {"DoubleStarActsAsPlus", "5**2", 7},
    // A group enters the outer text rounded to six decimals.
    {"GroupRoundedToSixDecimals", "(0.0000004)*1000000", 0},
    {"UngroupedKeepsPrecision", "0.0000004*1000000", 0.4},
    {"UnclosedGroup", "(5+3", 0},
    {"UnopenedGroup", "5+3)", 0},
    {"MismatchedKinds", "(5]", 0},
    {"ClosedBeforeOpened", ")5(", 0},
    {"UnbalancedLaterKind", "[1]+(2", 0},
    {"Letters", "abc", 0},
    {"NumberThenLetters", "12abc", 12},
    {"TrailingOperator", "5+", 5},
    {"LeadingMinus", "-5", -5},
    {"LeadingTimes", "*5", 0},
    {"LeadingPlus", "+5", 5},
    {"FractionWithoutIntegerPart", ".5+.5", 1},
    {"Exponent", "1e3", 1000},
    // "-" always splits tokens, so an exponent's sign starts a new term: 1 - 3.
    {"ExponentSignIsAnOperator", "1e-3", -2},
    {"TabsAndLineBreaksAroundTokens", "\t5\t+\n3", 8},
    {"LocalisedTimesSign", "3\u00D74", 12},
    {"LocalisedTimesSignWithSpaces", "3 \u00D7 (2+2)", 12},
    {"DivisionByZero", "5/0", kInfinity},
    // "%f" writes an infinite group as "inf", which is no number when read back.
    {"InfiniteGroupReadsBackAsZero", "(5/0)", 0},
};

INSTANTIATE_TEST_SUITE_P(Amounts, AmountCaseTest, testing::ValuesIn(kAmountCases),
                         [](const testing::TestParamInfo<EvaluationCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(EvaluationTest, GroupValueEntersWithSixDecimals) {
    const double value = numberWithCalculationStatement("(1/3)*3", NullLocalizer{});
    // Compared exactly: the group enters as 0.333333, so the product is 0.999999, while 1/3*3
    // without brackets gives 1 in the table above.
    EXPECT_EQ(value, 0.333333 * 3);
    EXPECT_DOUBLE_EQ(value, 0.999999);
}

TEST(EvaluationTest, ZeroOverZeroIsNotANumber) {
    EXPECT_TRUE(std::isnan(numberWithCalculationStatement("0/0", NullLocalizer{})));
}

TEST(EvaluationTest, WithoutALocalisedSignTheTimesCharacterIsNoOperator) {
    // Reading stops at the unknown character, as it does for "12abc", so 3 remains and the rest is
    // dropped.
    EXPECT_DOUBLE_EQ(numberWithCalculationStatement("3\u00D74", NullLocalizer{}), 3);
}

TEST(EvaluationTest, DeepNestingAndLongTextsEvaluate) {
    constexpr int kDepth = 5000;
    const std::string nested = std::string(kDepth, '(') + "1+1" + std::string(kDepth, ')');
    EXPECT_DOUBLE_EQ(numberWithCalculationStatement(nested, NullLocalizer{}), 2);
    // One closing bracket too many turns the result from 2 into 0, so the pairing must hold over
    // the whole text at this depth too.
    EXPECT_DOUBLE_EQ(numberWithCalculationStatement(nested + ")", NullLocalizer{}), 0);

    std::string groups;
    std::string sum;
    // Builds "(1)+(2)+..." and "1+2+..." up to 1000; the first term gets no plus. Both must give
    // 1000 * 1001 / 2 = 500500.
    for (int i = 1; i <= 1000; ++i) {
        groups += (i == 1 ? "(" : "+(") + std::to_string(i) + ")";
        sum += (i == 1 ? "" : "+") + std::to_string(i);
    }
    EXPECT_DOUBLE_EQ(numberWithCalculationStatement(groups, NullLocalizer{}), 500500);
    EXPECT_DOUBLE_EQ(numberWithCalculationStatement(sum, NullLocalizer{}), 500500);
}

TEST(ExpandBracketTest, ReplacesGroupsOfOneKindByTheirValue) {
    const NullLocalizer localizer;
    // Only the bracket kind asked for is replaced in the outer text, so [1](2) keeps its square
    // brackets. The inside of a group is evaluated in full, whatever kinds it holds: ([2]*3) gives
    // 6.000000. Text without a group comes back unchanged, and an unpaired bracket makes the whole
    // result "0".
    const std::pair<const char*, const char*> cases[] = {
        {"(1+2)", "3.000000"},
        {"5*(1-3)", "5*-2.000000"},
        {"a(1)b(1)c", "a1.000000b1.000000c"},
        {"([2]*3)", "6.000000"},
        {"[1](2)", "[1]2.000000"},
        {"7", "7"},
        {"(7", "0"},
        {")7(", "0"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(expandBracketOfStatement(text, '(', ')', localizer), expected);
    }
}

}  // namespace
}  // namespace ledgora

namespace ledgora {
namespace {

// What an amount field shows after evaluation must evaluate to the same amount again.
TEST(PlainNumberTextTest, ReadsBackAsTheSameAmount) {
    // Trailing zeros and the sign of a negative zero are dropped. The float 0.1 is about
    // 0.1000000015 as a double, which six decimals bring back to 0.1. Large values are written out
    // in digits; an exponent is no general way out, since the calculator takes 1e-3 as 1 minus 3.
    const std::pair<double, const char*> cases[] = {
        {1000.0, "1000"},
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {static_cast<double>(0.1f), "0.1"},
        {1e20, "100000000000000000000"},
    };
    const NullLocalizer localizer;
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(plainNumberText(value), text);
        // Compared as floats, because "0.1" read as a double differs slightly from the widened
        // float it came from.
        EXPECT_FLOAT_EQ(static_cast<float>(numberWithCalculationStatement(text, localizer)),
                        static_cast<float>(value));
    }
    // Six decimals at most: money needs no more.
    EXPECT_EQ(plainNumberText(2.0 / 3.0), "0.666667");
}

TEST(WholeNumberTest, ReadsTheWholeTextOrNothing) {
    // Unlike the calculator, which takes 12 from "12abc", this accepts no readable start: "1x" and
    // " 1" give nothing. 99999999999 does not fit an int and also gives nothing, not a wrapped
    // value.
    const std::vector<std::pair<std::string_view, std::optional<int>>> cases = {
        {"12", 12},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"1x", std::nullopt},
        {" 1", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(wholeNumber(text), expected);
    }
}

}  // namespace
}  // namespace ledgora
