// File ▸ Export…: the month shown written as CSV and read back, only the list window's
// filtered records, a range of months as a journal, a file that cannot be written named in
// the error, what it last wrote offered at the next opening, and the texts in Japanese.
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/ImportStatement.h"
#include "app/KController.h"
#include "model/DataList.h"
#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/app/AppMenus.h"
#include "ui/export/ExportDialog.h"
#include "ui/list/ListWinController.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;
using Choice = ExportDialog::Choice;
using Format = ExportDialog::Format;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a check that
// text is absent proves something only next to one that finds text.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Four records: one in February, two in March, one in April, which is where the counts 2 and 4 in
// the status texts come from. The comma and the quotes in Baker's details force quoting in the
// CSV. A QVERIFY that fails here returns from this helper only, and the calling test runs on.
void fillBook(AppFixture& app) {
    QVERIFY(test::addRecords(app.controller(), 2005, 2, {{27, 1, "Baker, \"Müller\"", 4.5f}}));
    QVERIFY(test::addRecords(app.controller(), 2005, 3,
                             {{5, 0, "Rent", 800.f}, {9, 2, "Plumber", 120.f}}));
    QVERIFY(test::addRecords(app.controller(), 2005, 4, {{1, 0, "Rent", 800.f}}));
}

// The range's first and last month as the dialog shows them.
QStringList rangeOf(const ExportDialog& dialog) {
    // This takes every QDateEdit below the dialog in the order findChildren returns them, so the
    // first month's field has to come before the last month's, and a further date field would add
    // an entry.
    QStringList months;
    for (const QDateEdit* edit : dialog.findChildren<QDateEdit*>()) {
        months.append(edit->date().toString("yyyy/MM"));
    }
    return months;
}

}  // namespace

// Each private slot is run by Qt Test as a test of its own and builds its own AppFixture, so none
// relies on what another has written.
class ExportDialogTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheMonthShownAsCsvThatReadsBack();
    void writesOnlyTheFilteredRecordsAndARangeAsAJournal();
    void namesTheFileThatCannotBeWritten();
    void opensOnWhatItLastWroteAfterARestart();
    void aChoiceThisOpeningDoesNotOfferFallsBack();
    void readsInJapanese();
};

void ExportDialogTest::writesTheMonthShownAsCsvThatReadsBack() {
    AppFixture app;
    fillBook(app);
    // Checked before a list window is shown: export does not depend on one.
    QVERIFY(app.app().menus().exportAction()->isEnabled());
    QVERIFY(test::showList(app, 2005, 3));
    ExportDialog& dialog = app.app().showExportDialog();
    QCOMPARE(dialog.choice(), Choice::Month);
    QTemporaryDir out;
    const QString path = out.filePath("march.csv");
    QVERIFY(dialog.exportTo(path));
    QCOMPARE(dialog.statusLabel()->text(), QString("2 records exported to %1.").arg(path));
    const QByteArray csv = contents(path);
    QVERIFY2(csv.startsWith("Date,Category,Details,Amount,Payway\r\n"), csv.constData());
    // Plumber is a March record, Baker is February's and 2005-04 would be April's, so neighbouring
    // months on both sides are ruled out.
    QVERIFY(csv.contains("Plumber") && !csv.contains("Baker") && !csv.contains("2005-04"));

    // Read back by the import: the same records, already in the book.
    const std::string bytes(csv.constData(), static_cast<std::size_t>(csv.size()));
    // The preview compares the rows with the book that still holds these records, so a row not
    // marked as duplicate would mean the import no longer recognised what the export wrote.
    auto read = previewStatement(bytes, app.controller().book(), app.defaults(), {});
    QVERIFY(read.ok());
    QCOMPARE(read->rows.size(), std::size_t{2});
    for (const ImportRow& row : read->rows) {
        QVERIFY(row.duplicate);
    }
    QVERIFY(read->unreadable.empty());

    dialog.setChoice(Choice::Year);
    // The path is the one already written above, so an existing file must not stop an export.
    QVERIFY(dialog.exportTo(path));
    // Inside a quoted CSV field each quote is doubled, so "Müller" appears as ""Müller"". The
    // April date shows that the year reaches beyond the month in the list.
    QVERIFY(contents(path).contains("Baker, \"\"Müller\"\"") &&
            contents(path).contains("2005-04-01"));
}

void ExportDialogTest::writesOnlyTheFilteredRecordsAndARangeAsAJournal() {
    AppFixture app;
    fillBook(app);
    ListWinController* list = test::showList(app, 2005, 3);
    QVERIFY(list);
    ExtractKeys keys;
    keys.details = std::vector<std::string>{"Plumber"};
    // The keys are set first, then extractList applies them. Of March's two records only Plumber
    // matches, hence the (1) in the button's text below.
    list->currentDataList()->setExtractKeyDict(keys);
    list->currentDataList()->extractList();
    ExportDialog& dialog = app.app().showExportDialog();
    QVERIFY(dialog.choiceButton(Choice::Filtered)->isEnabled());
    QCOMPARE(dialog.choiceButton(Choice::Filtered)->text(),
             QString("The list window's &filtered records (1)"));
    dialog.setChoice(Choice::Filtered);
    ui::test::saveScreenshot(dialog, "export-en");
    QTemporaryDir out;
    const QString path = out.filePath("plumber.csv");
    QVERIFY(dialog.exportTo(path));
    const QByteArray csv = contents(path);
    QVERIFY(csv.contains("Plumber") && !csv.contains("Rent"));

    dialog.setChoice(Choice::Range);
    dialog.setFormat(ExportDialog::Format::Journal);
    // The months the other way round are the same range.
    dialog.setRange(2005, 4, 2005, 2);
    const QString journal = out.filePath("spring.journal");
    QVERIFY(dialog.exportTo(journal));
    // February to April holds 1 + 2 + 1 = 4 records: the filter still set on the list window does
    // not narrow a range.
    QCOMPARE(dialog.statusLabel()->text(), QString("4 records exported to %1.").arg(journal));
    const QByteArray text = contents(journal);
    // The range was given April first, yet the journal starts with February's record. Its dates
    // use slashes where the CSV has hyphens.
    QVERIFY2(text.startsWith("2005/02/27 "), text.constData());
    QVERIFY(text.contains("2005/04/01 Rent"));
}

