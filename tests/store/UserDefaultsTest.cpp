/*
 * Checks the settings store that keeps its keys in a property list: where the file lies, how it
 * loads, when it is written and how values convert between types. A store collects changes in
 * memory and synchronize brings them to disk, so most tests set values, synchronize, then load the
 * path again to see what arrived. hasChanges shows whether anything is still pending, and deleting
 * the file between steps reveals whether a write took place. The file is also shared between
 * stores, so a write has to respect keys changed by another one.
 */
#include "store/UserDefaults.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace ledgora {
namespace {

namespace fs = std::filesystem;

// Gives each test the default path as its environment sets it when the fixture is built. Later
// changes to XDG_CONFIG_HOME do not move this copy.
class UserDefaultsTest : public testing::Test {
protected:
    std::string path = UserDefaults::defaultPath();

    // Replaces the whole file, creating its folder first. The stream is a temporary, so it is
    // closed and flushed by the end of the statement, before a test loads the file.
    void writeFile(std::string_view content) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
};

TEST_F(UserDefaultsTest, DefaultPathFollowsXdgConfigHome) {
    const std::string home = test::testHome().string();
    EXPECT_EQ(path, home + "/config/ledgora/defaults.plist");

    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(UserDefaults::defaultPath(), home + "/.config/ledgora/defaults.plist");
    ::setenv("XDG_CONFIG_HOME", "relative/folder", 1);
    // The XDG rules accept only absolute paths, so a relative one is ignored and the folder under
    // HOME is used.
    EXPECT_EQ(UserDefaults::defaultPath(), home + "/.config/ledgora/defaults.plist");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserDefaults::defaultPath(), home + "/.config/ledgora/defaults.plist");
}

TEST_F(UserDefaultsTest, MissingFileIsAnEmptyStore) {
    auto defaults = UserDefaults::load(path);
    ASSERT_TRUE(defaults) << defaults.error().describe();
    EXPECT_EQ(defaults->path(), path);
    EXPECT_FALSE(defaults->contains("Version"));
    EXPECT_FALSE(defaults->hasChanges());
    // Nothing to write, so nothing is created.
    ASSERT_TRUE(defaults->synchronize());
    EXPECT_FALSE(fs::exists(path));
}

// In contrast to a missing file, one that exists but cannot be understood must not load as an
// empty store, or a later write could replace settings that are still there. A list as the root is
// refused too, as the store needs a dictionary.
TEST_F(UserDefaultsTest, UnreadableFileIsAnErrorNamingIt) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"garbage", "not a property list at all"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Version</key>"},
        {"array root", "<plist version=\"1.0\"><array><string>x</string></array></plist>"},
        {"empty file", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        writeFile(content);
        auto defaults = UserDefaults::load(path);
        ASSERT_FALSE(defaults);
        EXPECT_EQ(defaults.error().path, path);
    }

    // The last bad file has to go first, since a folder cannot be created over it. Reading a
    // folder as a file must then fail like any other unreadable path.
    fs::remove(path);
    fs::create_directory(path);
    auto folder = UserDefaults::load(path);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().path, path);
}

TEST_F(UserDefaultsTest, SynchronizeWritesAPrivateFolderAndReloadsEqual) {
    // Not even the configuration folder exists yet.
    fs::remove_all(test::testHome() / "config");

    UserDefaults defaults(path);
    defaults.set("DataPath", "/home/someone/家計簿");
    defaults.set("monthLastDate", 25);
    defaults.set("changeMonthLastDate", true);
    defaults.set("recentDescriptions", PlistArray{"Lunch", "Bus"});
    defaults.set("ListWindow Frame", Bytes{0, 1, 2, 255});
    // Set and removed again before any write, so the key must not reach the file.
    defaults.set("se-XCMD", "abc");
    defaults.remove("se-XCMD");
    EXPECT_TRUE(defaults.hasChanges());
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(defaults.hasChanges());

    struct stat info {};
    ASSERT_EQ(::stat(fs::path(path).parent_path().c_str(), &info), 0);
    // The mask leaves the permission bits without the file type. 0700 means that only the owner
    // may list or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    auto reloaded = UserDefaults::load(path);
    ASSERT_TRUE(reloaded) << reloaded.error().describe();
    EXPECT_EQ(*reloaded->object("DataPath"), PlistValue("/home/someone/家計簿"));
    EXPECT_EQ(*reloaded->object("ListWindow Frame"), PlistValue(Bytes{0, 1, 2, 255}));
    EXPECT_EQ(*reloaded->object("recentDescriptions"), PlistValue(PlistArray{"Lunch", "Bus"}));
    EXPECT_EQ(reloaded->integerForKey("monthLastDate"), 25);
    EXPECT_TRUE(reloaded->boolForKey("changeMonthLastDate"));
    EXPECT_FALSE(reloaded->contains("se-XCMD"));
    EXPECT_FALSE(reloaded->hasChanges());
}

