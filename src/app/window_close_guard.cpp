/*
 * Turns a close of the window into an asynchronous shut-down: the event filter swallows the Close
 * event, a coroutine awaits the screen, and its result either closes the window for real or leaves
 * it open for another try. m_closing keeps a second shut-down from starting beside a running one,
 * and m_released lets the final close through.
 */
#include "window_close_guard.h"

#include "features/workspace/presentation/screen/workspace_screen_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace vantrel {

struct WindowCloseGuardSteps {
    // Holds both objects weakly, since either may be destroyed during the wait; without a screen,
    // done stays true and the window closes.
    static QCoro::Task<void> shutDownThenRelease(QPointer<WindowCloseGuard> guard,
                                                 QPointer<WorkspaceScreenState> screenState,
                                                 bool keepOpenWhenNotesFail) {
        bool done = true;
        if (screenState)
            done = co_await screenState->shutDown(keepOpenWhenNotesFail);
        if (!guard)
            co_return;
        if (done)
            guard->release();
        else
            guard->shutDownKeptOpen();
    }
};

WindowCloseGuard::WindowCloseGuard(QWindow *window, WorkspaceScreenState *screenState)
    : QObject(window)
    , m_window(window)
    , m_screenState(screenState) {
    window->installEventFilter(this);
}

void WindowCloseGuard::release() {
    // Set before close(), whose Close event the filter would otherwise swallow again.
    m_released = true;
    if (m_window)
        m_window->close();
}

void WindowCloseGuard::quitWithoutAsking() {
    if (m_quitRequested || m_released) {
        qWarning("Asked again to quit: quitting at once.");
        QCoreApplication::exit(0);
        return;
    }
    m_quitRequested = true;
    if (!m_closing)
        beginShutDown();
}

void WindowCloseGuard::beginShutDown() {
    m_closing = true;
    // The first try passes true; after a failed write or a quit request it passes false.
    const bool keepOpen = !m_notesFailureShown && !m_quitRequested;
    WindowCloseGuardSteps::shutDownThenRelease(this, m_screenState, keepOpen);
}

void WindowCloseGuard::shutDownKeptOpen() {
    // Without this the next close would be ignored without a new try.
    m_closing = false;
    m_notesFailureShown = true;
    // A quit asked for meanwhile goes ahead without asking.
    if (m_quitRequested)
        beginShutDown();
}

bool WindowCloseGuard::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window || event->type() != QEvent::Close || m_released)
        return QObject::eventFilter(watched, event);
    // The window stays until the notes are written and the browsers are gone; a second close
    // meanwhile changes nothing.
    event->ignore();
    if (!m_closing)
        beginShutDown();
    return true;
}

} // namespace vantrel
