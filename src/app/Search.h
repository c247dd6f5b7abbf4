#pragma once

#include "model/CivilDate.h"
#include "model/PaymentData.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

class Book;

// A search through every month of the book. Each condition that is set must hold; the words
// must all be in the details, compared without regard to case (of Latin, Greek and Cyrillic
// letters), to the marks of Latin letters (é is e, ß is ss) or to width (full-width letters and
// digits are the ASCII ones, half-width katakana the full-width ones); kana and kanji have no
// case.
struct SearchQuery {
    std::vector<std::string> words;
    std::optional<double> amountMin;
    std::optional<double> amountMax;
    std::set<int> categories;  // empty: any
    std::set<int> payways;     // empty: any
    std::optional<CivilDate> from;
    std::optional<CivilDate> to;
};

struct SearchResult {
    RecordArray records;  // in order of date, then as the month holds them
    double expense = 0;
    double income = 0;
    // Months that could not be read, so that a search never pretends they hold nothing.
    std::vector<std::string> unreadable;
};

// The words of `text` parted at white space (the ideographic space too).
std::vector<std::string> searchWords(std::string_view text);
// `text` as a search compares it: capitals lowered (Latin, Greek, Cyrillic), Latin letters
// without their marks (é as e, ł as l, ß as ss; combining marks dropped), full-width letters,
// digits and signs as ASCII, half-width katakana as full-width (with their sound marks). Bytes
// that are no UTF-8 stay as they are.
std::string searchFolded(std::string_view text);
bool matchesSearch(const PaymentData& record, const SearchQuery& query,
                   const std::vector<std::string>& foldedWords);

// Answers the query from the book's cached months, loading every month file on first use.
SearchResult searchBook(Book& book, const SearchQuery& query);

}  // namespace ledgora
