/*
 * Settles which folder holds the account book, makes it when needed, and keeps the settings
 * dictionary with the category, payway and colour lists in it. Lookups and changes both start from
 * read(), which gets the path from dataDictionaryPath() and so has a missing file written first;
 * even a plain lookup can therefore create files. The dictionary object holds just the folder and
 * language: each read parses the file afresh, and a change rewrites it whole. Read failures reach
 * the callers of read() and of the setter, while the list lookups turn them into an empty list.
 */
#include "store/DataFolder.h"

#include "store/Config.h"
#include "store/typedstream/TypedStream.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ledgora {

namespace fs = std::filesystem;

// The folders above get the default permissions from create_directories; the last one is made by
// mkdir so that it starts out as 0700, with no moment in which others could open it. A bare name
// such as "Book" has an empty parent, and that step is skipped.
Status makeDataFolder(const std::string& folder) {
    std::error_code ec;
    if (const fs::path parent = fs::path(folder).parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            return Error{folder, "could not be created (" + ec.message() + ")"};
        }
    }
    // Another process making the same folder at the same moment is no failure.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Error{folder, "could not be created (" + std::string(std::strerror(errno)) + ")"};
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the kind is checked
    // here. is_directory follows links, which lets a link to a folder pass.
    if (!fs::is_directory(folder, ec)) {
        return Error{folder, "is not a folder"};
    }
    return Status::success();
}

std::string dataFolderPath(const UserDefaults& defaults, const Localizer& localizer) {
    if (std::string path = stringSetting(defaults, Setting::DataPath); path.starts_with('/')) {
        return path;
    }
    // This test has to come before getenv("HOME") below: building a std::string from a null
    // pointer is undefined.
    if (homeProblem() != HomeProblem::None) {
        return {};
    }
    const std::string folder =
        std::string(std::getenv("HOME")) + "/Documents/" + localizer.text("", "DataFolderName");
    // A folder that cannot be made shows up as an error at the first read or write.
    [[maybe_unused]] const Status created = makeDataFolder(folder);
    return folder;
}

// Uses the same leading-slash test as dataFolderPath, and the two must stay in step. "Books" gives
// the error; "/srv/books" and an empty setting give nothing.
std::optional<Error> ignoredDataPath(const UserDefaults& defaults) {
    const std::string path = stringSetting(defaults, Setting::DataPath);
    if (path.empty() || path.starts_with('/')) {
        return std::nullopt;
    }
    return Error{defaults.path(), "the data folder \"" + path +
                                      "\" (DataPath) is not an absolute path and is not used"};
}

SettingsDictionary::SettingsDictionary(std::string folder, Language language)
    : folder_(std::move(folder)), language_(language) {}

std::string SettingsDictionary::dictionaryPathString() const {
    return folder_ + "/" + std::string(kSettingsFileName);
}

Result<std::string> SettingsDictionary::dataDictionaryPath() const {
    const std::string path = dictionaryPathString();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (Status made = makeInitialDataToPath(); !made) {
            return made.error();
        }
    }
    return path;
}

// Colours repeat after seven: with 9 categories, indices 0 to 6 take the cycle once, index 7 is
// blue again, and index 8 is gray instead of purple.
PlistArray SettingsDictionary::initialColorList(std::size_t categoryCount) {
    using typedstream::Color;
    static const std::array<Color, 7> kCycle = {
        Color::calibratedRGB(0.0f, 0.0f, 1.0f),  // blue
        Color::calibratedRGB(0.5f, 0.0f, 0.5f),  // purple
        Color::calibratedRGB(1.0f, 1.0f, 0.0f),  // yellow
        Color::calibratedRGB(1.0f, 0.0f, 0.0f),  // red
        Color::calibratedRGB(1.0f, 0.5f, 0.0f),  // orange
        Color::calibratedRGB(0.0f, 1.0f, 0.0f),  // green
        Color::calibratedRGB(0.6f, 0.4f, 0.2f),  // brown
    };
    PlistArray colors;
    for (std::size_t i = 0; i < categoryCount; ++i) {
        colors.emplace_back(typedstream::archiveColor(kCycle[i % kCycle.size()]));
    }
    // The income category, last, is gray.
    if (!colors.empty()) {
        // Replacing the last colour keeps the list as long as the category list, since the two are
        // matched by position. For no categories there is nothing to replace.
        colors.pop_back();
        colors.emplace_back(typedstream::archiveColor(Color::calibratedWhite(0.5f)));
    }
    return colors;
}

// Works from dictionaryPathString(), not dataDictionaryPath(): the latter calls this method while
// the file is missing, and the two would recurse.
Status SettingsDictionary::makeInitialDataToPath() const {
    if (Status made = makeDataFolder(folder_); !made) {
        return made;
    }
    const std::vector<std::string> categories = defaultCategoryList(language_);
    const std::vector<std::string> payways = defaultPaywayList(language_);
    PlistValue dictionary{PlistDict{}};
    dictionary.set(std::string(kCategoryListKey),
                   PlistValue(PlistArray(categories.begin(), categories.end())));
    dictionary.set(std::string(kColorListKey), PlistValue(initialColorList(categories.size())));
    dictionary.set(std::string(kPaywayListKey),
                   PlistValue(PlistArray(payways.begin(), payways.end())));
    return writePropertyListFile(dictionaryPathString(), dictionary);
}

Result<PlistValue> SettingsDictionary::read() const {
    auto path = dataDictionaryPath();
    if (!path) {
        return path.error();
    }
    auto dictionary = readPropertyListFile(*path);
    // A file can parse well and still hold an array or a string at its top; a parse error skips
    // this test and is returned below as it is.
    if (dictionary && !dictionary->isDict()) {
        return Error{*path, "is not a settings dictionary"};
    }
    return dictionary;
}

PlistValue SettingsDictionary::preferenceDataListForKey(std::string_view key) const {
    const auto dictionary = read();
    if (dictionary) {
        if (const PlistValue* value = dictionary->find(key)) {
            // Returned as a copy, because the dictionary it points into ends with this call.
            return *value;
        }
    }
    return PlistValue(PlistArray{});
}

std::vector<std::string> stringListOf(const PlistValue& list) {
    std::vector<std::string> strings;
    if (const PlistArray* array = list.asArray()) {
        for (const PlistValue& item : *array) {
            if (const std::string* text = item.asString()) {
                strings.push_back(*text);
            }
        }
    }
    return strings;
}

std::vector<std::string> SettingsDictionary::stringListForKey(std::string_view key) const {
    return stringListOf(preferenceDataListForKey(key));
}

// The whole dictionary is read first so that the lists under the other keys survive the rewrite.
Status SettingsDictionary::setPreferenceDataListForKey(PlistValue value, std::string key) const {
    auto dictionary = read();
    if (!dictionary) {
        return dictionary.error();
    }
    dictionary->set(std::move(key), std::move(value));
    return writePropertyListFile(dictionaryPathString(), *dictionary);
}

}  // namespace ledgora
