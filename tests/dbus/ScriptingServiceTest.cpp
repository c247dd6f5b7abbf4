// Scripts driving the running app over a real session bus: every member of the interfaces,
// their checks and faults, and the windows following what a script changed.
#include "AppOnTheBus.h"
#include "BusClient.h"

#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "dbus/BusInstance.h"
#include "dbus/BusNames.h"
#include "dbus/ScriptingService.h"
#include "store/AtomicFile.h"
#include "ui/list/ListWinController.h"

#include <crypt.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>

using namespace ledgora;
using namespace ledgora::dbus;
using ledgora::dbus::test::AppOnTheBus;
using ledgora::dbus::test::BusClient;
using ledgora::dbus::test::pathsOf;
using ledgora::ui::test::AppFixture;

namespace {

constexpr char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr char kUnknownObject[] = "org.freedesktop.DBus.Error.UnknownObject";

// Builds the string-to-variant map that the calls take as one argument. Each value keeps its Qt
// type, so a test can send 1200 as a number or as text and see the difference.
QVariantMap fields(std::initializer_list<std::pair<const char*, QVariant>> given) {
    QVariantMap map;
    for (const auto& [key, value] : given) {
        map.insert(QLatin1String(key), value);
    }
    return map;
}

// Logs what came instead before returning false, because the QVERIFY around it would only report
// that the condition was false.
bool isError(const QDBusMessage& reply, const char* name) {
    if (reply.type() != QDBusMessage::ErrorMessage || reply.errorName() != QLatin1String(name)) {
        qWarning() << "expected" << name << "got" << reply.errorName() << reply.errorMessage()
                   << reply.arguments();
        return false;
    }
    return true;
}

// An error reply is logged and gives an empty path, so callers check isEmpty() or compare the
// path. A successful reply must have at least one argument, as front() is taken unchecked.
QString pathOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning() << reply.errorName() << reply.errorMessage();
        return {};
    }
    return reply.arguments().front().value<QDBusObjectPath>().path();
}

// A failed read gives an empty string here, the same as a record without details; tests that
// expect a fault use isError() on get() instead.
QString details(BusClient& client, const QString& record) {
    return client.value(record, kRecordInterface, QStringLiteral("Details")).toString();
}

// Keeps the order of the paths, which lets the sort and filter tests compare whole lists.
QStringList detailsOf(BusClient& client, const QStringList& records) {
    QStringList all;
    for (const QString& record : records) {
        all.append(details(client, record));
    }
    return all;
}

// Files a record of March 2005 through the bus; its path.
QString file(BusClient& client, const char* what, double amount, int day = 1, int category = 0,
             int payway = 0) {
    // Year and month are fixed, so whatever the text in `what` says, the record lands in March
    // 2005, list 200503. The path is empty if the call was refused.
    return pathOf(client.app(QStringLiteral("MakeNewPaymentData"),
                             {fields({{"year", 2005},
                                      {"month", 3},
                                      {"date", day},
                                      {"category", category},
                                      {"payway", payway},
                                      {"details", QString::fromLatin1(what)},
                                      {"amount", amount}})}));
}

