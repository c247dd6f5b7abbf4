// Reading a bank's statement into rows to file: encoding, fields, mapping, categories and
// duplicates.
#include "app/ImportStatement.h"

#include "app/Book.h"
#include "app/DescriptionHistory.h"
#include "app/ImportReading.h"
#include "app/Search.h"
#include "calc/AmountCheck.h"
#include "calc/Utf8.h"
#include "store/Config.h"
#include "store/UserDefaults.h"

#include <csv.h>
#include <iconv.h>
#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <variant>

namespace ledgora {

namespace {

// Names, rules and details compare as a search compares them: without regard to case or
// width (a rule "コンビニ" finds the half-width "ｺﾝﾋﾞﾆ" a Japanese bank writes).
std::string lowered(std::string_view text) {
    return searchFolded(text);
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    // ASCII white space goes first, then the three-byte ideographic space, at both ends. The
    // result is a view into `text`, so it must not outlive the string behind it.
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    // The ideographic space of Japanese files.
    while (text.starts_with("\xE3\x80\x80")) {
        text.remove_prefix(3);
    }
    while (text.ends_with("\xE3\x80\x80")) {
        text.remove_suffix(3);
    }
    return text;
}

// Converts the whole of `bytes` or fails; no partly converted text is returned. An encoding name
// iconv does not know, a byte sequence invalid in that encoding and a character cut off at the end
// of the input are all errors.
Result<std::string> convertToUtf8(std::string_view bytes, const std::string& encoding) {
    iconv_t converter = ::iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return Error{{}, "the encoding " + encoding + " is not known"};
    }
    std::string out;
    std::array<char, 4096> buffer{};
    // iconv wants a pointer to non-const char but only reads through it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    bool bad = false;
    while (inLeft > 0) {
        char* outPointer = buffer.data();
        std::size_t outLeft = buffer.size();
        // iconv moves `in` and `inLeft` past what it has converted. E2BIG only means that the
        // 4096-byte buffer is full, so its content is appended and the loop goes on from there;
        // any other error ends it.
        const std::size_t done = ::iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            bad = true;
            break;
        }
    }
    ::iconv_close(converter);
    if (bad) {
        // `inLeft` still counts from the first byte that could not be converted, so the difference
        // is that byte's offset in the input.
        const std::size_t at = bytes.size() - inLeft;
        return Error{{},
                     "the bytes at offset " + std::to_string(at) + " are not text in " + encoding};
    }
    return out;
}

// Whether UTF-8 `text` holds full-width kana and its other non-ASCII characters are mostly
// Japanese (kana, kanji, full-width forms, Japanese punctuation).
bool mostlyJapanese(std::string_view text) {
    std::size_t kana = 0;
    std::size_t japanese = 0;
    std::size_t other = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells the length of the sequence, and each following byte adds six bits:
        // E3 81 82 starts with 3, becomes 0xC1 and then 0x3042, a hiragana. The text comes from
        // iconv, so the lead bytes are those of valid UTF-8.
        const std::size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t code = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        // Only this range sets `kana`. Half-width katakana count as Japanese below but not as
        // kana, because CP932 reads many single high bytes as such, and Western text misread that
        // way would otherwise pass.
        if (code >= 0x3041 && code <= 0x30FF) {
            ++kana;
            ++japanese;
        } else if ((code >= 0x3000 && code <= 0x303F) || (code >= 0x4E00 && code <= 0x9FFF) ||
                   (code >= 0xFF01 && code <= 0xFF9F)) {
            ++japanese;
        } else {
            ++other;
        }
    }
    // At least four of five non-ASCII characters must be Japanese: 8 against 2 others passes, 7
    // against 2 does not.
    return kana > 0 && japanese >= 4 * other;
}

}  // namespace

// Fills in `reason` from the kind and the details that kind uses, and returns the line. `text`,
// `fields`, `needed`, `order`, `decimal` and `amountProblem` matter only for the kinds that read
// them, so a new kind needs its case here and its details set where it is reported.
UnreadableLine unreadableLine(UnreadableLine line) {
    const auto quoted = [&] { return "\"" + line.text + "\""; };
    std::string why;
    switch (line.kind) {
        case UnreadableKind::quoteOutOfPlace:
            why = "a quotation mark out of place: " + line.text;
            break;
        case UnreadableKind::quoteNotClosed:
            why = "a quoted field is not closed before the end of the file";
            break;
        case UnreadableKind::noColumns:
            why = "no date or amount column is chosen";
            break;
        case UnreadableKind::tooFewFields:
            why = "it has " + std::to_string(line.fields) + " fields, " +
                  std::to_string(line.needed) + " are needed";
            break;
        case UnreadableKind::notADate:
            why = quoted() + " is not a date" +
                  (line.order == DateOrder::YMD   ? " (year/month/day)"
                   : line.order == DateOrder::DMY ? " (day/month/year)"
                                                  : " (month/day/year)");
            break;
        case UnreadableKind::noAmount:
            why = "no amount";
            break;
        case UnreadableKind::notAnAmount:
            why = quoted() + " is not an amount";
            break;
        case UnreadableKind::notWithDecimal:
            why = quoted() + " is not an amount written with \"" + std::string(1, line.decimal) +
                  "\" as decimal point";
            break;
        case UnreadableKind::amountRefused:
            why = quoted() + ": " + amountProblemText(line.amountProblem);
            break;
        case UnreadableKind::noDebitOrCredit:
            why = "neither the debit nor the credit column holds an amount";
            break;
        case UnreadableKind::zeroAmount:
            why = "the amount is zero";
            break;
        case UnreadableKind::amountNotStorable:
            why = line.transaction ? "the amount is beyond what a month file holds"
                                   : amountProblemText(line.amountProblem);
            break;
        case UnreadableKind::noDate:
            why = "it has no date";
            break;
        case UnreadableKind::noTransactionAmount:
            why = "it has no amount";
            break;
        case UnreadableKind::dateOutOfRange:
            why = "its date is outside 1970 to 2100";
            break;
    }
    // Only transactions carry their number in the text. For a line of a CSV file the number stays
    // in `line` alone, and the reason does not repeat it.
    line.reason = line.transaction ? "transaction " + std::to_string(line.line) + ": " + why : why;
    return line;
}