TEST_F(UserDefaultsTest, OnlyRealChangesAreWritten) {
    UserDefaults defaults(path);
    defaults.set("OpenWindow_0", true);
    ASSERT_TRUE(defaults.synchronize());
    // With the file gone, any write would bring it back, so its absence further down proves that
    // synchronize wrote nothing.
    ASSERT_TRUE(fs::remove(path));

    // The same value again, or removing what is not there, leaves nothing to write.
    defaults.set("OpenWindow_0", true);
    defaults.remove("absent");
    EXPECT_FALSE(defaults.hasChanges());
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(fs::exists(path));

    // A value of another kind is a change even where it compares alike as a number.
    defaults.set("OpenWindow_0", 1);
    EXPECT_TRUE(defaults.hasChanges());
}

// Two processes on one defaults file (the app and ledgora-cli on another data folder): each
// writes the keys it changed into the file as the other left it.
TEST_F(UserDefaultsTest, AWriteKeepsTheKeysAnotherProcessWroteMeanwhile) {
    {
        // Puts both keys on disk first, so that the two stores below load the same starting state.
        UserDefaults first(path);
        first.set("Shared", "before");
        first.set("Gone", true);
        ASSERT_TRUE(first.synchronize());
    }
    // Both load before either writes. The app therefore still holds "before" for Shared when the
    // other store has already saved "cli", and must not put the old value back.
    auto app = UserDefaults::load(path);
    auto cli = UserDefaults::load(path);
    ASSERT_TRUE(app && cli);
    cli->set("LGRImportRules", "learned");
    cli->set("Shared", "cli");
    ASSERT_TRUE(cli->synchronize());
    app->set("NSWindow Frame InputWindow", "0 0 600 400");
    // A removal has to be carried into the file like a changed value; otherwise the key would
    // return from what is stored there.
    app->remove("Gone");
    ASSERT_TRUE(app->synchronize());

    auto stored = UserDefaults::load(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stringForKey("LGRImportRules"), "learned");
    EXPECT_EQ(stored->stringForKey("NSWindow Frame InputWindow"), "0 0 600 400");
    EXPECT_EQ(stored->stringForKey("Shared"), "cli");  // the app did not change it
    EXPECT_FALSE(stored->contains("Gone"));

    // A key both change holds the last writer's value; a file gone is written anew whole.
    app->set("Shared", "app");
    ASSERT_TRUE(app->synchronize());
    EXPECT_EQ(UserDefaults::load(path)->stringForKey("Shared"), "app");
    // Only Another changes after the file is deleted, yet Shared must be in the new file. It can
    // come only from the values the app holds in memory.
    ASSERT_TRUE(fs::remove(path));
    app->set("Another", 1);
    ASSERT_TRUE(app->synchronize());
    stored = UserDefaults::load(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stringForKey("Shared"), "app");
    EXPECT_EQ(stored->integerForKey("Another"), 1);
}

TEST_F(UserDefaultsTest, InMemoryStoreWritesNothing) {
    // Built without a path. synchronize still succeeds and clears the pending changes, and the
    // values stay readable. The fixture's path serves only to show that the default file was not
    // created instead.
    UserDefaults defaults;
    defaults.set("Version", "1.0");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(defaults.hasChanges());
    EXPECT_EQ(defaults.stringForKey("Version"), "1.0");
    EXPECT_FALSE(fs::exists(path));
}

