// Kills a process filing recurring records at random moments and checks after every kill that
// each date of every schedule up to the date it says it filed last is in the book exactly once,
// and none after it.
//
//   ledgora_schedule_kills [--kills N] [--seed N] [--max-delay-ms N]
//
// The child opens the book again and again (as a restart would), moves "today" a few days on
// from the last date filed and files what is due, now and then filing an ordinary record and
// deleting one so that other months are written too. The parent kills it with SIGKILL after a
// seeded random delay, opens the folder as the next run would (which finishes or drops what
// the killed one left) and checks every schedule against the month files.
#include "app/Book.h"
#include "app/Schedule.h"
#include "store/DataFolder.h"
#include "store/UserDefaults.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;

constexpr CivilDate kStart{2004, 1, 1};

BookContext quietContext(UserDefaults& defaults) {
    return BookContext{defaults, Language::English, [](std::string_view) {}, {}, {}};
}

// Each schedule is a copy of rent with some fields changed, so all share its first date and
// amount. The details must differ from each other and start with "S-", because check() finds and
// groups the filed records by them.
std::vector<Schedule> initialSchedules() {
    Schedule rent;
    rent.rule = ScheduleRule::Monthly;
    rent.day = 31;
    rent.first = kStart;
    rent.details = "S-rent";
    rent.amount = 80000;
    Schedule domain = rent;
    domain.rule = ScheduleRule::Yearly;
    domain.month = 2;
    domain.day = 29;
    domain.details = "S-domain";
    Schedule fee = rent;
    fee.rule = ScheduleRule::ClosingDay;
    fee.interval = 2;
    fee.details = "S-fee";
    Schedule trial = rent;
    trial.day = 10;
    trial.count = 30;
    trial.details = "S-trial";
    return {rent, domain, fee, trial};
}

// Falls back to kStart while nothing has been filed, so the child always has a date to count from.
CivilDate latestFiled(const ScheduleList& list) {
    CivilDate latest = kStart;
    for (const Schedule& schedule : list.schedules) {
        if (schedule.lastFiled && dateBefore(latest, *schedule.lastFiled)) {
            latest = *schedule.lastFiled;
        }
    }
    return latest;
}

// Leaves only through _exit(), which skips the exit handlers and the stdio buffers copied from the
// parent by fork(). Status 3 means the book could not be opened or read, 4 that a write failed,
// and 0 that the dates ran out; run() counts the non-zero ones as faults.
[[noreturn]] void runChild(const std::string& folder, std::uint64_t seed) {
    UserDefaults defaults;
    std::mt19937_64 random(seed);
    for (;;) {
        auto opened = Book::open(quietContext(defaults), folder);
        if (!opened || !(*opened)->readLists()) {
            ::_exit(3);
        }
        Book& book = **opened;
        auto schedules = book.readSchedules();
        if (!schedules) {
            ::_exit(3);
        }
        const CivilDate last = latestFiled(*schedules);
        if (last.year >= 2095) {
            ::_exit(0);
        }
        // Moves on by 1 to 40 days. From kStart the day passed is 2 to 41, which can lie past the
        // end of January, hence the normalizing.
        const CivilDate today =
            normalizedDate(last.year, last.month, last.day + 1 + static_cast<int>(random() % 40));
        // A kill between the add and the delete may leave this record behind. Its details lack the
        // "S-" prefix, so check() does not take it for a recurring one.
        if (random() % 3 == 0) {
            const RecordPtr record =
                PaymentData::fromArchive(today.year, today.month, 1, 0, "other", 1, 0);
            if (!book.addData({record}).empty()) {
                ::_exit(4);
            }
            book.deleteData({record});
        }
        // check() passes the same 25 to dueDates(); keep the two equal, or the expected dates may
        // be worked out differently from the filed ones.
        const ScheduleFiling filing = book.fileDueSchedules(today, 25);
        if (!filing.errors.empty()) {
            std::fprintf(stderr, "child: %s\n", filing.errors.front().describe().c_str());
            ::_exit(4);
        }
    }
}

