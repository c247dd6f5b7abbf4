#pragma once

#include "support/Translation.h"
#include "support/UiTest.h"

#include "model/CivilDate.h"
#include "store/UserDefaults.h"
#include "ui/app/LedgoraApp.h"
#include "ui/support/AlertPresenter.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ledgora::ui {
class InputRow;
class InputWinController;
}  // namespace ledgora::ui

namespace ledgora::ui::test {

// The last of the nine default categories.
inline constexpr int kIncome = 8;

// Answers alerts the way a test says: each alert takes the next queued answer at once, or,
// with none queued, waits until the test calls answer().
class FakeAlerts final : public AlertPresenter {
public:
    struct Shown {
        Alert alert;
        std::function<void(int)> didEnd;
        bool answered = false;
    };

    void queueAnswer(int returnCode) { answers_.push_back(returnCode); }
    // Answers the oldest alert still waiting; false when none waits.
    [[nodiscard]] bool answer(int returnCode);
    const std::vector<std::shared_ptr<Shown>>& shown() const { return shown_; }
    // The titles of the alerts shown so far, in order.
    QStringList titles() const;

protected:
    void present(QWidget* window, const Alert& alert, std::function<void(int)> didEnd) override;

private:
    std::deque<int> answers_;
    std::vector<std::shared_ptr<Shown>> shown_;
};

// Does `action` from within the application's event loop, as a click in the running app does,
// and returns once the events it posted are handled. Only while that loop runs does closing the
// last window tell the app, which then ends.
void inRunningApp(const std::function<void()>& action);

// Types `text` into `widget` character by character, as an input method delivers it: any
// character, full-width digits included (QTest::keyClicks takes ASCII only).
void typeText(QWidget& widget, const QString& text);

// Types a date into a row's month and day fields, without leaving them.
void setRowDate(InputRow& row, const QString& month, const QString& day);

// A started app on a private HOME and data folder, with a fixed today, fake alerts and a
// quit that only counts, speaking `language` as it would to a user of that language.
class AppFixture {
public:
    explicit AppFixture(CivilDate today = {2005, 3, 1},
                        const std::function<void(UserDefaults&)>& prepare = {},
                        Language language = Language::English);
    ~AppFixture();

    LedgoraApp& app() { return *app_; }
    // Ends the app as a quit would (windows closed, defaults written) and starts it again on
    // the same HOME and data folder.
    void restart(const std::function<void(UserDefaults&)>& prepare = {});
    KController& controller() { return app_->controller(); }
    UserDefaults& defaults() { return app_->defaults(); }
    FakeAlerts& alerts() { return alerts_; }
    int quitCount() const { return quits_; }
    // Moves the app's today, as midnight does.
    void setToday(CivilDate today) { clock_.setToday(today); }
    // Whether the app's texts in its language were found and shown.
    bool languageLoaded() const { return !language_ || language_->loaded(); }
    QString dataFolder() const;

    // The input window controller, shown and active.
    InputWinController& input();
    InputRow& row(int number);

    // Fills a row as a user would: types into the fields and picks from the pop-ups, each
    // edit ended by leaving the field. Empty texts and a category below 0 are left alone.
    void fillRow(int number, int category, const QString& details, const QString& amount,
                 int payway = 0);

    // The records stored on disk for a month, read back from its file.
    std::vector<std::tuple<int, int, QString, float>> storedRecords(int year, int month);

private:
    void startApp(const std::function<void(UserDefaults&)>& prepare);

    PrivateHome home_;
    Language languageShown_;
    // The texts of a language other than English, for the fixture's life; English is shown
    // from the start of every test program.
    std::optional<ScopedLanguage> language_;
    FixedClock clock_;
    FakeAlerts alerts_;
    int quits_ = 0;
    std::unique_ptr<LedgoraApp> app_;
};

}  // namespace ledgora::ui::test
