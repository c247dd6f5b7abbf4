// Schedules: the dates their rules make up to a day, their stored form, and filing them into a
// book exactly once, whatever runs again.
#include "app/Book.h"
#include "app/Schedule.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"
#include "support/Files.h"
#include "support/Records.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;

CivilDate d(int year, int month, int day) {
    return CivilDate{year, month, day};
}

// Joins the dates in the order given, so a comparison also checks order and number. An empty list
// gives "", which the rows with nothing due expect.
std::string dates(const std::vector<CivilDate>& list) {
    std::string text;
    for (const CivilDate& date : list) {
        text += (text.empty() ? "" : " ") + isoDate(date);
    }
    return text;
}

// The base of the other two builders: "Rent" and 80000 reach them from here, and the filing tests
// compare that name in their results. The end date, count, last filed date and pause keep the
// defaults of Schedule.
Schedule monthly(int day, CivilDate first, int interval = 1) {
    Schedule schedule;
    schedule.rule = ScheduleRule::Monthly;
    schedule.day = day;
    schedule.interval = interval;
    schedule.first = first;
    schedule.details = "Rent";
    schedule.amount = 80000;
    return schedule;
}

// The interval stays at monthly()'s default of 1, so this means every year.
Schedule yearly(int month, int day, CivilDate first) {
    Schedule schedule = monthly(day, first);
    schedule.rule = ScheduleRule::Yearly;
    schedule.month = month;
    return schedule;
}

// The day 1 is only a filler. A closing-day schedule falls on the closing day handed to dueDates,
// as the row with 25 shows.
Schedule closing(CivilDate first, int interval = 1) {
    Schedule schedule = monthly(1, first, interval);
    schedule.rule = ScheduleRule::ClosingDay;
    return schedule;
}

struct DueCase {
    const char* name;
    Schedule schedule;
    CivilDate today;
    // Moves only the ClosingDay rows; Monthly and Yearly rows pass kMonthEnd and still fall on
    // their own day.
    int closingDay;
    const char* expected;  // the due dates, ISO, separated by spaces
};

// Without this, GoogleTest would print the bytes of the struct.
void PrintTo(const DueCase& c, std::ostream* os) {
    *os << c.name;
}

// Works on its own copy and returns it, so a table row can set a field the builders have no
// parameter for.
Schedule with(Schedule schedule, auto change) {
    change(schedule);
    return schedule;
}

