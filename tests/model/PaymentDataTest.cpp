/*
 * Checks which values a PaymentData record accepts, how it adjusts or refuses the others, and when
 * it reports an edit. The fixture's FakeDelegate is the application delegate while a test runs: it
 * supplies a fixed day and appends a pointer to its edits list for each reported change, so the
 * tests judge reporting by the size of that list. Records from create() start out initialising and
 * stay silent until setInitializing(false), while those from makeRecord report at once. Where
 * earlier steps could have left entries, the list is cleared just before the call under test.
 */
#include "model/PaymentData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/FakeDelegate.h"

namespace ledgora {
namespace {

using test::FakeDelegate;
using test::makeRecord;

class PaymentDataTest : public ::testing::Test {
protected:
    // The fixed day is what create() is expected to copy. Its month matters too: April has 30
    // days, so day 31 is past the end on a fresh record.
    FakeDelegate delegate{10, CivilDate{2005, 4, 17}};
};

TEST_F(PaymentDataTest, NewRecordHoldsTodayAndDefaultsAndIsInitialising) {
    const RecordPtr record = PaymentData::create();
    EXPECT_EQ(record->year(), 2005);
    EXPECT_EQ(record->month(), 4);
    EXPECT_EQ(record->date(), 17);
    EXPECT_EQ(record->category(), 0);
    EXPECT_EQ(record->details(), "");
    EXPECT_EQ(record->amount(), 0.0f);
    EXPECT_EQ(record->payway(), 0);
    EXPECT_TRUE(record->initializing());
    // makeRecord gives a record that is already live, which is why later tests can count its edits
    // without calling setInitializing(false).
    EXPECT_FALSE(makeRecord(2005, 1, 1, 0, 1.0f)->initializing());
}

// Every way of changing a field, each applied once.
const std::vector<std::pair<const char*, std::function<void(PaymentData&)>>>& allSetters() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Each value differs from what a fresh record holds, so each entry
    // makes a real change.
    static const std::vector<std::pair<const char*, std::function<void(PaymentData&)>>> setters = {
        {"setYear", [](PaymentData& r) { r.setYear(2006); }},
        {"setMonth", [](PaymentData& r) { r.setMonth(13); }},
        {"setDate", [](PaymentData& r) { r.setDate(40); }},
        {"setCategory", [](PaymentData& r) { r.setCategory(3); }},
        {"setDetails", [](PaymentData& r) { r.setDetails("rent"); }},
        {"setAmount", [](PaymentData& r) { r.setAmount(12.5f); }},
        {"setPayway", [](PaymentData& r) { r.setPayway(2); }},
        {"setData Date", [](PaymentData& r) { r.setData(9, "Date"); }},
        {"setData Month", [](PaymentData& r) { r.setData(std::string("7"), "Month"); }},
        {"setData Year", [](PaymentData& r) { r.setData(2100, "Year"); }},
        {"setData Category", [](PaymentData& r) { r.setData(5, "Category"); }},
        {"setData Details", [](PaymentData& r) { r.setData(std::string("gas"), "Details"); }},
        {"setData Amount", [](PaymentData& r) { r.setData(std::string("3.5"), "Amount"); }},
        {"setData Payway", [](PaymentData& r) { r.setData(1.9f, "Payway"); }},
        {"convertCategory",
         [](PaymentData& r) {
             // The map goes from old index to new one. A fresh record has category 0, so it must
             // have an entry for 0: an unlisted index is left alone and reports nothing.
             r.convertCategory({{0, 4}});
         }},
        {"convertPayway",
         [](PaymentData& r) {
             r.convertPayway({{0, 1}});
         }},
    };
    return setters;
}

TEST_F(PaymentDataTest, ReportsNothingWhileInitialisingThenOneEditPerSetterCall) {
    const RecordPtr record = PaymentData::create();
    for (const auto& [name, set] : allSetters()) {
        set(*record);
    }
    EXPECT_TRUE(delegate.edits.empty());

    for (const auto& [name, set] : allSetters()) {
        SCOPED_TRACE(name);
        // Each setter gets a fresh record because the entries affect one another. After the
        // setData entries, category is 5 and payway 1, and the conversion maps, which list only 0,
        // would find nothing to change.
        const RecordPtr live = PaymentData::create();
        live->setInitializing(false);
        // Cleared after the record goes live, so that only the setter's own report is counted.
        delegate.edits.clear();
        set(*live);
        ASSERT_EQ(delegate.edits.size(), 1u);
        EXPECT_EQ(delegate.edits.front(), live.get());
    }
}

TEST_F(PaymentDataTest, SetInitializingTrueSilencesALiveRecordAgain) {
    const RecordPtr record = makeRecord(2005, 4, 1, 0, 1.0f);
    // The list is not cleared here, so the final check also requires that makeRecord itself
    // reported nothing.
    record->setInitializing(true);
    record->setAmount(2.0f);
    EXPECT_TRUE(delegate.edits.empty());
}

// Whatever way an amount is set, one that is no finite number or beyond what a month file
// holds to the unit is refused: the record keeps its amount and reports no edit.
TEST_F(PaymentDataTest, AnAmountAMonthFileCannotHoldIsNeverStored) {
    const float inf = std::numeric_limits<float>::infinity();
    // The limit is 16777216, or 2 to the 24th, up to which a float holds every whole number. The
    // next float is 16777218, the first one refused. The int 2147483647 becomes 2147483648 as a
    // float and is far beyond it.
    const std::vector<std::pair<FieldValue, bool>> cases = {
        {FieldValue(12.5f), true},
        {FieldValue(-16777216.0f), true},
        {FieldValue(16777216), true},
        {FieldValue(std::numeric_limits<float>::quiet_NaN()), false},
        {FieldValue(inf), false},
        {FieldValue(-inf), false},
        {FieldValue(16777218.0f), false},
        {FieldValue(std::string("1e39")), false},  // beyond the float range: an infinity
        {FieldValue(std::string("99999999999999999999")), false},
        {FieldValue(2147483647), false},
    };
    for (const auto& [value, stored] : cases) {
        SCOPED_TRACE(stringValueOf(value));
        const RecordPtr record = makeRecord(2005, 4, 1, 0, 7.0f);
        delegate.edits.clear();
        record->setValue(Field::Amount, value);
        // No case uses 7, the starting amount, so a changed amount means that the value was
        // stored. A new case of 7 would look like a refusal.
        EXPECT_EQ(record->amount() != 7.0f, stored);
        EXPECT_EQ(delegate.edits.size(), stored ? 1u : 0u);
        // Values given as a float also go straight to setAmount, whose result must agree with what
        // setValue did. Ints and texts are tried through setValue only.
        if (const float* f = std::get_if<float>(&value)) {
            EXPECT_EQ(makeRecord(2005, 4, 1, 0, 7.0f)->setAmount(*f), stored);
        }
    }
}

// setMonth moves a value outside 1 to 12 to the nearer end, so 13 becomes 12 and -5 becomes 1. The
// keyed setData refuses the same 13 instead.
TEST_F(PaymentDataTest, SetMonthClampsToTheCalendar) {
    const std::pair<int, int> cases[] = {{0, 1}, {13, 12}, {-5, 1}, {1, 1}, {12, 12}, {7, 7}};
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        const RecordPtr record = PaymentData::create();
        record->setMonth(given);
        EXPECT_EQ(record->month(), stored);
    }
}

