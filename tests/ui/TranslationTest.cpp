// The test helper that shows the app in a language: the texts a window would get while it
// lives, and the texts of before once it is gone.
#include "support/Translation.h"

#include "ui/support/Texts.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace ledgora::ui {

namespace {

struct Case {
    const char* name;
    Language language;
    // The lookup is kept as a function and not as a string, because the same text has to be
    // fetched before, during and after the language is shown.
    std::function<QString()> text;
    const char* expected;
};

// The cases with %n also choose a plural form: in English 1 gives "Record" and 2 gives "Records",
// while Japanese has a single form.
const Case kCases[] = {
    {"Japanese text", Language::Japanese, [] { return texts::ListWindow::tr("&Delete"); },
     "削除(&D)"},
    {"Japanese plural", Language::Japanese,
     [] { return texts::ListWindow::tr("Delete %n Records", nullptr, 3); }, "3 件の記録の削除"},
    {"Japanese of Qt's buttons", Language::Japanese,
     [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }, "キャンセル"},
    {"English text", Language::English, [] { return texts::ListWindow::tr("&Delete"); }, "&Delete"},
    {"English singular", Language::English,
     [] { return texts::ListWindow::tr("Delete %n Records", nullptr, 1); }, "Delete 1 Record"},
    {"English plural", Language::English,
     [] { return texts::ListWindow::tr("Delete %n Records", nullptr, 2); }, "Delete 2 Records"},
    {"Qt's buttons in English", Language::English,
     [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }, "Cancel"},
};

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void textsWhileTheLanguageIsShown_data() {
        QTest::addColumn<int>("index");
        // Only the index goes through the data table, so Case need not be known to Qt's meta type
        // system.
        for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
            QTest::newRow(kCases[i].name) << i;
        }
    }

    void textsWhileTheLanguageIsShown() {
        QFETCH(int, index);
        const Case& test = kCases[index];
        const QString before = test.text();
        {
            // The inner scope ends the language before the last comparison. If a check in it
            // fails, the test returns early but the object is still destroyed, so the next row
            // does not start in the wrong language.
            const test::ScopedLanguage language(test.language);
            QVERIFY(language.loaded());
            QCOMPARE(test.text(), QString::fromUtf8(test.expected));
        }
        QCOMPARE(test.text(), before);
    }
};

}  // namespace ledgora::ui

QTEST_MAIN(ledgora::ui::TranslationTest)
#include "TranslationTest.moc"
