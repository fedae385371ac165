/*
 * Carries a call from a caller to the handler registered under a channel name and brings one reply
 * back. NamedChannel forwards to ChannelMessenger::invoke, which checks and deep-copies the
 * arguments, then runs the handler with a responder. Copies of that responder share one State,
 * whose promise feeds the future invoke reads. State::deliver checks the reply before completing
 * the promise, and destroying an unanswered State completes it as well, so a dropped call still
 * ends.
 */
#include "named_channel.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

namespace vantrel {

bool isPlainChannelValue(const QVariant &value) {
    // A null variant passes before its type is looked at, even if the switch would refuse that
    // type.
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    // One bad value refuses the whole tree: a list holding 1 and a map with a QByteArray goes
    // through the list and map cases to default, and that false travels back up.
    case QMetaType::QVariantList:
        for (const QVariant &element : value.toList()) {
            if (!isPlainChannelValue(element))
                return false;
        }
        return true;
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!isPlainChannelValue(it.value()))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

namespace {
// Detaches every level so that the receiver owns a value nobody else changes.
QVariant deepCopy(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QVariantList: {
        QVariantList copy;
        for (const QVariant &element : value.toList())
            copy.append(deepCopy(element));
        return copy;
    }
    // A string list leaves as a QVariantList, so "a", "b" reaches the receiver as a list of two
    // string variants.
    case QMetaType::QStringList: {
        QVariantList copy;
        for (const QString &element : value.toStringList())
            copy.append(QString(element.constData(), element.size()));
        return copy;
    }
    case QMetaType::QVariantMap: {
        QVariantMap copy;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            copy.insert(it.key(), deepCopy(it.value()));
        return copy;
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        // Building from pointer and length allocates a new buffer; returning text itself would
        // keep sharing the sender's.
        return QString(text.constData(), text.size());
    }
    default:
        return value;
    }
}
} // namespace

ChannelReply ChannelReply::success(QVariant value) {
    ChannelReply reply;
    reply.m_outcome = Outcome::success;
    reply.m_value = std::move(value);
    return reply;
}

// The details use the same field as a success value, so State::deliver can check either with one
// test.
ChannelReply ChannelReply::error(QString code, QString message, QVariant details) {
    ChannelReply reply;
    reply.m_outcome = Outcome::error;
    reply.m_code = std::move(code);
    reply.m_message = std::move(message);
    reply.m_value = std::move(details);
    return reply;
}

ChannelReply ChannelReply::notImplemented() {
    ChannelReply reply;
    reply.m_outcome = Outcome::notImplemented;
    return reply;
}

ChannelReply ChannelReply::missingHandler() {
    // Relies on missingHandler being the default of m_outcome.
    return ChannelReply();
}

struct ChannelResponder::State {
    QPromise<ChannelReply> promise;
    bool replied = false;

    State() { promise.start(); }
    // Has to answer before the promise member goes: a QPromise destroyed unfinished cancels its
    // future, which would leave invoke no result to return.
    ~State() {
        if (!replied)
            deliver(
                ChannelReply::error(QStringLiteral("no-reply"),
                                    QStringLiteral("The handler dropped the call unanswered.")));
    }
    void deliver(ChannelReply reply) {
        if (replied)
            return;
        replied = true;
        // A refused reply is replaced, not dropped: a success holding a QByteArray reaches the
        // caller as the error "invalid-reply".
        if (!isPlainChannelValue(reply.value()))
            reply =
                ChannelReply::error(QStringLiteral("invalid-reply"),
                                    QStringLiteral("The reply holds a value that is not plain."));
        else if (reply.outcome() == ChannelReply::Outcome::success)
            reply = ChannelReply::success(deepCopy(reply.value()));
        promise.addResult(std::move(reply));
        promise.finish();
    }
};

ChannelResponder::ChannelResponder(std::shared_ptr<State> state)
    : m_state(std::move(state)) {}

void ChannelResponder::reply(ChannelReply reply) const {
    m_state->deliver(std::move(reply));
}

bool ChannelResponder::hasReplied() const {
    return m_state->replied;
}

ChannelMessenger &ChannelMessenger::instance() {
    static ChannelMessenger messenger;
    return messenger;
}

// Inserting replaces an earlier handler, so a channel has at most one. A call already running
// works on its own copy and is not affected.
void ChannelMessenger::setHandler(const QString &channel, ChannelHandler handler) {
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

bool ChannelMessenger::hasHandler(const QString &channel) const {
    return m_handlers.contains(channel);
}

QCoro::Task<ChannelReply> ChannelMessenger::invoke(QString channel, QString method,
                                                   QVariant arguments) {
    // The lookup comes before the argument check, so a channel without a handler answers
    // missingHandler even when the arguments are not plain.
    const auto handler = m_handlers.constFind(channel);
    if (handler == m_handlers.cend())
        co_return ChannelReply::missingHandler();
    if (!isPlainChannelValue(arguments))
        co_return ChannelReply::error(
            QStringLiteral("invalid-arguments"),
            QStringLiteral("The arguments hold a value that is not plain."));

    auto state = std::make_shared<ChannelResponder::State>();
    QFuture<ChannelReply> future = state->promise.future();
    // The handler is copied so that it may replace itself while it runs.
    const ChannelHandler run = handler.value();
    // The state moves into the responder and invoke keeps no reference to it, which is why the
    // future is taken first. With a reference held here, a dropped responder would not destroy the
    // state, and the wait below would not end.
    run(ChannelCall{std::move(method), deepCopy(arguments)}, ChannelResponder(std::move(state)));
    // A handler that replied or dropped its responder before returning has already finished the
    // future, so the call completes without suspending.
    if (future.isFinished())
        co_return future.result();
    co_return co_await future;
}

NamedChannel::NamedChannel(QString name, ChannelMessenger *messenger)
    : m_name(std::move(name))
    , m_messenger(messenger) {}

// Not a coroutine itself: the name is copied into invoke's parameter, so the task does not depend
// on this NamedChannel staying alive.
QCoro::Task<ChannelReply> NamedChannel::invokeMethod(QString method, QVariant arguments) const {
    return m_messenger->invoke(m_name, std::move(method), std::move(arguments));
}

void NamedChannel::setMethodCallHandler(ChannelHandler handler) const {
    m_messenger->setHandler(m_name, std::move(handler));
}

} // namespace vantrel
