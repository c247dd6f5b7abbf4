// File ▸ Restore from Backup…: the versions of the month shown and the snapshots, the preview
// of the one chosen, a restore that every window shows at once and that can be undone, the
// refusal while another process holds the folder, the keyboard, and the texts in Japanese.
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "store/AtomicFile.h"
#include "store/FolderLock.h"
#include "store/MonthFile.h"
#include "ui/app/AppMenus.h"
#include "ui/restore/RestoreWinController.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;
using Choice = RestoreWinController::Choice;

namespace {

// March 2005 filed three times (so it has two kept versions: one record, then two), then every
// month written again (a snapshot of the three records).
void fileThreeTimesAndResave(AppFixture& app) {
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{1, 0, "Rent", 800}}));
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{2, 1, "Milk", 2}}));
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{3, 1, "Bread", 3}}));
    QVERIFY(app.controller().resaveAllDataFile().empty());
}

// The texts of a row of the list: name, time, records.
QStringList rowTexts(const QTreeWidgetItem* item) {
    return {item->text(0), item->text(1), item->text(2)};
}

QStringList previewDetails(const RestoreWinController& restore) {
    QStringList details;
    for (int row = 0; row < restore.preview()->rowCount(); ++row) {
        details.append(restore.preview()->item(row, 2)->text());
    }
    return details;
}

std::uint64_t newestVersion(AppFixture& app) {
    return app.controller().backups().versionsOf("Data_2005_3.Ledgora").back().sequence;
}

}  // namespace

class RestoreWindowTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheVersionsOfTheMonthShownNewestFirstAndTheSnapshots();
    void previewShowsTheRecordsOfTheChoice();
    void restoreIsShownByEveryWindowAtOnceAndCanBeUndone();
    void aSnapshotRestorePutsTheWholeFolderBack();
    void refusedOnceTheAppNoLongerHoldsTheFolder();
    void keyboard();
    void readsInJapanese_data();
    void readsInJapanese();
};

void RestoreWindowTest::listsTheVersionsOfTheMonthShownNewestFirstAndTheSnapshots() {
    AppFixture app;
    fileThreeTimesAndResave(app);
    QVERIFY(test::showList(app, 2005, 3));
    QAction* menu = app.app().menus().restoreAction();
    QVERIFY(menu->isEnabled());
    menu->trigger();
    RestoreWinController* restore = app.app().restoreWindow();
    QVERIFY(restore && restore->isVisible());
    QCOMPARE(restore->year(), 2005);
    QCOMPARE(restore->month(), 3);

    QTreeWidget* choices = restore->choices();
    QCOMPARE(choices->topLevelItemCount(), 2);
    QTreeWidgetItem* versions = choices->topLevelItem(0);
    QCOMPARE(versions->text(0), QString("Versions of March 2005"));
    QCOMPARE(versions->childCount(), 2);
    QCOMPARE(versions->child(0)->text(0), QString("Version 2"));
    QCOMPARE(versions->child(0)->text(2), QString("2 records"));
    QCOMPARE(versions->child(1)->text(0), QString("Version 1"));
    QCOMPARE(versions->child(1)->text(2), QString("1 record"));
    QVERIFY(!versions->child(0)->text(1).isEmpty());
    QTreeWidgetItem* snapshots = choices->topLevelItem(1);
    QCOMPARE(snapshots->childCount(), 1);
    QCOMPARE(rowTexts(snapshots->child(0)).mid(0, 1),
             QStringList{"Snapshot 1, before every month was written again"});
    QCOMPARE(snapshots->child(0)->text(2), QString("3 records"));
    // The newest version is chosen at first; the group headings cannot be.
    QCOMPARE(restore->chosen()->sequence, std::uint64_t{2});
    QVERIFY(!(versions->flags() & Qt::ItemIsSelectable));

    // Another month has no versions of its own; the snapshot is there all the same.
    restore->showMonth(2005, 4);
    QCOMPARE(choices->topLevelItem(0)->child(0)->text(0),
             QString("No kept versions of this month"));
    QCOMPARE(choices->topLevelItem(1)->child(0)->text(2), QString("not in it"));
    QCOMPARE(restore->chosen()->kind, Choice::Kind::Snapshot);
    QVERIFY(restore->previewLabel()->text().contains("holds no file of this month"));
}

