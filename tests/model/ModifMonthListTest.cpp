/*
 * Checks the list that runs from the day after one month's closing day to the closing day of the
 * next. The fixture fills the delegate's cached months, and the list under test gathers its
 * records from them. The tests then change those months to see whether the list gathers again and
 * announces itself, and try to change the list directly, which it must refuse. Month 0 stands for
 * a whole year cut at the same closing day.
 */
#include "model/ModifMonthList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/FakeDelegate.h"

namespace ledgora {
namespace {

using test::detailsOf;
using test::FakeDelegate;
using test::makeRecord;
using Strings = std::vector<std::string>;

// Records named after their date, in four months around the turn of 2004/2005.
class ModifMonthListTest : public ::testing::Test {
protected:
    void SetUp() override {
        fill(2004, 12, {1, 25, 26, 31});
        // Days 25 and 26 lie on either side of the closing day used in most tests, so a limit that
        // is off by one shows up at once.
        fill(2005, 1, {1, 25, 26, 31});
        fill(2005, 2, {1, 20, 25, 26, 27});
        fill(2005, 3, {2, 25, 26, 31});
        fill(2005, 11, {30});
        fill(2005, 12, {25, 26});
    }

    void fill(int year, int month, const std::vector<int>& days) {
        RecordArray records;
        for (const int day : days) {
            records.push_back(makeRecord(year, month, day, 1, 10.0f, name(year, month, day)));
        }
        // Goes through the delegate's cache, where the lists under test find their source months.
        delegate.monthList(year, month)->addData(records);
    }

    static std::string name(int year, int month, int day) {
        return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
    }

