// Converting categories and payways, and putting backups back.
#include "ControllerFixture.h"

#include "store/MonthFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::CallLog;
using test::contains;
using test::detailsOf;
using test::fileBytes;
using test::makeRecord;
using Details = std::vector<std::string>;

// --- Conversion -------------------------------------------------------------------------

using KControllerConversion = test::ControllerTest;

TEST_F(KControllerConversion, EveryRecordIsConvertedExactlyOnce) {
    // Each file also holds a record of the month before, which decoding moves there; in most
    // listing orders some month is read before the file that moves a record into it.
    std::map<std::string, int> expected;
    // For month 4 this writes April's file with "own 4" and "3, in 4", the latter dated March. The
    // early records thus belong to months 3 to 8, and March has no file of its own at the start.
    // One pass takes category 1 to 2 and 2 to 3; a second pass over the same record would take 1
    // on to 3.
    for (int month = 4; month <= 9; ++month) {
        const std::string own = "own " + std::to_string(month);
        const std::string early = std::to_string(month - 1) + ", in " + std::to_string(month);
        writeMonthFile(
            2005, month,
            {makeRecord(2005, month, 1, 1, 1, own), makeRecord(2005, month - 1, 2, 2, 1, early)});
        expected[own] = 2;
        expected[early] = 3;
    }
    writeMonthFile(2005, 10, {makeRecord(2005, 10, 5, 0, 1, "october")});
    // Category 0 is not in the conversion map, so this record must come through unchanged.
    expected["october"] = 0;
    start();
    // A month in the cache that has no file yet.
    controller->monthListForYear(2005, 12)->addData({makeRecord(2005, 12, 6, 3, 1, "december")});
    // Makes sure December exists in memory alone, so the file read back later can only come from
    // the conversion.
    ASSERT_FALSE(fs::exists(monthPath(2005, 12)));
    expected["december"] = 4;

    // A chain, so that converting a record twice would show as well as missing it.
    EXPECT_TRUE(controller->convertCategory({{1, 2}, {2, 3}, {3, 4}}).empty());
    expectValidBook();

    std::map<std::string, int> inMemory;
    std::map<std::string, int> onDisk;
    // March is here through the record moved out of April's file, December through the cache.
    // November is left out because nothing was filed in it.
    for (const int month : {3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(month);
        const auto list = controller->monthListForYear(2005, month);
        EXPECT_FALSE(list->isEdited());
        for (const RecordPtr& record : list->dataListArray()) {
            inMemory[record->details()] = record->category();
        }
        const auto stored = recordsOnDisk(2005, month);
        ASSERT_TRUE(stored);
        for (const RecordPtr& record : *stored) {
            // The early records must now be stored in the file of their own month, not in the one
            // they were first written to.
            EXPECT_EQ(record->month(), month);
            onDisk[record->details()] = record->category();
        }
    }
    // Comparing whole maps catches a lost or unexpected record as well as a wrong category.
    EXPECT_EQ(inMemory, expected);
    EXPECT_EQ(onDisk, expected);
}

TEST_F(KControllerConversion, PaywaysAreConvertedInEveryMonth) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "march", 1)});
    writeMonthFile(2006, 1, {makeRecord(2006, 1, 1, 0, 1, "january", 0)});
    start();
    // Every window hears of it, to show the records as they are now.
    int announced = 0;
    const ObserverToken token = controller->notificationCenter().addObserver(
        NotificationName::ListPreferenceHasUpdated, nullptr,
        [&](const Notification&) { ++announced; });
    EXPECT_TRUE(controller->convertPayway({{0, 1}, {1, 0}}).empty());
    EXPECT_EQ(recordsOnDisk(2005, 3)->front()->payway(), 0);
    EXPECT_EQ(recordsOnDisk(2006, 1)->front()->payway(), 1);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(controller->convertCategory({{0, 2}}).empty());
    EXPECT_EQ(announced, 2);
}

TEST_F(KControllerConversion, AMonthOnlyLookedAtIsNotWrittenByAConversion) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "march")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 1, 1, "april")});
    start();
    // A window showed June, which has no file, and April, whose records keep their category.
    ASSERT_NE(controller->monthListForYear(2005, 6), nullptr);
    ASSERT_NE(controller->monthListForYear(2005, 4), nullptr);
    const auto april = fileBytes(monthPath(2005, 4));
    EXPECT_TRUE(controller->convertCategory({{0, 2}}).empty());
    EXPECT_EQ(recordsOnDisk(2005, 3)->front()->category(), 2);
    EXPECT_FALSE(fs::exists(monthPath(2005, 6)));
    EXPECT_EQ(fileBytes(monthPath(2005, 4)), april);
}

// --- Backups and restoring ---------------------------------------------------------------

using KControllerBackups = test::ControllerTest;

