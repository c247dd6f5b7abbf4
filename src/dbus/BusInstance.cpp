#include "dbus/BusInstance.h"

#include "dbus/BusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

namespace ledgora::dbus {

namespace {

// Long enough for a running app busy with a large folder, short enough that a hung one does
// not keep a start waiting for long.
constexpr int kAnswerTimeoutMs = 10000;

}  // namespace

BusInstance::BusInstance(QDBusConnection connection, QString folder)
    : connection_(std::move(connection)), folderName_(busNameForFolder(folder)) {}

BusInstance::~BusInstance() {
    if (owned_ && connection_.isConnected()) {
        connection_.unregisterService(folderName_);
    }
}

bool BusInstance::handOverToRunningApp(const QStringList& files) {
    QDBusConnectionInterface* bus = connection_.interface();
    if (!bus || !bus->isServiceRegistered(folderName_).value()) {
        return false;
    }
    QDBusMessage call;
    if (files.isEmpty()) {
        call = QDBusMessage::createMethodCall(folderName_, QLatin1String(kObjectPath),
                                              QLatin1String(kDesktopInterface),
                                              QStringLiteral("Activate"));
        call << QVariantMap();
    } else {
        QStringList uris;
        for (const QString& file : files) {
            uris.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString());
        }
        call = QDBusMessage::createMethodCall(folderName_, QLatin1String(kObjectPath),
                                              QLatin1String(kDesktopInterface),
                                              QStringLiteral("Open"));
        call << uris << QVariantMap();
    }
    // Only an answer counts: an owner that does not answer is no app to hand over to.
    const QDBusMessage reply = connection_.call(call, QDBus::Block, kAnswerTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool BusInstance::claim() {
    QDBusConnectionInterface* bus = connection_.interface();
    if (!bus) {
        return false;
    }
    const auto folder =
        bus->registerService(folderName_, QDBusConnectionInterface::DontQueueService,
                             QDBusConnectionInterface::DontAllowReplacement);
    owned_ = folder.isValid() && folder.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!owned_) {
        return false;
    }
    // The first app of the session answers under the app ID; later ones wait in line for it.
    bus->registerService(QLatin1String(kApplicationId), QDBusConnectionInterface::QueueService,
                         QDBusConnectionInterface::DontAllowReplacement);
    return true;
}

bool BusInstance::followFolder(const QString& folder) {
    const QString name = busNameForFolder(folder);
    if (name == folderName_) {
        return owned_;
    }
    if (owned_) {
        connection_.unregisterService(folderName_);
    }
    folderName_ = name;
    QDBusConnectionInterface* bus = connection_.interface();
    const auto claimed =
        bus ? bus->registerService(folderName_, QDBusConnectionInterface::DontQueueService,
                                   QDBusConnectionInterface::DontAllowReplacement)
            : QDBusReply<QDBusConnectionInterface::RegisterServiceReply>();
    owned_ = claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered;
    return owned_;
}

}  // namespace ledgora::dbus
