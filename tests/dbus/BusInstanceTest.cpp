// One app per data folder on the session bus: a second start on the folder hands over to the
// running app through its folder's name, and the name follows the app to another folder.
#include "AppOnTheBus.h"

#include "support/AppFixture.h"

#include "app/KController.h"
#include "dbus/BusInstance.h"
#include "dbus/BusNames.h"
#include "dbus/ScriptingService.h"
#include "ui/app/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QTest>

#include <atomic>
#include <future>

using namespace ledgora;
using ledgora::ui::SingleInstance;
using ledgora::ui::test::AppFixture;

namespace {

// A second start of the app, in a process of its own as far as the bus can tell: its own
// connection, on another thread, while this one answers as the running app's event loop does.
bool secondStartHandsOver(const QString& folder, const QStringList& files) {
    static std::atomic<int> starts{0};
    const QString name = QStringLiteral("second-start-%1").arg(++starts);
    auto handedOver = std::async(std::launch::async, [=] {
        bool done = false;
        {
            SingleInstance second(folder,
                                  QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
            done = second.onBus() && second.handOverToRunningApp(files);
        }
        QDBusConnection::disconnectFromBus(name);
        return done;
    });
    while (handedOver.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    return handedOver.get();
}

QString owner(const QString& name) {
    return QDBusConnection::sessionBus().interface()->serviceOwner(name).value();
}

}  // namespace

class BusInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "these tests need a session bus: run them under dbus-run-session");
    }
    void aSecondStartOnTheFolderHandsOverAndTheNameFollowsTheFolder();
    void anOwnerThatDoesNotAnswerIsNoRunningApp();
};

void BusInstanceTest::aSecondStartOnTheFolderHandsOverAndTheNameFollowsTheFolder() {
    AppFixture app;
    const QString folder = app.dataFolder();
    dbus::ScriptingService service(app.controller(), dbus::test::commandsOf(app));
    QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
    SingleInstance running(folder, QDBusConnection::sessionBus());
    QVERIFY(running.onBus());
    QVERIFY(!running.handOverToRunningApp({}));
    QVERIFY(running.listen());
    const QString me = QDBusConnection::sessionBus().baseService();
    QCOMPARE(owner(dbus::busNameForFolder(folder)), me);
    QCOMPARE(owner(QLatin1String(dbus::kApplicationId)), me);

    // A month file given to the second start is shown by the running app.
    QVERIFY(app.controller()
                .addData({[] {
                    auto record = std::make_shared<PaymentData>(CivilDate{2005, 4, 2});
                    record->setAmount(5);
                    record->setInitializing(false);
                    return record;
                }()})
                .empty());
    QVERIFY(secondStartHandsOver(folder + "/.", {folder + "/Data_2005_4.Ledgora"}));
    QVERIFY(app.controller().listWindow());
    QCOMPARE(app.controller().listWindow()->month(), 4);
    // Another folder is another account book.
    QVERIFY(!secondStartHandsOver(app.dataFolder() + "/..", {}));

    // After a change of folder, starts on the new folder meet this app, on the old one not.
    const QString other = QDir(folder).absoluteFilePath("../Other book");
    QDir().mkpath(other);
    running.followFolder(other);
    QCOMPARE(owner(dbus::busNameForFolder(other)), me);
    QVERIFY(owner(dbus::busNameForFolder(folder)).isEmpty());
    QVERIFY(secondStartHandsOver(other, {}));
    QVERIFY(!secondStartHandsOver(folder, {}));
}

void BusInstanceTest::anOwnerThatDoesNotAnswerIsNoRunningApp() {
    AppFixture app;
    // Something owns the folder's name but is no app: it has no application object.
    QDBusConnection squatter =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("squatter"));
    QVERIFY(squatter.registerService(dbus::busNameForFolder(app.dataFolder())));
    QVERIFY(!secondStartHandsOver(app.dataFolder(), {}));
    // Nor may this app take the name then: it runs on its own.
    SingleInstance running(app.dataFolder(), QDBusConnection::sessionBus());
    QVERIFY(!running.listen());
    QDBusConnection::disconnectFromBus(QStringLiteral("squatter"));
}

QTEST_MAIN(BusInstanceTest)
#include "BusInstanceTest.moc"
