// The commands on the records of months: evaluating an amount, the lists of names, adding,
// listing, editing and deleting records, and a month's note.
#include "cli/Cli.h"

#include "app/RecordEditing.h"
#include "app/ScriptingModel.h"
#include "calc/NumberUtility.h"
#include "cli/CliApp.h"
#include "model/Field.h"
#include "model/ModifMonthList.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace ledgora {

using nlohmann::json;

int Cli::eval(const CommandLine& line) {
    requirePositionals(line, 1, 1, "eval");
    const double value = numberWithCalculationStatement(line.positionals[0], *localizer_);
    if (json_) {
        // JSON has no NaN or infinity, and the library would write null for them, so those go out
        // as the strings "nan", "inf" and "-inf".
        out_ << (std::isfinite(value) ? json(value) : json(formatValue(value))).dump() << "\n";
    } else {
        out_ << formatValue(value) << "\n";
    }
    return kExitSuccess;
}

int Cli::categories(const CommandLine& line) {
    requirePositionals(line, 0, 0, "categories");
    Output(out_, json_).names(controller_->categoryList());
    return kExitSuccess;
}

int Cli::payways(const CommandLine& line) {
    requirePositionals(line, 0, 0, "payways");
    Output(out_, json_).names(controller_->paywayList());
    return kExitSuccess;
}

void Cli::printRecord(const PaymentData& record) {
    Output(out_, json_).record(record, controller_->categoryList(), controller_->paywayList());
}

int Cli::add(const CommandLine& line) {
    requirePositionals(line, 0, 0, "add");
    NewRecordArguments arguments;
    // A missing option stays nullopt, so makeNewPaymentData can tell it from a given 0.
    const auto integer = [&](const char* option) -> std::optional<FieldValue> {
        if (const auto text = line.value(option)) {
            return FieldValue(requireInt(*text, option));
        }
        return std::nullopt;
    };
    arguments.year = integer("--year");
    arguments.month = integer("--month");
    arguments.date = integer("--date");
    arguments.category = integer("--category");
    if (const auto details = line.value("--details")) {
        arguments.details = FieldValue(*details);
    }
    if (const auto amount = line.value("--amount")) {
        // The amount may be a calculation; it is worked out as a double and narrowed to the float
        // that records hold.
        arguments.amount =
            FieldValue(static_cast<float>(numberWithCalculationStatement(*amount, *localizer_)));
    }
    arguments.payway = integer("--payway");
    const NewRecordResult made = makeNewPaymentData(*controller_, arguments);
    // The record is printed even when errors came back with it; they affect only the returned
    // value.
    printRecord(*made.record);
    return dataProblem(made.errors);
}

int Cli::list(const CommandLine& line) {
    requirePositionals(line, 2, 2, "list");
    const int year = requireInt(line.positionals[0], "YEAR");
    const int month = requireInt(line.positionals[1], "MONTH");
    if (line.has("--closing-day") && line.has("--calendar")) {
        throw UsageError{"--closing-day and --calendar exclude each other"};
    }
    if (line.has("--ascend") && line.has("--descend")) {
        throw UsageError{"--ascend and --descend exclude each other"};
    }
    std::shared_ptr<DataList> list;
    if (const auto day = line.value("--closing-day")) {
        const int lastDate = requireInt(*day, "--closing-day");
        // The list returned here is thrown away: the call only tests the month, since null means
        // it is outside 0 to 12, before a ModifMonthList is built for it.
        if (!controller_->listForYear(year, month, false)) {
            throw UsageError{"MONTH must be 0 to 12"};
        }
        list = std::make_shared<ModifMonthList>(year, month, lastDate);
    } else {
        list = controller_->listForYear(year, month, !line.has("--calendar"));
    }
    if (!list) {
        throw UsageError{"MONTH must be 0 to 12"};
    }

    ExtractArguments filter;
    bool filtered = false;
    // Each filter option is read through this lambda, which notes that one was given. Its
    // presence, not its content, decides whether the filter runs.
    const auto text = [&](const char* option) {
        auto value = line.value(option);
        filtered = filtered || value.has_value();
        return value;
    };
    filter.date = text("--date");
    filter.details = text("--details");
    if (const auto category = text("--category")) {
        filter.category = IndexArgument(*category);
    }
    if (const auto payway = text("--payway")) {
        filter.payway = IndexArgument(*payway);
    }
    if (const auto maximum = text("--amount-max")) {
        filter.amountMax = requireFloat(*maximum, "--amount-max");
    }
    if (const auto minimum = text("--amount-min")) {
        filter.amountMin = requireFloat(*minimum, "--amount-min");
    }
    if (filtered) {
        extractWithASCommand(*list, filter, controller_->categoryCount(), *localizer_);
    }
    // Sorting follows filtering because a filter rebuilds the shown records in the list's own
    // order and would undo an earlier sort.
    if (const auto key = line.value("--sort")) {
        sortWithASCommand(*list, {*key, line.has("--ascend"), line.has("--descend")});
    } else if (line.has("--ascend") || line.has("--descend")) {
        throw UsageError{"--ascend and --descend need --sort KEY"};
    }

    // The note belongs to MonthDataList; for a list of another type, such as a year, the cast
    // gives null and "summary" is an empty string.
    const auto* shownMonth = dynamic_cast<const MonthDataList*>(list.get());
    if (json_) {
        json records = json::array();
        for (const RecordPtr& record : list->extractedArray()) {
            records.push_back(recordJson(*record));
        }
        // "records" and the two extracted totals follow the filter, while "categorySum" and
        // "paywaySum" come from calcSumOfData and cover the whole list. Plain output has the
        // records alone.
        out_ << json{{"year", list->year()},
                     {"month", list->month()},
                     {"summary", shownMonth ? shownMonth->summary() : std::string()},
                     {"records", records},
                     {"expendTotal", list->expendTotal()},
                     {"incomeTotal", list->incomeTotal()},
                     {"extractedTotal", list->extractedTotal()},
                     {"extractedIncomeTotal", list->extractedIncomeTotal()},
                     {"categorySum", sumJson(list->categorySum())},
                     {"paywaySum", sumJson(list->paywaySum())}}
                    .dump()
             << "\n";
    } else {
        for (const RecordPtr& record : list->extractedArray()) {
            printRecord(*record);
        }
    }
    return kExitSuccess;
}

