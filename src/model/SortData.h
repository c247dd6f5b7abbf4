#pragma once

#include "model/Field.h"
#include "model/PaymentData.h"

#include <optional>

namespace ledgora {

// How two records are ordered: by the value of `field` (no field, as an unknown key names,
// compares equal), then by category, amount and details. A true `ascending` reverses every
// comparison, so it yields a *descending* order; callers rely on that meaning.
struct SortContext {
    std::optional<Field> field;
    bool ascending = false;
};

// -1 when a sorts before b, +1 when after, 0 when equal under the context.
int sortData(const PaymentData& a, const PaymentData& b, const SortContext& context);

// Sorts the array in place with sortData (stable, so equal records keep their order).
void sortList(RecordArray& array, std::optional<Field> field, bool ascending = false);

}  // namespace ledgora
