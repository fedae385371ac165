#pragma once

// Holds the window's first close until the screen has written its unsaved notes and stopped
// the browsers of its runs; then closes the window for real. Without it the app would quit with
// notes typed in the last moments unsaved and demo browsers left open on their profiles.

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    QPointer<WorkspaceScreenState> m_screenState;
    bool m_closing = false;
    bool m_released = false;
};

} // namespace vantrel
