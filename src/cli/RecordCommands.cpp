// The commands on the records of months: evaluating an amount, the lists of names, adding,
// listing, editing and deleting records, and a month's note.
#include "cli/Cli.h"

#include "app/RecordEditing.h"
#include "app/ScriptingModel.h"
#include "calc/AmountCheck.h"
#include "calc/StringUtility.h"
#include "cli/CliApp.h"
#include "model/Field.h"
#include "model/ModifMonthList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace ledgora {

using nlohmann::json;

namespace {

// Shared by the messages of list's --sort and edit's KEY, so it has to agree with the names
// fieldNamed accepts.
constexpr std::string_view kFieldKeys = "Year, Month, Date, Category, Details, Amount or Payway";

// An amount as add and edit store it: evaluated as the input window does (full-width forms
// read as ASCII), and refused with the reason when the whole text is no finite number a month
// file holds to the unit.
float requireAmount(std::string_view text, std::string_view what, const Localizer& localizer) {
    const AmountCheck checked = checkAmount(text, localizer);
    if (!checked) {
        throw UsageError{std::string(what) + " " + inQuotes(text) +
                         " is refused: " + checked.problem};
    }
    // The check works on a wider value and the narrowing happens here, so eval, add and edit all
    // show and store the same float.
    return static_cast<float>(*checked.value);
}

std::string yearMonth(int year, int month) {
    return std::to_string(year) + "/" + std::to_string(month);
}

// A day of the calendar month, or a UsageError naming `what`, the month and its days.
int requireDayOf(std::string_view text, std::string_view what, int year, int month) {
    // The upper limit depends on the year as well as the month: 29 is accepted for 2024/2 but
    // refused for 2023/2.
    const int day = requireInt(text, what);
    const int days = daysInMonth(year, month);
    if (day < 1 || day > days) {
        throw UsageError{std::string(what) + " must be 1 to " + std::to_string(days) + " in " +
                         yearMonth(year, month) + ", not " + std::string(text)};
    }
    return day;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Folds only the ASCII letters, whose cases lie 32 apart, and independently of the locale.
    // Other bytes must match exactly, so a multibyte name is never altered. The sizes are compared
    // first because this form of std::equal reads as much of `b` as `a` is long.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string numberedNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Gives "0 Food, 1 Rent" for two names, with the same numbers that listIndex accepts, so
        // that an error message shows what may be typed instead.
        text += (i ? ", " : "") + std::to_string(i) + " " + names[i];
    }
    return text;
}

}  // namespace

int Cli::eval(const CommandLine& line) {
    requirePositionals(line, 1, 1, "eval");
    // eval never calls startUp, so it works without a data folder and has to set the localizer
    // itself before requireAmount uses it.
    localizer_.emplace(languageFromEnvironment());
    const float value = requireAmount(line.positionals[0], "eval", *localizer_);
    if (json_) {
        output().json(amountJson(value));
    } else {
        result_ << amountText(value) << "\n";
    }
    return kExitSuccess;
}

int Cli::categories(const CommandLine& line) {
    requirePositionals(line, 0, 0, "categories");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    output().indexedNames(controller_->categoryList());
    return kExitSuccess;
}

int Cli::payways(const CommandLine& line) {
    requirePositionals(line, 0, 0, "payways");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    output().indexedNames(controller_->paywayList());
    return kExitSuccess;
}

// Looks the record up in the month of its own date, by pointer and not by content, so two records
// with equal fields keep separate indices. The result is the place in the full month at this
// moment, or -1 when the month or the record is not found there.
int Cli::indexOf(const RecordPtr& record) {
    const auto month = controller_->monthListForYear(record->year(), record->month());
    if (!month) {
        return -1;
    }
    const RecordArray& records = month->dataListArray();
    const auto found = std::find(records.begin(), records.end(), record);
    return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

void Cli::printRecord(const RecordPtr& record) {
    output().record(*record, indexOf(record), controller_->categoryList(),
                    controller_->paywayList());
}

// Reads `text` as a number first and as a name second, so a category named "2" can only be reached
// by its index. A number outside 0 to size - 1 is refused at once and not tried as a name. Names
// match without regard to ASCII case, and the first match wins. It reads the controller's lists,
// so startUp must have succeeded.
int Cli::listIndex(std::string_view text, bool category, std::string_view what) {
    const std::vector<std::string>& names =
        category ? controller_->categoryList() : controller_->paywayList();
    const char* kind = category ? "category" : "payway";
    const char* kinds = category ? "categories" : "payways";
    if (const auto index = parseInt(text)) {
        if (*index < 0 || static_cast<std::size_t>(*index) >= names.size()) {
            throw UsageError{std::string(what) + " " + std::string(text) + " is not a " + kind +
                             " (the " + kinds + " are " + numberedNames(names) + ")"};
        }
        return *index;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equalIgnoringCase(names[i], text)) {
            return static_cast<int>(i);
        }
    }
    throw UsageError{std::string(what) + ": no " + kind + " is named " + inQuotes(text) + " (the " +
                     kinds + " are " + numberedNames(names) + ")"};
}

