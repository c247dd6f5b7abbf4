/*
 * Checks how the data folder is found, how the settings dictionary inside it is filled, read and
 * protected, and how the folder is locked. The paths lie under the test home, and a small
 * localizer fixes the default folder's name. The dictionary tests rely on the file being made by
 * the first list read and not by the constructor. The lock tests fork, because the lock is meant
 * to keep out other processes, and the children report through their exit codes.
 */
#include "store/DataFolder.h"

#include "store/FolderLock.h"
#include "store/typedstream/TypedStream.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using typedstream::Color;

// Gives the default folder a name that does not depend on the translated resources; other lookups
// get the caller's fallback.
class FolderName final : public Localizer {
public:
    // Overriding this one overload hides the base class's others, which the using-declaration
    // below brings back.
    std::string text(std::string_view table, std::string_view key,
                     std::string_view fallback) const override {
        return table.empty() && key == "DataFolderName" ? "Account Book" : std::string(fallback);
    }
    using Localizer::text;
};

TEST(DataFolder, DefaultFolderIsCreatedAndAGivenOneUsedAsItIs) {
    UserDefaults defaults;
    const std::string folder = dataFolderPath(defaults, FolderName());
    EXPECT_EQ(folder, (test::testHome() / "Documents" / "Account Book").string());
    EXPECT_TRUE(fs::is_directory(folder));

    // A folder the user named is returned even though it does not exist, and it is not created;
    // only the default folder is made on demand.
    const std::string elsewhere = (test::testHome() / "not-there").string();
    defaults.set("DataPath", PlistValue(elsewhere));
    EXPECT_EQ(dataFolderPath(defaults, FolderName()), elsewhere);
    EXPECT_FALSE(fs::exists(elsewhere));

    // An empty path counts as no path, so the default folder is used again.
    defaults.set("DataPath", PlistValue(""));
    EXPECT_EQ(dataFolderPath(defaults, FolderName()), folder);
}

TEST(DataFolder, AFreshDictionaryHasTheDefaultListsAndTheColourCycle) {
    const std::string folder = (test::testHome() / "book").string();
    const SettingsDictionary settings(folder, Language::English);
    ASSERT_FALSE(fs::exists(settings.dictionaryPathString()));

    // This first read is what writes the file with its default lists; the check above shows that
    // constructing the object did not.
    const std::vector<std::string> categories = settings.stringListForKey(kCategoryListKey);
    EXPECT_TRUE(fs::exists(settings.dictionaryPathString()));
    EXPECT_EQ(categories, defaultCategoryList(Language::English));
    EXPECT_EQ(settings.stringListForKey(kPaywayListKey), defaultPaywayList(Language::English));

    const PlistValue colorList = settings.preferenceDataListForKey(kColorListKey);
    ASSERT_TRUE(colorList.asArray());
    std::vector<Color> colors;
    for (const PlistValue& item : *colorList.asArray()) {
        ASSERT_TRUE(item.asData());
        const auto color = typedstream::unarchiveColor(*item.asData());
        ASSERT_TRUE(color.ok()) << color.error().describe();
        colors.push_back(*color);
    }
    // Blue comes twice: seven colours are dealt out in order, the eighth category starts over with
    // blue, and the ninth and last gets grey.
    const Color blue = Color::calibratedRGB(0, 0, 1);
    const std::vector<Color> expected = {
        blue,
        Color::calibratedRGB(0.5f, 0, 0.5f),
        Color::calibratedRGB(1, 1, 0),
        Color::calibratedRGB(1, 0, 0),
        Color::calibratedRGB(1, 0.5f, 0),
        Color::calibratedRGB(0, 1, 0),
        Color::calibratedRGB(0.6f, 0.4f, 0.2f),
        blue,
        Color::calibratedWhite(0.5f),
    };
    ASSERT_EQ(categories.size(), 9u);
    EXPECT_EQ(colors, expected);
}

TEST(DataFolder, ValuesAreStoredAndAbsentKeysAnswerAnEmptyArray) {
    const SettingsDictionary settings((test::testHome() / "book").string(), Language::Japanese);
    EXPECT_EQ(settings.preferenceDataListForKey("NoSuchKey"), PlistValue(PlistArray{}));

    ASSERT_TRUE(settings
                    .setPreferenceDataListForKey(PlistValue(PlistArray{"Cash", "Card"}),
                                                 std::string(kPaywayListKey))
                    .ok());
    EXPECT_EQ(settings.stringListForKey(kPaywayListKey),
              (std::vector<std::string>{"Cash", "Card"}));
    // Storing one list leaves the others alone, so the categories are still the Japanese defaults.
    EXPECT_EQ(settings.stringListForKey(kCategoryListKey), defaultCategoryList(Language::Japanese));
}

TEST(DataFolder, AnUnreadableDictionaryIsNeitherUsedNorOverwritten) {
    const std::string folder = (test::testHome() / "book").string();
    // The folder has to be made by hand, since the constructor makes nothing and fopen needs it.
    fs::create_directories(folder);
    const SettingsDictionary settings(folder, Language::English);
    {
        std::FILE* file = std::fopen(settings.dictionaryPathString().c_str(), "w");
        // The text breaks off inside a key, as a half-written file would.
        std::fputs("<plist><dict><key>CategoryList", file);
        std::fclose(file);
    }
    const auto size = fs::file_size(settings.dictionaryPathString());
    EXPECT_FALSE(settings.read().ok());
    // The defaults are for a missing file. A damaged one gives an empty list, because filling in
    // defaults would replace whatever can still be rescued from it.
    EXPECT_EQ(settings.stringListForKey(kCategoryListKey), std::vector<std::string>{});
    const Status written =
        settings.setPreferenceDataListForKey(PlistValue(PlistArray{}), "PaywayList");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().path, settings.dictionaryPathString());
    EXPECT_EQ(fs::file_size(settings.dictionaryPathString()), size);
}

TEST(FolderLock, OneProcessAtATimeAndNoStaleLocks) {
    const std::string folder = test::testHome().string();
    {
        // Holds the lock until the end of this scope; the second child below can get it only once
        // this object is gone.
        auto first = FolderLock::acquire(folder);
        ASSERT_TRUE(first.ok());
        EXPECT_TRUE(first->held());

        // Another process is refused while this one holds the lock.
        const pid_t child = ::fork();
        // The child leaves through _exit, so it neither runs the rest of the tests nor destroys
        // its copy of the parent's lock object.
        if (child == 0) {
            const auto second = FolderLock::acquire(folder);
            ::_exit(!second.ok() && second.error().path == folder ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // A process that dies holding the lock leaves nothing that blocks the next start.
    const pid_t child = ::fork();
    // _exit runs no destructors, so the lock is still held when the process ends and the system
    // has to drop it.
    if (child == 0) {
        const auto held = FolderLock::acquire(folder);
        ::_exit(held.ok() && held->held() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid has returned, so the child is gone before the parent tries the lock. The exit code
    // proves that the child really held it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(FolderLock::acquire(folder).ok());
}

TEST(FolderLock, AMissingFolderIsAnErrorNamingIt) {
    const std::string nowhere = (test::testHome() / "nowhere").string();
    const auto lock = FolderLock::acquire(nowhere);
    ASSERT_FALSE(lock.ok());
    EXPECT_EQ(lock.error().path, nowhere);
    EXPECT_NE(lock.error().message.find("could not be opened"), std::string::npos);
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
}  // namespace ledgora
