#include "calc/NumberUtility.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "calc/StringUtility.h"

namespace ledgora {

namespace {

bool isOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}

// The "%f" form, written without the process locale so that a group's value always re-enters
// the expression with a "." decimal point.
std::string sixDecimals(double value) {
    constexpr std::size_t kLongest = std::numeric_limits<double>::max_exponent10 + 1 + 2 + 6;
    std::array<char, kLongest + 8> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 6);
    if (error != std::errc{}) {
        return "0";
    }
    return std::string(buffer.data(), end);
}

// Sums terms of products and quotients from left to right over a text free of brackets.
double evaluateTokens(std::string_view text) {
    std::size_t pos = skipWhitespace(text, 0);
    const auto readRun = [&](bool operators) {
        const std::size_t start = pos;
        while (pos < text.size() && isOperator(text[pos]) == operators) {
            ++pos;
        }
        return text.substr(start, pos - start);
    };

    double sum = 0.0;
    double term = 0.0;
    if (pos < text.size() && !isOperator(text[pos])) {
        term = doubleValue(readRun(false));
    }
    while (true) {
        pos = skipWhitespace(text, pos);
        std::string_view op = readRun(true);
        if (op.empty()) {
            break;
        }
        pos = skipWhitespace(text, pos);
        const std::string_view operand = readRun(false);
        if (operand.empty()) {
            break;
        }
        double value = doubleValue(operand);
        // A negative group value lands right behind the operator before it ("5*-2.000000").
        if (op.size() >= 2 && op.back() == '-') {
            value = -value;
            op.remove_suffix(1);
        }
        if (op == "*") {
            term *= value;
        } else if (op == "/") {
            term /= value;
        } else if (op == "-") {
            sum += term;
            term = -value;
        } else {
            sum += term;
            term = value;
        }
    }
    return sum + term;
}

}  // namespace

double numberWithCalculationStatement(std::string_view text, const Localizer& localizer) {
    if (text.empty()) {
        return 0.0;
    }
    std::string statement = removeString(text, ",");
    statement = removeString(statement, "=");
    statement = removeString(statement, " ");
    statement = replaceStringFrom(statement,
                                  localizer.text("NumberUtility", "Multiple Character", ""), "*");
    statement = expandBracketOfStatement(statement, '[', ']', localizer);
    statement = expandBracketOfStatement(statement, '{', '}', localizer);
    statement = expandBracketOfStatement(statement, '(', ')', localizer);
    return evaluateTokens(statement);
}

std::string expandBracketOfStatement(std::string_view text, char open, char close,
                                     const Localizer& localizer) {
    if (text.find(open) == std::string_view::npos && text.find(close) == std::string_view::npos) {
        return std::string(text);
    }
    std::string statement(text);
    // Everything before the last group's opening bracket is unchanged and holds no closing bracket.
    std::size_t searchFrom = 0;
    while (true) {
        const std::size_t closing = statement.find(close, searchFrom);
        if (closing == std::string::npos) {
            break;
        }
        const std::size_t opening =
            closing == 0 ? std::string::npos : statement.rfind(open, closing - 1);
        if (opening == std::string::npos) {
            return "0";
        }
        const std::string_view whole(statement);
        // The group holds no bracket of this kind, so this evaluation nests at most one level per
        // bracket kind, however deep the brackets in the text are nested.
        const std::string value = sixDecimals(numberWithCalculationStatement(
            whole.substr(opening + 1, closing - opening - 1), localizer));
        // No copy of the group can start before its opening bracket: it would have to enclose it.
        std::string rest = replaceStringFrom(whole.substr(opening),
                                             whole.substr(opening, closing - opening + 1), value);
        statement.resize(opening);
        statement += rest;
        searchFrom = opening;
    }
    return statement.find(open) == std::string::npos ? statement : std::string("0");
}

}  // namespace ledgora

namespace ledgora {

std::string plainNumberText(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    std::string text = sixDecimals(value);
    if (const auto point = text.find('.'); point != std::string::npos) {
        const auto last = text.find_last_not_of('0');
        text.erase(last == point ? point : last + 1);
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (!text.empty() && text.front() == '+') {
        ++begin;
    }
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace ledgora
