#pragma once

#include <QByteArray>
#include <QList>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QTest>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

class QAccessibleInterface;
class QObject;

namespace vantrel {
class TranslatableText;
}

namespace vantrel::test {

// Empty when every text has an English and a Chinese form and no form is another text's too;
// otherwise names the first text that fails, by its place in the list.
QString missingOrRepeatedTexts(const QList<TranslatableText> &texts);

// Every node assistive technology reaches from the object's accessible node, depth first, as a
// screen reader walks the tree (each node once).
QList<QAccessibleInterface *> accessibleTree(QObject *root);

// tests/data of the source tree.
QString testDataDirectory();

// A file's bytes and modification time, to show that something left it untouched; empty when
// it cannot be read.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState &) const = default;
};
FileState fileStateOf(const QString &path);

namespace detail {
template <typename T> struct Outcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

template <typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value.emplace(co_await task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}
} // namespace detail

// Runs the event loop until the task finishes and gives its result or raises its exception;
// throws instead of hanging when it does not finish in time.
template <typename T> T await(QCoro::Task<T> task, int timeoutMs = 30000) {
    // Shared, so that a task still running after a time-out never writes to a dead frame.
    auto outcome = std::make_shared<detail::Outcome<T>>();
    QCoro::Task<void> runner = detail::capture(std::move(task), outcome);
    if (!QTest::qWaitFor([&outcome] { return outcome->done; }, timeoutMs))
        throw std::runtime_error("timed out waiting for a task");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

// What calling the function came to, for tables of cases: "ok" when it returns; the error
// value's name when it raises the expected error type (whose what() reads "Type: value"); any
// other exception is named foreign, so a table never mistakes it for an expected refusal.
template <typename Expected> QString outcomeOf(const std::function<void()> &function) {
    try {
        function();
        return QStringLiteral("ok");
    } catch (const Expected &error) {
        return QString::fromLatin1(error.what()).section(QStringLiteral(": "), 1);
    } catch (const std::exception &error) {
        return QStringLiteral("foreign exception: ") + QString::fromUtf8(error.what());
    }
}

} // namespace vantrel::test
