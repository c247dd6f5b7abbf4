// The commands on the data folder as a whole: renumbering categories and payways, writing
// every month again, and the kept versions and snapshots with their restore.
#include "cli/Cli.h"

#include "cli/CliApp.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace ledgora {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The records of a kept month file, or nothing when it cannot be read. A link planted among
// the backups is not followed: counting it would read any file of the user's.
std::optional<std::size_t> recordCount(const std::string& path) {
    const FileContents contents = readWholeFile(path, FinalLink::Refuse);
    if (contents.failure) {
        return std::nullopt;
    }
    const auto decoded = decodeMonthFile(contents.bytes);
    // A file that decodes to an empty month gives 0, which is kept apart from the empty result of
    // a file that cannot be read: backups prints "0 records" for the first and "unreadable" for
    // the second.
    return decoded ? std::optional(decoded->records.size()) : std::nullopt;
}

}  // namespace

// Works in two passes: the shape of each pair and its OLD number are checked before startUp, and
// NEW is resolved after it, because listIndex needs the lists. All pairs are resolved before the
// controller is called, so a bad name in the last pair is refused before any conversion starts.
int Cli::convert(const CommandLine& line, bool categories) {
    if (line.positionals.empty()) {
        throw UsageError{"give at least one OLD=NEW pair"};
    }
    // OLD may be any number (old files can hold indices past the lists); NEW must name an
    // entry of the current list, which is known once the folder is open.
    std::vector<std::pair<int, std::string_view>> pairs;
    for (const std::string& pair : line.positionals) {
        // The first "=" parts the pair, so "3=a=b" gives OLD 3 and NEW "a=b": a name may itself
        // hold "=".
        const auto equals = pair.find('=');
        if (equals == std::string::npos) {
            throw UsageError{"\"" + pair + "\" is not OLD=NEW"};
        }
        // The view is made before substr, so the stored NEW points into line.positionals, which
        // outlives `pairs`. A substr of the std::string itself would be a temporary and leave the
        // view dangling.
        pairs.emplace_back(requireInt(std::string_view(pair).substr(0, equals), "OLD"),
                           std::string_view(pair).substr(equals + 1));
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    ConversionMap map;
    for (const auto& [from, to] : pairs) {
        // A repeated OLD keeps its last NEW: "1=2 1=3" sends 1 to 3.
        map[from] = listIndex(to, categories, "NEW");
    }
    const Errors errors =
        categories ? controller_->convertCategory(map) : controller_->convertPayway(map);
    return dataProblem(errors);
}

int Cli::resave(const CommandLine& line) {
    requirePositionals(line, 0, 0, "resave");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    return dataProblem(controller_->resaveAllDataFile());
}

int Cli::convertCategories(const CommandLine& line) {
    return convert(line, true);
}

int Cli::convertPayways(const CommandLine& line) {
    return convert(line, false);
}

int Cli::backups(const CommandLine& line) {
    requirePositionals(line, 0, 0, "backups");
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    const BackupStore store = controller_->backups();
    json months = json::array();
    for (const MonthBackups& month : store.months()) {
        // monthFilePath is given an empty folder and filename() drops whatever directory part
        // remains, so only the bare file name is shown.
        const std::string name =
            fs::path(monthFilePath("", month.month.year, month.month.month)).filename().string();
        if (!json_) {
            result_ << name << "\n";
        }
        json versions = json::array();
        for (const BackupVersion& version : month.versions) {
            // Each kept version is opened and decoded just for its count. One that fails is still
            // listed, with a null or "unreadable" count, so its number can still be seen.
            const auto count = recordCount(version.path);
            if (json_) {
                versions.push_back({{"version", version.sequence},
                                    {"time", version.time},
                                    {"count", countJson(count)},
                                    {"path", version.path}});
            } else {
                result_ << "  " << version.sequence << "\t" << version.time << "\t"
                        << countText(count) << "\n";
            }
        }
        months.push_back({{"name", name},
                          {"year", month.month.year},
                          {"month", month.month.month},
                          {"versions", versions}});
    }
    json snapshots = json::array();
    const std::vector<Snapshot> all = store.snapshots();
    if (!json_ && !all.empty()) {
        result_ << "snapshots\n";
    }
    for (const Snapshot& snapshot : all) {
        std::size_t monthFiles = 0;
        // Starts at 0 rather than empty, so a snapshot that holds only the settings file shows 0
        // records, not "unreadable".
        std::optional<std::size_t> records = 0;
        for (const std::string& file : snapshot.files) {
            // The settings file holds no month, so it is neither counted nor decoded; decoding it
            // could turn the whole total unreadable. The "files" array of the JSON still names it.
            if (file == kSettingsFileName) {
                continue;
            }
            ++monthFiles;
            const auto count = recordCount(snapshot.path + "/" + file);
            // Once one file is unreadable the total stays empty: counts of 12, unreadable and 5
            // give 12, nothing, nothing, rather than a misleading 17.
            records = count && records ? std::optional(*records + *count) : std::nullopt;
        }
        if (json_) {
            snapshots.push_back({{"snapshot", snapshot.sequence},
                                 {"time", snapshot.time},
                                 {"reason", snapshot.reason},
                                 {"months", monthFiles},
                                 {"count", countJson(records)},
                                 {"files", snapshot.files},
                                 {"path", snapshot.path}});
        } else {
            result_ << "  " << snapshot.sequence << "\t" << snapshot.time << "\t" << snapshot.reason
                    << "\t" << monthFiles << (monthFiles == 1 ? " month, " : " months, ")
                    << countText(records) << "\n";
        }
    }
    // The arrays are gathered over both loops and written once here, since --json promises a
    // single document per command.
    if (json_) {
        output().json({{"folder", store.folder()}, {"months", months}, {"snapshots", snapshots}});
    }
    return kExitSuccess;
}

// Has two forms: --snapshot N takes no positionals and returns from its own branch, and otherwise
// YEAR MONTH [VERSION] names one month. In both, the arguments are checked before startUp, so a
// usage error is raised without opening the folder.
int Cli::restore(const CommandLine& line) {
    if (const auto snapshot = line.value("--snapshot")) {
        requirePositionals(line, 0, 0, "restore --snapshot");
        const int sequence = requireInt(*snapshot, "--snapshot");
        // Checked while the number is still signed: cast to std::uint64_t, -1 would become
        // 18446744073709551615.
        if (sequence < 1) {
            throw UsageError{"--snapshot must be a snapshot number (see backups)"};
        }
        if (const int started = startUp(); started != kExitSuccess) {
            return started;
        }
        const auto before = controller_->restoreSnapshot(static_cast<std::uint64_t>(sequence));
        if (!before) {
            return dataProblem({before.error()});
        }
        if (json_) {
            output().json({{"restored", sequence}, {"before", before->sequence}});
        } else {
            result_ << "restored snapshot " << sequence << "; what it replaced is snapshot "
                    << before->sequence << "\n";
        }
        return kExitSuccess;
    }
    requirePositionals(line, 2, 3, "restore");
    const int year = requireIntIn(line.positionals[0], "YEAR", kFirstYear, kLastYear);
    const int month = requireIntIn(line.positionals[1], "MONTH", 1, 12);
    // Stays empty when VERSION is left out, which leaves the choice to the controller. The message
    // below therefore prints the sequence that came back, not the one asked for.
    std::optional<std::uint64_t> sequence;
    if (line.positionals.size() == 3) {
        const int version = requireInt(line.positionals[2], "VERSION");
        if (version < 1) {
            throw UsageError{"VERSION must be a version number (see backups)"};
        }
        sequence = static_cast<std::uint64_t>(version);
    }
    if (const int started = startUp(); started != kExitSuccess) {
        return started;
    }
    const auto restored = controller_->restoreMonthVersion(year, month, sequence);
    if (!restored) {
        return dataProblem({restored.error()});
    }
    const std::string path = controller_->filePathForYear(year, month);
    if (json_) {
        output().json({{"path", path}, {"version", restored->sequence}, {"time", restored->time}});
    } else {
        result_ << "restored " << path << " from version " << restored->sequence << " ("
                << restored->time << "); the file it replaced is kept as the newest version\n";
    }
    return kExitSuccess;
}

}  // namespace ledgora
