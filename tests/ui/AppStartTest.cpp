// Start, menus, termination and the one-app-per-folder rule of the desktop app.
#include "support/AppFixture.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "store/AtomicFile.h"
#include "ui/app/AppMenus.h"
#include "ui/input/InputWinController.h"

#include <crypt.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::answerPasswordPanel;
using ledgora::ui::test::AppFixture;
using ledgora::ui::test::visibleTopLevel;

namespace {

// The $6$ prefix makes crypt_r use SHA-512 with the salt that follows, so one password gives the
// same hash on each run. crypt_data must start zeroed, and the returned pointer points into it, so
// the text is copied into the std::string before data goes out of scope.
std::string hashOf(const char* password) {
    crypt_data data{};
    return crypt_r(password, "$6$ledgoratest$", &data);
}

// Runs as the setup callback of AppFixture. The defaults get the hash, so a test has to type the
// plain "open sesame" into the panel to match it.
void lockWithPassword(UserDefaults& defaults) {
    defaults.set("se-XCMD", PlistValue(hashOf("open sesame")));
}

// Without the Version key the app takes the start for its first and opens the preferences. A
// fixture without this callback shows no PrefWindow, as theInputWindowOpensAtStart checks.
void firstStart(UserDefaults& defaults) {
    defaults.remove("Version");
}

// Makes every rename fail with "disk full", as a full disk does at the end of a write.
class FullDisk final : public FileSystemOps {
public:
    // The object replaces the file operations for as long as it lives, so its scope decides which
    // writes fail.
    FullDisk() { setFileSystemOps(this); }
    ~FullDisk() override { setFileSystemOps(nullptr); }
    // Fails as POSIX rename does, with -1 and the reason in errno. The other operations are
    // inherited unchanged.
    int rename(const char*, const char*) override {
        errno = ENOSPC;
        return -1;
    }
};

// Stores a record of March, deletes it (a deletion is written at quit, not at once) and asks
// to quit while the disk is full; answers whether the record had been stored.
bool quitWithAnUnsavedDeletionOnAFullDisk(AppFixture& app) {
    app.fillRow(1, 0, "Gone soon", "10");
    app.input().inputData(nullptr);
    // Read before the deletion, so that a caller can tell a deleted record from one that was not
    // stored at all.
    const bool stored = app.storedRecords(2005, 3).size() == 1;
    const auto list = app.controller().monthListForYear(2005, 3);
    app.controller().deleteData(list->dataListArray());
    // Created after the record is stored, since that write has to succeed. It is destroyed on
    // return, so the disk has room again when a test answers the alert; the "Try Again" row
    // depends on this.
    const FullDisk disk;
    app.app().terminate();
    return stored;
}

}  // namespace

// Each test builds its own AppFixture, which starts the app in its constructor, so the state after
// the start can be checked at once. Qt Test runs the private slots in the order declared and takes
// a slot ending in _data as the table of the test of that name.
class AppStartTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesTheDataFolder();
    void firstStartOpensThePreferencesBesideTheInputWindow();
    void theInputWindowOpensAtStart();
    void aTurnedOffInputWindowWaitsForItsCommand();
    void withNoOtherWindowTheInputWindowOpensAnyway();
    void aLockedBookShowsNoWindowAndWithholdsItsCommands();
    void aWrongPasswordAsksAgain();
    void theRightPasswordStartsTheBook();
    void cancellingThePasswordQuits();
    void aFailedSaveAtQuitNamesTheFileAndWaits();
    void failedSaveAtQuitLetsTheUserChoose_data();
    void failedSaveAtQuitLetsTheUserChoose();
    void keepRunningAfterAFailedSaveLetsALaterQuitSave();
    void noTwoEntriesOfAMenuShareAMnemonic_data();
    void noTwoEntriesOfAMenuShareAMnemonic();
};

void AppStartTest::firstStartCreatesTheDataFolder() {
    AppFixture app({2005, 3, 1}, firstStart);
    QVERIFY(QFile::exists(app.dataFolder() + "/Data.ledgora"));
    // The callback removed this key, so the 1 was written by the start itself.
    QCOMPARE(app.defaults().integerForKey("Version"), 1);
    QCOMPARE(QString::fromStdString(app.defaults().stringForKey("DataPath")), app.dataFolder());
}

