// Other devices' changes: the names sync engines give their conflict copies, the record-by-
// record merge of a month's two versions, and the merge of a copy into the book.
#include "support/Records.h"
#include "support/TestEnvironment.h"

#include "app/Book.h"
#include "app/Merge.h"
#include "app/SyncConflicts.h"
#include "app/SyncMerge.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

namespace ledgora {
namespace {

namespace fs = std::filesystem;
using Kind = MergeChange::Kind;
using Records = std::vector<RecordValues>;

// Makes a record of March 2005. Details and amount come before category here, unlike in
// test::makeRecord, so arguments cannot be carried over from one to the other.
RecordValues rec(int date, std::string details, float amount, int category = 0, int payway = 0) {
    return {2005, 3, date, category, std::move(details), amount, payway};
}

// --- Names -------------------------------------------------------------------------------

TEST(ConflictNames, EveryEnginesNameIsKnownAndNeverReadAsAMonth) {
    struct Case {
        std::string name;
        std::string original;  // empty: not a conflict copy of ours
        std::string engine;
        std::string device;
    };
    // A time after the date tells Nextcloud's form from Dropbox's where the words are the same.
    // The refused names each break one rule: month 13 does not exist, 03 is padded, 2025031 is a
    // digit short, and a conflicted copy without a date matches no engine.
    const std::vector<Case> cases = {
        {"Data_2025_3.sync-conflict-20250314-101502-ABCDEF7.Ledgora", "Data_2025_3.Ledgora",
         "Syncthing", "ABCDEF7"},
        {"Data.sync-conflict-20250314-101502-Q2ZXY7K.ledgora", "Data.ledgora", "Syncthing",
         "Q2ZXY7K"},
        {"Data_2025_12 (conflicted copy 2025-03-14 101502).Ledgora", "Data_2025_12.Ledgora",
         "Nextcloud", ""},
        {"Data_2025_3 (conflicted copy alice 2025-03-14 101502).Ledgora", "Data_2025_3.Ledgora",
         "Nextcloud", "alice"},
        {"Data (conflicted copy 2025-03-14 101502).ledgora", "Data.ledgora", "Nextcloud", ""},
        {"Data_2025_3_conflict-20250314-101502.Ledgora", "Data_2025_3.Ledgora", "ownCloud", ""},
        {"Data_2025_3 (Laptop's conflicted copy 2025-03-14).Ledgora", "Data_2025_3.Ledgora",
         "Dropbox", "Laptop"},
        {"Data_2025_3 (Jo Ann's conflicted copy 2025-03-14 (1)).Ledgora", "Data_2025_3.Ledgora",
         "Dropbox", "Jo Ann"},
        {"Data (conflicted copy 2025-03-14).ledgora", "Data.ledgora", "Dropbox", ""},
        // Not copies of the book's files, or not as the engines name them.
        {"Data_2025_3.Ledgora", "", "", ""},
        {"Data_2025_13.sync-conflict-20250314-101502-ABCDEF7.Ledgora", "", "", ""},
        {"Data_2025_03.sync-conflict-20250314-101502-ABCDEF7.Ledgora", "", "", ""},
        {"Notes.sync-conflict-20250314-101502-ABCDEF7.txt", "", "", ""},
        {"Data_2025_3.sync-conflict-2025031-101502-ABCDEF7.Ledgora", "", "", ""},
        {"Data_2025_3 (conflicted copy).Ledgora", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto copy = conflictCopyOfName(c.name);
        if (c.original.empty()) {
            EXPECT_FALSE(copy);
            continue;
        }
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->original, c.original);
        EXPECT_EQ(copy->engine, c.engine);
        EXPECT_EQ(copy->device, c.device);
        // Data.ledgora holds the settings and belongs to no month; the other originals are month
        // files.
        EXPECT_EQ(copy->month.has_value(), c.original != "Data.ledgora");
        // The folder scan takes a month from a file's name: a copy's name gives none.
        EXPECT_FALSE(monthOfFileName(c.name));
    }
    // Each pattern brings its own example, which must be built on Data_2025_3.Ledgora and be
    // recognised as that pattern's engine. A new pattern whose example is caught by another
    // engine's pattern fails here.
    for (const ConflictNamePattern& pattern : conflictNamePatterns()) {
        SCOPED_TRACE(pattern.example);
        const auto copy = conflictCopyOfName(pattern.example);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->engine, pattern.engine);
        EXPECT_EQ(copy->original, "Data_2025_3.Ledgora");
    }
}

// --- The merge of two versions -----------------------------------------------------------

TEST(MonthMerge, ThreeWayCases) {
    const RecordValues rice = rec(1, "rice", 300);
    const RecordValues bread = rec(2, "bread", 200);
    const RecordValues milk = rec(3, "milk", 150);
    const MonthSide ancestor{{rice, bread, milk}, ""};
    // The expected kinds count changes, not records: a conflict that keeps two versions of the
    // rice is one change.
    struct Case {
        std::string name;
        Records file;
        Records copy;
        Records merged;  // sorted
        std::map<Kind, std::size_t> kinds;
    };
    const RecordValues tea = rec(4, "tea", 90);
    const RecordValues soap = rec(5, "soap", 400);
    // The variants differ from their ancestor in a single field, so the merge has to pair them
    // with it and report one Changed, not a Removed and an Added.
    RecordValues rice320 = rice;
    rice320.amount = 320;
    RecordValues rice310 = rice;
    rice310.amount = 310;
    RecordValues rye = bread;
    rye.details = "rye bread";
    const std::vector<Case> cases = {
        {"add/add",
         {rice, bread, milk, tea},
         {rice, bread, milk, soap},
         {rice, bread, milk, tea, soap},
         {{Kind::Added, 2}}},
        {"the same add on both sides once",
         {rice, bread, milk, tea},
         {rice, bread, milk, tea},
         {rice, bread, milk, tea},
         {{Kind::Added, 1}}},
        {"add/delete",
         {rice, bread, milk, tea},
         {rice, bread},
         {rice, bread, tea},
         {{Kind::Added, 1}, {Kind::Removed, 1}}},
        {"deleted on both sides",
         {rice, bread},
         {rice, bread},
         {rice, bread},
         {{Kind::Removed, 2}}},
        {"edit on one side",
         {rice320, bread, milk},
         {rice, bread, milk},
         {rice320, bread, milk},
         {{Kind::Changed, 1}}},
        {"the same edit on both sides",
         {rice320, bread, milk},
         {rice320, bread, milk},
         {rice320, bread, milk},
         {{Kind::Changed, 1}}},
        {"edits of other records",
         {rice320, bread, milk},
         {rice, rye, milk},
         {rice320, rye, milk},
         {{Kind::Changed, 2}}},
        {"different edits of one record: both kept",
         {rice320, bread, milk},
         {rice310, bread, milk},
         {rice320, rice310, bread, milk},
         {{Kind::Conflict, 1}}},
        {"edited on one side, deleted on the other: the edit kept",
         {rice320, bread, milk},
         {bread, milk},
         {rice320, bread, milk},
         {{Kind::Conflict, 1}}},
        // A record moved to April leaves March's file on that side only: March deletes it
        // (April's file holds it), unless the other side edited it.
        {"moved to another month on one side",
         {bread, milk},
         {rice, bread, milk, soap},
         {bread, milk, soap},
         {{Kind::Removed, 1}, {Kind::Added, 1}}},
        {"a repeated record added once more on one side",
         {rice, rice, bread, milk},
         {rice, bread, milk},
         {rice, rice, bread, milk},
         {{Kind::Added, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notes are empty on all three sides, so only the records decide the outcome.
        const MonthMerge merge = mergeMonth(ancestor, {c.file, ""}, {c.copy, ""});
        Records got = merge.records;
        Records want = c.merged;
        // Sorted on both sides because the cases do not fix the order of records within one day,
        // such as the rice at 320 and at 310. The order by date is checked separately on the
        // unsorted result.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // A kind that did not occur has no entry, so comparing the whole map also catches changes
        // of a kind the case does not expect.
        std::map<Kind, std::size_t> kinds;
        for (const MergeChange& change : merge.changes) {
            ++kinds[change.kind];
        }
        EXPECT_EQ(kinds, c.kinds);
        // Additions, removals and one-sided edits leave a merge clean; a conflict does not.
        EXPECT_EQ(merge.clean(), !c.kinds.contains(Kind::Conflict));
        EXPECT_TRUE(std::is_sorted(
            merge.records.begin(), merge.records.end(),
            [](const RecordValues& a, const RecordValues& b) { return a.date < b.date; }));
    }
}

TEST(MonthMerge, WithoutAnAncestorTheUnionWithOneSidedRecordsForReview) {
    const RecordValues rice = rec(1, "rice", 300);
    const RecordValues bread = rec(2, "bread", 200);
    // Repeated records are counted, not collapsed: the file has bread twice and the copy once, so
    // the union holds two. The one-sided records are the rice, the second bread and the soap,
    // which gives three to review.
    const MonthMerge merge =
        mergeMonth(std::nullopt, {{rice, bread, bread}, ""}, {{bread, rec(9, "soap", 4)}, ""});
    EXPECT_EQ(merge.records, (Records{rice, bread, bread, rec(9, "soap", 4)}));
    ASSERT_EQ(merge.count(Kind::Review), 3u);
    EXPECT_FALSE(merge.hasAncestor);
    EXPECT_FALSE(merge.clean());
    // The third change is the soap, the one record that only the copy has.
    EXPECT_EQ(merge.changes[2].side, MergeSide::Copy);
}

TEST(MonthMerge, NotesAChangeWinsOverNoneAndTwoChangesAreBothKept) {
    struct Case {
        std::optional<std::string> ancestor;
        std::string file, copy, merged;
        bool conflict;
    };
    // With an ancestor, a side that still equals it gives way to the other. When both differ, the
    // two notes are joined by an empty line, the file's first. Without an ancestor, an empty note
    // gives way, and so does one contained in the other, as "paid" is in "paid and booked".
    const std::vector<Case> cases = {
        {"trip", "trip", "trip to Kyoto", "trip to Kyoto", false},
        {"trip", "trip, paid", "trip", "trip, paid", false},
        {"trip", "paid", "booked", "paid\n\nbooked", true},
        {std::nullopt, "", "booked", "booked", false},
        {std::nullopt, "paid", "booked", "paid\n\nbooked", true},
        {std::nullopt, "paid", "paid and booked", "paid and booked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " | " + c.copy);
        // No ancestor and an ancestor with an empty note are different inputs, so the optional is
        // passed on as it is.
        const auto ancestor = c.ancestor ? std::optional(MonthSide{{}, *c.ancestor}) : std::nullopt;
        const MonthMerge merge = mergeMonth(ancestor, {{}, c.file}, {{}, c.copy});
        EXPECT_EQ(merge.note, c.merged);
        EXPECT_EQ(merge.noteConflict, c.conflict);
    }
}

// The kept versions are this device's saves: the ancestor is the one before it parted.
TEST(MonthMerge, TheAncestorIsTheVersionWhereTheTwoParted) {
    const RecordValues rice = rec(1, "rice", 300);
    const RecordValues bread = rec(2, "bread", 200);
    const RecordValues milk = rec(3, "milk", 150);
    RecordValues rice320 = rice;
    rice320.amount = 320;
    const MonthSide older{{rice, bread}, ""};
    const MonthSide parted{{rice, bread, milk}, ""};
    const MonthSide mine1{{rice, bread, milk, rec(4, "tea", 90)}, ""};
    const MonthSide mine2{{rice320, bread, milk, rec(4, "tea", 90)}, ""};
    const MonthSide file{{rice320, bread, rec(4, "tea", 90)}, ""};
    const MonthSide copy{{rice, rec(2, "rye", 200), milk, rec(5, "soap", 400)}, ""};
    // The copy has no tea, which mine2 and mine1 hold, and it has the milk, which older lacks. The
    // version that fits both sides is parted, at index 2.
    const std::vector<MonthSide> newestFirst = {mine2, mine1, parted, older};
    EXPECT_EQ(pickAncestor(newestFirst, file, copy), 2u);
    // The same when the engine kept this device's version as the copy.
    EXPECT_EQ(pickAncestor(newestFirst, copy, file), 2u);
    // A version sharing nothing with one side is none.
    EXPECT_EQ(pickAncestor({MonthSide{{rec(7, "x", 1)}, ""}}, file, copy), std::nullopt);
}

// Two devices edit one month apart; whatever they did, the merge loses no record that either
// side has unless the other side deleted or edited it, keeps every record added on either
// side, and makes up none.
TEST(MonthMerge, RandomTwoSidedHistoriesLoseNoRecord) {
    // The fixed seed repeats the same histories from run to run, so a failing round can be
    // reproduced. Another standard library may draw different numbers from its distribution.
    std::mt19937 random(20250314);
    // Gives 0 to n - 1, so n must be at least 1; callers that pass a size have to rule out an
    // empty list.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The values come from small ranges so that equal and nearly equal records turn up over the
    // rounds, which is where pairing is hardest.
    const auto randomRecord = [&] {
        static const char* const words[] = {"rice", "bread", "milk", "tea", "soap", "bus"};
        return RecordValues{
            2005,   3, 1 + pick(4), pick(3), words[pick(6)], static_cast<float>(10 * (1 + pick(5))),
            pick(2)};
    };
    const auto edit = [&](Records& side) {
        const int op = pick(3);
        // An empty side can only be added to, since the other two operations would ask pick for
        // one of zero records. The insertion point may also be the end, hence the size plus one.
        if (op == 0 || side.empty()) {
            side.insert(side.begin() + pick(static_cast<int>(side.size()) + 1), randomRecord());
        } else if (op == 1) {
            side.erase(side.begin() + pick(static_cast<int>(side.size())));
        } else {
            // Changes one field in place. The new date or category can happen to equal the old
            // one, in which case the side stays as it was.
            RecordValues& r = side[static_cast<std::size_t>(pick(static_cast<int>(side.size())))];
            switch (pick(4)) {
                case 0:
                    r.date = 1 + pick(28);
                    break;
                case 1:
                    r.details += "!";
                    break;
                case 2:
                    r.amount += 1;
                    break;
                default:
                    r.category = pick(5);
            }
        }
    };
    // Counts equal records, because a record entered twice must survive twice; a plain set would
    // hide the loss of one.
    const auto counts = [](const Records& records) {
        std::map<RecordValues, std::size_t> c;
        for (const RecordValues& r : records) {
            ++c[r];
        }
        return c;
    };
    for (int round = 0; round < 400; ++round) {
        Records ancestor;
        // The number is drawn once, in the loop's first part: an ancestor has 0 to 7 records and
        // each side then gets 0 to 5 edits.
        for (int i = pick(8); i > 0; --i) {
            ancestor.push_back(randomRecord());
        }
        Records file = ancestor;
        Records copy = ancestor;
        for (int i = pick(6); i > 0; --i) {
            edit(file);
        }
        for (int i = pick(6); i > 0; --i) {
            edit(copy);
        }
        // The same two sides are merged with and without their ancestor, since the rules for
        // one-sided records differ.
        for (const bool withAncestor : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " ancestor " << withAncestor);
            const MonthMerge merge =
                mergeMonth(withAncestor ? std::optional(MonthSide{ancestor, ""}) : std::nullopt,
                           {file, ""}, {copy, ""});
            auto a = counts(ancestor), f = counts(file), c = counts(copy),
                 m = counts(merge.records);
            // The records of all four maps are gathered before the checks, because looking up a
            // missing record with [] adds a zero entry to the map.
            std::set<RecordValues> all;
            for (const auto* side : {&a, &f, &c, &m}) {
                for (const auto& [r, n] : *side) {
                    all.insert(r);
                }
            }
            for (const RecordValues& r : all) {
                // Without an ancestor nothing counts as known before, so each record on a side is
                // treated as added.
                const std::size_t inA = withAncestor ? a[r] : 0;
                // Both have it: kept. Added on a side: kept (once for both).
                EXPECT_GE(m[r], std::min(f[r], c[r])) << r.details;
                // What a side has beyond the ancestor was added there. With one rice in the
                // ancestor, three in the file and one in the copy, at least two must remain. The
                // comparison comes before the subtraction because the counts are unsigned and
                // would wrap below zero.
                EXPECT_GE(m[r], std::max(f[r], c[r]) > inA ? std::max(f[r], c[r]) - inA : 0)
                    << r.details;
                // The merge may keep both sides' records but must not hold more of one than the
                // two have together.
                EXPECT_LE(m[r], f[r] + c[r]) << r.details;
                if (!withAncestor) {
                    // The union without an ancestor is exact: two in the file and one in the copy
                    // give two, not three.
                    EXPECT_EQ(m[r], std::max(f[r], c[r])) << r.details;
                }
            }
        }
    }
}

// --- The book ----------------------------------------------------------------------------

BookContext quietContext(UserDefaults& defaults) {
    // The callback drops the text it is given, so a test's output stays free of the book's
    // messages.
    return BookContext{defaults, Language::English, [](std::string_view) {}, {}, {}};
}

// Works on a real book folder in the test's home. partAndChange leaves it as two devices would
// after editing March apart, and each test then opens the book itself.
class SyncBook : public ::testing::Test {
protected:
    // Writes the file past the book, so this write goes through none of the book's own saving. The
    // list is always March 2005, whatever the path says. A failed assertion ends only this helper,
    // not the test that called it.
    void writeMonth(const std::string& path, const RecordArray& records,
                    const std::string& note = {}) {
        MonthDataList list(2005, 3);
        list.setDataListArray(records);
        list.setSummary(note);
        ASSERT_TRUE(writeFileAtomically(path, encodeMonthDataList(list)).ok());
    }
    // A function that returns a value cannot use ASSERT, so a failed open is noted and null is
    // returned.
    std::unique_ptr<Book> open() {
        auto opened = Book::open(quietContext(defaults), folder);
        EXPECT_TRUE(opened.ok()) << opened.error().describe();
        return opened ? std::move(*opened) : nullptr;
    }
    // March as both devices had it, then this device's changes through the book (each save
    // keeps the one before as a version), and the other device's copy beside it.
    void partAndChange() {
        using test::makeRecord;
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        writeMonth(march(),
                   {makeRecord(2005, 3, 1, 0, 300, "rice"), makeRecord(2005, 3, 2, 0, 200, "bread"),
                    makeRecord(2005, 3, 3, 0, 150, "milk")},
                   "trip");
        {
            auto book = open();
            // These two changes go through the book to build up kept versions of March. Without
            // them the merge would have no ancestor to find.
            ASSERT_TRUE(book->readLists().ok());
            ASSERT_TRUE(book->addData({makeRecord(2005, 3, 4, 0, 90, "tea")}).empty());
            const auto list = book->monthListForYear(2005, 3);
            ASSERT_TRUE(list->dataListArray()[0]->setAmount(320));
            // The record is changed first and then reported to the book, so that the save that
            // follows has the new amount to write.
            book->editData(*list->dataListArray()[0]);
            ASSERT_TRUE(book->saveAllEditedData().empty());
        }
        // Written after the book is closed. The copy starts from the common March: its rice is
        // still 300 and it knows no tea, while its bread is renamed, the soap is new and the note
        // is longer.
        writeMonth(
            copyPath(),
            {makeRecord(2005, 3, 1, 0, 300, "rice"), makeRecord(2005, 3, 2, 0, 200, "rye bread"),
             makeRecord(2005, 3, 3, 0, 150, "milk"), makeRecord(2005, 3, 5, 0, 400, "soap")},
            "trip, paid");
    }
    std::vector<std::string> detailsInMarch() {
        // Reads the file and not a book's memory. A file that does not decode gives "?", so it
        // cannot be taken for a month without records.
        const FileContents contents = readWholeFile(march());
        auto decoded = decodeMonthFile(contents.bytes);
        return decoded ? test::detailsOf(decoded->records) : std::vector<std::string>{"?"};
    }
    std::string march() const { return monthFilePath(folder, 2005, 3); }
    std::string copyPath() const { return folder + "/" + copyName; }

    // Used by each book that open() makes; as a member of the fixture it outlives the books local
    // to a test.
    UserDefaults defaults;
    const std::string folder = (test::testHome() / "book").string();
    // Has to be a name that conflictCopyOfName accepts for March 2005, or the book would not list
    // the copy.
    const std::string copyName = "Data_2005_3 (Laptop's conflicted copy 2005-03-16).Ledgora";
};

TEST_F(SyncBook, MergesACopyInOneUndoableStepAndKeepsTheCopy) {
    partAndChange();
    auto book = open();
    ASSERT_TRUE(book->readLists().ok());
    // The scan of the folder reads no copy as a month.
    EXPECT_TRUE(book->readAllData().empty());
    EXPECT_EQ(test::detailsOf(book->monthListForYear(2005, 3)->dataListArray()),
              (std::vector<std::string>{"rice", "bread", "milk", "tea"}));
    // One list means that the copy was not loaded as a further month beside March.
    EXPECT_EQ(book->monthLists().size(), 1u);

    const std::vector<ConflictCopy> copies = book->conflictCopies();
    ASSERT_EQ(copies.size(), 1u);
    const auto review = book->reviewConflict(copies[0]);
    ASSERT_TRUE(review.ok()) << review.error().describe();
    // The ancestor comes from the kept versions. Without one, the tea and the soap would be left
    // for review and the merge could not be clean.
    EXPECT_FALSE(review->ancestor.empty());
    const auto merged = book->mergeConflict(copies[0]);
    ASSERT_TRUE(merged.ok()) << merged.error().describe();
    EXPECT_TRUE(merged->merge.clean());
    // Each side's changes are taken over the common version: the tea and the 320 from this device,
    // the rye bread, the soap and the note from the copy.
    EXPECT_EQ(test::detailsOf(book->monthListForYear(2005, 3)->dataListArray()),
              (std::vector<std::string>{"rice", "rye bread", "milk", "tea", "soap"}));
    // The details are the same for both versions of the rice, so the amount has to be checked by
    // itself.
    EXPECT_EQ(book->monthListForYear(2005, 3)->dataListArray()[0]->amount(), 320);
    EXPECT_EQ(book->monthListForYear(2005, 3)->summary(), "trip, paid");
    EXPECT_FALSE(fs::exists(copyPath()));
    // The copy leaves the book's folder but is kept under its own name among the backups.
    EXPECT_TRUE(fs::exists(book->backups().folder() + "/conflicts/" + copyName));
    EXPECT_TRUE(book->conflictCopies().empty());
    std::string why;
    EXPECT_TRUE(book->valid(&why)) << why;

    // Undone by the snapshot taken before it.
    const std::vector<Snapshot> snapshots = book->backups().snapshots();
    ASSERT_FALSE(snapshots.empty());
    // The snapshot taken for the merge is the last in the list. Restoring it also brings the lists
    // in memory back, as the check below reads them without opening the book again.
    EXPECT_EQ(snapshots.back().reason, "merge");
    ASSERT_TRUE(book->restoreSnapshot(snapshots.back().sequence).ok());
    EXPECT_EQ(test::detailsOf(book->monthListForYear(2005, 3)->dataListArray()),
              (std::vector<std::string>{"rice", "bread", "milk", "tea"}));
}

TEST_F(SyncBook, ACopyThatCannotBeReadIsReportedAndKept) {
    partAndChange();
    // Two bytes that make no month file, under a name that is still recognised: the copy is
    // listed, and only the merge finds that it cannot be read.
    ASSERT_TRUE(writeFileAtomically(copyPath(), std::vector<std::uint8_t>{'n', 'o'}).ok());
    auto book = open();
    const std::vector<ConflictCopy> copies = book->conflictCopies();
    ASSERT_EQ(copies.size(), 1u);
    const auto merged = book->mergeConflict(copies[0]);
    ASSERT_FALSE(merged.ok());
    // The error names the copy and not March, whose file is untouched.
    EXPECT_EQ(merged.error().path, copyPath());
    EXPECT_NE(merged.error().message.find("kept as it is"), std::string::npos);
    EXPECT_TRUE(fs::exists(copyPath()));
    EXPECT_EQ(detailsInMarch(), (std::vector<std::string>{"rice", "bread", "milk", "tea"}));
}

TEST_F(SyncBook, SettingsCopiesMergeEntriesAddedOnOneSideAndShowCollisions) {
    { auto book = open(); }
    // Reads the settings that the book opened and closed just above left in the folder.
    const SettingsDictionary settings(folder, Language::English);
    auto ours = settings.read();
    ASSERT_TRUE(ours.ok());
    const std::vector<std::string> categories = settings.stringListForKey(kCategoryListKey);
    // Starting from all of this device's settings leaves the category list as the only difference
    // between the two sides.
    PlistValue theirs = *ours;
    PlistArray more(categories.begin(), categories.end());
    // Added at the end, so the existing categories keep their index and the records that refer to
    // them by number stay right.
    more.emplace_back("Pets");
    theirs.set(std::string(kCategoryListKey), PlistValue(more));
    const std::string name = "Data.sync-conflict-20050316-101502-ABCDEF7.ledgora";
    ASSERT_TRUE(writeFileAtomically(folder + "/" + name, toXmlPropertyList(theirs)).ok());
    auto book = open();
    auto copies = book->conflictCopies();
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(book->mergeConflict(copies[0]).ok());
    // The lists are read again so that the category list is the one the merge wrote.
    ASSERT_TRUE(book->readLists().ok());
    EXPECT_EQ(book->categoryList().back(), "Pets");
    EXPECT_FALSE(fs::exists(folder + "/" + name));

    // A renamed entry on the other side collides: shown, not merged, the copy kept.
    PlistArray renamed(categories.begin(), categories.end());
    // Both sides now have a different name at index 0. Records refer to a category by number, so
    // the two cannot share that place and the merge cannot choose between them.
    renamed[0] = PlistValue("Groceries");
    theirs.set(std::string(kCategoryListKey), PlistValue(renamed));
    // The name is free again because the first copy was put away by its merge.
    ASSERT_TRUE(writeFileAtomically(folder + "/" + name, toXmlPropertyList(theirs)).ok());
    copies = book->conflictCopies();
    ASSERT_EQ(copies.size(), 1u);
    const auto review = book->reviewConflict(copies[0]);
    ASSERT_TRUE(review.ok());
    // Looking at the collision succeeds so that it can be shown; only the merge itself is refused.
    EXPECT_FALSE(review->mergeable);
    EXPECT_FALSE(book->mergeConflict(copies[0]).ok());
    EXPECT_TRUE(fs::exists(folder + "/" + name));
    // The refusal leaves the earlier merge in place: Pets is still there although this copy does
    // not have it.
    EXPECT_EQ(book->categoryList().back(), "Pets");
}

// A merge killed at any moment leaves March as it was with the copy waiting, or merged with
// the copy put away (by the next start at the latest); never merged twice.
TEST_F(SyncBook, AKillDuringAMergeLeavesTheBookAsBeforeOrMerged) {
    partAndChange();
    const std::vector<std::string> before = {"rice", "bread", "milk", "tea"};
    const std::vector<std::string> after = {"rice", "rye bread", "milk", "tea", "soap"};
    // Kept outside the book's folder, so that clearing the folder for a round does not remove it.
    const fs::path pristine = test::testHome() / "pristine";
    fs::copy(folder, pristine, fs::copy_options::recursive);
    std::mt19937 random(7);
    int merged = 0;
    for (int round = 0; round < 24; ++round) {
        // Backups and anything left by the last killed merge go too; each round starts from the
        // same files.
        fs::remove_all(folder);
        fs::copy(pristine, folder, fs::copy_options::recursive);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child does the merge with defaults of its own and reports nothing; the parent judges
        // only what it finds in the folder.
        if (child == 0) {
            UserDefaults own;
            auto opened = Book::open(quietContext(own), folder);
            if (opened) {
                for (const ConflictCopy& copy : (*opened)->conflictCopies()) {
                    [[maybe_unused]] auto done = (*opened)->mergeConflict(copy);
                }
            }
            // Leaves without running destructors or the test framework's clean-up, which belong to
            // the parent.
            _exit(0);
        }
        // Waits 0 to 15 milliseconds, so the kill can fall before the book is open, in the middle
        // of the merge or after its end.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
        // The child may have finished already. Until it is waited for, its process number stays
        // taken, so the signal cannot reach another process.
        kill(child, SIGKILL);
        int status = 0;
        // Must come before the book is opened: only then is it certain that the child no longer
        // writes to the folder.
        waitpid(child, &status, 0);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // Opening completes or drops what the kill interrupted, so the copies and March are looked
        // at only afterwards.
        auto book = open();
        ASSERT_TRUE(book);
        const std::vector<ConflictCopy> waiting = book->conflictCopies();
        const std::vector<std::string> march = detailsInMarch();
        // The details are enough to tell the states apart, as the merge renames the bread and adds
        // the soap. A March that is neither falls into the other branch and fails there.
        if (march == before) {
            EXPECT_EQ(waiting.size(), 1u);
            EXPECT_TRUE(fs::exists(copyPath()));
        } else {
            EXPECT_EQ(march, after);
            EXPECT_TRUE(waiting.empty());
            EXPECT_FALSE(fs::exists(copyPath()));
            ++merged;
        }
        // Whatever was waiting merges to the same March.
        for (const ConflictCopy& copy : waiting) {
            ASSERT_TRUE(book->mergeConflict(copy).ok());
        }
        // Holds for both outcomes: where nothing was waiting the loop did nothing, and March must
        // already be the merged one.
        EXPECT_EQ(detailsInMarch(), after);
    }
    // How many rounds end up merged depends on the speed of the machine, so the number is recorded
    // and not checked. It includes merges that the opening after the kill completed.
    RecordProperty("merged before the kill", merged);
}

}  // namespace
}  // namespace ledgora
