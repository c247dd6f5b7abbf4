/*
 * Commits runs of descriptions to a DescriptionHistory and compares its common list, recent list
 * and database with short texts. The table cases go through commit, which turns each text into a
 * record, and describe, which flattens a container so that one comparison covers content, counts
 * and order. Further tests check that containers share an entry, that one index runs over both
 * lists, and that the state survives storing and loading, even from malformed values. No history
 * is shared between cases.
 */
#include "app/DescriptionHistory.h"

#include "store/UserDefaults.h"
#include "support/Records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ledgora {
namespace {

using Names = std::vector<std::string>;

// "B1 A1": each entry's description followed by its count, in list order.
std::string describe(const std::vector<DescriptionEntryPtr>& entries) {
    // The space goes before each entry but the first, so an empty container gives "". Text and
    // count are joined without a mark: "N61" is N6 used once, and "A 1" is "A " used once.
    std::string text;
    for (const DescriptionEntryPtr& entry : entries) {
        text += (text.empty() ? "" : " ") + entry->details + std::to_string(entry->count);
    }
    return text;
}

// Walks the map in key order, so the text is sorted by key and says nothing of when a description
// was used. It prints each entry's own details, not the key it is filed under.
std::string describe(const std::map<std::string, DescriptionEntryPtr>& database) {
    std::vector<DescriptionEntryPtr> entries;
    for (const auto& [details, entry] : database) {
        entries.push_back(entry);
    }
    return describe(entries);
}

// Repeats the run as a whole: A, B twice gives A B A B, not A A B B.
Names times(const Names& names, int repetitions) {
    Names sequence;
    for (int i = 0; i < repetitions; ++i) {
        sequence.insert(sequence.end(), names.begin(), names.end());
    }
    return sequence;
}

Names operator+(Names first, const Names& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The records differ only in their details, so positions in the lists follow from the order of the
// calls and the counts alone.
void commit(DescriptionHistory& history, const Names& descriptions) {
    for (const std::string& details : descriptions) {
        history.addNewDescription(*test::makeRecord(2024, 5, 1, 0, 100.0f, details));
    }
}

// As many names as the common list holds by default: a ninth pushes A out, and after two rounds a
// new description with count 1 finds no place among the counts of 2.
const Names kEight = {"A", "B", "C", "D", "E", "F", "G", "H"};

struct CommitCase {
    const char* name;
    Names commits;
    std::string common;
    std::string recent;
    std::string database;
};

TEST(DescriptionHistoryTest, CommitsUpdateTheCommonAndRecentLists) {
    // The first round leaves H1 to A1. In the second, A reaches 2 and moves to the front, then B2
    // goes before the equal A2, and so on until H2 leads.
    const std::string eightTwice = "H2 G2 F2 E2 D2 C2 B2 A2";
    // Six new names leave N6 to N2 in the recent list, so it keeps five, while the database still
    // has N1. With N, M, N the second N reaches 2 and pushes A2 out of the common list; the recent
    // list still shows N1 beside the database's N2, so a new use must not alter the older entry in
    // place.
    const CommitCase cases[] = {
        {"new descriptions go before equal counts", {"A", "B"}, "B1 A1", "", "A1 B1"},
        {"a ninth description drops the oldest", kEight + Names{"I"}, "I1 H1 G1 F1 E1 D1 C1 B1", "",
         "A1 B1 C1 D1 E1 F1 G1 H1 I1"},
        {"a dropped description comes back with its count", kEight + Names{"I", "A"},
         "A2 I1 H1 G1 F1 E1 D1 C1", "", "A2 B1 C1 D1 E1 F1 G1 H1 I1"},
        {"a second use moves before counts up to its own",
         {"A", "B", "C", "B", "A"},
         "A2 B2 C1",
         "",
         "A2 B2 C1"},
        {"a full common list sends new descriptions to recent",
         times(kEight, 2) + Names{"N1", "N2", "N3", "N4", "N5", "N6"}, eightTwice,
         "N61 N51 N41 N31 N21", "A2 B2 C2 D2 E2 F2 G2 H2 N11 N21 N31 N41 N51 N61"},
        {"a recent entry stays when its description becomes common",
         times(kEight, 2) + Names{"N", "M", "N"}, "N2 H2 G2 F2 E2 D2 C2 B2", "M1 N1",
         "A2 B2 C2 D2 E2 F2 G2 H2 M1 N2"},
        {"a repeated recent description moves to the front",
         times(kEight, 3) + Names{"N", "M", "N"}, "H3 G3 F3 E3 D3 C3 B3 A3", "N2 M1",
         "A3 B3 C3 D3 E3 F3 G3 H3 M1 N2"},
        {"an empty description changes nothing", {"A", "", "A", ""}, "A2", "", "A2"},
        {"descriptions compare as exact texts", {"a", "A", "A "}, "A 1 A1 a1", "", "A1 A 1 a1"},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        DescriptionHistory history;
        commit(history, c.commits);
        EXPECT_EQ(describe(history.commonDescriptions()), c.common);
        EXPECT_EQ(describe(history.recentDescriptions()), c.recent);
        EXPECT_EQ(describe(history.commonDescriptionsDB()), c.database);
    }
}

TEST(DescriptionHistoryTest, KeepsTheLatestCategoryAndAmountAsOneSharedEntry) {
    DescriptionHistory history;
    history.addNewDescription(*test::makeRecord(2024, 5, 1, 2, 480.0f, "Lunch"));
    // A row committed without a category still counts its description.
    history.addNewDescription(*test::makeRecord(2024, 5, 2, -1, 520.5f, "Lunch"));

    const DescriptionEntryPtr& entry = history.commonDescriptionsDB().at("Lunch");
    EXPECT_EQ(entry->category, -1);
    EXPECT_EQ(entry->amount, 520.5f);
    EXPECT_EQ(entry->count, 2);
    ASSERT_EQ(history.commonDescriptions().size(), 1u);
    // Compares the pointers: the list and the database must hold the same entry object, which
    // equal fields alone would not show.
    EXPECT_EQ(history.commonDescriptions()[0], entry);
}

TEST(DescriptionHistoryTest, ItemsListCommonEntriesBeforeRecentOnes) {
    DescriptionHistory history;
    // With a limit of two, A and B reach count 2 and take both places, so C and D, used once, go
    // to the recent list.
    history.setMaxOfCommonDescriptions(2);
    commit(history, {"A", "B", "A", "B", "C", "D"});
    ASSERT_EQ(describe(history.commonDescriptions()), "B2 A2");
    ASSERT_EQ(describe(history.recentDescriptions()), "D1 C1");

    ASSERT_EQ(history.numberOfItems(), 4);
    const Names expected = {"B", "A", "D", "C"};
    // Indexes 0 and 1 fall in the common list, 2 and 3 in the recent one, so index 2 is recent
    // entry 2 - 2 = 0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(history.objectValueForItemAtIndex(i), expected[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(history.dataDictionaryForItemAtIndex(2), history.recentDescriptions()[0]);
    for (const int outside : {-1, 4}) {
        EXPECT_EQ(history.objectValueForItemAtIndex(outside), "");
        EXPECT_EQ(history.dataDictionaryForItemAtIndex(outside), nullptr);
    }
}

TEST(DescriptionHistoryTest, SurvivesARoundTripThroughTheDefaultsFile) {
    DescriptionHistory history;
    history.setMaxOfCommonDescriptions(2);
    commit(history, {"A", "B", "A", "B"});
    history.addNewDescription(*test::makeRecord(2024, 5, 1, -1, 1234.5f, "本屋"));
    history.addNewDescription(*test::makeRecord(2024, 5, 1, 3, -0.25f, "C"));

    UserDefaults defaults(UserDefaults::defaultPath());
    history.storeToDefaults(defaults);
    ASSERT_TRUE(defaults.synchronize());
    // Loads a second object from the file, so the values checked below have been through the disk.
    auto loaded = UserDefaults::load(UserDefaults::defaultPath());
    ASSERT_TRUE(loaded) << loaded.error().describe();

    DescriptionHistory restored;
    restored.readRecentItemsFromDefault(*loaded);
    EXPECT_EQ(describe(restored.commonDescriptions()), "B2 A2");
    EXPECT_EQ(describe(restored.recentDescriptions()), "C1 本屋1");
    EXPECT_EQ(describe(restored.commonDescriptionsDB()), describe(history.commonDescriptionsDB()));
    const DescriptionEntryPtr& book = restored.commonDescriptionsDB().at("本屋");
    EXPECT_EQ(book->category, -1);
    EXPECT_EQ(book->amount, 1234.5f);
    EXPECT_EQ(restored.recentDescriptions()[0]->category, 3);
    EXPECT_EQ(restored.recentDescriptions()[0]->amount, -0.25f);

    // Counting goes on from the stored counts.
    commit(restored, {"A"});
    EXPECT_EQ(describe(restored.commonDescriptions()), "A3 B2");
}

TEST(DescriptionHistoryTest, MalformedStoredValuesGiveEmptyContainersOrSkippedEntries) {
    const auto entry = [](PlistValue details, PlistValue category, PlistValue amount,
                          PlistValue count) {
        return PlistValue(PlistDict{{"details", std::move(details)},
                                    {"category", std::move(category)},
                                    {"amount", std::move(amount)},
                                    {"count", std::move(count)}});
    };
    UserDefaults defaults;
    defaults.set("recentDescriptions", "not an array");
    // Just the first entry is usable; each other one is skipped without giving up the array. 1 <<
    // 40 does not fit a 32-bit int, and 1e300 is far beyond the largest float, about 3.4e38.
    defaults.set("commonDescriptions",
                 PlistArray{
                     entry("Kept", 1, 2.5, 3),
                     PlistValue("not a dictionary"),
                     PlistValue(PlistDict{{"details", PlistValue("No count")}}),
                     entry("", 1, 2.5, 3),
                     entry(7, 1, 2.5, 3),
                     entry("Zero count", 1, 2.5, 0),
                     entry("Text category", "1", 2.5, 3),
                     entry("Huge category", std::int64_t{1} << 40, 2.5, 3),
                     entry("Huge amount", 1, 1e300, 3),
                 });
    // The second entry has valid fields but a key that differs from its details. Were it taken,
    // the text would be "Kept3 Kept3".
    defaults.set("commonDescriptionsDB", PlistDict{{"Kept", entry("Kept", 1, 2.5, 3)},
                                                   {"Other key", entry("Kept", 1, 2.5, 3)},
                                                   {"Broken", PlistValue(PlistArray{})}});

    DescriptionHistory history;
    // Gives the history something to lose: "Old" is gone after the read, so reading replaces the
    // contents instead of adding to them.
    commit(history, {"Old"});
    history.readRecentItemsFromDefault(defaults);
    EXPECT_EQ(describe(history.commonDescriptions()), "Kept3");
    EXPECT_TRUE(history.recentDescriptions().empty());
    EXPECT_EQ(describe(history.commonDescriptionsDB()), "Kept3");

    history.readRecentItemsFromDefault(UserDefaults());
    EXPECT_EQ(history.numberOfItems(), 0);
    EXPECT_TRUE(history.commonDescriptionsDB().empty());
}

}  // namespace
}  // namespace ledgora
