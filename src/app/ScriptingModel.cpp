/*
 * Carries out script commands on the account book and its month lists, and turns refusals and
 * failures into text a script can show. Creating and changing records has a checked path: the
 * arguments are converted into a RecordValues, refusedRecordValues judges them, and only then is
 * the book changed. The filter and sort commands work on the state kept in the DataList itself and
 * return its extracted array, so each command builds on what the last one left there. Callers that
 * want filter indices checked must call refusedIndices first, as extractWithASCommand does not.
 */
#include "app/ScriptingModel.h"

#include "app/RecordEditing.h"
#include "calc/AmountCheck.h"
#include "calc/NumberUtility.h"
#include "calc/StringUtility.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ledgora {

namespace {

// Brings the three forms of an index argument to one vector: a number 3 becomes {3}, a text with
// the words 2 and 5 becomes {2, 5}. Nothing is checked here, neither the range nor whether a word
// is a number at all.
std::vector<int> indicesOf(const IndexArgument& argument, const Localizer& localizer) {
    if (const int* number = std::get_if<int>(&argument)) {
        return {*number};
    }
    if (const auto* list = std::get_if<std::vector<int>>(&argument)) {
        return *list;
    }
    std::vector<int> indices;
    for (const std::string& word :
         separateStringKeyToArray(std::get<std::string>(argument), localizer)) {
        indices.push_back(intValue(word));
    }
    return indices;
}

}  // namespace

// Fields that are not given keep the new record's defaults: on 15 March 2027, a month of 5 alone
// gives 15 May 2027. Values go to the setters unchecked; makeCheckedPaymentData is the entry that
// tests them first.
NewRecordResult makeNewPaymentData(KController& controller, const NewRecordArguments& arguments) {
    auto record = std::make_shared<PaymentData>(controller.today());
    if (arguments.year) {
        record->setYear(intValueOf(*arguments.year));
    }
    if (arguments.month) {
        record->setMonth(intValueOf(*arguments.month));
    }
    if (arguments.date) {
        record->setDate(intValueOf(*arguments.date));
    }
    if (arguments.category) {
        record->setCategory(intValueOf(*arguments.category));
    }
    if (arguments.details) {
        record->setDetails(stringValueOf(*arguments.details));
    }
    if (arguments.amount) {
        record->setAmount(floatValueOf(*arguments.amount));
    }
    if (arguments.payway) {
        record->setPayway(intValueOf(*arguments.payway));
    }
    // Comes after the last setter and before the filing, so the record is live by the time it
    // enters a month.
    record->setInitializing(false);
    Errors errors = controller.addData({record});
    return {std::move(record), std::move(errors)};
}

// The keys start empty on every call, so a condition from an earlier filter command does not carry
// over unless it is given again.
const RecordArray& extractWithASCommand(DataList& list, const ExtractArguments& arguments,
                                        int categoryCount, const Localizer& localizer) {
    ExtractKeys keys;
    // The index of the last category: 12 categories give 11, an empty list gives -1.
    keys.incomeNumber = categoryCount - 1;
    if (arguments.details) {
        keys.details = separateStringKeyToArray(*arguments.details, localizer);
    }
    if (arguments.date) {
        keys.date = separateDateKeyToArray(*arguments.date, localizer);
    }
    if (arguments.payway) {
        keys.payway = indicesOf(*arguments.payway, localizer);
    }
    if (arguments.category) {
        keys.category = indicesOf(*arguments.category, localizer);
    }
    keys.amountMax = arguments.amountMax;
    keys.amountMin = arguments.amountMin;
    // The keys must be set before extractList runs, since it takes no arguments and filters by
    // what the list holds.
    list.setExtractKeyDict(std::move(keys));
    list.extractList();
    return list.extractedArray();
}

const RecordArray& sortWithASCommand(DataList& list, const SortArguments& arguments) {
    if (!arguments.sortKey) {
        return list.extractedArray();
    }
    // A name that is no field gives an empty `field`, which is passed on to the list and not
    // refused here.
    const std::optional<Field> field = fieldNamed(*arguments.sortKey);
    // `ascend` wins when both flags are set. The second argument of sortExtracted is true for
    // downward.
    if (arguments.ascend) {
        list.sortExtracted(field, false);
    } else if (arguments.descend) {
        list.sortExtracted(field, true);
    } else {
        list.sortWithKey(field);
    }
    return list.extractedArray();
}

