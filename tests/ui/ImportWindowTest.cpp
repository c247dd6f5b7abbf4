// File ▸ Import Statement…: the preview with the rows already in the book marked and left out,
// the unreadable lines, the column mapping, the category of each row, the import as one step,
// and the texts in Japanese.
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "store/MonthFile.h"
#include "ui/app/AppMenus.h"
#include "ui/import/ColumnMappingPanel.h"
#include "ui/import/ImportPreviewModel.h"
#include "ui/import/ImportWinController.h"
#include "ui/import/RulesDialog.h"
#include "ui/support/AlertPresenter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <map>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

// Runs the statement import window inside a whole app, with fixture files or small statements
// written to a temporary folder. A test opens a file, which fills the preview table, changes a
// control or a cell, and reads the result back through the table's model: column 0 holds the
// check, 2 the category, 3 the details, 4 the amount and 5 the status. importChecked() then files
// the checked rows, and the tests look in the book, in the stored rules and in the preview, which
// is read again afterwards. Helpers that act on a dialog must be armed before the call that blocks
// on it.
QString fixture(const char* name) {
    return QStringLiteral(LEDGORA_UI_TEST_DATA_DIR "/import/") + name;
}

// Reads the model and not the painted cells, so rows scrolled out of view are included. A cell
// without data gives an empty text, which keeps list positions equal to row numbers.
QStringList column(const QTableView& table, int col) {
    QStringList texts;
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, col).data().toString());
    }
    return texts;
}

Qt::CheckState checkOf(const QTableView& table, int row) {
    return table.model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
}

// Returns an empty text when the file cannot be opened or is written short, and callers check for
// that before using the name. The file is closed when the function returns, so the import can read
// all of it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        return {};
    }
    return file.fileName();
}

// The text field open in a cell of `view`, or null.
QLineEdit* openTextEditor(const QAbstractItemView& view) {
    // Cell editors are children of the viewport, not of the view itself. A closed editor is hidden
    // first and deleted later, so the visibility test skips one that is on its way out.
    for (QLineEdit* field : view.viewport()->findChildren<QLineEdit*>()) {
        if (field->isVisible()) {
            return field;
        }
    }
    return nullptr;
}

// Types `text` into a cell's field and stores it with Return, as a user does (the view stores
// it once the events are handled).
void typeInto(QLineEdit& field, const QString& text) {
    test::typeText(field, text);
    QTest::keyClick(&field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Clicks Cancel in the progress window as soon as it shows.
void cancelProgressOnceShown() {
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(top);
                progress && progress->isVisible()) {
                ui::test::saveScreenshot(*progress, "import-progress-en");
                // The dialog's only push button is its Cancel button, so the first one found is
                // the right one.
                progress->findChild<QPushButton*>()->click();
            }
        }
    });
}

// The Alt keys that more than one label, button or menu of `window` claims.
QStringList sharedMnemonics(const QMainWindow& window) {
    QStringList keys;
    QStringList shared;
    static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    for (const QString& text : test::textsOf(window)) {
        if (const auto found = mnemonic.match(text); found.hasMatch()) {
            const QString key = found.captured(1).toLower();
            if (keys.contains(key)) {
                shared.append(text);
            }
            keys.append(key);
        }
    }
    return shared;
}

// The pop-ups open in the table's cells.
QList<QComboBox*> editorsOf(const QTableView& table) {
    QList<QComboBox*> open;
    for (QComboBox* box : table.viewport()->findChildren<QComboBox*>()) {
        if (box->isVisible()) {
            open.append(box);
        }
    }
    return open;
}

// Chooses the entry of `box` whose text begins with `text`, as a user picking it does.
void choose(QComboBox& box, const QString& text) {
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).startsWith(text)) {
            box.setCurrentIndex(i);
            return;
        }
    }
    // Marks the test as failed but returns only from this helper; the calling test runs on with
    // the box unchanged.
    QFAIL(qPrintable("no entry " + text + " in " + test::itemsOf(box).join(", ")));
}

