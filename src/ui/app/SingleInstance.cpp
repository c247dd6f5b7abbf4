/*
 * Derives a socket name from the data folder's path, so that starts on one folder meet at one
 * local socket. A starting app calls handOverToRunningApp() first, which sends its file paths to
 * whoever listens there. Only when nobody does may listen() follow, since it removes a socket left
 * at that name. From then on readRequest() gathers what later starts send and passes the files on
 * through activationRequested.
 */
#include "ui/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

namespace ledgora::ui {

namespace {

constexpr int kTimeoutMs = 2000;
constexpr qsizetype kLongestRequest = 64 * 1024;

QString socketFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent) {
    // Links are resolved first, so two spellings of one folder give one name; a folder that does
    // not exist has no canonical path and is hashed as given. Cutting the hash to 24 hex digits
    // keeps the name short, as local socket paths have a small length limit.
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (canonical.isEmpty() ? dataFolder : canonical).toUtf8(), QCryptographicHash::Sha256);
    serverName_ =
        socketFolder() + QStringLiteral("/ledgora-") + QString::fromLatin1(hash.toHex().left(24));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOverToRunningApp(const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kTimeoutMs)) {
        return false;
    }
    QByteArray request = "activate\n";
    for (const QString& file : files) {
        // The running app may have another working directory, so relative paths would point
        // elsewhere there. An absolute path also cannot be mistaken for the closing "end" line.
        request += QFileInfo(file).absoluteFilePath().toUtf8() + '\n';
    }
    request += "end\n";
    socket.write(request);
    socket.waitForBytesWritten(kTimeoutMs);
    // The running app answers once it has taken the request.
    socket.waitForReadyRead(kTimeoutMs);
    return true;
}

bool SingleInstance::listen() {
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

void SingleInstance::readRequest() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A request can arrive in pieces; each connection keeps its own buffer until the closing
        // line is in.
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
            // A request for /a/x splits into "activate", "/a/x", "end" and an empty last piece;
            // only "/a/x" is kept.
            const QList<QByteArray> lines = buffer->split('\n');
            if (lines.front() != "activate") {
                socket->disconnectFromServer();
                return;
            }
            QStringList files;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                if (!lines[i].isEmpty() && lines[i] != "end") {
                    files.append(QString::fromUtf8(lines[i]));
                }
            }
            // The answer goes out before the signal, so the other start need not wait while the
            // connected slots run.
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            emit activationRequested(files);
        });
    }
}

}  // namespace ledgora::ui
