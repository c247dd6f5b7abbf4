// The input window driven as a user drives it: key clicks into the real window.
#include "support/AppFixture.h"

#include "app/KController.h"
#include "ui/input/DateStepper.h"
#include "ui/input/InputRow.h"
#include "ui/input/InputWinController.h"
#include "ui/input/KeyControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

constexpr int kIncome = 8;  // the last of the nine default categories

QStringList tagsOf(const InputRow& row) {
    QStringList tags;
    for (const QWidget* control : row.controlsByTag()) {
        tags.append(control->objectName());
    }
    return tags;
}

QStringList comboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items.append(combo.itemText(i));
    }
    return items;
}

void setRowDate(InputRow& row, const QString& month, const QString& day) {
    row.monthField()->setText(month);
    row.dayField()->setText(day);
}

}  // namespace

class InputWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithThreeRowsUnderTodaysDate();
    void tabPastTheLastRowAppendsARowThatTakesTheFocus();
    void closingLeavesThreeEmptyRows();
    void headerDateRollsOver_data();
    void headerDateRollsOver();
    void decrementDateMovesOnlyUntouchedRows();
    void amountsAreEvaluatedAndOnlyCategorisedExpensesAreSummed();
    void commitFilesTheRowsAtOnceAndClosesTheWindow();
    void cautionSheet_data();
    void cautionSheet();
    void historyAfterCommits_data();
    void historyAfterCommits();
    void choosingAHistoryEntryFillsCategoryAndAmount();
    void quitQuestion_data();
    void quitQuestion();
    void incomeRowsDoNotHoldUpQuitting();
    void returnKeyFollowsTheSetting_data();
    void returnKeyFollowsTheSetting();
    void rowsRefusedByAnUnreadableMonthStayInTheWindow();
};

void InputWindowTest::opensWithThreeRowsUnderTodaysDate() {
    AppFixture app({2005, 3, 5});
    InputWinController& input = app.input();
    QMainWindow& window = input.window();
    QVERIFY(window.isVisible());
    QCOMPARE(input.rows().size(), 3);
    QCOMPARE(tagsOf(app.row(1)), QStringList({"11", "12", "13", "14", "15", "16", "17"}));
    QCOMPARE(tagsOf(app.row(3)), QStringList({"31", "32", "33", "34", "35", "36", "37"}));
    QCOMPARE(window.findChild<QLineEdit*>("yearTF")->text(), QString("2005"));
    QCOMPARE(window.findChild<QLineEdit*>("monthTF")->text(), QString("3"));
    QCOMPARE(window.findChild<QLineEdit*>("dateTF")->text(), QString("5"));
    QCOMPARE(window.findChild<DateStepper*>("dateStepper")->value(), 20050305);
    QCOMPARE(app.row(2).monthField()->text(), QString("3"));
    QCOMPARE(app.row(2).dayField()->text(), QString("5"));
    QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>("dateTF"));
    // Placeholder, then the categories; the payways without placeholder.
    QCOMPARE(app.row(1).categoryPopUp()->count(), 10);
    QCOMPARE(app.row(1).categoryPopUp()->currentIndex(), 0);
    QCOMPARE(app.row(1).paywayPopUp()->itemText(0), QString("Cash"));
    // Each control is named for people and assistive tools by a label.
    const QList<QLabel*> labels = app.row(2).findChildren<QLabel*>();
    const auto named = [&labels](const QWidget* control) {
        for (const QLabel* label : labels) {
            if (label->buddy() == control) {
                return label->text();
            }
        }
        return QString();
    };
    QCOMPARE(named(app.row(2).categoryPopUp()), QString("Category, row 2"));
    QCOMPARE(named(app.row(2).amountField()), QString("Amount, row 2"));
}

