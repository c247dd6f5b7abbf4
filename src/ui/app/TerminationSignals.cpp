/*
 * Carries a termination signal from the handler, where almost nothing may be called, into the Qt
 * event loop. The handler writes the signal's number as one byte into a socket pair; the notifier
 * on the other end wakes the loop, which reads the byte and emits terminationRequested.
 */
#include "ui/app/TerminationSignals.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace ledgora::ui {

namespace {

// A signal handler may only write to a descriptor; it finds it here. One instance at a time
// sets it.
volatile std::sig_atomic_t signalSocket = -1;

constexpr int kCaught[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onTerminationSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    const int socket = signalSocket;
    if (socket >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(socket, &number, 1);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // While another instance holds the handlers, this one stays without a notifier and installed()
    // is false.
    if (signalSocket >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) != 0) {
        return;
    }
    // Set before the handlers go in, so that an early signal already finds its socket.
    signalSocket = sockets_[0];
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kCaught) {
        ::sigaction(signal, &action, nullptr);
    }
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (::read(sockets_[1], &number, 1) == 1) {
            emit terminationRequested(number);
        }
    });
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // The default actions come back before the sockets close, so the handler cannot write to a
    // closed descriptor.
    for (int signal : kCaught) {
        ::sigaction(signal, &action, nullptr);
    }
    signalSocket = -1;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

}  // namespace ledgora::ui
