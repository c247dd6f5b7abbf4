/*
 * Holds the settings table to a hand-written copy of it, then tries the typed accessors on a
 * UserDefaults store. The first test pins the key, type and default of each row; the later ones go
 * from an empty store, through values held in an unexpected type, to a store that is saved, loaded
 * and partly cleared. Some values are set or looked up by raw key, which shows that the accessors
 * and the store agree on the names.
 */
#include "store/Config.h"

#include "store/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ledgora {
namespace {

using Fallback = decltype(SettingEntry::fallback);

// The keys are those earlier versions stored: a setting read under another key would look
// unset to a user upgrading.
TEST(ConfigTest, EverySettingHasItsStoredKeyTypeAndDefault) {
    const struct {
        Setting setting;
        std::string_view key;
        SettingType type;
        // Rows spell the type out, as in std::int64_t{0}, because the comparison covers the kind
        // of value held as well as the value: an integer 0 does not equal false. Settings of type
        // Value have no default and carry std::monostate.
        Fallback fallback;
    } cases[] = {
        {Setting::DefaultsVersion, "Version", SettingType::Integer, std::int64_t{0}},
        {Setting::DataPath, "DataPath", SettingType::String, std::string_view{}},
        {Setting::Password, "se-XCMD", SettingType::String, std::string_view{}},
        {Setting::OpenInputWindow, "OpenWindow_0", SettingType::Bool, true},
        {Setting::OpenListWindow, "OpenWindow_1", SettingType::Bool, false},
        {Setting::OpenGraphWindow, "OpenWindow_2", SettingType::Bool, false},
        {Setting::OpenBalanceWindow, "OpenWindow_3", SettingType::Bool, false},
        {Setting::ReturnInputDefault, "returnInputDefault", SettingType::Integer, std::int64_t{0}},
        {Setting::ChangeMonthLastDate, "changeMonthLastDate", SettingType::Bool, false},
        {Setting::MonthLastDate, "monthLastDate", SettingType::Integer, std::int64_t{0}},
        {Setting::RecentDescriptions, "recentDescriptions", SettingType::Value, std::monostate{}},
        {Setting::CommonDescriptions, "commonDescriptions", SettingType::Value, std::monostate{}},
        {Setting::CommonDescriptionsDatabase, "commonDescriptionsDB", SettingType::Value,
         std::monostate{}},
        {Setting::ListColumnMenuStates, "ColumnMenuStates", SettingType::Value, std::monostate{}},
        {Setting::ListTableLayout, "TableColumns DataListTable", SettingType::Value,
         std::monostate{}},
        {Setting::ChartSelection, "LGR_Chart_Selection", SettingType::Integer, std::int64_t{1}},
        {Setting::BarChartNumberOfChart, "LGR_BarChart_NumberOfChart", SettingType::Integer,
         std::int64_t{0}},
        {Setting::InputDraft, "InputDraft", SettingType::Value, std::monostate{}},
        {Setting::LastImports, "LGRLastImports", SettingType::Value, std::monostate{}},
        {Setting::ExportChoice, "LGRExportChoice", SettingType::String, std::string_view{"month"}},
        {Setting::ExportFormat, "LGRExportFormat", SettingType::String, std::string_view{"csv"}},
        {Setting::ExportRangeFrom, "LGRExportRangeFrom", SettingType::Integer, std::int64_t{0}},
        {Setting::ExportRangeTo, "LGRExportRangeTo", SettingType::Integer, std::int64_t{0}},
        {Setting::ExportFolder, "LGRExportFolder", SettingType::String, std::string_view{}},
        {Setting::ImportMappings, "LGRImportMappings", SettingType::Value, std::monostate{}},
        {Setting::ImportRules, "LGRImportRules", SettingType::Value, std::monostate{}},
        {Setting::ImportTransactionIds, "LGRImportTransactionIds", SettingType::Value,
         std::monostate{}},
    };
    // A setting added to the table without a row here stops the test before the loop.
    ASSERT_EQ(std::size(cases), allSettings().size());
    std::set<std::string_view> keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const SettingEntry& entry = entryOf(c.setting);
        // Fails if the lookup lands on another setting's entry, even one with the same type and
        // default.
        EXPECT_EQ(entry.setting, c.setting);
        EXPECT_EQ(keyOf(c.setting), c.key);
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.fallback, c.fallback);
        // insert answers false for a key already seen. That also catches a setting with two rows
        // here, which could otherwise hide a missing one behind an equal count.
        EXPECT_TRUE(keys.insert(entry.key).second) << "two settings share a key";
    }
}