// A file that cannot be read gives no bytes, the same as an empty one, so a test must make sure
// its first reading is not empty before it compares two of them.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The private slots are the tests, run in the order declared. Each builds its own AppFixture, so
// records, rules and remembered mappings of one test do not reach the next.
class ImportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void marksDuplicatesListsUnreadableLinesAndImportsInOneStep();
    void rowsWithoutACategoryWaitForOne();
    void undoImportAsksThenPutsTheBookBack();
    void anOfxTransactionFiledOnceIsADuplicateWhateverItsTextSaysLater();
    void eachRowWithoutACategoryTakesTheOneChosenInIt();
    void theColumnMappingReadsThePreviewAgainAndIsRemembered();
    void rulesAreEditedInTheirDialogAndReadThePreviewAgain();
    void eachCorrectedRowBecomesARuleForTheNextStatement();
    void aCancelledReadingLeavesWhatWasShown();
    void filingShowsItsProgressAndRunsNoTimerMeanwhile();
    void readsInJapanese();
};

void ImportWindowTest::marksDuplicatesListsUnreadableLinesAndImportsInOneStep() {
    AppFixture app;
    // Has the payee and amount of the file's first row, so that row must come up as a duplicate
    // while the other two are new.
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{5, 0, "Bäckerei Müller", 12.5f}}));
    QVERIFY(app.app().menus().importAction()->isEnabled());
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    QTableView* table = import.table();
    QCOMPARE(column(*table, 3), (QStringList{"Bäckerei Müller", "Miete; März", "Gehalt"}));
    QCOMPARE(column(*table, 5), (QStringList{"Duplicate", "New", "Income"}));
    QCOMPARE(checkOf(*table, 0), Qt::Unchecked);
    QCOMPARE(import.unreadableList()->count(), 3);
    QVERIFY(import.unreadableList()->item(1)->text().startsWith("Line 6 cannot be read: "));
    // The test sets neither the decimal comma nor the date order, so both were settled when the
    // file was opened.
    QVERIFY(import.decimalCommaBox()->isChecked());
    QCOMPARE(import.dateOrderBox()->currentIndex(), 1);
    // Three rows were read and the duplicate is unchecked, which leaves 2 in the button's text.
    QCOMPARE(import.importButton()->text(), QString("&Import 2 Records"));
    ui::test::saveScreenshot(import.window(), "import-en");

    QVERIFY(import.importChecked());
    // One record from before and two imported make 3; a duplicate filed by mistake would make 4.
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
    // The two expense rows find no category, while the income row needs none chosen. One waiting
    // row is enough to keep the button disabled.
    QCOMPARE(column(*import.table(), 5),
             (QStringList{"Needs a category", "Income", "Needs a category"}));
    QVERIFY(!import.importButton()->isEnabled());
    QVERIFY(import.statusLabel()->text().startsWith("2 rows need a category"));
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(4));
    // The category of the others goes to both waiting rows at once, so nothing holds the import
    // back.
    QVERIFY(import.importButton()->isEnabled());
    // Unchecking a row leaves it out.
    QVERIFY(import.table()->model()->setData(import.table()->model()->index(2, 0), Qt::Unchecked,
                                             Qt::CheckStateRole));
    QCOMPARE(import.importButton()->text(), QString("&Import 2 Records"));
    // Read again (another date order), the row stays unchecked.
    import.dateOrderBox()->setCurrentIndex(import.dateOrderBox()->findData(int(DateOrder::DMY)));
    QCOMPARE(checkOf(*import.table(), 2), Qt::Unchecked);
    // A failed opening is reported by the result and by a status text that names the file.
    QVERIFY(!import.openFile(fixture("no-such-file.csv")));
    QVERIFY(import.statusLabel()->text().contains("no-such-file.csv"));
}