// Makes every rename fail with "disk full", as a full disk does at the end of a write.
class FullDisk final : public FileSystemOps {
public:
    // The replacement is process-wide and lasts as long as this object, so it belongs in a block
    // just around the call that has to fail. The app runs in the test's process, which is why its
    // writes are hit too.
    FullDisk() { setFileSystemOps(this); }
    ~FullDisk() override { setFileSystemOps(nullptr); }
    int rename(const char*, const char*) override {
        // Follows the convention of rename(): -1 with the cause in errno.
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace

// Each test builds the fixture, then the app on the bus, then the client. Destruction runs the
// other way, so the service is gone before the controller it was built on. Qt Test runs private
// slots as tests; the receivers of bus signals are public slots so that they are not taken for
// tests.
class ScriptingServiceTest : public QObject {
    Q_OBJECT
public slots:
    void recordPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                 const QStringList& invalidated);
    void monthPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                const QStringList& invalidated);

private slots:
    void initTestCase();
    void aRecordWithOnlyAnAmountIsTodaysAndItsEditsReachTheMonthAndTheWindow();
    void argumentsAreCheckedBeforeAnythingIsFiled();
    void aMonthThatCannotBeWrittenIsAnErrorAndFilesNothing();
    void fieldsSetByAScriptAreCheckedAndAMonthChangeMovesTheRecord();
    void theMonthListsAreTheMonthsOfTheBookByNameWithoutReadingThem();
    void extractFiltersOnTheGivenIndices();
    void sortGoesUpDownAndTogglesWithRecordPathsStable();
    void aDeletedRecordIsAnUnknownObject();
    void everyCallIsRefusedUntilThePasswordIsGiven();
    void theWindowCommandsAndTheDesktopsActivationShowTheWindows();

private:
    // Changed properties by name, merged over all signals since the last clear(); a later value
    // replaces an earlier one.
    QVariantMap told_;
    // Names of properties reported as changed without their new value, in order of arrival.
    QStringList invalidated_;
};

// Only the invalidated names are kept: the test needs to know that the list of a month changed,
// and the signal carries no new list.
void ScriptingServiceTest::monthPropertiesChanged(const QString&, const QVariantMap&,
                                                  const QStringList& invalidated) {
    invalidated_.append(invalidated);
}

void ScriptingServiceTest::recordPropertiesChanged(const QString&, const QVariantMap& changed,
                                                   const QStringList&) {
    // Merging rather than assigning keeps the result independent of whether the app tells several
    // changes in one signal or in more.
    told_.insert(changed);
}

void ScriptingServiceTest::initTestCase() {
    // When initTestCase fails, Qt Test skips the other tests, so a missing bus shows as this one
    // message and not as a row of timeouts.
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "these tests need a session bus: run them under dbus-run-session");
}

void ScriptingServiceTest::aRecordWithOnlyAnAmountIsTodaysAndItsEditsReachTheMonthAndTheWindow() {
    AppFixture app;  // today is 1 March 2005
    AppOnTheBus bus(app);
    BusClient client;

    // With the amount alone given, the date comes from the fixture's today and category and payway
    // are the first of their lists. The description expected below is tab separated: date,
    // category, empty details (hence two tabs in a row), amount, payway.
    const QString record =
        pathOf(client.app(QStringLiteral("MakeNewPaymentData"), {fields({{"amount", 1200}})}));
    QVERIFY(record.startsWith(QLatin1String(kRecordsPath)));
    QCOMPARE(client.value(record, kRecordInterface, QStringLiteral("DescriptionForScript")),
             QVariant(QStringLiteral("2005/3/1\tFood\t\t1200\tCash")));
    QCOMPARE(client.value(record, kRecordInterface, QStringLiteral("PaywayAsName")),
             QVariant(QStringLiteral("Cash")));
    // The record is already in the month's file when the call has returned.
    QCOMPARE(app.storedRecords(2005, 3).size(), 1u);

    // The list window follows an edit made through a property, and the script hears of it.
    auto* list = ui::test::showList(app, 2005, 3);
    QVERIFY(list);
    // The match is on this record's path, so signals of other records do not reach told_. QtDBus
    // connects by signature string, hence SLOT() with the full parameter types.
    QVERIFY(client.connection().connect(
        QLatin1String(kApplicationId), record, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), this,
        SLOT(recordPropertiesChanged(QString, QVariantMap, QStringList))));
    // Drops anything told before the edit, so that the checks below can only be met by signals
    // that come after it.
    told_.clear();
    QCOMPARE(client.set(record, kRecordInterface, QStringLiteral("Amount"), 1500.0).type(),
             QDBusMessage::ReplyMessage);
    // The reply comes after the edit was made, so total and window are checked at once. The signal
    // reaches the client's own connection separately and is waited for with QTRY.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->expendTotal(), 1500.0f);
    QVERIFY2(ui::test::fieldText(*list, "expendTotalTF").contains(QLatin1String("1,500")),
             qPrintable(ui::test::fieldText(*list, "expendTotalTF")));
    QTRY_VERIFY(told_.contains(QStringLiteral("Amount")));
    QCOMPARE(told_.value(QStringLiteral("Amount")).toDouble(), 1500.0);
    // The description is made from the other fields, so a change of the amount has to be told for
    // it as well.
    QCOMPARE(told_.value(QStringLiteral("DescriptionForScript")).toString(),
             QStringLiteral("2005/3/1\tFood\t\t1500\tCash"));

    // A new record of the month is told on the month's path.
    QVERIFY(client.connection().connect(
        QLatin1String(kApplicationId), ScriptingService::listPath(200503),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        this, SLOT(monthPropertiesChanged(QString, QVariantMap, QStringList))));
    // The path is only checked for being there. What matters is the signal: a second record in
    // March must invalidate that month's DataListArray.
    QVERIFY(!pathOf(client.app(QStringLiteral("MakeNewPaymentData"), {fields({{"amount", 7}})}))
                 .isEmpty());
    QTRY_VERIFY(invalidated_.contains(QStringLiteral("DataListArray")));

    // A change made in the app is told the same way.
    told_.clear();
    // Edits the record directly, without the bus. The month now holds amounts 1500 and 7, so the
    // amount singles out the record whose signals are connected; 1500 is exact as a float, which
    // makes == reliable.
    for (const RecordPtr& filed : app.controller().monthListForYear(2005, 3)->dataListArray()) {
        if (filed->amount() == 1500.0f) {
            filed->setDetails("Lunch");
        }
    }
    QTRY_COMPARE(told_.value(QStringLiteral("Details")).toString(), QStringLiteral("Lunch"));
}

