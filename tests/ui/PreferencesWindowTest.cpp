// The preferences window: the lists with their conversion, the general settings, OK and
// Cancel, the first start, the data folder, and the password sheet.
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "app/PasswordHash.h"
#include "store/AtomicFile.h"
#include "store/Config.h"
#include "store/FolderLock.h"
#include "ui/input/InputRow.h"
#include "ui/input/InputWinController.h"
#include "ui/input/KeyControls.h"
#include "ui/prefs/NameListModel.h"
#include "ui/prefs/PrefWinController.h"

#include <crypt.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <map>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;
using Kind = PrefWinController::ListKind;

namespace {

// The tests go on using the reference from their first call after showing the window again, so the
// controller has to keep one preferences object and reuse it. The cast only succeeds for a
// PrefWinController, and the assertion, where assertions are compiled in, stops a null result from
// being dereferenced.
PrefWinController& showPrefs(AppFixture& app) {
    app.controller().showPrefWindow();
    auto* prefs = dynamic_cast<PrefWinController*>(app.controller().prefWindow());
    Q_ASSERT(prefs);
    return *prefs;
}

// Looks the child up by object name and type together, so a wrong name or a wrong Control both
// give null. Most callers dereference the result at once, which means renaming a control in the
// window breaks the test that uses it.
template <typename Control>
Control* control(PrefWinController& prefs, const char* name) {
    return prefs.window().findChild<Control*>(QString::fromLatin1(name));
}

// Reads the model's working list, so edits show here before OK has stored them. The income
// category is missing from it, although storedList() returns that one as the last stored category.
QStringList namesIn(PrefWinController& prefs, Kind kind) {
    QStringList names;
    for (const std::string& name : prefs.model(kind).list().names()) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

// Reads the lists the controller holds for the book in use, in stored order. Compare with
// namesIn(), which shows what the window is editing: the two may differ until OK.
QStringList storedList(AppFixture& app, std::string_view key) {
    QStringList names;
    for (const std::string& name : app.controller().settingsDictionary().stringListForKey(key)) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

// A file that cannot be opened gives the same empty array as an empty file. The tests compare the
// bytes from before and after an action, so even a change of layout with equal values counts as a
// difference.
QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the notifications the window posts, by name.
class Posted {
public:
    // Counting begins here, so tests create the object right before the action they measure and
    // leave out whatever opening the window posted. The callbacks capture `this`, so the counter
    // must stay at its address while it observes.
    explicit Posted(KController& controller) {
        for (const NotificationName name :
             {NotificationName::ListPreferenceHasUpdated, NotificationName::LastDateHasChanged,
              NotificationName::DataListHasChanged}) {
            tokens_.push_back(controller.notificationCenter().addObserver(
                name, nullptr, [this, name](const Notification&) { ++counts_[name]; }));
        }
    }
    // Uses find() because the map's own operator[] would insert an entry and cannot be called on a
    // const object. A name that was never posted has no entry and answers 0.
    int operator[](NotificationName name) const {
        const auto found = counts_.find(name);
        return found == counts_.end() ? 0 : found->second;
    }
    // Covers just the names observed by the constructor. A total of 1 beside a count of 1 for the
    // list notification therefore shows that neither of the other two was posted.
    int total() const {
        int sum = 0;
        for (const auto& [name, count] : counts_) {
            sum += count;
        }
        return sum;
    }

private:
    // Kept as long as the counter itself, one token for each observed name.
    std::vector<ObserverToken> tokens_;
    // Has an entry only for names that were posted at least once.
    std::map<NotificationName, int> counts_;
};

// The event goes straight to the given widget, so the caller must choose the right receiver: the
// table for shortcuts such as Delete or Alt+Up, the open editor for Return.
void press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&widget, key, modifiers);
}

// The editor open in a table's cell, or null.
QLineEdit* openEditor(QTableView& table) {
    // Item views place their editors in the viewport, and a closed editor can linger there hidden
    // until its deferred deletion runs. The visibility check keeps such a leftover from being
    // taken for the open one.
    for (QLineEdit* editor : table.viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

// `row` is the position in the list as edited so far, not in the stored list. After row 1 is
// deleted, the entry that was at 2 is selected with 1.
void selectRow(PrefWinController& prefs, Kind kind, int row) {
    QTableView& table = prefs.table(kind);
    table.setFocus();
    table.selectRow(row);
}

// The replacement sheet of a deletion, answered with the entry at `choice`.
bool answerDeletion(PrefWinController& prefs, int choice, bool ok = true) {
    // Sheets from earlier deletions may still be hidden children of the window, so only a visible
    // one counts. With no sheet the answer is false, which a test also uses to show that a
    // deletion was refused without a question.
    QDialog* sheet = nullptr;
    for (QDialog* shown : prefs.window().findChildren<QDialog*>("convertWindow")) {
        sheet = shown->isVisible() ? shown : sheet;
    }
    if (!sheet) {
        return false;
    }
    // The menu leaves out the entry being deleted, so `choice` is not always the list index. With
    // row 1 deleted, choice 0 is row 0 and choice 1 is the former row 2.
    sheet->findChild<QComboBox*>("convertMenuPp")->setCurrentIndex(choice);
    sheet->findChild<QPushButton*>(ok ? "convertSheetOk" : "convertSheetCancel")->click();
    return true;
}

// Null means that no sheet is showing, even if a closed one still exists as a child. Tests rely on
// this to tell an accepted password, which closes the sheet, from a refused one, which leaves it
// open.
QDialog* setPassPanel(PrefWinController& prefs) {
    for (QDialog* panel : prefs.window().findChildren<QDialog*>("SetPassPanel")) {
        if (panel->isVisible()) {
            return panel;
        }
    }
    return nullptr;
}

// Fills in the set-password sheet and presses OK; answers what the sheet says after.
QString setPassword(PrefWinController& prefs, const QString& old, const QString& first,
                    const QString& second) {
    // The message is read after OK was pressed, so the sheet object must outlive its own closing.
    // An empty answer means no complaint; the text for a missing sheet differs from it, so a sheet
    // that never opened cannot pass as success.
    QDialog* panel = setPassPanel(prefs);
    if (!panel) {
        return QStringLiteral("no sheet");
    }
    panel->findChild<QLineEdit*>("oldPassTF")->setText(old);
    panel->findChild<QLineEdit*>("newPassTF")->setText(first);
    panel->findChild<QLineEdit*>("newPassTF2")->setText(second);
    panel->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    return panel->findChild<QLabel*>("passMessageTF")->text();
}

// Loads the defaults file afresh instead of asking the running application, so it shows what has
// reached the disk. A file that cannot be loaded gives a text of its own, distinct from the empty
// string for no stored hash.
std::string storedHash(AppFixture& app) {
    auto stored = UserDefaults::load(app.defaults().path());
    return stored ? stored->stringForKey("se-XCMD") : std::string("unreadable");
}

// Fails every rename, as a full disk does at the end of an atomic write.
class FullDisk final : public FileSystemOps {
public:
    // Follows the convention of the system call: -1 with the reason in errno. Only this step is
    // overridden, so the new contents can be written beside the old file but never take its place.
    int rename(const char*, const char*) override {
        errno = ENOSPC;
        return -1;
    }
};

// Scope guard for the replaced file operations. It keeps only a pointer, so the ops object must be
// declared first and thus destroyed last. The destructor sets nullptr rather than the previous
// ops, so guards cannot be nested.
class InstalledOps {
public:
    explicit InstalledOps(FileSystemOps& ops) { setFileSystemOps(&ops); }
    ~InstalledOps() { setFileSystemOps(nullptr); }
};

}  // namespace

// Qt Test runs the private slots in the order declared and uses a slot ending in _data to supply
// the rows of the test it is named after. Each test builds its own AppFixture, so none depends on
// what an earlier one stored.
class PreferencesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void okWithoutChangesPostsOnlyTheListNotification();
    void closingDayNotifications_data();
    void closingDayNotifications();
    void cancelLeavesTheSettingsAndEveryRecordUntouched();
    void listEditsFromTheKeyboardRenumberTheRecordsOnOk();
    void rowsTypedInTheInputWindowFollowTheConvertedLists();
    void namesMustBeNewAndTheOnlyEntryStays();
    void rowsAreDraggedAsABlockWithinTheirOwnTable();
    void aFailedConversionKeepsTheWindowAndItsEdits();
    void firstSettingModeBringsTheInputWindowAtEveryClose();
    void theDataFolderChangesAtOnce();
    void aDataFolderThatCannotBeTakenChangesNothing();
    void settingChangingAndRemovingThePassword();
    void aFailedWriteOfThePasswordIsReported();
    void aTraditionalHashStillOpensTheBookAndIsMadeAnew();
};

// OK with nothing edited must leave the book's settings file identical byte for byte. The start-up
// choices live in the application defaults, a separate store, which is why they may be written
// while that file stays the same.
void PreferencesWindowTest::okWithoutChangesPostsOnlyTheListNotification() {
    AppFixture app;
    PrefWinController& prefs = showPrefs(app);
    const QString settings = app.dataFolder() + "/Data.ledgora";
    const QByteArray before = fileContents(settings);
    const Posted posted(app.controller());
    QVERIFY(prefs.handleOK());
    QCOMPARE(posted[NotificationName::ListPreferenceHasUpdated], 1);
    QCOMPARE(posted.total(), 1);
    QVERIFY(!prefs.isVisible());
    QCOMPARE(fileContents(settings), before);
    // Every start-up choice is now stored as a number.
    for (const char* key : {"OpenWindow_0", "OpenWindow_1", "OpenWindow_2", "OpenWindow_3"}) {
        // The pointer is tested first, so a missing key fails the check instead of being
        // dereferenced.
        QVERIFY(app.defaults().object(key) && app.defaults().object(key)->isInteger());
    }
    QCOMPARE(app.defaults().integerForKey("OpenWindow_0"), 1);
}

// A `day` of -1 leaves the field alone, so the row tests what the window makes of the stored
// value. `posted` is the expected number of LastDateHasChanged notifications, and `savedDay` is
// what the defaults hold after OK.
void PreferencesWindowTest::closingDayNotifications_data() {
    QTest::addColumn<bool>("storedOn");
    QTest::addColumn<int>("storedDay");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("posted");
    QTest::addColumn<int>("savedDay");
    // A change of the switch alone is enough for a notification: the day is 25 before and after.
    QTest::newRow("switched on, same day") << false << 25 << true << 25 << 1 << 25;
    // A new day counts as a change even while the switch is off, and it is saved.
    QTest::newRow("day changed while off") << false << 25 << false << 20 << 1 << 20;
    QTest::newRow("nothing changed") << true << 10 << true << 10 << 0 << 10;
    // Days no month has are not offered: the field holds 1 to 31.
    QTest::newRow("a stored 0 is shown as 1") << true << 0 << true << -1 << 1 << 1;
    // The stored 99 is brought down to the upper end of the field's range. OK then saves 31, and
    // since 31 is not 99 this counts as a change although nobody typed.
    QTest::newRow("a stored 99 is shown as 31") << true << 99 << true << -1 << 1 << 31;
    // Typing 99 over the stored 10: the first 9 is accepted, the second would make 99 and is
    // refused, so the field holds 9. That differs from 10, hence one notification and a saved 9.
    QTest::newRow("a second digit past 31 is refused") << true << 10 << true << 99 << 1 << 9;
}

void PreferencesWindowTest::closingDayNotifications() {
    QFETCH(bool, storedOn);
    QFETCH(int, storedDay);
    QFETCH(bool, on);
    QFETCH(int, day);
    QFETCH(int, posted);
    QFETCH(int, savedDay);
    // The stored values are put in place through the fixture's callback, before the window is
    // shown, so that it loads them as it would at a normal start.
    AppFixture app({2005, 3, 1}, [&](UserDefaults& defaults) {
        defaults.set("changeMonthLastDate", PlistValue(storedOn ? 1 : 0));
        defaults.set("monthLastDate", PlistValue(storedDay));
    });
    PrefWinController& prefs = showPrefs(app);
    auto* box = control<QCheckBox>(prefs, "setLastDateCB");
    auto* field = control<QSpinBox>(prefs, "lastDateTF");
    QCOMPARE(field->isEnabled(), storedOn);
    box->setChecked(on);
    QCOMPARE(field->isEnabled(), on);
    // With the switch off the field is disabled and would ignore the keys, so it is enabled just
    // for typing. Clearing it first keeps the old digits from joining the new ones, and
    // interpretText() makes the typed text the value, as Return or a loss of focus would.
    if (day >= 0) {
        field->setEnabled(true);
        field->clear();
        QTest::keyClicks(field, QString::number(day));
        field->interpretText();
    }
    const Posted notifications(app.controller());
    QVERIFY(prefs.handleOK());
    // The two notifications are independent: the one for the closing day depends on a change,
    // while the one for the lists comes with every successful OK.
    QCOMPARE(notifications[NotificationName::LastDateHasChanged], posted);
    QCOMPARE(notifications[NotificationName::ListPreferenceHasUpdated], 1);
    QCOMPARE(app.defaults().integerForKey("monthLastDate"), savedDay);
    QCOMPARE(app.defaults().boolForKey("changeMonthLastDate"), on);
}

// Makes one edit of each kind, including a deletion with its replacement chosen, and then cancels.
// Choosing a replacement must only note the conversion, so the month file has to stay as it was
// along with the settings.
void PreferencesWindowTest::cancelLeavesTheSettingsAndEveryRecordUntouched() {
    AppFixture app;
    // The fields of a record are day, category index, details, amount and payment method index;
    // the last may be left out.
    QVERIFY(addRecords(app.controller(), 2005, 3, {{2, 0, "Rice", 150}, {3, 1, "Soap", 80, 1}}));
    // The month is not padded with a zero, and month files end in .Ledgora while the settings file
    // ends in .ledgora. On a file system that tells case apart, the wrong spelling would read as
    // an empty file.
    const QString month = app.dataFolder() + "/Data_2005_3.Ledgora";
    const QString settings = app.dataFolder() + "/Data.ledgora";
    const QByteArray monthBefore = fileContents(month);
    const QByteArray settingsBefore = fileContents(settings);
    PrefWinController& prefs = showPrefs(app);
    const QStringList categories = namesIn(prefs, Kind::Categories);
    const QStringList payways = namesIn(prefs, Kind::Payways);

    selectRow(prefs, Kind::Categories, 0);
    prefs.deleteItems(Kind::Categories);
    QVERIFY(answerDeletion(prefs, 1));
    prefs.addItem(Kind::Payways);
    selectRow(prefs, Kind::Payways, 0);
    press(prefs.table(Kind::Payways), Qt::Key_Down, Qt::AltModifier);
    control<QCheckBox>(prefs, "openWindow1")->setChecked(true);
    control<QCheckBox>(prefs, "setLastDateCB")->setChecked(true);
    control<QComboBox>(prefs, "returnInputPp")->setCurrentIndex(2);
    // Makes sure the edits really took hold. Without this the comparisons after Cancel would also
    // pass if nothing had been edited.
    QVERIFY(namesIn(prefs, Kind::Categories) != categories);

    const Posted posted(app.controller());
    prefs.handleCancel();
    QVERIFY(!prefs.isVisible());
    QCOMPARE(posted.total(), 0);
    QCOMPARE(fileContents(month), monthBefore);
    QCOMPARE(fileContents(settings), settingsBefore);
    // These keys are absent until OK stores the choices, so finding them here would mean that
    // showing or cancelling the window had written to the defaults.
    QVERIFY(!app.defaults().contains("OpenWindow_1"));
    QVERIFY(!app.defaults().contains("returnInputDefault"));
    // Opened again, the window shows what is stored, not what was dropped.
    showPrefs(app);
    QCOMPARE(namesIn(prefs, Kind::Categories), categories);
    QCOMPARE(namesIn(prefs, Kind::Payways), payways);
    QVERIFY(!control<QCheckBox>(prefs, "openWindow1")->isChecked());
    QVERIFY(!control<QCheckBox>(prefs, "setLastDateCB")->isChecked());
    QCOMPARE(control<QComboBox>(prefs, "returnInputPp")->currentIndex(), 0);

    // The close button drops the edits as Cancel does.
    prefs.addItem(Kind::Categories);
    prefs.window().close();
    showPrefs(app);
    QCOMPARE(namesIn(prefs, Kind::Categories), categories);
    QCOMPARE(fileContents(settings), settingsBefore);
}

// Takes every list edit through the keyboard except the colour, then follows the indexes in the
// saved records. A record stores a category's position, not its name, so each move or deletion has
// to be carried into the month files on OK.
void PreferencesWindowTest::listEditsFromTheKeyboardRenumberTheRecordsOnOk() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{2, 0, "Rice", 150, 0},
                        {3, 1, "Soap", 80, 1},
                        {4, 2, "Gas", 60, 2},
                        {25, kIncome, "Pay", 1000, 0}}));
    PrefWinController& prefs = showPrefs(app);
    const QStringList categories = namesIn(prefs, Kind::Categories);
    QTableView& table = prefs.table(Kind::Categories);

    // F2 renames the first category.
    selectRow(prefs, Kind::Categories, 0);
    press(table, Qt::Key_F2);
    QLineEdit* editor = openEditor(table);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Meals");
    press(*editor, Qt::Key_Return);
    // On Return the standard item delegate commits and closes its editor through a queued call.
    // Until the events are processed, the model still holds the old name.
    QCoreApplication::processEvents();
    QCOMPARE(namesIn(prefs, Kind::Categories).front(), QString("Meals"));
    // Delete asks which category takes the records: the second goes to the third.
    selectRow(prefs, Kind::Categories, 1);
    press(table, Qt::Key_Delete);
    QVERIFY(answerDeletion(prefs, 1));  // Meals, [deleted], third... -> the third
    // Insert adds one, typed in at once; Alt+Up twice brings it above the third.
    press(table, Qt::Key_Insert);
    editor = openEditor(table);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Travel");
    press(*editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The new entry is at the end, and the loop takes it to row 1 in last - 1 presses: with last
    // at 3 it goes 3, 2, 1. The selection must follow the moved row, or the second press would
    // move a different entry.
    const int last = static_cast<int>(prefs.model(Kind::Categories).list().size()) - 1;
    selectRow(prefs, Kind::Categories, last);
    for (int step = 0; step < last - 1; ++step) {
        press(table, Qt::Key_Up, Qt::AltModifier);
    }
    QCOMPARE(namesIn(prefs, Kind::Categories).mid(0, 3),
             (QStringList{"Meals", "Travel", categories[2]}));
    // The colour of a category.
    prefs.changeColor(0, QColor(10, 20, 30));
    // Payways: the last one to the top.
    const int payways = static_cast<int>(prefs.model(Kind::Payways).list().size());
    selectRow(prefs, Kind::Payways, payways - 1);
    for (int step = 0; step < payways - 1; ++step) {
        press(prefs.table(Kind::Payways), Qt::Key_Up, Qt::AltModifier);
    }

    QVERIFY(prefs.handleOK());
    QStringList expected = namesIn(prefs, Kind::Categories);
    QCOMPARE(expected.size(), categories.size());  // one deleted, one added, income again last
    QCOMPARE(storedList(app, kCategoryListKey).mid(0, 3),
             (QStringList{"Meals", "Travel", categories[2]}));
    // The window's list has no income entry, yet the stored list must end with it. The conversion
    // has to put it back after the edited categories.
    QCOMPARE(storedList(app, kCategoryListKey).back(),
             categories.size() > 0 ? QString("Income") : QString());
    // The colours are a list of their own, parallel to the categories, so the colour given to row
    // 0 must be the front entry.
    QCOMPARE(NameListModel::colorOf(app.controller()
                                        .settingsDictionary()
                                        .preferenceDataListForKey(kColorListKey)
                                        .asArray()
                                        ->front()),
             QColor(10, 20, 30));
    // Rice stays with Meals (0); Soap's category went to the third, now at 2; Gas is the
    // third; income stays last. Payways moved one down, the last came first.
    const auto records = app.storedRecords(2005, 3);
    // Looked up by details, so the check does not depend on the order in which the records are
    // stored.
    std::map<QString, int> byDetails;
    for (const auto& [day, category, details, amount] : records) {
        byDetails[details] = category;
    }
    QCOMPARE(byDetails["Rice"], 0);
    QCOMPARE(byDetails["Soap"], 2);
    QCOMPARE(byDetails["Gas"], 2);
    QCOMPARE(byDetails["Pay"], kIncome);
    // storedRecords() gives no payment method, so this one is read from the controller's month
    // list instead.
    for (const RecordPtr& record : app.controller().monthListForYear(2005, 3)->dataListArray()) {
        if (record->details() == "Rice") {
            QCOMPARE(record->payway(), 1);
        }
    }
}