void ImportWindowTest::undoImportAsksThenPutsTheBookBack() {
    AppFixture app;
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{5, 0, "Bäckerei Müller", 12.5f}}));
    // The month has to be on disk before the import, or there would be no bytes to compare with
    // after the undo.
    QVERIFY(app.controller().saveAllEditedData().empty());
    const QString month =
        QString::fromStdString(monthFilePath(app.controller().book().folder(), 2005, 3));
    const QByteArray before = fileBytes(month);
    QVERIFY(!before.isEmpty());
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    // Asks whether the button would show if its window did, so the answer does not depend on the
    // window being on screen. There is nothing to undo before an import.
    QVERIFY(!import.undoButton()->isVisibleTo(&import.window()));
    QVERIFY(import.importChecked());
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{3});
    QVERIFY(import.undoButton()->isVisibleTo(&import.window()));
    ui::test::saveScreenshot(import.window(), "import-undo-en");

    // Cancel leaves the import in the book.
    app.alerts().queueAnswer(kAlertAlternateReturn);
    import.undoButton()->click();
    QCOMPARE(app.alerts().titles().last(), QString("Undo the import?"));
    // The count is still 1 + 2, so nothing was taken out before the question was answered.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{3});

    // The answer must be queued before the click, because the alert is answered while the click is
    // being handled.
    app.alerts().queueAnswer(kAlertDefaultReturn);
    import.undoButton()->click();
    // Only the record from before the import is left, and the file below must match it byte for
    // byte, not just in its number of records.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{1});
    QCOMPARE(fileBytes(month), before);
    QVERIFY2(import.statusLabel()->text().startsWith("The import is undone: snapshot "),
             qPrintable(import.statusLabel()->text()));
    QVERIFY(!import.undoButton()->isVisibleTo(&import.window()));
    // The preview is read again: the rows are new once more.
    QCOMPARE(column(*import.table(), 5), (QStringList{"Duplicate", "New", "Income"}));
}

void ImportWindowTest::anOfxTransactionFiledOnceIsADuplicateWhateverItsTextSaysLater() {
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("statement.ofx")));
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(0));
    QVERIFY(import.importChecked());
    // The bank's ids of what was filed are kept: the same transactions with other texts are
    // duplicates; a new id is new, and an id given twice in the file is one transaction.
    QVERIFY(import.openFile(fixture("statement-later.ofx")));
    // These texts differ from those filed with the first statement, so the matches below can only
    // come from the ids.
    QCOMPARE(column(*import.table(), 3).mid(0, 2),
             (QStringList{"PHARMACY 0042 MAIN ST", "PAYROLL March 2005"}));
    QCOMPARE(column(*import.table(), 5).mid(0, 2), (QStringList{"Duplicate", "Duplicate"}));
    // Rows 3 and 4 have new ids and row 5 repeats an id within this file. They wait for a category
    // although one was chosen for the first statement: opening a file does not carry that choice
    // over.
    QCOMPARE(column(*import.table(), 5).mid(3),
             (QStringList{"Needs a category", "Needs a category", "Duplicate"}));
    // A duplicate checked is filed once: read again after the import, it is left out again.
    QAbstractItemModel* model = import.table()->model();
    // A duplicate is only left out by default; checking it by hand overrides that.
    QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(0));
    // The checked duplicate and the two rows that took a category make 3.
    QCOMPARE(import.importButton()->text(), QString("&Import 3 Records"));
    QVERIFY(import.importChecked());
    // A check on a duplicate does not outlast the import. If it did, pressing the button again
    // would file the same transaction a second time.
    QCOMPARE(checkOf(*import.table(), 0), Qt::Unchecked);
    QVERIFY(!import.importButton()->isEnabled());
}

