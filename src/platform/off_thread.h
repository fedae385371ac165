#pragma once

// Runs CPU-heavy or blocking work (key derivation, serialising a large catalog, file writes)
// on a worker thread and resumes the awaiting coroutine on its own thread with the result.
// An exception thrown by the work is raised again at the co_await.

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

namespace vantrel {

template <typename Function, typename Result = std::invoke_result_t<Function>>
QCoro::Task<Result> runOffThread(Function work) {
    if constexpr (std::is_void_v<Result>) {
        // Futures are named locals: g++ 12 mishandles temporaries inside co_await expressions.
        QFuture<std::exception_ptr> future = QtConcurrent::run([work = std::move(work)]() mutable {
            try {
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
        QFuture<Outcome> future = QtConcurrent::run([work = std::move(work)]() mutable {
            try {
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
