// Kills a process working on a data folder at random moments and checks after every kill that
// nothing whose filing had completed is lost.
//
//   ledgora_crash_harness [--kills N] [--seed N] [--folder DIR] [--max-delay-ms N]
//
// Each round forks a child that starts a controller on the folder and runs a seeded random
// stream of adds, edits, moves, deletions, note changes, saves, conversions and resaves. Before
// each change it tells the parent through a pipe what the change will be; once the change is
// filed (an add written at once, or a save or conversion that returned success) it says so.
// The parent kills the child with SIGKILL after a seeded random delay, starts a controller on
// the folder as the next run would (which finishes or drops what the killed one left), and
// checks every month file, every record, every note and the backups. The same seed gives the
// same operations and the same delays; where a kill lands depends on the machine's speed.
#include "app/KController.h"
#include "model/CivilDate.h"
#include "store/AtomicFile.h"
#include "store/Backups.h"
#include "store/MonthFile.h"
#include "store/Resources.h"
#include "store/SaveJournal.h"
#include "store/UserDefaults.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstYear = 2004;
constexpr int kYears = 2;

struct State {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    float amount = 0;
    int payway = 0;
    bool operator==(const State&) const = default;
};

std::string describe(const std::optional<State>& state) {
    if (!state) {
        return "absent";
    }
    std::ostringstream text;
    text << state->year << "/" << state->month << "/" << state->date << " c" << state->category
         << " " << state->amount << " p" << state->payway;
    return text.str();
}

State stateOf(const PaymentData& record) {
    return {record.year(),     record.month(),  record.date(),
            record.category(), record.amount(), record.payway()};
}

std::optional<std::uint64_t> idOf(const std::string& details) {
    if (details.size() < 2 || details[0] != 'r') {
        return std::nullopt;
    }
    std::uint64_t id = 0;
    const auto [end, ec] = std::from_chars(details.data() + 1, details.data() + details.size(), id);
    if (ec != std::errc() || end != details.data() + details.size()) {
        return std::nullopt;
    }
    return id;
}

// --- The child: a real controller on the folder ---------------------------------------

class Reporter {
public:
    explicit Reporter(int fd) : fd_(fd) {}
    void line(const std::string& text) const {
        const std::string whole = text + "\n";
        std::size_t sent = 0;
        while (sent < whole.size()) {
            const ssize_t n = ::write(fd_, whole.data() + sent, whole.size() - sent);
            if (n <= 0) {
                ::_exit(5);
            }
            sent += static_cast<std::size_t>(n);
        }
    }
    void state(char kind, std::uint64_t id, const State& s) const {
        std::ostringstream text;
        text << kind << " " << id << " " << s.year << " " << s.month << " " << s.date << " "
             << s.category << " " << s.amount << " " << s.payway;
        line(text.str());
    }

private:
    int fd_;
};