void ImportWindowTest::eachRowWithoutACategoryTakesTheOneChosenInIt() {
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("debit-credit-bom.csv")));
    QTableView* table = import.table();
    QAbstractItemModel* model = table->model();
    // Typing in a row's category cell opens its pop-up and picks the name typed.
    table->setCurrentIndex(model->index(0, 2));
    // The key goes to the table, not to an editor: the table passes it to the pop-up it opens,
    // where U picks "Utilities".
    QTest::keyClicks(table, "U");
    QCOMPARE(model->index(0, 2).data().toString(), QString("Utilities"));
    // Only row 0 changes from needing a category to new. Row 2 still waits, so the button stays
    // disabled and the status counts one row.
    QCOMPARE(column(*table, 5), (QStringList{"New", "Income", "Needs a category"}));
    QVERIFY(!import.importButton()->isEnabled());
    QVERIFY(import.statusLabel()->text().startsWith("1 row needs a category"));
    // The income row keeps the income category: F2 opens nothing there.
    table->setCurrentIndex(model->index(1, 2));
    QTest::keyClick(table, Qt::Key_F2);
    QVERIFY(editorsOf(*table).isEmpty());
    // F2 opens a pop-up of the expense categories in the cell, one editor at a time.
    table->setCurrentIndex(model->index(2, 2));
    QTest::keyClick(table, Qt::Key_F2);
    const QList<QComboBox*> editors = editorsOf(*table);
    QCOMPARE(editors.size(), 1);
    // The income category is not offered, since an expense row cannot take it.
    QCOMPARE(test::itemsOf(*editors.front()).size(), 8);
    QTest::keyClick(editors.front(), Qt::Key_Escape);
    // The editor goes away once pending events are handled; without this it could still be found
    // by the next line.
    QCoreApplication::processEvents();
    QVERIFY(editorsOf(*table).isEmpty());
    // The category of the others fills the rest and leaves the row's own choice.
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(4));
    // Entry 4 of the fallback box is "Transport". It goes to row 2 alone, because a choice made in
    // a row comes before the category of the others.
    QCOMPARE(column(*table, 2), (QStringList{"Utilities", "Income", "Transport"}));
    ui::test::saveScreenshot(import.window(), "import-categories-en");
    // Read again (another date order), the row keeps the category chosen in it.
    import.dateOrderBox()->setCurrentIndex(import.dateOrderBox()->findData(int(DateOrder::MDY)));
    QCOMPARE(model->index(0, 2).data().toString(), QString("Utilities"));
    QVERIFY(import.importButton()->isEnabled());
    QVERIFY(import.importChecked());
    // Keyed by details because the order of the records in the month is not what is tested. A
    // missing record makes at() throw, so it cannot pass unnoticed.
    std::map<std::string, int> filed;
    for (const RecordPtr& record : app.controller().monthListForYear(2005, 3)->dataListArray()) {
        filed[record->details()] = record->category();
    }
    // Categories are filed by index: "Utilities" is 2, from the row's own choice, and "Transport"
    // is 4, from the fallback box.
    QCOMPARE(filed.at("Grocery Store, Main St"), 2);
    QCOMPARE(filed.at("Bus \"monthly\" pass"), 4);
}

