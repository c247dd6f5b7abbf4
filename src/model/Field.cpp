/*
 * Translates between fields and their stored keys in both directions by scanning one table, so the
 * two lookups cannot disagree; a new field needs its row here before either finds it.
 */
#include "model/Field.h"

namespace ledgora {

namespace {

struct FieldKey {
    Field field;
    std::string_view key;
};

constexpr FieldKey kFieldKeys[] = {
    {Field::Year, "Year"},         {Field::Month, "Month"},     {Field::Date, "Date"},
    {Field::Category, "Category"}, {Field::Details, "Details"}, {Field::Amount, "Amount"},
    {Field::Payway, "Payway"},
};

}  // namespace

std::string_view keyOf(Field field) {
    for (const FieldKey& entry : kFieldKeys) {
        if (entry.field == field) {
            return entry.key;
        }
    }
    // Reached when the value has no row in the table.
    return {};
}

std::optional<Field> fieldNamed(std::string_view key) {
    for (const FieldKey& entry : kFieldKeys) {
        if (entry.key == key) {
            return entry.field;
        }
    }
    return std::nullopt;
}

}  // namespace ledgora
