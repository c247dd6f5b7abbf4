// Editing a list of names and the map that renumbers the records after it.
#include "app/EditedList.h"

#include <gtest/gtest.h>

#include <random>

namespace ledgora {
namespace {

using Names = std::vector<std::string>;
using Problem = EditedList::NameProblem;

TEST(EditedList, TheFoodRentFunExample) {
    // Loaded Food, Rent, Fun (Income follows, not edited here).
    EditedList list(Names{"Food", "Rent", "Fun"});
    ASSERT_TRUE(list.remove(1, 1));  // Rent, its records to Fun (index 1 without Rent)
    ASSERT_EQ(list.rename(0, "Meals"), Problem::None);
    ASSERT_EQ(list.add("Untitled"), Problem::None);
    ASSERT_EQ(list.rename(2, "Travel"), Problem::None);
    EXPECT_EQ(list.moveRows({2}, 0), std::vector<std::size_t>{0});

    EXPECT_EQ(list.names(), (Names{"Travel", "Meals", "Fun"}));
    EXPECT_EQ(list.converterNames(), (Names{"Meals", "Fun", "Fun"}));
    // Fun keeps index 2, and income its index 3: the number of categories is the same.
    EXPECT_EQ(list.conversionMap(true), (ConversionMap{{0, 1}, {1, 2}}));
}

TEST(EditedList, MapsOfTypicalEdits) {
    {
        SCOPED_TRACE("adding a category moves only the income category");
        EditedList list(Names{"A", "B", "C"});
        ASSERT_EQ(list.add(list.unusedName("Untitled")), Problem::None);
        EXPECT_EQ(list.conversionMap(true), (ConversionMap{{3, 4}}));
        EXPECT_TRUE(list.conversionMap(false).empty());
    }
    {
        SCOPED_TRACE("reordering payways A, B, C to C, A, B");
        EditedList list(Names{"A", "B", "C"});
        list.moveRows({2}, 0);
        EXPECT_EQ(list.names(), (Names{"C", "A", "B"}));
        EXPECT_EQ(list.conversionMap(), (ConversionMap{{0, 1}, {1, 2}, {2, 0}}));
    }
    {
        SCOPED_TRACE("deleting A of A, B, C into C");
        EditedList list(Names{"A", "B", "C"});
        ASSERT_TRUE(list.remove(0, 1));
        EXPECT_EQ(list.conversionMap(true), (ConversionMap{{0, 1}, {1, 0}, {2, 1}, {3, 2}}));
    }
    {
        SCOPED_TRACE("no edit, no map");
        EditedList list(Names{"A", "B", "C"});
        EXPECT_TRUE(list.conversionMap(true).empty());
    }
}

TEST(EditedList, NamesMustBeNewAndNotEmpty) {
    EditedList list(Names{"Food", "Rent"});
    EXPECT_EQ(list.rename(0, "Food"), Problem::Duplicate);  // unchanged counts as taken
    EXPECT_EQ(list.rename(0, "Rent"), Problem::Duplicate);
    EXPECT_EQ(list.rename(0, ""), Problem::Empty);
    EXPECT_EQ(list.rename(0, "  "), Problem::Empty);
    EXPECT_EQ(list.add("Rent"), Problem::Duplicate);
    EXPECT_EQ(list.add(""), Problem::Empty);
    EXPECT_EQ(list.rename(0, "food"), Problem::None);  // names differ by case
    EXPECT_EQ(list.names(), (Names{"food", "Rent"}));
    // A new entry gets a name that is free.
    EXPECT_EQ(list.unusedName("Untitled"), "Untitled");
    ASSERT_EQ(list.add("Untitled"), Problem::None);
    EXPECT_EQ(list.unusedName("Untitled"), "Untitled 2");
    EXPECT_EQ(list.problemWithName("Rent", 1), Problem::None);  // its own name, for a check
}

TEST(EditedList, RenamingAnEntryThatOthersWereMergedIntoTakesThemAlong) {
    EditedList list(Names{"A", "B", "C"});
    ASSERT_TRUE(list.remove(0, 0));  // A into B
    ASSERT_EQ(list.rename(0, "Both"), Problem::None);
    EXPECT_EQ(list.converterNames(), (Names{"Both", "Both", "C"}));
    EXPECT_EQ(list.conversionMap(true), (ConversionMap{{1, 0}, {2, 1}, {3, 2}}));
    // Merged again, into C: all three loaded entries end in the one that is left.
    ASSERT_TRUE(list.remove(0, 0));
    EXPECT_EQ(list.conversionMap(), (ConversionMap{{1, 0}, {2, 0}}));
}

TEST(EditedList, EntriesLoadedUnderTheSameNameStayApart) {
    // A list as another program may have stored it; names alone could not tell them apart.
    EditedList list(Names{"Food", "Food", "Rent"});
    ASSERT_EQ(list.rename(1, "Dining"), Problem::None);
    EXPECT_TRUE(list.conversionMap().empty());
    list.moveRows({0}, 3);
    EXPECT_EQ(list.names(), (Names{"Dining", "Rent", "Food"}));
    EXPECT_EQ(list.conversionMap(), (ConversionMap{{0, 2}, {1, 0}, {2, 1}}));
}

TEST(EditedList, TheOnlyEntryCannotBeDeleted) {
    EditedList list(Names{"Cash"});
    EXPECT_FALSE(list.remove(0, 0));
    EditedList two(Names{"Cash", "Card"});
    EXPECT_FALSE(two.remove(0, 1));  // the shortened list has only index 0
    EXPECT_FALSE(two.remove(2, 0));
    EXPECT_EQ(two.names(), (Names{"Cash", "Card"}));
}

TEST(EditedList, DraggingRows) {
    struct Case {
        const char* name;
        std::vector<std::size_t> rows;
        std::size_t drop;
        Names after;
        std::vector<std::size_t> selected;
    };
    const std::vector<Case> cases = {
        {"row 1 before row 3", {1}, 3, {"A", "C", "B", "D", "E"}, {2}},
        {"row 1 to the end", {1}, 5, {"A", "C", "D", "E", "B"}, {4}},
        {"row 3 to the top", {3}, 0, {"D", "A", "B", "C", "E"}, {0}},
        {"row 2 onto its own gap", {2}, 2, {"A", "B", "C", "D", "E"}, {2}},
        {"row 2 to the gap after it", {2}, 3, {"A", "B", "C", "D", "E"}, {2}},
        // Moved one at a time by their old indices, rows 0 and 2 would end as B, C, A, E, D.
        {"rows 0 and 2 before E", {0, 2}, 4, {"B", "D", "A", "C", "E"}, {2, 3}},
        {"rows 4 and 1, given out of order, to the top",
         {4, 1},
         0,
         {"B", "E", "A", "C", "D"},
         {0, 1}},
        {"rows 0, 1 and 3 into their midst", {0, 1, 3}, 2, {"A", "B", "D", "C", "E"}, {0, 1, 2}},
        {"a drop past the end", {0}, 99, {"B", "C", "D", "E", "A"}, {4}},
        {"rows out of range", {7}, 0, {"A", "B", "C", "D", "E"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Names loaded{"A", "B", "C", "D", "E"};
        std::vector<PlistValue> colours;
        for (const std::string& name : loaded) {
            colours.emplace_back(name + " colour");
        }
        EditedList list(loaded, colours);
        EXPECT_EQ(list.moveRows(c.rows, c.drop), c.selected);
        EXPECT_EQ(list.names(), c.after);
        // The colours travel with their categories, and each record follows its entry.
        const ConversionMap map = list.conversionMap();
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const auto moved = map.find(static_cast<int>(i));
            const std::size_t now =
                moved == map.end() ? i : static_cast<std::size_t>(moved->second);
            EXPECT_EQ(list.names()[now], loaded[i]);
            EXPECT_EQ(list.values()[now], PlistValue(loaded[i] + " colour"));
        }
    }
}

TEST(EditedList, MovingOneEntryOfAnArray) {
    // An insertion point counted before the move, as a table's drop row is.
    const auto moved = [](std::size_t from, std::size_t to) {
        std::vector<std::string> array{"A", "B", "C", "D"};
        moveDataFrom(from, to, array);
        return array;
    };
    EXPECT_EQ(moved(1, 3), (Names{"A", "C", "B", "D"}));
    EXPECT_EQ(moved(1, 4), (Names{"A", "C", "D", "B"}));
    EXPECT_EQ(moved(3, 0), (Names{"D", "A", "B", "C"}));
    EXPECT_EQ(moved(0, 9), (Names{"B", "C", "D", "A"}));
    EXPECT_EQ(moved(9, 0), (Names{"A", "B", "C", "D"}));
}

TEST(EditedList, NoEditSequenceSendsAnIndexOutsideTheList) {
    // Random edits of every kind: each loaded entry must end in an entry of the list that
    // carries its name or that of the entry it was merged into.
    std::mt19937 random(7);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int round = 0; round < 200; ++round) {
        EditedList list(Names{"A", "B", "C", "D"});
        for (int step = 0; step < 12; ++step) {
            switch (below(4)) {
                case 0:
                    (void)list.add(list.unusedName("N"));
                    break;
                case 1:
                    (void)list.rename(below(list.size()), "R" + std::to_string(round * 100 + step));
                    break;
                case 2:
                    if (list.size() > 1) {
                        ASSERT_TRUE(list.remove(below(list.size()), below(list.size() - 1)));
                    }
                    break;
                default:
                    list.moveRows({below(list.size()), below(list.size())}, below(list.size() + 1));
                    break;
            }
            ASSERT_TRUE(list.valid());
        }
        const ConversionMap map = list.conversionMap(true);
        const Names now = list.converterNames();
        for (std::size_t i = 0; i < 4; ++i) {
            const auto moved = map.find(static_cast<int>(i));
            const int index = moved == map.end() ? static_cast<int>(i) : moved->second;
            ASSERT_GE(index, 0);
            ASSERT_LT(static_cast<std::size_t>(index), list.size());
            EXPECT_EQ(list.names()[static_cast<std::size_t>(index)], now[i]);
        }
        const auto income = map.find(4);
        EXPECT_EQ(income == map.end() ? 4 : income->second, static_cast<int>(list.size()));
    }
}

}  // namespace
}  // namespace ledgora