void ImportWindowTest::theColumnMappingReadsThePreviewAgainAndIsRemembered() {
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    ColumnMappingPanel& mapping = *import.mappingPanel();
    using Role = ColumnMappingPanel::Role;
    // Entries count columns from 1 after a leading "(none)", so the box index equals the number
    // shown. Stored mappings count from 0.
    QCOMPARE(
        test::itemsOf(*mapping.box(Role::Date)),
        (QStringList{"(none)", "1: Datum", "2: Verwendungszweck", "3: Betrag", "4: Kategorie"}));
    QCOMPARE(mapping.box(Role::Amount)->currentText(), QString("3: Betrag"));
    // A single amount column and separate debit and credit columns exclude each other, so Debit is
    // disabled while Amount has a column.
    QVERIFY(!mapping.box(Role::Debit)->isEnabled());
    QCOMPARE(test::labelNaming(*mapping.box(Role::Payway)), QString("Pa&yment method:"));
    QVERIFY2(test::unnamedControls(import.window()).isEmpty(),
             qPrintable(test::unnamedControls(import.window()).join(", ")));
    QVERIFY2(sharedMnemonics(import.window()).isEmpty(),
             qPrintable(sharedMnemonics(import.window()).join(", ")));
    ui::test::saveScreenshot(import.window(), "import-mapping-en");

    // One change to the controls and what the preview must then show. The act runs on a freshly
    // opened file, and change is the message printed when a check fails.
    struct Case {
        const char* change;
        std::function<void()> act;
        QStringList details;
        QStringList status;
        int unreadable;
    };
    const QStringList read{"Bäckerei Müller", "Miete; März", "Gehalt"};
    // The file starts with 3 readable rows and 3 unreadable lines. Without a thousands separator
    // two amounts cannot be read, so 1 row is left and 3 + 2 = 5 lines are listed. Taking the
    // header for data adds just that line, 3 + 1 = 4.
    const std::vector<Case> cases{
        {"no thousands separator: 1.200,00 is no amount",
         [&] { choose(*import.thousandsBox(), "(none)"); },
         {"Bäckerei Müller"},
         {"New"},
         5},
        {"no details column",
         [&] { choose(*mapping.box(Role::Details), "(none)"); },
         {"", "", ""},
         {"New", "New", "Income"},
         3},
        {"no category column: the names are not taken",
         [&] { choose(*mapping.box(Role::Category), "(none)"); },
         read,
         {"Needs a category", "Needs a category", "Income"},
         3},
        {"the first line is data: it is no date",
         [&] {
             mapping.headerBox()->setChecked(false);
             // The columns are then named by the first line's fields.
             QCOMPARE(mapping.box(Role::Date)->itemText(1), QString("Column 1 (Datum)"));
         },
         read,
         {"New", "New", "Income"},
         4},
        {"the amount as a debit column: every amount is an expense",
         [&] {
             // Amount must be set to "(none)" first, because Debit cannot be chosen until then.
             // Read as a debit, the salary row is an expense and so can no longer take the income
             // category.
             choose(*mapping.box(Role::Amount), "(none)");
             QVERIFY(mapping.box(Role::Debit)->isEnabled());
             choose(*mapping.box(Role::Debit), "3:");
         },
         read,
         {"New", "New", "Needs a category"},
         3},
    };
    for (const Case& c : cases) {
        // Opening the file again puts the mapping back, so the cases do not build on each other.
        // That holds because no case imports: a mapping is remembered only on import.
        QVERIFY(import.openFile(fixture("european-latin1.csv")));
        c.act();
        QVERIFY2(column(*import.table(), 3) == c.details, c.change);
        QVERIFY2(column(*import.table(), 5) == c.status, c.change);
        QVERIFY2(import.unreadableList()->count() == c.unreadable, c.change);
    }

    // A thousands separator that is the decimal mark turns the decimal mark round.
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    // The comma cannot separate thousands and decimals at once, so the decimal mark becomes the
    // point. The file's 12,50 then loses its comma and reads as 1250, shown as 1,250.
    choose(*import.thousandsBox(), "1,000");
    QVERIFY(!import.decimalCommaBox()->isChecked());
    QCOMPARE(column(*import.table(), 4).first(), QString("1,250"));

    // The mapping used is remembered for the header line when the rows are imported.
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    choose(*mapping.box(Role::Category), "(none)");
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(1));
    QVERIFY(import.importChecked());
    // Looked up by the layout of the statement, so a file with another header line does not get
    // this mapping.
    const auto remembered = rememberedMapping(app.defaults(), import.preview().layout);
    QVERIFY(remembered);
    // No column is stored as -1, and the amount in "3: Betrag" is stored as 2, counted from 0.
    QCOMPARE(remembered->categoryColumn, -1);
    QCOMPARE(remembered->amountColumn, 2);
    QVERIFY(import.openFile(fixture("european-latin1.csv")));
    // Opening the file would otherwise choose the category column by itself, as the first list of
    // statuses shows, so "(none)" must come from the remembered mapping.
    QCOMPARE(mapping.box(Role::Category)->currentText(), QString("(none)"));
    // An OFX statement has no columns to choose.
    QVERIFY(import.openFile(fixture("statement.ofx")));
    QVERIFY(!mapping.isEnabled());
}