void InputWindowTest::tabPastTheLastRowAppendsARowThatTakesTheFocus() {
    AppFixture app;
    InputWinController& input = app.input();
    setRowDate(app.row(3), "4", "7");
    QWidget* view = input.inputView();
    const int height = view->minimumHeight();

    // Tab from row 2's payway just moves on; from the last row's it makes row 4.
    app.row(2).paywayPopUp()->setFocus();
    QTest::keyClick(app.row(2).paywayPopUp(), Qt::Key_Tab);
    QCOMPARE(input.rows().size(), 3);
    QCOMPARE(QApplication::focusWidget(), app.row(3).monthField());

    app.row(3).paywayPopUp()->setFocus();
    QTest::keyClick(app.row(3).paywayPopUp(), Qt::Key_Tab);
    QCOMPARE(input.rows().size(), 4);
    InputRow& row4 = app.row(4);
    QCOMPARE(tagsOf(row4), QStringList({"41", "42", "43", "44", "45", "46", "47"}));
    QCOMPARE(row4.monthField()->text(), QString("4"));
    QCOMPARE(row4.dayField()->text(), QString("7"));
    QCOMPARE(row4.categoryPopUp()->currentIndex(), 0);
    QCOMPARE(row4.paywayPopUp()->currentIndex(), 0);
    QVERIFY(row4.descriptionComboBox()->currentText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), row4.monthField());
    // 38·3 + 43 exceeds the first height, so the view grew by one pitch.
    QCOMPARE(view->minimumHeight(), height + 38);

    // The keyboard goes on through the new row.
    for (QWidget* next :
         {static_cast<QWidget*>(row4.dayField()), static_cast<QWidget*>(row4.categoryPopUp())}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void InputWindowTest::closingLeavesThreeEmptyRows() {
    AppFixture app;
    InputWinController& input = app.input();
    for (int i = 0; i < 3; ++i) {
        input.makeNewInputViewFromAction();
    }
    QCOMPARE(input.rows().size(), 6);
    app.fillRow(1, 0, "Bread", "250");
    input.cancelInput();
    QVERIFY(!input.isVisible());
    QCOMPARE(input.rows().size(), 3);
    QVERIFY(input.rows().front()->isUntouched());
    QVERIFY(input.rows().front()->monthField()->text().isEmpty());
    QCOMPARE(input.sum(), 0.0f);

    app.controller().showInputWindow();
    input.makeNewInputViewFromAction();
    QCOMPARE(tagsOf(app.row(4)).front(), QString("41"));
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
}

void InputWindowTest::headerDateRollsOver_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day 32 of January") << "dateTF"
                                       << "32"
                                       << "2005/2/1";
    QTest::newRow("month 13") << "monthTF"
                              << "13"
                              << "2006/1/1";
    QTest::newRow("day 0 of January") << "dateTF"
                                      << "0"
                                      << "2004/12/31";
}

void InputWindowTest::headerDateRollsOver() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    AppFixture app({2005, 1, 1});
    InputWinController& input = app.input();
    app.fillRow(2, 0, "Kept", "10");
    auto* edit = input.window().findChild<QLineEdit*>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    const auto shown = [&input](const char* name) {
        return input.window().findChild<QLineEdit*>(name)->text();
    };
    QCOMPARE(shown("yearTF") + "/" + shown("monthTF") + "/" + shown("dateTF"), expected);
    // The header date moves every row, filled in or not.
    const QStringList parts = expected.split('/');
    for (int row : {1, 2, 3}) {
        QCOMPARE(app.row(row).monthField()->text(), parts[1]);
        QCOMPARE(app.row(row).dayField()->text(), parts[2]);
    }
}

void InputWindowTest::decrementDateMovesOnlyUntouchedRows() {
    AppFixture app({2005, 3, 1});
    InputWinController& input = app.input();
    for (int i = 0; i < 2; ++i) {
        input.makeNewInputViewFromAction();
    }
    // Row 1 untouched; 2 with a description, 3 with an amount, 4 with a category; 5 untouched.
    app.fillRow(2, -1, "Note", "");
    app.fillRow(3, -1, "", "120");
    app.fillRow(4, 1, "", "");
    input.decrementDate();
    const auto date = [&app](int row) {
        return app.row(row).monthField()->text() + "/" + app.row(row).dayField()->text();
    };
    QCOMPARE(date(1), QString("2/28"));
    QCOMPARE(date(2), QString("3/1"));
    QCOMPARE(date(3), QString("3/1"));
    QCOMPARE(date(4), QString("3/1"));
    QCOMPARE(date(5), QString("2/28"));
    // The header stays.
    QCOMPARE(input.window().findChild<QLineEdit*>("dateTF")->text(), QString("1"));
    input.incrementDate();
    QCOMPARE(date(1), QString("3/1"));
}

