// The scan of a data folder that others can put things in: entries named like month files that
// are FIFOs, devices, folders or links, mixed at random with real months.
#include "ControllerFixture.h"

#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::detailsOf;
using test::makeRecord;

enum class Entry {
    Month,
    LinkedMonth,
    Fifo,
    LinkToDevZero,
    LinkToFifo,
    Folder,
    DanglingLink,
    LinkToFolder,
};
constexpr int kEntryKinds = 8;

bool isHostile(Entry entry) {
    return entry != Entry::Month && entry != Entry::LinkedMonth;
}

class HostileFolderScan : public test::ControllerTest {
protected:
    void make(Entry entry, int month) {
        const std::string path = monthPath(2005, month);
        const std::string elsewhere = (test::testHome() / "elsewhere").string();
        fs::create_directories(elsewhere);
        const std::string aside = elsewhere + "/" + std::to_string(month);
        switch (entry) {
            case Entry::Month:
                writeMonthFile(2005, month, {makeRecord(2005, month, 1, 0, 1, nameOf(month))});
                break;
            case Entry::LinkedMonth:
                writeMonthFile(2005, month, {makeRecord(2005, month, 1, 0, 1, nameOf(month))});
                fs::rename(path, aside);
                fs::create_symlink(aside, path);
                break;
            case Entry::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Entry::LinkToDevZero:
                fs::create_symlink("/dev/zero", path);
                break;
            case Entry::LinkToFifo:
                ASSERT_EQ(::mkfifo(aside.c_str(), 0600), 0);
                fs::create_symlink(aside, path);
                break;
            case Entry::Folder:
                fs::create_directory(path);
                break;
            case Entry::DanglingLink:
                fs::create_symlink(aside + "-missing", path);
                break;
            case Entry::LinkToFolder:
                fs::create_directories(aside + "-folder");
                put(aside + "-folder/keep", "kept");
                fs::create_symlink(aside + "-folder", path);
                break;
        }
    }
    // Names the store gives its temporary files, planted as links to files elsewhere: the
    // start-up clean-up removes the links, never what they lead to.
    void plantTemporaryLinks(int count) {
        const fs::path elsewhere = test::testHome() / "elsewhere";
        for (int i = 0; i < count; ++i) {
            const std::string target = (elsewhere / ("precious " + std::to_string(i))).string();
            put(target, "precious");
            fs::create_symlink(target, folder + "/.ledgora-tmp-" + std::to_string(i) +
                                           "-Data_2005_" + std::to_string(i + 1) + ".Ledgora");
        }
    }
    static void put(const std::string& path, std::string_view text) {
        ASSERT_TRUE(
            writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end())).ok());
    }
    // Every entry below `root` (links not followed) with its content.
    static std::map<std::string, std::string> treeOf(const fs::path& root) {
        std::map<std::string, std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = fs::relative(entry.path(), root).string();
            if (entry.is_symlink()) {
                tree[name] = "-> " + fs::read_symlink(entry.path()).string();
            } else if (entry.is_regular_file()) {
                const FileContents contents = readWholeFile(entry.path().string());
                tree[name] = std::string(contents.bytes.begin(), contents.bytes.end());
            } else {
                tree[name] = entry.is_directory() ? "/" : "other";
            }
        }
        return tree;
    }
    static std::string nameOf(int month) { return "month " + std::to_string(month); }
};

// Property: whatever the mix, the scan ends; every real month (linked or not) is read with its
// record, and no hostile entry yields a record. Neither the start, the scan nor a record filed
// into every month changes anything outside the data folder.
TEST_F(HostileFolderScan, EndsAndReadsExactlyTheRealMonths) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        controller.reset();
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
        fs::remove_all(test::testHome() / "elsewhere");
        std::mt19937 random(seed);
        std::map<int, Entry> entries;
        for (int month = 1; month <= 12; ++month) {
            if (random() % 3 != 0) {
                entries[month] = static_cast<Entry>(random() % kEntryKinds);
                make(entries[month], month);
            }
        }

        plantTemporaryLinks(static_cast<int>(random() % 3));
        const fs::path elsewhere = test::testHome() / "elsewhere";
        fs::create_directories(elsewhere);
        const auto outside = treeOf(elsewhere);

        start();
        std::map<int, std::vector<std::string>> read;
        for (const auto& list : controller->dataLists()) {
            if (list->year() == 2005 && list->month() >= 1 && list->month() <= 12) {
                read[list->month()] = detailsOf(list->dataListArray());
            }
        }
        for (const auto& [month, entry] : entries) {
            SCOPED_TRACE(month);
            if (isHostile(entry)) {
                EXPECT_TRUE(read[month].empty());
            } else {
                EXPECT_EQ(read[month], std::vector<std::string>{nameOf(month)});
            }
        }
        for (int month = 1; month <= 12; ++month) {
            [[maybe_unused]] const Errors filed =
                controller->addData({makeRecord(2005, month, 2, 0, 1, "filed")});
        }
        ASSERT_TRUE(controller->saveAllEditedData().empty());
        EXPECT_EQ(treeOf(elsewhere), outside);
    }
}

// A kept version or snapshot file that is a link to a file elsewhere (here a month archive the
// user keeps outside the book) is not restored through the link.
TEST_F(HostileFolderScan, ARestoreDoesNotFollowALinkPlantedInTheBackups) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "in the book")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 0, 1, "april")});
    start();
    ASSERT_TRUE(controller->backups().takeSnapshot("test").ok());
    const fs::path elsewhere = test::testHome() / "elsewhere.Ledgora";
    fs::rename(monthPath(2005, 4), elsewhere);
    const std::string snapshot = controller->backups().snapshots().at(0).path;
    fs::remove(snapshot + "/Data_2005_3.Ledgora");
    fs::create_symlink(elsewhere, snapshot + "/Data_2005_3.Ledgora");
    const fs::path versions = fs::path(folder) / ".ledgora-backups/months/Data_2005_3";
    fs::create_directories(versions);
    fs::create_symlink(elsewhere, versions / "000001-20050315T000000Z.Ledgora");

    EXPECT_FALSE(controller->restoreMonthVersion(2005, 3, std::nullopt).ok());
    EXPECT_FALSE(controller->restoreSnapshot(1).ok());
    EXPECT_EQ(detailsOnDisk(2005, 3), std::vector<std::string>{"in the book"});
}

}  // namespace
}  // namespace ledgora
