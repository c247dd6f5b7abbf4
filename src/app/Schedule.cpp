// Schedules: their stored form in the settings dictionary, and the dates their rules make.
#include "app/Schedule.h"

#include "calc/AmountCheck.h"
#include "store/Config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace ledgora {

namespace {

// The year limits and kMaxInterval are also spelled out in the texts of scheduleProblem, so a
// change here needs one there. kLastYear also ends a schedule that has neither a last date nor a
// count, because occurrence gives no date past it.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2100;
constexpr int kMaxInterval = 120;
// Bounds the whole numbers readSchedule takes from an entry, in both directions, before they are
// cast to int. The narrower range of each field is left to scheduleProblem.
constexpr std::int64_t kMaxIndex = 1'000'000;

// These names are what "Rule" holds in the settings, so renaming one makes entries already stored
// unreadable. ruleNamed compares against this function, which keeps one spelling for both
// directions; a new rule must also join the list there.
std::string_view ruleName(ScheduleRule rule) {
    switch (rule) {
        case ScheduleRule::Monthly:
            return "monthly";
        case ScheduleRule::Yearly:
            return "yearly";
        case ScheduleRule::ClosingDay:
            return "closingDay";
    }
    return "monthly";
}

std::optional<ScheduleRule> ruleNamed(std::string_view name) {
    for (const ScheduleRule rule :
         {ScheduleRule::Monthly, ScheduleRule::Yearly, ScheduleRule::ClosingDay}) {
        if (ruleName(rule) == name) {
            return rule;
        }
    }
    return std::nullopt;
}

// The month is tested before the day, so daysInMonth is asked only about months 1 to 12.
bool validDate(CivilDate date) {
    return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 &&
           date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

// Brings a day the month lacks back to its last one: day 31 gives 2023-02-28, 2024-02-29 and
// 2024-04-30. The month must already be 1 to 12.
CivilDate clampedDate(int year, int month, int day) {
    return CivilDate{year, month, std::min(day, daysInMonth(year, month))};
}

}  // namespace

// The month's end stands in both when the setting is switched off and when the stored day lies
// outside 1 to kMonthEnd, so callers get a usable day in either case.
int scheduleClosingDay(const UserDefaults& defaults) {
    if (!boolSetting(defaults, Setting::ChangeMonthLastDate)) {
        return kMonthEnd;
    }
    const auto day = integerSetting(defaults, Setting::MonthLastDate);
    return day >= 1 && day <= kMonthEnd ? static_cast<int>(day) : kMonthEnd;
}

// `stored` is left out on purpose of the comparison: two schedules that differ only in the
// dictionary they were read from are equal. A field added to Schedule has to be added here to
// count as a change.
bool Schedule::operator==(const Schedule& other) const {
    return rule == other.rule && day == other.day && month == other.month &&
           interval == other.interval && first == other.first && last == other.last &&
           count == other.count && lastFiled == other.lastFiled && paused == other.paused &&
           category == other.category && details == other.details && amount == other.amount &&
           payway == other.payway;
}

std::string isoDate(CivilDate date) {
    // scheduleProblem also passes dates here that it has just refused, so the numbers may be out
    // of range; snprintf keeps such a text within the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Splits at the first two hyphens and takes the rest as the day. Padding is not required:
// "2024-1-5" is read as 2024-01-05. An empty part, as in "2024--05", a missing one, as in
// "2024-01", and a day the month lacks all give nothing.
std::optional<CivilDate> parseIsoDate(std::string_view text) {
    int parts[3] = {};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find('-', at) : text.size();
        if (end == std::string_view::npos || end == at) {
            return std::nullopt;
        }
        const char* begin = text.data() + at;
        const auto [stop, error] = std::from_chars(begin, text.data() + end, parts[i]);
        // The number must fill its whole part: in "2024-05-1x" reading stops at the x, short of
        // the end, and the text is refused.
        if (error != std::errc() || stop != text.data() + end) {
            return std::nullopt;
        }
        at = end + 1;
    }
    const CivilDate date{parts[0], parts[1], parts[2]};
    return validDate(date) ? std::optional(date) : std::nullopt;
}

// Strict, so equal dates answer false. The callers rely on that: a date equal to the last date
// still belongs to the schedule, and one equal to lastFiled is not filed again.
bool dateBefore(CivilDate a, CivilDate b) {
    if (a.year != b.year) {
        return a.year < b.year;
    }
    if (a.month != b.month) {
        return a.month < b.month;
    }
    return a.day < b.day;
}

// Answers with the first problem found, or an empty text when there is none. The first date is
// checked ahead of the last, which is compared with it. Whether the category and payway still
// exist is not judged here but in heldBecause, which knows how many there are.
std::string scheduleProblem(const Schedule& schedule) {
    if (!validDate(schedule.first)) {
        return "the first date " + isoDate(schedule.first) + " is not a date from 1970 to 2100";
    }
    // Days 29 to 31 pass for a monthly rule although some months lack them, because occurrence
    // shortens them month by month. A closing-day schedule takes its day from the setting, so its
    // own is not looked at.
    if (schedule.rule != ScheduleRule::ClosingDay && (schedule.day < 1 || schedule.day > 31)) {
        return "the day must be 1 to 31, not " + std::to_string(schedule.day);
    }
    if (schedule.rule == ScheduleRule::Yearly) {
        if (schedule.month < 1 || schedule.month > 12) {
            return "the month must be 1 to 12, not " + std::to_string(schedule.month);
        }
        // 2000 is a leap year, so February 29 is accepted for a yearly rule and falls on the 28th
        // in common years, while February 30 and April 31 are refused.
        if (schedule.day > daysInMonth(2000, schedule.month)) {
            return "month " + std::to_string(schedule.month) + " has no day " +
                   std::to_string(schedule.day);
        }
    } else if (schedule.interval < 1 || schedule.interval > kMaxInterval) {
        return "the interval must be 1 to 120 months, not " + std::to_string(schedule.interval);
    }
    if (schedule.last) {
        if (!validDate(*schedule.last)) {
            return "the last date " + isoDate(*schedule.last) + " is not a date from 1970 to 2100";
        }
        if (dateBefore(*schedule.last, schedule.first)) {
            return "the last date " + isoDate(*schedule.last) + " is before the first, " +
                   isoDate(schedule.first);
        }
    }
    if (schedule.count && *schedule.count < 1) {
        return "the number of records must be at least 1, not " + std::to_string(*schedule.count);
    }
    if (schedule.category < 0 || schedule.payway < 0) {
        return "a category or payway cannot be negative";
    }
    if (const AmountCheck checked = checkStoredAmount(schedule.amount); !checked) {
        return "the amount is refused: " + checked.problem;
    }
    return {};
}

// Reads the rule first, since it decides which other keys are required, then the fields, and lets
// scheduleProblem judge the finished schedule. Any failure gives nothing, with the reason in `why`
// unless that is null.
std::optional<Schedule> readSchedule(const PlistValue& entry, std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<Schedule> {
        if (why) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    if (!entry.isDict()) {
        return fail("it is not a dictionary");
    }
    Schedule schedule;
    // The whole entry is kept so that scheduleValue can write back keys this code does not know.
    schedule.stored = entry;
    const PlistValue* rule = entry.find("Rule");
    const auto named = rule && rule->asString() ? ruleNamed(*rule->asString()) : std::nullopt;
    if (!named) {
        return fail("\"Rule\" is not monthly, yearly or closingDay");
    }
    schedule.rule = *named;
    // A missing key fails only when it is required; otherwise `into` keeps the default it had in
    // Schedule. A key that is present must hold a whole number even where the rule does not use
    // it.
    const auto integer = [&](std::string_view key, bool required, int& into) {
        const PlistValue* value = entry.find(key);
        if (!value) {
            return !required;
        }
        const auto number = value->isInteger() ? value->asInteger() : std::nullopt;
        if (!number || *number < -kMaxIndex || *number > kMaxIndex) {
            return false;
        }
        into = static_cast<int>(*number);
        return true;
    };
    // An absent key counts as success and leaves `into` as it was, which is why "First", being
    // required, is tested for a value as well.
    const auto date = [&](std::string_view key, std::optional<CivilDate>& into) {
        const PlistValue* value = entry.find(key);
        if (!value) {
            return true;
        }
        into = value->asString() ? parseIsoDate(*value->asString()) : std::nullopt;
        return into.has_value();
    };
    for (const auto& [key, required, field] :
         {std::tuple<std::string_view, bool, int*>{"Day", schedule.rule != ScheduleRule::ClosingDay,
                                                   &schedule.day},
          {"Month", schedule.rule == ScheduleRule::Yearly, &schedule.month},
          {"Interval", false, &schedule.interval},
          {"Category", true, &schedule.category},
          {"Payway", true, &schedule.payway}}) {
        if (!integer(key, required, *field)) {
            return fail("\"" + std::string(key) + "\" is missing or not a whole number");
        }
    }
    std::optional<CivilDate> first;
    if (!date("First", first) || !first) {
        return fail("\"First\" is missing or not a date (YYYY-MM-DD)");
    }
    schedule.first = *first;
    if (!date("Last", schedule.last)) {
        return fail("\"Last\" is not a date (YYYY-MM-DD)");
    }
    if (!date("LastFiled", schedule.lastFiled)) {
        return fail("\"LastFiled\" is not a date (YYYY-MM-DD)");
    }
    if (entry.find("Count")) {
        int value = 0;
        if (!integer("Count", true, value)) {
            return fail("\"Count\" is not a whole number");
        }
        schedule.count = value;
    }
    if (const PlistValue* details = entry.find("Details")) {
        if (!details->asString()) {
            return fail("\"Details\" is not a text");
        }
        schedule.details = *details->asString();
    }
    const PlistValue* amount = entry.find("Amount");
    // A boolean or a text is turned away before asReal is asked, so neither can pass for an
    // amount.
    const auto real =
        amount && !amount->isBool() && !amount->isString() ? amount->asReal() : std::nullopt;
    if (!real || !std::isfinite(*real)) {
        return fail("\"Amount\" is missing or not a number");
    }
    schedule.amount = static_cast<float>(*real);
    if (const PlistValue* paused = entry.find("Paused")) {
        if (!paused->isBool()) {
            return fail("\"Paused\" is not true or false");
        }
        schedule.paused = *paused->asBool();
    }
    if (std::string problem = scheduleProblem(schedule); !problem.empty()) {
        return fail(std::move(problem));
    }
    return schedule;
}

// Writes over the entry the schedule was read from, so unknown keys survive; a schedule made anew
// starts from an empty dictionary. Keys that no longer apply are removed, or they would linger
// from the old entry: a monthly schedule turned yearly loses "Interval" and gains "Month".
PlistValue scheduleValue(const Schedule& schedule) {
    PlistValue entry = schedule.stored.isDict() ? schedule.stored : PlistValue(PlistDict{});
    const auto setOrRemove = [&entry](std::string key, std::optional<PlistValue> value) {
        if (value) {
            entry.set(std::move(key), std::move(*value));
        } else {
            entry.remove(key);
        }
    };
    entry.set("Rule", PlistValue(std::string(ruleName(schedule.rule))));
    setOrRemove("Day", schedule.rule == ScheduleRule::ClosingDay
                           ? std::nullopt
                           : std::optional(PlistValue(schedule.day)));
    setOrRemove("Month", schedule.rule == ScheduleRule::Yearly
                             ? std::optional(PlistValue(schedule.month))
                             : std::nullopt);
    setOrRemove("Interval", schedule.rule == ScheduleRule::Yearly
                                ? std::nullopt
                                : std::optional(PlistValue(schedule.interval)));
    entry.set("First", PlistValue(isoDate(schedule.first)));
    setOrRemove("Last",
                schedule.last ? std::optional(PlistValue(isoDate(*schedule.last))) : std::nullopt);
    setOrRemove("Count",
                schedule.count ? std::optional(PlistValue(*schedule.count)) : std::nullopt);
    setOrRemove("LastFiled", schedule.lastFiled
                                 ? std::optional(PlistValue(isoDate(*schedule.lastFiled)))
                                 : std::nullopt);
    entry.set("Paused", PlistValue(schedule.paused));
    entry.set("Category", PlistValue(schedule.category));
    entry.set("Details", PlistValue(schedule.details));
    entry.set("Amount", PlistValue(static_cast<double>(schedule.amount)));
    entry.set("Payway", PlistValue(schedule.payway));
    return entry;
}

// One bad entry does not stop the others: it goes to `unreadable` with a message in `problems`,
// numbered from 1, and the readable ones are still returned. Without the key the list is empty and
// reports no problem.
ScheduleList readScheduleList(const PlistValue& dictionary) {
    ScheduleList list;
    const PlistValue* stored = dictionary.find(kScheduleListKey);
    if (!stored) {
        return list;
    }
    const PlistArray* entries = stored->asArray();
    if (!entries) {
        list.problems.push_back("the schedules (\"" + std::string(kScheduleListKey) +
                                "\") are not a list; none is filed");
        list.unreadable.push_back(*stored);
        return list;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        std::string why;
        if (auto schedule = readSchedule((*entries)[i], &why)) {
            list.schedules.push_back(std::move(*schedule));
        } else {
            list.problems.push_back("schedule entry " + std::to_string(i + 1) +
                                    " cannot be read (" + why + "); it is kept as it is");
            list.unreadable.push_back((*entries)[i]);
        }
    }
    return list;
}

// Readable schedules come first and the unreadable dictionaries after them, so an unreadable entry
// that stood between two others moves to the end when the list is written.
PlistValue scheduleListValue(const ScheduleList& list) {
    PlistArray entries;
    for (const Schedule& schedule : list.schedules) {
        entries.push_back(scheduleValue(schedule));
    }
    for (const PlistValue& entry : list.unreadable) {
        // A value that was not a list at all is dropped once schedules are written anew.
        if (entry.isDict()) {
            entries.push_back(entry);
        }
    }
    return PlistValue(std::move(entries));
}

// Gives the date numbered `n`, from 0, worked out directly from the first date and not from the
// date before it. A day shortened in one month is therefore whole again in the next: day 31 from
// 2024-01-31 gives 2024-02-29, then 2024-03-31. Nothing is returned past kLastYear.
std::optional<CivilDate> occurrence(const Schedule& schedule, std::size_t n, int closingDay) {
    const CivilDate& first = schedule.first;
    // The candidate dates start in the first date's month (year); one before the first date
    // is no occurrence.
    const auto candidate = [&](std::size_t k) -> std::optional<CivilDate> {
        if (schedule.rule == ScheduleRule::Yearly) {
            const std::int64_t year = first.year + static_cast<std::int64_t>(k);
            if (year > kLastYear) {
                return std::nullopt;
            }
            return clampedDate(static_cast<int>(year), schedule.month, schedule.day);
        }
        // Months are counted from year 0 with January as 0, so a step over the year's end needs no
        // special case. From November 2024 with interval 3, k = 1 gives 24298 + 3 = 24301, which
        // is year 2025, remainder 1: February. An interval below 1 counts as 1, so the dates keep
        // advancing.
        const std::int64_t months = static_cast<std::int64_t>(first.year) * 12 + first.month - 1 +
                                    static_cast<std::int64_t>(k) * std::max(1, schedule.interval);
        const int year = static_cast<int>(months / 12);
        if (year > kLastYear) {
            return std::nullopt;
        }
        const int month = static_cast<int>(months % 12) + 1;
        // The closing day is looked up at each call and not stored in the schedule, so a changed
        // setting moves the dates of such a schedule.
        const int day = schedule.rule == ScheduleRule::ClosingDay
                            ? std::clamp(closingDay, 1, kMonthEnd)
                            : schedule.day;
        return clampedDate(year, month, day);
    };
    const auto start = candidate(0);
    if (!start) {
        return std::nullopt;
    }
    // Only candidate 0 can fall before the first date, as the next one is in a later month or
    // year. With first 2024-03-20 and day 5, candidate 0 is 2024-03-05, so occurrence 0 becomes
    // candidate 1, 2024-04-05.
    return candidate(dateBefore(*start, first) ? n + 1 : n);
}

namespace {

// Visits the schedule's dates in order until `visit` answers false or the schedule ends.
template <typename Visit>
void eachDate(const Schedule& schedule, int closingDay, Visit visit) {
    // Ends even without a count or last date, because occurrence gives nothing after kLastYear.
    for (std::size_t n = 0;; ++n) {
        // `n` starts at 0, so a count of 3 visits 0, 1 and 2. Dates filed earlier are visited too
        // and use up the count.
        if (schedule.count && n >= static_cast<std::size_t>(*schedule.count)) {
            return;
        }
        const auto date = occurrence(schedule, n, closingDay);
        if (!date || (schedule.last && dateBefore(*schedule.last, *date))) {
            return;
        }
        if (!visit(*date)) {
            return;
        }
    }
}

}  // namespace

// The dates up to and including `today` that are later than lastFiled, oldest first. A paused
// schedule, or one with a problem, has none. When more than `limit` are due the oldest are
// returned, so filing them in order and moving lastFiled on leaves the rest for another call.
std::vector<CivilDate> dueDates(const Schedule& schedule, CivilDate today, int closingDay,
                                std::size_t limit) {
    std::vector<CivilDate> due;
    if (schedule.paused || !scheduleProblem(schedule).empty()) {
        return due;
    }
    eachDate(schedule, closingDay, [&](CivilDate date) {
        // Dates only grow, so the first one after today ends the walk.
        if (dateBefore(today, date) || due.size() >= limit) {
            return false;
        }
        if (!schedule.lastFiled || dateBefore(*schedule.lastFiled, date)) {
            due.push_back(date);
        }
        return true;
    });
    return due;
}

// The first date after lastFiled, whether or not it has passed: neither today nor `paused` is
// considered. Nothing is returned once the count, the last date or kLastYear has ended the
// schedule.
std::optional<CivilDate> nextDate(const Schedule& schedule, int closingDay) {
    std::optional<CivilDate> next;
    eachDate(schedule, closingDay, [&](CivilDate date) {
        if (!schedule.lastFiled || dateBefore(*schedule.lastFiled, date)) {
            next = date;
            return false;
        }
        return true;
    });
    return next;
}

// Indexes start at 0, so with 5 categories 0 to 4 pass and 5 is held. An empty text means nothing
// holds the schedule back.
std::string heldBecause(const Schedule& schedule, std::size_t categoryCount,
                        std::size_t paywayCount) {
    if (schedule.category < 0 || static_cast<std::size_t>(schedule.category) >= categoryCount) {
        return "its category " + std::to_string(schedule.category) + " no longer exists";
    }
    if (schedule.payway < 0 || static_cast<std::size_t>(schedule.payway) >= paywayCount) {
        return "its payway " + std::to_string(schedule.payway) + " no longer exists";
    }
    return {};
}

// Interval 1 with day 25 reads "monthly on day 25", and interval 3 on a closing-day rule "every 3
// months on the closing day". A yearly rule ignores the interval and names month and day, as in
// "yearly on 4/1".
std::string describeRule(const Schedule& schedule) {
    const std::string every = schedule.interval == 1
                                  ? std::string("monthly")
                                  : "every " + std::to_string(schedule.interval) + " months";
    switch (schedule.rule) {
        case ScheduleRule::Monthly:
            return every + " on day " + std::to_string(schedule.day);
        case ScheduleRule::Yearly:
            return "yearly on " + std::to_string(schedule.month) + "/" +
                   std::to_string(schedule.day);
        case ScheduleRule::ClosingDay:
            return every + " on the closing day";
    }
    return {};
}

RecordPtr scheduledRecord(const Schedule& schedule, CivilDate date) {
    // The day comes from `date`, already fitted to its month, and not from schedule.day, which may
    // be 31 in a shorter month.
    auto record = PaymentData::fromArchive(date.year, date.month, date.day, schedule.category,
                                           schedule.details, schedule.amount, schedule.payway);
    return record;
}

// Each schedule is looked up once, so a map that swaps 1 and 2 works: a category changed from 1 to
// 2 is not changed back. An index absent from the map stays.
void convertScheduleCategories(std::vector<Schedule>& schedules, const ConversionMap& map) {
    for (Schedule& schedule : schedules) {
        if (const auto moved = map.find(schedule.category); moved != map.end()) {
            schedule.category = moved->second;
        }
    }
}

void convertSchedulePayways(std::vector<Schedule>& schedules, const ConversionMap& map) {
    for (Schedule& schedule : schedules) {
        if (const auto moved = map.find(schedule.payway); moved != map.end()) {
            schedule.payway = moved->second;
        }
    }
}

// Applies both maps to the schedules inside a settings dictionary by reading, converting and
// writing the list. With no stored schedules or two empty maps the dictionary is left untouched,
// so no key is added and nothing is rewritten.
void convertStoredSchedules(PlistValue& dictionary, const ConversionMap& categoryMap,
                            const ConversionMap& paywayMap) {
    if (!dictionary.find(kScheduleListKey) || (categoryMap.empty() && paywayMap.empty())) {
        return;
    }
    ScheduleList list = readScheduleList(dictionary);
    convertScheduleCategories(list.schedules, categoryMap);
    convertSchedulePayways(list.schedules, paywayMap);
    dictionary.set(std::string(kScheduleListKey), scheduleListValue(list));
}

// One entry per schedule, in the order each first appears, with its number of records. `order`
// runs parallel to `names`: records from schedules 2, 0, 2 make `order` 2, 0 and the counts 2 and
// 1. Grouping goes by schedule and not by text, so two schedules with the same details stay apart.
std::vector<std::pair<std::string, std::size_t>> filedNames(const ScheduleFiling& filing) {
    std::vector<std::pair<std::string, std::size_t>> names;
    std::vector<std::size_t> order;
    for (const FiledRecord& filed : filing.filed) {
        const auto seen = std::find(order.begin(), order.end(), filed.schedule);
        if (seen == order.end()) {
            order.push_back(filed.schedule);
            names.emplace_back(filed.record->details(), 1);
        } else {
            ++names[static_cast<std::size_t>(seen - order.begin())].second;
        }
    }
    return names;
}

// Empty when nothing was filed. Three records, two of them from one schedule, read "3 recurring
// records filed: Rent (2), Phone"; a count of one is not shown.
std::string filingSummary(const ScheduleFiling& filing) {
    if (filing.filed.empty()) {
        return {};
    }
    std::string text =
        std::to_string(filing.filed.size()) +
        (filing.filed.size() == 1 ? " recurring record filed: " : " recurring records filed: ");
    bool firstName = true;
    for (const auto& [name, times] : filedNames(filing)) {
        text += (firstName ? "" : ", ") + (name.empty() ? std::string("(no details)") : name);
        if (times > 1) {
            text += " (" + std::to_string(times) + ")";
        }
        firstName = false;
    }
    return text;
}

}  // namespace ledgora
