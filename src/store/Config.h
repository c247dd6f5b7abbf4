#pragma once

#include "store/PropertyList.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ledgora {

class UserDefaults;

// The user defaults the system keeps, each under the key it has always been stored under.
enum class Setting {
    DefaultsVersion,  // absent until the first start has set the defaults up
    DataPath,         // the data folder; empty for the default one
    Password,         // the hash of the password that locks the account book
    OpenInputWindow,  // the windows to open at start-up
    OpenListWindow,
    OpenGraphWindow,
    OpenBalanceWindow,
    ReturnInputDefault,   // what Return does in the input window
    ChangeMonthLastDate,  // whether a month ends on a closing day of its own
    MonthLastDate,        // that closing day
    RecentDescriptions,   // the input window's description history
    CommonDescriptions,
    CommonDescriptionsDatabase,
    ListColumnMenuStates,   // the columns the list window shows
    ListTableLayout,        // the widths and order of the list window's columns
    ChartSelection,         // the chart the chart window shows: 1 pie, 2 bars, 3 lines
    BarChartNumberOfChart,  // how many months the bar chart shows
    InputDraft,             // the input window's rows kept when a signal or logout ended the app
    LastImports,            // per data folder, the last import that Undo Import can take back
    ExportChoice,     // what File ▸ Export… last wrote: "month", "year", "range", "filtered"
    ExportFormat,     // and as what: "csv" or "journal"
    ExportRangeFrom,  // the first and last month of its range, year × 100 + month
    ExportRangeTo,
    ExportFolder,          // the folder it last wrote to
    ImportMappings,        // the statement import's column mapping per header line
    ImportRules,           // its rules "details contain X → category Y"
    ImportTransactionIds,  // the ids of the OFX transactions it filed, per account
};

// How a setting's value is read. A Value setting is a property list of its own (an array or a
// dictionary) with no default: its owner reads it as a whole.
enum class SettingType { Bool, Integer, String, Value };

struct SettingEntry {
    Setting setting;
    std::string_view key;
    SettingType type;
    // What an absent key reads as: a bool, an integer, a string, or nothing for Value.
    std::variant<std::monostate, bool, std::int64_t, std::string_view> fallback;
};

// Every setting, in the order of the enum.
std::span<const SettingEntry> allSettings();
const SettingEntry& entryOf(Setting setting);
std::string_view keyOf(Setting setting);

// Typed access to the settings in a user-defaults store. A stored value is read the way the
// store reads values (a bool from a number or a "YES", ...); an absent one is the default.
bool containsSetting(const UserDefaults& defaults, Setting setting);
bool boolSetting(const UserDefaults& defaults, Setting setting);
std::int64_t integerSetting(const UserDefaults& defaults, Setting setting);
std::string stringSetting(const UserDefaults& defaults, Setting setting);
// The stored value of any setting; null when absent.
const PlistValue* settingValue(const UserDefaults& defaults, Setting setting);

// Both return whether the stored value changed.
bool setSetting(UserDefaults& defaults, Setting setting, PlistValue value);
bool removeSetting(UserDefaults& defaults, Setting setting);

}  // namespace ledgora
