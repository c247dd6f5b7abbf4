// Where the settings and the book may live: only under an absolute HOME, and only in a data
// folder named by an absolute path.
#include "store/DataFolder.h"
#include "store/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace ledgora {
namespace {

namespace fs = std::filesystem;

// Sets HOME (or unsets it) for one test and puts the test's own back afterwards.
class HomeVariable {
public:
    explicit HomeVariable(const char* value) {
        if (value) {
            ::setenv("HOME", value, 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    ~HomeVariable() { ::setenv("HOME", test::testHome().c_str(), 1); }
};

TEST(HomeFolder, OnlyAnAbsoluteHomeIsUsable) {
    EXPECT_EQ(homeProblem(), HomeProblem::None);
    struct Case {
        const char* home;
        HomeProblem problem;
        const char* words;
    };
    for (const Case& c :
         {Case{nullptr, HomeProblem::Unset, "HOME is not set"},
          Case{"", HomeProblem::Empty, "HOME is empty"},
          Case{"me", HomeProblem::Relative, "HOME (\"me\") is not an absolute path"},
          Case{"./me", HomeProblem::Relative, "HOME (\"./me\") is not an absolute path"}}) {
        SCOPED_TRACE(c.words);
        const HomeVariable home(c.home);
        EXPECT_EQ(homeProblem(), c.problem);
        EXPECT_EQ(describeHomeProblem(homeProblem()), c.words);
        // Nothing is made, and no folder is named, relative to the working folder.
        EXPECT_EQ(dataFolderPath(UserDefaults(), ResourceLocalizer(Language::English)), "");
    }
}

TEST(HomeFolder, ARelativeDataPathIsReportedAndNotUsed) {
    const ResourceLocalizer localizer(Language::English);
    UserDefaults defaults((test::testHome() / "config" / "defaults.plist").string());
    const std::string standard = dataFolderPath(defaults, localizer);
    EXPECT_EQ(ignoredDataPath(defaults), std::nullopt);

    defaults.set("DataPath", PlistValue("relative/book"));
    EXPECT_EQ(dataFolderPath(defaults, localizer), standard);
    const std::optional<Error> ignored = ignoredDataPath(defaults);
    ASSERT_TRUE(ignored);
    EXPECT_EQ(ignored->describe(),
              defaults.path() +
                  ": the data folder \"relative/book\" (DataPath) is not an absolute path and is "
                  "not used");
    EXPECT_FALSE(fs::exists("relative"));

    defaults.set("DataPath", PlistValue("/elsewhere/book"));
    EXPECT_EQ(dataFolderPath(defaults, localizer), "/elsewhere/book");
    EXPECT_EQ(ignoredDataPath(defaults), std::nullopt);
}

}  // namespace
}  // namespace ledgora