void RestoreWindowTest::previewShowsTheRecordsOfTheChoice() {
    AppFixture app;
    fileThreeTimesAndResave(app);
    RestoreWinController& restore = app.app().showRestoreWindow();
    QVERIFY(restore.choose({Choice::Kind::Version, 1}));
    QCOMPARE(previewDetails(restore), QStringList{"Rent"});
    QCOMPARE(restore.preview()->item(0, 1)->text(),
             QString::fromStdString(app.controller().categoryList().at(0)));
    QCOMPARE(restore.preview()->item(0, 3)->text(), QString("800"));
    QVERIFY(restore.previewLabel()->text().startsWith("Version 1 of March 2005, saved "));
    QVERIFY(restore.previewLabel()->text().endsWith("1 record"));
    QVERIFY(restore.choose({Choice::Kind::Snapshot, 1}));
    QCOMPARE(previewDetails(restore), (QStringList{"Rent", "Milk", "Bread"}));
    QVERIFY(restore.previewLabel()->text().contains("puts back 1 month file and the lists"));
    QVERIFY(restore.restoreButton()->isEnabled());
}

void RestoreWindowTest::restoreIsShownByEveryWindowAtOnceAndCanBeUndone() {
    AppFixture app;
    fileThreeTimesAndResave(app);
    ListWinController* list = test::showList(app, 2005, 3);
    QVERIFY(list);
    QCOMPARE(test::rows(*list), 3);
    RestoreWinController& restore = app.app().showRestoreWindow();
    QVERIFY(restore.choose({Choice::Kind::Version, 1}));

    app.alerts().queueAnswer(kAlertDefaultReturn);
    QTest::mouseClick(restore.restoreButton(), Qt::LeftButton);

    QCOMPARE(app.alerts().titles(), QStringList{"Restore version 1 of March 2005?"});
    QCOMPARE(test::shownDetails(*list), QStringList{"Rent"});
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{1});
    QVERIFY(restore.statusLabel()->isVisible());
    // What the restore replaced is the newest version now, listed and chosen as before.
    const std::uint64_t replaced = newestVersion(app);
    QCOMPARE(restore.choices()->topLevelItem(0)->child(0)->text(2), QString("3 records"));
    QCOMPARE(restore.chosen()->sequence, std::uint64_t{1});

    // Undone by restoring it.
    QVERIFY(restore.choose({Choice::Kind::Version, replaced}));
    app.alerts().queueAnswer(kAlertDefaultReturn);
    restore.restoreChosen();
    QCOMPARE(test::shownDetails(*list), (QStringList{"Rent", "Milk", "Bread"}));
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{3});

    // Cancelled, nothing happens.
    QVERIFY(restore.choose({Choice::Kind::Version, 1}));
    app.alerts().queueAnswer(kAlertAlternateReturn);
    restore.restoreChosen();
    QCOMPARE(test::rows(*list), 3);
}

void RestoreWindowTest::aSnapshotRestorePutsTheWholeFolderBack() {
    AppFixture app;
    QVERIFY(test::addRecords(app.controller(), 2005, 3, {{1, 1, "Milk", 2}}));
    QVERIFY(app.controller().convertCategory({{1, 2}}).empty());
    ListWinController* list = test::showList(app, 2005, 3);
    QVERIFY(list);
    RestoreWinController& restore = app.app().showRestoreWindow();
    QVERIFY(restore.choose({Choice::Kind::Snapshot, 1}));
    QCOMPARE(restore.preview()->item(0, 1)->text(),
             QString::fromStdString(app.controller().categoryList().at(1)));

    app.alerts().queueAnswer(kAlertDefaultReturn);
    restore.restoreChosen();

    QCOMPARE(app.alerts().titles(), QStringList{"Restore snapshot 1?"});
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().front()->category(), 1);
    QCOMPARE(std::get<1>(app.storedRecords(2005, 3).front()), 1);
    // The folder it replaced is a snapshot of its own, listed first.
    QCOMPARE(restore.choices()->topLevelItem(1)->childCount(), 2);
    QCOMPARE(restore.choices()->topLevelItem(1)->child(0)->text(0),
             QString("Snapshot 2, before a restore"));
    QVERIFY(restore.statusLabel()->text().contains("snapshot 2"));
}

