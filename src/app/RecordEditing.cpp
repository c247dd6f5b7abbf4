/*
 * Turns text typed for a record's field into a value, and puts values into records.
 * typedFieldValue only interprets the text, leaving amounts to typedCellAmount, and touches no
 * record. setRecordField stores a value and, for a year or month, has the controller move the
 * record between month lists.
 */
#include "app/RecordEditing.h"

#include "app/KController.h"
#include "calc/NumberUtility.h"
#include "calc/StringUtility.h"
#include "model/DataList.h"

#include <string>

namespace ledgora {

std::optional<FieldValue> typedFieldValue(Field field, std::string_view text, IndexText indexText) {
    switch (field) {
        case Field::Date:
        case Field::Year:
        case Field::Month:
        case Field::Details:
            return FieldValue(std::string(text));
        case Field::Amount:
            if (const AmountCheck amount = typedCellAmount(text)) {
                return FieldValue(static_cast<float>(*amount.value));
            }
            return std::nullopt;
        case Field::Category:
        case Field::Payway:
            if (indexText == IndexText::WholeNumber) {
                if (const auto index = wholeNumber(text)) {
                    return FieldValue(*index);
                }
            }
            return std::nullopt;
    }
    return std::nullopt;
}

AmountCheck typedCellAmount(std::string_view text) {
    // Commas go before the number is read, so "1,234" is taken as 1234.
    return checkStoredAmount(doubleValue(removeString(asciiAmountText(text), ",")));
}

void setRecordField(KController& controller, const RecordPtr& record, Field field,
                    const FieldValue& value) {
    if (field != Field::Year && field != Field::Month) {
        record->setValue(field, value);
        return;
    }
    // The calendar month the record leaves, never a closing-day list.
    const auto from = controller.monthListForYear(record->year(), record->month());
    // The old list is looked up before this line, because the new value overwrites the year or
    // month it is found by.
    record->setValue(field, value);
    if (from) {
        controller.moveData(record, *from);
    }
}

}  // namespace ledgora
