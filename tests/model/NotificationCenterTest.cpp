/*
 * Checks how a posted notification finds its observers: by name, by sender where one was given,
 * and in the order they were added. Each observation lasts as long as its ObserverToken, so tests
 * hold tokens in named locals even when nothing reads them again. Handlers write to a local vector
 * or counter captured by reference, and the assertions compare that log after each post. Later
 * tests change the set of observers, or end the centre, from inside a running handler.
 */
#include "model/NotificationCenter.h"

#include <gtest/gtest.h>

#include "model/DataList.h"

#include <memory>
#include <string>
#include <vector>

namespace ledgora {
namespace {

// A notification that carries nothing but its sender.
constexpr auto kChanged = NotificationName::ListWinChangedDate;

// The strings are matched letter by letter, down to the capital D in "HasUpDated" where the
// enumerator has HasUpdated. Evening out the spelling would change the name observers see.
TEST(NotificationCenterTest, NamesAreThoseTheSystemIsKnownBy) {
    EXPECT_EQ(nameOf(NotificationName::DataListHasChanged), "LGRDataListHasChanged");
    EXPECT_EQ(nameOf(NotificationName::ListPreferenceHasUpdated), "LGRListPreferenceHasUpDated");
    EXPECT_EQ(nameOf(NotificationName::LastDateHasChanged), "LGRLastDateHasChanged");
    EXPECT_EQ(nameOf(NotificationName::ListWinChangedDate), "LGRListWinChangedDate");
}

TEST(NotificationCenterTest, DeliversByNameAndObjectInTheOrderObserversWereAdded) {
    NotificationCenter centre;
    // Only the addresses of a and b matter: senders are told apart by pointer, so equal values do
    // no harm.
    const int a = 0;
    const int b = 0;
    std::vector<std::string> calls;
    // who is captured by copy because the parameter is gone once record returns, while calls, a
    // and b outlive every handler.
    const auto record = [&](std::string who) {
        return [&calls, &a, &b, who](const Notification& n) {
            calls.push_back(who + (n.sender == &a ? "(a)" : n.sender == &b ? "(b)" : "(?)"));
        };
    };
    const ObserverToken any = centre.addObserver(kChanged, nullptr, record("any"));
    const ObserverToken onlyA = centre.addObserver(kChanged, &a, record("onlyA"));
    const ObserverToken other =
        centre.addObserver(NotificationName::LastDateHasChanged, nullptr, record("other"));
    const ObserverToken onlyB = centre.addObserver(kChanged, &b, record("onlyB"));

    centre.post(kChanged, &a);
    centre.post(kChanged, &b);
    // A null sender reaches only the observer registered with a null object; onlyA and onlyB stay
    // silent, and the log shows "(?)".
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"any(a)", "onlyA(a)", "any(b)", "onlyB(b)", "any(?)"}));
}

TEST(NotificationCenterTest, AChangedListIsCarriedToObserversOfAnyListOrOfItAlone) {
    NotificationCenter centre;
    const DataList first;
    const DataList second;
    std::vector<std::string> calls;
    const auto record = [&](std::string who) {
        return [&, who](const Notification& n) {
            EXPECT_EQ(n.name, NotificationName::DataListHasChanged);
            // For a changed list the sender and the payload are one address, which is why
            // registering with &first filters by list.
            EXPECT_EQ(n.sender, n.list);
            calls.push_back(who + (n.list == &first ? "(first)" : "(second)"));
        };
    };
    const ObserverToken any =
        centre.addObserver(NotificationName::DataListHasChanged, nullptr, record("any"));
    const ObserverToken onlyFirst =
        centre.addObserver(NotificationName::DataListHasChanged, &first, record("onlyFirst"));
    const ObserverToken otherName = centre.addObserver(kChanged, nullptr, record("otherName"));

    // The first post reaches any and onlyFirst, the second only any, which makes three entries.
    // otherName would add a fourth if names were ignored.
    centre.postDataListHasChanged(first);
    centre.postDataListHasChanged(second);
    EXPECT_EQ(calls, (std::vector<std::string>{"any(first)", "onlyFirst(first)", "any(second)"}));
}