void AppStartTest::firstStartOpensThePreferencesBesideTheInputWindow() {
    AppFixture app({2005, 3, 1}, firstStart);
    QVERIFY(visibleTopLevel("PrefWindow"));
    QVERIFY(visibleTopLevel("InputWindow"));
}

void AppStartTest::theInputWindowOpensAtStart() {
    AppFixture app;
    QVERIFY(visibleTopLevel("InputWindow"));
    QVERIFY(!visibleTopLevel("PrefWindow"));
}

void AppStartTest::aTurnedOffInputWindowWaitsForItsCommand() {
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        firstStart(defaults);
        // Key 0 stands for the input window. The preferences of a first start are the other window
        // that lets it stay closed here.
        defaults.set("OpenWindow_0", PlistValue(false));
    });
    QVERIFY(visibleTopLevel("PrefWindow"));
    // The controller has no input window yet, not merely a hidden one; the command below creates
    // it.
    QVERIFY(!app.controller().inputWindow());
    // The commands work once the book runs.
    app.app().menus().newRecordAction()->trigger();
    QVERIFY(visibleTopLevel("InputWindow"));
}

void AppStartTest::withNoOtherWindowTheInputWindowOpensAnyway() {
    // An app without a window could not be reached.
    AppFixture app({2005, 3, 1},
                   [](UserDefaults& defaults) { defaults.set("OpenWindow_0", PlistValue(false)); });
    QVERIFY(visibleTopLevel("InputWindow"));
}

void AppStartTest::aLockedBookShowsNoWindowAndWithholdsItsCommands() {
    AppFixture app({2005, 3, 1}, lockWithPassword);
    QVERIFY(!app.controller().running());
    QVERIFY(!visibleTopLevel("InputWindow"));
    QVERIFY(!app.app().menus().newRecordAction()->isEnabled());
    QVERIFY(!app.app().menus().listAction()->isEnabled());
    // Goes past the disabled menu entry straight to the controller, which must refuse as well
    // while the book is locked.
    app.controller().showInputWindow();
    QVERIFY(!app.controller().inputWindow());
}

void AppStartTest::aWrongPasswordAsksAgain() {
    AppFixture app({2005, 3, 1}, lockWithPassword);
    QVERIFY(answerPasswordPanel("wrong", QDialogButtonBox::Ok));
    QVERIFY(visibleTopLevel("ConfirmPassPanel"));
    QVERIFY(!app.controller().running());
}

void AppStartTest::theRightPasswordStartsTheBook() {
    AppFixture app({2005, 3, 1}, lockWithPassword);
    QVERIFY(answerPasswordPanel("open sesame", QDialogButtonBox::Ok));
    // The panel reports on the next turn of the event loop.
    QTRY_VERIFY(app.controller().running());
    QVERIFY(visibleTopLevel("InputWindow"));
    QVERIFY(app.app().menus().newRecordAction()->isEnabled());
    // A panel closed by the right password must not count as a cancelled one, which quits.
    QCOMPARE(app.quitCount(), 0);
}

void AppStartTest::cancellingThePasswordQuits() {
    AppFixture app({2005, 3, 1}, lockWithPassword);
    QVERIFY(answerPasswordPanel("", QDialogButtonBox::Cancel));
    // The quit comes through the event loop, so the check polls until the count is 1.
    QTRY_COMPARE(app.quitCount(), 1);
    QVERIFY(!app.controller().running());
}

void AppStartTest::aFailedSaveAtQuitNamesTheFileAndWaits() {
    AppFixture app({2005, 3, 1});
    QVERIFY(quitWithAnUnsavedDeletionOnAFullDisk(app));
    QCOMPARE(app.alerts().titles().back(), QString("Some changes could not be saved"));
    // The file name carries year and month without padding: March 2005 gives Data_2005_3.
    QVERIFY(app.alerts().shown().back()->alert.message.contains("Data_2005_3.Ledgora"));
    QCOMPARE(app.quitCount(), 0);
}

