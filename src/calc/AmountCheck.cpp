#include "calc/AmountCheck.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "calc/StringUtility.h"

namespace ledgora {

namespace {

// The full-width and other signs an amount may be typed with, as UTF-8, and their ASCII forms.
constexpr std::array<std::pair<std::string_view, char>, 19> kWideSigns{{
    {"\xEF\xBC\x8B", '+'},  // ＋
    {"\xEF\xBC\x8D", '-'},  // －
    {"\xE2\x88\x92", '-'},  // − (minus sign)
    {"\xEF\xBC\x8A", '*'},  // ＊
    {"\xC3\x97", '*'},      // ×
    {"\xEF\xBC\x8F", '/'},  // ／
    {"\xC3\xB7", '/'},      // ÷
    {"\xEF\xBC\x88", '('},  // （
    {"\xEF\xBC\x89", ')'},  // ）
    {"\xEF\xBC\xBB", '['},  // ［
    {"\xEF\xBC\xBD", ']'},  // ］
    {"\xEF\xBD\x9B", '{'},  // ｛
    {"\xEF\xBD\x9D", '}'},  // ｝
    {"\xEF\xBC\x8E", '.'},  // ．
    {"\xEF\xBC\x8C", ','},  // ，
    {"\xEF\xBC\x9D", '='},  // ＝
    {"\xE3\x80\x80", ' '},  // ideographic space
    {"\xEF\xBD\xA4", ','},  // ､ (half-width ideographic comma)
    {"\xEF\xBD\xA1", '.'},  // ｡ (half-width ideographic full stop)
}};

bool isOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char closingOf(char open) {
    switch (open) {
        case '(':
            return ')';
        case '[':
            return ']';
        case '{':
            return '}';
        default:
            return '\0';
    }
}

bool isClosing(char c) {
    return c == ')' || c == ']' || c == '}';
}

bool isTokenEnd(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    return isOperator(c) || closingOf(c) != '\0' || isClosing(c) ||
           skipWhitespace(text, pos) != pos;
}

// A group's value as the evaluator passes it on: written with six decimals and read back.
double asGroupValue(double value) {
    std::array<char, std::numeric_limits<double>::max_exponent10 + 16> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 6);
    return error == std::errc{} ? doubleValue(std::string_view(buffer.data(), end)) : 0.0;
}

// One level of the expression: the running sum and term of the evaluator, and what applies the
// value of a bracket group opened at this level once it closes.
struct Level {
    char close = '\0';
    double sum = 0.0;
    double term = 0.0;
    char pendingOperator = '\0';  // '\0' at the start of the level
    bool pendingNegation = false;
};

void apply(Level& level, double value) {
    const double operand = level.pendingNegation ? -value : value;
    switch (level.pendingOperator) {
        case '*':
            level.term *= operand;
            break;
        case '/':
            level.term /= operand;
            break;
        case '\0':
            level.term = operand;
            break;
        default:
            level.sum += level.term;
            level.term = level.pendingOperator == '-' ? -operand : operand;
            break;
    }
}

AmountCheck refused(AmountProblem reason) {
    return AmountCheck{std::nullopt, reason, amountProblemText(reason)};
}

// The structure of a statement free of separators: operands (numbers and bracket groups)
// joined by single operators; a "-" right behind an operator signs the number after it, and a
// level's first operand may carry a sign. White space may stand at either end, after an operand
// and between an operator and a number. Gives the problem, or none with every group's value
// finite, and the value. This is the grammar on which the evaluator's reading is the arithmetic
// one, and the value is the evaluator's: its sums and terms, a group rounded to six decimals.
AmountProblem readStatement(std::string_view text, double& result) {
    const auto startsNumber = [&](std::size_t at) {
        return at < text.size() && (isDigit(text[at]) || (text[at] == '.' && at + 1 < text.size() &&
                                                          isDigit(text[at + 1])));
    };
    std::vector<Level> levels(1);
    std::size_t pos = skipWhitespace(text, 0);
    if (pos == text.size()) {
        return AmountProblem::empty;
    }
    bool expectOperand = true;
    bool levelStart = true;
    while (true) {
        Level& level = levels.back();
        if (expectOperand) {
            const bool fresh = levelStart;
            bool signedOperand = false;
            if (levelStart && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
                level.pendingNegation = text[pos] == '-';
                signedOperand = true;
                ++pos;
                if (pos < text.size() && skipWhitespace(text, pos) != pos) {
                    return AmountProblem::whiteSpace;
                }
            }
            levelStart = false;
            if (pos == text.size()) {
                return levels.size() > 1 ? AmountProblem::unmatchedBrackets
                                         : AmountProblem::misplacedOperator;
            }
            const char c = text[pos];
            if (const char close = closingOf(c); close != '\0') {
                levels.push_back(Level{close});
                pos = skipWhitespace(text, pos + 1);
                levelStart = true;
                continue;
            }
            if (isClosing(c)) {
                if (levels.size() > 1 && c == level.close) {
                    return fresh && !signedOperand ? AmountProblem::emptyBrackets
                                                   : AmountProblem::misplacedOperator;
                }
                return AmountProblem::unmatchedBrackets;
            }
            if (isOperator(c)) {
                return AmountProblem::misplacedOperator;
            }
            if (!startsNumber(pos)) {
                return AmountProblem::notANumber;
            }
            std::size_t end = pos;
            while (end < text.size() && !isTokenEnd(text, end)) {
                ++end;
            }
            const std::string_view token = text.substr(pos, end - pos);
            double value = 0.0;
            const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(),
                                                       value, std::chars_format::general);
            if (stop != token.data() + token.size() ||
                (error != std::errc{} && error != std::errc::result_out_of_range)) {
                return AmountProblem::notANumber;
            }
            apply(level, doubleValue(token));
            pos = skipWhitespace(text, end);
            expectOperand = false;
            continue;
        }
        if (pos == text.size()) {
            if (levels.size() > 1) {
                return AmountProblem::unmatchedBrackets;
            }
            result = level.sum + level.term;
            return AmountProblem::none;
        }
        const char c = text[pos];
        if (isClosing(c)) {
            if (levels.size() == 1 || c != level.close) {
                return AmountProblem::unmatchedBrackets;
            }
            const double value = level.sum + level.term;
            if (!std::isfinite(value)) {
                return AmountProblem::notFinite;
            }
            levels.pop_back();
            apply(levels.back(), asGroupValue(value));
            pos = skipWhitespace(text, pos + 1);
            continue;
        }
        if (!isOperator(c)) {
            // Another operand without an operator between, or letters after a number.
            return closingOf(c) != '\0' || startsNumber(pos) ? AmountProblem::misplacedOperator
                                                             : AmountProblem::notANumber;
        }
        level.pendingOperator = c;
        level.pendingNegation = false;
        ++pos;
        // Only a number takes a sign here, and only a number may follow white space: the
        // evaluator would misapply the sign to a negative group, or drop the group.
        if (pos < text.size() && text[pos] == '-') {
            level.pendingNegation = true;
            ++pos;
            if (!startsNumber(pos)) {
                return pos < text.size() && skipWhitespace(text, pos) != pos
                           ? AmountProblem::whiteSpace
                           : AmountProblem::misplacedOperator;
            }
        } else if (const std::size_t next = skipWhitespace(text, pos); next != pos) {
            if (next < text.size() && closingOf(text[next]) != '\0') {
                return AmountProblem::whiteSpace;
            }
            pos = next;
        }
        expectOperand = true;
    }
}

}  // namespace

