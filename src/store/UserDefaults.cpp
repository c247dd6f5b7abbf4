/*
 * Keeps settings in memory as a dictionary and carries changes back to a property-list file.
 * Loading fills the dictionary, the typed readers convert whatever value a key holds, and setting
 * or removing a key edits the dictionary and notes the key as changed. Synchronizing makes the
 * missing folders, reads the file again, applies just the noted keys to it and writes the result.
 * The noted keys and the changed flag are cleared together, once nothing is left to write. The
 * helpers above the class work out the home folder, which decides the default path.
 */
#include "store/UserDefaults.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace ledgora {

namespace {

// Unset and empty both come back as "", so code that must tell them apart, as homeProblem does,
// has to call getenv itself.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    // getpwuid_r puts the entry's strings in this buffer, so pw_dir is valid only while the buffer
    // lives; the return copies it into a std::string first.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

// Folds ASCII letters only and ignores the locale: 'Y' (89) becomes 'y' (121), while bytes outside
// A to Z must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Reads as far as the digits go: " 12abc" gives 12, "abc" gives 0. Leading blanks and a plus sign
// are removed by hand because from_chars accepts neither.
std::int64_t leadingInteger(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves value untouched on overflow, so the sign of the text picks the limit
        // to return.
        return text.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                     : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? value : 0;
}

// The settings may hold a password hash, so every folder made for them is private.
Status createPrivateFolders(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::filesystem::path partial;
    // Goes from the root downwards, since mkdir makes one level at a time. Folders that already
    // exist keep their mode; a file name without a folder gives an empty path and no steps.
    for (const auto& component : folder) {
        partial /= component;
        std::error_code error;
        if (std::filesystem::is_directory(partial, error)) {
            continue;
        }
        // EEXIST is accepted because another process may make the folder between the check above
        // and this call.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            const int code = errno;
            return Error{file, "could not be written (creating the folder " + partial.string() +
                                   ": " + std::strerror(code) + ")"};
        }
    }
    return Status::success();
}

}  // namespace

// Looks at HOME alone: an unset or empty HOME is reported even where homeFolder finds a folder in
// the user database.
HomeProblem homeProblem() {
    const char* home = std::getenv("HOME");
    if (!home) {
        return HomeProblem::Unset;
    }
    if (!*home) {
        return HomeProblem::Empty;
    }
    return home[0] == '/' ? HomeProblem::None : HomeProblem::Relative;
}

std::string describeHomeProblem(HomeProblem problem) {
    switch (problem) {
        case HomeProblem::None:
            return {};
        case HomeProblem::Unset:
            return "HOME is not set";
        case HomeProblem::Empty:
            return "HOME is empty";
        case HomeProblem::Relative:
            return "HOME (\"" + environment("HOME") + "\") is not an absolute path";
    }
    return {};
}

std::string UserDefaults::defaultPath() {
    std::string config = environment("XDG_CONFIG_HOME");
    // Relative values are to be ignored, so that the store never follows the working folder.
    if (config.empty() || config.front() != '/') {
        config = homeFolder() + "/.config";
    }
    return config + "/ledgora/defaults.plist";
}

Result<UserDefaults> UserDefaults::load(std::string path) {
    UserDefaults defaults(path);
    auto read = readPropertyListFileIfPresent(path);
    if (!read) {
        return read.error();
    }
    if (!read->has_value()) {
        return defaults;
    }
    if (!(*read)->isDict()) {
        return Error{path, "does not hold a dictionary of settings"};
    }
    // The first star opens the Result, the second the optional; both were checked above.
    defaults.root_ = std::move(**read);
    return defaults;
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {}

bool UserDefaults::boolForKey(std::string_view key) const {
    const PlistValue* value = object(key);
    if (!value) {
        return false;
    }
    if (const std::string* text = value->asString()) {
        // Text needs its own rule, as asBool covers booleans and numbers only. "yes" is true; "2"
        // is false, though the number 2 is true.
        return equalsIgnoringCase(*text, "YES") || equalsIgnoringCase(*text, "true") ||
               *text == "1";
    }
    return value->asBool().value_or(false);
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    const PlistValue* value = object(key);
    if (!value) {
        return 0;
    }
    if (const std::string* text = value->asString()) {
        return leadingInteger(*text);
    }
    return value->asInteger().value_or(0);
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    const PlistValue* value = object(key);
    const std::string* text = value ? value->asString() : nullptr;
    return text ? *text : std::string();
}

void UserDefaults::set(std::string key, PlistValue value) {
    const PlistValue* existing = object(key);
    if (existing && *existing == value) {
        return;
    }
    // The key is noted before the next line moves it away.
    changedKeys_.insert(key);
    root_.set(std::move(key), std::move(value));
    changed_ = true;
}

void UserDefaults::remove(std::string_view key) {
    if (root_.remove(key)) {
        changedKeys_.emplace(key);
        changed_ = true;
    }
}

Status UserDefaults::synchronize() {
    if (!changed_) {
        return Status::success();
    }
    if (path_.empty()) {
        // With no file to write to, the changes count as done, so hasChanges turns false while the
        // values stay in memory.
        changedKeys_.clear();
        changed_ = false;
        return Status::success();
    }
    if (Status folders = createPrivateFolders(path_); !folders) {
        return folders;
    }
    // Another process may have written the file since it was read: this store's changes go
    // into the file as it is now, the other keys stay as that process wrote them.
    PlistValue merged = root_;
    if (auto onDisk = readPropertyListFileIfPresent(path_);
        onDisk && onDisk->has_value() && (*onDisk)->isDict()) {
        merged = std::move(**onDisk);
        // The noted keys don't say whether they were set or removed; their presence in root_ does.
        // A key set and then removed before this call is missing there, so it is also removed from
        // the file's dictionary.
        for (const std::string& key : changedKeys_) {
            if (const PlistValue* value = root_.find(key)) {
                merged.set(key, *value);
            } else {
                merged.remove(key);
            }
        }
    }
    // The store holds the password hash: readable by its owner only.
    if (Status written = writePropertyListFile(path_, merged, 0600); !written) {
        return written;
    }
    changedKeys_.clear();
    changed_ = false;
    return Status::success();
}

}  // namespace ledgora
