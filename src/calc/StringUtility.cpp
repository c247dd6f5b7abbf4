/*
 * Turns typed text into words, day numbers and amounts by scanning UTF-8 bytes, without the
 * process locale. The two key splitters first rewrite every separator they accept to a comma, and
 * range signs to '-', so that one splitter and one range rule see a single ASCII form. The number
 * readers share the white-space skip, stop at the first character that does not fit, and answer 0
 * or a saturated value instead of an error. Nothing is stored between calls, and results own their
 * text.
 */
#include "calc/StringUtility.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace ledgora {

namespace {

constexpr std::string_view kSeparatorTable = "StringUtility";

// Compares against ASCII directly, since std::isdigit is undefined for the negative char values
// that UTF-8 bytes can have.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The byte length of the white-space character that starts at `pos`, or 0.
std::size_t whitespaceLength(std::string_view text, std::size_t pos) {
    // Past the end this reads as 0, which matches no pattern below, so a sequence cut off by the
    // end of the text is not white space. The unsigned cast matters where char is signed: 0xE2
    // would otherwise turn negative and fail every comparison.
    const auto byte = [&](std::size_t i) {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0U;
    };
    const unsigned b0 = byte(0);
    if (b0 == 0x20 || (b0 >= 0x09 && b0 <= 0x0D)) {
        return 1;
    }
    const unsigned b1 = byte(1);
    if (b0 == 0xC2 && (b1 == 0x85 || b1 == 0xA0)) {
        return 2;
    }
    const unsigned b2 = byte(2);
    const bool generalSpace =
        b0 == 0xE2 &&
        ((b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) ||
         (b1 == 0x81 && b2 == 0x9F));
    const bool ogham = b0 == 0xE1 && b1 == 0x9A && b2 == 0x80;
    const bool ideographic = b0 == 0xE3 && b1 == 0x80 && b2 == 0x80;
    return generalSpace || ogham || ideographic ? 3 : 0;
}

// n commas give n + 1 pieces, empty ones included: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string> splitAtComma(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// from_chars reports a number beyond the double range without telling which end it passed;
// the decimal exponent of its leading digit does.
bool exceedsDoubleRange(std::string_view number) {
    std::size_t i = 0;
    // Power of ten of the first non-zero digit: "123" gives 2, "0.001" gives -3. Adding the
    // written exponent gives the size, so "0.001e400" comes to 397 and has overflowed, while
    // "1e-400" comes to -400 and has underflowed.
    long long leadExponent = 0;
    bool nonZero = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (nonZero) {
            ++leadExponent;
        } else if (number[i] != '0') {
            nonZero = true;
        }
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (!nonZero) {
                --leadExponent;
                nonZero = number[i] != '0';
            }
        }
    }
    if (!nonZero) {
        return false;
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
            ++i;
        }
        constexpr long long kExponentCap = 1'000'000'000LL;
        for (; i < number.size() && isDigit(number[i]); ++i) {
            exponent = std::min(exponent * 10 + (number[i] - '0'), kExponentCap);
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    // Testing against 0 is enough because the caller comes here only after from_chars found the
    // number out of range, far from 1 on either side.
    return leadExponent + exponent > 0;
}

}  // namespace

std::string replaceStringFrom(std::string_view text, std::string_view from, std::string_view to) {
    // find() would report an empty `from` at the same position again and again, so the loop below
    // would not end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        // Resumes behind the match in the source text, so inserted text is never searched again:
        // replacing "aa" by "a" in "aaaa" gives "aa".
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string removeString(std::string_view text, std::string_view piece) {
    return replaceStringFrom(text, piece, {});
}

bool stringHasAnyKey(std::string_view text, const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [text](const std::string& key) {
        // An empty key would be found in every text, and separateStringKeyToArray() keeps empty
        // words, so one double space would match everything.
        return !key.empty() && text.find(key) != std::string_view::npos;
    });
}

std::vector<std::string> separateStringKeyToArray(std::string_view text,
                                                  const Localizer& localizer) {
    if (text.empty()) {
        return {};
    }
    std::string words = replaceStringFrom(text, " ", ",");
    // Plain spaces go first. A text the localizer lacks comes back as its key, and "Space
    // Character" itself contains a space, so by now it can no longer match anything the user
    // typed.
    words = replaceStringFrom(words, localizer.text(kSeparatorTable, "Space Character"), ",");
    words = replaceStringFrom(words, localizer.text(kSeparatorTable, "Kuten Character"), ",");
    return splitAtComma(words);
}

std::vector<int> separateDateKeyToArray(std::string_view text, const Localizer& localizer) {
    if (text.empty()) {
        return {};
    }
    std::string days = replaceStringFrom(text, " ", ",");
    days = replaceStringFrom(days, localizer.text(kSeparatorTable, "Space Character"), ",");
    days = replaceStringFrom(days, localizer.text(kSeparatorTable, "Kuten Character"), ",");
    days = replaceStringFrom(days, localizer.text(kSeparatorTable, "Minus Character"), "-");
    days = replaceStringFrom(days, localizer.text(kSeparatorTable, "Tilde Character"), "-");

    std::vector<int> result;
    for (const std::string& piece : splitAtComma(days)) {
        std::string_view range = piece;
        if (range.find('-') == std::string_view::npos) {
            // A piece without digits still yields a day: intValue() makes it 0, so the double
            // space in "1  3" gives 1, 0, 3.
            result.push_back(intValue(range));
            continue;
        }
        // An open end such as "5-" loses its dash and becomes the single day 5.
        if (range.back() == '-') {
            range.remove_suffix(1);
        }
        // With several dashes the outer numbers count: "1-3-5" runs from 1 to 5. A range typed
        // backwards, such as "7-5", adds nothing.
        const std::size_t lastDash = range.rfind('-');
        const std::string_view lastPart =
            lastDash == std::string_view::npos ? range : range.substr(lastDash + 1);
        // The parts hold no '-', so the first day is never negative and a range adds at most 32
        // days however large its numbers are.
        const int first = intValue(range.substr(0, range.find('-')));
        const int last = std::min(intValue(lastPart), 31);
        for (int day = first; day <= last; ++day) {
            result.push_back(day);
        }
    }
    return result;
}

std::size_t skipWhitespace(std::string_view text, std::size_t from) {
    std::size_t pos = std::min(from, text.size());
    while (pos < text.size()) {
        const std::size_t length = whitespaceLength(text, pos);
        if (length == 0) {
            break;
        }
        pos += length;
    }
    return pos;
}

int intValue(std::string_view text) {
    std::size_t pos = skipWhitespace(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // One above INT_MAX, the magnitude of INT_MIN, so both ends stay reachable; the clamp below
    // brings the positive side back to INT_MAX. Capping in each step keeps long digit runs from
    // overflowing.
    constexpr long long kMagnitudeCap = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        magnitude = std::min(magnitude * 10 + (text[pos] - '0'), kMagnitudeCap);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double doubleValue(std::string_view text) {
    std::size_t pos = skipWhitespace(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    // from_chars takes no sign but does take "inf" and "nan", which are not numbers here.
    const bool startsNumber =
        !rest.empty() &&
        (isDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && isDigit(rest[1])));
    if (!startsNumber) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error == std::errc::result_out_of_range) {
        const auto length = static_cast<std::size_t>(end - rest.data());
        value = exceedsDoubleRange(rest.substr(0, length)) ? HUGE_VAL : 0.0;
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return negative ? -value : value;
}

float floatValue(std::string_view text) {
    return static_cast<float>(doubleValue(text));
}

}  // namespace ledgora