TEST(ConfigTest, AnAbsentSettingReadsAsItsDefault) {
    const UserDefaults defaults;
    EXPECT_TRUE(boolSetting(defaults, Setting::OpenInputWindow));
    EXPECT_FALSE(boolSetting(defaults, Setting::OpenListWindow));
    EXPECT_EQ(integerSetting(defaults, Setting::MonthLastDate), 0);
    EXPECT_EQ(stringSetting(defaults, Setting::DataPath), "");
    // A setting of type Value has no default to hand out, so callers get a null pointer and have
    // to check for it.
    EXPECT_EQ(settingValue(defaults, Setting::RecentDescriptions), nullptr);
    // This asks the store and not the table: a setting with a default of 0 still counts as absent
    // until it is written.
    EXPECT_FALSE(containsSetting(defaults, Setting::DefaultsVersion));
}

TEST(ConfigTest, StoredValuesAreReadAsTheStoreReadsThem) {
    UserDefaults defaults;
    // A hand-edited store may hold a setting in another type than the one written.
    defaults.set("OpenWindow_0", PlistValue("NO"));
    defaults.set("changeMonthLastDate", PlistValue(std::int64_t{1}));
    defaults.set("monthLastDate", PlistValue("25th"));
    // The default is true, so false can only come from the stored text.
    EXPECT_FALSE(boolSetting(defaults, Setting::OpenInputWindow));
    EXPECT_TRUE(boolSetting(defaults, Setting::ChangeMonthLastDate));
    // The leading digits count and the rest is dropped, so "25th" gives 25 and not the default 0.
    EXPECT_EQ(integerSetting(defaults, Setting::MonthLastDate), 25);
}

TEST(ConfigTest, SettingsRoundTripThroughTheStoreFile) {
    const std::string path = UserDefaults::defaultPath();
    {
        // Each value written differs from its default, such as false against true or 20 against 0,
        // so a lost write cannot pass as a good one. The inner scope ends this store before the
        // file is loaded.
        UserDefaults defaults(path);
        EXPECT_TRUE(setSetting(defaults, Setting::DataPath, PlistValue("/books/home")));
        EXPECT_TRUE(setSetting(defaults, Setting::OpenInputWindow, PlistValue(false)));
        EXPECT_TRUE(setSetting(defaults, Setting::MonthLastDate, PlistValue(20)));
        EXPECT_TRUE(setSetting(defaults, Setting::RecentDescriptions,
                               PlistValue(PlistArray{PlistValue("lunch")})));
        EXPECT_FALSE(setSetting(defaults, Setting::MonthLastDate, PlistValue(20)))
            << "the value it already holds is no change";
        ASSERT_TRUE(defaults.synchronize());
    }
    auto loaded = UserDefaults::load(path);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    EXPECT_TRUE(loaded->contains("DataPath")) << "stored under its own key";
    EXPECT_EQ(stringSetting(*loaded, Setting::DataPath), "/books/home");
    EXPECT_FALSE(boolSetting(*loaded, Setting::OpenInputWindow));
    EXPECT_EQ(integerSetting(*loaded, Setting::MonthLastDate), 20);
    const PlistValue* recent = settingValue(*loaded, Setting::RecentDescriptions);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(*recent, PlistValue(PlistArray{PlistValue("lunch")}));

    // The result tells whether there was something to remove, so the second call for the same
    // setting answers false.
    EXPECT_TRUE(removeSetting(*loaded, Setting::OpenInputWindow));
    EXPECT_FALSE(removeSetting(*loaded, Setting::OpenInputWindow));
    EXPECT_TRUE(boolSetting(*loaded, Setting::OpenInputWindow)) << "back to its default";
}

}  // namespace
}  // namespace ledgora
