/*
 * Checks month and year record lists against a fake delegate that supplies the category names, the
 * month lists and the notification centre. Records enter through addData or the decoding path. The
 * tests then read back day order, totals per category and payway, the edited flag and the
 * announced changes. Filter tests store a set of keys, apply them, and compare the details of the
 * records that pass, so details serve as record labels. Income is whatever falls in the last
 * category of the delegate's current list, and several tests rely on that split between income and
 * expenditure.
 */
#include "model/DataList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/Localizer.h"
#include "calc/StringUtility.h"
#include "model/FakeDelegate.h"
#include "model/SortData.h"

namespace ledgora {
namespace {

using test::detailsOf;
using test::FakeDelegate;
using test::makeRecord;
using Strings = std::vector<std::string>;

// Ten category names: index 9 is income.
class DataListTest : public ::testing::Test {
protected:
    // Collects the lists that announce a change.
    ObserverToken observeChanges() {
        // The callback writes into the fixture's own vector, so a test registers it just before
        // the step it watches and holds the token in a local while counting.
        return delegate.centre.addObserver(
            NotificationName::DataListHasChanged, nullptr,
            [this](const Notification& n) { announced.push_back(n.list); });
    }

    // Lists built directly, without being handed this object, still follow its category names:
    // adding a name here changes their income total.
    FakeDelegate delegate;
    // Raw pointers in order of arrival, used to compare identity and to count announcements.
    std::vector<const DataList*> announced;
};

// --- Sums ----------------------------------------------------------------------------

// A filter that lets every record of a month pass, income being category 9.
ExtractKeys everyDay() {
    ExtractKeys keys;
    keys.incomeNumber = 9;
    // The optional must hold a vector before days can be pushed into it. An empty vector is not
    // the same as an unset one: it would let no record pass.
    keys.date = std::vector<int>();
    for (int day = 1; day <= 31; ++day) {
        keys.date->push_back(day);
    }
    return keys;
}

TEST_F(DataListTest, EmptyListsHaveZeroTotalsAndEmptySums) {
    const DataList bare;
    const MonthDataList month(2005, 5);
    // The braced list needs one common pointer type, so the month is cast to its base; the same
    // checks then run on a default list and on a month without records.
    for (const DataList* list : {&bare, static_cast<const DataList*>(&month)}) {
        EXPECT_EQ(list->grandTotal(), 0.0f);
        EXPECT_EQ(list->incomeTotal(), 0.0f);
        EXPECT_EQ(list->expendTotal(), 0.0f);
        EXPECT_TRUE(list->categorySum().empty());
        EXPECT_TRUE(list->paywaySum().empty());
        // The length comes from the category names, not from the records, so an empty list still
        // yields ten zeros.
        EXPECT_EQ(list->categoryList(), std::vector<int>(10, 0));
        EXPECT_TRUE(list->extractedArray().empty());
        EXPECT_FALSE(list->isEdited());
    }
    EXPECT_EQ(bare.year(), 0);
    EXPECT_EQ(bare.month(), 0);
    EXPECT_EQ(month.summary(), "");
}

// Sums are accumulated in double precision and truncated toward zero once, at the end: three
// halves make 1, two of 100.6 make 201.
TEST_F(DataListTest, CategoryAndPaywaySumsTruncateTheirDoubleTotals) {
    MonthDataList list(2005, 5);
    // Each category is paired with one payway (2 with 1, 4 with 2, 5 with 3), so both sums must
    // show the same values under different keys.
    list.addData({makeRecord(2005, 5, 1, 2, 100.6f, "", 1),
                  makeRecord(2005, 5, 2, 2, 100.6f, "", 1), makeRecord(2005, 5, 3, 4, 0.5f, "", 2),
                  makeRecord(2005, 5, 4, 4, 0.5f, "", 2), makeRecord(2005, 5, 5, 4, 0.5f, "", 2),
                  makeRecord(2005, 5, 6, 5, -1.5f, "", 3)});
    // Truncating each record first would give 200 and 0 for categories 2 and 4. The -1.5 becomes
    // -1, where rounding down would give -2.
    EXPECT_EQ(list.categorySum(), (SumDict{{2, 201}, {4, 1}, {5, -1}}));
    EXPECT_EQ(list.paywaySum(), (SumDict{{1, 201}, {2, 1}, {3, -1}}));
    // The float is widened rather than writing 100.6 as a double, because the record stores the
    // nearest float and the exact comparison below would otherwise fail.
    const double grand = 2 * static_cast<double>(100.6f) + 1.5 - 1.5;
    EXPECT_EQ(list.grandTotal(), grand);
    EXPECT_EQ(list.incomeTotal(), 0.0);
    EXPECT_EQ(list.expendTotal(), grand);
    EXPECT_EQ(list.categoryList(), (std::vector<int>{0, 0, 201, 0, 1, -1, 0, 0, 0, 0}));
}

// A month with cents: every way of totalling it gives the same double sum of its stored
// floats, which a float accumulator misses by whole units.
TEST_F(DataListTest, TotalsOfAMonthWithCentsAgreeWhicheverWayTheyAreTaken) {
    MonthDataList list(2005, 5);
    RecordArray records;
    double expected = 0.0;
    double income = 0.0;
    float floatSum = 0.0f;
    for (int i = 0; i < 3000; ++i) {
        // Amounts run from 1234.56 to about 1235.22 in seven steps, so every one has a fractional
        // part that a float accumulator gradually loses.
        const float amount = 1234.56f + static_cast<float>(i % 7) * 0.11f;
        // Every tenth record is income, 300 in all; the others spread over categories 0 to 2.
        const int category = i % 10 == 9 ? 9 : i % 3;
        records.push_back(makeRecord(2005, 5, 1 + i % 28, category, amount, "", i % 2));
        (category == 9 ? income : expected) += static_cast<double>(amount);
        floatSum += amount;
    }
    list.addData(records);
    // Exact equality holds although the list may add in another order. Each amount is a multiple
    // of 2^-13 and the sum stays below 2^22, so about 35 bits are enough and a double has 53: no
    // addition rounds.
    EXPECT_EQ(list.expendTotal(), expected);
    EXPECT_EQ(list.incomeTotal(), income);
    // Guards the test data itself: if the float sum came close to the true one, the equalities
    // above would prove nothing about precision.
    EXPECT_GT(std::fabs(static_cast<double>(floatSum) - (expected + income)), 1.0)
        << "the case no longer shows what single precision loses";

    // Every record falls on day 1 to 28, so this filter drops none and the filtered totals must
    // match those of the whole list.
    list.setExtractKeyDict(everyDay());
    list.extractList();
    EXPECT_EQ(list.extractedArray().size(), records.size());
    EXPECT_EQ(list.extractedTotal(), list.expendTotal());
    EXPECT_EQ(list.extractedIncomeTotal(), list.incomeTotal());
    const SumDict& categories = list.categorySum();
    EXPECT_EQ(categories.at(9), static_cast<int>(income));
}

// Only an old file can hold an amount that is no number: it counts as 0 in every sum, and the
// list counts such records for the windows to mark.
TEST_F(DataListTest, AnAmountThatIsNoNumberCountsAsZeroInEverySum) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    MonthDataList list(2005, 5);
    // Category 2 mixes a readable amount with NaN, category 9 mixes infinity with a readable one,
    // and category 3 holds nothing but negative infinity.
    list.addData({makeRecord(2005, 5, 1, 2, 100.0f, "", 1), makeRecord(2005, 5, 2, 2, nan, "", 1),
                  makeRecord(2005, 5, 3, 9, inf, "", 2), makeRecord(2005, 5, 4, 9, 50.0f, "", 2),
                  makeRecord(2005, 5, 5, 3, -inf, "", 3)});
    EXPECT_EQ(list.grandTotal(), 150.0);
    EXPECT_EQ(list.expendTotal(), 100.0);
    EXPECT_EQ(list.incomeTotal(), 50.0);
    // Category 3 keeps its entry with the value 0: an unreadable amount adds nothing, but its
    // record still puts the key in the sum.
    EXPECT_EQ(list.categorySum(), (SumDict{{2, 100}, {3, 0}, {9, 50}}));
    EXPECT_EQ(list.paywaySum(), (SumDict{{1, 100}, {2, 50}, {3, 0}}));
    EXPECT_EQ(list.unreadableAmountCount(), 3);

