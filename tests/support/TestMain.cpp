// Test entry point: every test runs with its own temporary HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR, so no test ever reads or writes a real user's files.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Gives the running test a temporary home folder and makes its path available. main registers a
// listener that creates the folder and sets the environment before the test body runs, then
// deletes the folder when the test ends. The path passes from the listener to testHome() through
// gHome, so testHome() is meaningful only once a test has started.
std::filesystem::path gHome;

class PrivateHomeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ledgora-test-XXXXXX");
        // mkdtemp overwrites the six X characters in the string's own buffer, so afterwards
        // pattern holds the real path.
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        gHome = pattern;
        std::filesystem::create_directories(gHome / "config");
        std::filesystem::create_directories(gHome / "runtime");
        std::filesystem::permissions(gHome / "runtime", std::filesystem::perms::owner_all);
        ::setenv("HOME", gHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (gHome / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (gHome / "runtime").c_str(), 1);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::error_code ignored;
        // Owner rights are added back first, as remove_all could not empty a folder whose rights a
        // test took away.
        std::filesystem::permissions(gHome, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(gHome, ignored);
    }
};

}  // namespace

namespace ledgora::test {
std::filesystem::path testHome() {
    return gHome;
}
}  // namespace ledgora::test

int main(int argc, char** argv) {
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership of the object, so nothing here deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new PrivateHomeListener);
    return RUN_ALL_TESTS();
}