// Turns the bytes of a file into UTF-8 and tells which encoding was used. A given encoding is
// obeyed without any guessing; otherwise the surest signs come first: a byte order mark, then
// valid UTF-8, then Japanese text, and the statistical detector last. The order matters, since
// each later test would also accept files that an earlier one settles.
Result<DecodedText> decodeStatementText(std::string_view bytes, std::string_view encoding) {
    if (!encoding.empty()) {
        auto text = convertToUtf8(bytes, std::string(encoding));
        if (!text) {
            return text.error();
        }
        std::string_view view = *text;
        // A byte order mark in the source arrives here converted to its UTF-8 form. Left in, it
        // would become part of the first header name.
        if (view.starts_with("\xEF\xBB\xBF")) {
            view.remove_prefix(3);
        }
        return DecodedText{std::string(view), std::string(encoding)};
    }
    // The mark is a promise of UTF-8, so bytes that break it are reported rather than handed to
    // the guesses below.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        if (!isValidUtf8(bytes)) {
            return Error{{}, "the file begins as UTF-8 but is not UTF-8 text"};
        }
        return DecodedText{std::string(bytes), "UTF-8"};
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // The mark is cut off and the byte order named outright, so the converted text does not
        // begin with a mark.
        const std::string name = bytes.starts_with("\xFF\xFE") ? "UTF-16LE" : "UTF-16BE";
        auto text = convertToUtf8(bytes.substr(2), name);
        if (!text) {
            return text.error();
        }
        return DecodedText{std::move(*text), name};
    }
    // This must follow the UTF-16 test, because UTF-16 holds a zero byte for each ASCII character.
    if (bytes.find('\0') != std::string_view::npos) {
        return Error{{}, "the file is not text (it holds zero bytes)"};
    }
    // Pure ASCII passes here too, so what goes further holds at least one byte sequence that is
    // not UTF-8.
    if (isValidUtf8(bytes)) {
        return DecodedText{std::string(bytes), "UTF-8"};
    }
    // The detector takes a short Japanese statement for Greek or Cyrillic now and then: text
    // that reads as Shift_JIS with kana in it, and mostly Japanese where it is not ASCII, is
    // taken as Shift_JIS first.
    if (auto japanese = convertToUtf8(bytes, "CP932"); japanese && mostlyJapanese(*japanese)) {
        return DecodedText{std::move(*japanese), "CP932"};
    }
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.data(), bytes.size());
    uchardet_data_end(detector);
    // The name belongs to the detector, so it is copied into a string before the detector is
    // deleted.
    std::string guess = uchardet_get_charset(detector);
    uchardet_delete(detector);
    if (guess.empty() || guess == "ASCII" || guess == "UTF-8") {
        // Not UTF-8 after all, and no better guess: the common single-byte encoding of Europe.
        guess = "WINDOWS-1252";
    }
    if (guess == "SHIFT_JIS") {
        // The form Japanese banks write (with the vendor characters such as ①).
        guess = "CP932";
    }
    auto text = convertToUtf8(bytes, guess);
    if (!text) {
        return text.error();
    }
    return DecodedText{std::move(*text), guess};
}

// --- CSV ----------------------------------------------------------------------------------

char guessDelimiter(std::string_view text) {
    // Only the first line is counted, up to the end of the text when there is no line end.
    const std::string_view first = text.substr(0, text.find('\n'));
    char best = ',';
    std::size_t bestCount = 0;
    for (const char candidate : {',', ';', '\t', '|'}) {
        std::size_t count = 0;
        bool quoted = false;
        for (const char c : first) {
            // Delimiters inside quotes do not count: in "Smith, J";12;x the comma scores 0 and the
            // semicolon 2. A doubled quote flips the flag twice and so changes nothing.
            if (c == '"') {
                quoted = !quoted;
            } else if (c == candidate && !quoted) {
                ++count;
            }
        }
        // The comparison is strict, so on a tie the candidate named earlier stays, and a line
        // without any of them gives the comma.
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

namespace {

// What the libcsv callbacks share with splitCsv, passed through their `void*`. splitCsv keeps the
// line numbers, onField collects the fields and onRow turns them into a row of `table`.
struct CsvState {
    CsvTable* table = nullptr;
    std::vector<std::string> fields;
    int currentLine = 0;
    int rowStart = 0;
    // True between rows: set again by onRow, or after an error, and cleared by the first line that
    // holds text.
    bool atRowStart = true;
};

// The bytes are copied because libcsv uses its field buffer again for the next field.
void onField(void* data, std::size_t size, void* state) {
    auto* s = static_cast<CsvState*>(state);
    s->fields.emplace_back(static_cast<const char*>(data), size);
}

void onRow(int, void* state) {
    auto* s = static_cast<CsvState*>(state);
    // A line of nothing but white space is no row.
    const bool blank = std::all_of(s->fields.begin(), s->fields.end(),
                                   [](const std::string& f) { return trimmed(f).empty(); });
    // The test looks at the fields and not at the line, so a row of bare delimiters such as ;;; is
    // skipped as well.
    if (!blank) {
        s->table->rows.push_back({s->rowStart, std::move(s->fields)});
    }
    // Moving the fields out leaves the vector in an unspecified state; clearing it makes it empty
    // for the next row.
    s->fields.clear();
    s->atRowStart = true;
}

}  // namespace

namespace {

// Feeds the text to libcsv one line at a time, which gives each row its line number and lets
// reading go on after a bad line. Rows reach `table` through the callbacks, lines that cannot be
// read go to its `unreadable`. A delimiter of 0 means it is guessed. When the caller asks to stop,
// the table holds only what was read so far, so callers must check `steps`.
CsvTable splitCsv(std::string_view text, char delimiter, ReadingSteps& steps) {
    CsvTable table;
    table.delimiter = delimiter ? delimiter : guessDelimiter(text);
    steps.part(0, 400, text.size());
    CsvState state;
    state.table = &table;
    csv_parser parser{};
    // CSV_STRICT makes a stray quote an error instead of part of the field, and CSV_STRICT_FINI
    // does the same for a quote still open at the end. The delimiter must be set again after each
    // csv_init, which puts back the comma.
    const auto start = [&] {
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
        csv_set_delim(&parser, static_cast<unsigned char>(table.delimiter));
    };
    start();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, next - at);
        ++state.currentLine;
        // Blank lines before a row do not claim its start, and the later lines of a quoted field
        // find the flag already cleared.
        if (state.atRowStart && !trimmed(line).empty()) {
            state.rowStart = state.currentLine;
            state.atRowStart = false;
        }
        // csv_parse returns less than it was given when it meets an error. The message is taken
        // while the parser still knows the error, before it is freed.
        if (csv_parse(&parser, line.data(), line.size(), onField, onRow, &state) != line.size()) {
            table.unreadable.push_back(unreadableLine({.line = state.currentLine,
                                                       .kind = UnreadableKind::quoteOutOfPlace,
                                                       .text = csv_strerror(csv_error(&parser))}));
            csv_free(&parser);
            // A failed parser cannot go on, so a fresh one starts with the next line. The fields
            // gathered so far are dropped; otherwise they would be put in front of the next row.
            start();
            state.fields.clear();
            state.atRowStart = true;
        }
        at = next;
        if (!steps.at(at)) {
            break;
        }
    }
    // csv_fini also hands over a last row that has no line end. It fails when a quote is still
    // open, and then `rowStart` names the line where that row began, not the last line of the
    // file.
    if (csv_fini(&parser, onField, onRow, &state) != 0) {
        table.unreadable.push_back(
            unreadableLine({.line = state.rowStart, .kind = UnreadableKind::quoteNotClosed}));
    }
    csv_free(&parser);
    return table;
}

}  // namespace

CsvTable parseCsv(std::string_view text, char delimiter) {
    // An empty progress function is never called. It needs a name because ReadingSteps keeps a
    // reference to it, not a copy.
    const ReadingProgress none;
    ReadingSteps steps(none);
    return splitCsv(text, delimiter, steps);
}

