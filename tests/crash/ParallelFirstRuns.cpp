// Starts many `ledgora-cli add` at once on one data folder and checks that every record a run
// acknowledged (exit status 0) is in the folder afterwards, exactly once.
//
//   ledgora_parallel_runs --cli PATH [--runs N] [--rounds N] [--lock new|folder|foreign]
//                         [--folder DIR]
//
// Each round starts N runs at the same moment on a data folder that does not exist yet (with
// --lock new, the default: every run is a first run racing to make the folder and its
// settings), or on one whose lock file is a folder (--lock folder) or a file that belongs to
// another user, or that cannot be opened (--lock foreign). A run that could not take the lock
// must fail (exit 1, naming the folder) and leave nothing behind; no run may be acknowledged
// without its record on disk. The figures of every round are printed.
#include "model/DataList.h"
#include "model/PaymentData.h"
#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace ledgora {
namespace {

namespace fs = std::filesystem;

enum class Lock { New, Folder, Foreign };

struct Options {
    std::string cli;
    int runs = 20;
    int rounds = 20;
    Lock lock = Lock::New;
    std::string folder;
};

struct Figures {
    int started = 0;
    int acknowledged = 0;
    int acknowledgedPresent = 0;
    int refusedNamingTheFolder = 0;
    int present = 0;
    int duplicates = 0;
    int faults = 0;
};

void fault(Figures& figures, const std::string& what) {
    ++figures.faults;
    std::fprintf(stderr, "FAULT: %s\n", what.c_str());
}

std::string contentsOf(const std::string& path) {
    const FileContents contents = readWholeFile(path);
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

// The details of every record in the folder's month file, with how often each is there.
std::map<std::string, int> recordsIn(const std::string& folder, Figures& figures) {
    std::map<std::string, int> records;
    const std::string path = monthFilePath(folder, 2005, 3);
    const FileContents contents = readWholeFile(path);
    if (contents.failure) {
        if (!contents.failure->notFound) {
            fault(figures, contents.failure->error.describe());
        }
        return records;
    }
    auto decoded = decodeMonthDataList(contents.bytes);
    if (!decoded) {
        fault(figures, path + ": " + decoded.error().describe());
        return records;
    }
    for (const RecordPtr& record : (*decoded)->dataListArray()) {
        ++records[record->details()];
    }
    return records;
}

void prepare(const Options& options, const std::string& folder) {
    if (options.lock == Lock::New) {
        return;
    }
    fs::create_directories(folder);
    const std::string lock = folder + "/.ledgora.lock";
    if (options.lock == Lock::Folder) {
        fs::create_directory(lock);
        return;
    }
    // Another user's file: made so when this runs as root, else one this user cannot open.
    const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ::close(fd);
    if (::geteuid() == 0) {
        [[maybe_unused]] const int changed = ::chown(lock.c_str(), 65534, 65534);
    } else {
        ::chmod(lock.c_str(), 0);
    }
}

int runRound(const Options& options, const std::string& base, int round, Figures& figures) {
    const std::string folder = base + "/round " + std::to_string(round) + "/book";
    prepare(options, folder);
    std::vector<pid_t> children;
    std::vector<std::string> errorFiles;
    for (int i = 0; i < options.runs; ++i) {
        const std::string details = "round " + std::to_string(round) + " run " + std::to_string(i);
        const std::string errors = base + "/stderr-" + std::to_string(i);
        std::vector<std::string> arguments = {
            options.cli, "--data-folder", folder, "add",        "--year", "2005",     "--month",
            "3",         "--date",        "1",    "--category", "0",      "--amount", "1",
            "--details", details};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, options.cli.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            std::fprintf(stderr, "could not start %s\n", options.cli.c_str());
            return 2;
        }
        ++figures.started;
        children.push_back(child);
        errorFiles.push_back(errors);
    }
    std::vector<int> codes;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    const std::map<std::string, int> records = recordsIn(folder, figures);
    int acknowledged = 0;
    for (int i = 0; i < options.runs; ++i) {
        const std::string details = "round " + std::to_string(round) + " run " + std::to_string(i);
        const auto found = records.find(details);
        const int copies = found == records.end() ? 0 : found->second;
        const std::string errors = contentsOf(errorFiles[i]);
        if (copies > 1) {
            ++figures.duplicates;
            fault(figures, details + " is there " + std::to_string(copies) + " times");
        }
        if (codes[i] == 0) {
            ++acknowledged;
            if (copies == 0) {
                fault(figures, details + " was acknowledged but is not in the folder");
            } else {
                ++figures.acknowledgedPresent;
            }
        } else if (codes[i] == 1) {
            if (errors.find(folder) != std::string::npos) {
                ++figures.refusedNamingTheFolder;
            } else {
                fault(figures, details + " failed without naming the folder: " + errors);
            }
        } else {
            fault(figures, details + " ended with " + std::to_string(codes[i]) + ": " + errors);
        }
    }
    figures.acknowledged += acknowledged;
    for (const auto& [details, copies] : records) {
        figures.present += copies;
    }
    if (options.lock == Lock::New) {
        // The settings of the new folder are whole, whichever run made them.
        SettingsDictionary settings(folder, Language::English);
        if (auto read = settings.read(); !read) {
            fault(figures, read.error().describe());
        }
        if (acknowledged == 0) {
            fault(figures, "no run of round " + std::to_string(round) + " was acknowledged");
        }
    } else if (!records.empty() || fs::exists(folder + "/" + std::string(kSettingsFileName))) {
        fault(figures, folder + ": a run that held no lock wrote into the folder");
    }
    std::printf("round %d: %d runs, %d acknowledged, %zu records present\n", round, options.runs,
                acknowledged, records.size());
    return 0;
}

std::optional<int> number(const char* text) {
    int value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || stop != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

int run(const Options& options) {
    std::string base = options.folder;
    if (base.empty()) {
        std::string pattern = (fs::temp_directory_path() / "ledgora-runs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        base = pattern;
    }
    fs::create_directories(base);
    // The runs share one user's configuration, as runs of one user do.
    ::setenv("HOME", base.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    Figures figures;
    for (int round = 1; round <= options.rounds; ++round) {
        if (const int failed = runRound(options, base, round, figures); failed != 0) {
            return failed;
        }
    }
    std::printf(
        "%d rounds of %d parallel runs: %d started, %d acknowledged, %d of them present, %d "
        "records present, %d refused naming the folder, %d duplicates, %d faults\n",
        options.rounds, options.runs, figures.started, figures.acknowledged,
        figures.acknowledgedPresent, figures.present, figures.refusedNamingTheFolder,
        figures.duplicates, figures.faults);
    if (options.folder.empty()) {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    return figures.faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ledgora

int main(int argc, char** argv) {
    ledgora::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        const std::string text = value;
        if (argument == "--cli" && *value) {
            options.cli = value;
        } else if (argument == "--folder" && *value) {
            options.folder = value;
        } else if (argument == "--runs" && ledgora::number(value)) {
            options.runs = *ledgora::number(value);
        } else if (argument == "--rounds" && ledgora::number(value)) {
            options.rounds = *ledgora::number(value);
        } else if (argument == "--lock" &&
                   (text == "new" || text == "folder" || text == "foreign")) {
            options.lock = text == "new"      ? ledgora::Lock::New
                           : text == "folder" ? ledgora::Lock::Folder
                                              : ledgora::Lock::Foreign;
        } else {
            std::fprintf(stderr,
                         "usage: ledgora_parallel_runs --cli PATH [--runs N] [--rounds N] "
                         "[--lock new|folder|foreign] [--folder DIR]\n");
            return 2;
        }
        ++i;
    }
    if (options.cli.empty()) {
        std::fprintf(stderr, "ledgora_parallel_runs: --cli PATH is needed\n");
        return 2;
    }
    return ledgora::run(options);
}
