// Recognising the conflict copies that sync engines keep beside the files of a data folder.
#include "app/SyncConflicts.h"

#include "store/AtomicFile.h"
#include "store/DataFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <regex>

namespace ledgora {

const std::vector<ConflictNamePattern>& conflictNamePatterns() {
    static const std::vector<ConflictNamePattern> patterns = {
        // NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT (DEVICE: the first seven characters
        // of the device's ID).
        {"Syncthing", R"(^(.+)\.sync-conflict-(\d{8}-\d{6})-([A-Z0-9]{7})(\.[^.]+)?$)", 1, 2, 3, 4,
         "Data_2025_3.sync-conflict-20250314-101502-ABCDEF7.Ledgora"},
        // NAME (conflicted copy YYYY-MM-DD HHMMSS).EXT, and the newer
        // NAME (conflicted copy USER YYYY-MM-DD HHMMSS).EXT.
        {"Nextcloud", R"(^(.+) \(conflicted copy (?:(.+) )?(\d{4}-\d{2}-\d{2} \d{6})\)(\.[^.]+)?$)",
         1, 3, 2, 4, "Data_2025_3 (conflicted copy 2025-03-14 101502).Ledgora"},
        // The older ownCloud client: NAME_conflict-YYYYMMDD-HHMMSS.EXT.
        {"ownCloud", R"(^(.+)_conflict-(\d{8}-\d{6})(\.[^.]+)?$)", 1, 2, 0, 3,
         "Data_2025_3_conflict-20250314-101502.Ledgora"},
        // NAME (DEVICE's conflicted copy YYYY-MM-DD).EXT, a second one of the day with " (1)".
        {"Dropbox",
         R"(^(.+) \((?:(.+?)'s )?conflicted copy (\d{4}-\d{2}-\d{2})(?: \(\d+\))?\)(\.[^.]+)?$)", 1,
         3, 2, 4, "Data_2025_3 (Laptop's conflicted copy 2025-03-14).Ledgora"},
    };
    return patterns;
}

namespace {

// Only names of the files the store writes itself are merged.
std::optional<std::optional<YearMonth>> storeFileOf(const std::string& name) {
    if (name == kSettingsFileName) {
        return std::optional<YearMonth>{};
    }
    const auto month = monthOfFileName(name);
    if (month && monthFilePath("", month->year, month->month).substr(1) == name) {
        return std::optional<YearMonth>{month};
    }
    return std::nullopt;
}

}  // namespace

std::optional<ConflictCopy> conflictCopyOfName(std::string_view name) {
    // A cheap look first: every engine's mark says "conflict".
    if (name.find("conflict") == std::string_view::npos) {
        return std::nullopt;
    }
    static const std::vector<std::regex> expressions = [] {
        std::vector<std::regex> compiled;
        for (const ConflictNamePattern& pattern : conflictNamePatterns()) {
            compiled.emplace_back(std::string(pattern.expression), std::regex::ECMAScript);
        }
        return compiled;
    }();
    const std::string text(name);
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const ConflictNamePattern& pattern = conflictNamePatterns()[i];
        std::smatch match;
        if (!std::regex_match(text, match, expressions[i])) {
            continue;
        }
        const auto group = [&](int index) {
            return index > 0 && match[index].matched ? match[index].str() : std::string();
        };
        ConflictCopy copy;
        copy.name = text;
        copy.original = group(pattern.stem) + group(pattern.extension);
        copy.engine = std::string(pattern.engine);
        copy.device = group(pattern.device);
        copy.when = group(pattern.when);
        if (const auto file = storeFileOf(copy.original)) {
            copy.month = *file;
            return copy;
        }
    }
    return std::nullopt;
}

std::vector<ConflictCopy> conflictCopiesIn(const std::string& folder) {
    std::vector<ConflictCopy> copies;
    for (const std::string& name : entryNamesIn(folder)) {
        if (name.starts_with('.') || isTemporaryFileName(name)) {
            continue;
        }
        auto copy = conflictCopyOfName(name);
        struct stat info {};
        if (!copy || ::lstat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        copies.push_back(std::move(*copy));
    }
    std::sort(copies.begin(), copies.end(), [](const ConflictCopy& a, const ConflictCopy& b) {
        const auto key = [](const ConflictCopy& c) {
            return std::tuple(c.month.has_value(), c.month ? c.month->year : 0,
                              c.month ? c.month->month : 0, c.name);
        };
        return key(a) < key(b);
    });
    return copies;
}

}  // namespace ledgora
