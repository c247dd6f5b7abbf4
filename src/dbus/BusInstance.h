#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

namespace ledgora::dbus {

// One app per data folder, met on the session bus: the app on a folder owns that folder's
// name (busNameForFolder), and the first app of the session also the app ID, which the others
// queue for. A second start on the same folder finds the name, asks its owner to come
// forward (org.freedesktop.Application) and ends once the owner has answered.
class BusInstance {
public:
    explicit BusInstance(QDBusConnection connection, QString folder);
    ~BusInstance();
    BusInstance(const BusInstance&) = delete;
    BusInstance& operator=(const BusInstance&) = delete;

    // True once the app owning the folder's name has answered; it opens `files` (month files).
    bool handOverToRunningApp(const QStringList& files);
    // Takes the folder's name, and the app ID when no other app has it. False when another app
    // already owns the folder's name.
    bool claim();
    // After a change of the data folder: gives up the old folder's name for the new one's.
    bool followFolder(const QString& folder);

    const QString& folderName() const { return folderName_; }
    bool ownsFolderName() const { return owned_; }

private:
    QDBusConnection connection_;
    QString folderName_;
    bool owned_ = false;
};

}  // namespace ledgora::dbus
