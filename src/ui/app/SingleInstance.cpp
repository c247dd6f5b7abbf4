/*
 * Lets a second start of the app for the same data folder pass its files to the one already
 * running. With a session bus the work goes to bus_; otherwise a local socket is used, whose name
 * is derived from the folder. On the socket path, handOverToRunningApp has to be tried before
 * listen, because listen treats a name already in use as left over and removes it. A request is a
 * line "activate", one line per file and a line "end", answered by "ok"; readRequest then emits
 * activationRequested.
 */
#include "ui/app/SingleInstance.h"

#include "dbus/BusInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ledgora::ui {

namespace {

// Applies to each wait on its own, in milliseconds, so a whole hand-over can take longer than two
// seconds.
constexpr int kTimeoutMs = 2000;
constexpr qsizetype kLongestRequest = 64 * 1024;

// Whether the process at the other end of a connected local socket is this user's.
bool peerIsThisUser(qintptr descriptor) {
    // The kernel supplies these credentials, so the other process cannot choose them. A closed
    // socket has a negative descriptor and counts as not this user's.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED,
                                       &credentials, &size) != 0) {
        return false;
    }
    return credentials.uid == ::getuid();
}

// A folder that only this user can reach: a real folder (not a link), ours, no access for
// others.
bool isPrivateFolder(const QString& path, QString* why) {
    struct stat status {};
    // lstat looks at a link itself instead of following it, so a link to a folder fails the folder
    // test below.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        if (why) {
            *why = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        }
        return false;
    }
    QString problem;
    if (!S_ISDIR(status.st_mode)) {
        problem = QStringLiteral("not a folder");
    } else if (status.st_uid != ::getuid()) {
        // The mask 077 covers all group and other bits: mode 0750 leaves 050 and is refused, while
        // 0700 leaves 0 and passes.
        problem = QStringLiteral("owned by another user");
    } else if ((status.st_mode & 077) != 0) {
        problem = QStringLiteral("open to other users");
    }
    if (!problem.isEmpty() && why) {
        *why = path + QStringLiteral(": ") + problem;
    }
    return problem.isEmpty();
}

}  // namespace

QString SingleInstance::socketFolder(QString* why) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // No reason is asked for here, because a runtime folder that does not qualify just leads to
    // the fallback in the temporary folder.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime, nullptr)) {
        return runtime;
    }
    const QString own =
        QDir::tempPath() + QStringLiteral("/ledgora-") + QString::number(::getuid());
    // Made with no access for others; one that is already there must be ours and so.
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        if (why) {
            *why = own + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        }
        // An empty result means that no folder qualifies. useSocket then leaves the server name
        // empty, and both handing over and listening return false.
        return {};
    }
    return isPrivateFolder(own, why) ? own : QString();
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : SingleInstance(dataFolder,
                     QDBusConnection::sessionBus().isConnected()
                         ? std::optional<QDBusConnection>(QDBusConnection::sessionBus())
                         : std::nullopt,
                     parent) {}

SingleInstance::SingleInstance(const QString& dataFolder, std::optional<QDBusConnection> bus,
                               QObject* parent)
    : QObject(parent) {
    if (bus && bus->isConnected()) {
        bus_ = std::make_unique<dbus::BusInstance>(*bus, dataFolder);
    } else {
        useSocket(dataFolder);
    }
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::useSocket(const QString& dataFolder) {
    const QString folder = socketFolder();
    if (folder.isEmpty()) {
        serverName_.clear();
        return;
    }
    // Resolving links gives one name to a folder reached by different paths. The canonical path is
    // empty for a folder that does not exist, and then the path is used as given.
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (canonical.isEmpty() ? dataFolder : canonical).toUtf8(), QCryptographicHash::Sha256);
    // Socket paths have a small length limit, so only 24 hex digits (96 bits) of the hash are
    // used. In /run/user/1000 the full name has 47 characters.
    serverName_ = folder + QStringLiteral("/ledgora-") + QString::fromLatin1(hash.toHex().left(24));
}

bool SingleInstance::handOverToRunningApp(const QStringList& files) {
    if (bus_) {
        return bus_->handOverToRunningApp(files);
    }
    if (serverName_.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kTimeoutMs) || !peerIsThisUser(socket.socketDescriptor())) {
        return false;
    }
    QByteArray request = "activate\n";
    for (const QString& file : files) {
        // Made absolute here, since the running app may have a different working directory.
        request += QFileInfo(file).absoluteFilePath().toUtf8() + '\n';
    }
    request += "end\n";
    socket.write(request);
    socket.waitForBytesWritten(kTimeoutMs);
    // Handed over only once the running app said it took the request.
    QByteArray answer;
    // The answer may arrive in pieces. Reading stops at a line end, at 16 bytes or more, or when a
    // wait times out; anything but exactly "ok" and a line end counts as not handed over.
    while (!answer.contains('\n') && answer.size() < 16 && socket.waitForReadyRead(kTimeoutMs)) {
        answer += socket.readAll();
    }
    return answer == "ok\n";
}

bool SingleInstance::listen() {
    if (bus_) {
        return bus_->claim();
    }
    if (serverName_.isEmpty()) {
        return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // Nobody answered at this name, so what is left there is a dead app's socket.
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) {
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    return true;
}

void SingleInstance::followFolder(const QString& dataFolder) {
    if (bus_) {
        bus_->followFolder(dataFolder);
        return;
    }
    const QString old = serverName_;
    useSocket(dataFolder);
    // Nothing is reopened when the name is unchanged or this instance was not listening. In the
    // latter case the new name is still kept for a later call of listen.
    if (serverName_ == old || !server_) {
        return;
    }
    server_->close();
    delete server_;
    server_ = nullptr;
    listen();
}

void SingleInstance::readRequest() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Only this user's processes may bring the app forward.
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Each connection has its own buffer, shared with the handler so that it lives on between
        // calls while a request arrives in pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > kLongestRequest) {
                socket->disconnectFromServer();
                return;
            }
            if (!buffer->endsWith("end\n")) {
                return;
            }
            const QList<QByteArray> lines = buffer->split('\n');
            if (lines.front() != "activate") {
                socket->disconnectFromServer();
                return;
            }
            QStringList files;
            // A request for /a/x splits into "activate", "/a/x", "end" and an empty last piece, so
            // only /a/x is taken as a file. Without files the list is empty and the app is just
            // brought forward.
            for (qsizetype i = 1; i < lines.size(); ++i) {
                if (!lines[i].isEmpty() && lines[i] != "end") {
                    files.append(QString::fromUtf8(lines[i]));
                }
            }
            // Answered before the signal is emitted, because the other process waits only a
            // limited time and opening the files may take longer.
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            emit activationRequested(files);
        });
    }
}

}  // namespace ledgora::ui