// Rows still being typed hold their choices only in the pop-ups, where converting the month files
// does not reach them. OK must therefore convert these rows too, or they would be filed under
// whatever entry now has their old index.
void PreferencesWindowTest::rowsTypedInTheInputWindowFollowTheConvertedLists() {
    AppFixture app;
    // Typed before the lists change, not yet saved.
    app.fillRow(1, 0, "Rice", "150", 0);
    // The arguments are row, category, details, amount and payment method, with both choices
    // counted from 0.
    app.fillRow(2, 1, "Soap", "80", 1);
    app.fillRow(3, 3, "Bus", "20", 2);
    const double sum = app.input().sum();
    PrefWinController& prefs = showPrefs(app);
    const QStringList categories = namesIn(prefs, Kind::Categories);
    const QStringList payways = namesIn(prefs, Kind::Payways);
    // The first renamed, the second deleted (its rows go to the third), the fourth (now the
    // third) moved to the top; the last payment method moved to the top.
    NameListModel& model = prefs.model(Kind::Categories);
    // The list goes through these states, with c1 to c3 for the old entries 1 to 3: Meals c1 c2
    // c3; without c1, Meals c2 c3; with c3 moved up twice, c3 Meals c2. So index 0 becomes 1,
    // index 1 becomes 2 through its replacement, and index 3 becomes 0.
    QVERIFY(model.setData(model.index(0, NameListModel::NameColumn), "Meals", Qt::EditRole));
    selectRow(prefs, Kind::Categories, 1);
    prefs.deleteItems(Kind::Categories);
    QVERIFY(answerDeletion(prefs, 1));
    selectRow(prefs, Kind::Categories, 2);
    prefs.moveSelection(Kind::Categories, -1);
    prefs.moveSelection(Kind::Categories, -1);
    QCOMPARE(namesIn(prefs, Kind::Categories).mid(0, 3),
             (QStringList{categories[3], "Meals", categories[2]}));
    selectRow(prefs, Kind::Payways, static_cast<int>(payways.size()) - 1);
    for (qsizetype step = 0; step + 1 < payways.size(); ++step) {
        prefs.moveSelection(Kind::Payways, -1);
    }
    QVERIFY(prefs.handleOK());

    // Each row keeps what it chose, under its new name and index.
    const struct {
        int row;
        int category;
        QString categoryName;
        QString paywayName;
    } cases[] = {
        {1, 1, "Meals", payways[0]},
        {2, 2, categories[2], payways[1]},
        {3, 0, categories[3], payways[2]},
    };
    for (const auto& c : cases) {
        const InputRow& row = app.row(c.row);
        // The row's pop-up has one more entry ahead of the categories, so category n is at n + 1.
        QCOMPARE(row.categoryPopUp()->currentIndex(), c.category + 1);
        QCOMPARE(row.categoryPopUp()->currentText(), c.categoryName);
        QCOMPARE(row.paywayPopUp()->currentText(), c.paywayName);
    }
    // Converting the rows may change their choices but never their amounts, so the sum must match
    // exactly.
    QCOMPARE(app.input().sum(), sum);
    // Saved, they are filed as the rows show them.
    app.input().inputData();
    std::map<QString, int> byDetails;
    for (const auto& [day, category, details, amount] : app.storedRecords(2005, 3)) {
        byDetails[details] = category;
    }
    // Filing uses the converted indexes without the pop-up's offset of one: Meals is 1, the old
    // third category 2 and the old fourth 0.
    QCOMPARE(byDetails, (std::map<QString, int>{{"Rice", 1}, {"Soap", 2}, {"Bus", 0}}));
}