void ImportWindowTest::rulesAreEditedInTheirDialogAndReadThePreviewAgain() {
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("debit-credit-bom.csv")));
    // Returns while the dialog is still open, which lets the test work in it and press its
    // buttons.
    RulesDialog* rules = import.editRules();
    QVERIFY(rules->isVisible());
    QTableWidget* table = rules->table();
    QPushButton* ok = rules->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // A new rule opens its text for typing; a rule without a text is refused.
    rules->addButton()->click();
    QLineEdit* field = openTextEditor(*table);
    QVERIFY(field);
    // Closes the field without a text, which leaves the new rule empty for the check that follows.
    QTest::keyClick(field, Qt::Key_Escape);
    // A refused OK keeps the dialog open, names the rule by its place counted from 1, and stores
    // nothing. It also opens the empty text for typing again, which the next search for a field
    // relies on.
    ok->click();
    QVERIFY(rules->isVisible());
    QVERIFY(rules->problemLabel()->text().startsWith("Rule 1 has no text"));
    QVERIFY(categoryRules(app.defaults()).empty());
    field = openTextEditor(*table);
    QVERIFY(field);
    // The blanks around the word are typed on purpose: the stored rule below is "bus" without
    // them.
    typeInto(*field, " bus ");
    table->setCurrentCell(0, 1);
    QTest::keyClicks(table, "T");
    QCOMPARE(table->item(0, 1)->text(), QString("Transport"));
    // A second rule (the first category at first) moved before the first: the first match wins.
    rules->addButton()->click();
    typeInto(*openTextEditor(*table), "GROCERY");
    // The up button works on the selected row, so the second rule has to be selected before it is
    // moved to the top.
    table->selectRow(1);
    rules->upButton()->click();
    // A third, removed again.
    rules->addButton()->click();
    typeInto(*openTextEditor(*table), "gone");
    table->selectRow(2);
    // Takes out the selected third rule, which brings the count back to 2.
    rules->removeButton()->click();
    QCOMPARE(table->rowCount(), 2);
    ui::test::saveScreenshot(*rules, "import-rules-en");
    ok->click();
    QVERIFY2(!rules->isVisible(), qPrintable(rules->problemLabel()->text()));
    // Rules are stored in the order of the table, GROCERY first after the move, and hold the
    // category's name rather than its index.
    QCOMPARE(categoryRules(app.defaults()),
             (std::vector<CategoryRule>{{"GROCERY", "Food"}, {"bus", "Transport"}}));
    // Saved, the rules read the preview again.
    QCOMPARE(column(*import.table(), 2), (QStringList{"Food", "Income", "Transport"}));
    QCOMPARE(import.table()->model()->index(0, 2).data(Qt::ToolTipRole).toString(),
             QString("From a rule (Rules…)"));
}

void ImportWindowTest::eachCorrectedRowBecomesARuleForTheNextStatement() {
    QTemporaryDir dir;
    // Four expenses without a category column, one of them without details. That row can be filed,
    // but it has no text a rule could look for.
    const QString march = writeFile(dir, "march.csv",
                                    "Date,Description,Amount\n"
                                    "2005-03-02,Grocery Store,-45.10\n"
                                    "2005-03-03,,-5.00\n"
                                    "2005-03-04,Bus pass,-60.00\n"
                                    "2005-03-05,Kiosk,-3.00\n");
    const QString april = writeFile(dir, "april.csv",
                                    "Date,Description,Amount\n"
                                    "2005-04-02,GROCERY STORE,-20.00\n"
                                    "2005-04-03,Kiosk,-2.00\n");
    QVERIFY(!march.isEmpty() && !april.isEmpty());
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(march));
    QAbstractItemModel* model = import.table()->model();
    // Chosen in the rows: two with details, one without; the last takes the others' category.
    QVERIFY(model->setData(model->index(0, 2), "Health", Qt::EditRole));
    QVERIFY(model->setData(model->index(1, 2), "Food", Qt::EditRole));
    QVERIFY(model->setData(model->index(2, 2), "Transport", Qt::EditRole));
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(0));
    QVERIFY(import.importChecked());
    // All four rows are filed, but only rows 0 and 2 have both details and a category chosen in
    // the row, hence 2 rules.
    QVERIFY2(import.statusLabel()->text().startsWith("4 records imported.") &&
                 import.statusLabel()->text().endsWith(
                     "2 rules learned from the categories chosen in the rows."),
             qPrintable(import.statusLabel()->text()));
    // The rules come in the order of the rows and take the details as written in the statement.
    QCOMPARE(categoryRules(app.defaults()),
             (std::vector<CategoryRule>{{"Grocery Store", "Health"}, {"Bus pass", "Transport"}}));

    // The next statement of the same payee finds its category; the others' category taught
    // nothing.
    QVERIFY(import.openFile(april));
    // The capitals in April's file do not keep the March rule from matching. Kiosk got its
    // category from the fallback box in March, so it has to be chosen again.
    QCOMPARE(column(*import.table(), 2), (QStringList{"Health", "(choose)"}));
    QCOMPARE(column(*import.table(), 5), (QStringList{"New", "Needs a category"}));
}

