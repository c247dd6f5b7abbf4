/*
 * Describes each setting once, in a table of key, type and fallback, and reads and writes user
 * defaults through it. The typed getters look up the entry with entryOf, then return the stored
 * value if the key is present and the table's fallback if not. The setters report whether anything
 * changed. No state is held here besides the constant table; the values live in the UserDefaults
 * passed in.
 */
#include "store/Config.h"

#include "store/UserDefaults.h"

#include <cassert>

namespace ledgora {

namespace {

using enum Setting;
using enum SettingType;

// Rows must stand in the order of the Setting enumerators, because entryOf uses the enumerator as
// the index. The fallback must hold the C++ type that goes with the row's type, or std::get in the
// getter throws. Rows of type Value have no fallback and are read with settingValue. Changing a
// key makes values stored under the old one count as absent.
constexpr SettingEntry kSettings[] = {
    {DefaultsVersion, "Version", Integer, std::int64_t{0}},
    {DataPath, "DataPath", String, std::string_view{}},
    {Password, "se-XCMD", String, std::string_view{}},
    {OpenInputWindow, "OpenWindow_0", Bool, true},
    {OpenListWindow, "OpenWindow_1", Bool, false},
    {OpenGraphWindow, "OpenWindow_2", Bool, false},
    {OpenBalanceWindow, "OpenWindow_3", Bool, false},
    {ReturnInputDefault, "returnInputDefault", Integer, std::int64_t{0}},
    {ChangeMonthLastDate, "changeMonthLastDate", Bool, false},
    {MonthLastDate, "monthLastDate", Integer, std::int64_t{0}},
    {RecentDescriptions, "recentDescriptions", Value, std::monostate{}},
    {CommonDescriptions, "commonDescriptions", Value, std::monostate{}},
    {CommonDescriptionsDatabase, "commonDescriptionsDB", Value, std::monostate{}},
    {ListColumnMenuStates, "ColumnMenuStates", Value, std::monostate{}},
    {ListTableLayout, "TableColumns DataListTable", Value, std::monostate{}},
    {ChartSelection, "LGR_Chart_Selection", Integer, std::int64_t{1}},
    {BarChartNumberOfChart, "LGR_BarChart_NumberOfChart", Integer, std::int64_t{0}},
    {InputDraft, "InputDraft", Value, std::monostate{}},
    {LastImports, "LGRLastImports", Value, std::monostate{}},
    {ExportChoice, "LGRExportChoice", String, std::string_view{"month"}},
    {ExportFormat, "LGRExportFormat", String, std::string_view{"csv"}},
    {ExportRangeFrom, "LGRExportRangeFrom", Integer, std::int64_t{0}},
    {ExportRangeTo, "LGRExportRangeTo", Integer, std::int64_t{0}},
    {ExportFolder, "LGRExportFolder", String, std::string_view{}},
    {ImportMappings, "LGRImportMappings", Value, std::monostate{}},
    {ImportRules, "LGRImportRules", Value, std::monostate{}},
    {ImportTransactionIds, "LGRImportTransactionIds", Value, std::monostate{}},
};

}  // namespace

std::span<const SettingEntry> allSettings() {
    return kSettings;
}

const SettingEntry& entryOf(Setting setting) {
    // A new enumerator without its row in the same place trips the assert in debug builds; with
    // NDEBUG the wrong row would be returned silently.
    const SettingEntry& entry = kSettings[static_cast<std::size_t>(setting)];
    assert(entry.setting == setting);
    return entry;
}

std::string_view keyOf(Setting setting) {
    return entryOf(setting).key;
}

bool containsSetting(const UserDefaults& defaults, Setting setting) {
    return defaults.contains(keyOf(setting));
}

bool boolSetting(const UserDefaults& defaults, Setting setting) {
    const SettingEntry& entry = entryOf(setting);
    assert(entry.type == Bool);
    // Presence is tested first so that a stored false is told apart from a missing key:
    // OpenInputWindow is true until something is stored.
    return defaults.contains(entry.key) ? defaults.boolForKey(entry.key)
                                        : std::get<bool>(entry.fallback);
}

std::int64_t integerSetting(const UserDefaults& defaults, Setting setting) {
    const SettingEntry& entry = entryOf(setting);
    assert(entry.type == Integer);
    // A stored 0 counts as a value: ChartSelection falls back to 1 only when its key is missing.
    return defaults.contains(entry.key) ? defaults.integerForKey(entry.key)
                                        : std::get<std::int64_t>(entry.fallback);
}

std::string stringSetting(const UserDefaults& defaults, Setting setting) {
    const SettingEntry& entry = entryOf(setting);
    assert(entry.type == String);
    // The fallback is a view into the table and is copied into a string the caller owns.
    return defaults.contains(entry.key) ? defaults.stringForKey(entry.key)
                                        : std::string(std::get<std::string_view>(entry.fallback));
}

// Applies no fallback and no type check, so the caller must handle a null pointer and inspect the
// kind of value.
const PlistValue* settingValue(const UserDefaults& defaults, Setting setting) {
    return defaults.object(keyOf(setting));
}

bool setSetting(UserDefaults& defaults, Setting setting, PlistValue value) {
    const std::string_view key = keyOf(setting);
    const PlistValue* stored = defaults.object(key);
    // An equal value is not written again, and false tells the caller that nothing changed. The
    // value's type is not compared with the table's.
    if (stored && *stored == value) {
        return false;
    }
    defaults.set(std::string(key), std::move(value));
    return true;
}

bool removeSetting(UserDefaults& defaults, Setting setting) {
    const std::string_view key = keyOf(setting);
    if (!defaults.contains(key)) {
        return false;
    }
    // From here on the getters give the fallback again, for example "month" for ExportChoice.
    defaults.remove(key);
    return true;
}

}  // namespace ledgora
