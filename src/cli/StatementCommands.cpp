// The commands that take records in and out of the book and search all of it: import (a
// bank's CSV or OFX statement), export (CSV or an accounting journal) and search.
#include "cli/Cli.h"

#include "app/Export.h"
#include "app/ImportStatement.h"
#include "app/Search.h"
#include "calc/AmountCheck.h"
#include "calc/StringUtility.h"
#include "cli/CliApp.h"
#include "store/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <tuple>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

// Folds both sides with the folding that search uses, so names and option words compare by the
// same rule.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return searchFolded(a) == searchFolded(b);
}

// A column counted from 1, as a user counts them; stored from 0.
int requireColumn(const CommandLine& line, const std::string& option, int current) {
    // Column 3 as typed becomes 2. Without the option the current column stays, and that includes
    // -1, which importStatement treats as no column.
    const auto text = line.value(option);
    return text ? requireIntIn(*text, option, 1, 1000) - 1 : current;
}

// Takes the words tab, space and, where allowed, none, or else one character. The quote and the
// line ends are refused because CSV needs them itself. The size is counted in bytes, so a
// character that takes several bytes in UTF-8 is refused too.
char requireSeparator(const std::string& text, const std::string& option, bool noneAllowed) {
    if (text == "tab") {
        return '\t';
    }
    if (noneAllowed && text == "none") {
        // The caller also uses 0 for an option that was not given. It must look at the optional
        // text, not at this character, to tell the two apart.
        return 0;
    }
    if (text == "space") {
        return ' ';
    }
    if (text.size() != 1 || text == "\"" || text == "\n" || text == "\r") {
        throw UsageError{option + " must be one character" +
                         std::string(noneAllowed ? ", space or none" : " or tab") + ", not " +
                         inQuotes(text)};
    }
    return text.front();
}

// Gives nothing when the option is absent. Otherwise it takes a full day with the year first, or a
// month alone, for which end picks the last day in place of the first.
std::optional<CivilDate> requireDay(const CommandLine& line, const std::string& option, bool end) {
    const auto text = line.value(option);
    if (!text) {
        return std::nullopt;
    }
    // The first separator must come after four characters, so a short year such as 24/1/5 is not
    // taken even if the parser can read it.
    if (const auto date = parseStatementDate(*text, DateOrder::YMD);
        date && text->find_first_of("/-.") == 4) {
        return date;
    }
    // A month alone: from its first day, to its last.
    const std::size_t cut = text->find_first_of("/-");
    // A cut at 4 means the text has at least five characters, so substr(5) cannot throw. For
    // "2024/02" the result is February 1, or February 29 with end set; for "2023/02" the end is
    // February 28.
    if (cut == 4) {
        const auto year = parseInt(text->substr(0, 4));
        const auto month = parseInt(text->substr(5));
        if (year && month && *year >= kFirstYear && *year <= kLastYear && *month >= 1 &&
            *month <= 12) {
            return CivilDate{*year, *month, end ? daysInMonth(*year, *month) : 1};
        }
    }
    throw UsageError{option + " " + inQuotes(*text) +
                     " is no day or month (YYYY/MM/DD or YYYY/MM, 1970 to 2100)"};
}

// The duplicate test comes first, so a duplicate row without a category is shown as a duplicate. A
// negative category means that none was found.
std::string rowStatus(const ImportRow& row) {
    if (row.duplicate) {
        return row.include ? "duplicate, included" : "duplicate, skipped";
    }
    if (row.category < 0) {
        return "no category";
    }
    return "new";
}

}  // namespace