void ScriptingServiceTest::argumentsAreCheckedBeforeAnythingIsFiled() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    struct Case {
        const char* name;
        QVariantMap given;
        const char* reason;  // part of the error's message; null: accepted
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // A row gives only the keys it is about; the rest falls back to the fixture's today, 1 March
    // 2005, and the defaults. Category 9 is refused while 8 passes in the last row, so both sides
    // of the limit are covered. Likewise year 2005.5 is refused but 2005.0 passes, as a double
    // without a fraction counts as a whole number.
    const Case cases[] = {
        {"30 February 2005", fields({{"year", 2005}, {"month", 2}, {"date", 30}}),
         "day 30 is not in 2005/2"},
        {"year before 1970", fields({{"year", 1969}}), "year 1969"},
        {"month 13", fields({{"month", 13}}), "month 13"},
        {"category past the list", fields({{"category", 9}}), "category 9"},
        {"negative payway", fields({{"payway", -1}}), "payway -1"},
        {"infinite amount", fields({{"amount", infinity}}), "finite"},
        {"amount a month file would not hold", fields({{"amount", 2e7}}), "16,777,216"},
        {"amount as text", fields({{"amount", QStringLiteral("1200")}}), "must be a number"},
        {"year with a fraction", fields({{"year", 2005.5}}), "whole number"},
        {"details as a number", fields({{"details", 12}}), "must be a string"},
        {"misspelt key", fields({{"amuont", 12}}), "unknown key"},
        {"a whole double and an unsigned byte", fields({{"year", 2005.0}, {"date", uchar(9)}}),
         nullptr},
        {"28 February 2005, income", fields({{"month", 2}, {"date", 28}, {"category", 8}}),
         nullptr},
    };
    // All rows go to the same app one after another, so a refused row that filed something after
    // all would show in the counts after the loop.
    for (const Case& c : cases) {
        const QDBusMessage reply =
            client.app(QStringLiteral("MakeNewPaymentData"), {QVariant(c.given)});
        // A refusal must have the right error name and also name its reason; the name alone would
        // let a row pass that was refused for some other fault.
        if (c.reason) {
            QVERIFY2(isError(reply, kInvalidArgs), c.name);
            QVERIFY2(
                reply.errorMessage().contains(QLatin1String(c.reason)),
                qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + reply.errorMessage()));
        } else {
            QVERIFY2(
                reply.type() == QDBusMessage::ReplyMessage,
                qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + reply.errorMessage()));
        }
    }
    // Nothing refused reached a month.
    QCOMPARE(app.storedRecords(2005, 3).size(), 1u);
    // The two accepted rows account for both counts: year 2005.0 with date 9 has no month and
    // takes March, and the other one is 28 February.
    QCOMPARE(app.storedRecords(2005, 2).size(), 1u);
    // A call with other arguments than the interface declares.
    QVERIFY(isError(client.app(QStringLiteral("MakeNewPaymentData"), {1200}), kInvalidArgs));
}

