/*
 * Exercises the calls a script makes on the book: creating a record from optional arguments,
 * filtering and sorting a month's list, naming lists and putting a record into one line of text.
 * The creation tests go through a controller and then look at the month lists and the files to see
 * where the record ended up. The filter and sort tests share one March list, which keeps its
 * filter and its order between calls, so the sequence of calls inside a test matters. The
 * description test works on bare records and needs no controller.
 */
#include "app/ScriptingModel.h"

#include "ControllerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::detailsOf;
using test::makeRecord;
using Details = std::vector<std::string>;

using ScriptingTest = test::ControllerTest;

TEST_F(ScriptingTest, ANewRecordWithOnlyAnAmountIsTodaysAndWrittenAtOnce) {
    start();
    NewRecordArguments arguments;
    arguments.amount = FieldValue(1200);
    const NewRecordResult made = makeNewPaymentData(*controller, arguments);
    ASSERT_TRUE(made.errors.empty());
    const PaymentData& record = *made.record;
    EXPECT_EQ((CivilDate{record.year(), record.month(), record.date()}), (CivilDate{2005, 3, 15}));
    EXPECT_EQ(record.category(), 0);
    EXPECT_EQ(record.payway(), 0);
    EXPECT_EQ(record.details(), "");
    EXPECT_FLOAT_EQ(record.amount(), 1200.0f);
    EXPECT_FALSE(record.initializing());

    // Nothing in this test asks for a save, so a record found on disk was written by the creation
    // itself.
    const auto stored = recordsOnDisk(2005, 3);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_FLOAT_EQ(stored->front()->amount(), 1200.0f);

    // A later edit, as the list window makes it, updates the month.
    const auto march = controller->monthListForYear(2005, 3);
    // Only the record is touched here. The totals follow because the month list notices the
    // change, going from 1200 to 1500, and the list counts as edited since the file still holds
    // 1200.
    made.record->setAmount(1500.0f);
    EXPECT_DOUBLE_EQ(march->grandTotal(), 1500.0f);
    EXPECT_EQ(march->categorySum().at(0), 1500);
    EXPECT_TRUE(march->isEdited());
}

TEST_F(ScriptingTest, ArgumentsAreSetInOrderWithTheirNormalisation) {
    struct Case {
        const char* name;
        NewRecordArguments arguments;
        CivilDate stored;
    };
    // An argument passed as std::nullopt stays unset, and that part of the date is then today's.
    const auto dated = [](std::optional<FieldValue> year, std::optional<FieldValue> month,
                          std::optional<FieldValue> date) {
        NewRecordArguments arguments;
        arguments.year = std::move(year);
        arguments.month = std::move(month);
        arguments.date = std::move(date);
        return arguments;
    };
    // The length of the month decides what becomes of the day, so year and month must be in place
    // before it. February 2004 has 29 days, which makes day 30 the 1st; month 14 becomes 12 first,
    // and day 31 then fits.
    const Case cases[] = {
        // 30 February 2005 is 2 March; only the day is kept.
        {"February30", dated(2005, 2, 30), {2005, 2, 2}},
        {"LeapYear", dated(2004, 2, 30), {2004, 2, 1}},
        {"MonthClamped", dated(std::nullopt, 14, 31), {2005, 12, 31}},
        {"YearNotLimited", dated(1900, std::nullopt, std::nullopt), {1900, 3, 15}},
        {"TextArguments", dated(std::nullopt, std::string("4"), std::string("9")), {2005, 4, 9}},
    };
    start();
    // No two cases end in the same month, so a file found for one case cannot come from an earlier
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NewRecordResult made = makeNewPaymentData(*controller, c.arguments);
        ASSERT_TRUE(made.errors.empty());
        const PaymentData& record = *made.record;
        EXPECT_EQ((CivilDate{record.year(), record.month(), record.date()}), c.stored);
        // The list is looked up by the stored date, not by the arguments: a record must be filed
        // under its normalised month.
        const auto list = controller->monthListForYear(c.stored.year, c.stored.month);
        EXPECT_TRUE(test::contains(list->dataListArray(), made.record));
        EXPECT_TRUE(fs::exists(monthPath(c.stored.year, c.stored.month)));
    }

    NewRecordArguments every;
    every.category = 3;
    every.details = std::string("bus fare");
    every.amount = FieldValue(2.5f);
    every.payway = 2;
    // The result is a temporary that ends with this statement; the reference stays usable because
    // the month list holds the record too.
    const PaymentData& record = *makeNewPaymentData(*controller, every).record;
    EXPECT_EQ(record.category(), 3);
    EXPECT_EQ(record.details(), "bus fare");
    EXPECT_FLOAT_EQ(record.amount(), 2.5f);
    EXPECT_EQ(record.payway(), 2);
}

// Fills March 2005 with five records that differ in day, category and amount, so the details alone
// tell which records a call returned.
class ScriptingListTest : public test::ControllerTest {
protected:
    void SetUp() override {
        start();
        // Nine default categories: 8 is income.
        ASSERT_EQ(controller->categoryCount(), 9);
        march = controller->monthListForYear(2005, 3);
        march->addData({makeRecord(2005, 3, 1, 0, 300, "rice", 0),
                        makeRecord(2005, 3, 2, 1, 100, "soap", 1),
                        makeRecord(2005, 3, 3, 2, 200, "gas bill", 2),
                        makeRecord(2005, 3, 4, 3, 500, "rent", 1),
                        makeRecord(2005, 3, 5, 8, 900, "salary", 3)});
    }

    // The filter stays set on the shared list after the call, and the category count tells the
    // extraction which index is income: 9 gives 8.
    Details extracted(const ExtractArguments& arguments) {
        return detailsOf(
            extractWithASCommand(*march, arguments, controller->categoryCount(), localizer));
    }

