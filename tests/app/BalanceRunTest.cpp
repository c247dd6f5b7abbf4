// The run of months behind the balance window: twelve calendar months counted back, rolling
// over years both ways, with each month's totals and unreadable months told apart.

#include "app/BalanceRun.h"

#include "ControllerFixture.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <utility>

namespace ledgora {
namespace {

using test::makeRecord;

// The default category list has nine categories; the last, 8, is income.
constexpr int kFood = 0;
constexpr int kIncome = 8;

// The zero defaults serve as the expectation for a month that kStored does not name: it has no
// file, so its expense and income must both come out as 0.
struct Totals {
    float expense = 0.0f;
    float income = 0.0f;
};

// What the month files of the book hold, by year × 100 + month.
const std::map<int, Totals> kStored = {
    {200404, {40.0f, 0.0f}},   // the last month of the run from March 2005
    {200412, {30.0f, 0.0f}},   // across the year boundary
    {200501, {0.0f, 500.0f}},  // income only
    {200502, {20.0f, 10.0f}}, {200503, {150.0f, 1000.0f}},
    {200512, {12.0f, 0.0f}},  {200601, {7.0f, 0.0f}},
};

class BalanceRunTest : public test::ControllerTest {
protected:
    // Takes each key apart (200412 / 100 is 2004, 200412 % 100 is 12) and writes one file per
    // entry of kStored. Tests call it before start(), so the files are in place when the
    // controller first looks.
    void writeStoredMonths() {
        for (const auto& [key, totals] : kStored) {
            const int year = key / 100;
            const int month = key % 100;
            RecordArray records;
            // A zero total adds no record, so January 2005 gets a file with an income record
            // alone, and a run has to cope with a month that has one side only.
            if (totals.expense != 0.0f) {
                records.push_back(makeRecord(year, month, 3, kFood, totals.expense, "spent"));
            }
            if (totals.income != 0.0f) {
                records.push_back(makeRecord(year, month, 25, kIncome, totals.income, "earned"));
            }
            writeMonthFile(year, month, std::move(records));
        }
    }
};

// Month 0 counts as December of the year before and month 13 as January of the year after, before
// the offset is taken off. So 2005/13 back 11 is January 2006 less eleven months, February 2005,
// the same answer as 2006/1 back 11.
TEST_F(BalanceRunTest, MonthsBeforeRollOverBothWays) {
    struct Case {
        int year, month, offset;
        YearMonth expected;
    };
    const Case cases[] = {
        {2005, 3, 0, {2005, 3}},  {2005, 3, 2, {2005, 1}},   {2005, 3, 3, {2004, 12}},
        {2005, 3, 11, {2004, 4}}, {2005, 0, 0, {2004, 12}},  {2005, 0, 1, {2004, 11}},
        {2005, 13, 0, {2006, 1}}, {2005, 13, 1, {2005, 12}}, {2005, 13, 11, {2005, 2}},
        {2006, 1, 11, {2005, 2}}, {2005, 12, 11, {2005, 1}}, {2005, 1, 1, {2004, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << " back " << c.offset);
        EXPECT_EQ(monthsBefore(c.year, c.month, c.offset), c.expected);
    }
}

// A run goes from new to old, so `first` is the latest month and `last` the earliest: asked for
// March 2005 it begins at 2005/3 and ends eleven months back at 2004/4.
struct RunCase {
    const char* name;
    int year, month;
    YearMonth first, last;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// output.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name << " (" << c.year << "/" << c.month << ")";
}

class BalanceRunOfMonths : public BalanceRunTest, public testing::WithParamInterface<RunCase> {};

TEST_P(BalanceRunOfMonths, TwelveConsecutiveMonthsWithTheirTotals) {
    writeStoredMonths();
    start();
    const RunCase& c = GetParam();

    const std::vector<BalanceMonth> run = balanceRun(*controller, c.year, c.month);

    // This has to stop the test on failure: front() and back() on an empty vector are undefined.
    ASSERT_EQ(run.size(), 12u);
    EXPECT_EQ((YearMonth{run.front().year, run.front().month}), c.first);
    EXPECT_EQ((YearMonth{run.back().year, run.back().month}), c.last);
    for (std::size_t i = 0; i < run.size(); ++i) {
        const BalanceMonth& entry = run[i];
        SCOPED_TRACE(testing::Message() << entry.year << "/" << entry.month);
        EXPECT_EQ(entry.offset, static_cast<int>(i));
        EXPECT_GE(entry.month, 1);
        EXPECT_LE(entry.month, 12);
        // The entry before this one is the later month. After run[2], January 2005, run[3] must be
        // December 2004: the month goes back to 12 and the year drops by one. Other steps lower
        // the month alone.
        if (i > 0) {
            const BalanceMonth& later = run[i - 1];
            const bool newYear = later.month == 1;
            EXPECT_EQ(entry.month, newYear ? 12 : later.month - 1);
            EXPECT_EQ(entry.year, newYear ? later.year - 1 : later.year);
        }
        // The expected sums come from the table the files were written from. For March 2005 that
        // gives 150 and 1000, a balance of 850; for a month outside the table, zeros.
        const auto stored = kStored.find(entry.year * 100 + entry.month);
        const Totals expected = stored == kStored.end() ? Totals{} : stored->second;
        EXPECT_FALSE(entry.unreadable()) << entry.problem;
        EXPECT_DOUBLE_EQ(entry.expense, expected.expense);
        EXPECT_DOUBLE_EQ(entry.income, expected.income);
        EXPECT_DOUBLE_EQ(entry.balance(), expected.income - expected.expense);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, BalanceRunOfMonths,
    testing::Values(RunCase{"March2005", 2005, 3, {2005, 3}, {2004, 4}},
                    // The list window's whole year counts back from its last December.
                    RunCase{"WholeYear", 2005, 0, {2004, 12}, {2004, 1}},
                    // In December without a list window the controller asks for month 13.
                    RunCase{"MonthAfterDecember", 2005, 13, {2006, 1}, {2005, 2}},
                    RunCase{"AcrossTheYearBoundary", 2006, 1, {2006, 1}, {2005, 2}},
                    RunCase{"December", 2005, 12, {2005, 12}, {2005, 1}}),
    [](const testing::TestParamInfo<RunCase>& param) { return param.param.name; });

// Both months lack totals, but only one has a problem to report. Counted back from March 2005,
// February is at index 1 and June 2004 at index 9 (3 - 9 + 12 = 6, one year down).
TEST_F(BalanceRunTest, AnUnreadableMonthIsToldApartFromAnEmptyOne) {
    writeStoredMonths();
    // February's file is cut in half; June 2004 has no file at all.
    const std::string february = monthPath(2005, 2);
    // The cut is made after the file is written whole and before start(), so the controller never
    // sees the good version.
    std::filesystem::resize_file(february, std::filesystem::file_size(february) / 2);
    start();

    const std::vector<BalanceMonth> run = balanceRun(*controller, 2005, 3);

    ASSERT_EQ(run.size(), 12u);
    const BalanceMonth& broken = run[1];
    EXPECT_EQ((YearMonth{broken.year, broken.month}), (YearMonth{2005, 2}));
    EXPECT_TRUE(broken.unreadable());
    EXPECT_FALSE(broken.problem.empty());
    const BalanceMonth& empty = run[9];
    EXPECT_EQ((YearMonth{empty.year, empty.month}), (YearMonth{2004, 6}));
    EXPECT_FALSE(empty.unreadable());
    EXPECT_DOUBLE_EQ(empty.balance(), 0.0f);
    // The months around it are read as usual.
    EXPECT_DOUBLE_EQ(run[0].balance(), 850.0f);
    EXPECT_DOUBLE_EQ(run[2].income, 500.0f);
}

// December 2004 already holds 30, and the added record brings it to 100. It lies three months
// before March 2005, hence run[3]; with no income the balance is -100.
TEST_F(BalanceRunTest, ARecordFiledLaterIsCountedInTheNextRun) {
    writeStoredMonths();
    start();
    ASSERT_TRUE(controller->addData({makeRecord(2004, 12, 24, kFood, 70.0f, "gifts")}).empty());

    const std::vector<BalanceMonth> run = balanceRun(*controller, 2005, 3);

    EXPECT_DOUBLE_EQ(run[3].expense, 100.0f);
    EXPECT_DOUBLE_EQ(run[3].balance(), -100.0f);
}

}  // namespace
}  // namespace ledgora