// --- Fields -------------------------------------------------------------------------------

namespace {

// Reads one part of a date. Four characters at most keep the value far from overflow, and the
// whole text must be used up, so "12a" and "" are refused.
std::optional<int> number(std::string_view text) {
    int value = 0;
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Accepts eight digits in a row or three parts separated by slash, hyphen or point. A time is cut
// off only from the sixth character on, because an earlier space belongs to the date itself: "5.
// 3. 2024" stays whole and its parts are trimmed later. Anything that is not a real day from 1970
// to 2100 gives nullopt.
std::optional<CivilDate> parseStatementDate(std::string_view text, DateOrder order) {
    text = trimmed(text);
    // A time after the date ("2024-03-05 10:00", "2024-03-05T10:00:00").
    if (const auto cut = text.find_first_of(" T"); cut != std::string_view::npos && cut >= 6) {
        text = text.substr(0, cut);
    }
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    // `all` and `parts` below are views into this copy, so it must not change once they are taken.
    std::string t(text);
    // 年, 月 and 日 part a Japanese date as slashes do.
    for (const std::string_view mark : {"\xE5\xB9\xB4", "\xE6\x9C\x88", "\xE6\x97\xA5"}) {
        for (std::size_t found = t.find(mark); found != std::string::npos; found = t.find(mark)) {
            t.replace(found, mark.size(), "/");
        }
    }
    // A Japanese date ends in a mark of its own: 2024年3月5日 becomes 2024/3/5/, and the last slash
    // would open a fourth, empty part.
    while (!t.empty() && t.back() == '/') {
        t.pop_back();
    }
    const std::string_view all = t;
    int year = 0;
    int month = 0;
    int day = 0;
    if (all.size() == 8 && all.find_first_not_of("0123456789") == std::string_view::npos) {
        // 20240305, 05032024 or 03052024 by the order.
        const auto a = number(all.substr(0, 4));
        // The test above let through eight digits and nothing else, so none of these calls can
        // fail and the results are used unchecked.
        const auto b = number(all.substr(4, 2));
        const auto c = number(all.substr(6, 2));
        if (order == DateOrder::YMD) {
            year = *a, month = *b, day = *c;
        } else {
            const auto d1 = number(all.substr(0, 2));
            const auto d2 = number(all.substr(2, 2));
            const auto y = number(all.substr(4, 4));
            year = *y;
            month = order == DateOrder::DMY ? *d2 : *d1;
            day = order == DateOrder::DMY ? *d1 : *d2;
        }
    } else {
        // `at` may equal the size: a text that ends in a separator then yields an empty last part,
        // which is refused as a number.
        while (at <= all.size()) {
            const std::size_t end = all.find_first_of("/-.", at);
            parts.push_back(all.substr(at, end == std::string_view::npos ? end : end - at));
            if (end == std::string_view::npos) {
                break;
            }
            at = end + 1;
        }
        if (parts.size() != 3) {
            return std::nullopt;
        }
        std::array<int, 3> values{};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto value = number(trimmed(parts[i]));
            if (!value) {
                return std::nullopt;
            }
            values[i] = *value;
        }
        // A four-digit first part is a year whatever the order says.
        if (parts[0].size() == 4 || order == DateOrder::YMD) {
            year = values[0], month = values[1], day = values[2];
        } else if (order == DateOrder::DMY) {
            day = values[0], month = values[1], year = values[2];
        } else {
            month = values[0], day = values[1], year = values[2];
        }
        const std::string_view yearText =
            parts[0].size() == 4 || order == DateOrder::YMD ? parts[0] : parts[2];
        if (trimmed(yearText).size() == 2) {
            // Two-digit years turn at 70, the first year accepted: 69 becomes 2069 and 70 becomes
            // 1970. Years of one or three digits are refused below.
            year += year < 70 ? 2000 : 1900;
        } else if (trimmed(yearText).size() != 4) {
            return std::nullopt;
        }
    }
    // The month is tested before daysInMonth is asked, so that function only sees months from 1 to
    // 12. 30 February ends here.
    if (year < 1970 || year > 2100 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return CivilDate{year, month, day};
}

namespace {

// The amount of a field, or the unreadable line (its number not set) that says why not.
std::variant<double, UnreadableLine> readAmount(std::string_view text,
                                                const ImportMapping& mapping) {
    // Kept as the file has it, since messages should quote what the user sees there and not the
    // stripped number.
    const std::string written(trimmed(text));
    std::string t = written;
    // Currency signs and names around the number.
    for (const std::string_view sign :
         {"\xC2\xA5", "\xEF\xBF\xA5", "\xE5\x86\x86", "\xE2\x82\xAC", "$", "\xC2\xA3", "EUR", "USD",
          "JPY", "GBP", "CHF", "\xC2\xA0", "\xE2\x80\xAF"}) {
        // Each sign is removed wherever it stands, before or after the number and as often as it
        // occurs. The UTF-8 forms of two narrow no-break spaces are among them, as some banks
        // group thousands with these.
        for (std::size_t found = t.find(sign); found != std::string::npos; found = t.find(sign)) {
            t.erase(found, sign.size());
        }
    }
    std::string_view view = trimmed(t);
    if (view.empty()) {
        return UnreadableLine{.kind = UnreadableKind::noAmount};
    }
    bool negative = false;
    // Bookkeeping notation: (12.50) is -12.5. The signs looked for next may stand inside the
    // brackets.
    if (view.size() >= 2 && view.front() == '(' && view.back() == ')') {
        negative = true;
        view = trimmed(view.substr(1, view.size() - 2));
    }
    if (!view.empty() && view.back() == '-') {
        // Each mark of a negative flips the sign rather than setting it, so two of them cancel
        // out. A minus after the number, as in 12.50-, counts like one before it.
        negative = !negative;
        view = trimmed(view.substr(0, view.size() - 1));
    }
    if (!view.empty() && (view.front() == '-' || view.front() == '+')) {
        negative = negative != (view.front() == '-');
        view = trimmed(view.substr(1));
    }
    // Only digits and the mapping's separators (a space groups thousands too).
    std::string plain;
    bool decimal = false;
    for (const char c : view) {
        // Builds the number with a point as decimal mark whatever the file uses. With a comma as
        // decimal separator and a point for thousands, 1.234,56 becomes 1234.56. A second decimal
        // separator, or a thousands separator after the decimal one, refuses the field.
        if (c >= '0' && c <= '9') {
            plain += c;
        } else if (c == mapping.decimalSeparator && !decimal) {
            plain += '.';
            decimal = true;
        } else if ((mapping.thousandsSeparator && c == mapping.thousandsSeparator && !decimal) ||
                   c == ' ' || c == '\'') {
            continue;
        } else {
            return UnreadableLine{.kind = UnreadableKind::notWithDecimal,
                                  .text = written,
                                  .decimal = mapping.decimalSeparator};
        }
    }
    if (plain.empty() || plain == ".") {
        return UnreadableLine{.kind = UnreadableKind::notAnAmount, .text = written};
    }
    // `plain` is already free of local notation, so the amount is checked without a localizer. The
    // sign was set aside before and is put back on the result.
    const NullLocalizer localizer;
    const AmountCheck check = checkAmount(plain, localizer);
    if (!check) {
        return UnreadableLine{
            .kind = UnreadableKind::amountRefused, .text = written, .amountProblem = check.reason};
    }
    return negative ? -*check.value : *check.value;
}

}  // namespace

// Gives the amount that readRows would read from such a field, with the reason as the error
// message. No line number is in it, since the field stands alone here.
Result<double> parseStatementAmount(std::string_view text, const ImportMapping& mapping) {
    auto amount = readAmount(text, mapping);
    if (auto* bad = std::get_if<UnreadableLine>(&amount)) {
        return Error{{}, unreadableLine(std::move(*bad)).reason};
    }
    return std::get<double>(amount);
}

// --- Mapping ------------------------------------------------------------------------------

namespace {

// A column that is not chosen (-1) and a row too short for it both give an empty text, so callers
// need no bounds check of their own.
std::string fieldOf(const CsvRow& row, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) {
        return {};
    }
    return std::string(trimmed(row.fields[static_cast<std::size_t>(column)]));
}

// Compares folded names. A wanted name of more than three bytes may also stand anywhere within the
// header, so "date" matches "Transaction date"; shorter ones must match whole, as they would turn
// up inside unrelated words.
bool nameIs(const std::string& header, std::initializer_list<std::string_view> names) {
    const std::string lower = lowered(trimmed(header));
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
        const std::string wanted = lowered(name);
        return lower == wanted || (wanted.size() > 3 && lower.find(wanted) != std::string::npos);
    });
}

}  // namespace