// Checks the options, reads the file, starts up, and builds a preview from OFX or CSV. Duplicates
// and fallbacks are then settled on the rows of the preview. A dry run shows it and stops;
// otherwise it is refused as a whole or its records are filed in one call.
int Cli::importStatement(const CommandLine& line) {
    requirePositionals(line, 1, 1, "import");
    const std::string file = line.positionals[0];
    // What needs no data folder is checked first.
    ImportMapping overrides;
    std::optional<DateOrder> order;
    if (const auto text = line.value("--date-order")) {
        const std::string upper = *text;
        if (equalIgnoringCase(upper, "YMD")) {
            order = DateOrder::YMD;
        } else if (equalIgnoringCase(upper, "DMY")) {
            order = DateOrder::DMY;
        } else if (equalIgnoringCase(upper, "MDY")) {
            order = DateOrder::MDY;
        } else {
            throw UsageError{"--date-order must be YMD, DMY or MDY, not " + inQuotes(*text)};
        }
    }
    const auto decimal = line.value("--decimal");
    const auto thousands = line.value("--thousands");
    const char decimalSeparator = decimal ? requireSeparator(*decimal, "--decimal", false) : 0;
    const char thousandsSeparator =
        thousands ? requireSeparator(*thousands, "--thousands", true) : 0;
    // With the same character for both, "1,234" could be read as a thousand or as a fraction.
    if (decimal && thousands && decimalSeparator == thousandsSeparator) {
        throw UsageError{"--decimal and --thousands must differ"};
    }
    const char delimiter = line.has("--delimiter")
                               ? requireSeparator(*line.value("--delimiter"), "--delimiter", false)
                               : 0;
    // Once this has passed, one of the two options implies the other, so the code below needs to
    // test --debit-column alone.
    if (line.has("--debit-column") != line.has("--credit-column")) {
        throw UsageError{"--debit-column and --credit-column go together"};
    }
    if (line.has("--amount-column") && line.has("--debit-column")) {
        throw UsageError{"--amount-column excludes --debit-column and --credit-column"};
    }
    std::vector<std::pair<std::string, std::string>> rules;
    if (const auto rule = line.value("--rule")) {
        // The last equals sign splits the rule, so the text may hold one itself: "A=B=Food" looks
        // for "A=B" and files under "Food". An empty text or an empty category is refused.
        const std::size_t equals = rule->rfind('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == rule->size()) {
            throw UsageError{"--rule must be TEXT=CATEGORY, not " + inQuotes(*rule)};
        }
        rules.emplace_back(rule->substr(0, equals), rule->substr(equals + 1));
    }
    // Read before startUp, so a file that cannot be read ends the command before the book is
    // opened.
    const FileContents contents = readWholeFile(file);
    if (contents.failure) {
        return dataProblem(Errors{contents.failure->error});
    }
    // A view into contents, not a copy: contents has to stay alive and unchanged while bytes is in
    // use.
    const std::string_view bytes(reinterpret_cast<const char*>(contents.bytes.data()),
                                 contents.bytes.size());
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    Book& book = controller_->book();
    // The rule given is checked against the lists, then kept for every later import.
    for (const auto& [contains, category] : rules) {
        const int index = listIndex(category, true, "--rule");
        // Must come before importContext reads the defaults below, so that the rule can count for
        // this import as well. The name is taken from the category list, not from the command
        // line, where a number or other letter case may stand for it.
        learnCategoryRule(*defaults_,
                          {contains, controller_->categoryList()[static_cast<std::size_t>(index)]});
    }
    // -1: none given.
    const int fallbackCategory =
        line.has("--category") ? listIndex(*line.value("--category"), true, "--category") : -1;
    const int fallbackPayway =
        line.has("--payway") ? listIndex(*line.value("--payway"), false, "--payway") : -1;

    ImportPreview preview;
    const ImportContext context = importContext(book, *defaults_);
    // The content decides the format, not the extension of the file. The column and separator
    // options play no part for OFX; they are applied in the CSV branch.
    if (looksLikeOfx(bytes)) {
        auto ofx = readOfxStatement(bytes, context);
        if (!ofx) {
            return dataProblem(Errors{Error{file, ofx.error().message}});
        }
        preview = std::move(*ofx);
    } else {
        auto decoded = decodeStatementText(bytes, line.value("--encoding").value_or(""));
        if (!decoded) {
            return dataProblem(Errors{Error{file, decoded.error().message}});
        }
        const CsvTable table = parseCsv(decoded->text, delimiter);
        if (table.rows.empty()) {
            return dataProblem(Errors{Error{file, "the file holds no rows"}});
        }
        // Three layers, the later ones winning: a guess from the table, the mapping remembered for
        // this layout in place of the guess, and then the options given on the command line.
        ImportMapping mapping =
            rememberedMapping(*defaults_, layoutKey(table)).value_or(guessMapping(table));
        if (line.has("--no-header")) {
            mapping.hasHeader = false;
        }
        mapping.dateColumn = requireColumn(line, "--date-column", mapping.dateColumn);
        mapping.detailsColumn = requireColumn(line, "--details-column", mapping.detailsColumn);
        if (line.has("--amount-column")) {
            mapping.amountColumn = requireColumn(line, "--amount-column", -1);
            // One amount column and the debit and credit pair exclude each other. Setting one
            // clears the other, or a remembered mapping could leave both in force.
            mapping.debitColumn = mapping.creditColumn = -1;
        }
        if (line.has("--debit-column")) {
            mapping.amountColumn = -1;
            mapping.debitColumn = requireColumn(line, "--debit-column", -1);
            mapping.creditColumn = requireColumn(line, "--credit-column", -1);
        }
        mapping.categoryColumn = requireColumn(line, "--category-column", mapping.categoryColumn);
        mapping.paywayColumn = requireColumn(line, "--payway-column", mapping.paywayColumn);
        if (order) {
            mapping.dateOrder = *order;
        }
        if (decimal) {
            mapping.decimalSeparator = decimalSeparator;
            // The new decimal separator may be what the mapping uses for thousands. That one then
            // gives way: with --decimal "," thousands become ".", and with any other decimal
            // character they become ",".
            if (!thousands && mapping.thousandsSeparator == decimalSeparator) {
                mapping.thousandsSeparator = decimalSeparator == ',' ? '.' : ',';
            }
        }
        // Tests the option and not the character, because none is stored as 0 and has to replace
        // the separator of the mapping too.
        if (thousands) {
            mapping.thousandsSeparator = thousandsSeparator;
        }
        if (line.has("--expenses-positive")) {
            mapping.incomePositive = false;
        }
        // Checked after every layer has been applied. A date column is needed, and either an
        // amount column or both debit and credit; -1 marks one that is still unknown.
        if (mapping.dateColumn < 0 ||
            (mapping.amountColumn < 0 && (mapping.debitColumn < 0 || mapping.creditColumn < 0))) {
            throw UsageError{"no date or amount column was found in the header of " + file +
                             ": give --date-column and --amount-column (or --debit-column and "
                             "--credit-column)"};
        }
        preview = readStatementRows(table, mapping, context);
        preview.encoding = decoded->encoding;
    }
    // Has to run before the loop, which relies on the duplicate marks to decide what
    // --include-duplicates brings back.
    markDuplicates(preview, book);
    for (ImportRow& row : preview.rows) {
        // The duplicate mark stays on a row that is included again, so it is shown as "duplicate,
        // included" and is left out of the skipped count.
        if (row.duplicate && line.has("--include-duplicates")) {
            row.include = true;
        }
        // The fallback category fills gaps and leaves a category already found alone. The fallback
        // payway replaces the payway of every row, but not when the statement has a payway column
        // of its own.
        if (row.category < 0 && fallbackCategory >= 0) {
            row.category = fallbackCategory;
        }
        if (fallbackPayway >= 0 && preview.mapping.paywayColumn < 0) {
            row.payway = fallbackPayway;
        }
    }

    const bool dryRun = line.has("--dry-run");
    // Counted after the fallbacks, so that a row which --category has just filled does not block
    // the import.
    const std::size_t uncategorised = preview.uncategorised();
    const auto& categories = controller_->categoryList();
    const auto& payways = controller_->paywayList();
    // A row without a category has the index -1 and is shown as "?".
    const auto nameOf = [](const std::vector<std::string>& names, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < names.size()
                   ? names[static_cast<std::size_t>(index)]
                   : std::string("?");
    };
    // The preview: every row as it would be filed, then the lines that could not be read.
    nlohmann::json rows = nlohmann::json::array();
    for (const ImportRow& row : preview.rows) {
        // JSON collects the rows for a dry run and for a real import alike; as text they are
        // listed in a dry run alone.
        if (json_) {
            rows.push_back({{"line", row.line},
                            {"year", row.date.year},
                            {"month", row.date.month},
                            {"date", row.date.day},
                            {"category", row.category},
                            {"details", row.details},
                            {"amount", amountJson(static_cast<float>(row.amount))},
                            {"payway", row.payway},
                            {"duplicate", row.duplicate},
                            {"included", row.include}});
        } else if (dryRun) {
            result_ << row.line << "\t" << row.date.year << "/" << row.date.month << "/"
                    << row.date.day << "\t" << nameOf(categories, row.category) << "\t"
                    << escapedText(row.details) << "\t"
                    << amountText(static_cast<float>(row.amount)) << "\t"
                    << nameOf(payways, row.payway) << "\t" << rowStatus(row) << "\n";
        }
    }
    nlohmann::json unreadable = nlohmann::json::array();
    for (const UnreadableLine& bad : preview.unreadable) {
        if (json_) {
            unreadable.push_back({{"line", bad.line}, {"reason", bad.reason}});
        } else if (dryRun) {
            result_ << bad.line << "\tunreadable: " << escapedText(bad.reason) << "\n";
        }
    }
    // Counts the duplicates that are left out. Of five duplicates none is counted as skipped when
    // --include-duplicates is given.
    const std::size_t duplicates = static_cast<std::size_t>(
        std::count_if(preview.rows.begin(), preview.rows.end(),
                      [](const ImportRow& row) { return row.duplicate && !row.include; }));
    // Takes whole phrases for one and for many, so the verb can change with the number: "1 row
    // has", "2 rows have".
    const auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    const std::string tail = " (" + counted(duplicates, "duplicate", "duplicates") + " skipped, " +
                             counted(preview.unreadable.size(), "line", "lines") + " unreadable)";
    // A dry run returns before the refusals and the filing. It succeeds even when lines are
    // unreadable or rows lack a category, since showing these is its purpose.
    if (dryRun) {
        if (json_) {
            output().json({{"file", file},
                           {"encoding", preview.encoding},
                           {"rows", rows},
                           {"unreadable", unreadable},
                           {"wouldImport", preview.included()},
                           {"uncategorised", uncategorised}});
        } else {
            result_ << "would import " << counted(preview.included(), "record", "records") << tail
                    << "\n";
        }
        return kExitSuccess;
    }
    // Nothing is filed while a line is unreadable or a row has no category, unless asked.
    Errors refusals;
    // Both kinds of refusal are gathered before returning, so one run tells the user everything
    // that stands in the way.
    if (!preview.unreadable.empty() && !line.has("--skip-unreadable")) {
        for (const UnreadableLine& bad : preview.unreadable) {
            refusals.push_back(
                Error{file, "line " + std::to_string(bad.line) + " cannot be read: " + bad.reason});
        }
        refusals.push_back(Error{file,
                                 "nothing was imported: the lines above cannot be "
                                 "read; give --skip-unreadable to import the others"});
    }
    if (uncategorised > 0) {
        refusals.push_back(
            Error{file, "nothing was imported: " + counted(uncategorised, "row has", "rows have") +
                            " no category (see them with --dry-run): give --category N|NAME "
                            "or a --rule TEXT=CATEGORY"});
    }
    if (!refusals.empty()) {
        return dataProblem(refusals);
    }
    const RecordArray records = recordsToFile(preview);
    std::optional<std::uint64_t> snapshot;
    // When nothing is left to file, as when every row is a skipped duplicate, no import is made
    // and there is no snapshot. The command still succeeds and reports 0 records.
    if (!records.empty()) {
        auto filed = controller_->importRecords(records);
        if (!filed) {
            return dataProblem(Errors{filed.error()});
        }
        snapshot = filed->sequence;
    }
    // Reached only when the filing did not fail, so a mapping or transactions from a failed import
    // are not remembered. The mapping is stored under the layout of this statement, for
    // rememberedMapping to find at the next one.
    rememberMapping(*defaults_, preview.layout, preview.mapping);
    rememberFiledTransactions(*defaults_, preview);
    done_ = "the records are imported";
    if (json_) {
        output().json({{"file", file},
                       {"encoding", preview.encoding},
                       {"rows", rows},
                       {"unreadable", unreadable},
                       {"imported", records.size()},
                       {"snapshot", snapshot ? nlohmann::json(*snapshot) : nlohmann::json()}});
    } else {
        result_ << "imported " << counted(records.size(), "record", "records") << tail;
        // The sequence number of the snapshot is what the restore command needs to undo this
        // import, so the hint is left out when nothing was filed.
        if (snapshot) {
            result_ << "; undo with: ledgora-cli restore --snapshot " << *snapshot;
        }
        result_ << "\n";
    }
    return kExitSuccess;
}