void PreferencesWindowTest::namesMustBeNewAndTheOnlyEntryStays() {
    AppFixture app;
    PrefWinController& prefs = showPrefs(app);
    NameListModel& model = prefs.model(Kind::Categories);
    const QStringList names = namesIn(prefs, Kind::Categories);
    auto* message = control<QLabel>(prefs, "messageLabel");
    // A refused name makes setData() return false and leave the list alone; the reason appears in
    // the window's message label. The three refusals are a name already in use, one of blanks
    // only, and the reserved income name.
    QVERIFY(!model.setData(model.index(0, 0), names[1], Qt::EditRole));
    // isVisibleTo() asks whether the label is shown within its window, whatever the state of the
    // window itself.
    QVERIFY(message->isVisibleTo(&prefs.window()));
    QVERIFY(message->text().contains("already"));
    QVERIFY(!model.setData(model.index(0, 0), QString(" "), Qt::EditRole));
    QVERIFY(message->text().contains("empty"));
    // The income category's name is taken too, though it is not shown here.
    QVERIFY(!model.setData(model.index(0, 0), QString("Income"), Qt::EditRole));
    QCOMPARE(namesIn(prefs, Kind::Categories), names);

    // Down to one payment method: it cannot be deleted, there is none to take its records.
    while (prefs.model(Kind::Payways).list().size() > 1) {
        selectRow(prefs, Kind::Payways, 0);
        prefs.deleteItems(Kind::Payways);
        // Choice 0 is the entry that follows the deleted row 0. Each pass shortens the list by
        // one, and a sheet that fails to appear ends the test here instead of looping forever.
        QVERIFY(answerDeletion(prefs, 0));
    }
    selectRow(prefs, Kind::Payways, 0);
    prefs.deleteItems(Kind::Payways);
    // False means that no sheet appeared: the deletion was refused before asking for a
    // replacement.
    QVERIFY(!answerDeletion(prefs, 0));
    QCOMPARE(prefs.model(Kind::Payways).list().size(), std::size_t{1});
    QVERIFY(message->text().contains("only payment method"));
}