TEST_F(PaymentDataTest, SetDateRollsOverAgainstTheHeldMonthAndKeepsYearAndMonth) {
    struct Case {
        int year, month, day, stored;
    };
    // One day past the end of the month gives 1. Days below 1 count back from the end of the month
    // before: day 0 of March 2005 is 28, and day -1 of January is 30, since December has 31. Of
    // the century years, 2000 is a leap year and 1900 is not.
    const Case cases[] = {
        {2005, 4, 31, 1},  {2004, 2, 29, 29}, {2005, 2, 29, 1}, {2005, 3, 0, 28},
        {2004, 3, 0, 29},  {2000, 2, 29, 29}, {1900, 2, 29, 1}, {2005, 12, 32, 1},
        {2005, 1, -1, 30}, {2005, 1, 31, 31}, {2005, 6, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + " day " +
                     std::to_string(c.day));
        const RecordPtr record = PaymentData::create();
        // Year and month must be set before the day, which is judged against the month held at
        // that moment. Setting 31 first would be measured against April and give 1, even for a
        // January case.
        record->setYear(c.year);
        record->setMonth(c.month);
        record->setDate(c.day);
        EXPECT_EQ(record->date(), c.stored);
        EXPECT_EQ(record->year(), c.year);
        EXPECT_EQ(record->month(), c.month);
    }
}

