#pragma once

#include "model/PaymentData.h"

#include <string>
#include <string_view>

namespace ledgora {

// How two records are ordered: by the value of `sortKey` (a key of the record's keyed
// access), then by category, amount and details. A true `ascending` reverses every
// comparison, so it yields a *descending* order; callers rely on that meaning.
struct SortContext {
    std::string sortKey;
    bool ascending = false;
};

// -1 when a sorts before b, +1 when after, 0 when equal under the context.
int sortData(const PaymentData& a, const PaymentData& b, const SortContext& context);

// Sorts the array in place with sortData (stable, so equal records keep their order).
void sortList(RecordArray& array, std::string_view key, bool ascending = false);

}  // namespace ledgora
