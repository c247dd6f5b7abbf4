#pragma once

#include <QObject>

class QSocketNotifier;

namespace ledgora::ui {

// Turns SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C in the terminal) into a Qt signal
// delivered on the main thread, so that the app can write what is still only in memory
// before it ends. There is one per process.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be caught (they then end the app at once, as before).
    bool installed() const { return notifier_ != nullptr; }

signals:
    void terminationRequested(int signal);

private:
    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ledgora::ui