int Cli::add(const CommandLine& line) {
    requirePositionals(line, 0, 0, "add");
    const auto amountArgument = line.value("--amount");
    if (!amountArgument) {
        throw UsageError{"add needs --amount"};
    }
    // Everything that needs no data folder is checked before it is opened.
    const CivilDate today = clock_.today();
    const int year = line.has("--year")
                         ? requireIntIn(*line.value("--year"), "--year", kFirstYear, kLastYear)
                         : today.year;
    const int month =
        line.has("--month") ? requireIntIn(*line.value("--month"), "--month", 1, 12) : today.month;
    // Today's day is only a default and is never moved to fit: on the 31st, "--month 4" without
    // --date is refused, since April has 30 days, rather than filed on the 30th.
    int date = today.day;
    if (const auto day = line.value("--date")) {
        date = requireDayOf(*day, "--date", year, month);
    } else if (date > daysInMonth(year, month)) {
        throw UsageError{"today's day " + std::to_string(date) + " is not a day of " +
                         yearMonth(year, month) + ": give --date"};
    }
    localizer_.emplace(languageFromEnvironment());
    const float amount = requireAmount(*amountArgument, "--amount", *localizer_);
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    NewRecordArguments arguments;
    arguments.year = FieldValue(year);
    arguments.month = FieldValue(month);
    arguments.date = FieldValue(date);
    // Names can be looked up only now that the folder is open. An option that was not given leaves
    // its argument unset, and makeNewPaymentData deals with the gap.
    if (const auto category = line.value("--category")) {
        arguments.category = FieldValue(listIndex(*category, true, "--category"));
    }
    if (const auto details = line.value("--details")) {
        arguments.details = FieldValue(*details);
    }
    arguments.amount = FieldValue(amount);
    if (const auto payway = line.value("--payway")) {
        arguments.payway = FieldValue(listIndex(*payway, false, "--payway"));
    }
    const NewRecordResult made = makeNewPaymentData(*controller_, arguments);
    if (!made.errors.empty()) {
        return dataProblem(made.errors);
    }
    // Set only after the record was made without errors, and before anything is printed. edit
    // keeps the same order.
    done_ = "the record is filed";
    printRecord(made.record);
    return kExitSuccess;
}

