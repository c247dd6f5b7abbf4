// Start, menus, termination and the one-app-per-folder rule of the desktop app.
#include "support/AppFixture.h"

#include "app/KController.h"
#include "store/AtomicFile.h"
#include "ui/app/AppMenus.h"
#include "ui/app/SingleInstance.h"
#include "ui/input/InputWinController.h"

#include <crypt.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

std::string hashOf(const char* password) {
    crypt_data data{};
    return crypt_r(password, "$6$ledgoratest$", &data);
}

QWidget* topLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

void answerPasswordPanel(const QString& password, QDialogButtonBox::StandardButton button) {
    QWidget* panel = topLevel("ConfirmPassPanel");
    QVERIFY(panel);
    panel->findChild<QLineEdit*>("passwordTF")->setText(password);
    panel->findChild<QDialogButtonBox*>()->button(button)->click();
}

// Makes every rename fail with "disk full", as a full disk does at the end of a write.
class FullDisk final : public FileSystemOps {
public:
    FullDisk() { setFileSystemOps(this); }
    ~FullDisk() override { setFileSystemOps(nullptr); }
    int rename(const char*, const char*) override {
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace

class AppStartTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesTheFolderAndOpensThePreferences();
    void inputWindowOpensUnlessTurnedOff();
    void lockedBookWaitsForThePassword();
    void cancellingThePasswordQuits();
    void failedSaveAtQuitLetsTheUserChoose_data();
    void failedSaveAtQuitLetsTheUserChoose();
    void secondStartHandsOverToTheRunningApp();
};

void AppStartTest::firstStartCreatesTheFolderAndOpensThePreferences() {
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) { defaults.remove("Version"); });
    QVERIFY(QFile::exists(app.dataFolder() + "/Data.ledgora"));
    QCOMPARE(app.defaults().integerForKey("Version"), 1);
    QCOMPARE(QString::fromStdString(app.defaults().stringForKey("DataPath")), app.dataFolder());
    QVERIFY(topLevel("PrefWindow"));
    QVERIFY(topLevel("InputWindow"));
}

void AppStartTest::inputWindowOpensUnlessTurnedOff() {
    {
        AppFixture app;
        QVERIFY(topLevel("InputWindow"));
        QVERIFY(!topLevel("PrefWindow"));
    }
    {
        AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
            defaults.remove("Version");
            defaults.set("OpenWindow_0", PlistValue(false));
        });
        QVERIFY(topLevel("PrefWindow"));
        QVERIFY(!app.controller().inputWindow());
        // The commands work once the book runs.
        app.app().menus().newRecordAction()->trigger();
        QVERIFY(topLevel("InputWindow"));
    }
    // With no window to show at all, the input window opens after all: an app without a
    // window could not be reached.
    AppFixture app({2005, 3, 1},
                   [](UserDefaults& defaults) { defaults.set("OpenWindow_0", PlistValue(false)); });
    QVERIFY(topLevel("InputWindow"));
}

void AppStartTest::lockedBookWaitsForThePassword() {
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        defaults.set("se-XCMD", PlistValue(hashOf("open sesame")));
    });
    QVERIFY(!app.controller().running());
    QVERIFY(!topLevel("InputWindow"));
    QVERIFY(!app.app().menus().newRecordAction()->isEnabled());
    QVERIFY(!app.app().menus().listAction()->isEnabled());
    app.controller().showInputWindow();
    QVERIFY(!app.controller().inputWindow());

    answerPasswordPanel("wrong", QDialogButtonBox::Ok);
    QVERIFY(topLevel("ConfirmPassPanel"));
    answerPasswordPanel("open sesame", QDialogButtonBox::Ok);
    // The panel reports on the next turn of the event loop.
    QTRY_VERIFY(app.controller().running());
    QVERIFY(topLevel("InputWindow"));
    QVERIFY(app.app().menus().newRecordAction()->isEnabled());
    QCOMPARE(app.quitCount(), 0);
}

void AppStartTest::cancellingThePasswordQuits() {
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        defaults.set("se-XCMD", PlistValue(hashOf("open sesame")));
    });
    answerPasswordPanel("", QDialogButtonBox::Cancel);
    QTRY_COMPARE(app.quitCount(), 1);
    QVERIFY(!app.controller().running());
}

void AppStartTest::failedSaveAtQuitLetsTheUserChoose_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("quits");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Try Again once the disk has room") << 1 << 1 << true;
    QTest::newRow("Quit and Lose Changes") << 0 << 1 << false;
    QTest::newRow("Keep Running") << -1 << 0 << false;
}

void AppStartTest::failedSaveAtQuitLetsTheUserChoose() {
    QFETCH(int, answer);
    QFETCH(int, quits);
    QFETCH(bool, saved);
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Gone soon", "10");
    app.input().inputData(nullptr);
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{1});
    // A deletion is written at quit, not at once.
    const auto list = app.controller().monthListForYear(2005, 3);
    app.controller().deleteData(list->dataListArray());

    auto disk = std::make_unique<FullDisk>();
    app.app().terminate();
    QCOMPARE(app.alerts().titles().back(), QString("Some changes could not be saved"));
    QVERIFY(app.alerts().shown().back()->alert.message.contains("Data_2005_3.Ledgora"));
    QCOMPARE(app.quitCount(), 0);
    disk.reset();
    app.alerts().answer(answer);
    QCOMPARE(app.quitCount(), quits);
    QCOMPARE(app.storedRecords(2005, 3).empty(), saved);
    if (answer == -1) {
        // Still running: a later quit saves.
        app.app().terminate();
        QCOMPARE(app.quitCount(), 1);
        QVERIFY(app.storedRecords(2005, 3).empty());
    }
}

void AppStartTest::secondStartHandsOverToTheRunningApp() {
    ledgora::ui::test::PrivateHome home;
    const QString folder = home.path() + "/book";
    QDir().mkpath(folder);
    SingleInstance running(folder);
    QVERIFY(!running.handOverToRunningApp({}));
    QVERIFY(running.listen());
    QSignalSpy activations(&running, &SingleInstance::activationRequested);

    SingleInstance second(folder + "/.");
    QCOMPARE(second.serverName(), running.serverName());
    QVERIFY(second.handOverToRunningApp({folder + "/Data_2005_3.Ledgora"}));
    QTRY_COMPARE(activations.count(), 1);
    QCOMPARE(activations.front().front().toStringList(),
             QStringList{folder + "/Data_2005_3.Ledgora"});

    // Another folder is another account book.
    SingleInstance other(home.path());
    QVERIFY(other.serverName() != running.serverName());
}

QTEST_MAIN(AppStartTest)
#include "AppStartTest.moc"
