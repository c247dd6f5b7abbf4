#pragma once

#include "calc/Localizer.h"
#include "store/PropertyList.h"
#include "store/Resources.h"
#include "store/Result.h"
#include "store/UserDefaults.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

inline constexpr std::string_view kSettingsFileName = "Data.ledgora";
inline constexpr std::string_view kCategoryListKey = "CategoryList";
inline constexpr std::string_view kPaywayListKey = "PaywayList";
inline constexpr std::string_view kColorListKey = "ColorList";

// Makes `folder` (0700, a household book being private) and the folders above it when
// missing; one made at the same moment by another process is fine. Anything but a folder
// (or a link to one) there is an error naming it.
Status makeDataFolder(const std::string& folder);

// The data folder: the setting DataPath when it is an absolute path (used as it is, neither
// checked nor created), else ~/Documents/<localised "DataFolderName">, created when missing.
// A relative DataPath is never used: it would name another folder in every working folder.
// Empty when HOME is no usable home (see homeProblem) and DataPath gives no folder.
std::string dataFolderPath(const UserDefaults& defaults, const Localizer& localizer);

// The DataPath setting that dataFolderPath passes over because it is not an absolute path,
// naming the settings file; nothing when it is absent, empty or absolute.
std::optional<Error> ignoredDataPath(const UserDefaults& defaults);

// The settings dictionary "Data.ledgora" of a data folder: the category, payway and colour
// lists. A missing dictionary is created with the initial lists of `language` the first time
// it is used.
// The names a list of the settings dictionary holds, in order: its strings (an item of another
// kind names nothing and is left out, so that the indices are those the book counts).
std::vector<std::string> stringListOf(const PlistValue& list);

class SettingsDictionary {
public:
    SettingsDictionary(std::string folder, Language language);

    const std::string& folder() const { return folder_; }
    // The dictionary's path; nothing is created.
    std::string dictionaryPathString() const;
    // The dictionary's path, after creating the dictionary (and the folder) when missing.
    Result<std::string> dataDictionaryPath() const;
    // Writes the initial dictionary: the default categories and payways, and one colour per
    // category from the colour cycle, the income category gray.
    Status makeInitialDataToPath() const;

    // The whole dictionary, or the error that keeps it from being read.
    Result<PlistValue> read() const;
    // The value under `key`, or an empty array when the key is absent or the dictionary
    // cannot be read.
    PlistValue preferenceDataListForKey(std::string_view key) const;
    // The strings under `key` (entries that are not strings are skipped).
    std::vector<std::string> stringListForKey(std::string_view key) const;
    // Stores `value` under `key` and writes the whole dictionary back; a dictionary that
    // cannot be read is not written.
    Status setPreferenceDataListForKey(PlistValue value, std::string key) const;

    // The initial colour list for `categoryCount` categories, each an archived colour.
    static PlistArray initialColorList(std::size_t categoryCount);

private:
    std::string folder_;
    Language language_;
};

}  // namespace ledgora
