#pragma once

#include "support/AppFixture.h"

#include "dbus/BusInstance.h"
#include "dbus/BusNames.h"
#include "dbus/ScriptingService.h"
#include "store/DataFolder.h"
#include "store/Resources.h"

#include <QDBusConnection>
#include <QTest>

namespace ledgora::dbus::test {

// What the desktop app gives its scripting service, for the app of a fixture.
inline DesktopCommands commandsOf(ui::test::AppFixture& app) {
    return {[&app](const QStringList& files) { app.app().activate(files); },
            [&app](std::function<void(const std::string&)> sink) {
                app.app().redirectProblems(std::move(sink));
            }};
}

// The folder the app works on, or before its start the one it will open, as the app finds it.
inline QString folderOf(ui::test::AppFixture& app) {
    if (!app.dataFolder().isEmpty()) {
        return app.dataFolder();
    }
    return QString::fromStdString(
        dataFolderPath(app.defaults(), ResourceLocalizer(Language::English)));
}

// The app of a fixture on the session bus, as the desktop app puts itself there: its objects,
// its folder's name and the app ID.
struct AppOnTheBus {
    explicit AppOnTheBus(ui::test::AppFixture& app)
        : service(app.controller(), commandsOf(app)),
          names(QDBusConnection::sessionBus(), folderOf(app)) {
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
        QVERIFY(names.claim());
    }
    ~AppOnTheBus() {
        QDBusConnection::sessionBus().unregisterService(QLatin1String(kApplicationId));
    }
    ScriptingService service;
    BusInstance names;
};

}  // namespace ledgora::dbus::test
