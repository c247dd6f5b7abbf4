/*
 * Tests the calculator for properties that must hold for any bytes at all, and returns the first
 * broken one as a text, or nullopt. One check compares the evaluator with itself, "×" against "*",
 * and then with the strict amount check; the other bounds what search-key splitting may produce.
 * Both run the same text through several localizers, since the signs and separators come from
 * there. Calls whose result is dropped only have to return.
 */
#include "CalcChecks.h"

#include "calc/AmountCheck.h"
#include "calc/Localizer.h"
#include "calc/NumberUtility.h"
#include "calc/StringUtility.h"

#include <cmath>
#include <string_view>

namespace ledgora::fuzz {

namespace {

// The separators and signs of the shipped English or Japanese texts, without the resource
// tables, so that the calculator's checks need nothing beyond the calculator.
class SignLocalizer final : public Localizer {
public:
    explicit SignLocalizer(bool japanese) : japanese_(japanese) {}

    std::string text(std::string_view table, std::string_view key,
                     std::string_view fallback) const override {
        // Both languages share this sign. A key that is not matched here or below gets the
        // caller's fallback.
        if (table == "NumberUtility" && key == "Multiple Character") {
            return "\xC3\x97";  // ×
        }
        if (table != "StringUtility") {
            return std::string(fallback);
        }
        if (key == "Space Character") {
            // The Japanese separators are three bytes long in UTF-8, so the splitting also meets
            // separators wider than one character.
            return japanese_ ? "\xE3\x80\x80" : " ";
        }
        if (key == "Kuten Character") {
            return japanese_ ? "\xE3\x80\x81" : ",";
        }
        if (key == "Minus Character") {
            return japanese_ ? "\xEF\xBC\x8D" : "-";
        }
        if (key == "Tilde Character") {
            return japanese_ ? "\xE3\x80\x9C" : "~";
        }
        return std::string(fallback);
    }
    using Localizer::text;

private:
    bool japanese_;
};

// The view borrows the input's memory and takes the bytes as they are, so it may hold NUL or
// broken UTF-8.
std::string_view textOf(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// NaN never equals itself; without the second test, two evaluations that both end in NaN would be
// reported as different.
bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::string shown(double value) {
    return std::to_string(value);
}

}  // namespace

Problem checkAmountExpression(std::span<const std::uint8_t> input) {
    const std::string_view text = textOf(input);
    const NullLocalizer plain;
    const SignLocalizer english(false);
    const SignLocalizer japanese(true);

    numberWithCalculationStatement(text, plain);
    // The evaluator drops "," "=" and spaces before it looks for the sign, so a sign that
    // only forms once they are gone counts as well.
    std::string statement = removeString(text, ",");
    statement = removeString(statement, "=");
    statement = removeString(statement, " ");
    // For example, the bytes C3 2C 97 hold no sign, but with the comma gone they are C3 97, which
    // becomes "*" here. The plain localizer then evaluates a text without the sign.
    const double expected =
        numberWithCalculationStatement(replaceStringFrom(statement, "\xC3\x97", "*"), plain);
    for (const Localizer* localizer :
         {static_cast<const Localizer*>(&english), static_cast<const Localizer*>(&japanese)}) {
        const double value = numberWithCalculationStatement(text, *localizer);
        if (!sameNumber(value, expected)) {
            return "the multiplication sign gives " + shown(value) + " where \"*\" gives " +
                   shown(expected);
        }
    }
    for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}, {'{', '}'}}) {
        expandBracketOfStatement(text, open, close, english);
    }
    // The strict check reads on its own: what it accepts must have the evaluator's value.
    for (const Localizer* localizer :
         {static_cast<const Localizer*>(&plain), static_cast<const Localizer*>(&japanese)}) {
        const AmountCheck check = checkAmount(text, *localizer);
        // A value goes with an empty problem (true, true) and a refusal with a text (false,
        // false); any other pairing makes the two sides differ.
        if (check.value.has_value() != check.problem.empty()) {
            return "the amount check gives a value and a problem, or neither";
        }
        if (!check.value) {
            continue;
        }
        const double evaluated =
            numberWithCalculationStatement(asciiAmountText(text), *localizer) + 0.0;
        // The comparison is exact, without a tolerance, and an evaluator result of NaN differs
        // from any accepted value, so it is reported too.
        if (!std::isfinite(*check.value) || std::fabs(*check.value) > kLargestStoredAmount ||
            *check.value != evaluated) {
            return "the amount check accepts " + shown(*check.value) +
                   " where the evaluator gives " + shown(evaluated);
        }
    }
    return std::nullopt;
}

Problem checkSearchKeys(std::span<const std::uint8_t> input) {
    const std::string_view text = textOf(input);
    const NullLocalizer plain;
    const SignLocalizer english(false);
    const SignLocalizer japanese(true);
    for (const Localizer* localizer :
         {static_cast<const Localizer*>(&plain), static_cast<const Localizer*>(&english),
          static_cast<const Localizer*>(&japanese)}) {
        const std::vector<std::string> words = separateStringKeyToArray(text, *localizer);
        // Cutting at single bytes gives at most one piece more than there are bytes: ",," has two
        // bytes and three pieces.
        if (words.size() > text.size() + 1) {
            return std::to_string(words.size()) + " search words from a text of " +
                   std::to_string(text.size()) + " bytes";
        }
        for (const std::string& word : words) {
            // An empty word is found at position 0 and passes.
            if (text.find(word) == std::string_view::npos) {
                return "the search word \"" + word + "\" is not in the text";
            }
        }
        // A piece of the text gives one day, or a range cut at 31 of at most 32 days.
        const std::vector<int> days = separateDateKeyToArray(text, *localizer);
        // A text of three bytes, such as "1-9", may give up to 32 * 4 = 128 days.
        if (days.size() > 32 * (text.size() + 1)) {
            return std::to_string(days.size()) + " days from a text of " +
                   std::to_string(text.size()) + " bytes";
        }
    }
    return std::nullopt;
}

}  // namespace ledgora::fuzz
