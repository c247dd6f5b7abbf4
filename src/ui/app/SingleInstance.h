#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QLocalServer;

namespace ledgora::dbus {
class BusInstance;
}

namespace ledgora::ui {

// One app per data folder: a second start hands its files to the running app, which comes
// forward, and ends. The apps meet on the session bus (the folder's bus name, see
// dbus::BusInstance), where the running app's scripting service answers; without a session bus
// they meet at a socket in a folder of the user's own (mode 0700) that only the user's
// processes may use.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // Meets on the session bus when there is one, else at the socket.
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    // Meets on `bus`, or at the socket when there is none.
    SingleInstance(const QString& dataFolder, std::optional<QDBusConnection> bus,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another app on the folder took `files` and said so; this one should end.
    bool handOverToRunningApp(const QStringList& files);
    // Starts answering later starts. False when another app on the folder already does, or
    // when there is no safe place to meet (the app still runs).
    bool listen();
    // The data folder changed: later starts on the new folder meet this app.
    void followFolder(const QString& dataFolder);

    bool onBus() const { return bus_ != nullptr; }
    // The socket's path, or "" on the bus or without a safe folder for it.
    const QString& serverName() const { return serverName_; }

    // The folder for the socket: $XDG_RUNTIME_DIR when it is the user's own folder with no
    // access for others, else "ledgora-UID" in the temporary folder, made so and checked. ""
    // when neither is safe; `why` then says what was wrong.
    static QString socketFolder(QString* why = nullptr);

signals:
    // A later start at the socket asked this app to come forward (and open `files`). On the
    // bus, the scripting service's Activate and Open ask instead.
    void activationRequested(const QStringList& files);

private:
    void useSocket(const QString& dataFolder);
    void readRequest();

    std::unique_ptr<dbus::BusInstance> bus_;
    QString serverName_;
    QLocalServer* server_ = nullptr;
};

}  // namespace ledgora::ui
