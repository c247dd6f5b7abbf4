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

// --- Checked scripting -------------------------------------------------------------------
// Scripts reach the book from outside, so what they give is checked before anything changes:
// a value the record would store wrong, or silently change, is refused with the reason.

// The values of a record that the checks look at.
struct RecordValues {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    float amount = 0.0f;
    int payway = 0;
};
RecordValues recordValuesOf(const PaymentData& record);

// Why a record with these values would be stored wrong, or nothing: a year outside
// 1970..2100, a month outside 1..12, a day that is not in its month, a category or payway
// that names no entry of the current lists, an amount that is not finite or larger than a
// month file holds to the unit.
std::optional<std::string> refusedRecordValues(const RecordValues& values, int categoryCount,
                                               int paywayCount);

// The months a script sees: every month list in the cache that holds records or changes, and
// every month file of the folder, by name only (a month is read when a script first asks for its
// records), in ascending order of year × 100 + month. Year lists are not months and are left out.
std::vector<MonthKey> scriptMonthKeys(KController& controller);
// The year and month of a key (year × 100 + month, also for years before 0).
std::pair<int, int> yearMonthOfKey(MonthKey key);

// A new record from a script: the arguments are checked first (their types by the caller,
// their values here), and nothing is filed when one is refused. A month that cannot be
// written or read is an error too, and the record is taken back out, so that an error always
// means nothing was filed.
struct CheckedNewRecord {
    RecordPtr record;            // null on error
    std::string error;           // why nothing was filed
    bool argumentError = false;  // the error is the arguments' (else the folder's)
};
CheckedNewRecord makeCheckedPaymentData(KController& controller,
                                        const NewRecordArguments& arguments);

// Sets one field of a filed record from a script, through the record-editing rules (a new
// year or month moves the record). A value that would be stored wrong is refused, and the
// reason returned; nothing is changed then.
std::optional<std::string> setFieldFromScript(KController& controller, const RecordPtr& record,
                                              Field field, const FieldValue& value);

// Why an index given to a filter names no entry of a list of `count` names, or nothing.
std::optional<std::string> refusedIndices(const IndexArgument& argument, int count,
                                          std::string_view what, const Localizer& localizer);

}  // namespace ledgora
