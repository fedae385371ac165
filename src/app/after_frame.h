#pragma once

#include <QObject>
#include <QQuickWindow>

#include <functional>

namespace vantrel {

// Runs the callback once, on the context object's thread, after the window has shown its next
// frame; nothing happens when the context object is gone by then.
inline void runAfterNextFrame(QQuickWindow *window, QObject *context,
                              std::function<void()> callback) {
    QObject::connect(window, &QQuickWindow::frameSwapped, context, std::move(callback),
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}

} // namespace vantrel