TEST(UserDefaults, TypeCoercions) {
    struct Case {
        const char* name;
        // Without a value the key is never set, which tests what each getter returns for an absent
        // key.
        std::optional<PlistValue> value;
        bool boolean;
        std::int64_t integer;
        std::string text;
    };
    // Numbers are true when not zero, even 0.25, whose integer form is 0. Strings are true for
    // YES, TRUE or 1 in the forms listed, so "2" is false although it reads as the integer 2.
    // Integers come from the leading digits after spaces and a sign: "12abc" gives 12 and "3.7"
    // gives 3. A number too large for 64 bits stops at the maximum.
    const Case cases[] = {
        {"absent", std::nullopt, false, 0, ""},
        {"true", true, true, 1, ""},
        {"false", false, false, 0, ""},
        {"integer", 25, true, 25, ""},
        {"zero", 0, false, 0, ""},
        {"negative", -3, true, -3, ""},
        {"real truncates", 7.9, true, 7, ""},
        {"negative real truncates", -7.9, true, -7, ""},
        {"small real is true", 0.25, true, 0, ""},
        {"YES", "YES", true, 0, "YES"},
        {"yes in lower case", "yes", true, 0, "yes"},
        {"TRUE", "TRUE", true, 0, "TRUE"},
        {"string one", "1", true, 1, "1"},
        {"NO", "NO", false, 0, "NO"},
        {"other number string", "2", false, 2, "2"},
        {"padded number", "  42", false, 42, "  42"},
        {"signed number", "-15", false, -15, "-15"},
        {"plus sign", "+8", false, 8, "+8"},
        {"leading digits", "12abc", false, 12, "12abc"},
        {"decimal string", "3.7", false, 3, "3.7"},
        {"too large", "99999999999999999999", false, std::numeric_limits<std::int64_t>::max(),
         "99999999999999999999"},
        {"not a number", "abc", false, 0, "abc"},
        {"empty string", "", false, 0, ""},
        {"data", Bytes{1}, false, 0, ""},
        {"array", PlistArray{"1"}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that no value is left over from the one before.
        UserDefaults defaults;
        if (c.value) {
            defaults.set("key", *c.value);
        }
        EXPECT_EQ(defaults.boolForKey("key"), c.boolean);
        EXPECT_EQ(defaults.integerForKey("key"), c.integer);
        EXPECT_EQ(defaults.stringForKey("key"), c.text);
    }
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheChangesPending) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    UserDefaults defaults(path);
    defaults.set("Version", "1");
    ASSERT_TRUE(defaults.synchronize());

    const fs::path folder = fs::path(path).parent_path();
    // Without write permission on the folder no entry can be created or renamed in it, while the
    // file inside can still be reached. The file's own permissions are left as they were.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    defaults.set("Version", "2");
    const Status failed = defaults.synchronize();
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and the
    // folder would stay locked.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().path, path);
    EXPECT_TRUE(defaults.hasChanges());

    auto onDisk = UserDefaults::load(path);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->stringForKey("Version"), "1");

    // Nothing is set again here: the retry succeeds with the change kept from the failed attempt.
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(defaults.hasChanges());
    EXPECT_EQ(UserDefaults::load(path)->stringForKey("Version"), "2");
}

TEST_F(UserDefaultsTest, FolderThatCannotBeCreatedIsAnError) {
    // A file stands where the folder should be.
    fs::create_directories(fs::path(path).parent_path().parent_path());
    // Only the folder above was created, so this file takes the very name the settings folder
    // needs.
    std::ofstream(fs::path(path).parent_path()) << "in the way";
    UserDefaults defaults(path);
    defaults.set("Version", "1");
    const Status failed = defaults.synchronize();
    ASSERT_FALSE(failed);
    // The error names the settings file that could not be written, not the folder in its way.
    EXPECT_EQ(failed.error().path, path);
    EXPECT_TRUE(defaults.hasChanges());
}

}  // namespace
}  // namespace ledgora