// Runs in a fixed order: check the options, open the folder, resolve the category and payway
// filters, build the list, name its months, filter, sort, print. The filters need the lists of
// names, and both output forms read extractedArray, so filtering and sorting must come before
// printing.
int Cli::list(const CommandLine& line) {
    requirePositionals(line, 2, 2, "list");
    const int year = requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear);
    // Month 0 stands for the whole year; the commands that change a month accept only 1 to 12.
    const int month = requireIntIn(line.positionals[1], "MONTH", 0, 12);
    if (line.has("--closing-day") && line.has("--calendar")) {
        throw UsageError{"--closing-day and --calendar exclude each other"};
    }
    if (line.has("--ascend") && line.has("--descend")) {
        throw UsageError{"--ascend and --descend exclude each other"};
    }
    std::optional<int> closingDay;
    if (const auto day = line.value("--closing-day")) {
        closingDay = requireIntIn(*day, "--closing-day", 1, 31);
    }
    const auto sortKey = line.value("--sort");
    if (sortKey && !fieldNamed(*sortKey)) {
        throw UsageError{"--sort " + *sortKey + " is no sort key (the keys are " +
                         std::string(kFieldKeys) + ")"};
    }
    // A direction without a key would have no effect, so it is refused instead of being passed
    // over in silence.
    if (!sortKey && (line.has("--ascend") || line.has("--descend"))) {
        throw UsageError{"--ascend and --descend need --sort KEY"};
    }
    ExtractArguments filter;
    if (const auto maximum = line.value("--amount-max")) {
        // The bounds are read as plain numbers by requireFloat and do not go through checkAmount
        // as the amounts of add and edit do.
        filter.amountMax = requireFloat(asciiAmountText(*maximum), "--amount-max");
    }
    if (const auto minimum = line.value("--amount-min")) {
        filter.amountMin = requireFloat(asciiAmountText(*minimum), "--amount-min");
    }
    filter.date = line.value("--date");
    filter.details = line.value("--details");
    // Set before the filters are built, because both the splitting into words and the extraction
    // below take the localizer.
    localizer_.emplace(languageFromEnvironment());
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    // A list of categories (payways) as numbers or names parted as search words; a whole
    // text that is one name stands for it even when it holds spaces.
    const auto indices = [&](const char* option, bool category) -> std::optional<IndexArgument> {
        // An absent option gives no filter at all, while a text with no words in it gives an empty
        // list, which still counts as a filter below.
        const auto text = line.value(option);
        if (!text) {
            return std::nullopt;
        }
        const auto& names = category ? controller_->categoryList() : controller_->paywayList();
        // The whole text is tried before it is split: with a category "Eating out", that text
        // selects this one category instead of looking up "Eating" and "out" separately.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (equalIgnoringCase(names[i], *text)) {
                return IndexArgument(std::vector<int>{static_cast<int>(i)});
            }
        }
        std::vector<int> found;
        for (const std::string& word : separateStringKeyToArray(*text, *localizer_)) {
            if (!word.empty()) {
                // An unknown word makes listIndex throw with the option's name in the message, so
                // a misspelt category stops the command rather than narrowing the result
                // unnoticed.
                found.push_back(listIndex(word, category, option));
            }
        }
        return IndexArgument(found);
    };
    filter.category = indices("--category", true);
    filter.payway = indices("--payway", false);

    std::shared_ptr<DataList> list;
    // A closing day given on the line builds its list directly. Otherwise the controller chooses
    // the kind of list, and --calendar passes false as its last argument; the cast below then
    // finds out whether a closing day applies after all.
    if (closingDay) {
        list = std::make_shared<ModifMonthList>(year, month, *closingDay);
    } else {
        list = controller_->listForYear(year, month, !line.has("--calendar"));
    }
    // The months the list is made of: the month (or the year's twelve), and the month before
    // the first when a closing day takes days from it.
    const bool closing = closingDay || dynamic_cast<const ModifMonthList*>(list.get());
    // Month 0 runs from 1 to 12, and any other month runs once, for itself.
    for (int m = month == 0 ? 1 : month; m <= (month == 0 ? 12 : month); ++m) {
        nameMonth(year, m);
    }
    // For 2024 1 and for 2024 0 this names 2023/12; for 2024 5 it names 2024/4.
    if (closing) {
        const int first = month == 0 ? 1 : month;
        nameMonth(first == 1 ? year - 1 : year, first == 1 ? 12 : first - 1);
    }
    if (filter.date || filter.details || filter.category || filter.payway || filter.amountMax ||
        filter.amountMin) {
        extractWithASCommand(*list, filter, controller_->categoryCount(), *localizer_);
    }
    if (sortKey) {
        sortWithASCommand(*list, {*sortKey, line.has("--ascend"), line.has("--descend")});
    }

    // The pointer cast gives null for a list that is not a single stored month, and the JSON
    // summary is then an empty string.
    const auto* shownMonth = dynamic_cast<const MonthDataList*>(list.get());
    if (json_) {
        json records = json::array();
        // The index comes from the record's own month, not from its position in this output. A
        // record that a closing day brings in from the month before has its index in that month,
        // so edit and delete need the record's year and month along with it.
        for (const RecordPtr& record : list->extractedArray()) {
            records.push_back(recordJson(*record, indexOf(record)));
        }
        output().json({{"year", list->year()},
                       {"month", list->month()},
                       {"summary", shownMonth ? shownMonth->summary() : std::string()},
                       {"records", records},
                       {"expendTotal", totalJson(list->expendTotal(), *list)},
                       {"incomeTotal", totalJson(list->incomeTotal(), *list)},
                       {"extractedTotal", totalJson(list->extractedTotal(), *list)},
                       {"extractedIncomeTotal", totalJson(list->extractedIncomeTotal(), *list)},
                       {"categorySum", sumJson(list->categorySum())},
                       {"paywaySum", sumJson(list->paywaySum())}});
    } else {
        for (const RecordPtr& record : list->extractedArray()) {
            printRecord(record);
        }
    }
    return kExitSuccess;
}