    FakeDelegate delegate;
};

TEST_F(ModifMonthListTest, GathersThePreviousMonthAfterTheClosingDayThenTheMonthUpToIt) {
    struct Case {
        int year, month, lastDate;
        Strings expected;
    };
    // With closing day 25, March takes days after 25 from February and days up to 25 from its own
    // list. With 28, February has nothing left to give and March loses only its 31st. With 0, all
    // of February passes and nothing of March does. January reaches back into the year before.
    const Case cases[] = {
        {2005, 3, 25, {"2005/2/26", "2005/2/27", "2005/3/2", "2005/3/25"}},
        {2005, 1, 25, {"2004/12/26", "2004/12/31", "2005/1/1", "2005/1/25"}},
        {2005, 3, 31, {"2005/3/2", "2005/3/25", "2005/3/26", "2005/3/31"}},
        {2005, 3, 28, {"2005/3/2", "2005/3/25", "2005/3/26"}},
        {2005, 3, 0, {"2005/2/1", "2005/2/20", "2005/2/25", "2005/2/26", "2005/2/27"}},
        {2005, 4, 25, {"2005/3/26", "2005/3/31"}},
        {2005, 7, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.year, c.month, c.lastDate));
        const ModifMonthList list(c.year, c.month, c.lastDate);
        EXPECT_EQ(list.year(), c.year);
        EXPECT_EQ(list.month(), c.month);
        EXPECT_EQ(list.lastDate(), c.lastDate);
        EXPECT_EQ(detailsOf(list.dataListArray()), c.expected);
        EXPECT_EQ(list.extractedArray(), list.dataListArray());
        EXPECT_EQ(list.grandTotal(), 10.0f * static_cast<float>(c.expected.size()));
        EXPECT_EQ(list.summary(), "");
    }
}

TEST_F(ModifMonthListTest, HoldsTheSourceRecordsThemselvesAndAsksForPlainLists) {
    delegate.requests.clear();
    const ModifMonthList list(2005, 3, 25);
    const RecordArray& february = delegate.monthList(2005, 2)->dataListArray();
    const RecordArray& march = delegate.monthList(2005, 3)->dataListArray();
    // Elements 3 and 4 of February are the 26th and 27th, elements 0 and 1 of March the 2nd and
    // 25th. Pointers are compared, so copies would fail.
    EXPECT_EQ(list.dataListArray(), (RecordArray{february[3], february[4], march[0], march[1]}));
    for (const auto& request : delegate.requests) {
        EXPECT_FALSE(request.changeLastDate);
    }
    // The loop above would also pass with no requests at all; this shows that February was really
    // asked for.
    EXPECT_NE(std::find(delegate.requests.begin(), delegate.requests.end(),
                        FakeDelegate::ListRequest{2005, 2, false}),
              delegate.requests.end());
}

TEST_F(ModifMonthListTest, FollowsChangesOfEitherSourceAndAnnouncesItself) {
    ModifMonthList list(2005, 3, 25);
    int announcements = 0;
    // Listens to this list alone, so the months' own announcements are not counted.
    const ObserverToken token = delegate.centre.addObserver(
        NotificationName::DataListHasChanged, &list, [&](const Notification& n) {
            EXPECT_EQ(nameOf(n.name), "LGRDataListHasChanged");
            ++announcements;
        });

    const auto february = delegate.monthList(2005, 2);
    february->addData({makeRecord(2005, 2, 28, 9, 500.0f, "2005/2/28")});
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(detailsOf(list.dataListArray()),
              (Strings{"2005/2/26", "2005/2/27", "2005/2/28", "2005/3/2", "2005/3/25"}));
    EXPECT_EQ(list.incomeTotal(), 500.0f);

    delegate.monthList(2005, 3)->addData({makeRecord(2005, 3, 26, 0, 1.0f, "after")});
    EXPECT_EQ(announcements, 2);
    // Day 26 lies after the closing day: the list announces itself because its source changed, yet
    // its contents stay the same.
    EXPECT_EQ(list.dataListArray().size(), 5u);

    // An edited amount reaches the list through its month's announcement.
    list.dataListArray().front()->setAmount(70.0f);
    // The fake delegate only remembers edited records, so the test has to make the month announce
    // the new amount.
    february->dataHasChangedAndNotify();
    EXPECT_EQ(announcements, 3);
    EXPECT_EQ(list.grandTotal(), 70.0f + 10.0f + 500.0f + 10.0f + 10.0f);

    // January and April are not sources of the March list, so their changes must not reach it.
    delegate.monthList(2005, 1)->addData({makeRecord(2005, 1, 30, 0, 1.0f)});
    delegate.monthList(2005, 4)->addData({makeRecord(2005, 4, 1, 0, 1.0f)});
    EXPECT_EQ(announcements, 3);
}

TEST_F(ModifMonthListTest, StopsObservingWhenReleased) {
    int announcements = 0;
    const ObserverToken token =
        delegate.centre.addObserver(NotificationName::DataListHasChanged, nullptr,
                                    [&](const Notification&) { ++announcements; });
    auto list = std::make_unique<ModifMonthList>(2005, 3, 25);
    list.reset();
    // March was a source of the released list, which would add a second announcement if it were
    // still observing.
    delegate.monthList(2005, 3)->addData({makeRecord(2005, 3, 1, 0, 1.0f)});
    EXPECT_EQ(announcements, 1);  // the month itself only
}

TEST_F(ModifMonthListTest, RefusesDirectChangesWithAConsoleLine) {
    struct Case {
        const char* message;
        std::function<void(ModifMonthList&, const RecordArray&)> change;
    };
    const Case cases[] = {
        {"Invalid Access to ModifMonthList!! addData:",
         [](ModifMonthList& l, const RecordArray& r) { l.addData(r); }},
        {"Invalid Access to ModifMonthList!! deleteData:",
         [](ModifMonthList& l, const RecordArray& r) { l.deleteData(r); }},
        {"Invalid Access to ModifMonthList!! checkDateOfDataArray:",
         [](ModifMonthList& l, const RecordArray& r) { l.checkDateOfDataArray(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ModifMonthList list(2005, 3, 25);
        // Copies, not references, so that a change to the lists could not alter the expected
        // values as well.
        const RecordArray before = list.dataListArray();
        const RecordArray march = delegate.monthList(2005, 3)->dataListArray();
        const RecordArray february = delegate.monthList(2005, 2)->dataListArray();
        int announcements = 0;
        const ObserverToken token =
            delegate.centre.addObserver(NotificationName::DataListHasChanged, nullptr,
                                        [&](const Notification&) { ++announcements; });
        delegate.log.clear();

        // Passes a new record together with the list's first and last, which belong to February
        // and March, so a call forwarded to the source months would show there.
        c.change(list, {makeRecord(2005, 3, 3, 0, 1.0f), before.front(), before.back()});

        EXPECT_EQ(delegate.log, (Strings{c.message}));
        EXPECT_EQ(list.dataListArray(), before);
        EXPECT_EQ(list.grandTotal(), 40.0f);
        EXPECT_FALSE(list.isEdited());
        EXPECT_EQ(delegate.monthList(2005, 3)->dataListArray(), march);
        EXPECT_EQ(delegate.monthList(2005, 2)->dataListArray(), february);
        EXPECT_EQ(announcements, 0);
    }
}

TEST_F(ModifMonthListTest, MonthZeroStandsForTheHouseholdYear) {
    const ModifMonthList list(2005, 0, 25);
    EXPECT_EQ(list.month(), 0);
    EXPECT_EQ(
        detailsOf(list.dataListArray()),
        (Strings{"2004/12/26", "2004/12/31", "2005/1/1", "2005/1/25", "2005/1/26", "2005/1/31",
                 "2005/2/1", "2005/2/20", "2005/2/25", "2005/2/26", "2005/2/27", "2005/3/2",
                 "2005/3/25", "2005/3/26", "2005/3/31", "2005/11/30", "2005/12/25"}));
    // The fake delegate logs a line for months outside 0 to 12, so an empty log shows that the
    // year was gathered without asking for one.
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(ModifMonthListTest, MonthZeroFollowsEveryMonthOfTheYear) {
    ModifMonthList list(2005, 0, 25);
    int announcements = 0;
    const ObserverToken token = delegate.centre.addObserver(
        NotificationName::DataListHasChanged, &list, [&](const Notification&) { ++announcements; });
    delegate.monthList(2005, 7)->addData({makeRecord(2005, 7, 4, 0, 1.0f, "july")});
    delegate.monthList(2005, 12)->addData({makeRecord(2005, 12, 26, 0, 1.0f, "too late")});
    delegate.monthList(2004, 12)->addData({makeRecord(2004, 12, 27, 0, 1.0f, "early")});
    // The record of December 26, 2005 falls outside the year, yet its month is a source and its
    // change is announced as well.
    EXPECT_EQ(announcements, 3);
    const Strings details = detailsOf(list.dataListArray());
    // Seventeen records from the fixture plus "july" and "early"; the latter, dated the 27th,
    // comes second, between December 26 and 31.
    EXPECT_EQ(details.size(), 19u);
    EXPECT_EQ(details[1], "early");
    EXPECT_EQ(std::count(details.begin(), details.end(), "july"), 1);
    EXPECT_EQ(std::count(details.begin(), details.end(), "too late"), 0);
}

}  // namespace
}  // namespace ledgora