void InputWindowTest::amountsAreEvaluatedAndOnlyCategorisedExpensesAreSummed() {
    AppFixture app;
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Rice", "1,000");
    QCOMPARE(app.row(1).amountField()->text(), QString("1000"));
    QCOMPARE(input.sum(), 1000.0f);
    app.fillRow(2, kIncome, "Salary", "500");
    app.fillRow(3, -1, "", "2*3");
    QCOMPARE(app.row(3).amountField()->text(), QString("6"));
    QCOMPARE(input.sum(), 1000.0f);
    // Choosing a category counts the row at once.
    app.row(3).categoryPopUp()->setCurrentIndex(3);
    emit app.row(3).categoryPopUp()->activated(3);
    QCOMPARE(input.sum(), 1006.0f);
    QCOMPARE(input.window().findChild<QLineEdit*>("sumTF")->text(), QLocale().toString(1006));
}

void InputWindowTest::commitFilesTheRowsAtOnceAndClosesTheWindow() {
    AppFixture app({2005, 3, 1});
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Lunch", "980");
    setRowDate(app.row(2), "4", "2");
    // An expression still being typed is evaluated by the commit.
    app.fillRow(2, 2, "Train", "");
    app.row(2).amountField()->setText("120*2");
    input.inputData(nullptr);
    QVERIFY(!input.isVisible());
    using Stored = std::vector<std::tuple<int, int, QString, float>>;
    QCOMPARE(app.storedRecords(2005, 3), (Stored{{1, 0, "Lunch", 980.0f}}));
    QCOMPARE(app.storedRecords(2005, 4), (Stored{{2, 2, "Train", 240.0f}}));
    QVERIFY(app.row(1).isUntouched());
    QCOMPARE(input.afterInputWork(), InputWinController::AfterInput::CloseWindow);
}

void InputWindowTest::cautionSheet_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Input") << 0;
    QTest::newRow("Select") << 1;
}

void InputWindowTest::cautionSheet() {
    QFETCH(int, answer);
    AppFixture app({2005, 3, 1});
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Milk", "500");
    app.fillRow(2, -1, "Forgotten", "300");
    app.alerts().queueAnswer(answer);
    input.inputData(nullptr);
    QCOMPARE(app.alerts().titles(), QStringList{"Some rows have no category"});
    if (answer == 0) {
        using Stored = std::vector<std::tuple<int, int, QString, float>>;
        QCOMPARE(app.storedRecords(2005, 3), (Stored{{1, 0, "Milk", 500.0f}}));
        QVERIFY(app.row(1).isUntouched());
        QVERIFY(app.row(2).isUntouched());
        // The dropped row's description still enters the history, without a category.
        QCOMPARE(input.history().commonDescriptionsDB().at("Forgotten")->category, -1);
    } else {
        QVERIFY(input.isVisible());
        QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
        QCOMPARE(app.row(1).descriptionComboBox()->currentText(), QString("Milk"));
        QCOMPARE(app.row(2).amountField()->text(), QString("300"));
    }
}

void InputWindowTest::historyAfterCommits_data() {
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("newest first among equal counts")
        << QStringList{"A", "B"} << QStringList{"B", "A"};
    QTest::newRow("a second use moves ahead")
        << QStringList{"A", "B", "A"} << QStringList{"A", "B"};
    QStringList nine;
    for (int i = 1; i <= 9; ++i) {
        nine.append(QString("D%1").arg(i));
    }
    QTest::newRow("a ninth description pushes the oldest out")
        << nine << QStringList{"D9", "D8", "D7", "D6", "D5", "D4", "D3", "D2"};
    QTest::newRow("an empty description leaves the history alone")
        << QStringList{"A", ""} << QStringList{"A"};
}

void InputWindowTest::historyAfterCommits() {
    QFETCH(QStringList, commits);
    QFETCH(QStringList, offered);
    AppFixture app;
    for (const QString& details : commits) {
        InputWinController& input = app.input();
        app.fillRow(1, 1, details, "100");
        input.inputData(nullptr);
        QVERIFY(!input.isVisible());
    }
    app.input();
    // Every row, also one appended later, offers the same list.
    app.input().makeNewInputViewFromAction();
    QCOMPARE(comboItems(*app.row(1).descriptionComboBox()), offered);
    QCOMPARE(comboItems(*app.row(4).descriptionComboBox()), offered);
    QVERIFY(app.row(1).descriptionComboBox()->currentText().isEmpty());
    // And the history was stored for the next start.
    QVERIFY(app.defaults().contains("commonDescriptions"));
}