// Reads the whole folder before listing. An error whose file name is that of a month only names
// that month and the listing goes on, whereas any other error concerns the folder and ends the
// command before anything is listed.
int Cli::lists(const CommandLine& line) {
    requirePositionals(line, 0, 0, "lists");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    // Damaged months were reported as they were read (or are named now, when the app this
    // runs in read them before); what is left is the folder itself.
    for (const Error& error : controller_->readAllData()) {
        if (const auto month = monthOfFileName(error.path)) {
            nameMonth(month->year, month->month);
        } else {
            report(error.describe());
            return kExitDataProblem;
        }
    }
    json array = json::array();
    // The months of the book: its files, and the months in memory that hold records or changes
    // (the app's memory holds more when the command runs there, such as a year's empty months).
    for (const MonthKey key : scriptMonthKeys(*controller_)) {
        const auto [year, month] = yearMonthOfKey(key);
        const auto list = controller_->monthListForYear(year, month);
        // A key can lead to no list; such a month is left out rather than shown with 0 records.
        if (!list) {
            continue;
        }
        const std::size_t count = list->dataListArray().size();
        if (json_) {
            array.push_back({{"name", listName(*list)},
                             {"uniqueID", listUniqueID(*list)},
                             {"year", list->year()},
                             {"month", list->month()},
                             {"count", count}});
        } else {
            result_ << listName(*list) << "\t" << count << "\n";
        }
    }
    // Printed after the loop as one document, so a book without months still gives a valid empty
    // array.
    if (json_) {
        output().json(array);
    }
    return kExitSuccess;
}

// Parses YEAR and MONTH again, although its callers have already checked them before startUp, so
// it needs at least two positionals. The month is named before it is fetched.
std::shared_ptr<MonthDataList> Cli::monthList(const CommandLine& line) {
    const int year = requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear);
    const int month = requireIntIn(line.positionals[1], "MONTH", 1, 12);
    nameMonth(year, month);
    return controller_->monthListForYear(year, month);
}

// INDEX counts from 0, as list prints it: a month of 3 records accepts 0 to 2. In an empty month
// every index is refused.
RecordPtr Cli::recordAt(MonthDataList& list, std::string_view index) {
    const int i = requireInt(index, "INDEX");
    const RecordArray& records = list.dataListArray();
    if (i < 0 || static_cast<std::size_t>(i) >= records.size()) {
        throw UsageError{"INDEX " + std::string(index) + " is not a record of " + listName(list) +
                         " (it has " + std::to_string(records.size()) + ")"};
    }
    return records[static_cast<std::size_t>(i)];
}

