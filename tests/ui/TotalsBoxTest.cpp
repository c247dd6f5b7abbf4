// The list window's totals box on its own: the sums it is given, as its six fields and its
// tool tip read them.
#include "ui/list/TotalsBox.h"

#include "support/UiTest.h"
#include "ui/app/Translations.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace ledgora;
using namespace ledgora::ui;

class TotalsBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The title and tool tip are compared as English text, so the English translations go in once
    // before the first test.
    void initTestCase() { installTranslations(*QCoreApplication::instance(), Language::English); }
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    void cleanup() { home_.reset(); }

    void fieldsReadTheTotals_data();
    void fieldsReadTheTotals();
    void toolTipTellsLastMonthsBalance();

private:
    std::unique_ptr<test::PrivateHome> home_;
};

void TotalsBoxTest::fieldsReadTheTotals_data() {
    QTest::addColumn<float>("expense");
    QTest::addColumn<float>("income");
    QTest::addColumn<float>("extractedExpense");
    QTest::addColumn<float>("extractedIncome");
    // expense, income, balance, filtered expense, share, filtered balance
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing") << 0.0f << 0.0f << 0.0f << 0.0f
                             << QStringList{"0", "0", "0", "0", "0", "0"};
    // 10,000 of 40,000 is a share of 25 percent. The filtered balance is 0 - 10,000, while the
    // balance of the whole month is 50,000 - 40,000.
    QTest::newRow("one category of a month")
        << 40000.0f << 50000.0f << 10000.0f << 0.0f
        << QStringList{"40,000", "50,000", "10,000", "10,000", "25", "-10,000"};
    // A sum with a fraction is shown with two decimals, a whole one with none: 1500.5 reads
    // 1,500.50 and 5000 reads 5,000.
    QTest::newRow("everything let through")
        << 1500.5f << 5000.0f << 1500.5f << 5000.0f
        << QStringList{"1,500.50", "5,000", "3,499.50", "1,500.50", "100", "3,499.50"};
    // 1 of 3 is cut to one decimal, 33.3, whereas the whole shares 25 and 100 above carry none.
    QTest::newRow("a share with a decimal")
        << 3.0f << 0.0f << 1.0f << 0.0f << QStringList{"3", "0", "-3", "1", "33.3", "-1"};
    // Without any expense the share would be 0 / 0; the field has to read 0.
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
    // The fields are found by object name, and the order of the names has to follow the order of
    // the texts in shown.
    for (const char* name : {"expendTotalTF", "incomeTotalTF", "balanceTF", "extractedTotalTF",
                             "extractedRateTF", "extractedBalanceTF"}) {
        const auto* field = box.findChild<QLineEdit*>(QString::fromLatin1(name));
        // A failed check returns from the test, so a missing field is not dereferenced below.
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
    // No balance is different from a balance of 0: it clears the tool tip that the earlier calls
    // had set.
    box.setBalanceOfLastMonth(std::nullopt);
    QCOMPARE(box.toolTip(), QString());
}

QTEST_MAIN(TotalsBoxTest)
#include "TotalsBoxTest.moc"
