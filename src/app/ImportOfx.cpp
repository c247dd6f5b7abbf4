// Reading an OFX or QFX statement through libofx: its transactions become rows as a CSV
// file's do. libofx reads only from a file, so the bytes pass through a private temporary one.
#include "app/ImportStatement.h"

#include <libofx/libofx.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace ledgora {

namespace {

struct OfxState {
    const ImportContext* context = nullptr;
    ImportPreview* preview = nullptr;
    int count = 0;
};

int onTransaction(const OfxTransactionData data, void* user) {
    auto* state = static_cast<OfxState*>(user);
    ++state->count;
    const int number = state->count;
    const auto unreadable = [&](std::string reason) {
        state->preview->unreadable.push_back(
            {number, "transaction " + std::to_string(number) + ": " + std::move(reason)});
        return 0;
    };
    if (!data.date_posted_valid) {
        return unreadable("it has no date");
    }
    if (!data.amount_valid || !std::isfinite(data.amount)) {
        return unreadable("it has no amount");
    }
    std::tm day{};
    const std::time_t posted = data.date_posted;
    ::gmtime_r(&posted, &day);
    // libofx gives the moment at noon of the posting day when no time is given: the day in
    // UTC is the day written.
    const CivilDate date{day.tm_year + 1900, day.tm_mon + 1, day.tm_mday};
    if (date.year < 1970 || date.year > 2100) {
        return unreadable("its date is outside 1970 to 2100");
    }
    ImportRow row;
    row.line = number;
    row.date = date;
    std::string details = data.name_valid ? std::string(data.name) : std::string();
    if (data.memo_valid && std::string_view(data.memo) != details) {
        details += details.empty() ? std::string(data.memo) : " " + std::string(data.memo);
    }
    row.details = details;
    if (data.amount == 0) {
        return unreadable("the amount is zero");
    }
    row.income = data.amount > 0;
    row.amount = std::fabs(data.amount);
    // An OFX amount has cents; the month file keeps what a float holds.
    if (row.amount > 16'777'216.0) {
        return unreadable("the amount is beyond what a month file holds");
    }
    const int income = static_cast<int>(state->context->categories.size()) - 1;
    if (row.income) {
        row.category = income;
        row.categorySource = CategorySource::income;
    } else {
        // The rules and the history, as for a CSV row without a category column.
        CsvTable table;
        table.rows.push_back({0, {"Date", "Details", "Amount"}});
        table.rows.push_back({number,
                              {std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                                   std::to_string(date.day),
                               row.details, "-1"}});
        ImportMapping mapping;
        mapping.dateColumn = 0;
        mapping.detailsColumn = 1;
        mapping.amountColumn = 2;
        const ImportPreview one = readStatementRows(table, mapping, *state->context);
        if (!one.rows.empty()) {
            row.category = one.rows.front().category;
            row.categorySource = one.rows.front().categorySource;
        }
    }
    state->preview->rows.push_back(std::move(row));
    return 0;
}

}  // namespace

bool looksLikeOfx(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 4096);
    return head.find("OFXHEADER") != std::string_view::npos ||
           head.find("<OFX>") != std::string_view::npos ||
           head.find("<?OFX") != std::string_view::npos;
}

Result<ImportPreview> readOfxStatement(std::string_view bytes, const ImportContext& context) {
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
    ImportPreview preview;
    preview.encoding = "OFX";
    OfxState state{&context, &preview, 0};
    LibofxContextPtr ofx = libofx_get_new_context();
    ofx_set_transaction_cb(ofx, onTransaction, &state);
    libofx_proc_file(ofx, pattern.c_str(), AUTODETECT);
    libofx_free_context(ofx);
    ::unlink(pattern.c_str());
    if (preview.rows.empty() && preview.unreadable.empty()) {
        return Error{{}, "no transaction could be read from the OFX statement (is it whole?)"};
    }
    return preview;
}

}  // namespace ledgora
