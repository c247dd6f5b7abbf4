// The column menu on its own: which columns it shows, what it tells when one is toggled, and
// the states it keeps in the user defaults.
#include "ui/list/ColumnMenu.h"

#include "store/UserDefaults.h"
#include "support/UiTest.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ledgora;
using namespace ledgora::ui;

namespace {

// Checks that a ColumnMenu, its change signal and the stored states agree. Two helpers turn the
// stored array and the recorded signals into short texts, so one comparison covers values, number
// and order. The menus here are built with column 0 hidden and the other two shown, which makes a
// kept starting state easy to tell from a stored one.
const QStringList kTitles{"Year", "Month", "Day"};

// The states stored, as "1 0 1"; empty when none are.
QString storedStates(const UserDefaults& defaults) {
    // A missing key and a value that is not an array both end up as null here, and so as an empty
    // text.
    const PlistValue* stored = defaults.object("ColumnMenuStates");
    const PlistArray* states = stored ? stored->asArray() : nullptr;
    QStringList parts;
    for (const PlistValue& state : states ? *states : PlistArray{}) {
        // An entry that is not a number shows as -1, which cannot be mistaken for a state of 0 or
        // 1.
        parts.append(QString::number(state.asInteger().value_or(-1)));
    }
    return parts.join(QLatin1Char(' '));
}

// "column:shown" for every column told, in order.
QStringList told(const QSignalSpy& spy) {
    QStringList lines;
    for (const QList<QVariant>& signal : spy) {
        lines.append(QStringLiteral("%1:%2").arg(signal[0].toInt()).arg(signal[1].toBool()));
    }
    return lines;
}

}  // namespace

class ColumnMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Made anew before each test and each data row, so states stored by one are not found by the
    // next.
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    void cleanup() { home_.reset(); }

    void itemsReadTheTitlesAndStartAsGiven();
    void aToggleIsToldAndKeptAtOnce();
    void readStatesTakesWhatIsUsable_data();
    void readStatesTakesWhatIsUsable();

private:
    std::unique_ptr<test::PrivateHome> home_;
};

void ColumnMenuTest::itemsReadTheTitlesAndStartAsGiven() {
    UserDefaults defaults;
    ColumnMenu menu(defaults, kTitles, {0});
    QStringList texts;
    for (const QAction* item : menu.actions()) {
        texts.append(item->text());
        QVERIFY(item->isCheckable());
    }
    QCOMPARE(texts, kTitles);
    QVERIFY(!menu.isColumnShown(0));
    QVERIFY(menu.isColumnShown(1));
    QVERIFY(menu.isColumnShown(2));
    // An index past the last column counts as hidden.
    QVERIFY(!menu.isColumnShown(3));
    // Building the menu stores nothing; the first toggle does.
    QCOMPARE(storedStates(defaults), QString());
}

void ColumnMenuTest::aToggleIsToldAndKeptAtOnce() {
    UserDefaults defaults;
    ColumnMenu menu(defaults, kTitles, {0});
    QSignalSpy spy(&menu, &ColumnMenu::columnVisibilityChanged);

    menu.toggleColumn(2);
    QCOMPARE(told(spy), QStringList{"2:0"});
    // One toggle stores the states of all three columns, not just the one changed.
    QCOMPARE(storedStates(defaults), QStringLiteral("0 1 0"));
    // Choosing the item in the menu is the same toggle.
    emit menu.listItemChosen(menu.actions()[0]);
    QCOMPARE(told(spy), (QStringList{"2:0", "0:1"}));
    QCOMPARE(storedStates(defaults), QStringLiteral("1 1 0"));
    // No such column: nothing told, nothing kept.
    menu.toggleColumn(3);
    menu.toggleColumn(-1);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(storedStates(defaults), QStringLiteral("1 1 0"));
}

// Entries are used one by one. In the row with too many, column 0 has no number and stays hidden
// as it started, columns 1 and 2 take 0 and 1, and the two left over are ignored.
void ColumnMenuTest::readStatesTakesWhatIsUsable_data() {
    QTest::addColumn<PlistValue>("stored");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("nothing stored") << PlistValue() << QStringList{"0:0", "1:1", "2:1"};
    QTest::newRow("one state per column")
        << PlistValue(PlistArray{1, 0, 0}) << QStringList{"0:1", "1:0", "2:0"};
    QTest::newRow("too few") << PlistValue(PlistArray{1}) << QStringList{"0:1", "1:1", "2:1"};
    QTest::newRow("too many, and not numbers")
        << PlistValue(PlistArray{PlistValue("x"), 0, 1, 0, 0}) << QStringList{"0:0", "1:0", "2:1"};
    QTest::newRow("not an array") << PlistValue("1 1 1") << QStringList{"0:0", "1:1", "2:1"};
}

void ColumnMenuTest::readStatesTakesWhatIsUsable() {
    QFETCH(PlistValue, stored);
    QFETCH(QStringList, told);
    UserDefaults defaults;
    // The empty value of the first row is neither array nor string, so the key really stays
    // absent.
    if (stored.asArray() || stored.asString()) {
        defaults.set("ColumnMenuStates", stored);
    }
    ColumnMenu menu(defaults, kTitles, {0});
    QSignalSpy spy(&menu, &ColumnMenu::columnVisibilityChanged);
    menu.readStates();
    // The local variable told hides the function, hence the leading colons. Columns whose state
    // did not change are told as well.
    QCOMPARE(::told(spy), told);
}

QTEST_MAIN(ColumnMenuTest)
#include "ColumnMenuTest.moc"
