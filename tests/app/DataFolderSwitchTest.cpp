// Changing the data folder while the app runs.
#include "ControllerFixture.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::CallLog;
using test::detailsOf;
using test::fileBytes;
using test::makeRecord;
using Details = std::vector<std::string>;

class DataFolderSwitch : public test::ControllerTest {
protected:
    void SetUp() override {
        other = (test::testHome() / "other").string();
        start();
        token = controller->notificationCenter().addObserver(
            NotificationName::ListPreferenceHasUpdated, nullptr,
            [this](const Notification&) { ++announced; });
    }

    // The stored data folder, as the next start reads it.
    std::string storedDataPath() const {
        auto stored = UserDefaults::load(defaults.path());
        return stored ? stored->stringForKey("DataPath") : std::string();
    }

    std::string other;
    int announced = 0;
    ObserverToken token;
};

TEST_F(DataFolderSwitch, SavesTheOldBookThenWorksOnTheNewFolder) {
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 1, 0, 10, "kept")}).empty());
    // Edited just before the switch, and not yet written.
    controller->monthListForYear(2005, 3)->addData({makeRecord(2005, 3, 2, 0, 20, "edited")});
    std::vector<std::string> opened;
    controller->addBookOpenedHandler([&](const std::string& path) { opened.push_back(path); });

    EXPECT_TRUE(controller->switchDataFolder(other).empty());
    EXPECT_EQ(controller->dataFolder(), other);
    EXPECT_EQ(storedDataPath(), other);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(opened, std::vector<std::string>{other});
    // The new folder starts with the initial lists and empty months; the old one keeps every
    // month, the one edited before the switch included.
    EXPECT_TRUE(fs::exists(other + "/Data.ledgora"));
    EXPECT_EQ(controller->categoryList().size(), 9u);
    EXPECT_TRUE(controller->monthListForYear(2005, 3)->dataListArray().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"kept", "edited"}));
    // This process holds the new folder and has let the old one go.
    EXPECT_TRUE(FolderLock::acquire(folder).ok());
    EXPECT_FALSE(FolderLock::acquire(other).ok());

    // The folder in use again: nothing happens.
    EXPECT_TRUE(controller->switchDataFolder(other).empty());
    EXPECT_EQ(announced, 1);
}

TEST_F(DataFolderSwitch, RefusesBeforeAnythingChanges) {
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 1, 0, 10, "kept")}).empty());
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // answers the folder to switch to
    };
    std::optional<FolderLock> held;
    test::FailingOps failing("rename");
    std::optional<test::InstalledFileSystemOps> installed;
    const std::vector<Case> cases = {
        {"held by another process",
         [&] {
             fs::create_directories(other);
             auto lock = FolderLock::acquire(other);
             EXPECT_TRUE(lock.ok() && lock->held());
             held.emplace(std::move(*lock));
             return other;
         }},
        {"a folder that cannot be made",
         [&] {
             const std::string file = (test::testHome() / "plain-file").string();
             EXPECT_TRUE(writeFileAtomically(file, std::vector<std::uint8_t>{'x'}).ok());
             return file + "/book";
         }},
        {"a failed save of the book in use",
         [&] {
             controller->monthListForYear(2005, 3)->addData(
                 {makeRecord(2005, 3, 2, 0, 20, "unsaved")});
             installed.emplace(failing);
             return other;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = c.prepare();
        const Errors errors = controller->switchDataFolder(target);
        installed.reset();
        held.reset();
        EXPECT_FALSE(errors.empty());
        EXPECT_EQ(controller->dataFolder(), folder);
        EXPECT_EQ(controller->defaults().stringForKey("DataPath"), folder);
        EXPECT_EQ(announced, 0);
        EXPECT_FALSE(FolderLock::acquire(folder).ok());  // still held by this book
    }
    // Nothing of the book in use was lost: the unsaved record is still to be written.
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"kept", "unsaved"}));
}

TEST_F(DataFolderSwitch, ARecordOfTheOldBookIsNotFiledIntoTheNewOne) {
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 1, 0, 10, "old")}).empty());
    const auto march = controller->monthListForYear(2005, 3);
    const RecordPtr record = march->dataListArray().front();
    ASSERT_TRUE(controller->switchDataFolder(other).empty());
    // A window that still held the old month moves the record to April.
    record->setMonth(4);
    EXPECT_TRUE(controller->monthListForYear(2005, 4)->dataListArray().empty());
    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_FALSE(fs::exists(monthFilePath(other, 2005, 4)));
}

TEST_F(DataFolderSwitch, AMonthFileOfAnotherFolderOffersThatFolder) {
    fs::create_directories(other);
    MonthDataList list(2004, 7);
    list.setDataListArray({makeRecord(2004, 7, 9, 1, 30, "elsewhere")});
    ASSERT_TRUE(writeFileAtomically(monthFilePath(other, 2004, 7), encodeMonthDataList(list)).ok());
    const std::string asked = "app.askToOpenFolder(" + other + ")";

    host.calls.clear();
    EXPECT_TRUE(controller->applicationOpenFile(monthFilePath(other, 2004, 7)));
    EXPECT_EQ(host.calls, CallLog{asked});  // declined: nothing shown, nothing changed
    EXPECT_EQ(controller->dataFolder(), folder);

    host.calls.clear();
    host.openFolder = true;
    EXPECT_TRUE(controller->applicationOpenFile(monthFilePath(other, 2004, 7)));
    EXPECT_EQ(host.calls,
              (CallLog{asked, "list.show", "list.clearExtractKey", "list.showListOfYear(2004,7)"}));
    EXPECT_EQ(controller->dataFolder(), other);
    EXPECT_EQ(detailsOf(controller->monthListForYear(2004, 7)->dataListArray()),
              Details{"elsewhere"});
}

}  // namespace
}  // namespace ledgora
