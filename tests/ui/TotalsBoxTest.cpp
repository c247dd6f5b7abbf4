// The list window's totals box on its own: the sums it is given, as its six fields and its
// tool tip read them.
#include "ui/list/TotalsBox.h"

#include "support/UiTest.h"
#include "ui/app/Translations.h"
#include "ui/support/AmountText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

using namespace ledgora;
using namespace ledgora::ui;

// QtTest runs init() and cleanup() around every data row, not just around every function, so each
// row has a fresh home.
class TotalsBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests: the titles, tool tips and digit grouping they compare are the
    // English ones.
    void initTestCase() { installTranslations(*QCoreApplication::instance(), Language::English); }
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    // Drops the old home before the next init() makes one. Without this the new home would be
    // built while the old one still exists, and the old one destroyed after it.
    void cleanup() { home_.reset(); }

    void fieldsReadTheTotals_data();
    void fieldsReadTheTotals();
    void toolTipTellsLastMonthsBalance();
    void longTotalsAreShownWhole_data();
    void longTotalsAreShownWhole();
    void aFieldThatCannotWidenKeepsTheSignAndTheLastDigits_data();
    void aFieldThatCannotWidenKeepsTheSignAndTheLastDigits();
    void amountsThatAreNoNumberAreMarked();

private:
    std::unique_ptr<test::PrivateHome> home_;
};

// Each row gives four sums and then six texts, which must stand in the order of the field names in
// fieldsReadTheTotals().
void TotalsBoxTest::fieldsReadTheTotals_data() {
    QTest::addColumn<float>("expense");
    QTest::addColumn<float>("income");
    QTest::addColumn<float>("extractedExpense");
    QTest::addColumn<float>("extractedIncome");
    // expense, income, balance, filtered expense, share, filtered balance
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing") << 0.0f << 0.0f << 0.0f << 0.0f
                             << QStringList{"0", "0", "0", "0", "0", "0"};
    // Balance 50,000 - 40,000 = 10,000; share 10,000 of 40,000 = 25 percent; filtered balance 0 -
    // 10,000 = -10,000.
    QTest::newRow("one category of a month")
        << 40000.0f << 50000.0f << 10000.0f << 0.0f
        << QStringList{"40,000", "50,000", "10,000", "10,000", "25", "-10,000"};
    // 5,000 - 1,500.5 = 3,499.5. An amount with a fraction gets two decimals, a whole one none.
    QTest::newRow("everything let through")
        << 1500.5f << 5000.0f << 1500.5f << 5000.0f
        << QStringList{"1,500.50", "5,000", "3,499.50", "1,500.50", "100", "3,499.50"};
    // 1 of 3 is 33.33... percent, shown with one decimal; the whole shares 25 and 100 above have
    // none.
    QTest::newRow("a share with a decimal")
        << 3.0f << 0.0f << 1.0f << 0.0f << QStringList{"3", "0", "-3", "1", "33.3", "-1"};
    // With no expense there is nothing to divide by, and the share reads 0.
    QTest::newRow("income only") << 0.0f << 800.0f << 0.0f << 200.0f
                                 << QStringList{"0", "800", "800", "0", "0", "200"};
}

void TotalsBoxTest::fieldsReadTheTotals() {
    QFETCH(float, expense);
    QFETCH(float, income);
    QFETCH(float, extractedExpense);
    QFETCH(float, extractedIncome);
    QFETCH(QStringList, shown);
    TotalsBox box;
    box.setTotals({expense, income, extractedExpense, extractedIncome});
    QStringList texts;
    for (const char* name : {"expendTotalTF", "incomeTotalTF", "balanceTF", "extractedTotalTF",
                             "extractedRateTF", "extractedBalanceTF"}) {
        const auto* field = box.findChild<QLineEdit*>(QString::fromLatin1(name));
        // Ends the test with the field's name when it is not found, before the pointer is used.
        QVERIFY2(field, name);
        QVERIFY2(field->isReadOnly(), name);
        // Clicked to copy a figure, never a stop of Tab.
        QVERIFY2(!(field->focusPolicy() & Qt::TabFocus), name);
        texts.append(field->text());
    }
    QCOMPARE(texts, shown);
}

void TotalsBoxTest::toolTipTellsLastMonthsBalance() {
    TotalsBox box;
    QCOMPARE(box.title(), QStringLiteral("Totals"));
    box.setBalanceOfLastMonth(3499.5f);
    QCOMPARE(box.toolTip(), QStringLiteral("Balance of last month: 3,499.50"));
    box.setBalanceOfLastMonth(-20.0f);
    QCOMPARE(box.toolTip(), QStringLiteral("Balance of last month: -20"));
    // No balance is not a balance of 0: the tool tip set before must be gone.
    box.setBalanceOfLastMonth(std::nullopt);
    QCOMPARE(box.toolTip(), QString());
}