void PreferencesWindowTest::rowsAreDraggedAsABlockWithinTheirOwnTable() {
    AppFixture app;
    PrefWinController& prefs = showPrefs(app);
    NameListModel& payways = prefs.model(Kind::Payways);
    NameListModel& categories = prefs.model(Kind::Categories);
    const QStringList before = namesIn(prefs, Kind::Payways);
    QCOMPARE(before.size(), 5);
    // Rows 0 and 2 dragged to the gap before row 4.
    std::unique_ptr<QMimeData> dragged(
        payways.mimeData({payways.index(0, 0), payways.index(2, 0)}));
    // The data carries a format that belongs to the payment methods alone, which is how the
    // category table can tell that the rows are not its own.
    QCOMPARE(dragged->formats(), QStringList{"LGRPaywayDataRows"});
    // Not into the other table, and not onto a row.
    QVERIFY(!categories.canDropMimeData(dragged.get(), Qt::MoveAction, 1, 0, {}));
    // In Qt's drop calls, row -1 with a valid parent means onto that item, while a row number with
    // an empty parent means the gap before that row. Only gaps are accepted, since these lists
    // have no nesting.
    QVERIFY(!payways.canDropMimeData(dragged.get(), Qt::MoveAction, -1, 0, payways.index(1, 0)));
    QVERIFY(payways.canDropMimeData(dragged.get(), Qt::MoveAction, 4, 0, {}));
    // The target 4 counts rows before any are taken out. Removing 0 and 2 leaves 1, 3, 4; the
    // block goes in before 4 and keeps its inner order, giving 1, 3, 0, 2, 4. It therefore starts
    // at row 4 - 2 = 2, which the selection check expects.
    payways.dropMimeData(dragged.get(), Qt::MoveAction, 4, 0, {});
    QCOMPARE(namesIn(prefs, Kind::Payways),
             (QStringList{before[1], before[3], before[0], before[2], before[4]}));
    // The moved rows stay selected.
    QCOMPARE(prefs.table(Kind::Payways).selectionModel()->selectedRows().size(), 2);
    QCOMPARE(prefs.table(Kind::Payways).selectionModel()->selectedRows().front().row(), 2);
}

