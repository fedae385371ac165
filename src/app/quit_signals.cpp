/*
 * Carries Unix signals from the handler to the event loop as single bytes through a socket pair.
 */
#include "quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantrel {

namespace {

// The handler writes to the first end and the notifier watches the second. Global because a signal
// handler receives no object.
std::array<int, 2> g_pair{-1, -1};

// Runs in signal context: only async-signal-safe calls.
void writeSignal(int signalNumber) {
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals *QuitSignals::instance() {
    // First call this once the application object exists, since it becomes the parent.
    static QuitSignals *installed = nullptr;
    if (!installed)
        installed = new QuitSignals();
    return installed;
}

QuitSignals::QuitSignals()
    : QObject(QCoreApplication::instance()) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair.data()) != 0) {
        qWarning("Quit signals cannot be received: no socket pair.");
        // The handlers are not installed, so the signals keep their earlier effect.
        return;
    }
    // A full pipe drops a signal rather than blocking its handler.
    ::fcntl(g_pair[0], F_SETFL, ::fcntl(g_pair[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_pair[1], F_SETFL, ::fcntl(g_pair[1], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPending);

    // Installed last, so a handler never runs before the sockets are ready.
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

void QuitSignals::readPending() {
    unsigned char byte = 0;
    // Empties the socket: SIGINT then SIGTERM waiting gives received(2), then received(15). The
    // non-blocking end stops the loop.
    while (::read(g_pair[1], &byte, 1) == 1)
        emit received(int(byte));
}

} // namespace vantrel