    std::shared_ptr<MonthDataList> march;
};

TEST_F(ScriptingListTest, ExtractTakesNumbersTextsAndLists) {
    struct Case {
        const char* name;
        void (*set)(ExtractArguments&);
        Details expected;
    };
    // Words parted by a space are alternatives, and matches come back in list order: "bill rice"
    // gives rice before gas bill. The amount range includes its ends, so 200 and 500 stay while
    // 100 and 900 drop out.
    const Case cases[] = {
        {"CategoryText",
         [](ExtractArguments& a) { a.category = std::string("1 3"); },
         {"soap", "rent"}},
        {"CategoryNumber", [](ExtractArguments& a) { a.category = 2; }, {"gas bill"}},
        {"CategoryList",
         [](ExtractArguments& a) {
             a.category = std::vector<int>{0, 8};
         },
         {"rice", "salary"}},
        {"PaywayText", [](ExtractArguments& a) { a.payway = std::string("1"); }, {"soap", "rent"}},
        {"Details", [](ExtractArguments& a) { a.details = "bill rice"; }, {"rice", "gas bill"}},
        {"Date", [](ExtractArguments& a) { a.date = "2-3"; }, {"soap", "gas bill"}},
        {"AmountRange",
         [](ExtractArguments& a) {
             a.amountMax = 500.0f;
             a.amountMin = 200.0f;
         },
         {"rice", "gas bill", "rent"}},
        {"Nothing", [](ExtractArguments&) {}, {"rice", "soap", "gas bill", "rent", "salary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh arguments replace the previous case's filter completely; the empty ones of the
        // last case bring back all five records.
        ExtractArguments arguments;
        c.set(arguments);
        EXPECT_EQ(extracted(arguments), c.expected);
        ASSERT_TRUE(march->extractKeyDict());
        EXPECT_EQ(march->extractKeyDict()->incomeNumber, 8);
    }

    ExtractArguments incomeAndFood;
    incomeAndFood.category = std::string("0 8");
    // Called for its effect on the list's totals. The 900 of income is kept apart from the 300
    // spent.
    extracted(incomeAndFood);
    EXPECT_DOUBLE_EQ(march->extractedTotal(), 300.0f);
    EXPECT_DOUBLE_EQ(march->extractedIncomeTotal(), 900.0f);

    // Cancelling shows every record but keeps the filter for the next change.
    EXPECT_EQ(cancelExtractWithASCommand(*march).size(), 5u);
    march->dataHasChanged();
    EXPECT_EQ(detailsOf(march->extractedArray()), (Details{"rice", "salary"}));
}

TEST_F(ScriptingListTest, SortGoesUpDownOrTheOtherWayRound) {
    // The second value asks for upward order and the third for downward. With neither set, the
    // order is the reverse of the previous sort, so these expectations depend on their sequence.
    const auto sorted = [&](SortArguments arguments) {
        return detailsOf(sortWithASCommand(*march, arguments));
    };
    const Details upward = {"soap", "gas bill", "rice", "rent", "salary"};
    const Details downward(upward.rbegin(), upward.rend());
    EXPECT_EQ(sorted({"Amount", true, false}), upward);
    EXPECT_EQ(sorted({"Amount", false, true}), downward);
    EXPECT_EQ(sorted({"Amount", false, false}), upward);
    EXPECT_EQ(sorted({"Amount", false, false}), downward);
    // Without a key nothing moves.
    EXPECT_EQ(sorted({std::nullopt, true, false}), downward);
}

TEST_F(ScriptingListTest, ListsAreNamedByYearAndMonth) {
    EXPECT_EQ(listName(*march), "200503");
    // The number is the year times 100 plus the month; month 0 stands for the whole year.
    EXPECT_EQ(listUniqueID(*march), 200503);
    const auto year = controller->listForYear(2005, 0);
    EXPECT_EQ(listName(*year), "200500");

    // Every loaded list, files read first, in ascending order of the key.
    writeMonthFile(2004, 12, {makeRecord(2004, 12, 1, 0, 1, "december")});
    std::vector<std::string> names;
    for (const auto& list : controller->dataLists()) {
        names.push_back(listName(*list));
    }
    // December 2004 from the file, the year list 200500 and twelve months of 2005 make 14. Month m
    // of 2005 is therefore at index m + 1.
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names.front(), "200412");
    EXPECT_EQ(names[1], "200500");
    EXPECT_EQ(names[4], "200503");
    EXPECT_EQ(names.back(), "200512");
}

TEST(ScriptingDescription, DateNamesDetailsTruncatedAmountAndPayway) {
    const std::vector<std::string> categories = {"Food", "Income"};
    const std::vector<std::string> payways = {"Cash", "Card"};
    struct Case {
        RecordPtr record;
        const char* expected;
    };
    // Amounts are cut toward zero, so -5.7 gives -5 and not -6. An index outside the lists leaves
    // its field empty but keeps the tab, so later fields hold their position.
    const Case cases[] = {
        {makeRecord(2005, 3, 9, 0, 1234.9f, "lunch", 1), "2005/3/9\tFood\tlunch\t1234\tCard"},
        {makeRecord(2005, 12, 31, 1, -5.7f, "refund", 0), "2005/12/31\tIncome\trefund\t-5\tCash"},
        // Indices that name no entry of the current lists.
        {makeRecord(2005, 1, 1, 7, 0.5f, "", 9), "2005/1/1\t\t\t0\t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(descriptionForScript(*c.record, categories, payways), c.expected);
    }
}

}  // namespace
}  // namespace ledgora
