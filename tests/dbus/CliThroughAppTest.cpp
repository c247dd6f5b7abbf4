// ledgora-cli gives the same output and exit status whether it works on the data folder
// itself or, while the app has the folder open, through the app: one table of commands run
// both ways from the same book.
#include "AppOnTheBus.h"

#include "cli/CliProcess.h"
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"

#include "app/KController.h"

#include <crypt.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <future>

using namespace ledgora;
using ledgora::test::Outcome;
using ledgora::ui::test::AppFixture;

namespace {

// A command line as a user types it; the folder is added by the test.
struct Row {
    const char* name;
    std::vector<std::string> arguments;
    bool withFolder = true;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        // Before anything is written, so that the kept versions are the same both ways.
        {"backups", {"backups"}},
        {"categories from the default folder", {"categories"}, false},
        {"payways", {"--json", "payways"}},
        // The month is read for the first time: its console line goes with the error.
        {"a damaged month read with --verbose", {"--verbose", "list", "2005", "6"}},
        {"a month", {"list", "2005", "3"}},
        {"a month as JSON", {"--json", "list", "2005", "3"}},
        {"a filtered, sorted month",
         {"list", "2005", "3", "--category", "0 1", "--sort", "Amount", "--descend"}},
        {"every month", {"lists"}},
        {"add today", {"add", "--amount", "1200", "--details", "Lunch"}},
        {"add as JSON", {"--json", "add", "--amount", "980*3", "--month", "4", "--date", "2"}},
        {"edit an amount", {"edit", "2005", "3", "0", "Amount", "1500"}},
        {"edit a month: the record moves", {"--json", "edit", "2005", "3", "1", "Month", "4"}},
        {"delete", {"delete", "2005", "3", "0"}},
        {"set a note", {"note", "2005", "3", "Rent due"}},
        {"read the note", {"--json", "note", "2005", "3"}},
        {"the month after", {"list", "2005", "4"}},
        {"a refused amount", {"add", "--amount", "abc"}},
        {"30 February", {"add", "--amount", "5", "--month", "2", "--date", "30"}},
        {"no such record", {"edit", "2005", "3", "99", "Amount", "5"}},
        {"month 13", {"list", "2005", "13"}},
        // The app found it damaged before: each command naming it still fails and names it.
        {"a damaged month", {"list", "2005", "6"}},
        {"a note of a damaged month", {"note", "2005", "6", "Moved"}},
        {"an unknown command", {"bogus"}},
        {"arithmetic", {"eval", "1,200+350"}},
        {"a year", {"list", "2005", "0"}},
        {"every month at the end", {"--json", "lists"}},
        // Last: a conversion writes every month the book holds in memory, and the app holds
        // more than one command does (the months its windows looked at, written as empty files).
        {"a conversion", {"convert-payways", "1=2"}},
    };
    return table;
}

// Runs the shipped command line with a pinned today, letting this process answer as the
// running app would while the command waits for it.
Outcome runCli(const Row& row, const QString& folder) {
    std::vector<std::string> arguments{"2005-03-15"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    if (row.withFolder) {
        arguments.push_back("--data-folder");
        arguments.push_back(folder.toStdString());
    }
    auto outcome = std::async(std::launch::async, [arguments] {
        return ledgora::test::runProgram(LEDGORA_CLI_BUS_PATH, arguments);
    });
    while (outcome.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    return outcome.get();
}

void copyFolder(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            QFile::copy(path, target);
        }
    }
}

}  // namespace

class CliThroughAppTest : public QObject {
    Q_OBJECT
private slots:
    void everyCommandGivesTheSameOutputAndStatusBothWays();
    void anAppStillWaitingForItsPasswordRunsNoCommand();
    void aNoteSetThroughTheAppShowsInTheListWindow();
};

void CliThroughAppTest::aNoteSetThroughTheAppShowsInTheListWindow() {
    AppFixture app;
    dbus::test::AppOnTheBus bus(app);
    auto* list = ui::test::showList(app, 2005, 3);
    QVERIFY(list);
    auto* note = ui::test::find<QPlainTextEdit>(*list, "summaryText");
    QVERIFY(note);
    const Outcome outcome = runCli({"note", {"note", "2005", "3", "Rent due"}}, app.dataFolder());
    QCOMPARE(outcome.code, 0);
    QCOMPARE(note->toPlainText(), QStringLiteral("Rent due"));
    // What the user is typing in the field is theirs: a note from outside does not replace it.
    note->clear();
    QTest::keyClicks(note, QStringLiteral("Typed"));
    QCOMPARE(runCli({"note", {"note", "2005", "3", "Other"}}, app.dataFolder()).code, 0);
    QCOMPARE(note->toPlainText(), QStringLiteral("Typed"));
}