TEST(NotificationCenterTest, ANotificationWithoutAPayloadCarriesNoList) {
    NotificationCenter centre;
    const int sender = 0;
    int calls = 0;
    const ObserverToken token = centre.addObserver(kChanged, nullptr, [&](const Notification& n) {
        EXPECT_EQ(n.sender, &sender);
        // A plain post leaves list null, so a handler has to know the name or test the pointer
        // before using it.
        EXPECT_EQ(n.list, nullptr);
        ++calls;
    });
    centre.post(kChanged, &sender);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalled) {
    NotificationCenter centre;
    std::vector<std::string> calls;
    // Declared ahead of the first handler so that it can be captured by reference; it stays empty
    // until the assignment below.
    ObserverToken second;
    ObserverToken first = centre.addObserver(kChanged, nullptr, [&](const Notification&) {
        calls.push_back("first");
        // The registration goes away while its own handler is on the stack. The callable has to
        // survive until it returns, since the next line still reads a capture.
        first.reset();  // removing itself while it runs
        second.reset();
    });
    second = centre.addObserver(kChanged, nullptr,
                                [&](const Notification&) { calls.push_back("second"); });
    ObserverToken added;
    const ObserverToken third = centre.addObserver(kChanged, nullptr, [&](const Notification&) {
        calls.push_back("third");
        // third runs in both posts. Without this check the second post would replace the added
        // token with a fresh observation and drop the one under test.
        if (added.active()) {
            return;
        }
        added = centre.addObserver(kChanged, nullptr,
                                   [&](const Notification&) { calls.push_back("added"); });
    });

    // first removes itself and second, then third adds a new observer. That one does not join the
    // round already under way, so the log holds two entries.
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());

    calls.clear();
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(NotificationCenterTest, ATokenUnregistersWhenDestroyedResetOrReplaced) {
    NotificationCenter centre;
    int calls = 0;
    const auto count = [&](const Notification&) { ++calls; };
    {
        const ObserverToken scoped = centre.addObserver(kChanged, nullptr, count);
        EXPECT_TRUE(scoped.active());
    }
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls, 0);

    ObserverToken token = centre.addObserver(kChanged, nullptr, count);
    // The move hands over the one registration: the next post counts once, neither twice nor not
    // at all.
    ObserverToken moved = std::move(token);
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(moved.active());

    // The new observer is registered before the assignment drops the old one. The count then goes
    // from 1 to 2; it would reach 3 if both were still there.
    moved = centre.addObserver(kChanged, nullptr, count);  // the old observation ends
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls, 2);

    moved.reset();
    centre.post(kChanged, nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(moved.active());
}

TEST(NotificationCenterTest, TokensOutlivingTheirCentreAreHarmless) {
    // Both tokens are declared outside the block so that the centre is destroyed first.
    ObserverToken kept;
    ObserverToken reset;
    {
        NotificationCenter centre;
        kept = centre.addObserver(kChanged, nullptr, [](const Notification&) {});
        reset = centre.addObserver(kChanged, nullptr, [](const Notification&) {});
    }
    EXPECT_FALSE(kept.active());
    // Reset, move and the destructors at the end of the test all act on tokens whose centre is
    // gone, so none of them may reach into it.
    reset.reset();
    ObserverToken moved = std::move(kept);
    EXPECT_FALSE(moved.active());
}

TEST(NotificationCenterTest, AHandlerMayEndTheCentreItRunsIn) {
    auto centre = std::make_unique<NotificationCenter>();
    int calls = 0;
    const ObserverToken token = centre->addObserver(kChanged, nullptr, [&](const Notification&) {
        ++calls;
        // Destroys the centre while its post is still running, so post may not touch its own
        // members once this handler returns.
        centre.reset();
    });
    const ObserverToken later = centre->addObserver(kChanged, nullptr, [](const Notification&) {});
    centre->post(kChanged, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(centre, nullptr);
    EXPECT_FALSE(token.active());
    EXPECT_FALSE(later.active());
}

}  // namespace
}  // namespace ledgora
