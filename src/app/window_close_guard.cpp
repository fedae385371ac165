#include "window_close_guard.h"

#include "features/workspace/presentation/screen/workspace_screen_state.h"

#include <QEvent>
#include <QWindow>

namespace vantrel {

namespace {

QCoro::Task<void> shutDownThenRelease(QPointer<WindowCloseGuard> guard,
                                      QPointer<WorkspaceScreenState> screenState) {
    if (screenState)
        co_await screenState->shutDown();
    if (guard)
        guard->release();
}

} // namespace

WindowCloseGuard::WindowCloseGuard(QWindow *window, WorkspaceScreenState *screenState)
    : QObject(window)
    , m_window(window)
    , m_screenState(screenState) {
    window->installEventFilter(this);
}

void WindowCloseGuard::release() {
    m_released = true;
    if (m_window)
        m_window->close();
}

bool WindowCloseGuard::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window || event->type() != QEvent::Close || m_released)
        return QObject::eventFilter(watched, event);
    // The window stays until the notes are written and the browsers are gone; a second close
    // meanwhile changes nothing.
    event->ignore();
    if (!m_closing) {
        m_closing = true;
        shutDownThenRelease(this, m_screenState);
    }
    return true;
}

} // namespace vantrel