void CliThroughAppTest::everyCommandGivesTheSameOutputAndStatusBothWays() {
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    AppFixture app;
    const QString folder = app.dataFolder();
    QVERIFY(
        ui::test::addRecords(app.controller(), 2005, 3,
                             {{2, 0, "Rice", 980}, {5, 1, "Soap", 320, 1}, {9, 8, "Pay", 2500}}));
    QVERIFY(ui::test::addRecords(app.controller(), 2005, 4, {{1, 3, "Rent", 800, 2}}));
    {
        QFile damaged(QString::fromStdString(app.controller().filePathForYear(2005, 6)));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a month");
    }
    // The book as both runs start from; the app lets go of the folder for the first.
    QVERIFY(app.controller().closeBook().empty());
    const QString start = QDir(folder).absoluteFilePath("../book as it was");
    copyFolder(folder, start);

    std::vector<Outcome> direct;
    for (const Row& row : rows()) {
        direct.push_back(runCli(row, folder));
    }
    // What the runs left on disk, read with the book open again.
    QVERIFY(app.controller().openBook(folder.toStdString()).empty());
    const auto storedDirect = std::tuple{app.storedRecords(2005, 3), app.storedRecords(2005, 4)};
    QVERIFY(app.controller().closeBook().empty());

    // The same book, open in the app, which is on the bus: now every command runs in the app.
    copyFolder(start, folder);
    QVERIFY(app.controller().openBook(folder.toStdString()).empty());
    dbus::test::AppOnTheBus bus(app);
    // On April: the window also reads the month before (for its balance), which has a file.
    auto* list = ui::test::showList(app, 2005, 4);
    QVERIFY(list);
    std::size_t i = 0;
    for (const Row& row : rows()) {
        const Outcome through = runCli(row, folder);
        const Outcome& here = direct[i++];
        const QByteArray name(row.name);
        QVERIFY2(through.code == here.code,
                 name + ": exit " + QByteArray::number(through.code) + " through the app, " +
                     QByteArray::number(here.code) +
                     " on the folder: " + QByteArray::fromStdString(through.err));
        QCOMPARE(QByteArray::fromStdString(through.out), QByteArray::fromStdString(here.out));
        QCOMPARE(QByteArray::fromStdString(through.err), QByteArray::fromStdString(here.err));
    }
    // The same book on disk, and the list window followed every change.
    const auto show = [](const std::vector<std::tuple<int, int, QString, float>>& records) {
        QStringList shown;
        for (const auto& [day, category, details, amount] : records) {
            shown.append(
                QStringLiteral("%1 %2 %3 %4").arg(day).arg(category).arg(details).arg(amount));
        }
        return shown;
    };
    QCOMPARE(show(app.storedRecords(2005, 3)), show(std::get<0>(storedDirect)));
    QCOMPARE(show(app.storedRecords(2005, 4)), show(std::get<1>(storedDirect)));
    QCOMPARE(ui::test::rows(*list), static_cast<int>(app.storedRecords(2005, 4).size()));
    QVERIFY(app.controller().book().valid());
}

void CliThroughAppTest::anAppStillWaitingForItsPasswordRunsNoCommand() {
    const auto locked = [](UserDefaults& defaults) {
        crypt_data data{};
        defaults.set("se-XCMD",
                     PlistValue(std::string(crypt_r("open sesame", "$6$ledgoratest$", &data))));
    };
    AppFixture app({2005, 3, 1}, locked);
    QVERIFY(!app.controller().running());
    dbus::test::AppOnTheBus bus(app);
    // The book is not open yet, so the folder is the default one, as the app found it.
    const Outcome outcome = runCli({"add", {"add", "--amount", "5"}, false}, {});
    QVERIFY2(outcome.code == 1, outcome.err.c_str());
    QVERIFY(outcome.out.empty());
    QVERIFY2(outcome.err.find("password") != std::string::npos, outcome.err.c_str());
    QVERIFY(app.storedRecords(2005, 3).empty());
}

QTEST_MAIN(CliThroughAppTest)
#include "CliThroughAppTest.moc"
