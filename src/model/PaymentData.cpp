#include "model/PaymentData.h"

#include "calc/StringUtility.h"
#include "model/ApplicationDelegate.h"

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
    auto record = std::make_shared<PaymentData>(CivilDate{year, month, date});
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

void PaymentData::setAmount(float amount) {
    amount_ = amount;
    edited();
}

void PaymentData::setPayway(int payway) {
    payway_ = payway;
    edited();
}

FieldValue PaymentData::dataForKey(std::string_view key) const {
    if (key == "Date") {
        return date_;
    }
    if (key == "Month") {
        return month_;
    }
    if (key == "Year") {
        return year_;
    }
    if (key == "Category") {
        return category_;
    }
    if (key == "Details") {
        return details_;
    }
    if (key == "Amount") {
        return amount_;
    }
    if (key == "Payway") {
        return payway_;
    }
    return std::string("Err!!");
}

void PaymentData::setData(const FieldValue& value, std::string_view key) {
    if (key == "Date") {
        const int day = intValueOf(value);
        if (day >= 1 && day <= 31) {
            setDate(day);
        }
    } else if (key == "Month") {
        const int month = intValueOf(value);
        if (month >= 1 && month <= 12) {
            setMonth(month);
        }
    } else if (key == "Year") {
        const int year = intValueOf(value);
        if (year >= 1970 && year <= 2100) {
            setYear(year);
        }
    } else if (key == "Category") {
        setCategory(intValueOf(value));
    } else if (key == "Details") {
        setDetails(stringValueOf(value));
    } else if (key == "Amount") {
        setAmount(floatValueOf(value));
    } else if (key == "Payway") {
        setPayway(intValueOf(value));
    }
}

void PaymentData::convertCategory(const ConversionMap& map) {
    if (const auto it = map.find(category_); it != map.end()) {
        setCategory(it->second);
    }
}

void PaymentData::convertPayway(const ConversionMap& map) {
    if (const auto it = map.find(payway_); it != map.end()) {
        setPayway(it->second);
    }
}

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
    const auto end = std::to_chars(amount, amount + sizeof amount - 1,
                                   static_cast<double>(amount_), std::chars_format::fixed, 6)
                         .ptr;
    *end = '\0';
    return "Day:" + std::to_string(year_) + "/" + std::to_string(month_) + "/" +
           std::to_string(date_) + " Category:" + std::to_string(category_) +
           " Details:" + details_ + " Amount:" + amount + " Payway:" + std::to_string(payway_);
}

void PaymentData::edited() {
    if (initializing_) {
        return;
    }
    if (ApplicationDelegate* delegate = applicationDelegate()) {
        delegate->editData(*this);
    }
}

}  // namespace ledgora
