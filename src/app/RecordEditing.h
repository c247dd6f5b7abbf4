#pragma once

#include "calc/AmountCheck.h"
#include "model/Field.h"
#include "model/PaymentData.h"
#include "model/Value.h"

#include <optional>
#include <string_view>

namespace ledgora {

class KController;

// How text reaches a record's category or payway. The list window offers them as pop-ups
// only, so text typed into its cells never stands for one; the command line takes the index
// as a whole number.
enum class IndexText { Ignored, WholeNumber };

// The value that `text` typed into `field` stands for, or nothing when it stands for none:
// - Date, Year, Month and Details: the text itself; the record reads the day, year or month
//   from it and refuses one out of range (see PaymentData::setValue).
// - Amount: typedCellAmount; nothing when that refuses the text.
// - Category and Payway: by `indexText`; a whole number is the whole text, a "+" allowed.
std::optional<FieldValue> typedFieldValue(Field field, std::string_view text, IndexText indexText);

// An amount typed into a cell: the leading number once full-width forms are read as ASCII and
// thousands separators (",") are dropped; no arithmetic, which is the input window's. Refused
// when that number is no finite number or beyond what a month file holds to the unit.
AmountCheck typedCellAmount(std::string_view text);

// Sets one field of a record. A new year or month moves the record from the calendar month
// it leaves into the list of its new month, through the controller, so that both months and
// every window showing them follow; undo sets the old value back the same way.
void setRecordField(KController& controller, const RecordPtr& record, Field field,
                    const FieldValue& value);

}  // namespace ledgora