void ScriptingServiceTest::aMonthThatCannotBeWrittenIsAnErrorAndFilesNothing() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    QDBusMessage reply;
    {
        // The disk is full only within this block. The reply is kept outside it, so that the
        // checks and the second attempt run with normal file operations.
        const FullDisk disk;
        reply = client.app(QStringLiteral("MakeNewPaymentData"), {fields({{"amount", 980}})});
    }
    // The error has to name the file and say that nothing was filed. The book in memory and the
    // file on disk are then checked separately, since a record left in memory alone would be
    // written with the next save.
    QVERIFY(isError(reply, kFileError));
    QVERIFY2(reply.errorMessage().contains(QLatin1String("Data_2005_3.Ledgora")),
             qPrintable(reply.errorMessage()));
    QVERIFY(reply.errorMessage().contains(QLatin1String("not filed")));
    QVERIFY(app.controller().monthListForYear(2005, 3)->dataListArray().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), 0u);
    // Once the disk has room again the same call files the record once.
    QVERIFY(!pathOf(client.app(QStringLiteral("MakeNewPaymentData"), {fields({{"amount", 980}})}))
                 .isEmpty());
    // One and not two: the refused attempt left no record behind to be written along with this
    // one.
    QCOMPARE(app.storedRecords(2005, 3).size(), 1u);
}

void ScriptingServiceTest::fieldsSetByAScriptAreCheckedAndAMonthChangeMovesTheRecord() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    // Day 31 is chosen so that setting Month to 4 is refused at first, as April has 30 days.
    const QString record = file(client, "Rent", 800, 31);
    const QString march = ScriptingService::listPath(200503);
    const QString april = ScriptingService::listPath(200504);

    struct Refused {
        const char* property;
        QVariant value;
        const char* error;
    };
    // Fields are set one at a time and checked against the rest of the record as it stands: 4 is a
    // fine month, but not together with day 31. The last two rows fail on the property itself, a
    // derived name that can only be read and a name that does not exist.
    const Refused refused[] = {
        {"Date", 32, kInvalidArgs},
        {"Month", 4, kInvalidArgs},  // 31 April is no day
        {"Year", 2101, kInvalidArgs},
        {"Category", 99, kInvalidArgs},
        {"Amount", std::nan(""), kInvalidArgs},
        {"Amount", QStringLiteral("12"), kInvalidArgs},
        {"CategoryAsName", QStringLiteral("Food"), "org.freedesktop.DBus.Error.PropertyReadOnly"},
        {"Colour", 1, "org.freedesktop.DBus.Error.UnknownProperty"},
    };
    // All on the same record, so the checks after the loop show that none of the refused values
    // stuck.
    for (const Refused& r : refused) {
        QVERIFY2(isError(client.set(record, kRecordInterface, QLatin1String(r.property), r.value),
                         r.error),
                 r.property);
    }
    QCOMPARE(details(client, record), QStringLiteral("Rent"));
    QCOMPARE(app.controller().monthListForYear(2005, 3)->expendTotal(), 800.0f);

    // A new month moves the record, as the list window does; its path stays.
    QCOMPARE(client.set(record, kRecordInterface, QStringLiteral("Date"), 30).type(),
             QDBusMessage::ReplyMessage);
    // Works only after the date was set to 30; with 31 still in place this same call is refused,
    // as in the table above.
    QCOMPARE(client.set(record, kRecordInterface, QStringLiteral("Month"), 4).type(),
             QDBusMessage::ReplyMessage);
    // The same path as before the move, now listed under April.
    QCOMPARE(client.value(april, kMonthListInterface, QStringLiteral("DataListArray")),
             QVariant(QStringList{record}));
    // An empty list is not the same as a failed call, for which value() returns an invalid
    // QVariant, so this also shows that March is still an object.
    QCOMPARE(client.value(march, kMonthListInterface, QStringLiteral("DataListArray")),
             QVariant(QStringList{}));
    QCOMPARE(app.controller().monthListForYear(2005, 3)->expendTotal(), 0.0f);
    // The whole 800 went from one total to the other: March is back at 0 and April has it all.
    QCOMPARE(app.controller().monthListForYear(2005, 4)->expendTotal(), 800.0f);
    QCOMPARE(client.value(record, kRecordInterface, QStringLiteral("DescriptionForScript")),
             QVariant(QStringLiteral("2005/4/30\tFood\tRent\t800\tCash")));
    QVERIFY(app.controller().book().valid());
}

