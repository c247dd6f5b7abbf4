/*
 * Orders records by a chosen field and settles ties by category, then amount, then details. One
 * factor of 1 or -1 turns the whole chain round, ties included. sortData and sortList share that
 * chain, so both give the same order.
 */
#include "model/SortData.h"

#include <algorithm>

namespace ledgora {

namespace {

int compareInts(int a, int b) {
    // Compares instead of subtracting, which could overflow for distant values.
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareFloats(float a, float b) {
    return compareValues(a, b);
}

int compareStrings(const std::string& a, const std::string& b) {
    const int r = a.compare(b);
    // compare promises only a sign, so the result is reduced to -1, 0 or 1 before a factor
    // multiplies it.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The comparison keyed access would give, without boxing the values.
int compareField(const PaymentData& a, const PaymentData& b, std::optional<Field> field) {
    if (!field) {
        return 0;  // both answer "Err!!"
    }
    switch (*field) {
        case Field::Date:
            return compareInts(a.date(), b.date());
        case Field::Month:
            return compareInts(a.month(), b.month());
        case Field::Year:
            return compareInts(a.year(), b.year());
        case Field::Category:
            return compareInts(a.category(), b.category());
        case Field::Details:
            return compareStrings(a.details(), b.details());
        case Field::Amount:
            return compareFloats(a.amount(), b.amount());
        case Field::Payway:
            return compareInts(a.payway(), b.payway());
    }
    return 0;
}

int sortByField(const PaymentData& a, const PaymentData& b, std::optional<Field> field,
                int factor) {
    if (const int r = compareField(a, b, field); r != 0) {
        return r * factor;
    }
    if (const int r = compareField(a, b, Field::Category); r != 0) {
        return r * factor;
    }
    if (const int r = compareField(a, b, Field::Amount); r != 0) {
        return r * factor;
    }
    // Zero here means that the chosen field and all three tie-breakers are equal.
    return compareField(a, b, Field::Details) * factor;
}

}  // namespace

int sortData(const PaymentData& a, const PaymentData& b, const SortContext& context) {
    return sortByField(a, b, context.field, context.ascending ? -1 : 1);
}

void sortList(RecordArray& array, std::optional<Field> field, bool ascending) {
    // With ascending set the factor is -1 and larger values come first: amounts 300 and 500 end up
    // as 500, 300.
    const int factor = ascending ? -1 : 1;
    const auto before = [&](const RecordPtr& a, const RecordPtr& b) {
        return sortByField(*a, *b, field, factor) < 0;
    };
    // Month lists are re-sorted after every change and are nearly always in order already.
    if (!std::is_sorted(array.begin(), array.end(), before)) {
        // Stable, so records that compare equal keep their present order, just as they do when the
        // sort is skipped.
        std::stable_sort(array.begin(), array.end(), before);
    }
}

}  // namespace ledgora