void PreferencesWindowTest::aFailedConversionKeepsTheWindowAndItsEdits() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{2, 0, "Rice", 150}}));
    // A month that cannot be read stops the conversion before anything changes.
    QFile damaged(app.dataFolder() + "/Data_2004_1.Ledgora");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a month");
    // Closed before OK, so the buffered bytes are on disk when the application reads the folder.
    damaged.close();
    const QByteArray settings = fileContents(app.dataFolder() + "/Data.ledgora");
    PrefWinController& prefs = showPrefs(app);
    selectRow(prefs, Kind::Categories, 0);
    press(prefs.table(Kind::Categories), Qt::Key_Down, Qt::AltModifier);
    const QStringList edited = namesIn(prefs, Kind::Categories);
    const auto alerts = app.alerts().shown().size();

    // Everything must stay as before the attempt, the edits included, so that the user can try
    // again or cancel. An edit lost here would have to be made a second time.
    QVERIFY(!prefs.handleOK());
    QVERIFY(prefs.isVisible());
    QCOMPARE(namesIn(prefs, Kind::Categories), edited);
    QCOMPARE(fileContents(app.dataFolder() + "/Data.ledgora"), settings);
    QVERIFY(app.alerts().shown().size() > alerts);
    QVERIFY(app.alerts().shown().back()->alert.message.contains("Data_2004_1.Ledgora"));
    // Rice's category was moved down by one, so a conversion that had gone ahead would have left 1
    // here.
    QCOMPARE(std::get<1>(app.storedRecords(2005, 3).front()), 0);
}

