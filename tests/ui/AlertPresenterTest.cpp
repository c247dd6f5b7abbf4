// The alert presenter on its own: notices of one piece of work gathered into one alert, and
// Japanese texts that wrap between phrases, never inside a word.
#include "ui/support/AlertPresenter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

#include <vector>

using namespace ledgora::ui;

namespace {

class RecordingAlerts final : public AlertPresenter {
public:
    std::vector<Alert> shown;

protected:
    void present(QWidget*, const Alert& alert, std::function<void(int)>) override {
        shown.push_back(alert);
    }
};

Alert notice(const QString& title, const QString& message,
             QMessageBox::Icon icon = QMessageBox::Warning) {
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.defaultButton = QStringLiteral("OK");
    alert.icon = icon;
    return alert;
}

// The lines `text` is broken into at `width` pixels, as a label lays it out.
QStringList linesOf(const QString& text, qreal width) {
    QTextLayout layout(text, QGuiApplication::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

}  // namespace

class AlertPresenterTest : public QObject {
    Q_OBJECT
private slots:
    void noticesOfOneWorkAreOneAlert();
    void japaneseWrapsBetweenPhrases_data();
    void japaneseWrapsBetweenPhrases();
    void otherTextIsLeftAlone();
};

void AlertPresenterTest::noticesOfOneWorkAreOneAlert() {
    RecordingAlerts alerts;
    {
        NoticeGathering outer(alerts);
        alerts.beginSheet(
            nullptr,
            notice("Ledgora found a problem", "The file cannot be read.", QMessageBox::Critical),
            {});
        {
            NoticeGathering inner(alerts);
            alerts.beginSheet(nullptr,
                              notice("Ledgora found a problem", "The file cannot be read."), {});
        }
        // A question is asked at once, gathering or not.
        Alert question = notice("Quit?", "");
        question.alternateButton = QStringLiteral("No");
        alerts.beginSheet(nullptr, question, [](int) {});
        QCOMPARE(alerts.shown.size(), size_t{1});
        alerts.beginSheet(nullptr, notice("Some records could not be stored", "Their rows stay."),
                          {});
    }
    QCOMPARE(alerts.shown.size(), size_t{2});
    const Alert& merged = alerts.shown.back();
    QCOMPARE(merged.title, QString("Some records could not be stored"));
    // What the work came to first, then what led to it, each once; the gravest icon.
    QCOMPARE(merged.message, QString("Their rows stay.\n\nThe file cannot be read."));
    QCOMPARE(merged.icon, QMessageBox::Critical);
    // Without a gathering each notice is shown as it comes.
    alerts.beginSheet(nullptr, notice("A", "a"), {});
    QCOMPARE(alerts.shown.size(), size_t{3});
}

void AlertPresenterTest::japaneseWrapsBetweenPhrases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("the missing-category caution")
        << QString(
               "分類のない行は保存されません。分類を選ぶか、分類のない行を除いて保存してください"
               "。")
        << QStringList{"分類", "保存", "選ぶ", "除いて", "ください"};
    QTest::newRow("katakana and a file name")
        << QString("カテゴリ一覧のファイル Data_2005_4.Ledgora を読み込めませんでした。")
        << QStringList{"カテゴリ一覧", "ファイル", "込めませんでした"};
    QTest::newRow("a refused amount")
        << QString("金額「９８０円」は保存できません") << QStringList{"金額", "保存", "できません"};
}

void AlertPresenterTest::japaneseWrapsBetweenPhrases() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    const QString joined = keepJapaneseWordsTogether(text);
    QString visible = joined;
    QCOMPARE(visible.remove(QChar(0x2060)), text);
    const qreal em = QFontMetricsF(QGuiApplication::font()).horizontalAdvance(QChar(0x5206));
    bool wrapped = false;
    for (int ems = 3; ems <= 20; ++ems) {
        const QStringList lines = linesOf(joined, em * ems + 1);
        wrapped = wrapped || lines.size() > 1;
        for (const QString& line : lines) {
            QString shown = line;
            shown.remove(QChar(0x2060));
            // Every line ends at a phrase's end: a word is never cut between two lines.
            for (const QString& word : words) {
                // A word longer than the line has to break somewhere.
                if (word.size() > ems) {
                    continue;
                }
                for (qsizetype cut = 1; cut < word.size(); ++cut) {
                    const bool cutHere = shown.trimmed().endsWith(word.left(cut)) &&
                                         !shown.endsWith(word) &&
                                         lines.indexOf(line) + 1 < lines.size() &&
                                         QString(lines[lines.indexOf(line) + 1])
                                             .remove(QChar(0x2060))
                                             .startsWith(word.mid(cut));
                    QVERIFY2(
                        !cutHere,
                        qPrintable(
                            QStringLiteral("%1 cut at %2 in %3 ems").arg(word).arg(cut).arg(ems)));
                }
            }
        }
    }
    QVERIFY(wrapped);
}

void AlertPresenterTest::otherTextIsLeftAlone() {
    const QString english = QStringLiteral("Rows without a category are not saved.");
    QCOMPARE(keepJapaneseWordsTogether(english), english);
    // Between Japanese and Latin text the usual rules apply.
    QCOMPARE(keepJapaneseWordsTogether("Ledgora が"), QString("Ledgora が"));
    QCOMPARE(keepJapaneseWordsTogether("分類"), QString("分\u2060類"));
}

QTEST_MAIN(AlertPresenterTest)
#include "AlertPresenterTest.moc"
