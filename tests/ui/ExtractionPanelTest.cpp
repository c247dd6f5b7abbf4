// The extraction panel on its own: the filter its fields and check marks describe, and when it
// tells its owner to filter again.
#include "ui/list/ExtractionPanel.h"

#include "calc/Localizer.h"
#include "support/AppFixture.h"
#include "support/UiTest.h"
#include "ui/list/CheckPopUpButton.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace ledgora;
using namespace ledgora::ui;

namespace {

// Drives an ExtractionPanel with no window around it: a Panel fixture builds the panel with fixed
// names and a spy on keysChanged, then finds the fields by object name. The table-driven test
// pairs an action on that fixture with an edit of an otherwise empty ExtractKeys and the number of
// signals the action causes, and one body runs every row. Two further tests cover calls that
// change the filter without a signal. List items follow kCommands command items in each pop-up, so
// list index n is item kCommands + n.
constexpr int kCommands = ExtractionPanel::kCommandItemCount;

// Member order matters: the panel takes the localizer, and the spy needs the panel. The spy
// already listens when the constructor body calls setNames, so the "untouched" row's count of 0
// also shows that naming the lists sends nothing.
struct Panel {
    NullLocalizer localizer;
    ExtractionPanel panel{localizer};
    QSignalSpy told{&panel, &ExtractionPanel::keysChanged};

    Panel() { panel.setNames({"Food", "Goods", "Bills", "Income"}, {"Cash", "Card"}); }
    // The result is dereferenced at once, so name must be the object name of a child of exactly
    // this kind of control.
    template <typename Control>
    Control& control(const char* name) {
        return *panel.findChild<Control*>(QString::fromLatin1(name));
    }
    CheckPopUpButton& categories() { return control<CheckPopUpButton>("categorySearchPp"); }
    CheckPopUpButton& payways() { return control<CheckPopUpButton>("paywaySearchPp"); }
    // Keys are sent one by one, and each changes the field, so a text of n characters counts as n
    // signals.
    void type(const char* field, const QString& text) {
        test::typeText(control<QLineEdit>(field), text);
    }
};

using Action = std::function<void(Panel&)>;
using Expect = std::function<void(ExtractKeys&)>;

}  // namespace

class ExtractionPanelTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row as well as each plain test. The home exists before the test builds
    // its Panel and is dropped after that Panel is gone.
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    void cleanup() { home_.reset(); }

    void describesTheFilterAndTellsEachChange_data();
    void describesTheFilterAndTellsEachChange();
    void clearingIsNotTold();
    void newNamesDropTheChecks();

private:
    std::unique_ptr<test::PrivateHome> home_;
};

// The expect column only edits what differs from the empty filter; the test body sets incomeNumber
// before it. The told column counts the signals of the whole action, its preparing steps included.
void ExtractionPanelTest::describesTheFilterAndTellsEachChange_data() {
    QTest::addColumn<Action>("act");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<int>("told");
    QTest::newRow("untouched") << Action([](Panel&) {}) << Expect([](ExtractKeys&) {}) << 0;
    QTest::newRow("days, a stroke each")
        << Action([](Panel& p) { p.type("dateSearchTF", "1-3"); }) << Expect([](ExtractKeys& k) {
               k.date = std::vector<int>{1, 2, 3};
           })
        << 3;
    QTest::newRow("words") << Action([](Panel& p) { p.type("detailsSearchTF", "tea cup"); })
                           << Expect([](ExtractKeys& k) {
                                  k.details = std::vector<std::string>{"tea", "cup"};
                              })
                           << 7;
    // The fraction is dropped, not rounded: 12.9 gives 12. Two strokes for -5 and four for 12.9
    // make 6 signals.
    QTest::newRow("amount bounds are whole numbers") << Action([](Panel& p) {
        p.type("amountMinSearchTF", "-5");
        p.type("amountMaxSearchTF", "12.9");
    }) << Expect([](ExtractKeys& k) {
        k.amountMin = -5.0f;
        k.amountMax = 12.0f;
    }) << 6;
    // The escapes are the full-width forms of -5 and 1,200. The grouping comma is skipped in the
    // value but is still a stroke, so 2 + 5 = 7.
    QTest::newRow("full-width amount bounds, grouped") << Action([](Panel& p) {
        p.type("amountMinSearchTF", "\uFF0D\uFF15");
        p.type("amountMaxSearchTF", "\uFF11\uFF0C\uFF12\uFF10\uFF10");
    }) << Expect([](ExtractKeys& k) {
        k.amountMin = -5.0f;
        k.amountMax = 1200.0f;
    }) << 7;
    QTest::newRow("a check from the menu") << Action([](Panel& p) {
        // Sends the menu's own signal, so the path from menu to panel is tested without opening
        // the menu. Item kCommands + 2 is list index 2, "Bills".
        emit p.categories().checkMenu().listItemChosen(p.categories().itemAt(kCommands + 2));
    }) << Expect([](ExtractKeys& k) { k.category = std::vector<int>{2}; })
                                           << 1;
    // The call on a command item changes no key, yet the owner is still told once.
    QTest::newRow("a command is never checked")
        << Action([](Panel& p) { p.panel.switchCheck(*p.payways().itemAt(0)); })
        << Expect([](ExtractKeys&) {}) << 1;
    QTest::newRow("check all") << Action([](Panel& p) { p.payways().itemAt(0)->trigger(); })
                               << Expect([](ExtractKeys& k) {
                                      k.payway = std::vector<int>{0, 1};
                                  })
                               << 1;
    QTest::newRow("check all, then clear") << Action([](Panel& p) {
        p.categories().itemAt(0)->trigger();
        p.categories().itemAt(1)->trigger();
    }) << Expect([](ExtractKeys&) {}) << 2;
    // Index 1 is checked first, so inverting the four categories leaves 0, 2 and 3. The check and
    // the command are told once each.
    QTest::newRow("invert") << Action([](Panel& p) {
        p.panel.switchCheck(*p.categories().itemAt(kCommands + 1));
        p.categories().itemAt(2)->trigger();
    }) << Expect([](ExtractKeys& k) {
        k.category = std::vector<int>{0, 2, 3};
    }) << 2;
    // The typed x is missing from the expected keys: showing only one category also empties the
    // other criteria, with a single signal for all of it.
    QTest::newRow("only one category") << Action([](Panel& p) {
        p.type("detailsSearchTF", "x");
        p.panel.showOnlyCategory(1);
    }) << Expect([](ExtractKeys& k) { k.category = std::vector<int>{1}; })
                                       << 2;
    QTest::newRow("only one payway")
        << Action([](Panel& p) { p.panel.showOnlyPayway(1); })
        << Expect([](ExtractKeys& k) { k.payway = std::vector<int>{1}; }) << 1;
    // With four names the valid indexes are 0 to 3, so 4 checks nothing and the filter stays
    // empty, though it is told.
    QTest::newRow("a category outside the list")
        << Action([](Panel& p) { p.panel.showOnlyCategory(4); }) << Expect([](ExtractKeys&) {})
        << 1;
    QTest::newRow("a negative payway")
        << Action([](Panel& p) { p.panel.showOnlyPayway(-1); }) << Expect([](ExtractKeys&) {}) << 1;
    // One stroke, one check and one click make 3; the click counts once although it empties a
    // field and a check.
    QTest::newRow("show all records") << Action([](Panel& p) {
        p.type("dateSearchTF", "4");
        p.panel.switchCheck(*p.payways().itemAt(kCommands));
        QTest::mouseClick(&p.control<QPushButton>("clearSearchButton"), Qt::LeftButton);
    }) << Expect([](ExtractKeys&) {}) << 3;
}

