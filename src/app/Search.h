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
// must all be in the details, compared without regard to case (of ASCII and Latin letters;
// kana and kanji have none).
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

// The words of `text` parted at white space.
std::vector<std::string> searchWords(std::string_view text);
// `text` with its ASCII and Latin-1 letters (A–Z, À–Þ) lowered.
std::string searchFolded(std::string_view text);
bool matchesSearch(const PaymentData& record, const SearchQuery& query,
                   const std::vector<std::string>& foldedWords);

// Answers the query from the book's cached months, loading every month file on first use.
SearchResult searchBook(Book& book, const SearchQuery& query);

}  // namespace ledgora
