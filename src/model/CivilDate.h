#pragma once

#include <cstdint>

namespace ledgora {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
};

// The calendar date `day` days after the last day of the month before (year, month), rolling
// over months and years as the calendar does: (2005, 4, 31) is 1 May 2005, (2005, 3, 0) is
// 28 February 2005. Months outside 1..12 roll over years the same way.
CivilDate normalizedDate(std::int64_t year, std::int64_t month, std::int64_t day);

// The number of days of a calendar month (month 1..12).
int daysInMonth(int year, int month);

// Where "today" comes from, so that tests can pin it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CivilDate today() const = 0;
};

// Today in the local time zone.
class SystemClock final : public Clock {
public:
    CivilDate today() const override;
};

// A clock that always answers the same day.
class FixedClock final : public Clock {
public:
    explicit FixedClock(CivilDate date) : date_(date) {}
    CivilDate today() const override { return date_; }
    void setToday(CivilDate date) { date_ = date; }

private:
    CivilDate date_;
};

}  // namespace ledgora