const RecordArray& cancelExtractWithASCommand(DataList& list) {
    list.extractAll();
    return list.extractedArray();
}

std::string nameAt(const std::vector<std::string>& names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return {};
    }
    return names[static_cast<std::size_t>(index)];
}

// The date is not padded, so 5 January 2027 reads 2027/1/5. An index that no longer names an entry
// leaves its column empty, and the tabs around it stay.
std::string descriptionForScript(const PaymentData& record,
                                 const std::vector<std::string>& categories,
                                 const std::vector<std::string>& payways) {
    return std::to_string(record.year()) + "/" + std::to_string(record.month()) + "/" +
           std::to_string(record.date()) + "\t" + nameAt(categories, record.category()) + "\t" +
           record.details() + "\t" + std::to_string(intValueOf(record.amount())) + "\t" +
           nameAt(payways, record.payway());
}

std::string listName(const DataList& list) {
    return std::to_string(listUniqueID(list));
}

MonthKey listUniqueID(const DataList& list) {
    return monthKey(list.year(), list.month());
}

// The values are matched by position, so their order must follow the members of RecordValues.
// Swapping two integers would still compile.
RecordValues recordValuesOf(const PaymentData& record) {
    return {record.year(),     record.month(),  record.date(),
            record.category(), record.amount(), record.payway()};
}

namespace {

// With 12 entries the valid indices are 0 to 11, and 12 gives "category 12 names no entry of the
// category list (0 to 11)". An empty list refuses every index, and its message says so instead of
// showing a range.
std::optional<std::string> refusedIndex(int index, int count, std::string_view what) {
    if (index >= 0 && index < count) {
        return std::nullopt;
    }
    return std::string(what) + " " + std::to_string(index) + " names no entry of the " +
           std::string(what) + " list (" +
           (count > 0 ? "0 to " + std::to_string(count - 1) : std::string("it is empty")) + ")";
}

// Uses the same conversions as makeNewPaymentData, so the checks judge the numbers that the
// setters will be given. Details have no place in RecordValues and are ignored.
void setValue(RecordValues& values, Field field, const FieldValue& value) {
    switch (field) {
        case Field::Year:
            values.year = intValueOf(value);
            break;
        case Field::Month:
            values.month = intValueOf(value);
            break;
        case Field::Date:
            values.date = intValueOf(value);
            break;
        case Field::Category:
            values.category = intValueOf(value);
            break;
        case Field::Amount:
            values.amount = floatValueOf(value);
            break;
        case Field::Payway:
            values.payway = intValueOf(value);
            break;
        case Field::Details:
            break;
    }
}

}  // namespace

// Reports the first problem only. Year and month are tested before the day because daysInMonth
// needs both to be valid: 29 February 2027 is refused with "day 29 is not in 2027/2 (1 to 28)".
std::optional<std::string> refusedRecordValues(const RecordValues& values, int categoryCount,
                                               int paywayCount) {
    if (values.year < 1970 || values.year > 2100) {
        return "year " + std::to_string(values.year) + " is outside 1970 to 2100";
    }
    if (values.month < 1 || values.month > 12) {
        return "month " + std::to_string(values.month) + " is outside 1 to 12";
    }
    if (const int days = daysInMonth(values.year, values.month);
        values.date < 1 || values.date > days) {
        return "day " + std::to_string(values.date) + " is not in " + std::to_string(values.year) +
               "/" + std::to_string(values.month) + " (1 to " + std::to_string(days) + ")";
    }
    if (auto refused = refusedIndex(values.category, categoryCount, "category")) {
        return refused;
    }
    if (auto refused = refusedIndex(values.payway, paywayCount, "payway")) {
        return refused;
    }
    if (const AmountCheck amount = checkStoredAmount(values.amount); !amount) {
        return "the amount " + plainNumberText(values.amount) + " is refused: " + amount.problem;
    }
    return std::nullopt;
}

