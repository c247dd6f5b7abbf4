#pragma once

#include "app/KController.h"
#include "app/Search.h"
#include "cli/CliHost.h"
#include "cli/CommandLine.h"
#include "cli/Output.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ledgora {

struct ConflictReview;

// One run of ledgora-cli: the global options, one command, the start-up as the app starts
// (once the command has checked what it can check without the data folder), and the end as
// the app ends. A command writes its result into a buffer that reaches standard output only
// when the whole run succeeded. The commands are spread over files by what they work on: the
// records of months (RecordCommands.cpp) and the folder as a whole (FolderCommands.cpp).
class Cli {
public:
    Cli(std::ostream& out, std::ostream& err, const Clock& clock)
        : out_(out), err_(err), clock_(clock) {}
    ~Cli();
    Cli(const Cli&) = delete;
    Cli& operator=(const Cli&) = delete;

    int run(const std::vector<std::string>& arguments);

    // Runs the commands on the book of an app that has it open, instead of opening the folder:
    // no start-up of its own (the app passed it, password included), and the end writes the
    // edited months without ending the app. A month the app had already found unreadable is
    // not counted against the command. The controller's console lines are this run's while
    // it lives.
    void attach(KController& controller);
    // A problem the controller would show in a window. One with the user defaults is kept
    // for the end, where it is a warning when nothing else failed.
    void showError(const std::string& message);

    // --- Commands (the table in Commands.cpp names them) ---------------------------------
    int eval(const CommandLine& line);
    int categories(const CommandLine& line);
    int payways(const CommandLine& line);
    int add(const CommandLine& line);
    int list(const CommandLine& line);
    int lists(const CommandLine& line);
    int edit(const CommandLine& line);
    int remove(const CommandLine& line);
    int note(const CommandLine& line);
    int convertCategories(const CommandLine& line);
    int convertPayways(const CommandLine& line);
    int resave(const CommandLine& line);
    int backups(const CommandLine& line);
    int restore(const CommandLine& line);
    int schedules(const CommandLine& line);
    int scheduleAdd(const CommandLine& line);
    int scheduleDelete(const CommandLine& line);
    int schedulePause(const CommandLine& line);
    int scheduleResume(const CommandLine& line);
    int conflicts(const CommandLine& line);
    int merge(const CommandLine& line);

    // StatementCommands.cpp
    int importStatement(const CommandLine& line);
    int exportRecords(const CommandLine& line);
    int search(const CommandLine& line);

private:
    int runCommand(const std::vector<std::string>& arguments);
    // Opens the account book as the app starts: user defaults, first-run set-up, password,
    // lists. kExitSuccess, or the exit code of the failure (already reported).
    int startUp();
    int finish(int code);
    bool loadedADamagedMonth() const;
    // A month the command names (YEAR MONTH) is its business even when the app it runs in
    // found the month damaged before: that month fails the command and is named again, as a
    // run on the folder itself names it.
    void nameMonth(int year, int month);

    // "ledgora-cli: MESSAGE" on standard error, once per message.
    void report(const std::string& message);
    void reportAll(const Errors& errors);
    void consoleLine(std::string_view line);
    int dataProblem(const Errors& errors);

    Output output() { return Output(result_, json_); }
    std::shared_ptr<MonthDataList> monthList(const CommandLine& line);
    RecordPtr recordAt(MonthDataList& list, std::string_view index);
    // The record's place in its calendar month, as `list` prints it; -1 when it has none.
    int indexOf(const RecordPtr& record);
    void printRecord(const RecordPtr& record);
    // A category (payway) given as its index or its name; a UsageError naming the names when
    // neither matches.
    int listIndex(std::string_view text, bool category, std::string_view what);
    int convert(const CommandLine& line, bool categories);
    // Schedules (ScheduleCommands.cpp): the filing at start (unless --no-schedules), and
    // what the schedule commands share.
    void fileSchedules();
    ScheduleList readSchedulesOrThrow(int& code);
    std::size_t requireScheduleIndex(const ScheduleList& list, std::string_view text);
    // Adds the schedule to what showSchedules prints.
    void printSchedule(const Schedule& schedule, std::size_t index);
    // One line each, or a JSON array of them (one object alone when `single`).
    void showSchedules(bool single);
    int scheduleChange(const CommandLine& line, std::string_view command);
    // What merging a conflict copy does (SyncCommands.cpp): its lines, or its JSON object
    // appended to `document`.
    void printReview(const ConflictReview& review, nlohmann::json* document);

    // The conditions of search and export that need no lists (positionals from `firstWord`
    // are words of the details), and the categories (payways) of `option`.
    SearchQuery searchQuery(const CommandLine& line, std::size_t firstWord);
    std::set<int> searchIndices(const CommandLine& line, const char* option, bool category);

    std::ostream& out_;
    std::ostream& err_;
    const Clock& clock_;
    std::ostringstream result_;
    bool json_ = false;
    bool verbose_ = false;
    bool noSchedules_ = false;
    std::vector<std::pair<Schedule, std::size_t>> shownSchedules_;
    std::optional<std::string> dataFolder_;
    // What a successful command did, for the warning when the defaults could not be saved.
    std::string done_ = "the command succeeded";
    std::set<std::string> reported_;
    std::optional<UserDefaults> ownDefaults_;
    UserDefaults* defaults_ = nullptr;
    std::optional<ResourceLocalizer> localizer_;
    std::unique_ptr<CliHost> host_;
    std::unique_ptr<KController> ownController_;
    KController* controller_ = nullptr;
    bool attached_ = false;
    std::set<MonthKey> damagedBefore_;
};

}  // namespace ledgora