    // Filtered totals are checked separately, since one NaN or infinity let into them would spoil
    // the whole result.
    list.setExtractKeyDict(everyDay());
    list.extractList();
    EXPECT_EQ(list.extractedTotal(), 100.0);
    EXPECT_EQ(list.extractedIncomeTotal(), 50.0);
    for (const double total : {list.grandTotal(), list.extractedTotal()}) {
        EXPECT_TRUE(std::isfinite(total));
    }
}

TEST_F(DataListTest, TwoRecordsOf100Point6SumTo201WithAGrandTotalOf201Point2) {
    MonthDataList list(2005, 5);
    list.addData({makeRecord(2005, 5, 1, 2, 100.6f), makeRecord(2005, 5, 2, 2, 100.6f)});
    EXPECT_EQ(list.categorySum().at(2), 201);
    EXPECT_DOUBLE_EQ(list.grandTotal(), 2 * static_cast<double>(100.6f));
    EXPECT_DOUBLE_EQ(list.expendTotal(), 2 * static_cast<double>(100.6f));
}

TEST_F(DataListTest, TheLastCategoryIndexIsIncome) {
    MonthDataList list(2005, 5);
    // One record sits in the last category, one just past it, one in the first and one at -1, to
    // probe both ends of the index range.
    list.addData({makeRecord(2005, 5, 1, 9, 3000.0f), makeRecord(2005, 5, 2, 10, 40.0f),
                  makeRecord(2005, 5, 3, 0, 60.0f), makeRecord(2005, 5, 4, -1, 5.0f)});
    EXPECT_EQ(list.incomeTotal(), 3000.0f);
    // 40 + 60 + 5: the out-of-range categories 10 and -1 count as expenditure.
    EXPECT_EQ(list.expendTotal(), 105.0f);
    // Indices outside the category list are summed but have no place in categoryList.
    EXPECT_EQ(list.categorySum().at(10), 40);
    EXPECT_EQ(list.categoryList(), (std::vector<int>{60, 0, 0, 0, 0, 0, 0, 0, 0, 3000}));

    // The income category follows the current list, not the records.
    delegate.categories.push_back("category 10");
    // With eleven names the last index is 10, so the 40 becomes income and the former income joins
    // the expenditure: 3000 + 60 + 5 = 3065.
    EXPECT_EQ(list.incomeTotal(), 40.0f);
    EXPECT_EQ(list.expendTotal(), 3065.0f);
    EXPECT_EQ(list.categoryList().size(), 11u);
}

// --- Sorting -------------------------------------------------------------------------

TEST(SortDataTest, OrdersByKeyThenCategoryAmountAndDetails) {
    // The expected value is the sign of comparing a with b: -1 when a comes first, 1 when b does,
    // 0 when they tie.
    struct Case {
        const char* name;
        const char* key;
        bool ascending;
        RecordPtr a;
        RecordPtr b;
        int expected;
    };
    // The flag reads backwards: false sorts upward and true sorts downward, and it also reverses
    // the tie-breakers. An unrecognised key name leaves only the tie-breakers, so "Foo" puts
    // category 1 before 3 although the days are 9 and 1, and lower-case "amount" passes the equal
    // categories and decides on 9 against 2. Details compare by byte, which puts "B" before "a"
    // and an accented letter after "z".
    const Case cases[] = {
        {"amount upward", "Amount", false, makeRecord(2005, 5, 1, 0, 5.0f),
         makeRecord(2005, 5, 1, 0, 7.0f), -1},
        {"true Ascending means downward", "Amount", true, makeRecord(2005, 5, 1, 0, 5.0f),
         makeRecord(2005, 5, 1, 0, 7.0f), 1},
        {"equal key then category", "Date", false, makeRecord(2005, 5, 3, 4, 1.0f),
         makeRecord(2005, 5, 3, 2, 9.0f), 1},
        {"category reversed too", "Date", true, makeRecord(2005, 5, 3, 4, 1.0f),
         makeRecord(2005, 5, 3, 2, 9.0f), -1},
        {"then amount", "Date", false, makeRecord(2005, 5, 3, 2, 1.0f, "b"),
         makeRecord(2005, 5, 3, 2, 9.0f, "a"), -1},
        {"then details", "Payway", false, makeRecord(2005, 5, 3, 2, 1.0f, "b"),
         makeRecord(2005, 5, 3, 2, 1.0f, "a"), 1},
        {"details reversed", "Payway", true, makeRecord(2005, 5, 3, 2, 1.0f, "b"),
         makeRecord(2005, 5, 3, 2, 1.0f, "a"), -1},
        {"all equal", "Amount", false, makeRecord(2005, 5, 3, 2, 1.0f, "a"),
         makeRecord(2005, 5, 3, 2, 1.0f, "a"), 0},
        {"details case-sensitive", "Details", false, makeRecord(2005, 5, 1, 0, 0.0f, "B"),
         makeRecord(2005, 5, 1, 0, 0.0f, "a"), -1},
        {"details by bytes", "Details", false, makeRecord(2005, 5, 1, 0, 0.0f, "\u00E9"),
         makeRecord(2005, 5, 1, 0, 0.0f, "z"), 1},
        {"year before month", "Year", false, makeRecord(2004, 12, 1, 0, 0.0f),
         makeRecord(2005, 1, 1, 0, 0.0f), -1},
        {"month", "Month", true, makeRecord(2005, 2, 1, 0, 0.0f), makeRecord(2005, 3, 1, 0, 0.0f),
         1},
        {"unknown key falls to category", "Foo", false, makeRecord(2005, 5, 9, 1, 0.0f),
         makeRecord(2005, 5, 1, 3, 0.0f), -1},
        {"lower-case key is unknown", "amount", false, makeRecord(2005, 5, 1, 1, 9.0f),
         makeRecord(2005, 5, 1, 1, 2.0f), 1},
        {"NaN after numbers", "Amount", false,
         makeRecord(2005, 5, 1, 0, std::numeric_limits<float>::quiet_NaN()),
         makeRecord(2005, 5, 1, 0, 1.0f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sortData(*c.a, *c.b, {fieldNamed(c.key), c.ascending}), c.expected);
        // Swapping the operands must flip the sign, a property sorting depends on; it also covers
        // NaN from the other side.
        EXPECT_EQ(sortData(*c.b, *c.a, {fieldNamed(c.key), c.ascending}), -c.expected);
    }
}

TEST(SortDataTest, SortListOrdersEqualAmountsByCategoryThenDetails) {
    RecordArray records = {
        makeRecord(2005, 5, 1, 3, 10.0f, "d"), makeRecord(2005, 5, 2, 1, 10.0f, "c"),
        makeRecord(2005, 5, 3, 0, 99.0f, "e"), makeRecord(2005, 5, 4, 1, 10.0f, "a"),
        makeRecord(2005, 5, 5, 0, 1.0f, "b"),
    };
    // The three amounts of 10 are split by category first (1 before 3), then by details within
    // category 1, giving a, c, d between b and e.
    sortList(records, Field::Amount);
    EXPECT_EQ(detailsOf(records), (Strings{"b", "a", "c", "d", "e"}));
    // This is the exact mirror of the upward order, because the direction applies to the
    // tie-breakers as well as to the amount.
    sortList(records, Field::Amount, true);
    EXPECT_EQ(detailsOf(records), (Strings{"e", "d", "c", "a", "b"}));
}

// Plain less-than makes NaN look equal to every number, which is not a valid ordering for a
// standard sort. The comparison has to give NaN a fixed place, and this test checks that the
// numbers around it still come out in order.
TEST(SortDataTest, NaNAmountsDoNotBreakSorting) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending);
        RecordArray records;
        for (const float amount : {5.0f, nan, 3.0f, nan, 9.0f, 1.0f, nan, 7.0f, 3.0f, 0.0f}) {
            records.push_back(makeRecord(2005, 5, 1, 0, amount));
        }
        sortList(records, Field::Amount, ascending);
        ASSERT_EQ(records.size(), 10u);
        std::vector<float> numbers;
        for (const RecordPtr& record : records) {
            // NaN entries are left out before the order check, since is_sorted relies on less-than
            // and would say nothing useful about them.
            if (!std::isnan(record->amount())) {
                numbers.push_back(record->amount());
            }
        }
        EXPECT_EQ(numbers.size(), 7u);
        // For the downward sort the sequence is read from the back, so the same upward check
        // serves both directions.
        if (ascending) {
            EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend()));
        } else {
            EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        }
    }
}