void AppStartTest::failedSaveAtQuitLetsTheUserChoose_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("quits");
    QTest::addColumn<bool>("saved");
    // The answer 1 saves again, now with room on the disk, and then quits.
    QTest::newRow("Try Again once the disk has room") << 1 << 1 << true;
    // The answer 0 quits without saving, so the record is still in the month file and saved is
    // false.
    QTest::newRow("Quit and Lose Changes") << 0 << 1 << false;
    // The answer -1 neither quits nor saves; the deletion stays pending in memory.
    QTest::newRow("Keep Running") << -1 << 0 << false;
}

void AppStartTest::failedSaveAtQuitLetsTheUserChoose() {
    QFETCH(int, answer);
    QFETCH(int, quits);
    QFETCH(bool, saved);
    AppFixture app({2005, 3, 1});
    QVERIFY(quitWithAnUnsavedDeletionOnAFullDisk(app));
    QVERIFY(app.alerts().answer(answer));
    QCOMPARE(app.quitCount(), quits);
    // The month reads back empty only if the deletion reached the disk.
    QCOMPARE(app.storedRecords(2005, 3).empty(), saved);
}

void AppStartTest::keepRunningAfterAFailedSaveLetsALaterQuitSave() {
    AppFixture app({2005, 3, 1});
    QVERIFY(quitWithAnUnsavedDeletionOnAFullDisk(app));
    QVERIFY(app.alerts().answer(-1));
    // The second quit finds room and writes the deletion, so the failed save must not have dropped
    // it.
    app.app().terminate();
    QCOMPARE(app.quitCount(), 1);
    QVERIFY(app.storedRecords(2005, 3).empty());
}

QTEST_MAIN(AppStartTest)
void AppStartTest::noTwoEntriesOfAMenuShareAMnemonic_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("English") << Language::English;
    QTest::newRow("Japanese") << Language::Japanese;
}

// Alt and a letter must reach one entry: two entries with one letter only take turns.
void AppStartTest::noTwoEntriesOfAMenuShareAMnemonic() {
    QFETCH(Language, language);
    AppFixture app({2005, 3, 1}, {}, language);
    // Without this check a translation that failed to load could let the Japanese row pass on
    // other texts.
    QVERIFY(app.languageLoaded());
    app.input();
    app.controller().showListWindow();
    app.controller().showGraphWindow();
    app.controller().showBalanceListWindow();
    // Groups the texts by mnemonic in lower case and returns the groups with more than one text.
    // "&Open" and "C&opy" both fall under o and come back as "&Open / C&opy".
    const auto shared = [](const QList<QAction*>& actions) {
        QMap<QChar, QStringList> byLetter;
        for (const QAction* action : actions) {
            const QString text = action->text();
            // The bound keeps text[i + 1] valid, so a single ampersand at the end marks nothing.
            // In "Save && E&xit" the pair at 5 and 6 is skipped, and the ampersand at 9 marks x.
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if (text[i] == '&' && text[i + 1] != '&') {
                    byLetter[text[i + 1].toLower()].append(text);
                    break;
                }
                if (text[i] == '&') {
                    ++i;  // "&&" is an ampersand
                }
            }
        }
        QStringList clashes;
        for (const QStringList& texts : byLetter) {
            if (texts.size() > 1) {
                clashes.append(texts.join(QStringLiteral(" / ")));
            }
        }
        return clashes;
    };
    // Each window has its menu bar, with menus of its own beside the shared ones.
    QStringList clashes;
    int bars = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* window = qobject_cast<QMainWindow*>(widget);
        if (!window || !window->isVisible() || !window->menuBar()) {
            continue;
        }
        ++bars;
        const QMenuBar* bar = window->menuBar();
        // The titles on the bar compete with each other, while the entries of a menu compete only
        // within that menu, so each list is checked by itself.
        clashes += shared(bar->actions());
        for (const QAction* top : bar->actions()) {
            if (const QMenu* menu = top->menu()) {
                clashes += shared(menu->actions());
            }
        }
    }
    // A window that failed to open would have no clashes to report, so the count of four keeps the
    // test from passing on nothing.
    QCOMPARE(bars, 4);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
}

#include "AppStartTest.moc"
