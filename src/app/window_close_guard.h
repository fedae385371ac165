#pragma once

// Holds the window's close until the screen has written the notes, stopped the browsers of its
// runs and launches and saved the catalog for the last time; then closes the window for real.
// Without it the app would quit with notes typed in the last moments unsaved and demo browsers
// left open on their profiles.
//
// When the notes cannot be written the window stays open and a notice says so; closing it
// again quits without them. A quit the user did not ask for through the window (a signal, the
// end of the desktop session) does not ask: it quits after the same bounded wait, and a second
// such request quits at once.

#include <QObject>
#include <QPointer>

class QWindow;

namespace vantrel {

class WorkspaceScreenState;

class WindowCloseGuard : public QObject {
    Q_OBJECT
public:
    WindowCloseGuard(QWindow *window, WorkspaceScreenState *screenState);

    // True once the screen has let everything go and the window may close.
    bool released() const { return m_released; }
    // Lets the next close through and closes the window.
    void release();
    // Leaves as closing the window does, without keeping the window open for notes that
    // cannot be written; called a second time, quits at once.
    void quitWithoutAsking();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct WindowCloseGuardSteps;
    void beginShutDown();
    // The shut-down ended without leaving (the notes could not be written).
    void shutDownKeptOpen();

    QPointer<QWindow> m_window;
    QPointer<WorkspaceScreenState> m_screenState;
    bool m_closing = false;
    bool m_released = false;
    // The user has been told that the notes could not be written: the next close goes ahead.
    bool m_notesFailureShown = false;
    bool m_quitRequested = false;
};

} // namespace vantrel