TEST_F(DataListTest, SortWithKeyAlternatesTheDirectionOfTheFilteredRecordsOnly) {
    MonthDataList list(2005, 5);
    list.addData({makeRecord(2005, 5, 3, 0, 30.0f, "c"), makeRecord(2005, 5, 1, 0, 10.0f, "a"),
                  makeRecord(2005, 5, 2, 0, 20.0f, "b")});
    ASSERT_EQ(detailsOf(list.extractedArray()), (Strings{"a", "b", "c"}));

    // Adding records leaves them in ascending day order, so the first call sorts downward to make
    // a visible change, and the second turns it round again.
    list.sortWithKey(Field::Date);
    EXPECT_EQ(detailsOf(list.extractedArray()), (Strings{"c", "b", "a"}));
    list.sortWithKey(Field::Date);
    EXPECT_EQ(detailsOf(list.extractedArray()), (Strings{"a", "b", "c"}));
    list.sortWithKey(Field::Details);
    EXPECT_EQ(detailsOf(list.extractedArray()), (Strings{"c", "b", "a"}));
    // The stored records stay in day order whatever was done to the filtered view.
    EXPECT_EQ(detailsOf(list.dataListArray()), (Strings{"a", "b", "c"}));

    MonthDataList empty(2005, 6);
    empty.sortWithKey(Field::Date);
    EXPECT_TRUE(empty.extractedArray().empty());
}