void ImportWindowTest::aCancelledReadingLeavesWhatWasShown() {
    QTemporaryDir dir;
    QByteArray text = "Date,Description,Amount\n";
    for (int i = 0; i < 2000; ++i) {
        // The day runs from 1 to 28 and starts over, so each date exists in March: i = 28 gives
        // day 1 again. Shop numbers and amounts differ from line to line, so no row repeats
        // another.
        text += "2005-03-" + QByteArray::number(i % 28 + 1) + ",Shop " + QByteArray::number(i) +
                ",-" + QByteArray::number(i + 1) + ".00\n";
    }
    const QString big = writeFile(dir, "big.csv", text);
    QVERIFY(!big.isEmpty());
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("debit-credit-bom.csv")));
    // Kept to show that a cancelled opening leaves the earlier statement in the table, not an
    // empty or half-filled one.
    const QStringList shown = column(*import.table(), 3);
    import.setProgressDelay(0);
    // Must come before openFile, which returns only when the reading has ended.
    cancelProgressOnceShown();
    QVERIFY(!import.openFile(big));
    QCOMPARE(column(*import.table(), 3), shown);
    QCOMPARE(import.statusLabel()->text(), QString("Reading big.csv was cancelled."));
    // The user cancelled, so the status line is enough and no alert is shown.
    QVERIFY(app.alerts().shown().empty());

    // Read again after a change and cancelled: the preview and its controls stay as they were.
    QVERIFY(import.openFile(big));
    QCOMPARE(import.table()->model()->rowCount(), 2000);
    // The earlier timer has fired, so the second cancel needs a new one. This time the reading
    // starts from the change of the date order.
    cancelProgressOnceShown();
    import.dateOrderBox()->setCurrentIndex(import.dateOrderBox()->findData(int(DateOrder::DMY)));
    // The box goes back to the order the preview was read with; left on DMY, it would describe
    // rows that were read as YMD.
    QCOMPARE(import.dateOrderBox()->currentData().toInt(), int(DateOrder::YMD));
    QCOMPARE(import.table()->model()->rowCount(), 2000);
    QCOMPARE(import.statusLabel()->text(), QString("Reading the statement again was cancelled."));
    QVERIFY(app.alerts().shown().empty());
}