// Works in two passes: the names in the first row choose the columns, then up to 50 data rows
// decide the date order and the decimal separator. The result is only a proposal; previewStatement
// prefers a mapping given by the caller or remembered for the same layout.
ImportMapping guessMapping(const CsvTable& table) {
    ImportMapping mapping;
    if (table.rows.empty()) {
        return mapping;
    }
    const std::vector<std::string>& header = table.rows.front().fields;
    for (int i = 0; i < static_cast<int>(header.size()); ++i) {
        const std::string& name = header[static_cast<std::size_t>(i)];
        // The leftmost header that fits keeps the column; a later one of the same kind is ignored.
        const auto take = [&](int& column) {
            if (column < 0) {
                column = i;
            }
        };
        // The order of these tests decides for headers that fit several lists. "Value date" holds
        // the amount name "value" too, but is taken as the date because dates are tested first; in
        // the same way "Debit amount" becomes the debit column.
        if (nameIs(name, {"date", "datum", "fecha", "data", "booking date",
                          "\xE6\x97\xA5\xE4\xBB\x98", "\xE5\x8F\x96\xE5\xBC\x95\xE6\x97\xA5",
                          "\xE5\x88\xA9\xE7\x94\xA8\xE6\x97\xA5"})) {
            take(mapping.dateColumn);
        } else if (nameIs(name,
                          {"debit", "withdrawal", "soll", "paid out", "\xE5\x87\xBA\xE9\x87\x91",
                           "\xE3\x81\x8A\xE6\x94\xAF\xE6\x89\x95", "\xE6\x94\xAF\xE6\x89\x95"})) {
            take(mapping.debitColumn);
        } else if (nameIs(name, {"credit", "deposit", "haben", "paid in",
                                 "\xE5\x85\xA5\xE9\x87\x91", "\xE3\x81\x8A\xE9\xA0\x90"})) {
            take(mapping.creditColumn);
        } else if (nameIs(name, {"amount", "betrag", "montant", "importe", "value",
                                 "\xE9\x87\x91\xE9\xA1\x8D"})) {
            take(mapping.amountColumn);
        } else if (nameIs(name,
                          {"details", "description", "memo", "payee", "text", "verwendungszweck",
                           "libell\xC3\xA9", "\xE6\x91\x98\xE8\xA6\x81", "\xE5\x86\x85\xE5\xAE\xB9",
                           "\xE3\x81\x94\xE5\x88\xA9\xE7\x94\xA8\xE5\x85\x88",
                           "\xE5\x88\xA9\xE7\x94\xA8\xE5\xBA\x97"})) {
            take(mapping.detailsColumn);
        } else if (nameIs(name, {"category", "kategorie", "\xE5\x88\x86\xE9\xA1\x9E",
                                 "\xE8\xB2\xBB\xE7\x9B\xAE"})) {
            take(mapping.categoryColumn);
        } else if (nameIs(name, {"payway", "payment method", "account",
                                 "\xE6\x94\xAF\xE6\x89\x95\xE6\x96\xB9\xE6\xB3\x95"})) {
            take(mapping.paywayColumn);
        }
    }
    // A debit column on its own lists spending as positive numbers. It is read as an amount column
    // with the sign turned round, so 12 becomes an expense of 12.
    if (mapping.debitColumn >= 0 && mapping.creditColumn < 0 && mapping.amountColumn < 0) {
        mapping.amountColumn = mapping.debitColumn;
        mapping.debitColumn = -1;
        mapping.incomePositive = false;
    }
    // Only a date name makes the first row a header. Without one that row is data, and the columns
    // are assumed to be date, details and amount in this order.
    mapping.hasHeader = mapping.dateColumn >= 0;
    if (!mapping.hasHeader) {
        mapping.dateColumn = 0;
        mapping.detailsColumn = 1;
        mapping.amountColumn = 2;
    }
    // The date order and the decimal point from the first rows.
    const std::size_t first = mapping.hasHeader ? 1 : 0;
    bool dayFirstSeen = false;
    bool monthFirstSeen = false;
    bool decimalComma = false;
    bool undecidedSlash = false;
    // Fifty rows are enough to meet a day above 12 in most statements and keep the guess quick for
    // long files.
    for (std::size_t r = first; r < table.rows.size() && r < first + 50; ++r) {
        const auto& fields = table.rows[r].fields;
        if (mapping.dateColumn >= 0 &&
            static_cast<std::size_t>(mapping.dateColumn) < fields.size()) {
            const std::string_view date =
                trimmed(fields[static_cast<std::size_t>(mapping.dateColumn)]);
            const std::size_t cut = date.find_first_of("/-.");
            // A separator within the first three characters means that the date does not start
            // with a four-digit year, so the order of day and month is open.
            if (cut != std::string_view::npos && cut <= 2) {
                const auto a = number(date.substr(0, cut));
                const std::string_view rest = date.substr(cut + 1);
                const auto b = number(rest.substr(0, rest.find_first_of("/-.")));
                // No month is above 12, so one such number settles the order: 25/03/2024 has the
                // day first, 03/25/2024 the month. 03/04/2024 settles nothing and is only noted
                // when written with slashes.
                if (a && *a > 12) {
                    dayFirstSeen = true;
                } else if (b && *b > 12) {
                    monthFirstSeen = true;
                } else if (date[cut] == '/') {
                    undecidedSlash = true;
                }
            }
        }
        for (const int column : {mapping.amountColumn, mapping.debitColumn, mapping.creditColumn}) {
            if (column < 0 || static_cast<std::size_t>(column) >= fields.size()) {
                continue;
            }
            const std::string_view amount = trimmed(fields[static_cast<std::size_t>(column)]);
            const std::size_t comma = amount.rfind(',');
            const std::size_t point = amount.rfind('.');
            // A last comma counts as decimal unless exactly three characters follow it. In 12,50
            // two follow, so it is decimal; in 1,234 three follow, which may just as well be
            // thousands, so it proves nothing. A point after the comma, as in 1,234.56, rules it
            // out.
            if (comma != std::string_view::npos &&
                (point == std::string_view::npos || point < comma) && amount.size() - comma != 4) {
                decimalComma = true;
            }
        }
    }
    if (dayFirstSeen || monthFirstSeen) {
        // If the sample holds evidence for both orders, the day comes first.
        mapping.dateOrder = dayFirstSeen ? DateOrder::DMY : DateOrder::MDY;
    } else if (undecidedSlash) {
        // 03/04/2005 with no day above 12 in sight: the American order.
        mapping.dateOrder = DateOrder::MDY;
    } else {
        // 05.03.2005 and 05-03-2005 with the year last: the European order.
        for (std::size_t r = first; r < table.rows.size() && r < first + 1; ++r) {
            const std::string date = fieldOf(table.rows[r], mapping.dateColumn);
            const std::size_t cut = date.find_first_of("-.");
            // Only the first data row is looked at. Dates that start with the year do not get here
            // with a separator this early and keep the mapping's default order.
            if (cut != std::string::npos && cut <= 2) {
                mapping.dateOrder = DateOrder::DMY;
            }
        }
    }
    if (decimalComma || table.delimiter == ';') {
        // Both separators change together, so that the point of 1.234,56 is not left as a decimal
        // mark.
        mapping.decimalSeparator = ',';
        mapping.thousandsSeparator = '.';
    }
    return mapping;
}