// The running app holds its folder's lock for as long as it has the folder open, so no other
// process can hold it then; once the app let it go (and another may have taken it), a restore
// is refused before anything is asked or written. The book's own test sees the other process
// named.
void RestoreWindowTest::refusedOnceTheAppNoLongerHoldsTheFolder() {
    AppFixture app;
    fileThreeTimesAndResave(app);
    RestoreWinController& restore = app.app().showRestoreWindow();
    QVERIFY(restore.choose({Choice::Kind::Version, 1}));
    const std::string folder = app.dataFolder().toStdString();
    QVERIFY(app.controller().closeBook().empty());
    auto held = FolderLock::acquire(folder);
    QVERIFY(held.ok());

    restore.restoreChosen();

    QCOMPARE(app.alerts().titles(), QStringList{"The backup could not be restored"});
    const QString message = app.alerts().shown().back()->alert.message;
    QVERIFY2(message.contains("no data folder is open"), qPrintable(message));
    const auto march = decodeMonthFile(readWholeFile(monthFilePath(folder, 2005, 3)).bytes);
    QVERIFY(march.ok());
    QCOMPARE(march->records.size(), size_t{3});
}

void RestoreWindowTest::keyboard() {
    AppFixture app;
    fileThreeTimesAndResave(app);
    RestoreWinController& restore = app.app().showRestoreWindow();
    QMainWindow& window = restore.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), restore.choices());

    // The arrows choose, Return asks to restore the row chosen.
    QTest::keyClick(restore.choices(), Qt::Key_Down);
    QCOMPARE(restore.chosen()->sequence, std::uint64_t{1});
    app.alerts().queueAnswer(kAlertAlternateReturn);
    QTest::keyClick(restore.choices(), Qt::Key_Return);
    QCOMPARE(app.alerts().titles(), QStringList{"Restore version 1 of March 2005?"});

    // Ctrl+PgUp and Ctrl+PgDown go from month to month.
    QTest::keyClick(&window, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(restore.month(), 2);
    QTest::keyClick(&window, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(restore.month(), 4);

    // Tab reaches the preview and the buttons; Escape closes the window.
    QStringList order;
    QWidget* widget = restore.choices();
    for (int i = 0; i < 4; ++i) {
        widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus)) {
            widget = widget->nextInFocusChain();
        }
        order.append(widget->objectName());
    }
    QCOMPARE(order, (QStringList{"preview", "restoreButton", "closeButton", "previousMonth"}));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!restore.isVisible());
}

void RestoreWindowTest::readsInJapanese_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Ledgora - バックアップから復元";
    QTest::newRow("list label") << "保存された版とスナップショット(&K):";
    QTest::newRow("versions") << "2005年3月の版";
    QTest::newRow("version") << "版 2";
    QTest::newRow("records") << "2 件";
    QTest::newRow("snapshots") << "フォルダ全体のスナップショット";
    QTest::newRow("snapshot") << "スナップショット 1、全月の書き直しの前";
    QTest::newRow("restore button") << "復元(&R)...";
    QTest::newRow("close button") << "閉じる";
    QTest::newRow("details heading") << "内容";
}

void RestoreWindowTest::readsInJapanese() {
    QFETCH(QString, text);
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    QVERIFY(app.languageLoaded());
    fileThreeTimesAndResave(app);
    RestoreWinController& restore = app.app().showRestoreWindow();
    QStringList shown = test::textsOf(restore.window());
    QTreeWidget* choices = restore.choices();
    for (int group = 0; group < choices->topLevelItemCount(); ++group) {
        shown.append(choices->topLevelItem(group)->text(0));
        for (int i = 0; i < choices->topLevelItem(group)->childCount(); ++i) {
            shown.append(rowTexts(choices->topLevelItem(group)->child(i)));
        }
    }
    for (int column = 0; column < restore.preview()->columnCount(); ++column) {
        shown.append(restore.preview()->horizontalHeaderItem(column)->text());
    }
    QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
}

QTEST_MAIN(RestoreWindowTest)
#include "RestoreWindowTest.moc"