void ImportWindowTest::filingShowsItsProgressAndRunsNoTimerMeanwhile() {
    QTemporaryDir dir;
    // One expense in each of three months, so that filing has more than one month to write.
    const QString months = writeFile(dir, "months.csv",
                                     "Date,Description,Amount\n"
                                     "2005-01-02,Rent,-700\n"
                                     "2005-02-02,Rent,-700\n"
                                     "2005-03-02,Rent,-700\n");
    QVERIFY(!months.isEmpty());
    AppFixture app;
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(months));
    import.fallbackBox()->setCurrentIndex(import.fallbackBox()->findData(3));
    import.setProgressDelay(0);
    // A timer always due, as the app's own are now and then (the day's recurring records):
    // it must not run while the months are being written.
    bool filingShown = false;
    bool timerWhileFiling = false;
    // With an interval of 0 the timer fires whenever events are handled, so it would catch even a
    // short moment in which filing lets timers run.
    QTimer due;
    due.setInterval(0);
    // Sets the flag only while a visible progress window says it is filing. Ticks before or after
    // that, or during the reading, do no harm.
    QObject::connect(&due, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(top);
                progress && progress->isVisible() && progress->labelText().startsWith("Filing")) {
                timerWhileFiling = true;
            }
        }
    });
    due.start();
    // Watches for the progress window through its show event. A timer could not do this, since
    // timers are expected to stand still during filing.
    struct ShowWatch : QObject {
        bool* shown;
        explicit ShowWatch(bool* s) : shown(s) {}
        bool eventFilter(QObject* object, QEvent* event) override {
            if (auto* progress = qobject_cast<QProgressDialog*>(object);
                progress && event->type() == QEvent::Show &&
                progress->labelText() == "Filing 3 records…") {
                *shown = true;
            }
            // Returning false passes the event on, so watching does not change what the app does.
            return false;
        }
    } watch(&filingShown);
    // Installed on the application, the filter sees the events of every widget, which is needed
    // because the progress window does not exist yet.
    qApp->installEventFilter(&watch);
    QVERIFY(import.importChecked());
    qApp->removeEventFilter(&watch);
    // Checked along with the timer flag: if the window had not shown, the flag would be false
    // without proving anything.
    QVERIFY(filingShown);
    QVERIFY(!timerWhileFiling);
}

void ImportWindowTest::readsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    // Checked first, so that a translation that did not load fails here and not as a list of
    // missing texts below.
    QVERIFY(app.languageLoaded());
    ImportWinController& import = app.app().showImportWindow();
    QVERIFY(import.openFile(fixture("shiftjis-bank.csv")));
    QVERIFY2(sharedMnemonics(import.window()).isEmpty(),
             qPrintable(sharedMnemonics(import.window()).join(", ")));
    // Gathers all texts in one list, to be searched at the end. Table headers, statuses, the undo
    // button, the unreadable line, the panel's title and the box entries are added one by one.
    QStringList shown = test::textsOf(import.window());
    for (int col = 0; col < import.table()->model()->columnCount(); ++col) {
        shown.append(import.table()->model()->headerData(col, Qt::Horizontal).toString());
    }
    shown.append(column(*import.table(), 5));
    shown.append(import.undoButton()->text());
    shown.append(import.unreadableList()->item(0)->text());
    shown.append(import.mappingPanel()->title());
    shown.append(test::itemsOf(*import.mappingPanel()->box(ColumnMappingPanel::Role::Credit)));
    RulesDialog* rules = import.editRules();
    shown.append(rules->windowTitle());
    shown.append(rules->addButton()->text());
    // Each text must equal a whole entry of the list; part of one is not enough. The last shows a
    // date that cannot exist, day 32, together with the order in which it was read.
    for (const QString& text :
         {QString("Ledgora - 明細の取り込み"), QString("重複"), QString("分類が必要"),
          QString("取り込みを取り消す(&U)"), QString("列"), QString("4: お預り金額"),
          QString("Ledgora - 分類の規則"), QString("追加(&A)"),
          QString("6 行目は読めません: 「2005/3/32」は日付ではありません (年/月/日)")}) {
        QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }
    ui::test::saveScreenshot(import.window(), "import-ja");
    rules->addButton()->click();
    // The new rule's field is already open after the click on Add, so it can be typed into at
    // once.
    typeInto(*openTextEditor(*rules->table()), "ローソン");
    ui::test::saveScreenshot(*rules, "import-rules-ja");
    // Closes the dialog without storing the rule, which was only needed for the screenshot.
    rules->reject();
}

// Provides a main function with the QApplication that widgets need. The .moc is included because
// the test class is declared in this source file and not in a header.
QTEST_MAIN(ImportWindowTest)
#include "ImportWindowTest.moc"