void ScriptingServiceTest::theMonthListsAreTheMonthsOfTheBookByNameWithoutReadingThem() {
    AppFixture app;
    {
        // The service is built on the controller and holds the bus names, so it ends with this
        // block, before the restart; another one is made afterwards.
        AppOnTheBus bus(app);
        BusClient client;
        file(client, "Rice", 10);
        // A second month in another year, so that the order of the lists can be checked across a
        // change of year. No amount is given, which is accepted.
        QVERIFY(!pathOf(client.app(QStringLiteral("MakeNewPaymentData"),
                                   {fields({{"year", 2004}, {"month", 12}, {"date", 24}})}))
                     .isEmpty());
    }
    // Started again: the months are files, none read yet.
    app.restart();
    AppOnTheBus bus(app);
    BusClient client;
    // Month 0 stands for the whole year. Having such a list in memory checks that DataLists leaves
    // it out.
    const auto year = app.controller().listForYear(2005, 0);  // a year list in the cache
    QVERIFY(year);
    // Needed for the check after DataLists: had December 2004 been read already, its presence
    // there would say nothing.
    QVERIFY(!app.controller().book().monthLists().contains(200412));

    const QDBusMessage lists = client.app(QStringLiteral("DataLists"));
    // Exactly the two months, earliest first, with no entry for the year list loaded above.
    QCOMPARE(pathsOf(lists),
             (QStringList{ScriptingService::listPath(200412), ScriptingService::listPath(200503)}));
    QVERIFY2(!app.controller().book().monthLists().contains(200412), "DataLists read a month");

    const QString march = ScriptingService::listPath(200503);
    // The key of a month is year * 100 + month, so 2005 * 100 + 3 = 200503. Name gives it as text
    // and UniqueID as a number.
    QCOMPARE(client.value(march, kMonthListInterface, QStringLiteral("Name")),
             QVariant(QStringLiteral("200503")));
    QCOMPARE(client.value(march, kMonthListInterface, QStringLiteral("UniqueID")),
             QVariant(200503));
    QCOMPARE(client.value(march, kMonthListInterface, QStringLiteral("Year")), QVariant(2005));
    QCOMPARE(client.value(march, kMonthListInterface, QStringLiteral("Month")), QVariant(3));
    QCOMPARE(
        detailsOf(client, client.value(march, kMonthListInterface, QStringLiteral("DataListArray"))
                              .toStringList()),
        QStringList{QStringLiteral("Rice")});
    // A month with neither file nor records is no object; nor is a year.
    QVERIFY(isError(
        client.get(ScriptingService::listPath(200601), kMonthListInterface, QStringLiteral("Name")),
        kUnknownObject));
    // Key 200500 is month 0 of 2005. The year list is in memory, yet it has no object on the bus.
    QVERIFY(isError(
        client.get(ScriptingService::listPath(200500), kMonthListInterface, QStringLiteral("Name")),
        kUnknownObject));
    // Turns the controller's list of names into a QStringList, the type the reply is unpacked to.
    const auto names = [](const std::vector<std::string>& list) {
        QStringList all;
        for (const std::string& name : list) {
            all.append(QString::fromStdString(name));
        }
        return all;
    };
    QCOMPARE(
        client.app(QStringLiteral("GetPaywayListWithScript")).arguments().front().toStringList(),
        names(app.controller().paywayList()));
    QCOMPARE(client.app(QStringLiteral("GetCategoryWithScript")).arguments().front().toStringList(),
             names(app.controller().categoryList()));
}