std::vector<MonthKey> scriptMonthKeys(KController& controller) {
    // The set keeps a month that is both in memory and in the folder from appearing twice, and
    // gives the ascending order of the result.
    std::set<MonthKey> keys;
    // A month in memory counts when it holds something (the months of a year list shown in a
    // window are there too, mostly empty).
    for (const auto& [key, list] : controller.book().monthLists()) {
        if (!list->dataListArray().empty() || list->isEdited()) {
            keys.insert(key);
        }
    }
    // The folder's month files by their names: nothing is read.
    std::error_code ec;
    for (const std::string& name : entryNamesIn(controller.dataFolder(), ec)) {
        if (name.starts_with('.') || isTemporaryFileName(name)) {
            continue;
        }
        if (const auto month = monthOfFileName(name)) {
            keys.insert(monthKey(month->year, month->month));
        }
    }
    return {keys.begin(), keys.end()};
}

// Division rounds toward zero, which is one year too high for a negative key. Year -1, month 3 has
// the key -97: the quotient is 0, the negative remainder lowers it to -1, and -97 + 100 gives
// month 3.
std::pair<int, int> yearMonthOfKey(MonthKey key) {
    MonthKey year = key / 100;
    if (key % 100 < 0) {
        --year;
    }
    return {static_cast<int>(year), static_cast<int>(key - year * 100)};
}

CheckedNewRecord makeCheckedPaymentData(KController& controller,
                                        const NewRecordArguments& arguments) {
    const CivilDate today = controller.today();
    // Must match the defaults of a new record, since these are what gets checked for the fields a
    // script leaves out.
    RecordValues values{today.year, today.month, today.day, 0, 0.0f, 0};
    // Points at the arguments instead of copying them: one star below reaches the optional, two
    // reach its value. Details are missing because no check applies to them.
    const std::pair<const std::optional<FieldValue>*, Field> given[] = {
        {&arguments.year, Field::Year},     {&arguments.month, Field::Month},
        {&arguments.date, Field::Date},     {&arguments.category, Field::Category},
        {&arguments.amount, Field::Amount}, {&arguments.payway, Field::Payway},
    };
    for (const auto& [argument, field] : given) {
        if (*argument) {
            setValue(values, field, **argument);
        }
    }
    if (auto refused = refusedRecordValues(values, controller.categoryCount(),
                                           static_cast<int>(controller.paywayList().size()))) {
        return {nullptr, std::move(*refused), true};
    }
    NewRecordResult made = makeNewPaymentData(controller, arguments);
    if (made.errors.empty()) {
        return {std::move(made.record), {}, false};
    }
    // An error means nothing was filed: a record kept only in memory would be written at quit
    // after the script was told it failed, and a retry would file it twice.
    if (const auto list = controller.monthListForYear(made.record->year(), made.record->month())) {
        const RecordArray& records = list->dataListArray();
        if (std::find(records.begin(), records.end(), made.record) != records.end()) {
            controller.deleteData({made.record});
        }
    }
    std::string error;
    for (const Error& problem : made.errors) {
        error += (error.empty() ? "" : "; ") + problem.describe();
    }
    return {nullptr, error + "; the record was not filed", false};
}

// The new value is tried on a copy together with the record's other values, so it must fit them.
// Setting month 4 on a record of 31 March is refused because April has 30 days; a script has to
// change the day first.
std::optional<std::string> setFieldFromScript(KController& controller, const RecordPtr& record,
                                              Field field, const FieldValue& value) {
    if (field != Field::Details) {
        RecordValues values = recordValuesOf(*record);
        setValue(values, field, value);
        if (auto refused = refusedRecordValues(values, controller.categoryCount(),
                                               static_cast<int>(controller.paywayList().size()))) {
            return refused;
        }
    }
    setRecordField(controller, record, field, value);
    return std::nullopt;
}

std::optional<std::string> refusedIndices(const IndexArgument& argument, int count,
                                          std::string_view what, const Localizer& localizer) {
    // Words are tested before indicesOf converts them, because after the conversion a word that is
    // no number could pass for a valid index.
    if (const auto* text = std::get_if<std::string>(&argument)) {
        for (const std::string& word : separateStringKeyToArray(*text, localizer)) {
            if (!wholeNumber(word)) {
                return "\"" + word + "\" is not a " + std::string(what) + " number";
            }
        }
    }
    // All three forms of the argument are tested here, and the first index out of range decides
    // the answer. An argument without any index is accepted.
    for (const int index : indicesOf(argument, localizer)) {
        if (auto refused = refusedIndex(index, count, what)) {
            return refused;
        }
    }
    return std::nullopt;
}

}  // namespace ledgora