// Every problem found with the folder, one line each.
std::vector<std::string> check(const std::string& folder, std::size_t& filed) {
    // The early returns below leave filed as the previous check set it, since it is reset only
    // once everything has been read.
    std::vector<std::string> problems;
    UserDefaults defaults;
    auto opened = Book::open(quietContext(defaults), folder);
    if (!opened) {
        return {"the folder does not open: " + opened.error().describe()};
    }
    Book& book = **opened;
    auto schedules = book.readSchedules();
    // Must match the number of schedules that initialSchedules() returns.
    if (!schedules || schedules->schedules.size() != 4) {
        return {"the schedules cannot be read"};
    }
    if (const Errors errors = book.readAllData(); !errors.empty()) {
        return {"a month cannot be read: " + errors.front().describe()};
    }
    std::map<std::string, std::vector<std::string>> found;
    for (const auto& [key, month] : book.monthLists()) {
        for (const RecordPtr& record : month->dataListArray()) {
            if (record->details().starts_with("S-")) {
                found[record->details()].push_back(
                    isoDate({record->year(), record->month(), record->date()}));
            }
        }
    }
    filed = 0;
    for (const Schedule& schedule : schedules->schedules) {
        std::vector<std::string> expected;
        if (schedule.lastFiled) {
            // Clearing lastFiled in a copy makes dueDates() start again from the schedule's first
            // date instead of after the last one filed. A schedule that has filed nothing expects
            // no dates, so any record of it is a problem.
            Schedule all = schedule;
            all.lastFiled.reset();
            for (const CivilDate date : dueDates(all, *schedule.lastFiled, 25)) {
                expected.push_back(isoDate(date));
            }
        }
        std::vector<std::string>& actual = found[schedule.details];
        // Only the actual dates are sorted, so dueDates() has to return its dates in ascending
        // order. Comparing whole lists catches a missing date, a repeated one and a wrong one,
        // even where the counts agree.
        std::sort(actual.begin(), actual.end());
        filed += actual.size();
        if (actual != expected) {
            problems.push_back(schedule.details + ": " + std::to_string(expected.size()) +
                               " dates up to " +
                               (schedule.lastFiled ? isoDate(*schedule.lastFiled) : "none") +
                               " but " + std::to_string(actual.size()) + " records");
        }
    }
    return problems;
}

int run(std::uint64_t kills, std::uint64_t seed, int maxDelayMs) {
    std::string pattern = (fs::temp_directory_path() / "ledgora-schedule-kills-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    ::setenv("HOME", pattern.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    const std::string folder = pattern + "/book";
    {
        // This scope closes the first book before any fork(), so no child inherits it open.
        UserDefaults defaults;
        auto opened = Book::open(quietContext(defaults), folder);
        if (!opened || !(*opened)->writeSchedules({initialSchedules(), {}, {}})) {
            std::fprintf(stderr, "the folder could not be set up\n");
            return 2;
        }
    }
    std::mt19937_64 random(seed);
    std::uint64_t faults = 0;
    std::size_t filed = 0;
    std::uint64_t done = 0;
    while (done < kills) {
        ++done;
        const pid_t child = ::fork();
        if (child == 0) {
            // The seed is drawn from the child's copy of the generator, which leaves the parent's
            // unmoved. The parent's own draw for the delay is what gives the next child a
            // different seed.
            runChild(folder, random());
        }
        // With a maximum of 30 ms the delay is 0 to 29999 microseconds. The maximum must be at
        // least 1, or the remainder would divide by zero; main() sees to that.
        std::this_thread::sleep_for(
            std::chrono::microseconds(random() % (static_cast<std::uint64_t>(maxDelayMs) * 1000)));
        ::kill(child, SIGKILL);
        // A child that exited before the signal stays a zombie until this call, so its pid cannot
        // have passed to another process. Waiting also ensures that the child is gone before
        // check() opens the folder.
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool ended = WIFEXITED(status);
        if (ended && WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the child failed (exit status %d)\n", WEXITSTATUS(status));
            ++faults;
        }
        for (const std::string& problem : check(folder, filed)) {
            std::fprintf(stderr, "after kill %llu: %s\n", static_cast<unsigned long long>(done),
                         problem.c_str());
            ++faults;
        }
        // Stops at the first round with a fault, before another child can change the folder. A
        // child that ended by itself with status 0 has reached the last year, so the test is over
        // without a fault.
        if (faults || ended) {
            break;
        }
    }
    std::printf("%llu kills, %zu recurring records filed, %llu faults\n",
                static_cast<unsigned long long>(done), filed,
                static_cast<unsigned long long>(faults));
    // The folder is removed after faults too, so the lines on stderr are what remains of them.
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return faults == 0 ? 0 : 1;
}

// Takes the whole text or nothing: "30" gives 30 and "0" gives 0, while "", "30x" and "-1" give
// nullopt.
std::optional<std::uint64_t> number(const char* text) {
    std::uint64_t value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace
}  // namespace ledgora

int main(int argc, char** argv) {
    std::uint64_t kills = 60;
    std::uint64_t seed = 1;
    std::uint64_t maxDelayMs = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const auto value = ledgora::number(argv[i + 1]);
        if (!value || (option != "--kills" && option != "--seed" && option != "--max-delay-ms")) {
            std::fprintf(stderr,
                         "usage: ledgora_schedule_kills [--kills N] [--seed N] "
                         "[--max-delay-ms N]\n");
            return 2;
        }
        (option == "--kills" ? kills : option == "--seed" ? seed : maxDelayMs) = *value;
    }
    // Raises a delay of 0 to 1, which keeps the divisor in run() above zero.
    return ledgora::run(kills, seed, static_cast<int>(std::max<std::uint64_t>(1, maxDelayMs)));
}
