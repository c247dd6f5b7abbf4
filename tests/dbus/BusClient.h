#pragma once

#include "dbus/BusNames.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <QVariant>

namespace ledgora::dbus::test {

// A script's end of the session bus: a connection of its own, so that every call goes through
// the bus daemon to the app's objects and back, as another process's would. Calls wait with
// the event loop running, so that the app in the same process answers.
class BusClient {
public:
    BusClient();
    ~BusClient();

    QDBusMessage call(const QString& path, const char* interface, const QString& member,
                      const QVariantList& arguments = {});
    QDBusMessage app(const QString& member, const QVariantList& arguments = {}) {
        return call(QLatin1String(kObjectPath), kApplicationInterface, member, arguments);
    }
    QDBusMessage list(qint64 key, const QString& member, const QVariantList& arguments = {});
    QDBusMessage get(const QString& path, const char* interface, const QString& property);
    QDBusMessage set(const QString& path, const char* interface, const QString& property,
                     const QVariant& value);
    // The property's value; an invalid QVariant when the call failed.
    QVariant value(const QString& path, const char* interface, const QString& property);

    QDBusConnection& connection() { return connection_; }

private:
    QDBusConnection connection_;
};

// The paths in a reply of type ao (or the first argument of one).
QStringList pathsOf(const QVariant& value);
QStringList pathsOf(const QDBusMessage& reply);

using MonthKey = long long;

}  // namespace ledgora::dbus::test