TEST_F(KControllerBackups,
       AnAtOnceWriteAfterAMoveOutWritesBothMonthsSoTheRecordIsNeverOnlyInMemory) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "moving")});
    start();
    const auto march = controller->monthListForYear(2005, 3);
    const RecordPtr moving = march->dataListArray().front();
    // The month is changed before the move because moveData gets only the record and the list it
    // leaves; the record's own month leads it to April.
    moving->setMonth(4);
    controller->moveData(moving, *march);
    // Written alone, March would lose the record while April waits in memory for the save.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 0, 1, "new")}).empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"new"});
    EXPECT_EQ(detailsOnDisk(2005, 4), Details{"moving"});
    // The add concerned March alone, so a clean April shows that it was written along with it.
    EXPECT_FALSE(controller->monthListForYear(2005, 4)->isEdited());
}

TEST_F(KControllerBackups, ARestoredVersionReplacesTheMonthAndCanItselfBeUndone) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 0, 1, "first")});
    start();
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 0, 1, "second")}).empty());
    const auto march = controller->monthListForYear(2005, 3);
    march->deleteData(march->dataListArray());
    ASSERT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{});
    // Each write over an existing file kept the content it replaced: the add kept "first", and
    // saving the emptied month kept "first" and "second". The oldest version comes first in this
    // list.
    const std::vector<BackupVersion> versions =
        controller->backups().versionsOf("Data_2005_3.Ledgora");
    ASSERT_EQ(versions.size(), 2u);

    // Without a sequence number the newest version is taken, here the one with both records.
    const auto restored = controller->restoreMonthVersion(2005, 3, std::nullopt);
    ASSERT_TRUE(restored.ok()) << restored.error().describe();
    EXPECT_EQ(restored->sequence, versions.back().sequence);
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"first", "second"}));
    EXPECT_EQ(detailsOf(controller->monthListForYear(2005, 3)->dataListArray()),
              (Details{"first", "second"}));

    // The emptied month it replaced is the newest version now.
    ASSERT_TRUE(controller->restoreMonthVersion(2005, 3, std::nullopt).ok());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{});
    // The list was fetched before the two restores, yet its oldest sequence number still finds the
    // same version: restoring adds versions and does not renumber them.
    ASSERT_TRUE(controller->restoreMonthVersion(2005, 3, versions.front().sequence).ok());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"first"});

    // No version has number 99, and the error names the month's file that was to be restored.
    const auto missing = controller->restoreMonthVersion(2005, 3, 99);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().path, monthPath(2005, 3));
}

TEST_F(KControllerBackups, AConversionIsUndoneAsOneStepAndBackupsAreNeverReadAsMonths) {
    writeMonthFile(2005, 3, {makeRecord(2005, 3, 1, 1, 1, "march")});
    writeMonthFile(2005, 4, {makeRecord(2005, 4, 1, 1, 1, "april")});
    start();
    // This write keeps the one month version counted further down, so a conversion that kept its
    // own would raise that count.
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 2, 1, 1, "added")}).empty());
    ASSERT_TRUE(controller->convertCategory({{1, 2}}).empty());
    ASSERT_EQ(recordsOnDisk(2005, 4)->front()->category(), 2);

    const std::vector<Snapshot> snapshots = controller->backups().snapshots();
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].reason, "convert-categories");
    // The conversion kept no month versions of its own: the snapshot holds the folder.
    EXPECT_EQ(controller->backups().versionsOf("Data_2005_3.Ledgora").size(), 1u);

    // The result describes the snapshot taken of the converted folder just before the restore,
    // which is what lets the restore be undone below.
    const auto before = controller->restoreSnapshot(snapshots[0].sequence);
    ASSERT_TRUE(before.ok()) << before.error().describe();
    for (const int month : {3, 4}) {
        SCOPED_TRACE(month);
        const auto stored = recordsOnDisk(2005, month);
        ASSERT_TRUE(stored);
        for (const RecordPtr& record : *stored) {
            EXPECT_EQ(record->category(), 1);
        }
        // The months in memory must go back too; a list still holding category 2 could be saved
        // over the restored file.
        for (const RecordPtr& record : controller->monthListForYear(2005, month)->dataListArray()) {
            EXPECT_EQ(record->category(), 1);
        }
    }
    // Restoring the snapshot taken before the restore converts again.
    ASSERT_TRUE(controller->restoreSnapshot(before->sequence).ok());
    EXPECT_EQ(recordsOnDisk(2005, 4)->front()->category(), 2);

    // Only the data folder's own entries are months.
    const std::string planted = controller->backups().folder() + "/Data_2007_1.Ledgora";
    // Plants a readable month under a valid month name inside the backup folder. A scan that went
    // into subfolders would list 2007, and the payway conversion would turn its 0 into 1.
    fs::copy_file(monthPath(2005, 3), planted);
    for (const auto& list : controller->dataLists()) {
        EXPECT_EQ(list->year(), 2005);
    }
    EXPECT_TRUE(controller->convertPayway({{0, 1}}).empty());
    EXPECT_EQ(decodeMonthDataList(fileBytes(planted)).value()->dataListArray().front()->payway(),
              0);
}

}  // namespace
}  // namespace ledgora