// Checks in two stages around startUp. The first switch refuses what is wrong in itself, the
// second what is wrong for this record or these lists. All refusals come before setRecordField, so
// a failed edit leaves the record as it was.
int Cli::edit(const CommandLine& line) {
    requirePositionals(line, 5, 5, "edit");
    // The results of these three calls are dropped; they run only to refuse bad arguments before
    // the folder is opened. monthList and recordAt read the same texts again later.
    requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear);
    requireIntIn(line.positionals[1], "MONTH", 1, 12);
    requireInt(line.positionals[2], "INDEX");
    const std::string& key = line.positionals[3];
    const std::string& text = line.positionals[4];
    const std::optional<Field> field = fieldNamed(key);
    if (!field) {
        throw UsageError{"KEY must be " + std::string(kFieldKeys) + ", not " + inQuotes(key)};
    }
    localizer_.emplace(languageFromEnvironment());
    std::optional<FieldValue> value;
    switch (*field) {
        case Field::Year:
            value = requireIntIn(text, key, kFirstYear, kLastYear);
            break;
        case Field::Month:
            value = requireIntIn(text, key, 1, 12);
            break;
        case Field::Date:
            // Only a coarse limit, since the record's month is not known yet. For a record in
            // April, 31 passes here and is refused by requireDayOf in the second switch.
            value = requireIntIn(text, key, 1, 31);
            break;
        case Field::Amount:
            value = requireAmount(text, key, *localizer_);
            break;
        case Field::Details:
            value = text;
            break;
        case Field::Category:
        case Field::Payway:
            break;  // once the lists are read
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    const auto list = monthList(line);
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    const RecordPtr record = recordAt(*list, line.positionals[2]);
    // The date the record would have must be a day of the calendar, and a month it moves to
    // must be one that can be written.
    int year = record->year();
    // `year` and `month` start as the record's own, and the Year or Month case replaces one of
    // them, so the checks below see the date as it would be after the edit.
    int month = record->month();
    switch (*field) {
        case Field::Date:
            value = requireDayOf(text, key, year, month);
            break;
        case Field::Year:
        case Field::Month:
            (*field == Field::Year ? year : month) = std::get<int>(*value);
            // The day is never adjusted: moving a record of 2024/2/29 to 2023 is refused, because
            // that February has 28 days.
            if (record->date() > daysInMonth(year, month)) {
                throw UsageError{"the record's day " + std::to_string(record->date()) +
                                 " is not a day of " + yearMonth(year, month)};
            }
            // The target month is fetched before the change, so a record is not moved into a month
            // that is missing or read-only.
            if (const auto target = controller_->monthListForYear(year, month);
                !target || target->isReadOnly()) {
                return kExitDataProblem;  // reported as it was read
            }
            break;
        case Field::Category:
        case Field::Payway:
            value = listIndex(text, *field == Field::Category, key);
            break;
        case Field::Amount:
        case Field::Details:
            break;
    }
    setRecordField(*controller_, record, *field, *value);
    done_ = "the record is changed";
    // Printed after the change, so the index is the record's place in the month it now belongs to,
    // which may differ from the INDEX given.
    printRecord(record);
    return kExitSuccess;
}

int Cli::remove(const CommandLine& line) {
    // Counted by hand because there is no upper limit: YEAR and MONTH are followed by one or more
    // indices.
    if (line.positionals.size() < 3) {
        throw UsageError{"wrong number of arguments for delete"};
    }
    requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear);
    requireIntIn(line.positionals[1], "MONTH", 1, 12);
    std::set<int> given;
    for (std::size_t i = 2; i < line.positionals.size(); ++i) {
        // insert reports false for a number already in the set. Without this check the same record
        // would be handed to deleteData twice.
        if (!given.insert(requireInt(line.positionals[i], "INDEX")).second) {
            throw UsageError{"INDEX " + line.positionals[i] + " is given twice"};
        }
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    const auto list = monthList(line);
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    // The records are collected first and deleted together, since the indices refer to the month
    // as it was listed. If 2 and 3 were deleted one by one, removing 2 would move the old 3 to
    // place 2 and the second step would hit the wrong record. An index out of range also throws
    // here, before any record is deleted.
    RecordArray records;
    for (std::size_t i = 2; i < line.positionals.size(); ++i) {
        records.push_back(recordAt(*list, line.positionals[i]));
    }
    controller_->deleteData(records);
    done_ = records.size() == 1 ? "the record is deleted" : "the records are deleted";
    return kExitSuccess;
}

// With two positionals it shows the note, and with a third it sets the note first and then shows
// it. An empty third text still counts as given, so it replaces the note with an empty one.
int Cli::note(const CommandLine& line) {
    requirePositionals(line, 2, 3, "note");
    requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear);
    requireIntIn(line.positionals[1], "MONTH", 1, 12);
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    const auto list = monthList(line);
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    if (line.positionals.size() == 3) {
        list->setSummary(line.positionals[2]);
        // setSummary is followed by an explicit edited mark, as this command makes no call of its
        // own to write the month.
        list->setIsEdited(true);
        done_ = "the note is set";
    }
    if (json_) {
        output().json(list->summary());
    } else {
        // The note is printed as it stands, without escapedText, so line breaks in it remain line
        // breaks. With --json it is a single JSON string.
        result_ << list->summary() << "\n";
    }
    return kExitSuccess;
}

}  // namespace ledgora
