/*
 * Checks that a SettingsNotifier passes writes on to the UserDefaults it is given and emits
 * changed only when a set or remove alters what is stored. The signals are gathered in order and
 * compared as one list, so a lost, extra or misplaced signal fails the test alike.
 */
#include "ui/support/SettingsNotifier.h"

#include "store/UserDefaults.h"
#include "support/UiTest.h"

#include <QTest>

#include <memory>
#include <vector>

namespace ledgora::ui {

class SettingsNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    void cleanup() { home_.reset(); }

    // A window following a setting hears of every change and of nothing else.
    void emitsOnlyWhenTheStoredValueChanges() {
        UserDefaults defaults;
        SettingsNotifier notifier(defaults);
        std::vector<Setting> heard;
        connect(&notifier, &SettingsNotifier::changed, this,
                [&heard](Setting setting) { heard.push_back(setting); });

        notifier.set(Setting::MonthLastDate, PlistValue(20));
        notifier.set(Setting::MonthLastDate, PlistValue(20));  // holds it already
        notifier.set(Setting::ChangeMonthLastDate, PlistValue(true));
        notifier.remove(Setting::DataPath);  // absent
        notifier.remove(Setting::MonthLastDate);

        const std::vector<Setting> expected{Setting::MonthLastDate, Setting::ChangeMonthLastDate,
                                            Setting::MonthLastDate};
        QVERIFY(heard == expected);
        // 20 was stored and then removed, so 0 read straight from defaults shows that the removal
        // reached the object itself and not just the signal.
        QCOMPARE(integerSetting(defaults, Setting::MonthLastDate), 0);
        QVERIFY(boolSetting(defaults, Setting::ChangeMonthLastDate));
    }

private:
    std::unique_ptr<test::PrivateHome> home_;
};

}  // namespace ledgora::ui

QTEST_MAIN(ledgora::ui::SettingsNotifierTest)
#include "SettingsNotifierTest.moc"