// --- Month list changes ----------------------------------------------------------------

TEST_F(DataListTest, AddDataSortsByDaySumsMarksEditedAndAnnounces) {
    const ObserverToken token = observeChanges();
    const auto may = delegate.monthList(2005, 5);
    // The labels are chosen so that text order would put "20th" before "2nd"; only a numeric
    // comparison of days gives the expected result.
    may->addData(
        {makeRecord(2005, 5, 20, 0, 1.0f, "20th"), makeRecord(2005, 5, 2, 0, 2.0f, "2nd")});
    EXPECT_EQ(detailsOf(may->dataListArray()), (Strings{"2nd", "20th"}));
    EXPECT_EQ(detailsOf(may->extractedArray()), (Strings{"2nd", "20th"}));
    EXPECT_EQ(may->grandTotal(), 3.0f);
    EXPECT_TRUE(may->isEdited());
    // Two records added in one call lead to a single announcement.
    EXPECT_EQ(announced, (std::vector<const DataList*>{may.get()}));
    EXPECT_EQ(nameOf(NotificationName::DataListHasChanged), "LGRDataListHasChanged");
}

TEST_F(DataListTest, AddDataFilesARecordOfAnotherMonthIntoItsOwnList) {
    const ObserverToken token = observeChanges();
    const auto may = delegate.monthList(2005, 5);
    const auto june = delegate.monthList(2005, 6);
    const RecordPtr mayRecord = makeRecord(2005, 5, 10, 0, 5.0f, "may");
    const RecordPtr juneRecord = makeRecord(2005, 6, 1, 0, 7.0f, "june");

    // The June record comes first in the batch, so moving it out must not disturb the May record
    // that follows.
    may->addData({juneRecord, mayRecord});

    EXPECT_EQ(may->dataListArray(), (RecordArray{mayRecord}));
    EXPECT_EQ(june->dataListArray(), (RecordArray{juneRecord}));
    EXPECT_EQ(may->grandTotal(), 5.0f);
    EXPECT_EQ(may->extractedArray(), (RecordArray{mayRecord}));
    EXPECT_EQ(june->grandTotal(), 7.0f);
    EXPECT_TRUE(may->isEdited());
    EXPECT_TRUE(june->isEdited());
    // June must have announced itself at some point, while May has to be the last to do so, after
    // the foreign record has left it.
    EXPECT_NE(std::find(announced.begin(), announced.end(), june.get()), announced.end());
    EXPECT_EQ(announced.back(), may.get());
}

