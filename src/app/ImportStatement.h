#pragma once

#include "calc/AmountCheck.h"
#include "model/PaymentData.h"
#include "store/PropertyList.h"
#include "store/Result.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

class Book;
class UserDefaults;

// Reading a bank's statement (a CSV export, or an OFX/QFX file) into records to file: the
// text's encoding found and converted to UTF-8, the fields split as RFC 4180 says, each row
// read through a mapping of its columns, its category found, and rows already in the book
// marked. Nothing here writes: Book::importRecords files what the user confirmed.

// --- Text and fields --------------------------------------------------------------------

struct DecodedText {
    std::string text;      // UTF-8, without a byte-order mark
    std::string encoding;  // the name the text was read as ("UTF-8", "SHIFT_JIS", ...)
};

// `bytes` as UTF-8: a byte-order mark decides, else valid UTF-8 stays as it is, else the
// detector's guess (Shift_JIS, Latin-1, ...) is converted. `encoding`, when given, is taken
// instead of a guess. An encoding that is not known, or bytes that are not text in it, is
// an error saying which.
Result<DecodedText> decodeStatementText(std::string_view bytes, std::string_view encoding = {});

// One row of a CSV file with the line it began on (from 1).
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};
enum class DateOrder { YMD, DMY, MDY };

// Why a line could not be read; the values of UnreadableLine that each kind uses follow it.
enum class UnreadableKind {
    quoteOutOfPlace,    // a quotation mark inside an unquoted field (text: the CSV reader's words)
    quoteNotClosed,     // a quoted field still open at the end of the file
    noColumns,          // the mapping has no date or no amount column
    tooFewFields,       // fields, needed
    notADate,           // text, order
    noAmount,           // the amount field is empty
    notAnAmount,        // text
    notWithDecimal,     // text, decimal: other characters than digits and the separators
    amountRefused,      // text, amountProblem: the amount check refused the number
    noDebitOrCredit,    // neither column holds an amount
    zeroAmount,         //
    amountNotStorable,  // amountProblem: beyond what a month file holds
    noDate,             // an OFX transaction without a date
    noTransactionAmount,  // an OFX transaction without an amount, or one that is no number
    dateOutOfRange,       // an OFX transaction dated before 1970 or after 2100
};

// A line that could not be read, and why: `reason` in English words (what the command line
// prints), the kind and its values for a window to say it in the user's language. For an OFX
// statement the line is the number of the transaction (from 1) and `transaction` is set.
struct UnreadableLine {
    int line = 0;
    std::string reason{};
    UnreadableKind kind = UnreadableKind::noColumns;
    std::string text{};  // the field's text as the file holds it (or the CSV reader's words)
    int fields = 0;      // how many fields the line has
    int needed = 0;      // and how many the mapping needs
    DateOrder order = DateOrder::YMD;
    char decimal = '.';
    AmountProblem amountProblem = AmountProblem::none;
    bool transaction = false;
};
// An unreadable line with its English reason made from its kind and values.
UnreadableLine unreadableLine(UnreadableLine line);
struct CsvTable {
    char delimiter = ',';
    std::vector<CsvRow> rows;
    std::vector<UnreadableLine> unreadable;
};
// The delimiter among , ; tab | that parts the first line into the most fields (outside
// quotes), ',' when none does.
char guessDelimiter(std::string_view text);
// Splits `text` into rows (libcsv, strict quoting); a row with a quote out of place is
// listed as unreadable and the rows after it are read on. `delimiter` 0 guesses.
CsvTable parseCsv(std::string_view text, char delimiter = 0);

// --- Mapping ----------------------------------------------------------------------------

// Which column holds what (from 0; -1 for none), and how its texts are written.
struct ImportMapping {
    bool hasHeader = true;
    int dateColumn = -1;
    int detailsColumn = -1;
    // Either one amount column (signed), or a debit and a credit column.
    int amountColumn = -1;
    int debitColumn = -1;
    int creditColumn = -1;
    int categoryColumn = -1;  // by name
    int paywayColumn = -1;    // by name
    DateOrder dateOrder = DateOrder::YMD;
    char decimalSeparator = '.';
    char thousandsSeparator = ',';  // 0 for none
    // In one amount column: whether income is positive (a bank account) or negative (a card
    // statement, where expenses are positive).
    bool incomePositive = true;

    bool operator==(const ImportMapping&) const = default;
};

// A mapping guessed from the header's names ("Date", "Details", "Amount", "Debit",
// "Credit", "日付", "摘要", "お支払金額", ...), with the date order and separators the first
// rows suggest.
ImportMapping guessMapping(const CsvTable& table);
// The mapping as stored in the defaults, and back (nullopt when it is not one).
PlistValue mappingValue(const ImportMapping& mapping);
std::optional<ImportMapping> mappingFromValue(const PlistValue& value);
// The header line as the key a mapping is remembered under.
std::string layoutKey(const CsvTable& table);
// The mapping remembered for the file's layout, or nullopt; remembering replaces it.
std::optional<ImportMapping> rememberedMapping(const UserDefaults& defaults,
                                               const std::string& layout);
void rememberMapping(UserDefaults& defaults, const std::string& layout,
                     const ImportMapping& mapping);

// "details contains X → category Y", kept in the defaults; the first rule that matches wins.
struct CategoryRule {
    std::string contains;  // compared without regard to case
    std::string category;  // by name
    bool operator==(const CategoryRule&) const = default;
};
std::vector<CategoryRule> categoryRules(const UserDefaults& defaults);
void storeCategoryRules(UserDefaults& defaults, const std::vector<CategoryRule>& rules);
// Adds or replaces the rule for `contains` (a user's correction in the dialog).
void learnCategoryRule(UserDefaults& defaults, const CategoryRule& rule);
// What a rule learned from a row looks for in the details: the longest run of words without
// a digit (a date, a card or store number changes from one statement to the next, the payee
// does not), or the whole details when no such run has three characters.
std::string learnedRuleText(std::string_view details);

