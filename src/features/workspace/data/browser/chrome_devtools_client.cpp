/*
 * Pairs each command sent to a browser page over a WebSocket with the coroutine waiting for its
 * reply. send() files a PendingCommand under a new id, writes the frame and suspends;
 * handleMessage() looks the id up and settles the entry, while frames without an id go to the
 * event handler. The map of pending commands is the shared state: a reply, a time-out, a socket
 * error, a disconnect, close() or the destructor takes entries out of it. connect() is the way in,
 * as the private constructor takes a socket that is already open.
 */
#include "chrome_devtools_client.h"

#include "features/workspace/data/browser/browser_run_errors.h"
#include "platform/one_shot_signal.h"

#include <QWebSocket>

#include <optional>

namespace vantrel {

namespace {
const char *const kConnectionClosed = "Chrome DevTools connection closed.";
const char *const kClientClosed = "Chrome DevTools connection is closed.";
const char *const kCommandFailed = "Chrome DevTools command failed.";
const char *const kCommandTimedOut = "Chrome DevTools command timed out: ";
const char *const kConnectTimedOut = "Chrome DevTools connection could not be opened in time.";

// QWebSocket::error names both a getter and a signal, so the overload with the SocketError
// argument has to be picked before it can be connected.
const auto kSocketError = qOverload<QAbstractSocket::SocketError>(&QWebSocket::error);
} // namespace

// Shared by the map and the waiting send(), so it outlives its map entry: the entry is erased
// first, and the coroutine still reads the outcome through its own pointer. The first outcome
// wins; once settled has fired, exactly one of reply and error is set.
struct ChromeDevToolsClient::PendingCommand {
    OneShotSignal settled;
    std::optional<Json> reply;
    std::exception_ptr error;

    void complete(Json value) {
        if (settled.isFired())
            return;
        reply = std::move(value);
        settled.fire();
    }
    void fail(std::exception_ptr cause) {
        if (settled.isFired())
            return;
        error = std::move(cause);
        settled.fire();
    }
};

QCoro::Task<std::shared_ptr<ChromeDevToolsClient>>
ChromeDevToolsClient::connect(QUrl url, std::chrono::milliseconds commandTimeout) {
    // A default socket sends no Origin header: the browser accepts such a connection, while it
    // refuses any that a web page opens (those carry the page's origin).
    std::unique_ptr<QWebSocket, void (*)(QWebSocket *)> socket(
        new QWebSocket(), [](QWebSocket *s) { s->deleteLater(); });
    auto outcome = std::make_shared<OneShotSignal>();
    QString error;
    const QList<QMetaObject::Connection> connections{
        QObject::connect(socket.get(), &QWebSocket::connected, outcome.get(),
                         [outcome] { outcome->fire(); }),
        QObject::connect(socket.get(), kSocketError, outcome.get(),
                         [outcome, &error, s = socket.get()](QAbstractSocket::SocketError) {
                             if (error.isEmpty())
                                 error = s->errorString();
                             outcome->fire();
                         }),
        QObject::connect(socket.get(), &QWebSocket::disconnected, outcome.get(),
                         [outcome] { outcome->fire(); }),
    };
    socket->open(url);
    const bool settled = co_await outcome->wait(kConnectTimeout);
    // One of the lambdas refers to the local error text, so the connections must be gone before
    // this coroutine ends.
    for (const auto &connection : connections)
        QObject::disconnect(connection);
    // The signal fires for success and failure alike, so the socket's state decides. If it is not
    // connected, settled tells a time-out from a refusal.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        if (!settled)
            throw BrowserTimeoutError(QString::fromLatin1(kConnectTimedOut));
        if (error.isEmpty())
            error = socket->errorString();
        throw BrowserSystemError(error);
    }
    // release() passes the socket to the client, whose destructor disposes of it from now on.
    std::shared_ptr<ChromeDevToolsClient> client(
        new ChromeDevToolsClient(socket.release(), commandTimeout));
    co_return client;
}

ChromeDevToolsClient::ChromeDevToolsClient(QWebSocket *socket,
                                           std::chrono::milliseconds commandTimeout)
    : m_socket(socket)
    , m_commandTimeout(commandTimeout) {
    m_subscription.append(QObject::connect(m_socket, &QWebSocket::textMessageReceived, m_socket,
                                           [this](const QString &text) { handleMessage(text); }));
    // An error does not end the listening; the end of the connection comes as disconnected.
    m_subscription.append(
        QObject::connect(m_socket, kSocketError, m_socket, [this](QAbstractSocket::SocketError) {
            completePendingWithError(
                std::make_exception_ptr(BrowserSystemError(m_socket->errorString())));
        }));
    m_subscription.append(QObject::connect(m_socket, &QWebSocket::disconnected, m_socket, [this] {
        completePendingWithError(
            std::make_exception_ptr(BrowserStateError(QString::fromLatin1(kConnectionClosed))));
    }));
}

