// Transactions as libofx may hand them over (any moment of posting, amounts that are NaN,
// infinite, huge or tiny, names and memos of any bytes and length, fields missing), read into
// rows as an OFX statement's are. Whatever they hold, every transaction is either a row or an
// unreadable line, once each and in order; a row is a record the book can hold (a real day of
// 1970 to 2100, an amount above zero that a month file holds, details in UTF-8, a category of
// the list); an unreadable line has its English reason; and a reading stopped half-way keeps
// what it read before.
#include "app/ImportReading.h"
#include "app/ImportStatement.h"
#include "calc/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const char* problem, int line) {
    std::fprintf(stderr, "ledgora fuzz: %s (transaction %d)\n", problem, line);
    std::abort();
}

std::time_t postedTime(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeIntegral<std::time_t>();
        case 3:
            // The last two thousand years gmtime can tell, and the first moments it cannot.
            return in.ConsumeIntegralInRange<std::time_t>(67'767'970'000'000'000,
                                                          67'768'036'191'680'000);
        case 1:
            // 1965 to 2105, where the edges of the range are.
            return in.ConsumeIntegralInRange<std::time_t>(-157'766'400, 4'260'211'200);
        default:
            // Near the ends of the range of time_t.
            return std::time_t{in.ConsumeIntegralInRange<std::int64_t>(-3, 3)} *
                   (std::numeric_limits<std::time_t>::max() / 3);
    }
}

double amountOf(FuzzedDataProvider& in) {
    constexpr double kSpecial[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        -0.0,
        0.0,
        std::numeric_limits<double>::denorm_min(),
        -1e-300,
        1e-46,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        16'777'216.0,
        -16'777'216.004,
        16'777'217.0,
        -0.01,
        1500.0,
    };
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return kSpecial[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
        case 1:
            return in.ConsumeFloatingPoint<double>();
        default:
            // Cents, as a statement writes them.
            return static_cast<double>(in.ConsumeIntegral<std::int32_t>()) / 100.0;
    }
}

std::optional<std::string> textOf(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::nullopt;
        case 1:
            return std::string();
        case 2:
            // Long names: a bank's run-on text.
            return std::string(in.ConsumeIntegralInRange<std::size_t>(1, 70'000),
                               static_cast<char>(in.ConsumeIntegral<std::uint8_t>()));
        default:
            return in.ConsumeRandomLengthString(64);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ledgora;
    FuzzedDataProvider in(data, size);
    std::vector<OfxTransaction> transactions;
    const std::size_t wanted = in.ConsumeIntegralInRange<std::size_t>(0, 40);
    while (transactions.size() < wanted && in.remaining_bytes() > 0) {
        OfxTransaction t;
        t.dateValid = in.ConsumeBool();
        t.posted = postedTime(in);
        t.amountValid = in.ConsumeBool();
        t.amount = amountOf(in);
        t.name = textOf(in);
        t.memo = textOf(in);
        t.fitid = textOf(in);
        if (in.ConsumeBool()) {
            t.account = in.ConsumeRandomLengthString(4);
        }
        transactions.push_back(std::move(t));
    }
    ImportContext context;
    context.categories = {"Food", "Rent", "Income"};
    context.payways = {"Cash", "Card"};
    context.rules = {{"a", "Food"}, {"\xE3\x81\x82", "Rent"}};
    context.history = {{"shop", 1}, {"", 0}};
    context.filedTransactionIds = {{"", {"1", "\xFF"}}, {"1", {"a"}}};
    const std::size_t stopAt = in.ConsumeIntegralInRange<std::size_t>(0, wanted + 1);
    const int count = static_cast<int>(transactions.size());

    for (const bool stopping : {false, true}) {
        const ImportPreview preview =
            stopping ? ofxStatementRows(transactions, context,
                                        [&](std::size_t done) { return done < stopAt; })
                     : ofxStatementRows(transactions, context);
        const int read = stopping ? std::min(count, static_cast<int>(stopAt)) : count;
        if (static_cast<int>(preview.rows.size() + preview.unreadable.size()) != read) {
            fail("transactions neither read nor listed as unreadable", read);
        }
        // Each transaction once, in order, as a row or as an unreadable line.
        std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
        std::set<std::pair<std::string, std::string>> ids;
        int last = 0;
        for (const ImportRow& row : preview.rows) {
            if (row.line <= last || row.line > read) {
                fail("a row out of order or from no transaction", row.line);
            }
            last = row.line;
            ++seen[static_cast<std::size_t>(row.line)];
            if (!std::isfinite(row.amount) || !(row.amount > 0) ||
                row.amount > kLargestStoredAmount || !(static_cast<float>(row.amount) > 0)) {
                fail("an amount a month file cannot hold", row.line);
            }
            if (row.date.year < 1970 || row.date.year > 2100 || row.date.month < 1 ||
                row.date.month > 12 || row.date.day < 1 ||
                row.date.day > daysInMonth(row.date.year, row.date.month)) {
                fail("a day that is none", row.line);
            }
            if (!isValidUtf8(row.details) || !isValidUtf8(row.account) ||
                !isValidUtf8(row.transactionId)) {
                fail("texts that are not UTF-8", row.line);
            }
            // A transaction id filed before or on an earlier row of its account: a duplicate.
            if (!row.transactionId.empty()) {
                const auto filed = context.filedTransactionIds.find(row.account);
                const bool again = !ids.insert({row.account, row.transactionId}).second ||
                                   (filed != context.filedTransactionIds.end() &&
                                    filed->second.contains(row.transactionId));
                if (row.duplicate != again || row.include == again) {
                    fail("a transaction id taken for another", row.line);
                }
            }
            const bool none = row.category < 0;
            if (row.category >= static_cast<int>(context.categories.size()) ||
                row.income != (row.category == 2) ||
                none != (row.categorySource == CategorySource::none)) {
                fail("a category outside the list", row.line);
            }
        }
        last = 0;
        for (const UnreadableLine& bad : preview.unreadable) {
            if (bad.line <= last || bad.line > read || !bad.transaction || bad.reason.empty() ||
                unreadableLine(bad).reason != bad.reason) {
                fail("an unreadable transaction without its number or reason", bad.line);
            }
            last = bad.line;
            if (++seen[static_cast<std::size_t>(bad.line)] != 1) {
                fail("a transaction both read and unreadable", bad.line);
            }
        }
    }
    return 0;
}