// The columns are double because float holds whole numbers without gaps only up to 16,777,216 and
// would change these sums before the box saw them.
void TotalsBoxTest::longTotalsAreShownWhole_data() {
    QTest::addColumn<double>("expense");
    QTest::addColumn<double>("income");
    // The balance is 0 - 1,234,567,890.25, so the minus sign needs room as well.
    QTest::newRow("a large balance below zero") << 1234567890.25 << 0.0;
    QTest::newRow("a large income") << 0.0 << 98765432109.5;
    QTest::newRow("both") << 4294967296.75 << 8589934592.5;
}

void TotalsBoxTest::longTotalsAreShownWhole() {
    QFETCH(double, expense);
    QFETCH(double, income);
    // In a narrow window, as in a list window whose panel the user made narrow.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new TotalsBox(&window);
    layout->addWidget(box);
    window.show();
    // The filtered sums equal the full ones, so both balance fields must show the same figure.
    box->setTotals({expense, income, expense, income});
    window.resize(120, window.height());
    // The new layout and the resize take effect through events, so the widths are measured only
    // after these have run.
    QCoreApplication::processEvents();
    const std::pair<const char*, double> fields[] = {{"expendTotalTF", expense},
                                                     {"incomeTotalTF", income},
                                                     {"balanceTF", income - expense},
                                                     {"extractedBalanceTF", income - expense}};
    for (const auto& [name, value] : fields) {
        const auto* field = box->findChild<QLineEdit*>(QString::fromLatin1(name));
        // Repeats the box's rule for decimals: 98765432109.5 is read as "98,765,432,109.50", while
        // a whole value gets no decimals.
        const QString whole = QLocale().toString(value, 'f', std::trunc(value) == value ? 0 : 2);
        QCOMPARE(field->text(), whole);
        // The whole text fits the field, sign and all.
        QVERIFY2(field->fontMetrics().horizontalAdvance(whole) < field->contentsRect().width(),
                 name);
    }
}

void TotalsBoxTest::aFieldThatCannotWidenKeepsTheSignAndTheLastDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::newRow("below zero") << "-1,234,567,890,123.45"
                                << "-\u2026";
    QTest::newRow("above zero") << "1,234,567,890,123.45"
                                << "\u2026";
}

void TotalsBoxTest::aFieldThatCannotWidenKeepsTheSignAndTheLastDigits() {
    QFETCH(QString, text);
    QFETCH(QString, start);
    QLineEdit field;
    // A fixed width rules out growing, so showTotal() has to shorten the text.
    field.setFixedWidth(80);
    showTotal(field, text);
    QVERIFY2(field.text().startsWith(start), qPrintable(field.text()));
    // What follows the ellipsis must be the end of the full text, so digits are lost at the front
    // only and the cents stay readable.
    QVERIFY(text.endsWith(field.text().mid(start.size())));
    QVERIFY(field.text().size() < text.size());
    QCOMPARE(field.toolTip(), text);
    // A short one is shown whole, without a tool tip.
    showTotal(field, "-12");
    QCOMPARE(field.text(), QString("-12"));
    // The same field is used again, so the tool tip of the shortened text must have been cleared.
    QCOMPARE(field.toolTip(), QString());
}

void TotalsBoxTest::amountsThatAreNoNumberAreMarked() {
    TotalsBox box;
    Totals totals{100.0, 0.0, 100.0, 0.0};
    // The sum stays 100; the count alone brings the warning sign and the tool tip that explains
    // it.
    totals.unreadableAmounts = 2;
    box.setTotals(totals);
    const auto* expense = box.findChild<QLineEdit*>("expendTotalTF");
    QCOMPARE(expense->text(), QString("\u26A0 100"));
    QVERIFY(expense->toolTip().contains("count as 0"));
    // The text of a single amount carries the same sign when it is not finite; an ordinary
    // negative one, as in the last check, does not.
    QCOMPARE(storedAmountText(std::numeric_limits<float>::quiet_NaN()), QString("\u26A0 nan"));
    QCOMPARE(storedAmountText(-std::numeric_limits<float>::infinity()), QString("\u26A0 -inf"));
    QCOMPARE(storedAmountText(-1500.5f), QString("-1,500.50"));
}

QTEST_MAIN(TotalsBoxTest)
#include "TotalsBoxTest.moc"