// Builds the part of a query that needs no book: words, amounts and dates. Both callers run it
// before startUp, so a usage error ends the command early, and fill in categories and payways
// afterwards. Positionals before firstWord are skipped.
SearchQuery Cli::searchQuery(const CommandLine& line, std::size_t firstWord) {
    SearchQuery query;
    for (std::size_t i = firstWord; i < line.positionals.size(); ++i) {
        for (std::string& word : searchWords(line.positionals[i])) {
            query.words.push_back(std::move(word));
        }
    }
    // These words join those of the positionals in one list, so the search makes no difference
    // between the two sources.
    if (const auto text = line.value("--details")) {
        for (std::string& word : searchWords(*text)) {
            query.words.push_back(std::move(word));
        }
    }
    if (const auto maximum = line.value("--amount-max")) {
        query.amountMax = requireFloat(asciiAmountText(*maximum), "--amount-max");
    }
    if (const auto minimum = line.value("--amount-min")) {
        query.amountMin = requireFloat(asciiAmountText(*minimum), "--amount-min");
    }
    query.from = requireDay(line, "--from", false);
    query.to = requireDay(line, "--to", true);
    // The tuples compare year first, then month, then day. Equal days pass, and since a month
    // alone widens to its ends, --from 2024/03 --to 2024/03 covers March 1 to 31.
    if (query.from && query.to &&
        std::tie(query.to->year, query.to->month, query.to->day) <
            std::tie(query.from->year, query.from->month, query.from->day)) {
        throw UsageError{"--to is before --from"};
    }
    return query;
}