void PreferencesWindowTest::firstSettingModeBringsTheInputWindowAtEveryClose() {
    // Without a stored Version the application takes this for its first start.
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) { defaults.remove("Version"); });
    PrefWinController& prefs = showPrefs(app);
    QVERIFY(prefs.firstSetting());
    QVERIFY(control<QLabel>(prefs, "welcomeLabel")->isVisible());
    QVERIFY(!namesIn(prefs, Kind::Categories).isEmpty());
    const std::function<void()> closes[] = {
        [&] { prefs.handleOK(); }, [&] { prefs.handleCancel(); }, [&] { prefs.window().close(); }};
    for (const auto& close : closes) {
        // Hidden before each round, so that its being visible afterwards is due to this close and
        // not to the previous one.
        app.input().window().hide();
        showPrefs(app);
        close();
        QCoreApplication::processEvents();
        QVERIFY(app.controller().inputWindow()->isVisible());
    }
}

// The folder takes effect without OK, unlike the lists and settings of the window: the controller,
// the defaults, the path field and the open list window have to follow within the one call.
void PreferencesWindowTest::theDataFolderChangesAtOnce() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{2, 0, "Rice", 150}}));
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    QCOMPARE(rows(*list), 1);
    PrefWinController& prefs = showPrefs(app);
    const QString old = app.dataFolder();
    QTemporaryDir other;
    // This subfolder does not exist yet, so the change also has to create it and start a new book
    // there.
    const QString folder = other.path() + "/book";
    const Posted posted(app.controller());

    QVERIFY(prefs.changeDataFolder(folder));
    QCOMPARE(QString::fromStdString(app.controller().dataFolder()), folder);
    QCOMPARE(QString::fromStdString(app.defaults().stringForKey("DataPath")), folder);
    QCOMPARE(control<QLineEdit>(prefs, "dataPathTF")->text(), folder);
    QVERIFY(QFile::exists(folder + "/Data.ledgora"));
    QCOMPARE(posted[NotificationName::ListPreferenceHasUpdated], 1);
    // The list window shows the new book's empty month; the old folder keeps its months.
    QCOMPARE(rows(*list), 0);
    QVERIFY(QFile::exists(old + "/Data_2005_3.Ledgora"));
    // Choosing it again changes nothing.
    QVERIFY(prefs.changeDataFolder(folder));
    // The count is still 1 from the first change, so choosing the folder already in use succeeds
    // without telling anyone.
    QCOMPARE(posted[NotificationName::ListPreferenceHasUpdated], 1);

    // Edits under way when the folder changes elsewhere are of the old folder's lists: they
    // are dropped, never applied to the new book.
    selectRow(prefs, Kind::Payways, 0);
    press(prefs.table(Kind::Payways), Qt::Key_Down, Qt::AltModifier);
    const QStringList edited = namesIn(prefs, Kind::Payways);
    // The result is the error text, so empty means that the switch succeeded. Called on the
    // controller directly, it stands for a change that did not come from this window.
    QVERIFY(app.controller().switchDataFolder(old.toStdString()).empty());
    QVERIFY(namesIn(prefs, Kind::Payways) != edited);
    QCOMPARE(namesIn(prefs, Kind::Payways), storedList(app, kPaywayListKey));
}

