#pragma once

// SIGTERM, SIGINT and SIGHUP as a signal on the event loop. The process-level handler only
// writes the signal's number into one end of a socket pair; a notifier on the other end reads
// it on the main thread, where the app can leave as it does when its window is closed.

#include <QObject>

class QSocketNotifier;

namespace vantrel {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // The one receiver of the process, installed on first use; it lives as long as the
    // application object.
    static QuitSignals *instance();

signals:
    void received(int signalNumber);

private:
    QuitSignals();
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vantrel