// Needs the lists of the controller, so it must run after startUp. An absent option gives an empty
// set, and a word given twice counts once.
std::set<int> Cli::searchIndices(const CommandLine& line, const char* option, bool category) {
    std::set<int> indices;
    const auto text = line.value(option);
    if (!text) {
        return indices;
    }
    // A whole name with spaces stands for itself; else the words are names or numbers.
    const auto& names = category ? controller_->categoryList() : controller_->paywayList();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equalIgnoringCase(names[i], *text)) {
            return {static_cast<int>(i)};
        }
    }
    for (const std::string& word : searchWords(*text)) {
        indices.insert(listIndex(word, category, option));
    }
    return indices;
}

// Prints what was found even when some months could not be read, and then tells of the gap through
// warnings and the exit code.
int Cli::search(const CommandLine& line) {
    SearchQuery query = searchQuery(line, 0);
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    query.categories = searchIndices(line, "--category", true);
    query.payways = searchIndices(line, "--payway", false);
    const SearchResult found = searchBook(controller_->book(), query);
    // The totals as the sums of the amounts printed, as list's are.
    const double expense = roundedTotal(found.expense, found.records);
    const double income = roundedTotal(found.income, found.records);
    if (json_) {
        nlohmann::json records = nlohmann::json::array();
        for (const RecordPtr& record : found.records) {
            records.push_back(recordJson(*record, indexOf(record)));
        }
        // The totals are formatted by numberText and parsed back, so JSON carries the same digits
        // as the text output and not the longer tail a double can have.
        output().json({{"records", records},
                       {"count", found.records.size()},
                       {"expense", nlohmann::json::parse(numberText(expense))},
                       {"income", nlohmann::json::parse(numberText(income))}});
    } else {
        for (const RecordPtr& record : found.records) {
            printRecord(record);
        }
        result_ << found.records.size() << (found.records.size() == 1 ? " record" : " records")
                << ", expense " << numberText(expense) << ", income " << numberText(income) << "\n";
    }
    if (!found.unreadable.empty()) {
        // A month that could not be read may hold what was looked for.
        for (const std::string& month : found.unreadable) {
            report("not searched, it cannot be read: " + month);
        }
        // The result above may be incomplete, so a script must be able to tell this from a search
        // that covered everything.
        return kExitDataProblem;
    }
    return kExitSuccess;
}

