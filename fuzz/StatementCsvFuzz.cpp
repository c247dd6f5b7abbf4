// Bytes read as a bank's CSV statement: decoded, split, mapped by the guess from its header
// and read into rows. Whatever the bytes, every row read is a record the book can hold (a
// real day, an amount above zero that a month file holds) from a line of the input, and every
// line that was not read is listed with a line number and a reason.
#include "app/ImportStatement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* problem, int line) {
    std::fprintf(stderr, "ledgora fuzz: %s (line %d)\n", problem, line);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ledgora;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = decodeStatementText(bytes);
    if (!decoded) {
        return 0;
    }
    const CsvTable table = parseCsv(decoded->text);
    const int lines =
        static_cast<int>(std::count(decoded->text.begin(), decoded->text.end(), '\n')) + 1;
    ImportContext context;
    context.categories = {"Food", "Rent", "Income"};
    context.payways = {"Cash", "Card"};
    context.rules = {{"a", "Food"}};
    ImportMapping mapping = guessMapping(table);
    for (int pass = 0; pass < 2; ++pass) {
        const ImportPreview preview = readStatementRows(table, mapping, context);
        for (const ImportRow& row : preview.rows) {
            if (row.line < 1 || row.line > lines) {
                fail("a row from no line of the input", row.line);
            }
            if (!(row.amount > 0) || row.amount > 16'777'216.0 || !std::isfinite(row.amount)) {
                fail("an amount a month file cannot hold", row.line);
            }
            if (row.date.year < 1970 || row.date.year > 2100 || row.date.month < 1 ||
                row.date.month > 12 || row.date.day < 1 ||
                row.date.day > daysInMonth(row.date.year, row.date.month)) {
                fail("a day that is none", row.line);
            }
            if (row.category >= static_cast<int>(context.categories.size()) ||
                (row.income && row.category != 2)) {
                fail("a category outside the list", row.line);
            }
        }
        for (const UnreadableLine& bad : preview.unreadable) {
            if (bad.line < 1 || bad.line > lines || bad.reason.empty()) {
                fail("an unreadable line without a number or a reason", bad.line);
            }
        }
        // The other form of the amounts: debit and credit in the columns of the amount.
        mapping.debitColumn = mapping.amountColumn;
        mapping.creditColumn = mapping.detailsColumn;
        mapping.amountColumn = -1;
        mapping.decimalSeparator = ',';
        mapping.thousandsSeparator = '.';
    }
    return 0;
}
