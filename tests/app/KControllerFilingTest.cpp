// Filing, deleting and moving records, and writes that fail.
#include "ControllerFixture.h"

#include "support/Files.h"

#include "store/AtomicFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using test::CallLog;
using test::contains;
using test::detailsOf;
using test::fileBytes;
using test::makeRecord;
using Details = std::vector<std::string>;

// --- Filing records ---------------------------------------------------------------------

using KControllerFiling = test::ControllerTest;

// Exercises the controller's edit path on March and April 2005, comparing the lists in memory,
// their edited flags and the files on disk. Adding records writes their months at once, while
// deleting and moving change only memory and raise the flag until saveAllEditedData or
// applicationWillTerminate writes. The failure tests break a write or lock the folder, then lift
// the fault and save again. The month must stay edited in between, since that flag carries unsaved
// records to the next save.
TEST_F(KControllerFiling, AddDataWritesEveryMonthAtOnce) {
    start();
    const RecordArray records = {makeRecord(2005, 3, 12, 0, 100, "march b"),
                                 makeRecord(2005, 4, 2, 1, 200, "april"),
                                 makeRecord(2005, 3, 5, 0, 300, "march a")};
    const auto groups = KController::assortDataArray(records);
    ASSERT_EQ(groups.size(), 2u);
    // Grouping keeps the order given, so key 200503 has day 12 before day 5. The filed list and
    // the file are in date order, which is why the later checks expect march a first.
    EXPECT_EQ(detailsOf(groups.at(200503)), (Details{"march b", "march a"}));

    EXPECT_TRUE(controller->addData(records).empty());
    expectValidBook();
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"march a", "march b"}));
    EXPECT_EQ(detailsOnDisk(2005, 4), Details{"april"});
    const auto march = controller->monthListForYear(2005, 3);
    const auto april = controller->monthListForYear(2005, 4);
    EXPECT_EQ(detailsOf(march->dataListArray()), (Details{"march a", "march b"}));
    EXPECT_EQ(detailsOf(april->dataListArray()), Details{"april"});
    EXPECT_FALSE(march->isEdited());
    EXPECT_FALSE(april->isEdited());
}

TEST_F(KControllerFiling, ADeletedRecordStaysOnDiskUntilTheMonthsAreSaved) {
    start();
    const RecordPtr gone = makeRecord(2005, 3, 10, 0, 100, "gone");
    const RecordPtr kept = makeRecord(2005, 3, 12, 0, 200, "kept");
    ASSERT_TRUE(controller->addData({gone, kept}).empty());
    const auto march = controller->monthListForYear(2005, 3);

    controller->deleteData({gone});
    expectValidBook();
    EXPECT_EQ(detailsOf(march->dataListArray()), Details{"kept"});
    EXPECT_TRUE(march->isEdited());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"gone", "kept"}));

    // What the list window still holds is committed before the months are written.
    controller->showListWindow();
    // The hook changes the summary during termination. Finding that text in the file below shows
    // that the window was saved first; had March been written earlier, the change would be missing
    // from disk.
    host.list->onSave = [&] { march->setSummary("typed in the list window"); };
    EXPECT_TRUE(controller->applicationWillTerminate().empty());
    EXPECT_FALSE(march->isEdited());
    // Decodes the file itself, because the controller would hand back the cached march object,
    // which proves nothing about the disk.
    const auto stored = decodeMonthDataList(fileBytes(monthPath(2005, 3)));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(detailsOf((*stored)->dataListArray()), Details{"kept"});
    EXPECT_EQ((*stored)->summary(), "typed in the list window");
}

TEST_F(KControllerFiling, MovingIntoTheListThatHoldsTheRecordDoesNothing) {
    start();
    const RecordPtr record = makeRecord(2005, 3, 10, 0, 100, "stays");
    ASSERT_TRUE(controller->addData({record}).empty());
    const auto march = controller->monthListForYear(2005, 3);
    int posts = 0;
    const ObserverToken token = controller->notificationCenter().addObserver(
        NotificationName::DataListHasChanged, nullptr, [&](const Notification&) { ++posts; });

    // The record's own date picks the destination, and the list passed is the one it is in now.
    // Both are March 2005 here, so there is nothing to move, announce or mark as edited.
    controller->moveData(record, *march);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(march->isEdited());
    EXPECT_EQ(march->dataListArray(), RecordArray{record});
}