ChromeDevToolsClient::~ChromeDevToolsClient() {
    // The listeners capture this, so they go before abort(), which can emit disconnected while the
    // object is being destroyed.
    unsubscribe();
    completePendingWithError(
        std::make_exception_ptr(BrowserStateError(QString::fromLatin1(kConnectionClosed))));
    m_socket->abort();
    m_socket->deleteLater();
}

QCoro::Task<Json> ChromeDevToolsClient::send(QString method, Json params) {
    return send(std::move(method), std::move(params), m_commandTimeout);
}

QCoro::Task<Json> ChromeDevToolsClient::send(QString method, Json params,
                                             std::chrono::milliseconds timeout) {
    if (m_closed)
        throw BrowserStateError(QString::fromLatin1(kClientClosed));
    // Ids start at 1 and are not reused, so a reply that arrives after its command timed out finds
    // no entry and is dropped.
    const qint64 id = ++m_nextId;
    auto pending = std::make_shared<PendingCommand>();
    m_pending.emplace(id, pending);

    Json frame = Json::object();
    frame["id"] = id;
    frame["method"] = toUtf8(method);
    if (!params.empty())
        frame["params"] = std::move(params);
    // Invalid UTF-16 in a text (a lone surrogate) must not make the whole command throw.
    const std::string text = frame.dump(-1, ' ', false, Json::error_handler_t::replace);
    m_socket->sendTextMessage(QString::fromUtf8(text.data(), qsizetype(text.size())));

    const bool settled = co_await pending->settled.wait(timeout);
    if (!settled) {
        // The client is alive here: its destructor settles every pending command first.
        m_pending.erase(id);
        throw BrowserTimeoutError(QString::fromLatin1(kCommandTimedOut) + method);
    }
    // From here on only the coroutine's own state is used: the client may already be gone when its
    // destructor was what failed the command.
    if (pending->error)
        std::rethrow_exception(pending->error);
    co_return std::move(*pending->reply);
}

void ChromeDevToolsClient::handleMessage(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next check drops.
    const Json message = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return;
    const auto idMember = message.find("id");
    if (idMember == message.end()) {
        handleEvent(message);
        return;
    }
    if (!idMember->is_number_integer())
        return;
    qint64 id = 0;
    // The parser stores non-negative integers as unsigned, so ordinary replies come this way. An
    // id of 9223372036854775808, one past the largest qint64, is dropped instead of wrapping to a
    // negative number.
    if (idMember->is_number_unsigned()) {
        const auto value = idMember->get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<qint64>::max()))
            return;
        id = qint64(value);
    } else {
        id = idMember->get<std::int64_t>();
    }
    const auto found = m_pending.find(id);
    if (found == m_pending.end())
        return;
    const std::shared_ptr<PendingCommand> pending = found->second;
    // Erased before it is settled, because the woken command may send again and change the map.
    m_pending.erase(found);
    const auto errorMember = message.find("error");
    if (errorMember != message.end() && !errorMember->is_null())
        pending->fail(
            std::make_exception_ptr(BrowserStateError(QString::fromLatin1(kCommandFailed))));
    else
        pending->complete(message);
}

void ChromeDevToolsClient::handleEvent(const Json &message) {
    const auto method = message.find("method");
    if (m_closed || !m_eventHandler || method == message.end() || !method->is_string())
        return;
    const auto params = message.find("params");
    static const Json noParameters = Json::object();
    // A copy: the handler may replace itself while it runs.
    const EventHandler handler = m_eventHandler;
    // The handler gets references into the message, valid only during the call; it must copy what
    // it keeps.
    handler(method->get_ref<const std::string &>(),
            params != message.end() && params->is_object() ? *params : noParameters);
}

void ChromeDevToolsClient::completePendingWithError(std::exception_ptr error) {
    // Taken out first: a waiting command may send again before this loop ends.
    std::map<qint64, std::shared_ptr<PendingCommand>> pending;
    pending.swap(m_pending);
    for (auto &entry : pending)
        entry.second->fail(error);
}

void ChromeDevToolsClient::unsubscribe() {
    for (const auto &connection : std::as_const(m_subscription))
        QObject::disconnect(connection);
    m_subscription.clear();
}

QCoro::Task<void> ChromeDevToolsClient::close() {
    if (m_closed)
        co_return;
    // Set before anything is woken or awaited, so a command failed below cannot send again and a
    // second close() returns at once.
    m_closed = true;
    m_eventHandler = nullptr;
    completePendingWithError(
        std::make_exception_ptr(BrowserStateError(QString::fromLatin1(kConnectionClosed))));
    unsubscribe();
    // An unconnected socket emits no further disconnected, so waiting for it would use up the
    // whole time-out.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        co_return;
    auto done = std::make_shared<OneShotSignal>();
    const auto connection =
        QObject::connect(m_socket, &QWebSocket::disconnected, done.get(), [done] { done->fire(); });
    m_socket->close();
    // A peer that never answers the closing handshake must not hold the caller forever.
    const bool closedCleanly = co_await done->wait(std::chrono::seconds(2));
    QObject::disconnect(connection);
    // The socket is used again after the wait, so the caller must keep the client alive until this
    // task completes.
    if (!closedCleanly)
        m_socket->abort();
}

} // namespace vantrel
