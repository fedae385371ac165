#pragma once

#include <QObject>

namespace vantrel::host {

// Ends the wait for a file dialog: accepted, rejected, or gone with its window. The dialog's
// signals are connected to the slots by name, since its type is private to Qt.
class FileDialogOutcome : public QObject {
    Q_OBJECT

public:
    bool isFinished() const { return m_finished; }
    bool isAccepted() const { return m_accepted; }

public slots:
    void accept() { finish(true); }
    void reject() { finish(false); }

signals:
    void finished();

private:
    void finish(bool accepted) {
        if (m_finished)
            return;
        m_finished = true;
        m_accepted = accepted;
        emit finished();
    }

    bool m_finished = false;
    bool m_accepted = false;
};

} // namespace vantrel::host