void ScriptingServiceTest::extractFiltersOnTheGivenIndices() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    // Category, day and amount all rise from record to record (categories 0 to 3, days 1 to 4,
    // amounts 10 to 40), so each filter below picks out a group that can be told from the others.
    file(client, "rice", 10, 1, 0);
    file(client, "soap", 20, 2, 1);
    file(client, "gas bill", 30, 3, 2);
    file(client, "rent", 40, 4, 3);
    struct Case {
        const char* name;
        QVariantMap keys;
        QStringList shown;  // empty with `error`
        const char* error = nullptr;
    };
    // Categories may come as text, a number or an array, all meaning indices into the category
    // list. In the row with two keys both must hold: days 1 to 3 leave rice, soap and gas bill,
    // and a minimum of 15 then drops rice at 10.
    const Case cases[] = {
        {"category as the text 1 3",
         fields({{"Category", QStringLiteral("1 3")}}),
         {QStringLiteral("soap"), QStringLiteral("rent")}},
        {"category as the number 2", fields({{"Category", 2}}), {QStringLiteral("gas bill")}},
        {"category as an array",
         fields({{"Category", QVariant::fromValue(QList<int>{0, 3})}}),
         {QStringLiteral("rice"), QStringLiteral("rent")}},
        {"days and an amount range",
         fields({{"Date", QStringLiteral("1-3")}, {"AmountMin", 15}}),
         {QStringLiteral("soap"), QStringLiteral("gas bill")}},
        {"category past the list", fields({{"Category", 99}}), {}, kInvalidArgs},
        {"category word", fields({{"Category", QStringLiteral("food")}}), {}, kInvalidArgs},
        {"amount as text", fields({{"AmountMax", QStringLiteral("5")}}), {}, kInvalidArgs},
    };
    // Each accepted filter replaces the one before it, or category 2 after "1 3" would find
    // nothing. The refused rows come last and must leave the filter alone: the last accepted one
    // showed soap and gas bill, the 2 records counted after the loop.
    for (const Case& c : cases) {
        const QDBusMessage reply =
            client.list(200503, QStringLiteral("ExtractWithASCommand"), {QVariant(c.keys)});
        if (c.error) {
            QVERIFY2(isError(reply, c.error), c.name);
        } else {
            QVERIFY2(
                reply.type() == QDBusMessage::ReplyMessage,
                qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + reply.errorMessage()));
            QCOMPARE(detailsOf(client, pathsOf(reply)), c.shown);
        }
    }
    // The filter stays with the month; cancelling shows every record again.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->extractedArray().size(), 2u);
    // All four records are back, in the reply itself, so a script needs no second call to read
    // them.
    QCOMPARE(pathsOf(client.list(200503, QStringLiteral("CancelExtractWithASCommand"))).size(), 4);
}

void ScriptingServiceTest::sortGoesUpDownAndTogglesWithRecordPathsStable() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    // Filed as 20, 30, 10, which is neither up nor down, so a sort that did nothing could not
    // pass.
    const QString middle = file(client, "middle", 20, 1);
    file(client, "high", 30, 2);
    file(client, "low", 10, 3);
    // Sorts, then reads the details in the order of the returned paths; the reply to the sort
    // already is the sorted list.
    const auto sorted = [&](QVariantMap options) {
        return detailsOf(client, pathsOf(client.list(200503, QStringLiteral("SortWithASCommand"),
                                                     {QVariant(options)})));
    };
    const QStringList up{QStringLiteral("low"), QStringLiteral("middle"), QStringLiteral("high")};
    const QStringList down{QStringLiteral("high"), QStringLiteral("middle"), QStringLiteral("low")};
    QCOMPARE(sorted(fields({{"sortKey", QStringLiteral("Amount")}, {"ascend", true}})), up);
    QCOMPARE(sorted(fields({{"sortKey", QStringLiteral("Amount")}, {"descend", true}})), down);
    // Without ascend or descend the call toggles. The test leaves open which direction comes first
    // and only asks that the second call gives the reverse: low, middle, high must be followed by
    // high, middle, low.
    const QStringList once = sorted(fields({{"sortKey", QStringLiteral("Amount")}}));
    const QStringList twice = sorted(fields({{"sortKey", QStringLiteral("Amount")}}));
    QVERIFY(once == up || once == down);
    QCOMPARE(twice, once == up ? down : up);
    // Without a key nothing moves; an unknown key is refused.
    QCOMPARE(sorted({}), twice);
    QVERIFY(isError(client.list(200503, QStringLiteral("SortWithASCommand"),
                                {fields({{"sortKey", QStringLiteral("Colour")}})}),
                    kInvalidArgs));
    // The path names the same record after every sort.
    QCOMPARE(details(client, middle), QStringLiteral("middle"));
}

