// Edit ▸ Undo Import: enabled only while the book has an import to undo, its text naming how
// many records; after a restart it asks, then gives the month back byte for byte; gone after
// the undo and after a switch of the data folder; the texts in Japanese.
#include "support/AppFixture.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "model/PaymentData.h"
#include "store/MonthFile.h"
#include "ui/app/AppMenus.h"
#include "ui/import/ImportWinController.h"
#include "ui/input/InputWinController.h"
#include "ui/support/AlertPresenter.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files `count` records into March 2005 as an import does.
bool importSome(AppFixture& app, int count) {
    RecordArray records;
    for (int i = 0; i < count; ++i) {
        records.push_back(PaymentData::fromArchive(2005, 3, 10 + i, 1, "imported", 5.f, 0));
    }
    return app.controller().importRecords(records).ok();
}

// The Undo Import item as the menus show it now.
QAction* undoItem(AppFixture& app) {
    app.app().menus().validate();
    return app.app().menus().undoImportAction();
}

// The Edit menu of the input window, open, saved as a picture when asked.
void screenshotEditMenu(AppFixture& app, const QString& name) {
    if (!std::getenv("LEDGORA_SCREENSHOTS")) {
        return;  // no menu is opened for nothing
    }
    QMainWindow& window = app.input().window();
    for (QAction* title : window.menuBar()->actions()) {
        if (QMenu* menu = title->menu(); menu && menu->actions().contains(undoItem(app))) {
            menu->popup(window.mapToGlobal(QPoint(40, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            ui::test::saveScreenshot(*menu, name);
            menu->hide();
        }
    }
}

}  // namespace

class UndoImportMenuTest : public QObject {
    Q_OBJECT
private slots:
    void asksThenTakesTheImportBackAfterARestart();
    void isDisabledAfterASwitchOfTheDataFolder();
    void readsInJapanese();
};

void UndoImportMenuTest::asksThenTakesTheImportBackAfterARestart() {
    AppFixture app;
    QVERIFY(app.controller()
                .addData({PaymentData::fromArchive(2005, 3, 1, 0, "Rent", 800.f, 0)})
                .empty());
    const QString month =
        QString::fromStdString(monthFilePath(app.controller().book().folder(), 2005, 3));
    const QByteArray before = fileBytes(month);
    QVERIFY(!before.isEmpty());
    QVERIFY(!undoItem(app)->isEnabled());
    QCOMPARE(undoItem(app)->text(), QString("Undo &Import"));

    QVERIFY(importSome(app, 12));
    QVERIFY(undoItem(app)->isEnabled());
    QCOMPARE(undoItem(app)->text(), QString("Undo &Import of 12 Records"));
    screenshotEditMenu(app, "undo-import-menu-en");

    app.restart();
    QVERIFY(undoItem(app)->isEnabled());
    QCOMPARE(undoItem(app)->text(), QString("Undo &Import of 12 Records"));
    // The import window of the next run offers it too.
    ImportWinController& import = app.app().showImportWindow();
    QMainWindow& window = import.window();
    QVERIFY(import.undoButton()->isVisibleTo(&window));

    // Cancel leaves the import in the book.
    app.alerts().queueAnswer(kAlertAlternateReturn);
    undoItem(app)->trigger();
    QCOMPARE(app.alerts().titles().last(), QString("Undo the import?"));
    QVERIFY(app.alerts().shown().back()->alert.message.contains("12 records"));
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{13});

    app.alerts().queueAnswer(kAlertDefaultReturn);
    undoItem(app)->trigger();
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{1});
    QCOMPARE(fileBytes(month), before);
    QVERIFY(!undoItem(app)->isEnabled());
    QCOMPARE(undoItem(app)->text(), QString("Undo &Import"));
    QVERIFY(!import.undoButton()->isVisibleTo(&window));
    // Nothing to ask about any more.
    const auto asked = app.alerts().shown().size();
    undoItem(app)->trigger();
    QCOMPARE(app.alerts().shown().size(), asked);
}

void UndoImportMenuTest::isDisabledAfterASwitchOfTheDataFolder() {
    AppFixture app;
    const std::string first = app.controller().book().folder();
    QVERIFY(importSome(app, 2));
    QVERIFY(undoItem(app)->isEnabled());
    QVERIFY(app.controller().switchDataFolder(first + "-other").empty());
    QVERIFY(!undoItem(app)->isEnabled());
    QVERIFY(app.controller().switchDataFolder(first).empty());
    QVERIFY(!undoItem(app)->isEnabled());
}

void UndoImportMenuTest::readsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    QVERIFY(app.languageLoaded());
    QCOMPARE(undoItem(app)->text(), QString("取り込みを取り消す(&I)"));
    QVERIFY(importSome(app, 12));
    QCOMPARE(undoItem(app)->text(), QString("12 件の取り込みを取り消す(&I)"));
    QVERIFY(undoItem(app)->isEnabled());
    screenshotEditMenu(app, "undo-import-menu-ja");
    app.alerts().queueAnswer(kAlertAlternateReturn);
    undoItem(app)->trigger();
    const Alert& asked = app.alerts().shown().back()->alert;
    QVERIFY2(asked.message.contains("12 件"), qPrintable(asked.message));
    QCOMPARE(asked.defaultButton, QString("取り込みを取り消す"));
}

QTEST_MAIN(UndoImportMenuTest)
#include "UndoImportMenuTest.moc"