void PreferencesWindowTest::aDataFolderThatCannotBeTakenChangesNothing() {
    AppFixture app;
    PrefWinController& prefs = showPrefs(app);
    const QString old = app.dataFolder();
    QTemporaryDir other;
    {
        // Held by another process.
        auto lock = FolderLock::acquire(other.path().toStdString());
        // Two conditions, since the attempt may succeed as a call and still find the folder taken
        // by someone else.
        QVERIFY(lock.ok() && lock->held());
        QVERIFY(!prefs.changeDataFolder(other.path()));
    }
    QCOMPARE(QString::fromStdString(app.controller().dataFolder()), old);
    QCOMPARE(app.alerts().titles().back(), QString("The data folder was not changed"));
    {
        // An edit of the book in use that cannot be saved keeps it in use.
        QVERIFY(addRecords(app.controller(), 2005, 3, {{2, 0, "Rice", 150}}));
        // Both calls are needed: one changes the summary, the other marks the month as edited so
        // that it must be saved before the folder is left.
        app.controller().monthListForYear(2005, 3)->setSummary("unsaved note");
        app.controller().monthListForYear(2005, 3)->setIsEdited(true);
        FullDisk full;
        const InstalledOps installed(full);
        QVERIFY(!prefs.changeDataFolder(other.path() + "/new"));
    }
    QCOMPARE(QString::fromStdString(app.controller().dataFolder()), old);
    QVERIFY(app.defaults().stringForKey("DataPath").empty());  // still the default folder
    QVERIFY(!QFile::exists(other.path() + "/new/Data.ledgora"));
    // The normal file operations are back, and the note left unsaved by the failed switch can now
    // be written. The refused change has kept the edit in memory.
    QVERIFY(app.controller().saveAllEditedData().empty());
}