int Cli::lists(const CommandLine& line) {
    requirePositionals(line, 0, 0, "lists");
    const std::vector<std::shared_ptr<DataList>> all = controller_->dataLists();
    json array = json::array();
    for (const auto& list : all) {
        // The count is of the list's full contents, whatever filter it holds.
        const std::size_t count = list->dataListArray().size();
        if (json_) {
            array.push_back({{"name", listName(*list)},
                             {"uniqueID", listUniqueID(*list)},
                             {"year", list->year()},
                             {"month", list->month()},
                             {"count", count}});
        } else {
            out_ << listName(*list) << "\t" << count << "\n";
        }
    }
    if (json_) {
        out_ << array.dump() << "\n";
    }
    return kExitSuccess;
}

// Shared by edit, delete and note, which have checked that at least two positionals exist before
// it reads them. Month 0 is refused because it stands for a whole year, and these commands work on
// a single month.
std::shared_ptr<MonthDataList> Cli::monthList(const CommandLine& line) {
    const int year = requireInt(line.positionals[0], "YEAR");
    const int month = requireInt(line.positionals[1], "MONTH");
    if (month < 1 || month > 12) {
        throw UsageError{"MONTH must be 1 to 12"};
    }
    return controller_->monthListForYear(year, month);
}

// INDEX counts from 0 in the list's own order, not in a filtered or sorted listing: in a month of
// 5 records 0 to 4 are valid and 5 throws.
RecordPtr Cli::recordAt(MonthDataList& list, std::string_view index) {
    const int i = requireInt(index, "INDEX");
    const RecordArray& records = list.dataListArray();
    if (i < 0 || static_cast<std::size_t>(i) >= records.size()) {
        throw UsageError{"INDEX " + std::string(index) + " is not a record of " + listName(list) +
                         " (it has " + std::to_string(records.size()) + ")"};
    }
    return records[static_cast<std::size_t>(i)];
}

int Cli::edit(const CommandLine& line) {
    requirePositionals(line, 5, 5, "edit");
    const auto list = monthList(line);
    // Tested before the record is looked up, so a read-only month ends with the data-problem code
    // whatever the remaining arguments are.
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    const RecordPtr record = recordAt(*list, line.positionals[2]);
    const std::string& key = line.positionals[3];
    const std::string& text = line.positionals[4];
    const std::optional<Field> field = fieldNamed(key);
    if (!field) {
        throw UsageError{"KEY must be Date, Month, Year, Category, Details, Amount or Payway"};
    }
    // As the list window's cells take typed text, and the index of a category or payway as
    // a whole number.
    const std::optional<FieldValue> value = typedFieldValue(*field, text, IndexText::WholeNumber);
    if (!value) {
        throw notAWholeNumber(text, key);
    }
    setRecordField(*controller_, record, *field, *value);
    // The handle was taken before the edit, so the record can still be printed when a new Month or
    // Year files it into another list.
    printRecord(*record);
    return kExitSuccess;
}

int Cli::remove(const CommandLine& line) {
    if (line.positionals.size() < 3) {
        throw UsageError{"wrong number of arguments for delete"};
    }
    const auto list = monthList(line);
    if (list->isReadOnly()) {
        return kExitDataProblem;
    }
    // Every index is turned into its record before anything is deleted. Deleting one at a time
    // would shift the rest: with record 2 gone, the former 3 answers to 2. It also means that one
    // bad index leaves the month as it was.
    RecordArray records;
    for (std::size_t i = 2; i < line.positionals.size(); ++i) {
        records.push_back(recordAt(*list, line.positionals[i]));
    }
    controller_->deleteData(records);
    return kExitSuccess;
}

// Two arguments show the note; a third replaces it first, and the output is then the new note.
int Cli::note(const CommandLine& line) {
    requirePositionals(line, 2, 3, "note");
    const auto list = monthList(line);
    if (line.positionals.size() == 3) {
        if (list->isReadOnly()) {
            return kExitDataProblem;
        }
        list->setSummary(line.positionals[2]);
        // A note alters no sums and no order, so the month is only marked as edited, without the
        // recomputing that dataHasChanged does.
        list->setIsEdited(true);
    }
    out_ << (json_ ? json(list->summary()).dump() : list->summary()) << "\n";
    // A read-only month can still have its note shown, but the exit code reports the data problem.
    return list->isReadOnly() ? kExitDataProblem : kExitSuccess;
}

}  // namespace ledgora