TEST_F(DataListTest, DeleteDataRemovesEveryOccurrenceByIdentity) {
    const auto may = delegate.monthList(2005, 5);
    const RecordPtr gone = makeRecord(2005, 5, 10, 0, 5.0f, "rent");
    const RecordPtr twin = makeRecord(2005, 5, 10, 0, 5.0f, "rent");
    // The twin has the same fields but is a separate object, and the other record is entered
    // twice. Removal by value would take all three, and removal of the first match would leave
    // two.
    may->addData({gone, twin, gone});
    // Adding already set the flag, so it is cleared here to show that the deletion sets it again.
    // The observer is registered afterwards for the same reason.
    may->setIsEdited(false);
    const ObserverToken token = observeChanges();

    may->deleteData({gone});

    EXPECT_EQ(may->dataListArray(), (RecordArray{twin}));
    EXPECT_EQ(may->grandTotal(), 5.0f);
    EXPECT_TRUE(may->isEdited());
    EXPECT_EQ(announced, (std::vector<const DataList*>{may.get()}));
}

TEST_F(DataListTest, ConvertingAppliesTheMapToEveryRecordAndAnnouncesTheMonthOnce) {
    const auto may = delegate.monthList(2005, 5);
    may->addData({makeRecord(2005, 5, 1, 3, 10.0f, "", 1), makeRecord(2005, 5, 2, 1, 20.0f, "", 2),
                  makeRecord(2005, 5, 3, 3, 30.0f, "", 1)});
    may->setIsEdited(false);
    const ObserverToken token = observeChanges();

    // The map swaps two categories, so each record must be looked up once by its old value: 10 +
    // 30 move from 3 to 1 and 20 moves from 1 to 3. Applying the pairs one after the other would
    // merge them.
    may->convertCategory({{3, 1}, {1, 3}});
    // Payway 1 is not in the map and keeps its value, so its sum stays at 40.
    may->convertPayway({{2, 0}});

    EXPECT_EQ(may->categorySum(), (SumDict{{1, 40}, {3, 20}}));
    EXPECT_EQ(may->paywaySum(), (SumDict{{0, 20}, {1, 40}}));
    EXPECT_TRUE(may->isEdited());
    // The records stay silent; the month announces itself once per conversion.
    EXPECT_TRUE(delegate.edits.empty());
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_FALSE(may->dataListArray().front()->initializing());

    // After the conversion above only payways 0 and 1 remain, so 7 matches nothing.
    may->convertPayway({{7, 0}});
    EXPECT_EQ(announced.size(), 2u) << "a map that changes no record announces nothing";
}

