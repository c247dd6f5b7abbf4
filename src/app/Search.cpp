// The search through every month of the book.
#include "app/Search.h"

#include "app/Book.h"
#include "calc/Utf8.h"

#include <algorithm>
#include <iterator>

namespace ledgora {

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";

// The full-width katakana of the half-width forms U+FF61..U+FF9F, in order.
constexpr char32_t kFullWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
static_assert(std::size(kFullWidthKana) == 0xFF9F - 0xFF61 + 1);

// The kana a voiced (゛) or semi-voiced (゜) mark turns `kana` into, or 0.
char32_t withSoundMark(char32_t kana, bool semiVoiced) {
    const bool khst = (kana >= 0x30AB && kana <= 0x30C2 && (kana - 0x30AB) % 2 == 0) ||
                      kana == 0x30C4 || kana == 0x30C6 || kana == 0x30C8;
    const bool h = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
    if (semiVoiced) {
        return h ? kana + 2 : 0;
    }
    if (khst || h) {
        return kana + 1;
    }
    return kana == 0x30A6 ? 0x30F4 : 0;  // ウ゛ is ヴ
}

// The letter a search compares `c` as: the small letter of a capital (Latin, Greek,
// Cyrillic), ASCII for a full-width form.
char32_t foldedLetter(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
        c -= 0xFEE0;
    }
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs capitals and small letters, even-odd except in two runs.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
            return c % 2 == 1 ? c + 1 : c;
        }
        if (c == 0x178) {
            return 0xFF;
        }
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        return c % 2 == 0 ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return c + 0x20;
    }
    if (c == 0x3C2) {
        return 0x3C3;  // final sigma
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c == 0x3000) {
        return ' ';
    }
    return c;
}

// The letters without their marks that a small Latin letter with marks compares as (é as e,
// ł as l, ß as ss, æ as ae), or null for a letter that has none; combining marks (U+0300 to
// U+036F, as text in decomposed form holds them) compare as nothing.
const char* withoutMarks(char32_t c) {
    if (c >= 0x300 && c <= 0x36F) {
        return "";
    }
    if (c < 0xDF || c > 0x17F) {
        return nullptr;
    }
    // U+00DF..U+00FF, then the small letters of Latin Extended-A (U+0100..U+017F).
    static constexpr const char* kLatin1[] = {
        "ss", "a", "a", "a", "a", "a", "a", "ae",    "c", "e", "e", "e", "e", "i", "i",  "i", "i",
        "d",  "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y"};
    static_assert(std::size(kLatin1) == 0xFF - 0xDF + 1);
    if (c <= 0xFF) {
        return kLatin1[c - 0xDF];
    }
    static constexpr const char* kExtendedA[] = {
        "a", "a", "a",  "a",  "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
        "d", "d", "e",  "e",  "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
        "g", "g", "g",  "g",  "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
        "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
        "l", "l", "l",  "n",  "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
        "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
        "s", "s", "t",  "t",  "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
        "u", "u", "u",  "u",  "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s"};
    static_assert(std::size(kExtendedA) == 0x80);
    return kExtendedA[c - 0x100];
}

}  // namespace

std::vector<std::string> searchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ideographic = text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || ideographic) {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
            if (ideographic) {
                i += kIdeographicSpace.size() - 1;
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

std::string searchFolded(std::string_view text) {
    // Most details are ASCII: lowered in place up to the first other byte.
    std::string out(text);
    std::size_t i = 0;
    for (; i < out.size() && static_cast<unsigned char>(out[i]) < 0x80; ++i) {
        if (out[i] >= 'A' && out[i] <= 'Z') {
            out[i] = static_cast<char>(out[i] + 32);
        }
    }
    if (i == out.size()) {
        return out;
    }
    out.resize(i);
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++i;
            continue;
        }
        const Utf8Char decoded = decodeUtf8At(text, i);
        if (!decoded.valid) {
            out += text[i++];  // a byte that is no UTF-8 stays as it is
            continue;
        }
        i += decoded.length;
        char32_t point = decoded.code;
        if (point >= 0xFF61 && point <= 0xFF9F) {
            point = kFullWidthKana[point - 0xFF61];
            // A half-width sound mark follows its kana; together they are one full-width kana.
            if (i < text.size()) {
                const Utf8Char next = decodeUtf8At(text, i);
                if (next.code == 0xFF9E || next.code == 0xFF9F) {
                    if (const char32_t marked = withSoundMark(point, next.code == 0xFF9F)) {
                        point = marked;
                        i += next.length;
                    }
                }
            }
        }
        const char32_t letter = foldedLetter(point);
        if (const char* plain = withoutMarks(letter)) {
            out += plain;
        } else {
            appendUtf8(out, letter);
        }
    }
    return out;
}

bool matchesSearch(const PaymentData& record, const SearchQuery& query,
                   const std::vector<std::string>& foldedWords) {
    if (query.amountMin && record.amount() < *query.amountMin) {
        return false;
    }
    if (query.amountMax && record.amount() > *query.amountMax) {
        return false;
    }
    if (!query.categories.empty() && !query.categories.contains(record.category())) {
        return false;
    }
    if (!query.payways.empty() && !query.payways.contains(record.payway())) {
        return false;
    }
    const auto day = [](const CivilDate& d) { return d.year * 10000 + d.month * 100 + d.day; };
    const int date = record.year() * 10000 + record.month() * 100 + record.date();
    if ((query.from && date < day(*query.from)) || (query.to && date > day(*query.to))) {
        return false;
    }
    if (!foldedWords.empty()) {
        const std::string details = searchFolded(record.details());
        for (const std::string& word : foldedWords) {
            if (details.find(word) == std::string::npos) {
                return false;
            }
        }
    }
    return true;
}

SearchResult searchBook(Book& book, const SearchQuery& query) {
    SearchResult result;
    // Every month file is read once; afterwards the cache answers (a listing of the folder).
    for (const Error& error : book.readAllData()) {
        result.unreadable.push_back(error.describe());
    }
    std::vector<std::string> folded;
    for (const std::string& word : query.words) {
        folded.push_back(searchFolded(word));
    }
    const int income = static_cast<int>(book.categoryList().size()) - 1;
    for (const auto& [key, month] : book.monthLists()) {
        if (query.from && key < monthKey(query.from->year, query.from->month)) {
            continue;
        }
        if (query.to && key > monthKey(query.to->year, query.to->month)) {
            continue;
        }
        RecordArray found;
        for (const RecordPtr& record : month->dataListArray()) {
            if (matchesSearch(*record, query, folded)) {
                found.push_back(record);
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const RecordPtr& a, const RecordPtr& b) {
            return a->date() < b->date();
        });
        for (const RecordPtr& record : found) {
            (record->category() == income ? result.income : result.expense) += record->amount();
            result.records.push_back(record);
        }
    }
    return result;
}

}  // namespace ledgora
