// File ▸ Import Statement…: the preview with the rows already in the book marked and left out,
// the unreadable lines, the category for the rows without one, the import as one step, and the
// texts in Japanese.
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "store/MonthFile.h"
#include "ui/app/AppMenus.h"
#include "ui/import/ImportWinController.h"
#include "ui/support/AlertPresenter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <map>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(LEDGORA_UI_TEST_DATA_DIR "/import/") + name;
}

QStringList column(const QTableWidget& table, int col) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts.append(table.item(row, col)->text());
    }
    return texts;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void screenshot(QWidget& window, const QString& name) {
    if (const char* folder = std::getenv("LEDGORA_SCREENSHOTS")) {
        window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }
}

}  // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void marksDuplicatesListsUnreadableLinesAndImportsInOneStep();
    void rowsWithoutACategoryWaitForOne();
    void undoImportAsksThenPutsTheBookBack();
    void eachRowWithoutACategoryTakesTheOneChosenInIt();
    void readsInJapanese();
};

void ImportWindowTest::marksDuplicatesListsUnreadableLinesAndImportsInOneStep() {
    AppFixture app;
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{5, 0, "Bäckerei Müller", 12.5f}}));
    QVERIFY(app.app().menus().importAction()->isEnabled());
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    QTableWidget* table = import.table();
    QCOMPARE(column(*table, 3), (QStringList{"Bäckerei Müller", "Miete; März", "Gehalt"}));
    QCOMPARE(column(*table, 5), (QStringList{"Duplicate", "New", "Income"}));
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(import.unreadableList()->count(), 3);
    QVERIFY(import.unreadableList()->item(1)->text().startsWith("Line 6 cannot be read: "));
    QVERIFY(import.decimalCommaBox()->isChecked());
    QCOMPARE(import.dateOrderBox()->currentIndex(), 1);
    QCOMPARE(import.importButton()->text(), QString("&Import 2 Records"));
    screenshot(import.window(), "import-en");

    QVERIFY(import.importChecked());
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{3});
    QVERIFY(import.statusLabel()->text().startsWith("2 records imported."));
    // Shown again: everything is in the book now.
    QCOMPARE(column(*table, 5), (QStringList{"Duplicate", "Duplicate", "Duplicate"}));
    QVERIFY(!import.importButton()->isEnabled());
}

void ImportWindowTest::rowsWithoutACategoryWaitForOne() {
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("debit-credit-bom.csv")));
    QCOMPARE(column(*import.table(), 5),
             (QStringList{"Needs a category", "Income", "Needs a category"}));
    QVERIFY(!import.importButton()->isEnabled());
    QVERIFY(import.statusLabel()->text().startsWith("2 rows need a category"));
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(4));
    QVERIFY(import.importButton()->isEnabled());
    // Unchecking a row leaves it out.
    import.table()->item(2, 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(import.importButton()->text(), QString("&Import 2 Records"));
    QVERIFY(!import.openFile(fixture("no-such-file.csv")));
    QVERIFY(import.statusLabel()->text().contains("no-such-file.csv"));
}

void ImportWindowTest::undoImportAsksThenPutsTheBookBack() {
    AppFixture app;
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{5, 0, "Bäckerei Müller", 12.5f}}));
    QVERIFY(app.controller().saveAllEditedData().empty());
    const QString month =
        QString::fromStdString(monthFilePath(app.controller().book().folder(), 2005, 3));
    const QByteArray before = fileBytes(month);
    QVERIFY(!before.isEmpty());
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    QVERIFY(!import.undoButton()->isVisibleTo(&import.window()));
    QVERIFY(import.importChecked());
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{3});
    QVERIFY(import.undoButton()->isVisibleTo(&import.window()));
    screenshot(import.window(), "import-undo-en");

    // Cancel leaves the import in the book.
    app.alerts().queueAnswer(kAlertAlternateReturn);
    import.undoButton()->click();
    QCOMPARE(app.alerts().titles().last(), QString("Undo the import?"));
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{3});

    app.alerts().queueAnswer(kAlertDefaultReturn);
    import.undoButton()->click();
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{1});
    QCOMPARE(fileBytes(month), before);
    QVERIFY2(import.statusLabel()->text().startsWith("The import is undone: snapshot "),
             qPrintable(import.statusLabel()->text()));
    QVERIFY(!import.undoButton()->isVisibleTo(&import.window()));
    // The preview is read again: the rows are new once more.
    QCOMPARE(column(*import.table(), 5), (QStringList{"Duplicate", "New", "Income"}));
}

void ImportWindowTest::eachRowWithoutACategoryTakesTheOneChosenInIt() {
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("debit-credit-bom.csv")));
    QTableWidget* table = import.table();
    auto* first = qobject_cast<QComboBox*>(table->cellWidget(0, 2));
    QVERIFY(first);
    QVERIFY(!table->cellWidget(1, 2));  // the income row has its category
    first->setCurrentIndex(first->findData(1));
    QCOMPARE(column(*table, 5), (QStringList{"New", "Income", "Needs a category"}));
    QVERIFY(!import.importButton()->isEnabled());
    QVERIFY(import.statusLabel()->text().startsWith("1 row needs a category"));
    // The category of the others fills the rest and leaves the row's own choice.
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(4));
    first = qobject_cast<QComboBox*>(table->cellWidget(0, 2));
    auto* third = qobject_cast<QComboBox*>(table->cellWidget(2, 2));
    QVERIFY(first && third);
    QCOMPARE(first->currentData().toInt(), 1);
    QCOMPARE(third->currentData().toInt(), 4);
    screenshot(import.window(), "import-categories-en");
    QVERIFY(import.importButton()->isEnabled());
    QVERIFY(import.importChecked());
    std::map<std::string, int> filed;
    for (const RecordPtr& record : app.controller().monthListForYear(2005, 3)->dataListArray()) {
        filed[record->details()] = record->category();
    }
    QCOMPARE(filed.at("Grocery Store, Main St"), 1);
    QCOMPARE(filed.at("Bus \"monthly\" pass"), 4);
}

void ImportWindowTest::readsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    QVERIFY(app.languageLoaded());
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("shiftjis-bank.csv")));
    QStringList shown = test::textsOf(import.window());
    for (int col = 0; col < import.table()->columnCount(); ++col) {
        shown.append(import.table()->horizontalHeaderItem(col)->text());
    }
    shown.append(column(*import.table(), 5));
    shown.append(import.undoButton()->text());
    shown.append(import.unreadableList()->item(0)->text());
    for (const QString& text :
         {QString("Ledgora - 明細の取り込み"), QString("重複"), QString("分類が必要"),
          QString("取り込みを取り消す(&U)"),
          QString("6 行目は読めません: 「2005/3/32」は日付ではありません (年/月/日)")}) {
        QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }
    screenshot(import.window(), "import-ja");
}

QTEST_MAIN(ImportWindowTest)
#include "ImportWindowTest.moc"
