/*
 * Runs the whole application inside a UI test, on private folders, and drives it as a user would.
 * The AppFixture constructor and restart() both go through startApp(), which loads the defaults
 * from disk, lets the test adjust them and hands them to a new app together with the fixture's
 * clock, alerts and quit counter. Those three belong to the fixture, so they carry over a restart,
 * queued alert answers included. Input goes in through real widgets by way of input(), row() and
 * fillRow(), while storedRecords() checks the result on disk instead of asking the app.
 */
#include "support/AppFixture.h"

#include "app/KController.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"
#include "ui/app/Translations.h"
#include "ui/input/InputRow.h"
#include "ui/input/InputWinController.h"
#include "ui/input/KeyControls.h"
#include "ui/support/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

namespace ledgora::ui::test {

namespace {

// English underneath everything, before any test runs, so that a language a test shows on top
// of it comes first whenever the test's fixture is made.
void showEnglish() {
    installTranslations(*QCoreApplication::instance(), Language::English);
}

}  // namespace

// Qt calls the function as soon as the application object is constructed, which is when
// translators can be installed.
Q_COREAPP_STARTUP_FUNCTION(showEnglish)

void inRunningApp(const std::function<void()>& action) {
    QTimer::singleShot(0, qApp, [action] {
        action();
        // Queued only after the action has returned. Calling exit() right here would end the loop
        // before the events the action posted were handled.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
}

// A line edit inserts the text an event carries, so the key code can stay unknown. The loop goes
// by UTF-16 unit: a character outside the basic plane arrives as two key presses.
void typeText(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

void setRowDate(InputRow& row, const QString& month, const QString& day) {
    row.monthField()->setText(month);
    row.dayField()->setText(day);
}

void FakeAlerts::present(QWidget*, const Alert& alert, std::function<void(int)> didEnd) {
    // Shared, because didEnd may present another alert. That can reallocate shown_, but the entry
    // whose callback is running stays where it is.
    auto shown = std::make_shared<Shown>(Shown{alert, std::move(didEnd)});
    shown_.push_back(shown);
    if (!answers_.empty()) {
        // The answer leaves the queue before didEnd runs, so an alert raised inside the callback
        // takes the next one. With 1 and 0 queued, the first alert gets 1 and the nested one 0.
        const int code = answers_.front();
        answers_.pop_front();
        shown->answered = true;
        if (shown->didEnd) {
            shown->didEnd(code);
        }
    }
}

bool FakeAlerts::answer(int returnCode) {
    for (const auto& shown : shown_) {
        if (!shown->answered) {
            // Marked before the callback, so that an answer() made from within didEnd goes on to
            // the next waiting alert.
            shown->answered = true;
            if (shown->didEnd) {
                shown->didEnd(returnCode);
            }
            // The loop must not go on after didEnd: a new alert presented there may have grown
            // shown_ and invalidated the iterator.
            return true;
        }
    }
    return false;
}

QStringList FakeAlerts::titles() const {
    QStringList list;
    for (const auto& shown : shown_) {
        list.append(shown->alert.title);
    }
    return list;
}

// The private home is a member, so the environment already names its folders when startApp() asks
// for the defaults path. The language has to be in place before startApp(), since widgets keep the
// texts they were built with.
AppFixture::AppFixture(CivilDate today, const std::function<void(UserDefaults&)>& prepare,
                       Language language)
    : languageShown_(language), clock_(today) {
    if (language != Language::English) {
        language_.emplace(language);
    }
    startApp(prepare);
}

void AppFixture::restart(const std::function<void(UserDefaults&)>& prepare) {
    for (QMainWindow* window : visibleWindows()) {
        window->close();
    }
    // The defaults live inside the app and startApp() reads them from disk again, so they must be
    // written before app_ is reset.
    if (Status written = defaults().synchronize(); !written) {
        qFatal("%s", written.error().describe().c_str());
    }
    [[maybe_unused]] const Errors unsaved = controller().applicationWillTerminate();
    // The old app is destroyed before the new one is built, so two never exist at once. References
    // a test took from controller(), defaults(), input() or row() are dangling from here on.
    app_.reset();
    startApp(prepare);
}

void AppFixture::startApp(const std::function<void(UserDefaults&)>& prepare) {
    auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    if (!defaults) {
        qFatal("%s", defaults.error().describe().c_str());
    }
    // Not the first start, unless a test says so: no preferences window in the way.
    defaults->set("Version", PlistValue(1));
    // Runs after Version is set, so a test can replace that value too. On a restart Version is set
    // to 1 again before this call.
    if (prepare) {
        prepare(*defaults);
    }
    AppEnvironment environment;
    environment.language = languageShown_;
    // The environment points into this fixture. app_ is declared after these members and is
    // therefore destroyed before them; keep that order.
    environment.clock = &clock_;
    environment.alerts = &alerts_;
    environment.quitApplication = [this] { ++quits_; };
    app_ = std::make_unique<LedgoraApp>(std::move(*defaults), std::move(environment));
    app_->start();
}

AppFixture::~AppFixture() {
    // A password panel still asking belongs to this app: it goes with it, unanswered, so that
    // it can neither report to an app that is gone nor be answered by the next test.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("ConfirmPassPanel")) {
            delete widget;
        }
    }
    app_.reset();
}

QString AppFixture::dataFolder() const {
    return QString::fromStdString(app_->controller().dataFolder());
}

InputWinController& AppFixture::input() {
    auto* input = dynamic_cast<InputWinController*>(controller().inputWindow());
    if (!input) {
        controller().showInputWindow();
        input = dynamic_cast<InputWinController*>(controller().inputWindow());
    }
    QMainWindow& window = input->window();
    // The controller may still hold a window that was closed earlier, in which case it is shown
    // again.
    if (!window.isVisible()) {
        controller().showInputWindow();
    }
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        qWarning("the input window did not become active");
    }
    return *input;
}

// Rows count from 1: number 1 is index 0. The call goes through input(), so it also shows and
// activates the window.
InputRow& AppFixture::row(int number) {
    return *input().rows().at(number - 1);
}

void AppFixture::fillRow(int number, int category, const QString& details, const QString& amount,
                         int payway) {
    InputRow& r = row(number);
    if (category >= 0) {
        // The pop-up has one entry ahead of the categories: category 0 is index 1, and kIncome (8)
        // is index 9.
        r.categoryPopUp()->setCurrentIndex(category + 1);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so it is emitted by hand.
        emit r.categoryPopUp()->activated(category + 1);
    }
    if (!details.isEmpty()) {
        QLineEdit* field = r.descriptionComboBox()->lineEdit();
        field->setFocus();
        typeText(*field, details);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    if (!amount.isEmpty()) {
        r.amountField()->setFocus();
        typeText(*r.amountField(), amount);
        QTest::keyClick(r.amountField(), Qt::Key_Tab);
    }
    // Set on every call and without an offset: leaving out the argument selects entry 0.
    r.paywayPopUp()->setCurrentIndex(payway);
}

// Each tuple holds day, category, details and amount. An unreadable file and one that does not
// decode both give an empty list, just as a month without records does.
std::vector<std::tuple<int, int, QString, float>> AppFixture::storedRecords(int year, int month) {
    std::vector<std::tuple<int, int, QString, float>> records;
    const FileContents file = readWholeFile(monthFilePath(controller().dataFolder(), year, month));
    if (file.failure) {
        return records;
    }
    const auto decoded = decodeMonthFile(file.bytes);
    if (!decoded) {
        return records;
    }
    for (const RecordPtr& record : decoded->records) {
        records.emplace_back(record->date(), record->category(),
                             QString::fromStdString(record->details()), record->amount());
    }
    return records;
}

}  // namespace ledgora::ui::test
