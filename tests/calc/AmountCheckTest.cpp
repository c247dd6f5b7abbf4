/*
 * Checks how typed amounts become numbers or refusals. A table pairs texts with the value or the
 * AmountProblem that checkAmount must give, and accepted values are compared again with
 * numberWithCalculationStatement, the evaluator, so that the check and the evaluator cannot drift
 * apart. Random texts repeat that comparison on input no one wrote by hand. Separate tests cover
 * the wording of refusals, the limits of checkStoredAmount and the folding of wide characters by
 * asciiAmountText, which the table test applies before calling the evaluator.
 */
#include "calc/AmountCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "calc/NumberUtility.h"

namespace ledgora {
namespace {

// Answers the Japanese multiplication sign, as the shipped tables do.
class MultiplySignLocalizer final : public Localizer {
public:
    std::string text(std::string_view table, std::string_view key,
                     std::string_view fallback) const override {
        if (table == "NumberUtility" && key == "Multiple Character") {
            return "\u00D7";
        }
        // Every other lookup hands back the caller's fallback, as if no translation existed, so
        // the multiplication sign is the only localized text in play.
        return std::string(fallback);
    }
    using Localizer::text;
};

struct CheckCase {
    const char* text;
    double value;  // the accepted value; ignored when refused
    AmountProblem reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheckCase; otherwise a failing case is no longer shown as its text.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << '"';
    // Tabs and line breaks are escaped to keep the printed case on one line and visible. Other
    // bytes go out one at a time and unchanged, so UTF-8 sequences arrive whole.
    for (const char* p = c.text; *p != '\0'; ++p) {
        *os << (*p == '\t' ? "\\t" : *p == '\n' ? "\\n" : std::string(1, *p));
    }
    *os << '"';
}

constexpr AmountProblem kOk = AmountProblem::none;

// Some rows pin rules that are easy to break. A bracketed group re-enters the expression as text
// with six decimals: (1/3)*3 gives 0.333333 * 3 = 0.999999, while 1/3*3 gives 1. Commas and plain
// spaces vanish, so "1,5" is 15 and "1 000" is 1000, but a tab still separates, so "5\t3" is two
// numbers without an operator. One sign may follow an operator, as in "5--3" = 8; a second one, as
// in "5*--3", is refused.
const CheckCase kCheckCases[] = {
    // Accepted: what the evaluator reads whole keeps its value.
    {"980", 980, kOk},
    {"1,234", 1234, kOk},
    {"1,5", 15, kOk},
    {"1000=", 1000, kOk},
    {"1 000", 1000, kOk},
    {"2*3+4*5", 26, kOk},
    {"100-20-30", 50, kOk},
    {"8/2/2", 2, kOk},
    {"(2+3)*4", 20, kOk},
    {"[1+{2*(3+4)}]", 15, kOk},
    {"((1+2)*(3+4))", 21, kOk},
    {"(1/3)*3", 0.333333 * 3, kOk},
    {"1/3*3", 1, kOk},
    {"5*(1-3)", -10, kOk},
    {"5/(1-3)", -2.5, kOk},
    {"5-(1-3)", 7, kOk},
    {"5+(1-3)", 3, kOk},
    {"(1-3)*5", -10, kOk},
    {"-(1-3)", 2, kOk},
    {"+(1-3)", -2, kOk},
    {"5*-3", -15, kOk},
    {"5--3", 8, kOk},
    {"-5", -5, kOk},
    {"+5", 5, kOk},
    {"-0", 0, kOk},
    {".5+.5", 1, kOk},
    {"5.", 5, kOk},
    {"1e3", 1000, kOk},
    {"0.1", 0.1, kOk},
    {"3\u00D74", 12, kOk},
    {"\t5\t+\n3 ", 8, kOk},
    {"5+ 3", 8, kOk},
    {"16777216", 16777216, kOk},
    {"-16777216", -16777216, kOk},
    {"16777215.5", 16777215.5, kOk},
    // Full-width forms typed through an input method.
    {"\uFF19\uFF18\uFF10", 980, kOk},               // ９８０
    {"\uFF11\uFF0C\uFF12\uFF10\uFF10", 1200, kOk},  // １，２００
    {"\uFF08\uFF11\uFF12\uFF10\uFF10\uFF0B\uFF18\uFF10\uFF10\uFF09\uFF0F\uFF12", 1000,
     kOk},                                          // （１２００＋８００）／２
    {"\uFF19\uFF18\uFF10\uFF0A\uFF13", 2940, kOk},  // ９８０＊３
    {"\uFF19\uFF18\uFF10\u00D7\uFF13", 2940, kOk},  // ９８０×３
    {"\uFF11\uFF10\uFF10\uFF0D\uFF11\uFF0E\uFF15", 98.5, kOk},  // １００－１．５
    {"\uFF11\u3000\uFF10\uFF10\uFF10", 1000, kOk},              // １　０００
    // Refused.
    {"", 0, AmountProblem::empty},
    {" , ", 0, AmountProblem::empty},
    {"\t", 0, AmountProblem::empty},
    {"abc", 0, AmountProblem::notANumber},
    {"12abc", 0, AmountProblem::notANumber},
    {"980\u5186", 0, AmountProblem::notANumber},
    {"1e", 0, AmountProblem::notANumber},
    {"1e-3", 0, AmountProblem::notANumber},
    {"inf", 0, AmountProblem::notANumber},
    {"nan", 0, AmountProblem::notANumber},
    {".", 0, AmountProblem::notANumber},
    {"1..2", 0, AmountProblem::notANumber},
    {"5\t3", 0, AmountProblem::misplacedOperator},
    {"2(3)", 0, AmountProblem::misplacedOperator},
    {"(2)3", 0, AmountProblem::misplacedOperator},
    {"(1)(2)", 0, AmountProblem::misplacedOperator},
    {"5+", 0, AmountProblem::misplacedOperator},
    {"-", 0, AmountProblem::misplacedOperator},
    {"*5", 0, AmountProblem::misplacedOperator},
    {"5**2", 0, AmountProblem::misplacedOperator},
    {"5-+3", 0, AmountProblem::misplacedOperator},
    {"--5", 0, AmountProblem::misplacedOperator},
    {"5*--3", 0, AmountProblem::misplacedOperator},
    {"5*-(1-3)", 0, AmountProblem::misplacedOperator},
    {"(5+)", 0, AmountProblem::misplacedOperator},
    {"(5", 0, AmountProblem::unmatchedBrackets},
    {"5+3)", 0, AmountProblem::unmatchedBrackets},
    {"(5]", 0, AmountProblem::unmatchedBrackets},
    {")5(", 0, AmountProblem::unmatchedBrackets},
    {"[1+(2]+3)", 0, AmountProblem::unmatchedBrackets},
    {"(1+", 0, AmountProblem::unmatchedBrackets},
    {"()", 0, AmountProblem::emptyBrackets},
    {"5*()", 0, AmountProblem::emptyBrackets},
    {"5*\t(1-3)", 0, AmountProblem::whiteSpace},
    {"-\t5", 0, AmountProblem::whiteSpace},
    {"5*-\t3", 0, AmountProblem::whiteSpace},
    {"5/0", 0, AmountProblem::notFinite},
    {"0/0", 0, AmountProblem::notFinite},
    {"-5/0", 0, AmountProblem::notFinite},
    {"(5/0)", 0, AmountProblem::notFinite},
    {"(5/0)*0+1", 0, AmountProblem::notFinite},
    {"1e999", 0, AmountProblem::notFinite},
    {"1/(0.0000001)", 0, AmountProblem::notFinite},  // the group enters as 0.000000
    {"16777217", 0, AmountProblem::beyondStoredRange},
    {"-16777216.5", 0, AmountProblem::beyondStoredRange},
    {"99999999999999999999", 0, AmountProblem::beyondStoredRange},
    {"\uFF15\uFF0F\uFF10", 0, AmountProblem::notFinite},  // ５／０
};

// The fixture holds no state; it only binds the parameter type for TEST_P.
class AmountCheckCaseTest : public testing::TestWithParam<CheckCase> {};

TEST_P(AmountCheckCaseTest, AcceptsExactlyTheAmountsReadWhole) {
    const CheckCase& c = GetParam();
    const MultiplySignLocalizer localizer;
    const AmountCheck check = checkAmount(c.text, localizer);
    EXPECT_EQ(check.reason, c.reason) << check.problem;
    // A value is present exactly when the reason is none, so a refusal cannot leak a partly
    // computed number.
    EXPECT_EQ(check.value.has_value(), c.reason == kOk);
    // This also runs for accepted texts, whose problem must equal the wording for none.
    EXPECT_EQ(check.problem, amountProblemText(c.reason));
    if (check.value) {
        // The comparison allows a few units in the last place, since decimal values such as 0.1
        // have no exact binary form.
        EXPECT_DOUBLE_EQ(*check.value, c.value);
        // Negative zero compares equal to 0, so the line above cannot notice it; the sign bit has
        // to be tested separately. The row "-0" depends on this.
        EXPECT_FALSE(std::signbit(*check.value) && *check.value == 0) << "negative zero";
        // The evaluator gives the same value for the ASCII form.
        EXPECT_DOUBLE_EQ(*check.value,
                         numberWithCalculationStatement(asciiAmountText(c.text), localizer) + 0.0);
    }
}

// Cases are named by their index in the table, so inserting a row in the middle renumbers the ones
// after it.
INSTANTIATE_TEST_SUITE_P(Texts, AmountCheckCaseTest, testing::ValuesIn(kCheckCases));

TEST(AmountCheckTest, EveryRefusalHasItsWords) {
    // The reasons are listed by hand and none is left out on purpose; a new enumerator is covered
    // only once it is added here.
    for (const AmountProblem reason :
         {AmountProblem::empty, AmountProblem::notANumber, AmountProblem::misplacedOperator,
          AmountProblem::unmatchedBrackets, AmountProblem::emptyBrackets, AmountProblem::whiteSpace,
          AmountProblem::notFinite, AmountProblem::beyondStoredRange}) {
        EXPECT_FALSE(amountProblemText(reason).empty());
    }
    // The limit is written out with thousands separators, so changing the range means changing the
    // message and this text together.
    EXPECT_NE(amountProblemText(AmountProblem::beyondStoredRange).find("16,777,216"),
              std::string::npos);
}

TEST(AmountCheckTest, StoredAmountsAreFiniteAndWithinTheFloatUnitRange) {
    // Both ends of the range are inclusive: 16777216 passes and 16777217 does not. That is 2 to
    // the 24th, up to which a float holds every whole number. Infinities also exceed the range but
    // must be reported as notFinite, so finiteness takes precedence over size.
    const std::pair<double, AmountProblem> cases[] = {
        {0.0, kOk},
        {-0.0, kOk},
        {1234.5, kOk},
        {16777216.0, kOk},
        {-16777216.0, kOk},
        {16777217.0, AmountProblem::beyondStoredRange},
        {1e20, AmountProblem::beyondStoredRange},
        {std::nan(""), AmountProblem::notFinite},
        {HUGE_VAL, AmountProblem::notFinite},
        {-HUGE_VAL, AmountProblem::notFinite},
    };
    for (const auto& [value, reason] : cases) {
        SCOPED_TRACE(value);
        const AmountCheck check = checkStoredAmount(value);
        EXPECT_EQ(check.reason, reason);
        EXPECT_EQ(bool(check), reason == kOk);
    }
}

TEST(AsciiAmountTextTest, ReplacesTheWideFormsOnly) {
    // The multiplication sign becomes an asterisk here without a localizer, and both the division
    // sign and the mathematical minus U+2212 are folded too. Characters outside the amount
    // alphabet, such as the yen character after 980, must come back byte for byte, so that
    // checkAmount can still refuse them.
    const std::pair<const char*, const char*> cases[] = {
        {"\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19", "0123456789"},
        {"\uFF0B\uFF0D\uFF0A\u00D7\uFF0F\u00F7\u2212", "+-**//-"},
        {"\uFF08\uFF09\uFF3B\uFF3D\uFF5B\uFF5D", "()[]{}"},
        {"\uFF0E\uFF0C\uFF1D\u3000", ".,= "},
        {"980\u5186", "980\u5186"},
        {"\uFF21", "\uFF21"},      // a full-width letter stays
        {"\xEF\xBC", "\xEF\xBC"},  // a cut sequence stays as it is
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(asciiAmountText(text), expected);
    }
}

// Random texts over the amount alphabet: the check reads an accepted one on its own, and its
// value is always the evaluator's, finite and storable.
TEST(AmountCheckTest, AcceptedRandomTextsHaveTheEvaluatorsValue) {
    // The point appears twice and is therefore drawn twice as often as the other characters. The
    // letter e makes exponent forms such as 1e3 possible.
    const std::string alphabet = "0123456789..+-*/()[]{} ,=\te";
    // The fixed seed repeats the same texts on each run with one standard library; the
    // distributions may map the numbers differently in another.
    std::mt19937 random(11);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    const NullLocalizer localizer;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        const AmountCheck check = checkAmount(text, localizer);
        // Refused texts are skipped without looking at their reason; the table covers those.
        if (!check) {
            continue;
        }
        ++accepted;
        SCOPED_TRACE(text);
        // The assertions in this loop are fatal, so the test stops at the first bad text instead
        // of reporting thousands.
        ASSERT_TRUE(std::isfinite(*check.value));
        ASSERT_LE(std::fabs(*check.value), kLargestStoredAmount);
        // Equality is exact here, unlike in the table test. The text needs no folding because the
        // alphabet is plain ASCII, and adding 0.0 turns a negative zero into 0 while leaving other
        // values alone.
        ASSERT_EQ(*check.value, numberWithCalculationStatement(text, localizer) + 0.0);
    }
    // Without this floor the test would pass even if checkAmount refused everything, since the
    // loop would then assert nothing.
    EXPECT_GT(accepted, 500);
}

}  // namespace
}  // namespace ledgora