std::string asciiAmountText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        // ０ to ９ are EF BC 90 to EF BC 99.
        if (rest.size() >= 3 && rest.substr(0, 2) == "\xEF\xBC" &&
            static_cast<unsigned char>(rest[2]) >= 0x90 &&
            static_cast<unsigned char>(rest[2]) <= 0x99) {
            result += static_cast<char>('0' + (static_cast<unsigned char>(rest[2]) - 0x90));
            pos += 3;
            continue;
        }
        bool replaced = false;
        for (const auto& [wide, ascii] : kWideSigns) {
            if (rest.starts_with(wide)) {
                result += ascii;
                pos += wide.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            result += text[pos];
            ++pos;
        }
    }
    return result;
}

AmountCheck checkAmount(std::string_view text, const Localizer& localizer) {
    const std::string ascii = asciiAmountText(text);
    std::string statement = removeString(ascii, ",");
    statement = removeString(statement, "=");
    statement = removeString(statement, " ");
    statement = replaceStringFrom(statement,
                                  localizer.text("NumberUtility", "Multiple Character", ""), "*");
    double value = 0.0;
    if (const AmountProblem problem = readStatement(statement, value);
        problem != AmountProblem::none) {
        return refused(problem);
    }
    return checkStoredAmount(value);
}

AmountCheck checkStoredAmount(double value) {
    if (!std::isfinite(value)) {
        return refused(AmountProblem::notFinite);
    }
    if (std::fabs(value) > kLargestStoredAmount) {
        return refused(AmountProblem::beyondStoredRange);
    }
    return AmountCheck{value + 0.0, AmountProblem::none, {}};
}

std::string amountProblemText(AmountProblem reason) {
    switch (reason) {
        case AmountProblem::none:
            return {};
        case AmountProblem::empty:
            return "no amount";
        case AmountProblem::notANumber:
            return "not a number";
        case AmountProblem::misplacedOperator:
            return "an operator out of place or missing";
        case AmountProblem::unmatchedBrackets:
            return "brackets that do not match";
        case AmountProblem::emptyBrackets:
            return "empty brackets";
        case AmountProblem::whiteSpace:
            return "white space inside the amount";
        case AmountProblem::notFinite:
            return "no finite number (a division by zero?)";
        case AmountProblem::beyondStoredRange:
            return "beyond 16,777,216, the largest amount a month file holds to the unit";
    }
    return {};
}

}  // namespace ledgora
