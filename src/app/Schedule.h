#pragma once

#include "model/CivilDate.h"
#include "model/PaymentData.h"
#include "store/PropertyList.h"
#include "store/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ledgora {

// The key of the schedules in the settings dictionary, beside the lists of names. A
// dictionary without it has no schedules.
inline constexpr std::string_view kScheduleListKey = "LGRScheduleList";

// When a schedule's records fall due.
enum class ScheduleRule {
    Monthly,     // every `interval` months on `day` (the month's last day when it is shorter)
    Yearly,      // every year on `month`/`day` (29 February is the 28th in other years)
    ClosingDay,  // every `interval` months on the closing day of the household month
};

// A record filed by itself: a template (category, details, amount, payway), the rule of its
// dates, the first date and an optional end (a last date, a number of records, or both). The
// date of the last record filed is kept with it, so that no date is ever filed twice.
struct Schedule {
    ScheduleRule rule = ScheduleRule::Monthly;
    int day = 1;       // Monthly and Yearly: 1 to 31
    int month = 1;     // Yearly: 1 to 12
    int interval = 1;  // Monthly and ClosingDay: every N months, 1 to 120
    CivilDate first;
    std::optional<CivilDate> last;
    std::optional<int> count;  // the number of records in all, counted from the first
    std::optional<CivilDate> lastFiled;
    bool paused = false;

    int category = 0;
    std::string details;
    float amount = 0.0f;
    int payway = 0;

    // The entry as it was read, so that keys of a later version survive a rewrite.
    PlistValue stored;

    bool operator==(const Schedule& other) const;
};

// The closing day used by ClosingDay rules: 1 to 31, or kMonthEnd for the calendar month's
// last day (no household month set).
inline constexpr int kMonthEnd = 31;

class UserDefaults;
// The closing day that the user defaults set for ClosingDay rules (kMonthEnd without a
// household month).
int scheduleClosingDay(const UserDefaults& defaults);

// The schedules of a settings dictionary. Entries that cannot be read are kept as they are
// (written back untouched after the readable ones) and described in `problems`.
struct ScheduleList {
    std::vector<Schedule> schedules;
    PlistArray unreadable;
    std::vector<std::string> problems;
};

// Reads the schedules under kScheduleListKey of `dictionary`; a dictionary without the key
// has none.
ScheduleList readScheduleList(const PlistValue& dictionary);
// The value to store under kScheduleListKey: the schedules, then the unreadable entries.
PlistValue scheduleListValue(const ScheduleList& list);
// Reads one entry; the reason, naming the key, when it cannot be read.
std::optional<Schedule> readSchedule(const PlistValue& entry, std::string* why);
PlistValue scheduleValue(const Schedule& schedule);

// Why the schedule cannot be used as it is, or empty: the fields the rule needs out of range,
// an amount a month file cannot hold, a last date before the first.
std::string scheduleProblem(const Schedule& schedule);

// The date of occurrence `n` (from 0) of the schedule's rule, whatever its end and what was
// filed; null past the years a record can have (2100).
std::optional<CivilDate> occurrence(const Schedule& schedule, std::size_t n, int closingDay);

// The dates due on `today` that were not filed yet (after lastFiled), in order, at most
// `limit`. A paused schedule has none.
std::vector<CivilDate> dueDates(const Schedule& schedule, CivilDate today, int closingDay,
                                std::size_t limit = 100'000);
// The next date to file after what was filed (whatever today is), or null when the schedule
// has ended.
std::optional<CivilDate> nextDate(const Schedule& schedule, int closingDay);

// Why the schedule is held although not paused: its category or payway is not in the current
// lists. Empty when it can be filed.
std::string heldBecause(const Schedule& schedule, std::size_t categoryCount,
                        std::size_t paywayCount);

// The rule in words, for the console: "monthly on day 31", "every 3 months on day 15",
// "yearly on 2/29", "monthly on the closing day".
std::string describeRule(const Schedule& schedule);
// "2027-01-31".
std::string isoDate(CivilDate date);
std::optional<CivilDate> parseIsoDate(std::string_view text);
bool dateBefore(CivilDate a, CivilDate b);

// A record of the schedule on `date`, live.
RecordPtr scheduledRecord(const Schedule& schedule, CivilDate date);

// What one filing of the due schedules did.
struct FiledRecord {
    std::size_t schedule;  // the index among the readable schedules
    CivilDate date;
    RecordPtr record;
};
struct ScheduleFiling {
    std::vector<FiledRecord> filed;
    // The schedules due but held, each "DETAILS: why" (a category that no longer exists).
    std::vector<std::string> held;
    // Schedule entries that cannot be read (kept as they are).
    std::vector<std::string> problems;
    // What kept records from being filed; the records not filed stay due.
    Errors errors;
};

// "3 recurring records filed: Rent, Salary (2)", or empty when none was.
std::string filingSummary(const ScheduleFiling& filing);
// The details of each schedule filed, in the order filed, with how often when more than once.
std::vector<std::pair<std::string, std::size_t>> filedNames(const ScheduleFiling& filing);

// Renumbers the categories (payways) of the schedules as the records are renumbered.
void convertScheduleCategories(std::vector<Schedule>& schedules, const ConversionMap& map);
void convertSchedulePayways(std::vector<Schedule>& schedules, const ConversionMap& map);
// The same on the schedules stored in a settings dictionary (entries that cannot be read are
// left as they are).
void convertStoredSchedules(PlistValue& dictionary, const ConversionMap& categoryMap,
                            const ConversionMap& paywayMap);

}  // namespace ledgora