// The form in which a mapping is stored in the settings. mappingFromValue requires each of these
// keys, so a key added or renamed here must be handled there too, and mappings stored earlier need
// thought.
PlistValue mappingValue(const ImportMapping& m) {
    PlistDict dict;
    dict.emplace_back("HasHeader", PlistValue(m.hasHeader));
    dict.emplace_back("Date", PlistValue(m.dateColumn));
    dict.emplace_back("Details", PlistValue(m.detailsColumn));
    dict.emplace_back("Amount", PlistValue(m.amountColumn));
    dict.emplace_back("Debit", PlistValue(m.debitColumn));
    dict.emplace_back("Credit", PlistValue(m.creditColumn));
    dict.emplace_back("Category", PlistValue(m.categoryColumn));
    dict.emplace_back("Payway", PlistValue(m.paywayColumn));
    // Stored as a number, so the values of DateOrder are part of the stored format; reordering
    // them would change the meaning of remembered mappings.
    dict.emplace_back("DateOrder", PlistValue(static_cast<int>(m.dateOrder)));
    dict.emplace_back("Decimal", PlistValue(std::string(1, m.decimalSeparator)));
    dict.emplace_back(
        "Thousands",
        PlistValue(m.thousandsSeparator ? std::string(1, m.thousandsSeparator) : std::string()));
    dict.emplace_back("IncomePositive", PlistValue(m.incomePositive));
    return PlistValue(std::move(dict));
}

// The counterpart of mappingValue. Settings can hold anything, so each entry is checked, and a
// single one that is missing, of the wrong type or out of range rejects the mapping as a whole.
// The statement is then guessed afresh instead of being read with half a mapping.
std::optional<ImportMapping> mappingFromValue(const PlistValue& value) {
    if (!value.isDict()) {
        return std::nullopt;
    }
    ImportMapping m;
    const auto column = [&](std::string_view key, int& out) {
        const PlistValue* v = value.find(key);
        const auto n = v ? v->asInteger() : std::nullopt;
        // -1 stands for a column that is not chosen. The upper bound also makes the narrowing to
        // int below lossless.
        if (!n || *n < -1 || *n > 1000) {
            return false;
        }
        out = static_cast<int>(*n);
        return true;
    };
    int order = 0;
    if (!column("Date", m.dateColumn) || !column("Details", m.detailsColumn) ||
        !column("Amount", m.amountColumn) || !column("Debit", m.debitColumn) ||
        !column("Credit", m.creditColumn) || !column("Category", m.categoryColumn) ||
        !column("Payway", m.paywayColumn) || !column("DateOrder", order) || order < 0 ||
        order > 2) {
        return std::nullopt;
    }
    m.dateOrder = static_cast<DateOrder>(order);
    const PlistValue* header = value.find("HasHeader");
    const PlistValue* income = value.find("IncomePositive");
    const PlistValue* decimal = value.find("Decimal");
    const PlistValue* thousands = value.find("Thousands");
    // Separators are single bytes: the decimal one is required, while an empty thousands text
    // means that there is none and is read back as 0.
    if (!header || !header->asBool() || !income || !income->asBool() || !decimal ||
        !decimal->asString() || decimal->asString()->size() != 1 || !thousands ||
        !thousands->asString() || thousands->asString()->size() > 1) {
        return std::nullopt;
    }
    m.hasHeader = *header->asBool();
    m.incomePositive = *income->asBool();
    m.decimalSeparator = decimal->asString()->front();
    m.thousandsSeparator = thousands->asString()->empty() ? 0 : thousands->asString()->front();
    return m;
}

// Identifies a bank's layout by its first row: the trimmed fields joined by the file's delimiter,
// such as Date;Details;Amount. The same header with another delimiter is therefore another layout.
std::string layoutKey(const CsvTable& table) {
    if (table.rows.empty()) {
        return {};
    }
    std::string key;
    for (const std::string& field : table.rows.front().fields) {
        if (!key.empty()) {
            key += table.delimiter;
        }
        key += trimmed(field);
    }
    return key;
}

// Gives nullopt both when the layout was not met before and when its stored mapping does not pass
// mappingFromValue; the caller guesses in either case.
std::optional<ImportMapping> rememberedMapping(const UserDefaults& defaults,
                                               const std::string& layout) {
    const PlistValue* all = settingValue(defaults, Setting::ImportMappings);
    const PlistValue* one = all && all->isDict() ? all->find(layout) : nullptr;
    return one ? mappingFromValue(*one) : std::nullopt;
}

void rememberMapping(UserDefaults& defaults, const std::string& layout,
                     const ImportMapping& mapping) {
    // readRows leaves the layout empty for a file without a header, whose first row is data and
    // would not come again.
    if (layout.empty()) {
        return;
    }
    const PlistValue* stored = settingValue(defaults, Setting::ImportMappings);
    // Starts from a copy of what is stored, so the mappings of other layouts are kept.
    PlistValue all = stored && stored->isDict() ? *stored : PlistValue();
    all.set(layout, mappingValue(mapping));
    setSetting(defaults, Setting::ImportMappings, std::move(all));
}