TEST_F(DataListTest, FinishDecodingMovesForeignRecordsAndStaysCleanOtherwise) {
    const auto may = delegate.monthList(2005, 5);
    // Records are handed over out of day order; finishDecoding has to sort them, work out the
    // totals and fill the filtered view.
    may->setDataListArray(
        {makeRecord(2005, 5, 9, 0, 9.0f, "9th"), makeRecord(2005, 5, 1, 9, 1.0f, "1st")});
    may->finishDecoding();
    EXPECT_EQ(detailsOf(may->dataListArray()), (Strings{"1st", "9th"}));
    EXPECT_EQ(detailsOf(may->extractedArray()), (Strings{"1st", "9th"}));
    EXPECT_EQ(may->incomeTotal(), 1.0f);
    EXPECT_EQ(may->extractedTotal(), 9.0f);
    // Sorting and summing do not count as an edit, so a month that decoded cleanly has nothing new
    // to save.
    EXPECT_FALSE(may->isEdited());

    const auto april = delegate.monthList(2005, 4);
    const RecordPtr stray = makeRecord(2005, 5, 3, 0, 3.0f, "stray");
    april->setDataListArray({makeRecord(2005, 4, 2, 0, 2.0f, "april"), stray});
    april->finishDecoding();
    EXPECT_EQ(detailsOf(april->dataListArray()), (Strings{"april"}));
    EXPECT_EQ(april->grandTotal(), 2.0f);
    // Losing the stray record changes the month's contents, so here the flag must be set.
    EXPECT_TRUE(april->isEdited());
    // The stray of day 3 lands between days 1 and 9 of the May list that the delegate already
    // holds.
    EXPECT_EQ(detailsOf(may->dataListArray()), (Strings{"1st", "stray", "9th"}));
}

// --- Filter ----------------------------------------------------------------------------

class ExtractTest : public DataListTest {
protected:
    void SetUp() override {
        list = delegate.monthList(2005, 5);
        // The amounts lie just below, on and above 500 to test the limits, and "gas bill" and
        // "Gasoline" differ in case to test word matching.
        list->addData({
            makeRecord(2005, 5, 1, 0, 120.0f, "monthly rent", 0),
            makeRecord(2005, 5, 3, 2, 500.0f, "gas bill", 1),
            makeRecord(2005, 5, 6, 9, 3000.0f, "salary", 2),
            makeRecord(2005, 5, 25, 2, 500.5f, "Gasoline", 1),
            makeRecord(2005, 5, 30, 4, 499.5f, "present", 0),
        });
    }

    Strings filtered(const ExtractKeys& keys) {
        // Setting the keys only stores them; extractList applies them, so both calls are needed in
        // this order.
        list->setExtractKeyDict(keys);
        list->extractList();
        return detailsOf(list->extractedArray());
    }

    static ExtractKeys days(std::string_view text) {
        ExtractKeys keys;
        // The text goes through the real key parser, so these cases cover parsing and filtering
        // together. The income number stays unset, which affects totals but not which records
        // pass.
        keys.date = separateDateKeyToArray(text, NullLocalizer());
        return keys;
    }
    static ExtractKeys words(std::string_view text) {
        ExtractKeys keys;
        keys.details = separateStringKeyToArray(text, NullLocalizer());
        return keys;
    }

    std::shared_ptr<MonthDataList> list;
};