void ScriptingServiceTest::aDeletedRecordIsAnUnknownObject() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    // Filed first, so it is the front of the month's list, which is the one deleted below.
    const QString gone = file(client, "gone", 10);
    const QString kept = file(client, "kept", 20);
    const auto march = app.controller().monthListForYear(2005, 3);
    // Deleted through the controller and not by a script: the record's path has to go away when
    // the app itself removes the record.
    app.controller().deleteData({march->dataListArray().front()});
    QVERIFY(isError(client.get(gone, kRecordInterface, QStringLiteral("Details")), kUnknownObject));
    QVERIFY(
        isError(client.set(gone, kRecordInterface, QStringLiteral("Amount"), 5.0), kUnknownObject));
    // The other record keeps its path and its contents; paths do not move up when a record before
    // them goes.
    QCOMPARE(details(client, kept), QStringLiteral("kept"));
    // A number no record of this test was given, and after it a path that belongs to no object at
    // all, both answered with the same error.
    QVERIFY(isError(client.get(QLatin1String(kRecordsPath) + QStringLiteral("/999"),
                               kRecordInterface, QStringLiteral("Details")),
                    kUnknownObject));
    QVERIFY(isError(client.call(QStringLiteral("/org/ledgora/Ledgora/nothing"),
                                kApplicationInterface, QStringLiteral("DataLists")),
                    kUnknownObject));
}

void ScriptingServiceTest::everyCallIsRefusedUntilThePasswordIsGiven() {
    // Puts the hash of a password into the defaults the fixture starts with, so the app comes up
    // locked. crypt_r needs its work area zeroed before first use, hence the braces.
    const auto locked = [](UserDefaults& defaults) {
        crypt_data data{};
        defaults.set("se-XCMD",
                     PlistValue(std::string(crypt_r("open sesame", "$6$ledgoratest$", &data))));
    };
    AppFixture app({2005, 3, 1}, locked);
    // Makes sure the app really is waiting for its password; otherwise the refusals below would
    // test nothing.
    QVERIFY(!app.controller().running());
    AppOnTheBus bus(app);
    BusClient client;
    // One call for each way in: the application's methods, a property of a month and the desktop's
    // interface. The calls are made while the array is filled, so all replies are from before the
    // password. The empty list is wrapped in a QVariant to count as one argument.
    const QDBusMessage calls[] = {
        client.app(QStringLiteral("DataLists")),
        client.app(QStringLiteral("MakeNewPaymentData"), {fields({{"amount", 1}})}),
        client.app(QStringLiteral("ShowListWindowWithScript")),
        client.get(ScriptingService::listPath(200503), kMonthListInterface, QStringLiteral("Name")),
        client.call(QLatin1String(kObjectPath), kDesktopInterface, QStringLiteral("ActivateAction"),
                    {QStringLiteral("show-list-window"), QVariant::fromValue(QVariantList{}),
                     QVariantMap()}),
    };
    for (const QDBusMessage& reply : calls) {
        QVERIFY(isError(reply, kLockedError));
        QVERIFY(reply.errorMessage().contains(QLatin1String("password")));
    }
    // The MakeNewPaymentData among the calls above must not have filed anything before it was
    // refused.
    QVERIFY(app.storedRecords(2005, 3).empty());

    // The same service and client go on from here; nothing is registered again once the password
    // is given.
    QVERIFY(ui::test::answerPasswordPanel(QStringLiteral("open sesame"), QDialogButtonBox::Ok));
    // Waited for, as the app need not be running yet at the moment the panel is answered.
    QTRY_VERIFY(app.controller().running());
    QCOMPARE(client.app(QStringLiteral("DataLists")).type(), QDBusMessage::ReplyMessage);
}