// Rules come back in their stored order, which findCategory relies on: the first that fits wins.
// Incomplete entries are skipped, as is an empty text, since that would be found in each
// description and catch all rows.
std::vector<CategoryRule> categoryRules(const UserDefaults& defaults) {
    std::vector<CategoryRule> rules;
    const PlistValue* stored = settingValue(defaults, Setting::ImportRules);
    const PlistArray* array = stored ? stored->asArray() : nullptr;
    if (!array) {
        return rules;
    }
    for (const PlistValue& entry : *array) {
        const PlistValue* contains = entry.find("Contains");
        const PlistValue* category = entry.find("Category");
        if (contains && contains->asString() && !contains->asString()->empty() && category &&
            category->asString()) {
            rules.push_back({*contains->asString(), *category->asString()});
        }
    }
    return rules;
}

// Replaces the stored list as a whole, in the order given; rules missing from `rules` are gone
// afterwards.
void storeCategoryRules(UserDefaults& defaults, const std::vector<CategoryRule>& rules) {
    PlistArray array;
    for (const CategoryRule& rule : rules) {
        PlistDict entry;
        entry.emplace_back("Contains", PlistValue(rule.contains));
        entry.emplace_back("Category", PlistValue(rule.category));
        array.emplace_back(std::move(entry));
    }
    setSetting(defaults, Setting::ImportRules, PlistValue(std::move(array)));
}

// The new rule replaces any rule with the same folded text and goes to the front, so the latest
// decision wins over older rules that also fit. After learning "coffee house", an older "coffee"
// still serves the other shops.
void learnCategoryRule(UserDefaults& defaults, const CategoryRule& rule) {
    std::vector<CategoryRule> rules = categoryRules(defaults);
    std::erase_if(rules, [&](const CategoryRule& r) {
        return lowered(r.contains) == lowered(rule.contains);
    });
    rules.insert(rules.begin(), rule);
    storeCategoryRules(defaults, rules);
}

// Picks the part of a description likely to come back in the next statement: the longest run of
// words without digits. "CARD 1234 COFFEE HOUSE 05/03" has the runs "CARD" and "COFFEE HOUSE" and
// gives the second. Card numbers and dates end a run because they differ from one payment to the
// next.
std::string learnedRuleText(std::string_view details) {
    const std::string_view whole = trimmed(details);
    // Words part at spaces, tabs and the ideographic space; a run ends at a word with an
    // ASCII or a full-width digit.
    const auto hasDigit = [](std::string_view word) {
        const std::string folded = lowered(word);  // full-width digits as ASCII ones
        return std::any_of(folded.begin(), folded.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto characters = [](std::string_view text) {
        // Counts characters rather than bytes by leaving out UTF-8 continuation bytes; otherwise
        // Japanese words would weigh three times as much as Latin ones.
        return std::count_if(text.begin(), text.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    std::string_view best;
    std::size_t runStart = std::string_view::npos;
    std::size_t runEnd = 0;
    std::size_t at = 0;
    const auto endRun = [&] {
        if (runStart != std::string_view::npos) {
            const std::string_view run = whole.substr(runStart, runEnd - runStart);
            // Strictly longer, so of two runs of equal length the first stays.
            if (characters(run) > characters(best)) {
                best = run;
            }
        }
        runStart = std::string_view::npos;
    };
    while (at < whole.size()) {
        // Either search may find nothing; npos is the largest value, so the smaller of the two is
        // the nearest separator, and limiting it to the size covers the last word.
        const std::size_t space =
            std::min(whole.find_first_of(" \t", at), whole.find("\xE3\x80\x80", at));
        const std::size_t end = std::min(space, whole.size());
        const std::string_view word = whole.substr(at, end - at);
        // Separators that follow each other give an empty word, which neither ends nor extends a
        // run.
        if (!word.empty()) {
            if (hasDigit(word)) {
                endRun();
            } else {
                if (runStart == std::string_view::npos) {
                    runStart = at;
                }
                runEnd = end;
            }
        }
        if (end == whole.size()) {
            break;
        }
        // Skips one byte for a space or tab and three for the ideographic space.
        at = end + (whole[end] == ' ' || whole[end] == '\t' ? 1 : 3);
    }
    // The last run has no word with a digit behind it to close it.
    endRun();
    // A run of one or two characters would be found in far too many descriptions, so the whole
    // text is used instead: "7-11 AB" stays as it is.
    return std::string(characters(best) >= 3 ? best : whole);
}

// The ids that banks gave to transactions filed before, per account, for recognising them when
// statements overlap. Entries of another type and empty ids are left out.
std::map<std::string, std::set<std::string>> filedTransactionIds(const UserDefaults& defaults) {
    std::map<std::string, std::set<std::string>> ids;
    const PlistValue* stored = settingValue(defaults, Setting::ImportTransactionIds);
    const PlistDict* accounts = stored ? stored->asDict() : nullptr;
    if (!accounts) {
        return ids;
    }
    for (const auto& [account, list] : *accounts) {
        const PlistArray* array = list.asArray();
        for (std::size_t i = 0; array && i < array->size(); ++i) {
            if (const std::string* id = (*array)[i].asString(); id && !id->empty()) {
                ids[account].insert(*id);
            }
        }
    }
    return ids;
}

// Adds the ids of the included rows to those stored, account by account. Accounts that do not
// occur in this import keep their lists untouched.
void rememberFiledTransactions(UserDefaults& defaults, const ImportPreview& filed) {
    const PlistValue* stored = settingValue(defaults, Setting::ImportTransactionIds);
    PlistValue all = stored && stored->isDict() ? *stored : PlistValue();
    std::map<std::string, std::vector<std::string>> added;
    for (const ImportRow& row : filed.rows) {
        if (row.include && !row.transactionId.empty()) {
            added[row.account].push_back(row.transactionId);
        }
    }
    // Rows from a CSV file carry no id, so for them the setting is not written at all.
    if (added.empty()) {
        return;
    }
    for (auto& [account, ids] : added) {
        // Oldest first: what is dropped beyond the limit is what a bank sends no more.
        const std::set<std::string> fresh(ids.begin(), ids.end());
        std::vector<std::string> kept;
        const PlistValue* list = all.find(account);
        const PlistArray* array = list ? list->asArray() : nullptr;
        for (std::size_t i = 0; array && i < array->size(); ++i) {
            // An id that comes again is left out here and appended below, which moves it to the
            // newest end. With a, b, c stored and b, d new, the list becomes a, c, b, d.
            if (const std::string* id = (*array)[i].asString(); id && !fresh.contains(*id)) {
                kept.push_back(*id);
            }
        }
        kept.insert(kept.end(), ids.begin(), ids.end());
        if (kept.size() > kTransactionIdsKept) {
            // The excess is taken from the front, where the oldest ids are: with a limit of 3, a,
            // c, b, d would lose a.
            kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kTransactionIdsKept));
        }
        PlistArray values;
        values.reserve(kept.size());
        for (std::string& id : kept) {
            values.emplace_back(std::move(id));
        }
        all.set(account, PlistValue(std::move(values)));
    }
    setSetting(defaults, Setting::ImportTransactionIds, std::move(all));
}

// --- Rows ---------------------------------------------------------------------------------

std::size_t ImportPreview::uncategorised() const {
    // These rows are marked for import but have no category yet, and recordsToFile leaves them
    // out, so a caller can use the count to ask for categories first.
    return static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [](const ImportRow& r) { return r.include && r.category < 0; }));
}

