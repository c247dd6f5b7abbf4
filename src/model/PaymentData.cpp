/*
 * Holds one record's values and reports accepted changes to them. The setters store first and then
 * call edited(), which passes the record to the application delegate unless it is still
 * initialising. Access by field or key ends in the same setters, so an edit has one path to the
 * delegate. Records from a month file are filled by direct assignment instead and become live at
 * the end.
 */
#include "model/PaymentData.h"

#include "calc/AmountCheck.h"
#include "calc/StringUtility.h"
#include "model/ApplicationDelegate.h"
#include "model/RecordPool.h"

#include <algorithm>
#include <charconv>

namespace ledgora {

namespace {

CivilDate todayFromDelegate() {
    if (const ApplicationDelegate* delegate = applicationDelegate()) {
        return delegate->today();
    }
    return SystemClock().today();
}

bool contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

PaymentData::PaymentData() : PaymentData(todayFromDelegate()) {}

PaymentData::PaymentData(CivilDate today)
    : year_(today.year), month_(today.month), date_(today.day) {}

RecordPtr PaymentData::fromArchive(int year, int month, int date, int category, std::string details,
                                   float amount, int payway) {
    // A book may hold millions of these: each is one block of the record pool.
    auto record = std::allocate_shared<PaymentData>(detail::RecordAllocator<PaymentData>{},
                                                    CivilDate{year, month, date});
    // Assigned directly, so the stored values are taken as they are, without the clamping,
    // rollover or amount check of the setters. Once the flag is cleared, a setter call reaches the
    // delegate.
    record->category_ = category;
    record->details_ = std::move(details);
    record->amount_ = amount;
    record->payway_ = payway;
    record->initializing_ = false;
    return record;
}

void PaymentData::setYear(int year) {
    year_ = year;
    edited();
}

void PaymentData::setMonth(int month) {
    month_ = std::clamp(month, 1, 12);
    edited();
}

void PaymentData::setDate(int day) {
    // The rollover is worked out against the year and month the record holds now, so set those
    // first: 30 on a record of February 2023 stores 2.
    date_ = normalizedDate(year_, month_, day).day;
    edited();
}

void PaymentData::setCategory(int category) {
    category_ = category;
    edited();
}

void PaymentData::setDetails(std::string details) {
    details_ = std::move(details);
    edited();
}

bool PaymentData::setAmount(float amount) {
    // A refusal returns before edited(), so the delegate hears only of amounts that were stored.
    if (!checkStoredAmount(static_cast<double>(amount))) {
        return false;
    }
    amount_ = amount;
    edited();
    return true;
}

void PaymentData::setPayway(int payway) {
    payway_ = payway;
    edited();
}

FieldValue PaymentData::value(Field field) const {
    switch (field) {
        case Field::Year:
            return year_;
        case Field::Month:
            return month_;
        case Field::Date:
            return date_;
        case Field::Category:
            return category_;
        case Field::Details:
            return details_;
        case Field::Amount:
            return amount_;
        case Field::Payway:
            return payway_;
    }
    return std::string("Err!!");
}

void PaymentData::setValue(Field field, const FieldValue& value) {
    switch (field) {
        case Field::Year:
            // Input out of range is dropped before the setter sees it: month 13 leaves the month
            // alone here, while setMonth(13) stores 12. A day up to 31 passes and can still roll
            // over in setDate.
            if (const int year = intValueOf(value); year >= 1970 && year <= 2100) {
                setYear(year);
            }
            break;
        case Field::Month:
            if (const int month = intValueOf(value); month >= 1 && month <= 12) {
                setMonth(month);
            }
            break;
        case Field::Date:
            if (const int day = intValueOf(value); day >= 1 && day <= 31) {
                setDate(day);
            }
            break;
        case Field::Category:
            setCategory(intValueOf(value));
            break;
        case Field::Details:
            setDetails(stringValueOf(value));
            break;
        case Field::Amount:
            setAmount(floatValueOf(value));
            break;
        case Field::Payway:
            setPayway(intValueOf(value));
            break;
    }
}

FieldValue PaymentData::dataForKey(std::string_view key) const {
    if (const std::optional<Field> field = fieldNamed(key)) {
        return value(*field);
    }
    return std::string("Err!!");
}

void PaymentData::setData(const FieldValue& value, std::string_view key) {
    if (const std::optional<Field> field = fieldNamed(key)) {
        setValue(*field, value);
    }
}

void PaymentData::convertCategory(const ConversionMap& map) {
    // One lookup, never a chain: with {1→2, 2→1} a category of 1 becomes 2 and stays there. A
    // second pass over the same record would convert it again.
    if (const auto it = map.find(category_); it != map.end()) {
        setCategory(it->second);
    }
}

void PaymentData::convertPayway(const ConversionMap& map) {
    if (const auto it = map.find(payway_); it != map.end()) {
        setPayway(it->second);
    }
}

// The first condition missed ends the check. Dates are compared by day of the month alone. Both
// amount bounds are inclusive: with amountMin 100 and amountMax 500, 500 passes and 501 does not.
bool PaymentData::isRequestedData(const ExtractKeys& keys) const {
    if (keys.date && !contains(*keys.date, date_)) {
        return false;
    }
    if (keys.category && !contains(*keys.category, category_)) {
        return false;
    }
    if (keys.details && !stringHasAnyKey(details_, *keys.details)) {
        return false;
    }
    if (keys.amountMax && amount_ > *keys.amountMax) {
        return false;
    }
    if (keys.amountMin && *keys.amountMin > amount_) {
        return false;
    }
    if (keys.payway && !contains(*keys.payway, payway_)) {
        return false;
    }
    return true;
}

std::string PaymentData::description() const {
    // "%f" without the process locale: the decimal point is always ".".
    char amount[64];
    // The longest finite float takes 47 characters (sign, 39 digits, point, 6 decimals), so it
    // fits, and the size less one leaves room for the terminating zero.
    const auto end = std::to_chars(amount, amount + sizeof amount - 1, static_cast<double>(amount_),
                                   std::chars_format::fixed, 6)
                         .ptr;
    *end = '\0';
    return "Day:" + std::to_string(year_) + "/" + std::to_string(month_) + "/" +
           std::to_string(date_) + " Category:" + std::to_string(category_) +
           " Details:" + details_ + " Amount:" + amount + " Payway:" + std::to_string(payway_);
}

// Runs after the field is stored, so the delegate sees the new value, and also when a setter
// stores the value already there. Without a delegate the change is kept but not reported.
void PaymentData::edited() {
    if (initializing_) {
        return;
    }
    if (ApplicationDelegate* delegate = applicationDelegate()) {
        delegate->editData(*this);
    }
}

}  // namespace ledgora