// Both ends count: a date equal to today or to the last date is due. The day is clamped for each
// month from the rule's own day, not from the previous date, so day 31 gives 28 February and then
// 31 March again. An interval steps from the first occurrence: every three months from 15 November
// 2026 gives 15 February 2027. A day already past in the first month waits for the next, as day 5
// with a first date of 10 January starts on 5 February.
const DueCase kDueCases[] = {
    {"Day31ClampsToEveryMonthsEnd", monthly(31, d(2027, 1, 1)), d(2027, 5, 31), kMonthEnd,
     "2027-01-31 2027-02-28 2027-03-31 2027-04-30 2027-05-31"},
    {"Day31InALeapFebruary", monthly(31, d(2028, 1, 31)), d(2028, 3, 30), kMonthEnd,
     "2028-01-31 2028-02-29"},
    {"Day30InFebruaryThenBackTo30", monthly(30, d(2027, 2, 1)), d(2027, 3, 30), kMonthEnd,
     "2027-02-28 2027-03-30"},
    {"NotYetOnTheDayBefore", monthly(25, d(2027, 1, 1)), d(2027, 1, 24), kMonthEnd, ""},
    {"DueOnTheDayItself", monthly(25, d(2027, 1, 1)), d(2027, 1, 25), kMonthEnd, "2027-01-25"},
    {"FirstDateAfterTheDayStartsNextMonth", monthly(5, d(2027, 1, 10)), d(2027, 3, 5), kMonthEnd,
     "2027-02-05 2027-03-05"},
    {"EveryThreeMonthsAcrossTheYear", monthly(15, d(2026, 11, 1), 3), d(2027, 12, 31), kMonthEnd,
     "2026-11-15 2027-02-15 2027-05-15 2027-08-15 2027-11-15"},
    {"CatchUpOverAYearAfterWhatWasFiled",
     with(monthly(1, d(2025, 1, 1)), [](Schedule& s) { s.lastFiled = d(2026, 1, 1); }),
     d(2027, 1, 4), kMonthEnd,
     "2026-02-01 2026-03-01 2026-04-01 2026-05-01 2026-06-01 2026-07-01 2026-08-01 2026-09-01 "
     "2026-10-01 2026-11-01 2026-12-01 2027-01-01"},
    {"YearlyOnTheLeapDay", yearly(2, 29, d(2027, 1, 1)), d(2029, 3, 1), kMonthEnd,
     "2027-02-28 2028-02-29 2029-02-28"},
    {"YearlyBeforeTheFirstDateStartsNextYear", yearly(3, 1, d(2027, 6, 1)), d(2029, 3, 1),
     kMonthEnd, "2028-03-01 2029-03-01"},
    {"ClosingDay25", closing(d(2027, 1, 1)), d(2027, 3, 24), 25, "2027-01-25 2027-02-25"},
    {"ClosingDay31IsEachMonthsLastDay", closing(d(2028, 1, 1)), d(2028, 3, 31), 31,
     "2028-01-31 2028-02-29 2028-03-31"},
    {"ClosingDayEveryTwoMonths", closing(d(2027, 1, 1), 2), d(2027, 6, 30), 10,
     "2027-01-10 2027-03-10 2027-05-10"},
    {"LastDateEndsIt",
     with(monthly(10, d(2027, 1, 1)), [](Schedule& s) { s.last = d(2027, 3, 9); }), d(2027, 12, 31),
     kMonthEnd, "2027-01-10 2027-02-10"},
    {"LastDateOnAnOccurrenceIncludesIt",
     with(monthly(10, d(2027, 1, 1)), [](Schedule& s) { s.last = d(2027, 2, 10); }),
     d(2027, 12, 31), kMonthEnd, "2027-01-10 2027-02-10"},
    {"CountEndsItCountingWhatWasFiled",
     with(monthly(10, d(2027, 1, 1)),
          [](Schedule& s) {
              // The count covers the whole life of the schedule. One of the three was filed on 10
              // January, so two remain, although today is as late as 31 December.
              s.count = 3;
              s.lastFiled = d(2027, 1, 10);
          }),
     d(2027, 12, 31), kMonthEnd, "2027-02-10 2027-03-10"},
    {"PausedFilesNothing", with(monthly(1, d(2027, 1, 1)), [](Schedule& s) { s.paused = true; }),
     d(2027, 5, 1), kMonthEnd, ""},
    {"NothingAfterTheLastYear", yearly(12, 31, d(2099, 1, 1)), d(2100, 12, 31), kMonthEnd,
     "2099-12-31 2100-12-31"},
};

class ScheduleDue : public testing::TestWithParam<DueCase> {};

