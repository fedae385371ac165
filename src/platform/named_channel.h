#pragma once

// Named channels: the only path between the application library and its host. A call names a
// channel and a method and carries a plain value; the receiver answers once with success and
// a value, an error (code, message, details) or "not implemented". A call on a channel nobody
// answers completes with its own outcome, missingHandler.
//
// Plain values are null, bool, integers, double, string, list of plain values and a map from
// strings to plain values. Values are copied on delivery, so each side owns what it got.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace vantrel {

bool isPlainChannelValue(const QVariant &value);

class ChannelReply {
public:
    enum class Outcome { success, error, notImplemented, missingHandler };

    ChannelReply() = default;
    static ChannelReply success(QVariant value = {});
    static ChannelReply error(QString code, QString message = {}, QVariant details = {});
    static ChannelReply notImplemented();
    static ChannelReply missingHandler();

    Outcome outcome() const { return m_outcome; }
    bool isSuccess() const { return m_outcome == Outcome::success; }
    const QVariant &value() const { return m_value; }
    const QString &errorCode() const { return m_code; }
    const QString &errorMessage() const { return m_message; }
    const QVariant &errorDetails() const { return m_value; }

private:
    Outcome m_outcome = Outcome::missingHandler;
    QVariant m_value;
    QString m_code;
    QString m_message;
};

struct ChannelCall {
    QString method;
    QVariant arguments;
};

// Answers one call. Copies share one answer: the first reply counts, later ones are ignored.
// When every copy is gone without a reply, the caller gets the error "no-reply".
class ChannelResponder {
public:
    struct State;
    explicit ChannelResponder(std::shared_ptr<State> state);

    void reply(ChannelReply reply) const;
    void success(QVariant value = {}) const { reply(ChannelReply::success(std::move(value))); }
    void error(QString code, QString message = {}, QVariant details = {}) const {
        reply(ChannelReply::error(std::move(code), std::move(message), std::move(details)));
    }
    void notImplemented() const { reply(ChannelReply::notImplemented()); }
    bool hasReplied() const;

private:
    std::shared_ptr<State> m_state;
};

using ChannelHandler = std::function<void(const ChannelCall &call, ChannelResponder responder)>;

class ChannelMessenger {
public:
    // The messenger shared by the library and its host.
    static ChannelMessenger &instance();

    // An empty handler removes the channel's handler.
    void setHandler(const QString &channel, ChannelHandler handler);
    bool hasHandler(const QString &channel) const;

    QCoro::Task<ChannelReply> invoke(QString channel, QString method, QVariant arguments = {});

private:
    QHash<QString, ChannelHandler> m_handlers;
};

// A channel bound to its name, for both sides.
class NamedChannel {
public:
    explicit NamedChannel(QString name,
                          ChannelMessenger *messenger = &ChannelMessenger::instance());

    const QString &name() const { return m_name; }
    QCoro::Task<ChannelReply> invokeMethod(QString method, QVariant arguments = {}) const;
    void setMethodCallHandler(ChannelHandler handler) const;

private:
    QString m_name;
    ChannelMessenger *m_messenger;
};

inline constexpr const char *kWindowChannelName = "com.orbelund.vantrel/window";
inline constexpr const char *kDockChannelName = "com.orbelund.vantrel/dock";

} // namespace vantrel
