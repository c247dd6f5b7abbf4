// Writing records out as CSV and as an accounting journal.
#include "app/Export.h"

#include <csv.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ledgora {

namespace {

// Returns `field` as one quoted CSV field. The buffer is sized for the worst case, where each byte
// is a quote; csv_write then tells the true length and resize cuts the rest. For a"b it allots 8
// bytes and keeps 6: "a""b".
std::string quoted(const std::string& field) {
    // csv_write quotes every field and doubles the quotes inside: at most 2 + 2n bytes.
    std::string out(2 + 2 * field.size(), '\0');
    const std::size_t size = csv_write(out.data(), out.size(), field.data(), field.size());
    out.resize(size);
    return out;
}

// An index without an entry is written as its number, so a record that points outside the list
// still exports.
std::string nameIn(const std::vector<std::string>& names, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
        return names[static_cast<std::size_t>(index)];
    }
    return std::to_string(index);
}

// Income is told by position alone: the last category is the income one. With three categories
// only index 2 counts, and with an empty list no record is income.
bool isIncome(const PaymentData& record, const ExportLists& lists) {
    return !lists.categories.empty() &&
           record.category() == static_cast<int>(lists.categories.size()) - 1;
}

// A name as a journal account: no colon (which parts accounts), no tab or run of spaces
// (which end the account), never empty.
std::string accountName(std::string name) {
    std::string out;
    for (const char c : name) {
        const char d = (c == ':' ? '-' : (c == '\t' || c == '\n' || c == '\r') ? ' ' : c);
        // Tabs and line ends have already become spaces here, so leading ones are dropped and a
        // mixed run shrinks to a single space.
        if (d == ' ' && (out.empty() || out.back() == ' ')) {
            continue;
        }
        out += d;
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out.empty() ? "Unnamed" : out;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string exportAmountText(double value) {
    // Narrowing to float first makes to_chars give the shortest text for the stored value: 0.1 is
    // written as 0.1, not with the digits a double would show.
    const float stored = static_cast<float>(value);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, stored);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
    // An expense of zero is negated by exportCsv and would read "-0".
    return text == "-0" ? "0" : text;
}

std::string exportCsv(const RecordArray& records, const ExportLists& lists) {
    std::string out = "Date,Category,Details,Amount,Payway\r\n";
    for (const RecordPtr& record : records) {
        const double amount =
            isIncome(*record, lists) ? record->amount() : -static_cast<double>(record->amount());
        out += std::to_string(record->year()) + "-" + twoDigits(record->month()) + "-" +
               twoDigits(record->date()) + "," +
               quoted(nameIn(lists.categories, record->category())) + "," +
               quoted(record->details()) + "," + exportAmountText(amount) + "," +
               quoted(nameIn(lists.payways, record->payway())) + "\r\n";
    }
    return out;
}

// The first posting carries the amount and the second none, so the program that reads the journal
// works out the balancing amount itself. The amount stays unsigned; the direction lies in which
// account comes first.
std::string exportJournal(const RecordArray& records, const ExportLists& lists) {
    std::string out;
    for (const RecordPtr& record : records) {
        std::string payee = record->details();
        // A line end inside the details would break the transaction's header line in two.
        for (char& c : payee) {
            if (c == '\n' || c == '\r' || c == '\t') {
                c = ' ';
            }
        }
        const std::string category = accountName(nameIn(lists.categories, record->category()));
        if (payee.find_first_not_of(' ') == std::string::npos) {
            payee = category;
        }
        const std::string asset = "Assets:" + accountName(nameIn(lists.payways, record->payway()));
        const bool income = isIncome(*record, lists);
        const std::string to = income ? asset : "Expenses:" + category;
        const std::string from = income ? "Income:" + category : asset;
        // Two spaces must stand between account and amount, since a single space counts as part of
        // the account name.
        out += std::to_string(record->year()) + "/" + twoDigits(record->month()) + "/" +
               twoDigits(record->date()) + " " + payee + "\n    " + to + "  " +
               exportAmountText(record->amount()) + "\n    " + from + "\n\n";
    }
    return out;
}

}  // namespace ledgora