TEST_P(ScheduleDue, FilesTheDatesOfTheRuleUpToToday) {
    const DueCase& c = GetParam();
    EXPECT_EQ(dates(dueDates(c.schedule, c.today, c.closingDay)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, ScheduleDue, testing::ValuesIn(kDueCases),
                         [](const testing::TestParamInfo<DueCase>& param) {
                             return std::string(param.param.name);
                         });

// nextDate takes no today: it looks past lastFiled however far ahead the next date lies. From 31
// January, day 31 leads to 28 February.
TEST(ScheduleNext, IsTheFirstDateAfterWhatWasFiledOrNoneOnceEnded) {
    Schedule rent = monthly(31, d(2027, 1, 1));
    rent.lastFiled = d(2027, 1, 31);
    EXPECT_EQ(nextDate(rent, kMonthEnd), d(2027, 2, 28));
    // The one date already filed uses up a count of 1, so no date is left.
    rent.count = 1;
    EXPECT_EQ(nextDate(rent, kMonthEnd), std::nullopt);
}

TEST(ScheduleStoredForm, ReadsBackWhatWasWrittenAndKeepsKeysItDoesNotKnow) {
    Schedule rent = monthly(31, d(2027, 1, 1), 2);
    rent.last = d(2030, 1, 1);
    rent.count = 12;
    // Fits the rule: day 31 every two months from January gives 31 January and 31 March.
    rent.lastFiled = d(2027, 3, 31);
    rent.paused = true;
    rent.category = 3;
    rent.payway = 1;
    // A float holds 1234.5 exactly, so the value read back can be compared without a tolerance.
    rent.amount = 1234.5f;
    // Stands for a key this code does not know. It has to survive writing, reading and writing
    // again.
    rent.stored = PlistValue(PlistDict{{"LaterKey", PlistValue("kept")}});
    PlistValue dictionary;
    dictionary.set(std::string(kScheduleListKey),
                   scheduleListValue({{rent, closing(d(2027, 1, 1))}, {}, {}}));
    const ScheduleList read = readScheduleList(dictionary);
    // The message is evaluated only on failure, when problems has a first element.
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_EQ(read.schedules.size(), 2u);
    EXPECT_EQ(read.schedules[0], rent);
    EXPECT_EQ(read.schedules[1], closing(d(2027, 1, 1)));
    const PlistValue written = scheduleValue(read.schedules[0]);
    ASSERT_NE(written.find("LaterKey"), nullptr);
    EXPECT_EQ(*written.find("LaterKey"), PlistValue("kept"));
}

// A missing schedule list counts as an empty one and is not reported as a problem.
TEST(ScheduleStoredForm, AnOlderDictionaryHasNoSchedules) {
    const ScheduleList read =
        readScheduleList(PlistValue(PlistDict{{"CategoryList", PlistArray{}}}));
    EXPECT_TRUE(read.schedules.empty());
    EXPECT_TRUE(read.problems.empty());
}

TEST(ScheduleStoredForm, AnUnreadableEntryIsReportedAndKeptAndTheRestRead) {
    // Each bad entry is a copy of the good one with a single key changed, so its problem can have
    // only that cause.
    PlistValue good = scheduleValue(monthly(1, d(2027, 1, 1)));
    PlistValue noRule = good;
    noRule.set("Rule", PlistValue("fortnightly"));
    PlistValue badDay = good;
    badDay.set("Day", PlistValue(32));
    PlistValue badDate = good;
    // Well formed, but February 2027 has 28 days.
    badDate.set("First", PlistValue("2027-02-30"));
    PlistValue dictionary;
    dictionary.set(std::string(kScheduleListKey),
                   PlistValue(PlistArray{noRule, good, PlistValue(7), badDay, badDate}));
    const ScheduleList read = readScheduleList(dictionary);
    ASSERT_EQ(read.schedules.size(), 1u);
    // The four are entries 1, 3, 4 and 5. Messages number entries from 1 and count the readable
    // one too, so problems[2] speaks of entry 4.
    ASSERT_EQ(read.problems.size(), 4u);
    EXPECT_NE(read.problems[0].find("entry 1 cannot be read (\"Rule\""), std::string::npos)
        << read.problems[0];
    EXPECT_NE(read.problems[2].find("entry 4 cannot be read (the day must be 1 to 31"),
              std::string::npos)
        << read.problems[2];
    EXPECT_NE(read.problems[3].find("\"First\""), std::string::npos) << read.problems[3];
    // Written back, the unreadable dictionaries are still there for a later version to read.
    const PlistValue rewritten = scheduleListValue(read);
    const PlistArray* entries = rewritten.asArray();
    ASSERT_NE(entries, nullptr);
    // Five entries went in and four come out: the bare 7 is no dictionary and is dropped. The
    // readable schedule is written first and the unreadable dictionaries follow, which puts noRule
    // at index 1.
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[1], noRule);
}

TEST(ScheduleConversion, RenumbersStoredCategoriesAndPayways) {
    Schedule rent = monthly(1, d(2027, 1, 1));
    rent.category = 2;
    rent.payway = 0;
    Schedule phone = rent;
    phone.category = 5;
    PlistValue dictionary;
    dictionary.set(std::string(kScheduleListKey), scheduleListValue({{rent, phone}, {}, {}}));
    // Each number is mapped once, from its old value: category 2 becomes 0 and is not carried on
    // to 9 by the second pair. Category 5 is not in the map and stays; payway 0 becomes 1.
    convertStoredSchedules(dictionary, {{2, 0}, {0, 9}}, {{0, 1}});
    const ScheduleList read = readScheduleList(dictionary);
    ASSERT_EQ(read.schedules.size(), 2u);
    EXPECT_EQ(read.schedules[0].category, 0);
    EXPECT_EQ(read.schedules[1].category, 5);
    EXPECT_EQ(read.schedules[0].payway, 1);
}

// --- Filing into a book -----------------------------------------------------------------

BookContext quietContext(UserDefaults& defaults) {
    // The callback drops its text. The tests compare English wording, such as the reason a
    // schedule is held.
    return BookContext{defaults, Language::English, [](std::string_view) {}, {}, {}};
}

// Each openBook() makes a new Book over the same folder, which is how the tests imitate a restart:
// what a later book knows about schedules has to come from disk. The lists are read right after
// opening, before anything is filed or converted.
class ScheduleFilingTest : public testing::Test {
protected:
    // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    std::unique_ptr<Book> openBook() {
        auto opened = Book::open(quietContext(defaults), folder);
        EXPECT_TRUE(opened.ok()) << opened.error().describe();
        EXPECT_TRUE((*opened)->readLists().ok());
        return std::move(*opened);
    }

    // Goes through a Book of its own, gone on return, so the test's next book has to read the
    // schedules from the folder.
    void store(const std::vector<Schedule>& schedules) {
        auto book = openBook();
        ASSERT_TRUE(book->writeSchedules({schedules, {}, {}}).ok());
    }

    // The details and days of a month as on disk.
    std::vector<std::string> onDisk(int year, int month) const {
        const FileContents contents = readWholeFile(monthFilePath(folder, year, month));
        // A month without a readable file gives no lines, the same as a month whose file holds no
        // records.
        if (contents.failure) {
            return {};
        }
        auto decoded = decodeMonthDataList(contents.bytes);
        std::vector<std::string> lines;
        for (const RecordPtr& record : (*decoded)->dataListArray()) {
            // Only the day and the details are kept, in the order of the stored list; amount,
            // category and payway are not compared through these lines.
            lines.push_back(std::to_string(record->date()) + " " + record->details());
        }
        return lines;
    }

    // Shared by all books of one test; GoogleTest builds a new fixture for the next test.
    UserDefaults defaults;
    const std::string folder = (test::testHome() / "book").string();
};

