/*
 * Sends method calls to the app's bus name and unpacks the replies for the tests. The helpers for
 * months and for properties all end in call(), which returns error replies as messages, so tests
 * can check faults. value() and pathsOf() turn a reply into plain Qt values, and give an invalid
 * or empty result when the call failed.
 */
#include "BusClient.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace ledgora::dbus::test {

BusClient::BusClient()
    : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                QStringLiteral("ledgora-test-client"))) {}

BusClient::~BusClient() {
    // Qt keeps a named connection until it is dropped by name. The name is fixed, so two clients
    // alive together would share one connection.
    QDBusConnection::disconnectFromBus(QStringLiteral("ledgora-test-client"));
}

QDBusMessage BusClient::call(const QString& path, const char* interface, const QString& member,
                             const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kApplicationId), path,
                                                          QLatin1String(interface), member);
    message.setArguments(arguments);
    // After 10000 ms without an answer the reply is an error message, so a hung service fails the
    // test.
    return connection_.call(message, QDBus::BlockWithGui, 10000);
}

QDBusMessage BusClient::list(qint64 key, const QString& member, const QVariantList& arguments) {
    return call(QLatin1String(kListsPath) + QLatin1Char('/') + QString::number(key),
                kMonthListInterface, member, arguments);
}

QDBusMessage BusClient::get(const QString& path, const char* interface, const QString& property) {
    return call(path, "org.freedesktop.DBus.Properties", QStringLiteral("Get"),
                {QLatin1String(interface), property});
}

QDBusMessage BusClient::set(const QString& path, const char* interface, const QString& property,
                            const QVariant& value) {
    // Set takes a variant; without the QDBusVariant the bare value would go out under its own
    // type.
    return call(path, "org.freedesktop.DBus.Properties", QStringLiteral("Set"),
                {QLatin1String(interface), property, QVariant::fromValue(QDBusVariant(value))});
}

QVariant BusClient::value(const QString& path, const char* interface, const QString& property) {
    const QDBusMessage reply = get(path, interface, property);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    QVariant value = reply.arguments().front().value<QDBusVariant>().variant();
    // QtDBus leaves an array of object paths marshalled; as a QStringList it can be compared with
    // an expected one.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return QVariant::fromValue(pathsOf(value));
    }
    return value;
}

QStringList pathsOf(const QVariant& value) {
    QStringList paths;
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        for (const QDBusObjectPath& path :
             qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>())) {
            paths.append(path.path());
        }
    } else if (value.metaType() == QMetaType::fromType<QStringList>()) {
        paths = value.toStringList();
    } else {
        for (const QDBusObjectPath& path : value.value<QList<QDBusObjectPath>>()) {
            paths.append(path.path());
        }
    }
    return paths;
}

QStringList pathsOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return pathsOf(reply.arguments().front());
}

}  // namespace ledgora::dbus::test