TEST_F(ExtractTest, IncomeNumberAloneLetsEverythingPassWithTheListsTotals) {
    ExtractKeys keys;
    // The income number selects nothing; it only tells the filtered totals which category to count
    // as income, here 3000 against 1620 of expenditure.
    keys.incomeNumber = 9;
    EXPECT_EQ(filtered(keys).size(), 5u);
    const double expense = list->extractedTotal();
    const double income = list->extractedIncomeTotal();
    EXPECT_EQ(income, list->incomeTotal());
    EXPECT_EQ(expense, list->expendTotal());

    list->extractAll();
    EXPECT_EQ(list->extractedTotal(), expense);
    EXPECT_EQ(list->extractedIncomeTotal(), income);
    EXPECT_EQ(list->extractedArray(), list->dataListArray());
}

TEST_F(ExtractTest, EachCriterionKeepsTheRecordsItNames) {
    // Builds keys with the income number set and lets the given function add the criterion under
    // test.
    const auto with = [](auto set) {
        ExtractKeys keys;
        keys.incomeNumber = 9;
        set(keys);
        return keys;
    };
    struct Case {
        const char* name;
        ExtractKeys keys;
        Strings passing;
    };
    // An unset criterion passes everything, while a present but empty one passes nothing. "1,3
    // 5-7" means days 1, 3, 5, 6 and 7. "25-" stands for day 25 alone, since the record of the
    // 30th does not pass. The empty word between two spaces is ignored rather than matching every
    // text, or "rent  gas" would let all records through.
    const Case cases[] = {
        {"days 1,3 5-7", days("1,3 5-7"), {"monthly rent", "gas bill", "salary"}},
        {"open range 25-", days("25-"), {"Gasoline"}},
        {"range past 31", days("28-35"), {"present"}},
        {"reversed range", days("10-3"), {}},
        {"letters give day 0", days("abc"), {}},
        {"words with an empty one", words("rent  gas"), {"monthly rent", "gas bill"}},
        {"only separators", words("   "), {}},
        {"case-sensitive words", words("Gas"), {"Gasoline"}},
        {"empty day array", with([](ExtractKeys& k) { k.date = std::vector<int>{}; }), {}},
        {"empty category array", with([](ExtractKeys& k) { k.category = std::vector<int>{}; }), {}},
        {"empty payway array", with([](ExtractKeys& k) { k.payway = std::vector<int>{}; }), {}},
        {"empty word array",
         with([](ExtractKeys& k) { k.details = std::vector<std::string>{}; }),
         {}},
        {"categories",
         with([](ExtractKeys& k) {
             // The order of the categories in the key does not matter; results keep the order of
             // the list.
             k.category = std::vector<int>{9, 0};
         }),
         {"monthly rent", "salary"}},
        {"payways",
         with([](ExtractKeys& k) { k.payway = std::vector<int>{1}; }),
         {"gas bill", "Gasoline"}},
        {"amount max is inclusive",
         with([](ExtractKeys& k) { k.amountMax = 500.0f; }),
         {"monthly rent", "gas bill", "present"}},
        {"amount min is inclusive",
         with([](ExtractKeys& k) { k.amountMin = 500.0f; }),
         {"gas bill", "salary", "Gasoline"}},
        {"every condition at once",
         with([](ExtractKeys& k) {
             k.amountMin = 400.0f;
             k.amountMax = 600.0f;
             k.category = std::vector<int>{2, 4};
             k.payway = std::vector<int>{0, 1};
             // Amount, category and payway would still admit "Gasoline" at 500.5; only the day
             // list removes it, which shows that the conditions are joined by "and".
             k.date = std::vector<int>{3, 30};
         }),
         {"gas bill", "present"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filtered(c.keys), c.passing);
    }
}

TEST_F(ExtractTest, TotalsCountOnlyPassingRecordsAndNeedTheIncomeNumber) {
    ExtractKeys keys;
    keys.incomeNumber = 9;
    // Just the rent of 120 falls below this limit.
    keys.amountMin = 499.0f;
    filtered(keys);
    EXPECT_EQ(list->extractedIncomeTotal(), 3000.0f);
    EXPECT_EQ(list->extractedTotal(), 500.0f + 500.5f + 499.5f);

    // Without an income number the salary of 3000 is counted with the expenditure, which rises
    // from 1500 to 4500.
    keys.incomeNumber.reset();
    filtered(keys);
    EXPECT_EQ(list->extractedIncomeTotal(), 0.0f);
    EXPECT_EQ(list->extractedTotal(), 500.0f + 3000.0f + 500.5f + 499.5f);
}

TEST_F(ExtractTest, KeysAreHeldUntilReplacedAndFollowEveryChange) {
    ExtractKeys keys;
    keys.incomeNumber = 9;
    keys.category = std::vector<int>{2};
    list->setExtractKeyDict(keys);
    EXPECT_EQ(list->extractedArray().size(), 5u);  // held, not yet applied

    list->extractList();
    EXPECT_EQ(detailsOf(list->extractedArray()), (Strings{"gas bill", "Gasoline"}));
    // Showing all records leaves the stored keys in place, so the next change to the list can
    // apply them again.
    list->extractAll();
    EXPECT_EQ(list->extractedArray().size(), 5u);
    EXPECT_EQ(list->extractKeyDict(), keys);

    // Adding data reapplies the held keys: "water" has category 2 and enters by its day, "tea" has
    // category 3 and stays out. The total becomes 500 + 500.5 + 1.
    list->addData(
        {makeRecord(2005, 5, 2, 2, 1.0f, "water"), makeRecord(2005, 5, 2, 3, 1.0f, "tea")});
    EXPECT_EQ(detailsOf(list->extractedArray()), (Strings{"water", "gas bill", "Gasoline"}));
    EXPECT_EQ(list->extractedTotal(), 1001.5f);

    list->sortWithKey(Field::Date);
    EXPECT_EQ(detailsOf(list->extractedArray()), (Strings{"Gasoline", "gas bill", "water"}));
    // A change notice rebuilds the filtered view from the stored records, so the downward order
    // chosen by the user gives way to day order.
    list->dataHasChanged();
    EXPECT_EQ(detailsOf(list->extractedArray()), (Strings{"water", "gas bill", "Gasoline"}));

    list->setExtractKeyDict(ExtractKeys{});
    list->extractList();
    EXPECT_EQ(list->extractedArray(), list->dataListArray());
    // Keys with nothing set act like no filter, and the total leaves income out. This differs from
    // keys that hold some criterion but lack the income number, where income is counted in.
    EXPECT_EQ(list->extractedTotal(), list->expendTotal());
    list->setExtractKeyDict(std::nullopt);
    list->extractList();
    EXPECT_EQ(list->extractedArray(), list->dataListArray());
}

// --- Year list -------------------------------------------------------------------------

TEST_F(DataListTest, YearListIsASnapshotOfTheSameRecords) {
    const RecordPtr january = makeRecord(2005, 1, 5, 9, 1000.0f, "pay");
    const RecordPtr march = makeRecord(2005, 3, 2, 1, 20.0f, "food");
    const RecordPtr december = makeRecord(2005, 12, 31, 1, 30.0f, "gift");
    // Months are filled out of calendar order, so the year list has to order them itself.
    delegate.monthList(2005, 12)->addData({december});
    delegate.monthList(2005, 1)->addData({january});
    delegate.monthList(2005, 3)->addData({march});

    // Month 0 asks for the whole year; the result comes back as a base pointer, and the cast
    // confirms its actual type.
    const auto year = std::dynamic_pointer_cast<YearDataList>(delegate.listForYear(2005, 0, false));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->year(), 2005);
    EXPECT_EQ(year->month(), 0);
    EXPECT_FALSE(year->isEdited());
    EXPECT_EQ(year->dataListArray(), (RecordArray{january, march, december}));
    EXPECT_EQ(year->extractedArray(), year->dataListArray());
    EXPECT_EQ(year->categorySum(), (SumDict{{1, 50}, {9, 1000}}));
    EXPECT_EQ(year->incomeTotal(), 1000.0f);
    EXPECT_EQ(year->expendTotal(), 50.0f);
    EXPECT_EQ(year->extractedTotal(), 50.0f);

    // One record is added and one deleted after the year list was built. It must keep its own
    // three records and its total of 1050, including the deleted January record.
    delegate.monthList(2005, 3)->addData({makeRecord(2005, 3, 9, 1, 5.0f, "late")});
    delegate.monthList(2005, 1)->deleteData({january});
    EXPECT_EQ(year->dataListArray(), (RecordArray{january, march, december}));
    EXPECT_EQ(year->grandTotal(), 1050.0f);

    // A null month is skipped. The list built now sees March as it stands, including the later
    // addition.
    const YearDataList skipping(2005, {nullptr, delegate.monthList(2005, 3)});
    EXPECT_EQ(detailsOf(skipping.dataListArray()), (Strings{"food", "late"}));
}

}  // namespace
}  // namespace ledgora
