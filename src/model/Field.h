#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ledgora {

// The fields of a record, in the order the list window shows them. Their keys are the names
// they are stored and exchanged under (month files, saved table layouts, script and command
// arguments), so a key never changes.
enum class Field { Year, Month, Date, Category, Details, Amount, Payway };

inline constexpr std::array<Field, 7> kAllFields{Field::Year,     Field::Month,   Field::Date,
                                                 Field::Category, Field::Details, Field::Amount,
                                                 Field::Payway};

std::string_view keyOf(Field field);
// The field stored under `key`; keys are case-sensitive, anything else names no field.
std::optional<Field> fieldNamed(std::string_view key);

}  // namespace ledgora