// Settles format, range and file name from the command line, then searches the book with the same
// query as search does. The text goes to the standard result or to a file outside the data folder.
int Cli::exportRecords(const CommandLine& line) {
    requirePositionals(line, 0, 0, "export");
    const std::string format = line.value("--format").value_or("csv");
    if (format != "csv" && format != "journal") {
        throw UsageError{"--format must be csv or journal, not " + inQuotes(format)};
    }
    if (line.has("--month") && !line.has("--year")) {
        throw UsageError{"--month needs --year"};
    }
    // A year sets both ends of the range below and would silently overwrite --from and --to, so
    // the two ways of giving a range cannot be mixed.
    if (line.has("--year") && (line.has("--from") || line.has("--to"))) {
        throw UsageError{"--year excludes --from and --to"};
    }
    SearchQuery query = searchQuery(line, 0);
    if (const auto yearText = line.value("--year")) {
        const int year = requireIntIn(*yearText, "--year", kFirstYear, kLastYear);
        const int month =
            line.has("--month") ? requireIntIn(*line.value("--month"), "--month", 1, 12) : 0;
        // Month 0 stands for the whole year: 2024 alone runs from January 1 to December 31, and
        // with --month 2 from February 1 to 29.
        query.from = CivilDate{year, month ? month : 1, 1};
        query.to = CivilDate{year, month ? month : 12, daysInMonth(year, month ? month : 12)};
    }
    const auto outputPath = line.value("--output");
    if (outputPath && outputPath->empty()) {
        throw UsageError{"--output \"\" is an empty file name"};
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    query.categories = searchIndices(line, "--category", true);
    query.payways = searchIndices(line, "--payway", false);
    const SearchResult found = searchBook(controller_->book(), query);
    // Stricter than search: one month that cannot be read stops the export, since a file with a
    // month missing would look complete to whoever opens it.
    if (!found.unreadable.empty()) {
        Errors errors;
        for (const std::string& month : found.unreadable) {
            errors.push_back(Error{{}, "nothing was exported, a month cannot be read: " + month});
        }
        return dataProblem(errors);
    }
    const ExportLists lists{controller_->categoryList(), controller_->paywayList()};
    const std::string text =
        format == "csv" ? exportCsv(found.records, lists) : exportJournal(found.records, lists);
    // Without --output the exported text itself is the result, with --json as well, so that it can
    // be piped on unchanged.
    if (!outputPath) {
        result_ << text;
        return kExitSuccess;
    }
    // Never into the data folder, where a file of that name would be read as the book's.
    std::error_code ec;
    // Made absolute first, because a bare name such as "out.csv" has an empty parent path and
    // could not be compared with the data folder.
    const fs::path target = fs::absolute(*outputPath, ec);
    // Both sides are made canonical, so that a symbolic link or ".." in one of them does not hide
    // that they are the same folder. The weak form is used because it also accepts a path that
    // does not exist yet.
    if (fs::weakly_canonical(target.parent_path(), ec) ==
        fs::weakly_canonical(fs::path(controller_->book().folder()), ec)) {
        throw UsageError{"--output " + inQuotes(*outputPath) +
                         " is in the data folder; export elsewhere"};
    }
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (Status written = writeFileAtomically(target.string(), bytes); !written) {
        return dataProblem(Errors{written.error()});
    }
    if (json_) {
        // The records themselves are in the file, so the JSON gives just its absolute path and
        // their number.
        output().json({{"file", target.string()}, {"records", found.records.size()}});
    } else {
        result_ << "exported " << found.records.size()
                << (found.records.size() == 1 ? " record to " : " records to ") << target.string()
                << "\n";
    }
    return kExitSuccess;
}

}  // namespace ledgora
