#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace ledgora::ui {

// One app per data folder: a second start hands its files to the running app, which comes
// forward, and ends. The meeting point is a socket in the user's private runtime folder.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another app on the folder took `files`; this one should end.
    bool handOverToRunningApp(const QStringList& files);
    // Starts answering later starts. False when that is impossible (the app still runs).
    bool listen();

    const QString& serverName() const { return serverName_; }

signals:
    void activationRequested(const QStringList& files);

private:
    void readRequest();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

}  // namespace ledgora::ui