using Lines = std::vector<std::string>;

TEST_F(ScheduleFilingTest, FilesEachDueDateOnceAcrossRestartsAndKeepsTheLastDate) {
    Schedule rent = monthly(31, d(2027, 1, 1));
    Schedule salary = monthly(25, d(2027, 1, 1));
    salary.details = "Salary";
    salary.category = 8;
    store({rent, salary});
    {
        auto book = openBook();
        const ScheduleFiling filing = book->fileDueSchedules(d(2027, 2, 28), kMonthEnd);
        EXPECT_TRUE(filing.errors.empty());
        // Two dates for each schedule: Rent on 31 January and 28 February, Salary on the 25th of
        // both months.
        EXPECT_EQ(filing.filed.size(), 4u);
        EXPECT_EQ(filingSummary(filing), "4 recurring records filed: Rent (2), Salary (2)");
    }
    // In date order, although Rent comes first in the schedule list.
    EXPECT_EQ(onDisk(2027, 1), (Lines{"25 Salary", "31 Rent"}));
    EXPECT_EQ(onDisk(2027, 2), (Lines{"25 Salary", "28 Rent"}));
    // A second run on the same day, and one the day after, file nothing again.
    for (const CivilDate today : {d(2027, 2, 28), d(2027, 3, 1)}) {
        auto book = openBook();
        // Nothing is due because the last filed dates were stored. On 1 March the next ones are
        // still ahead, 25 and 31 March.
        EXPECT_TRUE(book->fileDueSchedules(today, kMonthEnd).filed.empty());
    }
    auto book = openBook();
    const auto stored = book->readSchedules();
    ASSERT_TRUE(stored.ok());
    // The clamped date is what gets stored, yet the rule keeps day 31: the next filing lands on 31
    // March, not on the 28th.
    EXPECT_EQ(stored->schedules[0].lastFiled, d(2027, 2, 28));
    EXPECT_EQ(stored->schedules[1].lastFiled, d(2027, 2, 25));
    EXPECT_EQ(book->fileDueSchedules(d(2027, 3, 31), kMonthEnd).filed.size(), 2u);
    // The book is still open here, so records must be on disk by the time fileDueSchedules
    // returns.
    EXPECT_EQ(onDisk(2027, 3), (Lines{"25 Salary", "31 Rent"}));
}

TEST_F(ScheduleFilingTest, AScheduleWhoseCategoryIsGoneIsHeldAndTheOthersFiled) {
    Schedule gone = monthly(1, d(2027, 1, 1));
    gone.details = "Gym";
    // Not an index in the book's category list, so the schedule cannot be filed as it stands.
    gone.category = 40;
    Schedule rent = monthly(1, d(2027, 1, 1));
    store({gone, rent});
    auto book = openBook();
    const ScheduleFiling filing = book->fileDueSchedules(d(2027, 1, 1), kMonthEnd);
    // A missing category is reported in held, with its reason, and does not keep Rent from being
    // filed.
    ASSERT_EQ(filing.held.size(), 1u);
    EXPECT_EQ(filing.held[0], "Gym: its category 40 no longer exists");
    EXPECT_EQ(onDisk(2027, 1), (Lines{"1 Rent"}));
    // The held schedule gets no last filed date, so 1 January remains due for it.
    EXPECT_EQ(book->readSchedules()->schedules[0].lastFiled, std::nullopt);
}

