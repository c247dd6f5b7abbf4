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
#include "CrashChecker.h"
#include "CrashChild.h"
#include "CrashModel.h"
#include "app/DescriptionHistory.h"
#include "store/DataFolder.h"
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
#include <optional>
#include <random>
#include <string>

namespace ledgora::crash {
namespace {

namespace fs = std::filesystem;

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
    {
        // The lists the children start from, and one description per category named after
        // it, which every conversion of the lists must keep agreeing.
        const SettingsDictionary settings(folder, Language::English);
        if (!settings.dataDictionaryPath()) {
            std::fprintf(stderr, "the settings dictionary could not be made\n");
            return 2;
        }
        model.categories = settings.stringListForKey(kCategoryListKey);
        model.payways = settings.stringListForKey(kPaywayListKey);
        UserDefaults defaults(base + "/defaults.plist");
        DescriptionHistory history;
        for (std::size_t c = 0; c < model.categories.size(); ++c) {
            history.addNewDescription(*PaymentData::fromArchive(2005, 1, 1, static_cast<int>(c),
                                                                "h" + model.categories[c], 1, 0));
        }
        history.storeToDefaults(defaults);
        if (!defaults.synchronize()) {
            std::fprintf(stderr, "the defaults could not be written\n");
            return 2;
        }
    }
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
}  // namespace ledgora::crash

int main(int argc, char** argv) {
    ledgora::crash::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        const std::uint64_t parsed = ledgora::crash::number(value).value_or(0);
        if (argument == "--folder" && *value) {
            options.folder = value;
        } else if (argument == "--kills" && parsed > 0) {
            options.kills = parsed;
        } else if (argument == "--seed" && ledgora::crash::number(value)) {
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
    return ledgora::crash::run(options);
}
