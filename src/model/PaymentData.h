#pragma once

#include "model/CivilDate.h"
#include "model/ExtractKeys.h"
#include "model/Field.h"
#include "model/Value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

class PaymentData;
using RecordPtr = std::shared_ptr<PaymentData>;
using RecordArray = std::vector<RecordPtr>;

// Old category (or payway) index → new index, holding only the indices that change.
using ConversionMap = std::map<int, int>;

// One entry of the account book: an income or an expense on one day. Whether it is income
// follows from its category (the last category of the list). A record that is live reports
// every change of a field to the application delegate, which recomputes its month.
class PaymentData {
public:
    static constexpr int kClassVersion = 2;

    // A new record: today (from the application delegate's clock), category 0, no details,
    // amount 0, payway 0, and still initialising, so nothing is reported until
    // setInitializing(false).
    PaymentData();
    explicit PaymentData(CivilDate today);
    static RecordPtr create() { return std::make_shared<PaymentData>(); }

    // A record as read from a month file: the stored values, live.
    static RecordPtr fromArchive(int year, int month, int date, int category, std::string details,
                                 float amount, int payway);

    int year() const { return year_; }
    int month() const { return month_; }
    int date() const { return date_; }
    int category() const { return category_; }
    const std::string& details() const { return details_; }
    float amount() const { return amount_; }
    int payway() const { return payway_; }
    bool initializing() const { return initializing_; }

    void setYear(int year);
    void setMonth(int month);  // clamped to 1..12
    // Stores the day of month of the calendar date (year, month, day): a day past the end
    // of the month rolls over, so 31 on a record of April stores 1. Year and month stay.
    void setDate(int day);
    void setCategory(int category);
    void setDetails(std::string details);
    // Every way of setting an amount ends here: an amount that is no finite number, or one
    // beyond what a month file holds to the unit (see calc/AmountCheck.h), is refused and the
    // record keeps its amount. Callers check first and tell the user why.
    bool setAmount(float amount);
    void setPayway(int payway);
    void setInitializing(bool initializing) { initializing_ = initializing; }

    // Access by field. setValue ignores a day outside 1..31, a month outside 1..12 and a
    // year outside 1970..2100.
    FieldValue value(Field field) const;
    void setValue(Field field, const FieldValue& value);
    // The same by the field's key, for keys that come from outside; an unknown key answers
    // the string "Err!!" and setData ignores it.
    FieldValue dataForKey(std::string_view key) const;
    void setData(const FieldValue& value, std::string_view key);

    // Applies a conversion map to the category (payway); an index not in the map is left
    // alone and reports nothing.
    void convertCategory(const ConversionMap& map);
    void convertPayway(const ConversionMap& map);

    // True when the record meets every condition of the keys.
    bool isRequestedData(const ExtractKeys& keys) const;

    // "Day:%d/%d/%d Category:%d Details:%@ Amount:%f Payway:%d", for the console.
    std::string description() const;

private:
    void edited();

    int year_ = 0;
    int month_ = 0;
    int date_ = 0;
    int category_ = 0;
    float amount_ = 0.0f;
    int payway_ = 0;
    bool initializing_ = true;
    std::string details_;
};

}  // namespace ledgora