TEST_F(PaymentDataTest, SetDataAcceptsOnlyTheRangesOfItsKey) {
    struct Case {
        const char* key;
        FieldValue value;
        bool accepted;
        // Read only for accepted cases; the 0 in the refused ones is a filler.
        int stored;
    };
    // Date takes 1 to 31 whatever the month, Month 1 to 12 and Year 1970 to 2100, both ends
    // included. Numeric text is converted and a fraction is cut off, so 6.7 gives month 6.
    const Case cases[] = {
        {"Date", 0, false, 0},
        {"Date", 32, false, 0},
        {"Date", 1, true, 1},
        {"Date", 31, true, 1},  // April has 30 days: 31 rolls over to the 1st
        {"Date", std::string("12"), true, 12},
        {"Month", 0, false, 0},
        {"Month", 13, false, 0},
        {"Month", 1, true, 1},
        {"Month", 12, true, 12},
        {"Month", 6.7f, true, 6},
        {"Year", 1969, false, 0},
        {"Year", 2101, false, 0},
        {"Year", 1970, true, 1970},
        {"Year", 2100, true, 2100},
        {"Year", std::string("2100"), true, 2100},
        {"Year", std::string("x"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + stringValueOf(c.value));
        // No accepted case equals the starting day 10, month 4 or year 2005, so an accepted value
        // is always visible as a change.
        const RecordPtr record = makeRecord(2005, 4, 10, 0, 0.0f);
        const FieldValue before = record->dataForKey(c.key);
        delegate.edits.clear();
        record->setData(c.value, c.key);
        if (c.accepted) {
            // Comparing variants compares the held type as well: a date given as the text 12 must
            // come back as the int 12.
            EXPECT_EQ(record->dataForKey(c.key), FieldValue(c.stored));
            EXPECT_EQ(delegate.edits.size(), 1u);
        } else {
            EXPECT_EQ(record->dataForKey(c.key), before);
            EXPECT_TRUE(delegate.edits.empty());
        }
    }
}

TEST_F(PaymentDataTest, KeyedAccessAnswersTheFieldsAndErrForUnknownKeys) {
    const RecordPtr record = makeRecord(2005, 4, 10, 3, 1500.5f, "rent", 2);
    EXPECT_EQ(record->dataForKey("Date"), FieldValue(10));
    EXPECT_EQ(record->dataForKey("Month"), FieldValue(4));
    EXPECT_EQ(record->dataForKey("Year"), FieldValue(2005));
    EXPECT_EQ(record->dataForKey("Category"), FieldValue(3));
    EXPECT_EQ(record->dataForKey("Details"), FieldValue(std::string("rent")));
    EXPECT_EQ(record->dataForKey("Amount"), FieldValue(1500.5f));
    EXPECT_EQ(record->dataForKey("Payway"), FieldValue(2));

    for (const char* key : {"date", "AMOUNT", "Day", "", "Date "}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(record->dataForKey(key), FieldValue(std::string("Err!!")));
        // 7 would be a valid day or month, so only the key can be the reason that nothing is
        // reported.
        record->setData(7, key);
        EXPECT_TRUE(delegate.edits.empty());
    }
    // Also shows that the refused writes above left the fields alone. Month and day are not
    // padded, and the amount has six decimals.
    EXPECT_EQ(record->description(),
              "Day:2005/4/10 Category:3 Details:rent Amount:1500.500000 Payway:2");
}

TEST_F(PaymentDataTest, ConversionMapsChangeOnlyListedIndicesAndReportThem) {
    const RecordPtr record = makeRecord(2005, 4, 10, 3, 1.0f, "", 4);
    // Category 3 appears here only as a target, in the entry from 4 to 3, and that must not count
    // as a match.
    record->convertCategory({{1, 0}, {4, 3}});
    record->convertPayway({{3, 0}});
    EXPECT_EQ(record->category(), 3);
    EXPECT_EQ(record->payway(), 4);
    EXPECT_TRUE(delegate.edits.empty());

    // A second lookup would carry the record on from 2 to 1.
    record->convertCategory({{3, 2}, {2, 1}});
    EXPECT_EQ(record->category(), 2);  // applied once, not chained
    EXPECT_EQ(delegate.edits.size(), 1u);
    record->convertPayway({{4, 0}});
    EXPECT_EQ(record->payway(), 0);
    // The list was not cleared in between, so the payway change is the second entry.
    EXPECT_EQ(delegate.edits.size(), 2u);
}

}  // namespace
}  // namespace ledgora