TEST_F(ScheduleFilingTest, AMonthThatCannotBeReadStopsItsScheduleThereAndNothingIsLost) {
    store({monthly(1, d(2027, 1, 1))});
    fs::create_directories(folder);
    // Three bytes that do not decode as a month file, placed between two months that have no file
    // yet.
    ASSERT_TRUE(writeFileAtomically(monthFilePath(folder, 2027, 2), Bytes{'b', 'a', 'd'}).ok());
    {
        auto book = openBook();
        const ScheduleFiling filing = book->fileDueSchedules(d(2027, 3, 1), kMonthEnd);
        // January is filed, February fails, and March is not tried. Filing March would move
        // lastFiled past February, and February's record would never be made.
        EXPECT_EQ(filing.filed.size(), 1u);
        ASSERT_EQ(filing.errors.size(), 1u);
        EXPECT_EQ(filing.errors[0].path, monthFilePath(folder, 2027, 2));
    }
    EXPECT_EQ(onDisk(2027, 1), (Lines{"1 Rent"}));
    // The unreadable file must keep its bytes; writing a new month over it would destroy whatever
    // it held.
    EXPECT_EQ(test::contentsOf(monthFilePath(folder, 2027, 2)), "bad");
    EXPECT_FALSE(fs::exists(monthFilePath(folder, 2027, 3)));
    // Once the month can be read, the rest is filed.
    fs::remove(monthFilePath(folder, 2027, 2));
    auto book = openBook();
    // The run resumes after 1 January, the last date filed, so 1 February and 1 March are made
    // now.
    EXPECT_EQ(book->fileDueSchedules(d(2027, 3, 1), kMonthEnd).filed.size(), 2u);
    EXPECT_EQ(onDisk(2027, 3), (Lines{"1 Rent"}));
}

TEST_F(ScheduleFilingTest, UnfilingTakesTheRecordsOutAndTheyAreNotFiledAgain) {
    store({monthly(1, d(2027, 1, 1))});
    {
        auto book = openBook();
        // A record of the user's own in a month that is also filed into, to show that unfiling
        // removes only what the filing added.
        ASSERT_TRUE(book->addData({test::makeRecord(2027, 1, 2, 0, 5, "Lunch")}).empty());
        const ScheduleFiling filing = book->fileDueSchedules(d(2027, 2, 1), kMonthEnd);
        ASSERT_EQ(filing.filed.size(), 2u);
        // Takes the result of the filing, which tells it the records to remove.
        EXPECT_TRUE(book->unfileSchedules(filing).empty());
    }
    EXPECT_EQ(onDisk(2027, 1), (Lines{"2 Lunch"}));
    EXPECT_EQ(onDisk(2027, 2), Lines{});
    auto book = openBook();
    // Unfiling leaves the last filed dates where they were. Had they gone back, this new book
    // would make both records again.
    EXPECT_TRUE(book->fileDueSchedules(d(2027, 2, 1), kMonthEnd).filed.empty());
}

TEST_F(ScheduleFilingTest, TheListConversionRenumbersTheSchedulesInTheSameStep) {
    Schedule rent = monthly(1, d(2027, 1, 1));
    rent.category = 1;
    store({rent});
    auto book = openBook();
    ListConversion conversion;
    conversion.categoryList = book->categoryList();
    // The list and categoryMap must describe the same change: entries 0 and 1 trade places, so the
    // map sends 0 to 1 and 1 to 0.
    std::swap(conversion.categoryList[0], conversion.categoryList[1]);
    conversion.paywayList = book->paywayList();
    // Sized from the converted category list, one set of colors for that many categories.
    conversion.colorList = SettingsDictionary::initialColorList(conversion.categoryList.size());
    conversion.categoryMap = {{0, 1}, {1, 0}};
    ASSERT_TRUE(book->convertLists(conversion).empty());
    // The schedule follows its category from 1 to 0, with no separate call to convert the
    // schedules.
    EXPECT_EQ(book->readSchedules()->schedules[0].category, 0);
}

}  // namespace
}  // namespace ledgora
