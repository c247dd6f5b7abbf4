// The commands on schedules: the filing at start, listing them, adding one, deleting,
// pausing and resuming it.
#include "cli/Cli.h"

#include "calc/AmountCheck.h"
#include "cli/CliApp.h"

#include <nlohmann/json.hpp>

namespace ledgora {

using nlohmann::json;

namespace {

// Turns a failed parse into a UsageError that names the option through what, so a caller gets a
// valid date or does not go on at all.
CivilDate requireIsoDate(std::string_view text, std::string_view what) {
    const auto date = parseIsoDate(text);
    if (!date) {
        throw UsageError{std::string(what) + " must be a date YYYY-MM-DD from 1970 to 2100, not " +
                         inQuotes(text)};
    }
    return *date;
}

// "active", "paused", "ended" or "held: why".
std::string stateOf(const Schedule& schedule, const std::optional<CivilDate>& next,
                    const std::string& held) {
    // The order of the tests decides which state wins. A paused schedule reads "paused" even when
    // it has no next date or would be held, and one without a next date reads "ended" whatever
    // held says.
    if (schedule.paused) {
        return "paused";
    }
    if (!next) {
        return "ended";
    }
    return held.empty() ? "active" : "held: " + held;
}

}  // namespace

// Files what is due up to today and reports the outcome. scheduleAdd and a resume call it too,
// after their own write. It returns nothing: problems, held records and errors become warnings,
// and the exit code of the calling command stays as it is. With noSchedules_ or attached_ set it
// does nothing.
void Cli::fileSchedules() {
    if (noSchedules_ || attached_) {
        return;
    }
    // The closing day comes from the same defaults that showSchedules reads, so the dates filed
    // and the next date shown rest on one setting.
    const ScheduleFiling filing =
        controller_->book().fileDueSchedules(clock_.today(), scheduleClosingDay(*defaults_));
    for (const std::string& problem : filing.problems) {
        report("warning: " + problem);
    }
    for (const std::string& held : filing.held) {
        report("warning: a recurring record is held (" + held + ")");
    }
    for (const Error& error : filing.errors) {
        report("warning: recurring records not filed: " + error.describe());
    }
    if (const std::string summary = filingSummary(filing); !summary.empty()) {
        report(summary);
    }
}

// A failed read is reported here and told to the caller through code, not by an exception. The
// caller must test code before it uses the list: the empty list returned on failure looks just
// like a book without schedules, and writing it back would replace the stored ones.
ScheduleList Cli::readSchedulesOrThrow(int& code) {
    auto read = controller_->book().readSchedules();
    if (!read) {
        report(read.error().describe());
        code = kExitDataProblem;
        return {};
    }
    code = kExitSuccess;
    return std::move(*read);
}

// Indexes count from 0, as schedules prints them. With three schedules 0 to 2 pass and 3 is
// refused; with an empty list every index is refused.
std::size_t Cli::requireScheduleIndex(const ScheduleList& list, std::string_view text) {
    const int index = requireInt(text, "INDEX");
    if (index < 0 || static_cast<std::size_t>(index) >= list.schedules.size()) {
        throw UsageError{"INDEX " + std::string(text) + " is not a schedule (there are " +
                         std::to_string(list.schedules.size()) + ")"};
    }
    return static_cast<std::size_t>(index);
}

// Writes nothing yet: the schedule is queued with its index in shownSchedules_, and showSchedules
// later turns the queue into output. A command must therefore call showSchedules after its last
// printSchedule.
void Cli::printSchedule(const Schedule& schedule, std::size_t index) {
    shownSchedules_.emplace_back(schedule, index);
}

// Writes what printSchedule queued, as lines with tabs between the fields or as JSON. With single
// the JSON is the bare object of the one schedule a command dealt with; without it, an array.
void Cli::showSchedules(bool single) {
    const auto scheduleOutput = [this](const Schedule& schedule, std::size_t index) -> json {
        const int closingDay = scheduleClosingDay(*defaults_);
        const auto next = nextDate(schedule, closingDay);
        const std::string held = heldBecause(schedule, controller_->categoryList().size(),
                                             controller_->paywayList().size());
        // A schedule can hold an index that its list does not have. It is then shown as the number
        // with a question mark, so 7 in a list of five names gives "7?" and nothing is read past
        // the end.
        const auto nameOf = [](const std::vector<std::string>& names, int i) {
            return i >= 0 && static_cast<std::size_t>(i) < names.size()
                       ? names[static_cast<std::size_t>(i)]
                       : std::to_string(i) + "?";
        };
        const std::string category = nameOf(controller_->categoryList(), schedule.category);
        const std::string payway = nameOf(controller_->paywayList(), schedule.payway);
        // True when the month of the next date is too short for the day asked for: day 31 with a
        // next date of April 30 gives 30 < 31. The closing day rule is left out because
        // scheduleAdd sets no day for it.
        const bool shortMonth =
            next && schedule.rule != ScheduleRule::ClosingDay && next->day < schedule.day;
        if (json_) {
            // Category and payway go out as their indexes here, while the text line below shows
            // their names. Dates and the count that are not set become null, so the keys are the
            // same for every schedule.
            json entry = {{"index", index},
                          {"rule", describeRule(schedule)},
                          {"first", isoDate(schedule.first)},
                          {"next", next ? json(isoDate(*next)) : json(nullptr)},
                          {"lastFiled",
                           schedule.lastFiled ? json(isoDate(*schedule.lastFiled)) : json(nullptr)},
                          {"last", schedule.last ? json(isoDate(*schedule.last)) : json(nullptr)},
                          {"count", schedule.count ? json(*schedule.count) : json(nullptr)},
                          {"state", stateOf(schedule, next, held)},
                          {"category", schedule.category},
                          {"details", schedule.details},
                          {"amount", amountJson(schedule.amount)},
                          {"payway", schedule.payway}};
            return entry;
        }
        std::string nextText = next ? isoDate(*next) : "-";
        if (shortMonth) {
            nextText += " (the month's last day)";
        }
        result_ << index << "\t" << escapedText(describeRule(schedule)) << "\t" << nextText << "\t"
                << escapedText(category) << "\t" << escapedText(schedule.details) << "\t"
                << amountText(schedule.amount) << "\t" << escapedText(payway) << "\t"
                << escapedText(stateOf(schedule, next, held)) << "\n";
        // In text mode the line has already gone to result_, and the loop below drops this null
        // because it collects entries under json_ alone.
        return nullptr;
    };
    json entries = json::array();
    for (const auto& [schedule, index] : shownSchedules_) {
        json entry = scheduleOutput(schedule, index);
        if (json_) {
            entries.push_back(std::move(entry));
        }
    }
    if (json_) {
        // The test for an empty queue keeps front() from being called on an empty array; the empty
        // array is written instead.
        output().json(single && !entries.empty() ? entries.front() : entries);
    }
}

int Cli::schedules(const CommandLine& line) {
    requirePositionals(line, 0, 0, "schedules");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    int code = kExitSuccess;
    const ScheduleList list = readSchedulesOrThrow(code);
    if (code != kExitSuccess) {
        return code;
    }
    // A list can be read and still carry problems. They are warnings that name the settings file,
    // and the command goes on to show the list and succeed.
    for (const std::string& problem : list.problems) {
        report("warning: " + controller_->book().settingsDictionary().dictionaryPathString() +
               ": " + problem);
    }
    for (std::size_t i = 0; i < list.schedules.size(); ++i) {
        // The position in the list is the INDEX that the delete, pause and resume commands take.
        printSchedule(list.schedules[i], i);
    }
    showSchedules(false);
    return kExitSuccess;
}

// Checks first what the command line alone can settle, then starts up, looks up category and
// payway, and writes the whole list back with the new schedule at its end. The indexes of the
// existing schedules do not change by this.
int Cli::scheduleAdd(const CommandLine& line) {
    requirePositionals(line, 0, 0, "schedule-add");
    Schedule schedule;
    // Counting the rule options catches both mistakes with one test: none given makes 0, and --day
    // together with --yearly makes 2.
    const int rules = (line.has("--day") ? 1 : 0) + (line.has("--yearly") ? 1 : 0) +
                      (line.has("--on-closing-day") ? 1 : 0);
    if (rules != 1) {
        throw UsageError{"schedule-add needs one of --day D, --yearly M/D or --on-closing-day"};
    }
    if (const auto day = line.value("--day")) {
        schedule.rule = ScheduleRule::Monthly;
        schedule.day = requireIntIn(*day, "--day", 1, 31);
    } else if (const auto yearly = line.value("--yearly")) {
        const std::size_t slash = yearly->find('/');
        if (slash == std::string::npos) {
            throw UsageError{"--yearly must be MONTH/DAY, not " + inQuotes(*yearly)};
        }
        schedule.rule = ScheduleRule::Yearly;
        schedule.month = requireIntIn(yearly->substr(0, slash), "--yearly's month", 1, 12);
        // The month is read first because it bounds the day. The leap year 2000 lets 2/29 through,
        // while 2/30 and 4/31 are refused.
        schedule.day = requireIntIn(yearly->substr(slash + 1), "--yearly's day", 1,
                                    daysInMonth(2000, schedule.month));
    } else {
        schedule.rule = ScheduleRule::ClosingDay;
    }
    if (const auto every = line.value("--every")) {
        if (schedule.rule == ScheduleRule::Yearly) {
            throw UsageError{"--every goes with --day or --on-closing-day, not --yearly"};
        }
        schedule.interval = requireIntIn(*every, "--every", 1, 120);
    }
    // Without --first the schedule starts today, and --last is held against that date too:
    // yesterday as --last alone is refused. The same day for both passes.
    schedule.first =
        line.has("--first") ? requireIsoDate(*line.value("--first"), "--first") : clock_.today();
    if (const auto last = line.value("--last")) {
        schedule.last = requireIsoDate(*last, "--last");
        if (dateBefore(*schedule.last, schedule.first)) {
            throw UsageError{"--last " + *last + " is before the first date " +
                             isoDate(schedule.first)};
        }
    }
    if (const auto count = line.value("--count")) {
        schedule.count = requireIntIn(*count, "--count", 1, 100'000);
    }
    const auto amountArgument = line.value("--amount");
    if (!amountArgument) {
        throw UsageError{"schedule-add needs --amount"};
    }
    // The amount is checked before startUp, and checkAmount needs a localizer, so one is made here
    // from the language of the environment.
    localizer_.emplace(languageFromEnvironment());
    const AmountCheck checked = checkAmount(*amountArgument, *localizer_);
    if (!checked) {
        throw UsageError{"--amount " + inQuotes(*amountArgument) +
                         " is refused: " + checked.problem};
    }
    schedule.amount = static_cast<float>(*checked.value);
    schedule.details = line.value("--details").value_or("");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    // Names can be looked up only once startUp has succeeded, because they are matched against the
    // lists of the controller. Without the option the schedule keeps its default.
    if (const auto category = line.value("--category")) {
        schedule.category = listIndex(*category, true, "--category");
    }
    if (const auto payway = line.value("--payway")) {
        schedule.payway = listIndex(*payway, false, "--payway");
    }
    int code = kExitSuccess;
    ScheduleList list = readSchedulesOrThrow(code);
    if (code != kExitSuccess) {
        return code;
    }
    list.schedules.push_back(schedule);
    if (Status written = controller_->book().writeSchedules(list); !written) {
        return dataProblem({written.error()});
    }
    done_ = "the schedule is stored";
    // What is due of it already is filed at once.
    fileSchedules();
    // The filing may have changed the stored schedule, so it is read again to show its present
    // state. If the read fails or the number of schedules differs, the last entry may not be the
    // new one, and the schedule as built above is shown.
    if (auto stored = controller_->book().readSchedules();
        stored && stored->schedules.size() == list.schedules.size()) {
        printSchedule(stored->schedules.back(), stored->schedules.size() - 1);
    } else {
        printSchedule(schedule, list.schedules.size() - 1);
    }
    showSchedules(true);
    return kExitSuccess;
}

// The shared body of delete, pause and resume; command chooses the action and is also the name
// passed to the check of the arguments. The change is made in the list read after startUp, and the
// whole list is written back.
int Cli::scheduleChange(const CommandLine& line, std::string_view command) {
    requirePositionals(line, 1, 1, command);
    // The result is dropped on purpose: text that is no number is refused before startUp, while
    // the range can be checked only against the list read later.
    requireInt(line.positionals[0], "INDEX");
    // Deleting or pausing a schedule is often meant to keep it from filing: not at this start.
    if (command != "schedule-resume") {
        noSchedules_ = true;
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    int code = kExitSuccess;
    ScheduleList list = readSchedulesOrThrow(code);
    if (code != kExitSuccess) {
        return code;
    }
    const std::size_t index = requireScheduleIndex(list, line.positionals[0]);
    if (command == "schedule-delete") {
        // Queued before the erase, while index still points at the schedule to be deleted.
        printSchedule(list.schedules[index], index);
        list.schedules.erase(list.schedules.begin() + static_cast<std::ptrdiff_t>(index));
        done_ = "the schedule is deleted";
    } else {
        // Pause sets the flag and resume clears it, whatever it was before, so repeating either
        // command does no harm.
        list.schedules[index].paused = command == "schedule-pause";
        done_ = "the schedule is changed";
    }
    if (Status written = controller_->book().writeSchedules(list); !written) {
        return dataProblem({written.error()});
    }
    if (command == "schedule-resume") {
        fileSchedules();
        // What the resumed schedule had due has just been filed, so its stored state is fetched
        // for the output. If that read fails, the entry changed above is shown.
        if (auto stored = controller_->book().readSchedules();
            stored && index < stored->schedules.size()) {
            list.schedules[index] = stored->schedules[index];
        }
    }
    // A deleted schedule is queued already. After the erase, index would mean the next schedule or
    // lie past the end.
    if (command != "schedule-delete") {
        printSchedule(list.schedules[index], index);
    }
    showSchedules(true);
    return kExitSuccess;
}

int Cli::scheduleDelete(const CommandLine& line) {
    return scheduleChange(line, "schedule-delete");
}

int Cli::schedulePause(const CommandLine& line) {
    return scheduleChange(line, "schedule-pause");
}

int Cli::scheduleResume(const CommandLine& line) {
    return scheduleChange(line, "schedule-resume");
}

}  // namespace ledgora
