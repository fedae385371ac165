#pragma once

// Runs CPU-heavy or blocking work (key derivation, serialising a large catalog, file writes)
// on a worker thread and resumes the awaiting coroutine on its own thread with the result.
// An exception thrown by the work is raised again at the co_await. Background work (reading the
// catalog at start) runs on threads of the lowest priority, so that on a machine with few cores
// it never slows the window's first frame; on an idle core it runs at full speed.

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

namespace vantrel {

enum class OffThreadPriority { normal, background };

// The pool of background work, apart from the global one: its threads lower their own priority
// when they take a task and are never used for ordinary work afterwards.
QThreadPool *backgroundThreadPool();
void lowerCurrentThreadPriority();

template <typename Function, typename Result = std::invoke_result_t<Function>>
QCoro::Task<Result> runOffThread(Function work,
                                 OffThreadPriority priority = OffThreadPriority::normal) {
    const bool background = priority == OffThreadPriority::background;
    QThreadPool *pool = background ? backgroundThreadPool() : QThreadPool::globalInstance();
    if constexpr (std::is_void_v<Result>) {
        // Futures are named locals: g++ 12 mishandles temporaries inside co_await expressions.
        QFuture<std::exception_ptr> future =
            QtConcurrent::run(pool, [work = std::move(work), background]() mutable {
                try {
                    if (background)
                        lowerCurrentThreadPriority();
                    work();
                    return std::exception_ptr();
                } catch (...) {
                    return std::current_exception();
                }
            });
        std::exception_ptr error = co_await future;
        if (error)
            std::rethrow_exception(error);
    } else {
        using Outcome = std::variant<std::exception_ptr, Result>;
        QFuture<Outcome> future =
            QtConcurrent::run(pool, [work = std::move(work), background]() mutable {
                try {
                    if (background)
                        lowerCurrentThreadPriority();
                    return Outcome(std::in_place_index<1>, work());
                } catch (...) {
                    return Outcome(std::in_place_index<0>, std::current_exception());
                }
            });
        Outcome outcome = co_await future;
        if (outcome.index() == 0)
            std::rethrow_exception(std::get<0>(outcome));
        co_return std::move(std::get<1>(outcome));
    }
}

} // namespace vantrel
