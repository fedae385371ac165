#pragma once

// A flag that is raised once and can be awaited with a time-out. Coroutines that must stop
// waiting when any of several things happens (a reply, a socket error, a process exit) raise it
// from each of them and wait on it once.

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <chrono>

namespace vantrel {

class OneShotSignal : public QObject {
    Q_OBJECT

public:
    bool isFired() const { return m_fired; }

    // The first call raises the flag and emits fired(); later calls do nothing.
    void fire() {
        if (m_fired)
            return;
        m_fired = true;
        emit fired();
    }

    // True once the flag is raised, false when the time-out passed first. The object must
    // outlive the wait (keep it in a shared_ptr held by the waiting coroutine).
    QCoro::Task<bool> wait(std::chrono::milliseconds timeout) {
        if (m_fired)
            co_return true;
        co_await qCoro(this, &OneShotSignal::fired, timeout);
        co_return m_fired;
    }

signals:
    void fired();

private:
    bool m_fired = false;
};

} // namespace vantrel
