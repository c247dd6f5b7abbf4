/*
 * Typed text reaches a record in two steps: typedFieldValue turns it into a FieldValue or refuses
 * it, then setRecordField puts that value into a record the controller holds and refiles the
 * record if its year or month changed. The first test is a table for the conversion alone. The
 * parameterized test chains both calls, and the last test moves a record away and back through
 * setRecordField. Both controller tests call start() and add the record before they edit it.
 */
#include "app/RecordEditing.h"

#include "ControllerFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace ledgora {
namespace {

using test::makeRecord;

// Quotes a string, marks a float with f and leaves an int bare, so a failure shows "2", 2f and 2
// as different values. The last branch takes what is left for an int; std::get would throw for a
// further alternative, so one added to FieldValue needs its own branch here.
void printValue(const std::optional<FieldValue>& value, std::ostream* os) {
    if (!value) {
        *os << "nothing";
    } else if (const auto* text = std::get_if<std::string>(&*value)) {
        *os << '"' << *text << '"';
    } else if (const auto* number = std::get_if<float>(&*value)) {
        *os << *number << 'f';
    } else {
        *os << std::get<int>(*value);
    }
}

// --- What typed text stands for ---------------------------------------------------------

struct TypedCase {
    Field field;
    const char* text;
    // Decides the index fields: Category "2" gives nothing under Ignored and the int 2 under
    // WholeNumber.
    IndexText indexText;
    // Empty when the text must be refused.
    std::optional<FieldValue> value;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// TypedCase.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << keyOf(c.field) << " \"" << c.text << "\" -> ";
    printValue(c.value, os);
}

// The Amount limits come from float: 16777216 is 2^24, and 16777217 would round back to it, so it
// is refused rather than changed. 1e39 is beyond the largest float, about 3.4e38, and 1e999 is
// beyond double as well.
TEST(RecordEditing, TypedTextStandsForTheValueOfItsField) {
    constexpr IndexText kList = IndexText::Ignored;
    constexpr IndexText kCli = IndexText::WholeNumber;
    const TypedCase cases[] = {
        // The record reads days, years and months from the text, and refuses them out of range.
        {Field::Date, "9", kList, FieldValue(std::string("9"))},
        {Field::Year, "2006", kCli, FieldValue(std::string("2006"))},
        {Field::Month, "13", kList, FieldValue(std::string("13"))},
        {Field::Details, " hand soap, 2 ", kCli, FieldValue(std::string(" hand soap, 2 "))},
        // Thousands separators go; the leading number stays; no arithmetic.
        {Field::Amount, "1,234.5", kList, FieldValue(1234.5f)},
        {Field::Amount, "1,000,000", kCli, FieldValue(1000000.0f)},
        {Field::Amount, "12 yen", kList, FieldValue(12.0f)},
        {Field::Amount, "1+2", kList, FieldValue(1.0f)},
        {Field::Amount, "abc", kCli, FieldValue(0.0f)},
        // Full-width forms read as ASCII; what a month file cannot hold is refused.
        {Field::Amount, "\uFF19\uFF18\uFF10", kList, FieldValue(980.0f)},
        {Field::Amount, "\uFF11\uFF0C\uFF12\uFF10\uFF10\uFF0E\uFF15", kList, FieldValue(1200.5f)},
        {Field::Amount, "-16777216", kList, FieldValue(-16777216.0f)},
        {Field::Amount, "16777217", kList, std::nullopt},
        {Field::Amount, "99999999999999999999", kList, std::nullopt},
        {Field::Amount, "1e39", kList, std::nullopt},
        {Field::Amount, "1e999", kList, std::nullopt},
        // The list window's pop-ups are never typed into.
        {Field::Category, "2", kList, std::nullopt},
        {Field::Payway, "2", kList, std::nullopt},
        // The command line's index is a whole number and nothing else.
        {Field::Category, "2", kCli, FieldValue(2)},
        {Field::Payway, "+3", kCli, FieldValue(3)},
        {Field::Payway, "-1", kCli, FieldValue(-1)},
        {Field::Category, "x", kCli, std::nullopt},
        {Field::Category, "1.5", kCli, std::nullopt},
        {Field::Payway, "2 ", kCli, std::nullopt},
        {Field::Payway, "", kCli, std::nullopt},
    };
    for (const TypedCase& c : cases) {
        // Every row fails at the same source line; the trace adds the row, printed by PrintTo.
        SCOPED_TRACE(testing::PrintToString(c));
        // Equality covers the type held as well as the value, so the int 2 does not pass for the
        // string "2".
        EXPECT_EQ(typedFieldValue(c.field, c.text, c.indexText), c.value);
    }
}

// --- Setting a field --------------------------------------------------------------------

// Text typed into a field of the record of 10 March 2005 ("rice", 100, category 0, payway 0),
// which the controller holds in March.
struct SetCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Field field;
    const char* text;
    // Date, Year and Month are typed as strings but read back as ints: "9" becomes 9. Refused text
    // leaves the old value, so "32" leaves day 10.
    FieldValue after;  // the field's value afterwards
    int year;          // the month whose list holds the record afterwards
    int month;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << keyOf(c.field) << " \"" << c.text << "\" -> ";
    printValue(c.after, os);
    *os << " in " << c.year << "/" << c.month;
}

// ControllerTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RecordEditingSet : public test::ControllerTest,
                         public testing::WithParamInterface<SetCase> {};

TEST_P(RecordEditingSet, SetsTheFieldAndFilesTheRecordInItsMonth) {
    const SetCase& c = GetParam();
    start();
    const RecordPtr record = makeRecord(2005, 3, 10, 0, 100, "rice");
    ASSERT_TRUE(controller->addData({record}).empty());
    // Fetched before the edit, so that it can be told apart from the list holding the record
    // afterwards.
    const auto march = controller->monthListForYear(2005, 3);

    // WholeNumber is needed for the Category and Payway rows, which Ignored would turn into
    // nothing.
    const auto value = typedFieldValue(c.field, c.text, IndexText::WholeNumber);
    ASSERT_TRUE(value);
    setRecordField(*controller, record, c.field, *value);

    EXPECT_EQ(record->value(c.field), c.after);
    EXPECT_EQ(record->year(), c.year);
    EXPECT_EQ(record->month(), c.month);
    const auto holder = controller->monthListForYear(c.year, c.month);
    // Compares the whole list, so a record filed twice fails just as a missing one does.
    EXPECT_EQ(holder->dataListArray(), RecordArray{record});
    // Only a move must empty March. With Month "4" the holder is April's list; with Date "0" it is
    // still March's, which keeps the record.
    if (holder != march) {
        EXPECT_TRUE(march->dataListArray().empty());
    }
}

// The out-of-range rows still get a value from typedFieldValue, since dates pass through it as
// text; the refusal shows only after setRecordField.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordEditingSet,
    testing::Values(SetCase{"Date", Field::Date, "9", FieldValue(9), 2005, 3},
                    SetCase{"DateOutOfRange", Field::Date, "32", FieldValue(10), 2005, 3},
                    SetCase{"DateZero", Field::Date, "0", FieldValue(10), 2005, 3},
                    SetCase{"DateNotANumber", Field::Date, "abc", FieldValue(10), 2005, 3},
                    SetCase{"Month", Field::Month, "4", FieldValue(4), 2005, 4},
                    SetCase{"MonthOutOfRange", Field::Month, "13", FieldValue(3), 2005, 3},
                    SetCase{"Year", Field::Year, "2006", FieldValue(2006), 2006, 3},
                    SetCase{"YearOutOfRange", Field::Year, "1969", FieldValue(2005), 2005, 3},
                    SetCase{"Details", Field::Details, "soap", FieldValue(std::string("soap")),
                            2005, 3},
                    SetCase{"Amount", Field::Amount, "1,234.5", FieldValue(1234.5f), 2005, 3},
                    SetCase{"Category", Field::Category, "2", FieldValue(2), 2005, 3},
                    SetCase{"Payway", Field::Payway, "3", FieldValue(3), 2005, 3}),
    [](const testing::TestParamInfo<SetCase>& param) { return param.param.name; });

using RecordEditingUndo = test::ControllerTest;

// What undo does after a move: the old value set back the same way.
TEST_F(RecordEditingUndo, TheOldYearAndMonthSetBackFileTheRecordInItsOldMonthAgain) {
    start();
    const RecordPtr record = makeRecord(2005, 3, 10, 0, 100, "rice");
    ASSERT_TRUE(controller->addData({record}).empty());
    // Two moves, by way of April 2005: first from March to April 2005, then to April 2006.
    setRecordField(*controller, record, Field::Month, FieldValue(std::string("4")));
    setRecordField(*controller, record, Field::Year, FieldValue(std::string("2006")));
    ASSERT_EQ(controller->monthListForYear(2006, 4)->dataListArray(), RecordArray{record});

    // Ints this time, as record->value() gives them, where the way out used typed strings; both
    // forms must work. With the year first, the record passes through April 2005 again, so that
    // list must end up empty too.
    setRecordField(*controller, record, Field::Year, FieldValue(2005));
    setRecordField(*controller, record, Field::Month, FieldValue(3));
    EXPECT_EQ(controller->monthListForYear(2005, 3)->dataListArray(), RecordArray{record});
    EXPECT_TRUE(controller->monthListForYear(2005, 4)->dataListArray().empty());
    EXPECT_TRUE(controller->monthListForYear(2006, 4)->dataListArray().empty());
}

}  // namespace
}  // namespace ledgora
