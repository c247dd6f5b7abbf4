#pragma once

#include "app/KController.h"
#include "calc/Localizer.h"
#include "model/DataList.h"
#include "model/Value.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ledgora {

// What scripts see and do: make records, filter and sort a month, and the text form of a
// record. The command line drives the account book through these.

// The arguments of the make-new-record command; each one present is set, in this order.
struct NewRecordArguments {
    std::optional<FieldValue> year;
    std::optional<FieldValue> month;
    std::optional<FieldValue> date;
    std::optional<FieldValue> category;
    std::optional<FieldValue> details;
    std::optional<FieldValue> amount;
    std::optional<FieldValue> payway;
};

// Creates a record (today, category 0, no details, amount 0, payway 0), sets the given
// fields with their normalisation, makes it live and files it, which writes its month file.
// The record is returned even when its month could not be written (the error says why).
struct NewRecordResult {
    RecordPtr record;
    Errors errors;
};
NewRecordResult makeNewPaymentData(KController& controller, const NewRecordArguments& arguments);

// The arguments of the filter command. A category or payway is a number, a text of numbers
// separated as search words, or a list of numbers.
using IndexArgument = std::variant<int, std::string, std::vector<int>>;
struct ExtractArguments {
    std::optional<std::string> details;
    std::optional<std::string> date;
    std::optional<IndexArgument> payway;
    std::optional<IndexArgument> category;
    std::optional<float> amountMax;
    std::optional<float> amountMin;
};

// Builds new extract keys from the arguments, sets and applies them; the filtered records.
const RecordArray& extractWithASCommand(DataList& list, const ExtractArguments& arguments,
                                        int categoryCount, const Localizer& localizer);

struct SortArguments {
    std::optional<std::string> sortKey;
    bool ascend = false;
    bool descend = false;
};
// Sorts the filtered records: upward with `ascend`, downward with `descend`, else the other
// way round from how they stand. Without a key nothing changes.
const RecordArray& sortWithASCommand(DataList& list, const SortArguments& arguments);

// Shows every record again, keeping the filter for the next change.
const RecordArray& cancelExtractWithASCommand(DataList& list);

// The name at an index of a list, or "" when the index names no entry.
std::string nameAt(const std::vector<std::string>& names, int index);

// "year/month/day\tcategory\tdetails\tamount\tpayway", the amount a whole number.
std::string descriptionForScript(const PaymentData& record,
                                 const std::vector<std::string>& categories,
                                 const std::vector<std::string>& payways);

// A list's name ("200503") and unique ID (200503).
std::string listName(const DataList& list);
MonthKey listUniqueID(const DataList& list);

}  // namespace ledgora