std::size_t ImportPreview::included() const {
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) { return r.include; }));
}

// Gathers what reading the rows needs from the book and the settings. Rules name their category,
// whereas the history holds indices into the category list, so the context fits only the list it
// was made with and must be made again after categories change.
ImportContext importContext(const Book& book, const UserDefaults& defaults) {
    ImportContext context;
    context.categories = book.categoryList();
    context.payways = book.paywayList();
    context.rules = categoryRules(defaults);
    context.filedTransactionIds = filedTransactionIds(defaults);
    DescriptionHistory history;
    history.readRecentItemsFromDefault(defaults);
    for (const auto& [details, entry] : history.commonDescriptionsDB()) {
        if (entry && entry->category >= 0) {
            // Folded once here, because findCategory compares these texts with the folded details
            // of each row.
            context.history.emplace_back(lowered(details), entry->category);
        }
    }
    return context;
}

namespace {

// The first entry whose folded name equals the wanted one, or -1. Differences in case or width
// between the file and the book do not matter.
int indexOfName(const std::vector<std::string>& names, std::string_view name) {
    const std::string wanted = lowered(trimmed(name));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (lowered(names[i]) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void findCategory(ImportRow& row, const std::string& columnName, const ImportContext& context) {
    // The income category is the last one. With an empty list this is -1: an income row then
    // counts as uncategorised, and no expense category passes the test below.
    const int income = static_cast<int>(context.categories.size()) - 1;
    if (row.income) {
        row.category = income;
        row.categorySource = CategorySource::income;
        return;
    }
    // An expense must not land in the income category, since a record's category is what makes it
    // income. This also turns down the -1 of a name that was not found.
    const auto expense = [&](int category) { return category >= 0 && category < income; };
    if (!columnName.empty()) {
        // A name that the book does not know is no error; the search goes on with the rules and
        // the history.
        if (const int found = indexOfName(context.categories, columnName); expense(found)) {
            row.category = found;
            row.categorySource = CategorySource::column;
            return;
        }
    }
    const std::string details = lowered(row.details);
    for (const CategoryRule& rule : context.rules) {
        if (details.find(lowered(rule.contains)) != std::string::npos) {
            // A rule whose category has since been renamed or deleted is passed over, and the next
            // rule that fits gets its turn.
            if (const int found = indexOfName(context.categories, rule.category); expense(found)) {
                row.category = found;
                row.categorySource = CategorySource::rule;
                return;
            }
        }
    }
    for (const auto& [text, category] : context.history) {
        // The history asks for the whole description, unlike the rules, which are content with a
        // part of it. When nothing fits, the row's category is left as it was.
        if (text == details && expense(category)) {
            row.category = category;
            row.categorySource = CategorySource::history;
            return;
        }
    }
}

namespace {

// Turns each row of the table into an ImportRow, or into an unreadable line that says why not, so
// no data row vanishes silently. It can stop early when the caller asks; the preview then covers
// only the rows before that point.
ImportPreview readRows(const CsvTable& table, const ImportMapping& mapping,
                       const ImportContext& context, ReadingSteps& steps) {
    ImportPreview preview;
    preview.delimiter = table.delimiter;
    preview.mapping = mapping;
    preview.unreadable = table.unreadable;
    // The key is left empty without a header, which keeps rememberMapping from storing one under a
    // row of data.
    preview.layout = mapping.hasHeader ? layoutKey(table) : std::string();
    std::size_t first = 0;
    if (mapping.hasHeader && !table.rows.empty()) {
        preview.header = table.rows.front().fields;
        first = 1;
    }
    // Without an amount column the amount comes from the debit and credit columns, of which one is
    // enough.
    const bool split = mapping.amountColumn < 0;
    // The highest column index a row must reach. Category and payway are left out on purpose: a
    // row without them can still be read.
    int needed = std::max({mapping.dateColumn, mapping.detailsColumn, mapping.amountColumn,
                           mapping.debitColumn, mapping.creditColumn});
    steps.part(400, 800, table.rows.size());
    for (std::size_t r = first; r < table.rows.size(); ++r) {
        if (!steps.at(r)) {
            break;
        }
        const CsvRow& source = table.rows[r];
        const auto unreadable = [&](UnreadableLine line) {
            line.line = source.line;
            preview.unreadable.push_back(unreadableLine(std::move(line)));
        };
        if (mapping.dateColumn < 0 ||
            (split && (mapping.debitColumn < 0 && mapping.creditColumn < 0))) {
            unreadable({.kind = UnreadableKind::noColumns});
            continue;
        }
        // `needed` is an index, so a row needs one field more: with index 4 as the highest, five
        // fields.
        if (static_cast<int>(source.fields.size()) <= needed) {
            unreadable({.kind = UnreadableKind::tooFewFields,
                        .fields = static_cast<int>(source.fields.size()),
                        .needed = needed + 1});
            continue;
        }
        ImportRow row;
        row.line = source.line;
        const std::string dateText = fieldOf(source, mapping.dateColumn);
        const auto date = parseStatementDate(dateText, mapping.dateOrder);
        if (!date) {
            unreadable(
                {.kind = UnreadableKind::notADate, .text = dateText, .order = mapping.dateOrder});
            continue;
        }
        row.date = *date;
        row.details = fieldOf(source, mapping.detailsColumn);
        double value = 0;
        if (!split) {
            auto amount = readAmount(fieldOf(source, mapping.amountColumn), mapping);
            if (auto* bad = std::get_if<UnreadableLine>(&amount)) {
                unreadable(std::move(*bad));
                continue;
            }
            // Some statements, those of credit cards for example, list spending as positive.
            // Turning the sign here lets all code below treat positive as income.
            value = mapping.incomePositive ? std::get<double>(amount) : -std::get<double>(amount);
        } else {
            const std::string debit = fieldOf(source, mapping.debitColumn);
            const std::string credit = fieldOf(source, mapping.creditColumn);
            if (debit.empty() == credit.empty()) {
                // Both filled is unclear; both empty is no movement at all.
                if (debit.empty()) {
                    unreadable({.kind = UnreadableKind::noDebitOrCredit});
                    continue;
                }
            }
            double sum = 0;
            bool bad = false;
            // The column decides the direction, not the sign in the field, since some banks write
            // debits as -30 and others as 30. When both are filled they are set off against each
            // other: credit 100 and debit 30 give an income of 70.
            for (const auto& [text, sign] : {std::pair{credit, 1.0}, std::pair{debit, -1.0}}) {
                if (text.empty()) {
                    continue;
                }
                auto amount = readAmount(text, mapping);
                if (auto* refused = std::get_if<UnreadableLine>(&amount)) {
                    unreadable(std::move(*refused));
                    bad = true;
                    break;
                }
                sum += sign * std::fabs(std::get<double>(amount));
            }
            // The `continue` has to stand out here, because inside the loop above it would only
            // move on to the other column.
            if (bad) {
                continue;
            }
            value = sum;
        }
        // Zero has no direction, so such a row could be neither income nor expense. Two equal
        // amounts in the debit and credit columns end here too.
        if (value == 0) {
            unreadable({.kind = UnreadableKind::zeroAmount});
            continue;
        }
        row.income = value > 0;
        row.amount = std::fabs(value);
        // Checks the amount without its sign, as it will be stored; the direction is kept in
        // `income`.
        if (const AmountCheck stored = checkStoredAmount(row.amount); !stored) {
            unreadable({.kind = UnreadableKind::amountNotStorable, .amountProblem = stored.reason});
            continue;
        }
        if (mapping.paywayColumn >= 0) {
            // A payway name not in the book falls back to the first payway, so the row is still
            // filed.
            row.payway =
                std::max(0, indexOfName(context.payways, fieldOf(source, mapping.paywayColumn)));
        }
        // Comes last because it reads the row's `income` and `details`. An unchosen category
        // column gives an empty name, which leads straight to the rules.
        findCategory(row, fieldOf(source, mapping.categoryColumn), context);
        preview.rows.push_back(std::move(row));
    }
    // Lines refused by the CSV parser and those refused here were appended one group after the
    // other; sorting brings them into the order of the file.
    std::stable_sort(
        preview.unreadable.begin(), preview.unreadable.end(),
        [](const UnreadableLine& a, const UnreadableLine& b) { return a.line < b.line; });
    return preview;
}

// Marks the rows that the book or an earlier row already holds, and leaves these out of the
// import. Category and payway are not compared, so a record moved to another category since the
// last import is still recognised.
void findDuplicates(ImportPreview& preview, Book& book, ReadingSteps& steps) {
    using Key = std::tuple<int, int, int, float, std::string>;
    std::set<Key> inBook;
    std::set<Key> inFile;
    std::set<MonthKey> loaded;
    steps.part(800, kImportSteps, preview.rows.size());
    std::size_t done = 0;
    for (ImportRow& row : preview.rows) {
        if (!steps.at(done++)) {
            return;
        }
        const MonthKey key = monthKey(row.date.year, row.date.month);
        // Each month is taken from the book once, when the first of its rows comes up; a month the
        // book cannot give simply adds no records.
        if (loaded.insert(key).second) {
            if (const auto list = book.monthListForYear(row.date.year, row.date.month)) {
                for (const RecordPtr& record : list->dataListArray()) {
                    inBook.insert({record->year(), record->month(), record->date(),
                                   record->amount(), record->details()});
                }
            }
        }
        // The amount is narrowed to float as records store it. Compared as a double, 12.1 from the
        // file would differ from the same 12.1 in the book.
        const Key rowKey{row.date.year, row.date.month, row.date.day,
                         static_cast<float>(row.amount), row.details};
        // A row with the bank's id was found a duplicate by its id (ofxStatementRows), or is
        // one of a record in the book; rows alike in one file are two transactions then.
        const bool earlier = !inFile.insert(rowKey).second && row.transactionId.empty();
        // A mark set earlier is kept, so running this again does not bring a duplicate back.
        // `include` is derived anew, however, and overwrites a choice made by hand.
        row.duplicate = row.duplicate || earlier || inBook.contains(rowKey);
        row.include = !row.duplicate;
    }
}

}  // namespace

ImportPreview readStatementRows(const CsvTable& table, const ImportMapping& mapping,
                                const ImportContext& context) {
    const ReadingProgress none;
    ReadingSteps steps(none);
    return readRows(table, mapping, context, steps);
}

// Does the duplicate search of previewStatement without progress, for a preview whose rows were
// made by readStatementRows, which does not look into the book.
void markDuplicates(ImportPreview& preview, Book& book) {
    const ReadingProgress none;
    ReadingSteps steps(none);
    findDuplicates(preview, book, steps);
}

RecordArray recordsToFile(const ImportPreview& preview) {
    RecordArray records;
    for (const ImportRow& row : preview.rows) {
        // Rows without a category are left out even when they are included, so ask uncategorised()
        // first if none may be lost.
        if (!row.include || row.category < 0) {
            continue;
        }
        // The amount goes in without a sign: whether a record is income shows only in its
        // category.
        records.push_back(PaymentData::fromArchive(row.date.year, row.date.month, row.date.day,
                                                   row.category, row.details,
                                                   static_cast<float>(row.amount), row.payway));
    }
    return records;
}

// Runs the whole reading: bytes to transactions or to a CSV table, then to rows, then the search
// for duplicates. Both kinds of file end in the same preview. Nothing is filed here; that takes
// recordsToFile and the book's import. A stop asked for through the progress gives a cancellation
// error and not a shorter preview.
Result<ImportPreview> previewStatement(std::string_view bytes, Book& book,
                                       const UserDefaults& defaults,
                                       const StatementOptions& options) {
    const ImportContext context = importContext(book, defaults);
    ReadingSteps steps(options.progress);
    ImportPreview preview;
    // Tested before any decoding, because an OFX file is text as well and would otherwise be split
    // as CSV.
    if (looksLikeOfx(bytes)) {
        auto transactions = readOfxTransactions(bytes);
        if (!transactions) {
            return transactions.error();
        }
        if (!steps.at(0)) {
            return Error::cancellation();
        }
        steps.part(400, 800, transactions->size());
        preview = ofxStatementRows(*transactions, context,
                                   [&](std::size_t done) { return steps.at(done); });
    } else {
        auto decoded = decodeStatementText(bytes, options.encoding);
        if (!decoded) {
            return decoded.error();
        }
        const CsvTable table = splitCsv(decoded->text, options.delimiter, steps);
        // Must come before the test for rows: a reading stopped early may have none yet and would
        // be reported as an empty file.
        if (steps.stopped()) {
            return Error::cancellation();
        }
        if (table.rows.empty()) {
            // Tells a file with nothing in it from one whose lines were all refused.
            return Error{{},
                         table.unreadable.empty() ? "the file holds no rows"
                                                  : "no row of the file could be read"};
        }
        // A mapping given by the caller wins over the one remembered for this header, and that one
        // over the guess.
        ImportMapping mapping =
            options.mapping
                ? *options.mapping
                : rememberedMapping(defaults, layoutKey(table)).value_or(guessMapping(table));
        preview = readRows(table, mapping, context, steps);
        // Set after readRows, which returns a new preview and knows nothing of the encoding.
        preview.encoding = decoded->encoding;
    }
    if (!steps.stopped()) {
        findDuplicates(preview, book, steps);
    }
    // finish() reports the last step, and the caller may still ask to stop at that call, so its
    // answer is checked too.
    if (steps.stopped() || !steps.finish()) {
        return Error::cancellation();
    }
    return preview;
}

}  // namespace ledgora