// Parsers of one field, exposed for the tests and the fuzz target.
std::optional<CivilDate> parseStatementDate(std::string_view text, DateOrder order);
// An amount as a statement writes it ("1.234,56", "(1,200)", "-980", "¥1,200", "1 200,00 €"):
// the separators of the mapping, then the strict amount check. The reason when refused.
Result<double> parseStatementAmount(std::string_view text, const ImportMapping& mapping);

// --- Rows to file -----------------------------------------------------------------------

enum class CategorySource { none, column, rule, history, income };

struct ImportRow {
    int line = 0;
    CivilDate date{};
    std::string details;
    double amount = 0;  // as stored: positive for an expense and for an income
    bool income = false;
    int category = -1;  // -1: none found, the user chooses
    CategorySource categorySource = CategorySource::none;
    int payway = 0;
    // An OFX transaction's account and the bank's id of it (empty for a CSV row, or when the
    // bank gives none).
    std::string account;
    std::string transactionId;
    // Same date, amount and details as a record of the book or an earlier row of the file;
    // for a row with a transaction id, that id filed before for its account or on an earlier
    // row (then two rows of the file are two transactions even where their texts are alike).
    bool duplicate = false;
    bool include = true;  // what will be filed: not for a duplicate unless chosen
};

struct ImportPreview {
    std::string encoding;
    char delimiter = ',';
    std::string layout;  // the header line (empty for OFX)
    ImportMapping mapping;
    std::vector<std::string> header;
    std::vector<ImportRow> rows;
    std::vector<UnreadableLine> unreadable;
    // How many rows still need a category before filing.
    std::size_t uncategorised() const;
    std::size_t included() const;
};

// What the rows are read against: the lists of names, the rules, the history.
struct ImportContext {
    std::vector<std::string> categories;  // the last is income
    std::vector<std::string> payways;
    std::vector<CategoryRule> rules;
    // details → category, from the description history
    std::vector<std::pair<std::string, int>> history;
    // account → the ids of its OFX transactions filed before
    std::map<std::string, std::set<std::string>> filedTransactionIds;
};
ImportContext importContext(const Book& book, const UserDefaults& defaults);

// Reads the table through the mapping: each row becomes an ImportRow or an unreadable line.
ImportPreview readStatementRows(const CsvTable& table, const ImportMapping& mapping,
                                const ImportContext& context);

// A transaction of an OFX/QFX statement, as its reader gives it.
struct OfxTransaction {
    bool dateValid = false;
    std::time_t posted = 0;  // the moment it was posted
    bool amountValid = false;
    double amount = 0;  // income positive
    std::optional<std::string> name;
    std::optional<std::string> memo;
    std::optional<std::string> fitid;    // the bank's own id of the transaction
    std::optional<std::string> account;  // the account it belongs to
};
// The transactions of an OFX/QFX file (libofx), or an error saying why none could be read.
Result<std::vector<OfxTransaction>> readOfxTransactions(std::string_view bytes);
// The transactions as rows, or as unreadable lines whose line is the transaction's number
// (from 1). A transaction whose id was filed before for its account (the context), or was
// given to an earlier transaction of the account, is a duplicate. `step`, when given, hears how
// many were read now and then, and stops the reading when it answers false (the preview then holds
// what was read before).
ImportPreview ofxStatementRows(const std::vector<OfxTransaction>& transactions,
                               const ImportContext& context,
                               const std::function<bool(std::size_t done)>& step = {});
// Both: the rows of an OFX/QFX file.
Result<ImportPreview> readOfxStatement(std::string_view bytes, const ImportContext& context);
// True when the bytes look like OFX (an OFXHEADER line or an <OFX> element).
bool looksLikeOfx(std::string_view bytes);

// Marks the rows that match a record of the book, or an earlier row (loading each month the
// rows fall in). A duplicate is not included.
void markDuplicates(ImportPreview& preview, Book& book);

// Remembers the transaction ids of the included rows of a filed statement for their accounts,
// so that a statement holding them again marks them as duplicates whatever their texts say
// then. The latest kTransactionIdsKept of an account are kept.
inline constexpr std::size_t kTransactionIdsKept = 10'000;
void rememberFiledTransactions(UserDefaults& defaults, const ImportPreview& filed);
std::map<std::string, std::set<std::string>> filedTransactionIds(const UserDefaults& defaults);

// Reports how far a reading has come (done of total, done == total at the end); answering
// false stops it.
using ReadingProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The records of the included rows (every one must have a category).
RecordArray recordsToFile(const ImportPreview& preview);

// The whole reading of a statement file: its bytes decoded, split, mapped (the given one,
// else the one remembered for its layout, else a guess) and checked against the book.
struct StatementOptions {
    std::string encoding;  // empty: detect
    char delimiter = 0;    // 0: guess
    std::optional<ImportMapping> mapping;
    // Called now and then (at most about a hundred times) while the rows are split, read and
    // checked for duplicates; empty for no reports. When it answers false the reading stops
    // and previewStatement answers Error::cancellation().
    ReadingProgress progress;
};
Result<ImportPreview> previewStatement(std::string_view bytes, Book& book,
                                       const UserDefaults& defaults,
                                       const StatementOptions& options);

}  // namespace ledgora