void ExtractionPanelTest::describesTheFilterAndTellsEachChange() {
    QFETCH(Action, act);
    QFETCH(Expect, expect);
    QFETCH(int, told);
    Panel p;
    act(p);
    ExtractKeys expected;
    // The income category is the last of the four names, index 3. The panel reports it even when
    // nothing is filtered.
    expected.incomeNumber = 3;
    expect(expected);
    // Compares the whole filter, so a key that the action should have left unset fails the row
    // too.
    QVERIFY(p.panel.extractKeys() == expected);
    QCOMPARE(p.told.count(), told);
    // Commands are never checked.
    for (int command = 0; command < kCommands; ++command) {
        QVERIFY(!p.categories().itemAt(command)->isChecked());
        QVERIFY(!p.payways().itemAt(command)->isChecked());
    }
}

void ExtractionPanelTest::clearingIsNotTold() {
    Panel p;
    p.type("detailsSearchTF", "tea");
    p.panel.switchCheck(*p.categories().itemAt(kCommands));
    // Forgets the four signals of the setup, three strokes and one check, so that the count below
    // belongs to clear() alone.
    p.told.clear();
    p.panel.clear();
    QCOMPARE(p.told.count(), 0);
    ExtractKeys empty;
    empty.incomeNumber = 3;
    QVERIFY(p.panel.extractKeys() == empty);
    // The title says no item is checked again.
    QCOMPARE(p.categories().toolTip(), QStringLiteral("All Categories"));
}

void ExtractionPanelTest::newNamesDropTheChecks() {
    Panel p;
    // Index 1 is still a valid position in the shorter list set below, so the check has to be
    // dropped because the names changed, not because it fell out of range.
    p.panel.switchCheck(*p.categories().itemAt(kCommands + 1));
    p.type("detailsSearchTF", "tea");
    p.told.clear();
    p.panel.setNames({"Meals", "Income"}, {"Cash"});
    QCOMPARE(p.told.count(), 0);
    const ExtractKeys keys = p.panel.extractKeys();
    // Two categories remain, so the income index moves from 3 to 1.
    QCOMPARE(*keys.incomeNumber, 1);
    QVERIFY(!keys.category);
    // The text fields keep their contents.
    QCOMPARE(keys.details, std::optional(std::vector<std::string>{"tea"}));
    // The old items are replaced, not added to: the commands and the two new names are all that is
    // left.
    QCOMPARE(p.categories().checkMenu().actions().size(), kCommands + 2);
    QCOMPARE(p.categories().itemAt(kCommands + 1)->text(), QStringLiteral("Income"));
}

QTEST_MAIN(ExtractionPanelTest)
#include "ExtractionPanelTest.moc"
