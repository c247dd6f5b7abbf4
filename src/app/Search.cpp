// The search through every month of the book.
#include "app/Search.h"

#include "app/Book.h"

#include <algorithm>

namespace ledgora {

std::vector<std::string> searchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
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
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE (but ×) are the capitals of U+00E0..U+00FE.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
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
