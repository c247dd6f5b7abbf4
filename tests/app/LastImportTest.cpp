// Undo Import at the level of the controller: the last import of a data folder outlives the
// run, gives the book back byte for byte, and is forgotten once its undo would take back
// something else.
#include "ControllerFixture.h"
#include "support/Files.h"

#include "app/LastImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::makeRecord;

// The book's own files (not the backups, the lock or a journal), by name.
std::map<std::string, std::string> bookFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
            files[entry.path().filename().string()] = test::contentsOf(entry.path().string());
        }
    }
    return files;
}

class LastImportTest : public test::ControllerTest {
protected:
    void SetUp() override { start(); }

    // Files `count` records into March 2005 as an import; answers its snapshot.
    std::uint64_t importSome(int count) {
        RecordArray records;
        for (int i = 0; i < count; ++i) {
            records.push_back(
                makeRecord(2005, 3, 10 + i, 1, 5.f + static_cast<float>(i), "imported"));
        }
        const auto filed = controller->importRecords(records);
        EXPECT_TRUE(filed) << filed.error().describe();
        return filed ? filed->sequence : 0;
    }

    // Ends the run and starts the next one on the defaults as they are on disk.
    void restart() {
        controller.reset();
        auto stored = UserDefaults::load(defaults.path());
        ASSERT_TRUE(stored) << stored.error().describe();
        defaults = std::move(*stored);
        start();
    }
};

TEST_F(LastImportTest, OutlivesARestartAndGivesTheBookBackByteForByte) {
    EXPECT_FALSE(controller->lastImport());
    EXPECT_FALSE(controller->validateMenuItem(MenuCommand::UndoImport));
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 1, 0, 800, "Rent")}).empty());
    const auto before = bookFiles(folder);

    const std::uint64_t snapshot = importSome(3);
    EXPECT_EQ(controller->lastImport(), (LastImport{snapshot, 3}));
    EXPECT_TRUE(controller->validateMenuItem(MenuCommand::UndoImport));
    EXPECT_NE(bookFiles(folder), before);

    // Written to the defaults by the import itself: a run that ends without saving them
    // (a kill) leaves it for the next.
    restart();
    EXPECT_EQ(controller->lastImport(), (LastImport{snapshot, 3}));
    const auto undone = controller->undoLastImport();
    ASSERT_TRUE(undone) << undone.error().describe();
    EXPECT_EQ(bookFiles(folder), before);
    EXPECT_EQ(controller->monthListForYear(2005, 3)->dataListArray().size(), 1u);

    // Done once: nothing is left to undo, in this run or the next.
    EXPECT_FALSE(controller->lastImport());
    EXPECT_FALSE(controller->validateMenuItem(MenuCommand::UndoImport));
    EXPECT_FALSE(controller->undoLastImport());
    restart();
    EXPECT_FALSE(controller->lastImport());
    EXPECT_FALSE(storedLastImport(defaults, folder));
}

TEST_F(LastImportTest, IsForgottenOnceItsUndoWouldTakeBackSomethingElse) {
    const std::string other = (test::testHome() / "other").string();
    struct Case {
        const char* name;
        std::function<void(std::uint64_t snapshot)> after;
    };
    const Case cases[] = {
        {"restored from a backup since",
         [&](std::uint64_t snapshot) { ASSERT_TRUE(controller->restoreSnapshot(snapshot)); }},
        // As ledgora-cli import does, through the book.
        {"another import since, not through the controller",
         [&](std::uint64_t) {
             ASSERT_TRUE(controller->book().importRecords({makeRecord(2005, 4, 1, 1, 9, "cli")}));
         }},
        {"its snapshot pruned by later ones",
         [&](std::uint64_t) {
             for (std::size_t i = 0; i < kSnapshotsKept; ++i) {
                 ASSERT_TRUE(controller->resaveAllDataFile().empty());
             }
         }},
        {"the data folder switched to another",
         [&](std::uint64_t) { ASSERT_TRUE(controller->switchDataFolder(other).empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t snapshot = importSome(2);
        ASSERT_EQ(controller->lastImport(), (LastImport{snapshot, 2}));
        c.after(snapshot);
        EXPECT_FALSE(controller->lastImport());
        EXPECT_FALSE(controller->validateMenuItem(MenuCommand::UndoImport));
        EXPECT_FALSE(controller->undoLastImport());
        // The next start drops what can no longer be undone from the defaults.
        restart();
        EXPECT_FALSE(storedLastImport(defaults, folder));
        if (controller->dataFolder() != folder) {
            // Back on the first folder: the import stays forgotten.
            ASSERT_TRUE(controller->switchDataFolder(folder).empty());
            EXPECT_FALSE(controller->lastImport());
        }
    }
}

TEST(LastImportDefaults, AreKeptPerFolderNamedAnyWay) {
    const std::string folder = (test::testHome() / "book").string();
    fs::create_directories(folder);
    UserDefaults defaults;
    rememberLastImport(defaults, folder, LastImport{7, 12});
    rememberLastImport(defaults, (test::testHome() / "other").string(), LastImport{3, 1});
    EXPECT_EQ(storedLastImport(defaults, folder + "/"), (LastImport{7, 12}));
    EXPECT_EQ(storedLastImport(defaults, folder + "/../book"), (LastImport{7, 12}));
    EXPECT_TRUE(forgetLastImport(defaults, folder));
    EXPECT_FALSE(forgetLastImport(defaults, folder));
    EXPECT_FALSE(storedLastImport(defaults, folder));
    EXPECT_EQ(storedLastImport(defaults, (test::testHome() / "other").string()),
              (LastImport{3, 1}));
    // A hand-edited entry that is no import is none.
    defaults.set("LGRLastImports", PlistValue(PlistDict{{folder, PlistValue("twelve")}}));
    EXPECT_FALSE(storedLastImport(defaults, folder));
}

}  // namespace
}  // namespace ledgora