void PreferencesWindowTest::settingChangingAndRemovingThePassword() {
    AppFixture app;
    PrefWinController& prefs = showPrefs(app);
    control<QPushButton>(prefs, "setPasswordButton")->click();
    QDialog* panel = setPassPanel(prefs);
    QVERIFY(panel);
    for (const char* field : {"oldPassTF", "newPassTF", "newPassTF2"}) {
        QCOMPARE(panel->findChild<QLineEdit*>(field)->echoMode(), QLineEdit::Password);
    }
    // No password yet: the current one is left empty.
    QCOMPARE(setPassword(prefs, "", "first secret", "first secrets"),
             QString("New password is wrong"));
    QCOMPARE(setPassword(prefs, "", "first secret", "first secret"), QString(""));
    QVERIFY(!setPassPanel(prefs));
    const std::string hash = storedHash(app);
    QVERIFY(hash.starts_with("$y$"));  // yescrypt, with a salt of its own
    QVERIFY(passwordMatches("first secret", hash));
    QVERIFY(!passwordMatches("first secrex", hash));

    // Changing it: the old one is checked first.
    control<QPushButton>(prefs, "setPasswordButton")->click();
    // The new passwords differ as well, yet only the old one is reported: it is checked first.
    QCOMPARE(setPassword(prefs, "wrong", "a", "b"), QString("Old password is wrong"));
    QCOMPARE(setPassword(prefs, "first secret", "a", "b"), QString("New password is wrong"));
    // Neither refusal may have touched the file; the hash there is still the one from the first
    // setting.
    QCOMPARE(storedHash(app), hash);
    QCOMPARE(setPassword(prefs, "first secret", "first secret", "first secret"), QString(""));
    QVERIFY(storedHash(app) != hash);  // a new salt every time

    // Removing it asks first; declined, the lock stays.
    control<QPushButton>(prefs, "setPasswordButton")->click();
    // Queued before OK is pressed, because the question is asked and answered within that click.
    // The alternate answer declines and the default one confirms. After declining, the sheet is
    // still open, so the second attempt does not press the button again.
    app.alerts().queueAnswer(kAlertAlternateReturn);
    setPassword(prefs, "first secret", "", "");
    QVERIFY(setPassPanel(prefs));
    QVERIFY(passwordMatches("first secret", storedHash(app)));
    app.alerts().queueAnswer(kAlertDefaultReturn);
    setPassword(prefs, "first secret", "", "");
    QVERIFY(!setPassPanel(prefs));
    QCOMPARE(storedHash(app), std::string());
    QCOMPARE(app.alerts().titles().back(), QString("Remove the password?"));
}

void PreferencesWindowTest::aFailedWriteOfThePasswordIsReported() {
    AppFixture app;
    PrefWinController& prefs = showPrefs(app);
    control<QPushButton>(prefs, "setPasswordButton")->click();
    QString said;
    {
        FullDisk full;
        const InstalledOps installed(full);
        // The failing file operations are in force only while the sheet saves; the checks below
        // run with the normal ones again.
        said = setPassword(prefs, "", "secret", "secret");
    }
    QVERIFY(said.contains("could not be saved"));
    // The message must not repeat the password that was typed, which here is this very word.
    QVERIFY(!said.contains("secret"));
    QVERIFY(setPassPanel(prefs));  // still open: the book is not locked
    // The hash must not stay in memory either, or the running application would act as if a
    // password were set and might write it later.
    QVERIFY(!app.defaults().contains("se-XCMD"));
    QVERIFY(!app.defaults().hasChanges() || storedHash(app).empty());
}

// The traditional scheme uses only the first eight bytes, so "longpassword" and
// "longpass-and-more" both count as "longpass" and open the same book. The new hash is made from
// what was typed at this opening, which from then on is the only one of the two that matches.
void PreferencesWindowTest::aTraditionalHashStillOpensTheBookAndIsMadeAnew() {
    // The form earlier versions stored: two characters of salt, eleven of hash.
    crypt_data data{};
    const std::string traditional = crypt_r("longpassword", "ab", &data);
    QCOMPARE(traditional.size(), std::size_t{13});
    AppFixture app({2005, 3, 1}, [&](UserDefaults& defaults) {
        defaults.set("se-XCMD", PlistValue(traditional));
    });
    QVERIFY(!app.controller().running());
    QVERIFY(answerPasswordPanel("longpass-and-more", QDialogButtonBox::Ok));  // 8 bytes count
    // Start-up goes on through the event loop after the panel is answered, so the check is
    // repeated while events are handled instead of being made once.
    QTRY_VERIFY(app.controller().running());
    // Read from the file, which shows that opening the book also saved the new hash and did not
    // just hold it in memory.
    const std::string renewed = storedHash(app);
    QVERIFY(renewed.starts_with("$y$"));
    QVERIFY(passwordMatches("longpass-and-more", renewed));
    QVERIFY(!passwordMatches("longpassword", renewed));  // now every byte counts
}

// Supplies main() with the application object the widgets need. The .moc file has to be included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(PreferencesWindowTest)
#include "PreferencesWindowTest.moc"
