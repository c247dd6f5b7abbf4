#pragma once

#include "store/PropertyList.h"
#include "store/Result.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace ledgora {

// Why $HOME cannot hold the user's files: unset, empty or not an absolute path (a relative one
// would put the settings and the book under whatever folder a program was started in).
enum class HomeProblem { None, Unset, Empty, Relative };
HomeProblem homeProblem();
// The problem in English words ("HOME is not set"); empty for None.
std::string describeHomeProblem(HomeProblem problem);

// The settings and window state of the user, kept as one XML property list whose root is a
// dictionary. Changes stay in memory until `synchronize` writes them: into the file as it is on
// disk then, so that the keys another process wrote meanwhile (ledgora-cli on another data
// folder while the app runs, say) are kept, and a key both changed holds the last writer's.
class UserDefaults {
public:
    // $XDG_CONFIG_HOME/ledgora/defaults.plist, with XDG_CONFIG_HOME defaulting to $HOME/.config.
    static std::string defaultPath();

    // Reads the store. A missing file is an empty store (not an error). A file that exists but
    // cannot be read or parsed, or whose root is not a dictionary, is an error naming the file:
    // the caller must not go on and later overwrite the user's settings with an empty store.
    static Result<UserDefaults> load(std::string path);

    // An empty store. With an empty path it lives in memory only and `synchronize` writes nothing.
    explicit UserDefaults(std::string path = {});

    const std::string& path() const { return path_; }

    const PlistValue* object(std::string_view key) const { return root_.find(key); }
    bool contains(std::string_view key) const { return object(key) != nullptr; }

    // Absent: false. Numbers: not zero. Strings: "YES", "true" or "1" in any case.
    bool boolForKey(std::string_view key) const;
    // Absent: 0. Reals truncated, booleans 0 or 1, strings read as a leading decimal number.
    std::int64_t integerForKey(std::string_view key) const;
    // Absent or not a string: "".
    std::string stringForKey(std::string_view key) const;

    // Setting the value a key already holds, or removing an absent key, is not a change.
    void set(std::string key, PlistValue value);
    void remove(std::string_view key);
    bool hasChanges() const { return changed_; }

    // Writes the keys changed since load/last write into the file as it is now, atomically
    // (creates the folder ledgora/ with 0700 if missing); a file that is gone or cannot be read
    // any more is written anew from this store. No-op when unchanged. On failure the changes
    // stay pending and the error names the file.
    Status synchronize();

private:
    std::string path_;
    PlistValue root_;
    bool changed_ = false;
    // The keys set or removed since the last write.
    std::set<std::string, std::less<>> changedKeys_;
};

}  // namespace ledgora