[[noreturn]] void runChild(const std::string& folder, std::uint64_t seed, std::uint64_t idBase,
                           int fd) {
    const Reporter report(fd);
    UserDefaults defaults(fs::path(folder).parent_path().string() + "/defaults.plist");
    defaults.set("Version", PlistValue(1));
    const ResourceLocalizer localizer(Language::English);
    const FixedClock clock(CivilDate{2005, 6, 15});
    KController controller(ControllerEnvironment{defaults, localizer, Language::English, clock,
                                                 nullptr, [](std::string_view) {}, folder});
    controller.confirmPassword();
    if (!controller.running()) {
        ::_exit(3);
    }
    RecordArray live;
    for (const auto& list : controller.dataLists()) {
        if (dynamic_cast<const MonthDataList*>(list.get())) {
            live.insert(live.end(), list->dataListArray().begin(), list->dataListArray().end());
        }
    }
    report.line("R");  // started

    std::mt19937_64 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto fail = [&](const Errors& errors) {
        report.line("F " + (errors.empty() ? std::string("?") : errors.front().describe()));
        ::_exit(4);
    };
    std::uint64_t next = idBase;
    int notes = 0;
    for (;;) {
        const int pick = below(100);
        if (pick < 30 || live.empty()) {
            const std::uint64_t id = next++;
            const State s{
                kFirstYear + below(kYears),           1 + below(12), 1 + below(28), below(9),
                static_cast<float>(1 + below(10000)), below(5)};
            const RecordPtr record = PaymentData::fromArchive(
                s.year, s.month, s.date, s.category, "r" + std::to_string(id), s.amount, s.payway);
            report.state('A', id, s);
            if (const Errors errors = controller.addData({record}); !errors.empty()) {
                fail(errors);
            }
            report.line("a " + std::to_string(id));
            live.push_back(record);
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(below(static_cast<int>(live.size())));
        const RecordPtr record = live[index];
        const std::uint64_t id = *idOf(record->details());
        if (pick < 55) {
            State s = stateOf(*record);
            switch (below(4)) {
                case 0:
                    s.amount = static_cast<float>(1 + below(10000));
                    break;
                case 1:
                    s.date = 1 + below(28);
                    break;
                case 2:
                    s.category = below(9);
                    break;
                default:
                    s.payway = below(5);
                    break;
            }
            report.state('E', id, s);
            record->setAmount(s.amount);
            record->setDate(s.date);
            record->setCategory(s.category);
            record->setPayway(s.payway);
        } else if (pick < 65) {
            State s = stateOf(*record);
            s.year = kFirstYear + below(kYears);
            s.month = 1 + below(12);
            report.state('E', id, s);
            const auto from = controller.monthListForYear(record->year(), record->month());
            record->setYear(s.year);
            record->setMonth(s.month);
            controller.moveData(record, *from);
        } else if (pick < 73) {
            report.line("D " + std::to_string(id));
            controller.deleteData({record});
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (pick < 81) {
            const int year = kFirstYear + below(kYears);
            const int month = 1 + below(12);
            const std::string text = "n" + std::to_string(idBase) + "-" + std::to_string(notes++);
            report.line("N " + std::to_string(year) + " " + std::to_string(month) + " " + text);
            const auto list = controller.monthListForYear(year, month);
            list->setSummary(text);
            list->setIsEdited(true);
        } else if (pick < 95) {
            if (const Errors errors = controller.saveAllEditedData(); !errors.empty()) {
                fail(errors);
            }
            report.line("S");
        } else if (pick < 99) {
            const bool categories = below(2) == 0;
            const int a = below(categories ? 9 : 5);
            const int b = (a + 1 + below(categories ? 8 : 4)) % (categories ? 9 : 5);
            report.line(std::string("V ") + (categories ? "c " : "p ") + std::to_string(a) + " " +
                        std::to_string(b));
            const ConversionMap swap = {{a, b}, {b, a}};
            const Errors errors =
                categories ? controller.convertCategory(swap) : controller.convertPayway(swap);
            if (!errors.empty()) {
                fail(errors);
            }
            report.line("S");
        } else {
            if (const Errors errors = controller.resaveAllDataFile(); !errors.empty()) {
                fail(errors);
            }
            report.line("S");
        }
    }
}

// --- The parent: the model of what must be on disk -------------------------------------

struct Tracked {
    std::optional<State> filed;                 // completed; nullopt: absent
    std::vector<std::optional<State>> changes;  // announced since, not yet completed
};

struct Figures {
    std::uint64_t kills = 0;
    std::uint64_t completed = 0;  // adds written, and changes covered by a successful save
    std::uint64_t recordsChecked = 0;
    std::uint64_t recordsLost = 0;
    std::uint64_t otherFaults = 0;
    std::uint64_t leftoverTemporaryFiles = 0;
    std::uint64_t unfinishedSaves = 0;  // kills that left a committed journal to finish
};

class Model {
public:
    std::map<std::uint64_t, Tracked> records;
    std::map<MonthKey, std::pair<std::string, std::vector<std::string>>> notes;
    std::uint64_t pendingOperations = 0;

    // Applies one report line; answers the number of operations it completed.
    std::uint64_t apply(const std::string& line) {
        std::istringstream in(line);
        char kind = 0;
        in >> kind;
        if (kind == 'A' || kind == 'E') {
            std::uint64_t id = 0;
            State s;
            in >> id >> s.year >> s.month >> s.date >> s.category >> s.amount >> s.payway;
            records[id].changes.push_back(s);
            ++pendingOperations;
        } else if (kind == 'a') {
            std::uint64_t id = 0;
            in >> id;
            Tracked& record = records[id];
            record.filed = record.changes.back();
            record.changes.clear();
            --pendingOperations;
            return 1;
        } else if (kind == 'D') {
            std::uint64_t id = 0;
            in >> id;
            records[id].changes.push_back(std::nullopt);
            ++pendingOperations;
        } else if (kind == 'N') {
            int year = 0;
            int month = 0;
            std::string text;
            in >> year >> month >> text;
            notes[monthKey(year, month)].second.push_back(text);
            ++pendingOperations;
        } else if (kind == 'V') {
            char field = 0;
            int a = 0;
            int b = 0;
            in >> field >> a >> b;
            for (auto& [id, record] : records) {
                const std::optional<State> latest =
                    record.changes.empty() ? record.filed : record.changes.back();
                if (!latest) {
                    continue;
                }
                State converted = *latest;
                int& index = field == 'c' ? converted.category : converted.payway;
                if (index != a && index != b) {
                    continue;
                }
                index = index == a ? b : a;
                record.changes.push_back(converted);
            }
            ++pendingOperations;
        } else if (kind == 'S') {
            for (auto& [id, record] : records) {
                if (!record.changes.empty()) {
                    record.filed = record.changes.back();
                    record.changes.clear();
                }
            }
            for (auto& [key, note] : notes) {
                if (!note.second.empty()) {
                    note.first = note.second.back();
                    note.second.clear();
                }
            }
            const std::uint64_t done = pendingOperations + 1;
            pendingOperations = 0;
            return done;
        }
        return 0;
    }
};

struct Found {
    std::map<std::uint64_t, std::vector<State>> records;
    std::map<MonthKey, std::string> notes;
};

std::size_t temporaryFilesUnder(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator entries(folder, ec);
         !ec && entries != fs::recursive_directory_iterator(); entries.increment(ec)) {
        if (isTemporaryFileName(entries->path().filename().string())) {
            ++count;
        }
    }
    return count;
}

class Checker {
public:
    Checker(std::string folder, Figures& figures) : folder_(std::move(folder)), figures_(figures) {}

    void fault(const std::string& what) {
        ++figures_.otherFaults;
        if (printed_++ < 20) {
            std::printf("kill %llu: %s\n", static_cast<unsigned long long>(figures_.kills),
                        what.c_str());
        }
    }

    // A month file decoded as it is stored; a fault when it cannot be.
    std::optional<DecodedMonth> decode(const std::string& path) {
        const FileContents contents = readWholeFile(path);
        if (contents.failure) {
            fault(contents.failure->error.describe());
            return std::nullopt;
        }
        auto decoded = decodeMonthFile(contents.bytes);
        if (!decoded) {
            fault(path + ": " + decoded.error().message);
            return std::nullopt;
        }
        return std::move(*decoded);
    }

    Found readFolder() {
        Found found;
        for (const std::string& name : entryNamesIn(folder_)) {
            const auto month = monthOfFileName(name);
            if (!month || name.starts_with('.')) {
                continue;
            }
            const auto decoded = decode(folder_ + "/" + name);
            if (!decoded) {
                continue;
            }
            found.notes[monthKey(month->year, month->month)] = decoded->summary;
            for (const RecordPtr& record : decoded->records) {
                const auto id = idOf(record->details());
                if (!id) {
                    fault(name + ": a record the test never made: " + record->details());
                    continue;
                }
                found.records[*id].push_back(stateOf(*record));
            }
        }
        return found;
    }

    void checkBackups() {
        const BackupStore store(folder_);
        for (const MonthBackups& month : store.months()) {
            if (month.versions.size() > kVersionsKept) {
                fault("month " + std::to_string(month.month.year) + "/" +
                      std::to_string(month.month.month) + " has " +
                      std::to_string(month.versions.size()) + " versions");
            }
            for (const BackupVersion& version : month.versions) {
                if (const auto decoded = decode(version.path);
                    decoded && decoded->month != month.month) {
                    fault(version.path + " holds another month");
                }
            }
        }
        const std::vector<Snapshot> snapshots = store.snapshots();
        if (snapshots.size() > kSnapshotsKept) {
            fault(std::to_string(snapshots.size()) + " snapshots");
        }
        for (const Snapshot& snapshot : snapshots) {
            bool settings = false;
            for (const std::string& file : snapshot.files) {
                if (file == kSettingsFileName) {
                    settings = true;
                } else {
                    [[maybe_unused]] const auto decoded = decode(snapshot.path + "/" + file);
                }
            }
            if (!settings) {
                fault(snapshot.path + " holds no settings dictionary");
            }
        }
        for (const std::string& name : entryNamesIn(store.folder() + "/snapshots")) {
            if (name.starts_with('.')) {
                fault("a half-made snapshot was left: " + name);
            }
        }
    }

    // After a kill and the next start: everything filed is there once, with its filed values
    // or a later announced change; the model then takes what was found.
    void check(Model& model) {
        Found found = readFolder();
        for (auto& [id, record] : model.records) {
            const auto at = found.records.find(id);
            const std::size_t copies = at == found.records.end() ? 0 : at->second.size();
            if (copies > 1) {
                fault("record r" + std::to_string(id) + " is stored " + std::to_string(copies) +
                      " times");
            }
            const std::optional<State> actual =
                copies ? std::optional(at->second.front()) : std::nullopt;
            if (record.filed) {
                ++figures_.recordsChecked;
            }
            bool acceptable = actual == record.filed;
            for (const auto& change : record.changes) {
                acceptable = acceptable || actual == change;
            }
            if (!acceptable) {
                if (record.filed && !actual) {
                    ++figures_.recordsLost;
                }
                std::string expected = describe(record.filed);
                for (const auto& change : record.changes) {
                    expected += " | " + describe(change);
                }
                fault("record r" + std::to_string(id) + " is " + describe(actual) + ", expected " +
                      expected);
            }
            record.filed = actual;
            record.changes.clear();
        }
        for (const auto& [id, states] : found.records) {
            if (!model.records.contains(id)) {
                fault("record r" + std::to_string(id) + " was never announced");
            }
        }
        for (auto& [key, note] : model.notes) {
            const auto at = found.notes.find(key);
            const std::string actual = at == found.notes.end() ? std::string() : at->second;
            bool acceptable = actual == note.first;
            for (const std::string& change : note.second) {
                acceptable = acceptable || actual == change;
            }
            if (!acceptable) {
                fault("the note of " + std::to_string(key) + " is \"" + actual + "\", filed \"" +
                      note.first + "\"");
            }
            note.first = actual;
            note.second.clear();
        }
        model.pendingOperations = 0;
        checkBackups();
    }

private:
    std::string folder_;
    Figures& figures_;
    int printed_ = 0;
};

// Starts a controller as the next run would and checks that every month reads.
void restart(const std::string& folder, Checker& checker) {
    UserDefaults defaults(fs::path(folder).parent_path().string() + "/defaults.plist");
    defaults.set("Version", PlistValue(1));
    const ResourceLocalizer localizer(Language::English);
    const FixedClock clock(CivilDate{2005, 6, 15});
    std::vector<std::string> console;
    KController controller(
        ControllerEnvironment{defaults, localizer, Language::English, clock, nullptr,
                              [&](std::string_view line) { console.emplace_back(line); }, folder});
    controller.confirmPassword();
    if (!controller.running()) {
        checker.fault("the next start failed: " +
                      (controller.startError() ? controller.startError()->describe() : ""));
        return;
    }
    for (const Error& error : controller.readAllData()) {
        checker.fault("unreadable after the kill: " + error.describe());
    }
    for (const std::string& line : console) {
        checker.fault("the next start said: " + line);
    }
    if (fs::exists(folder + "/" + std::string(kJournalFolderName) + "/commit") ||
        fs::exists(folder + "/" + std::string(kJournalFolderName) + "/pending")) {
        checker.fault("the journal was not cleared at the start");
    }
    if (temporaryFilesUnder(folder) != 0) {
        checker.fault("temporary files were left after the start");
    }
}

struct Options {
    std::uint64_t kills = 100;
    std::uint64_t seed = 1;
    int maxDelayMs = 40;
    std::string folder;
};

std::optional<std::uint64_t> number(const char* text) {
    std::uint64_t value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

int run(const Options& options) {
    std::string base = options.folder;
    if (base.empty()) {
        std::string pattern = (fs::temp_directory_path() / "ledgora-crash-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        base = pattern;
    }
    fs::create_directories(base);
    ::setenv("HOME", base.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    const std::string folder = base + "/book";
    fs::create_directories(folder);

    Figures figures;
    Model model;
    Checker checker(folder, figures);
    std::mt19937_64 schedule(options.seed);
    std::uint64_t round = 0;
    std::uint64_t unkilled = 0;
    while (figures.kills < options.kills && round < options.kills * 3) {
        ++round;
        const auto delay = std::chrono::microseconds(
            schedule() % (static_cast<std::uint64_t>(options.maxDelayMs) * 1000 + 1));
        const std::uint64_t childSeed = schedule();
        int channel[2];
        if (::pipe(channel) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            ::close(channel[0]);
            runChild(folder, childSeed, round * 1000000, channel[1]);
        }
        ::close(channel[1]);

        // Reports are read while the child runs (a full pipe would stall it), then the rest.
        std::string pending;
        bool started = false;
        const auto take = [&](bool wait) {
            char buffer[8192];
            pollfd fd{channel[0], POLLIN, 0};
            if (::poll(&fd, 1, wait ? 1 : 0) <= 0) {
                return true;
            }
            const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line == "R") {
                    started = true;
                    continue;
                }
                if (line.starts_with("F ")) {
                    checker.fault("the child failed: " + line.substr(2));
                } else {
                    figures.completed += model.apply(line);
                }
            }
            return true;
        };
        // One kill in eight counts from the fork, so that it may land in the start (and the
        // finishing of what the previous kill left); the others from the child's start.
        const bool duringStart = round % 8 == 0;
        auto deadline = std::chrono::steady_clock::now() + delay;
        bool open = true;
        while (open && (!started && !duringStart)) {
            open = take(true);
            deadline = std::chrono::steady_clock::now() + delay;
        }
        while (open && std::chrono::steady_clock::now() < deadline) {
            open = take(true);
        }
        ::kill(child, SIGKILL);
        while (open) {
            open = take(true);
        }
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++figures.kills;
        } else {
            ++unkilled;
            checker.fault("the child ended by itself (status " + std::to_string(status) + ")");
        }

        figures.leftoverTemporaryFiles += temporaryFilesUnder(folder);
        if (fs::exists(folder + "/" + std::string(kJournalFolderName) + "/commit")) {
            ++figures.unfinishedSaves;
        }
        restart(folder, checker);
        checker.check(model);
    }

    std::size_t present = 0;
    for (const auto& [id, record] : model.records) {
        present += record.filed ? 1 : 0;
    }
    std::printf(
        "seed %llu: %llu kills, %llu operations completed, %llu record checks (%zu records at "
        "the end), %llu records lost, %llu other faults; %llu temporary files and %llu "
        "committed saves left by kills, all cleared at the next start\n",
        static_cast<unsigned long long>(options.seed),
        static_cast<unsigned long long>(figures.kills),
        static_cast<unsigned long long>(figures.completed),
        static_cast<unsigned long long>(figures.recordsChecked), present,
        static_cast<unsigned long long>(figures.recordsLost),
        static_cast<unsigned long long>(figures.otherFaults),
        static_cast<unsigned long long>(figures.leftoverTemporaryFiles),
        static_cast<unsigned long long>(figures.unfinishedSaves));
    const bool passed = figures.recordsLost == 0 && figures.otherFaults == 0 &&
                        figures.kills == options.kills && unkilled == 0;
    if (options.folder.empty()) {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    return passed ? 0 : 1;
}

}  // namespace
}  // namespace ledgora

int main(int argc, char** argv) {
    ledgora::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        const std::uint64_t parsed = ledgora::number(value).value_or(0);
        if (argument == "--folder" && *value) {
            options.folder = value;
        } else if (argument == "--kills" && parsed > 0) {
            options.kills = parsed;
        } else if (argument == "--seed" && ledgora::number(value)) {
            options.seed = parsed;
        } else if (argument == "--max-delay-ms" && parsed > 0) {
            options.maxDelayMs = static_cast<int>(parsed);
        } else {
            std::fprintf(stderr,
                         "usage: ledgora_crash_harness [--kills N] [--seed N] [--folder DIR] "
                         "[--max-delay-ms N]\n");
            return 2;
        }
        ++i;
    }
    return ledgora::run(options);
}
