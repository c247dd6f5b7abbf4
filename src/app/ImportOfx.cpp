// Reading an OFX or QFX statement through libofx: its transactions are copied as libofx gives
// them, then become rows as a CSV file's do. libofx reads only from a file, so the bytes pass
// through a private temporary one.
#include "app/ImportStatement.h"

#include "app/ImportReading.h"
#include "calc/Utf8.h"

#include <libofx/libofx.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace ledgora {

namespace {

// What libofx says of each transaction, copied as it is: what it means is read afterwards.
int onTransaction(const OfxTransactionData data, void* user) {
    auto* transactions = static_cast<std::vector<OfxTransaction>*>(user);
    OfxTransaction copy;
    copy.dateValid = data.date_posted_valid != 0;
    copy.posted = copy.dateValid ? data.date_posted : 0;
    copy.amountValid = data.amount_valid != 0;
    copy.amount = copy.amountValid ? data.amount : 0;
    if (data.name_valid) {
        copy.name = std::string(data.name);
    }
    if (data.memo_valid) {
        copy.memo = std::string(data.memo);
    }
    if (data.fi_id_valid) {
        copy.fitid = std::string(data.fi_id);
    }
    if (data.account_id_valid) {
        copy.account = std::string(data.account_id);
    }
    transactions->push_back(std::move(copy));
    return 0;
}

// A text of the statement as UTF-8: libofx passes on what the file holds, which is Latin-1 in
// some files that say nothing of their character set.
std::string utf8Text(const std::string& text) {
    if (isValidUtf8(text)) {
        return text;
    }
    std::string converted;
    converted.reserve(text.size() * 2);
    for (const char c : text) {
        appendUtf8(converted, static_cast<unsigned char>(c));  // a Latin-1 byte is its code point
    }
    return converted;
}

}  // namespace

ImportPreview ofxStatementRows(const std::vector<OfxTransaction>& transactions,
                               const ImportContext& context,
                               const std::function<bool(std::size_t done)>& step) {
    ImportPreview preview;
    preview.encoding = "OFX";
    const int income = static_cast<int>(context.categories.size()) - 1;
    // The ids seen on earlier transactions of the statement, per account.
    std::map<std::string, std::set<std::string>> seen;
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        if (step && !step(i)) {
            break;
        }
        const OfxTransaction& data = transactions[i];
        const int number = static_cast<int>(std::min<std::size_t>(i + 1, INT_MAX));
        const auto unreadable = [&](UnreadableLine line) {
            line.line = number;
            line.transaction = true;
            preview.unreadable.push_back(unreadableLine(std::move(line)));
        };
        if (!data.dateValid) {
            unreadable({.kind = UnreadableKind::noDate});
            continue;
        }
        if (!data.amountValid || !std::isfinite(data.amount)) {
            unreadable({.kind = UnreadableKind::noTransactionAmount});
            continue;
        }
        // libofx gives the moment at noon of the posting day when no time is given: the day in
        // UTC is the day written.
        std::tm day{};
        const std::time_t posted = data.posted;
        // The year as tm_year counts it (from 1900), which is near the end of int for the
        // largest moments gmtime tells.
        if (::gmtime_r(&posted, &day) == nullptr || day.tm_year < 1970 - 1900 ||
            day.tm_year > 2100 - 1900) {
            unreadable({.kind = UnreadableKind::dateOutOfRange});
            continue;
        }
        ImportRow row;
        row.line = number;
        row.date = CivilDate{day.tm_year + 1900, day.tm_mon + 1, day.tm_mday};
        const std::string name = data.name ? utf8Text(*data.name) : std::string();
        const std::string memo = data.memo ? utf8Text(*data.memo) : std::string();
        row.details = name;
        if (data.memo && memo != name) {
            row.details += row.details.empty() ? memo : " " + memo;
        }
        row.income = data.amount > 0;
        row.amount = std::fabs(data.amount);
        // An OFX amount has cents; the month file keeps what a float holds.
        if (row.amount > kLargestStoredAmount) {
            unreadable({.kind = UnreadableKind::amountNotStorable,
                        .amountProblem = AmountProblem::beyondStoredRange});
            continue;
        }
        if (static_cast<float>(row.amount) == 0) {
            unreadable({.kind = UnreadableKind::zeroAmount});
            continue;
        }
        if (row.income) {
            row.category = income;
            row.categorySource = CategorySource::income;
        } else {
            findCategory(row, {}, context);
        }
        if (data.fitid && !data.fitid->empty()) {
            row.account = data.account ? utf8Text(*data.account) : std::string();
            row.transactionId = utf8Text(*data.fitid);
            const auto filed = context.filedTransactionIds.find(row.account);
            row.duplicate = !seen[row.account].insert(row.transactionId).second ||
                            (filed != context.filedTransactionIds.end() &&
                             filed->second.contains(row.transactionId));
            row.include = !row.duplicate;
        }
        preview.rows.push_back(std::move(row));
    }
    return preview;
}

bool looksLikeOfx(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 4096);
    return head.find("OFXHEADER") != std::string_view::npos ||
           head.find("<OFX>") != std::string_view::npos ||
           head.find("<?OFX") != std::string_view::npos;
}

Result<std::vector<OfxTransaction>> readOfxTransactions(std::string_view bytes) {
    if (!looksLikeOfx(bytes)) {
        return Error{{}, "the file is no OFX statement"};
    }
    // The library's console messages would only confuse: what it could not read shows as
    // missing transactions and the message below.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg =
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg =
            ofx_ERROR_msg = 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "ledgora-ofx-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return Error{{}, "no temporary file could be made for reading the OFX statement"};
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(pattern.c_str());
            return Error{{}, "the OFX statement could not be passed on to its reader"};
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::vector<OfxTransaction> transactions;
    LibofxContextPtr ofx = libofx_get_new_context();
    ofx_set_transaction_cb(ofx, onTransaction, &transactions);
    libofx_proc_file(ofx, pattern.c_str(), AUTODETECT);
    libofx_free_context(ofx);
    ::unlink(pattern.c_str());
    if (transactions.empty()) {
        return Error{{}, "no transaction could be read from the OFX statement (is it whole?)"};
    }
    return transactions;
}

Result<ImportPreview> readOfxStatement(std::string_view bytes, const ImportContext& context) {
    auto transactions = readOfxTransactions(bytes);
    if (!transactions) {
        return transactions.error();
    }
    return ofxStatementRows(*transactions, context);
}

}  // namespace ledgora
