// Other devices' changes: a conflict copy a sync engine puts beside a month is found by the
// watch of the folder, the list window says that the month's other changes wait, the review
// window shows what each side did and the result, and Merge takes them in; the texts in
// Japanese.
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"
#include "ui/app/AppMenus.h"
#include "ui/list/ListWinController.h"
#include "ui/sync/SyncReviewWinController.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

const std::string kCopyName = "Data_2005_3.sync-conflict-20050316-101502-ABCDEF7.Ledgora";

// March filed on both devices alike (each filing keeps the month before as a version), then
// tea filed here and soap on the other device, whose March the engine puts beside this one.
void partAndChange(AppFixture& app) {
    KController& controller = app.controller();
    QVERIFY(test::addRecords(controller, 2005, 3, {{1, 0, "Rice", 300}}));
    QVERIFY(test::addRecords(controller, 2005, 3, {{2, 0, "Bread", 200}}));
    const std::string march = monthFilePath(controller.dataFolder(), 2005, 3);
    const FileContents shared = readWholeFile(march);
    QVERIFY(!shared.failure);
    QVERIFY(test::addRecords(controller, 2005, 3, {{4, 0, "Tea", 90}}));
    auto other = decodeMonthDataList(shared.bytes);
    QVERIFY(other.ok());
    (*other)->setDataListArray({(*other)->dataListArray()[0], (*other)->dataListArray()[1],
                                PaymentData::fromArchive(2005, 3, 5, 0, "Soap", 400, 0)});
    QVERIFY(
        writeFileAtomically(controller.dataFolder() + "/" + kCopyName, encodeMonthDataList(**other))
            .ok());
}

QStringList column(const QTableWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts.append(table.item(row, column)->text());
    }
    return texts;
}

}  // namespace

class SyncReviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theBannerLeadsToTheReviewAndMergeTakesTheChangesIn();
    void readsInJapanese();
};

void SyncReviewWindowTest::theBannerLeadsToTheReviewAndMergeTakesTheChangesIn() {
    AppFixture app;
    ListWinController* list = test::showList(app, 2005, 3);
    QVERIFY(list);
    QWidget* banner = list->otherDeviceBanner();
    QVERIFY(banner && !banner->isVisible());
    partAndChange(app);
    // Found by the watch of the folder, a moment after the copy arrived.
    QTRY_VERIFY(banner->isVisible());
    SyncWatcher* watcher = app.app().syncWatcher();
    QVERIFY(watcher && watcher->waitsFor(2005, 3) && !watcher->waitsFor(2005, 4));
    // Not in another month.
    QVERIFY(test::showList(app, 2005, 4));
    QVERIFY(!banner->isVisible());
    QVERIFY(test::showList(app, 2005, 3));
    QVERIFY(banner->isVisible());

    auto* review = banner->findChild<QPushButton*>(QStringLiteral("reviewOtherDeviceChanges"));
    QVERIFY(review);
    review->click();
    SyncReviewWinController* window = app.app().syncReviewWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->copies()->count(), 1);
    QCOMPARE(window->copies()->currentItem()->text(), QString("March 2005 (Syncthing, ABCDEF7)"));
    QCOMPARE(window->changes()->topLevelItemCount(), 2);
    QCOMPARE(window->changes()->topLevelItem(0)->text(0), QString("Added here"));
    QCOMPARE(window->changes()->topLevelItem(1)->text(0), QString("Added on the other device"));
    QVERIFY(window->changes()->topLevelItem(1)->text(1).contains("Soap"));
    QCOMPARE(column(*window->result(), 2), (QStringList{"Rice", "Bread", "Tea", "Soap"}));
    ui::test::saveScreenshot(window->window(), "sync-review-en");
    ui::test::saveScreenshot(list->window(), "sync-banner-en");

    window->mergeButton()->click();
    QVERIFY(window->statusLabel()->isVisible());
    QVERIFY(window->statusLabel()->text().contains("is merged"));
    QCOMPARE(window->copies()->count(), 0);
    QVERIFY(!window->mergeButton()->isEnabled());
    QTRY_VERIFY(!banner->isVisible());
    QStringList details;
    for (const RecordPtr& record : app.controller().monthListForYear(2005, 3)->dataListArray()) {
        details.append(QString::fromStdString(record->details()));
    }
    QCOMPARE(details, (QStringList{"Rice", "Bread", "Tea", "Soap"}));
    // File ▸ Other Devices' Changes… opens the window too, with nothing waiting now.
    window->window().close();
    QAction* menu = app.app().menus().otherDevicesAction();
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(window->copies()->count(), 0);
    const std::string folder = app.controller().dataFolder();
    QVERIFY(!std::filesystem::exists(folder + "/" + kCopyName));
    QVERIFY(std::filesystem::exists(folder + "/.ledgora-backups/conflicts/" + kCopyName));
}

void SyncReviewWindowTest::readsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    QVERIFY(app.languageLoaded());
    partAndChange(app);
    app.app().syncWatcher()->rescan();
    ListWinController* list = test::showList(app, 2005, 3);
    QVERIFY(list && list->otherDeviceBanner()->isVisible());
    SyncReviewWinController& window = app.app().showSyncReviewWindow(2005, 3);
    QStringList shown = test::textsOf(window.window()) + test::textsOf(list->window());
    shown.append(window.copies()->item(0)->text());
    for (int i = 0; i < window.changes()->topLevelItemCount(); ++i) {
        shown.append(window.changes()->topLevelItem(i)->text(0));
    }
    for (const QString& text :
         {QString("Ledgora - 他の端末の変更"), QString("マージ(&M)"),
          QString("2005年3月 (Syncthing, ABCDEF7)"), QString("この端末で追加"),
          QString("他の端末で追加"), QString("確認(&V)..."),
          QString("この月には、他の端末での変更がマージを待っています。")}) {
        QVERIFY2(shown.contains(text), qPrintable(text + " not in " + shown.join(" | ")));
    }
    ui::test::saveScreenshot(window.window(), "sync-review-ja");
    ui::test::saveScreenshot(list->window(), "sync-banner-ja");
}

QTEST_MAIN(SyncReviewWindowTest)
#include "SyncReviewWindowTest.moc"