void ScriptingServiceTest::theWindowCommandsAndTheDesktopsActivationShowTheWindows() {
    AppFixture app;
    AppOnTheBus bus(app);
    BusClient client;
    QCOMPARE(client.app(QStringLiteral("ShowListWindowWithScript")).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY(app.controller().listWindow() && app.controller().listWindow()->isVisible());
    QCOMPARE(client.app(QStringLiteral("ShowBalanceListWindowWithScript")).type(),
             QDBusMessage::ReplyMessage);
    QVERIFY(ui::test::visibleTopLevel(QStringLiteral("BalanceWindow")));
    // For the input and graph windows only the reply is checked, so these two show that the
    // commands are accepted, not what is on the screen.
    QCOMPARE(client.app(QStringLiteral("ShowInputWindowWithScript")).type(),
             QDBusMessage::ReplyMessage);
    QCOMPARE(client.app(QStringLiteral("ShowGraphWindowWithScript")).type(),
             QDBusMessage::ReplyMessage);

    // The desktop: Open shows a month file's month, ActivateAction runs a window command.
    file(client, "April rent", 800);
    // This is the record that puts a month file for April on disk. The one called "April rent" is
    // in March, where file() puts everything.
    QVERIFY(!pathOf(client.app(QStringLiteral("MakeNewPaymentData"),
                               {fields({{"month", 4}, {"date", 2}, {"amount", 5}})}))
                 .isEmpty());
    const QString aprilFile = app.dataFolder() + QStringLiteral("/Data_2005_4.Ledgora");
    // Open takes URIs and not plain paths, so the file name is turned into a file: URL first.
    QCOMPARE(client
                 .call(QLatin1String(kObjectPath), kDesktopInterface, QStringLiteral("Open"),
                       {QStringList{QUrl::fromLocalFile(aprilFile).toString()}, QVariantMap()})
                 .type(),
             QDBusMessage::ReplyMessage);
    // The list window was opened for the month of today, so April can only come from the opened
    // file.
    QCOMPARE(app.controller().listWindow()->month(), 4);
    // A URI that is not a local file is refused as a bad argument.
    QVERIFY(
        isError(client.call(QLatin1String(kObjectPath), kDesktopInterface, QStringLiteral("Open"),
                            {QStringList{QStringLiteral("https://example.org/x")}, QVariantMap()}),
                kInvalidArgs));
    QCOMPARE(
        client
            .call(QLatin1String(kObjectPath), kDesktopInterface, QStringLiteral("ActivateAction"),
                  {QStringLiteral("show-input-window"), QVariant::fromValue(QVariantList{}),
                   QVariantMap()})
            .type(),
        QDBusMessage::ReplyMessage);
    // An action name the app does not offer must give an error, not be passed over in silence.
    QVERIFY(isError(
        client.call(
            QLatin1String(kObjectPath), kDesktopInterface, QStringLiteral("ActivateAction"),
            {QStringLiteral("format-disk"), QVariant::fromValue(QVariantList{}), QVariantMap()}),
        kInvalidArgs));
    // Activate has no arguments but the map of platform data, which may be empty.
    QCOMPARE(client
                 .call(QLatin1String(kObjectPath), kDesktopInterface, QStringLiteral("Activate"),
                       {QVariantMap()})
                 .type(),
             QDBusMessage::ReplyMessage);
}

// Supplies main() with the application object and event loop the tests need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ScriptingServiceTest)
#include "ScriptingServiceTest.moc"
