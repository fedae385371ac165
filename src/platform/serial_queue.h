#pragma once

// Runs asynchronous operations one at a time, in the order they asked for their turn:
//
//     co_await queue->turn();
//     const SerialQueue::Release release(queue);
//     … the operation, with its own waits …
//
// The turn passes to the next waiting operation when Release goes out of scope, whether the
// operation completed or failed; the next one resumes from the event loop, so no operation
// runs inside another one's completion. The queue is shared by its users and by every turn
// taken, so it outlives whoever made it while an operation still holds or awaits a turn.
// Operations must run on the thread of the application's event loop.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <deque>
#include <memory>

namespace vantrel {

class SerialQueue {
public:
    static std::shared_ptr<SerialQueue> create() {
        return std::shared_ptr<SerialQueue>(new SerialQueue());
    }

    struct Turn {
        std::shared_ptr<SerialQueue> queue;
        bool await_ready() const noexcept {
            if (queue->m_busy)
                return false;
            queue->m_busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiting) const {
            queue->m_waiting.push_back(waiting);
        }
        void await_resume() const noexcept {}
    };

    class Release {
    public:
        explicit Release(std::shared_ptr<SerialQueue> queue)
            : m_queue(std::move(queue)) {}
        Release(const Release &) = delete;
        Release &operator=(const Release &) = delete;
        ~Release() { m_queue->handOver(); }

    private:
        std::shared_ptr<SerialQueue> m_queue;
    };

    static Turn turn(const std::shared_ptr<SerialQueue> &queue) { return Turn{queue}; }
    bool busy() const { return m_busy; }

private:
    SerialQueue() = default;

    void handOver() {
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        // The turn passes directly to the next operation; m_busy stays set meanwhile.
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace vantrel