void ExportDialogTest::namesTheFileThatCannotBeWritten() {
    AppFixture app;
    fillBook(app);
    ExportDialog& dialog = app.app().showExportDialog();
    QTemporaryDir out;
    const QString path = out.filePath("no-such-folder/march.csv");
    QVERIFY(!dialog.exportTo(path));
    // Only the start of the message is compared; the reason after the colon is left open.
    QVERIFY2(dialog.statusLabel()->text().startsWith(path + " cannot be written: "),
             qPrintable(dialog.statusLabel()->text()));
    QVERIFY(!QFile::exists(path));
    // Nor into the data folder, where it would be read as part of the book.
    const QString inside = QString::fromStdString(app.controller().book().folder()) + "/export.csv";
    QVERIFY(!dialog.exportTo(inside));
    QVERIFY(dialog.statusLabel()->text().contains("data folder"));
    QVERIFY(!QFile::exists(inside));
}

void ExportDialogTest::opensOnWhatItLastWroteAfterARestart() {
    AppFixture app;
    fillBook(app);
    QVERIFY(test::showList(app, 2005, 3));
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkdir("exports"));
    ExportDialog& dialog = app.app().showExportDialog();
    // Nothing has been exported yet, so the home folder is suggested.
    QCOMPARE(dialog.suggestedPath(), QDir::home().filePath("ledgora-2005.csv"));
    dialog.setChoice(Choice::Range);
    dialog.setFormat(Format::Journal);
    // The range crosses a year end: month 11 comes before month 2 here, so ordering by the month
    // number alone would turn it round.
    dialog.setRange(2004, 11, 2005, 2);
    QVERIFY(dialog.exportTo(out.filePath("exports/winter.journal")));
    // What is chosen and not written is not kept; nor is a failed export.
    ExportDialog& dropped = app.app().showExportDialog();
    dropped.setChoice(Choice::Year);
    dropped.setFormat(Format::Csv);
    QVERIFY(!dropped.exportTo(out.filePath("no-such-folder/year.csv")));
    dropped.reject();

    // The dialogs above belong to the run that ends here, so the list and the dialog are opened
    // afresh, and what is still known must come from stored settings.
    app.restart();
    QVERIFY(test::showList(app, 2005, 3));
    ExportDialog& next = app.app().showExportDialog();
    QCOMPARE(next.choice(), Choice::Range);
    QCOMPARE(next.formatBox()->currentData().toInt(), int(Format::Journal));
    QCOMPARE(rangeOf(next), (QStringList{"2004/11", "2005/02"}));
    // The folder of the last export is kept but not its file name: winter.journal gives way to a
    // name built anew, with the extension of the remembered format.
    QCOMPARE(next.suggestedPath(), out.filePath("exports/ledgora-2005.journal"));
    ui::test::saveScreenshot(next, "export-remembered-en");
    // The folder gone: the home folder instead.
    QVERIFY(QDir(out.filePath("exports")).removeRecursively());
    // The same open dialog is asked again, so the folder's existence has to be tested at each call
    // and not once at opening.
    QCOMPARE(next.suggestedPath(), QDir::home().filePath("ledgora-2005.journal"));
}

void ExportDialogTest::aChoiceThisOpeningDoesNotOfferFallsBack() {
    enum class List { None, Month, Year };
    // Each row gives the stored choice, the list window open at the time and the choice the dialog
    // must open on. For example, "month" stored with a year list showing becomes Year, while
    // "filtered" without a list window becomes Month.
    const struct {
        const char* stored;
        List list;
        Choice expected;
    } cases[] = {
        {"filtered", List::Month, Choice::Filtered},
        {"filtered", List::None, Choice::Month},
        {"month", List::Year, Choice::Year},
        {"year", List::None, Choice::Year},
        {"no such choice", List::Month, Choice::Month},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps one row's list window and setting out of the next.
        AppFixture app;
        // Stored before the dialog is opened, since the opening is what picks the choice.
        setSetting(app.defaults(), Setting::ExportChoice, PlistValue(c.stored));
        if (c.list != List::None) {
            ListWinController* list = test::showList(app, 2005, 3);
            QVERIFY(list);
            if (c.list == List::Year) {
                list->showListOfYear(2005, 0);
            }
        }
        const ExportDialog& dialog = app.app().showExportDialog();
        QVERIFY2(dialog.choice() == c.expected, c.stored);
    }
}

void ExportDialogTest::readsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    // Checked first, so that a translation that failed to load is reported as such and not as
    // missing texts.
    QVERIFY(app.languageLoaded());
    QVERIFY(test::showList(app, 2005, 3));
    ExportDialog& dialog = app.app().showExportDialog();
    QStringList shown{dialog.windowTitle()};
    // The search covers buttons at any depth. Their text() keeps the ampersand that marks the
    // shortcut key, so the expected texts contain it too.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        shown.append(button->text());
    }
    for (const QString& text : {QString("Ledgora - 書き出し"), QString("表示中の月(&M) (2005/03)"),
                                QString("2005 年(&Y)")}) {
        QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }
    ui::test::saveScreenshot(dialog, "export-ja");
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
