/*
 * Carries out script commands on the account book: making a record, filtering and sorting a list,
 * and writing records and lists as text. Each command turns loosely typed, optional arguments into
 * typed values, then leaves the real work to the controller or the list. Filtering and sorting act
 * on state held in the list, so a sort works on what the last filter left. Their results are
 * references obtained from the list, so copy the records if they must outlast its next change.
 */
#include "app/ScriptingModel.h"

#include "calc/StringUtility.h"

namespace ledgora {

namespace {

// A single number becomes a one-element list and a list is copied as it is. Text is split first
// and each word gives one index, so the words "3" and "5" yield {3, 5}.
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
    // Every given field is set before this, while the record is still initializing, and filing
    // comes last so that it sees the final year and month.
    record->setInitializing(false);
    Errors errors = controller.addData({record});
    return {std::move(record), std::move(errors)};
}

const RecordArray& extractWithASCommand(DataList& list, const ExtractArguments& arguments,
                                        int categoryCount, const Localizer& localizer) {
    // The keys start out fresh, so an argument left out does not inherit its value from an earlier
    // filter.
    ExtractKeys keys;
    // The index of the last category: 9 categories give 8, and a count of 0 gives -1.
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
    list.setExtractKeyDict(std::move(keys));
    list.extractList();
    return list.extractedArray();
}

const RecordArray& sortWithASCommand(DataList& list, const SortArguments& arguments) {
    if (!arguments.sortKey) {
        return list.extractedArray();
    }
    const std::optional<Field> field = fieldNamed(*arguments.sortKey);
    // Ascending wins when both flags are set.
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

// With three names, index 2 gives the last one, while 3 and -1 both give "".
std::string nameAt(const std::vector<std::string>& names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return {};
    }
    return names[static_cast<std::size_t>(index)];
}

// Numbers get no leading zeros, so 7 March 2005 is written "2005/3/7". A category or payway
// without a name leaves its column empty but keeps the tab, so later columns stay in place.
std::string descriptionForScript(const PaymentData& record,
                                 const std::vector<std::string>& categories,
                                 const std::vector<std::string>& payways) {
    return std::to_string(record.year()) + "/" + std::to_string(record.month()) + "/" +
           std::to_string(record.date()) + "\t" + nameAt(categories, record.category()) + "\t" +
           record.details() + "\t" + std::to_string(intValueOf(record.amount())) + "\t" +
           nameAt(payways, record.payway());
}

// Built from the unique ID, so name and ID cannot disagree.
std::string listName(const DataList& list) {
    return std::to_string(listUniqueID(list));
}

MonthKey listUniqueID(const DataList& list) {
    return monthKey(list.year(), list.month());
}

}  // namespace ledgora
