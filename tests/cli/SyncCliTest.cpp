// One book on two devices: two copies of a data folder changed apart, the sync engine's
// conflict copy put beside the month as each engine names it, and the merge through
// ledgora-cli on each device.
#include "CliProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines linesOf(const std::string& text) {
    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A record line without its index.
Lines recordsOf(const std::string& listed) {
    Lines records;
    for (const std::string& line : linesOf(listed)) {
        records.push_back(line.substr(line.find('\t') + 1));
    }
    return records;
}

class TwoDevices : public ::testing::TestWithParam<const char*> {
protected:
    test::Outcome on(const fs::path& device, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--data-folder", device.string()});
        return test::runProgram(LEDGORA_CLI_PATH, arguments);
    }
    std::string succeed(const fs::path& device, std::vector<std::string> arguments) {
        const test::Outcome run = on(device, arguments);
        EXPECT_EQ(run.code, 0) << run.err;
        return run.out;
    }
    // What the engine syncs: the book's own files (the backups and the journal are left out,
    // as the README advises).
    static void syncBook(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with('.')) {
                fs::copy_file(entry.path(), to / name, fs::copy_options::overwrite_existing);
            }
        }
    }
    // The copy's name for March, as the engine makes it.
    static std::string copyName(std::string_view engine) {
        if (engine == "Syncthing") {
            return "Data_2005_3.sync-conflict-20050316-101502-ABCDEF7.Ledgora";
        }
        if (engine == "Nextcloud") {
            return "Data_2005_3 (conflicted copy 2005-03-16 101502).Ledgora";
        }
        return "Data_2005_3 (Desktop's conflicted copy 2005-03-16).Ledgora";
    }

    const fs::path laptop = test::testHome() / "laptop";
    const fs::path desktop = test::testHome() / "desktop";
};

TEST_P(TwoDevices, EachDevicesChangesAreMergedAndBothEndTheSame) {
    const std::string engine = GetParam();
    for (const auto& [day, details, amount] :
         {std::tuple{"1", "rice", "300"}, {"2", "bread", "200"}, {"3", "milk", "150"}}) {
        succeed(laptop, {"add", "--year", "2005", "--month", "3", "--date", day, "--details",
                         details, "--amount", amount});
    }
    succeed(laptop, {"note", "2005", "3", "trip"});
    syncBook(laptop, desktop);

    // Apart: the laptop adds tea and corrects the rice; the desktop adds soap, deletes the
    // bread, corrects the milk and adds to the note.
    succeed(laptop, {"add", "--year", "2005", "--month", "3", "--date", "4", "--details", "tea",
                     "--amount", "90"});
    succeed(laptop, {"edit", "2005", "3", "0", "Amount", "320"});
    succeed(desktop, {"add", "--year", "2005", "--month", "3", "--date", "5", "--details", "soap",
                      "--amount", "400"});
    succeed(desktop, {"delete", "2005", "3", "1"});
    succeed(desktop, {"edit", "2005", "3", "1", "Amount", "160"});
    succeed(desktop, {"note", "2005", "3", "trip, paid"});

    // Both changed March before they synced: each device keeps its own and gets the other's
    // as the conflict copy.
    const std::string name = copyName(engine);
    fs::copy_file(desktop / "Data_2005_3.Ledgora", test::testHome() / "from-desktop");
    fs::copy_file(laptop / "Data_2005_3.Ledgora", desktop / name);
    fs::copy_file(test::testHome() / "from-desktop", laptop / name);

    // Never read as a month.
    EXPECT_EQ(succeed(laptop, {"lists"}), "200503\t4\n");
    const Lines listed = linesOf(succeed(laptop, {"conflicts"}));
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(listed[0].substr(0, listed[0].find('\t', 7)), "2005/3\t" + name);
    EXPECT_NE(listed[0].find(engine), std::string::npos);
    EXPECT_EQ(listed[1].rfind("  ancestor\t", 0), 0u) << listed[1];
    const Lines changes(listed.begin() + 2, listed.end());
    const Lines expected = {
        "  changed\tfile\t2005/3/1\tFood\trice\t300\tCash\t->\t2005/3/1\tFood\trice\t320\tCash",
        "  removed\tcopy\t2005/3/2\tFood\tbread\t200\tCash",
        "  changed\tcopy\t2005/3/3\tFood\tmilk\t150\tCash\t->\t2005/3/3\tFood\tmilk\t160\tCash",
        "  added\tfile\t2005/3/4\tFood\ttea\t90\tCash",
        "  added\tcopy\t2005/3/5\tFood\tsoap\t400\tCash",
        "  result\t4 records"};
    EXPECT_EQ(changes, expected);
    const auto document = nlohmann::json::parse(succeed(laptop, {"--json", "conflicts"}));
    ASSERT_EQ(document["copies"].size(), 1u);
    EXPECT_EQ(document["copies"][0]["engine"], engine);
    EXPECT_EQ(document["copies"][0]["changes"].size(), 5u);

    EXPECT_EQ(linesOf(succeed(laptop, {"merge", "2005", "3"})).size(), 2u);
    const test::Outcome other = on(desktop, {"merge", "--all"});
    EXPECT_EQ(other.code, 0) << other.err;

    const Lines merged = {"2005/3/1\tFood\trice\t320\tCash", "2005/3/3\tFood\tmilk\t160\tCash",
                          "2005/3/4\tFood\ttea\t90\tCash", "2005/3/5\tFood\tsoap\t400\tCash"};
    for (const fs::path& device : {laptop, desktop}) {
        SCOPED_TRACE(device.string());
        EXPECT_EQ(recordsOf(succeed(device, {"list", "2005", "3"})), merged);
        EXPECT_EQ(succeed(device, {"note", "2005", "3"}), "trip, paid\n");
        EXPECT_EQ(succeed(device, {"conflicts"}), "");
        EXPECT_FALSE(fs::exists(device / name));
        EXPECT_TRUE(fs::exists(device / ".ledgora-backups" / "conflicts" / name));
    }
    // Undone by the snapshot taken before.
    const auto backups = nlohmann::json::parse(succeed(laptop, {"--json", "backups"}));
    const auto& last = backups["snapshots"].back();
    EXPECT_EQ(last["reason"], "merge");
    succeed(laptop, {"restore", "--snapshot", std::to_string(last["snapshot"].get<int>())});
    EXPECT_EQ(succeed(laptop, {"list", "2005", "3"}).find("soap"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoDevices,
                         ::testing::Values("Syncthing", "Nextcloud", "Dropbox"));

}  // namespace
}  // namespace ledgora