void InputWindowTest::choosingAHistoryEntryFillsCategoryAndAmount() {
    AppFixture app;
    app.fillRow(1, 4, "Haircut", "3,500");
    app.input().inputData(nullptr);

    InputWinController& input = app.input();
    QComboBox* combo = app.row(2).descriptionComboBox();
    QCOMPARE(combo->count(), 1);
    // Typing something else touches nothing else in the row.
    combo->lineEdit()->setFocus();
    QTest::keyClicks(combo->lineEdit(), "Hat");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 0);
    QVERIFY(app.row(2).amountField()->text().isEmpty());

    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 5);
    QCOMPARE(app.row(2).amountField()->text(), QString("3500"));
    QCOMPARE(input.sum(), 3500.0f);
}

void InputWindowTest::quitQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("quits");
    QTest::newRow("Input and Quit") << 1 << 1 << 1;
    QTest::newRow("Quit without Quit") << 0 << 0 << 1;
    QTest::newRow("Cancel") << -1 << 0 << 0;
}

void InputWindowTest::quitQuestion() {
    QFETCH(int, answer);
    QFETCH(int, stored);
    QFETCH(int, quits);
    AppFixture app({2005, 3, 1});
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Dinner", "2,400");
    app.app().terminate();
    QCOMPARE(app.quitCount(), 0);
    QCOMPARE(app.alerts().titles(), QStringList{"Save the new records before quitting?"});
    app.alerts().answer(answer);
    QCOMPARE(static_cast<int>(app.storedRecords(2005, 3).size()), stored);
    QCOMPARE(app.quitCount(), quits);
    QCOMPARE(input.isVisible(), quits == 0);
}

void InputWindowTest::incomeRowsDoNotHoldUpQuitting() {
    AppFixture app;
    app.input();
    app.fillRow(1, kIncome, "Salary", "250,000");
    app.app().terminate();
    QVERIFY(app.alerts().shown().empty());
    QCOMPARE(app.quitCount(), 1);
}

void InputWindowTest::returnKeyFollowsTheSetting_data() {
    QTest::addColumn<int>("setting");  // -1: absent
    QTest::addColumn<QString>("button");
    QTest::newRow("absent") << -1 << "OKButton";
    QTest::newRow("1") << 1 << "OKButton";
    QTest::newRow("2") << 2 << "inputButton";
    QTest::newRow("3") << 3 << "";
}

void InputWindowTest::returnKeyFollowsTheSetting() {
    QFETCH(int, setting);
    QFETCH(QString, button);
    AppFixture app({2005, 3, 1}, [setting](UserDefaults& defaults) {
        if (setting >= 0) {
            defaults.set("returnInputDefault", PlistValue(setting));
        }
    });
    InputWinController& input = app.input();
    QSignalSpy ok(input.window().findChild<QPushButton*>("OKButton"), &QPushButton::clicked);
    QSignalSpy other(input.window().findChild<QPushButton*>("inputButton"), &QPushButton::clicked);
    app.fillRow(1, 0, "Tea", "");
    QLineEdit* amount = app.row(1).amountField();
    amount->setFocus();
    QTest::keyClicks(amount, "150");
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(ok.count(), button == "OKButton" ? 1 : 0);
    QCOMPARE(other.count(), button == "inputButton" ? 1 : 0);
    QCOMPARE(app.storedRecords(2005, 3).size(), button.isEmpty() ? size_t{0} : size_t{1});
}

void InputWindowTest::rowsRefusedByAnUnreadableMonthStayInTheWindow() {
    AppFixture app({2005, 3, 1});
    const QString path = app.dataFolder() + "/Data_2005_4.Ledgora";
    {
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not an archive");
    }
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Fine", "100");
    app.fillRow(2, 0, "Refused", "200");
    setRowDate(app.row(2), "4", "1");
    input.inputData(nullptr);
    QCOMPARE(app.alerts().titles().back(), QString("Some records could not be stored"));
    QVERIFY(input.isVisible());
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{1});
    QVERIFY(app.row(1).isUntouched());
    QCOMPARE(app.row(2).descriptionComboBox()->currentText(), QString("Refused"));
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), QByteArray("not an archive"));
}

QTEST_MAIN(InputWindowTest)
#include "InputWindowTest.moc"