TEST_F(KControllerFiling, AMonthChangedFrom3To4AndMovedLeavesTheRecordOnlyInApril) {
    start();
    const RecordPtr moved = makeRecord(2005, 3, 10, 0, 100, "moved");
    const RecordPtr stays = makeRecord(2005, 3, 11, 0, 200, "stays");
    ASSERT_TRUE(controller->addData({moved, stays}).empty());
    const auto march = controller->monthListForYear(2005, 3);

    // As the list window does after the user typed the new month.
    moved->setMonth(4);
    // April is chosen from the record's month, already 4; march is passed as the list to take it
    // out of.
    controller->moveData(moved, *march);
    expectValidBook();
    const auto april = controller->monthListForYear(2005, 4);
    EXPECT_EQ(march->dataListArray(), RecordArray{stays});
    EXPECT_EQ(april->dataListArray(), RecordArray{moved});
    // The amounts were 100 and 200, so the totals show the moved record counted once, in April
    // alone.
    EXPECT_DOUBLE_EQ(march->grandTotal(), 200.0f);
    EXPECT_DOUBLE_EQ(april->grandTotal(), 100.0f);
    EXPECT_TRUE(march->isEdited());
    EXPECT_TRUE(april->isEdited());
    // Neither is written at once.
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"moved", "stays"}));
    EXPECT_FALSE(fs::exists(monthPath(2005, 4)));

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"stays"});
    EXPECT_EQ(detailsOnDisk(2005, 4), Details{"moved"});
}

// --- A write that fails -----------------------------------------------------------------

using test::FailingOps;
using test::hasTemporaryFiles;

class KControllerFailedWrite : public test::ControllerTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(KControllerFailedWrite, KeepsTheMonthEditedNamesTheFileAndALaterSaveWrites) {
    start();
    const std::string path = monthPath(2005, 3);
    ASSERT_TRUE(controller->addData({makeRecord(2005, 3, 10, 0, 100, "first")}).empty());
    const std::vector<std::uint8_t> before = fileBytes(path);
    {
        // The replaced operations last only until the closing brace, so the checks and the second
        // save below run on the real file system.
        FailingOps ops(GetParam());
        const test::InstalledFileSystemOps installed(ops);
        const Errors errors = controller->addData({makeRecord(2005, 3, 11, 0, 200, "second")});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].path, path);
    }
    EXPECT_TRUE(consoleMentions(path));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(hasTemporaryFiles(folder));
    const auto march = controller->monthListForYear(2005, 3);
    // The second record is only in memory now. If a failed write cleared the flag, the next save
    // would skip the month and the record would be lost on exit.
    EXPECT_TRUE(march->isEdited());
    EXPECT_EQ(detailsOf(march->dataListArray()), (Details{"first", "second"}));

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_FALSE(march->isEdited());
    EXPECT_EQ(detailsOnDisk(2005, 3), (Details{"first", "second"}));
}

INSTANTIATE_TEST_SUITE_P(Calls, KControllerFailedWrite, testing::Values("write", "fsync", "rename"),
                         [](const testing::TestParamInfo<std::string>& param) {
                             // The string becomes the end of the test's name, where GoogleTest
                             // takes only letters, digits and underscores, so a new value has to
                             // keep to those.
                             return param.param;
                         });

TEST_F(KControllerFiling, AReadOnlyFolderKeepsTheMonthEditedUntilItCanBeWritten) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    start();
    // Read and execute let the folder be listed and entered, but without write permission no file
    // can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const Errors errors = controller->addData({makeRecord(2005, 3, 10, 0, 100, "kept")});
    // Permissions come back before the first ASSERT, which on failure would leave the test with
    // the folder still locked.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, monthPath(2005, 3));
    EXPECT_TRUE(controller->monthListForYear(2005, 3)->isEdited());

    EXPECT_TRUE(controller->saveAllEditedData().empty());
    EXPECT_EQ(detailsOnDisk(2005, 3), Details{"kept"});
}

}  // namespace
}  // namespace ledgora
