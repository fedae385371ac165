#pragma once

// A minimal client of the browser's DevTools protocol over one WebSocket: numbered commands as
// compact JSON text frames, replies matched by id, a time-out per command, and every
// outstanding command failed when the connection ends. Protocol events go to the one handler
// its holder set, or nowhere.

#include "features/workspace/domain/workspace_models.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QWebSocket;

namespace vantrel {

class ChromeDevToolsClient {
public:
    static constexpr std::chrono::milliseconds kCommandTimeout{5000};
    // How long opening the connection may take before it counts as failed.
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};

    // Opens a WebSocket to the page's debugger URL, without extra headers or sub-protocols.
    // Fails with the socket's error when the connection cannot be opened.
    static QCoro::Task<std::shared_ptr<ChromeDevToolsClient>>
    connect(QUrl url, std::chrono::milliseconds commandTimeout = kCommandTimeout);

    ChromeDevToolsClient(const ChromeDevToolsClient &) = delete;
    ChromeDevToolsClient &operator=(const ChromeDevToolsClient &) = delete;
    // Outstanding commands fail with "Chrome DevTools connection closed.".
    ~ChromeDevToolsClient();

    // Completes with the whole reply object (its "id" and "result"). Empty parameters are
    // left out of the frame.
    QCoro::Task<Json> send(QString method, Json params = Json::object());
    // The same with a time-out of its own instead of the client's, for a command sent behind
    // others that the browser answers first.
    QCoro::Task<Json> send(QString method, Json params, std::chrono::milliseconds timeout);
    std::chrono::milliseconds commandTimeout() const { return m_commandTimeout; }
    // Receives every protocol event (a frame with a "method" and no "id"): its method and its
    // parameters (an empty object when it has none). The handler may send commands; it is not
    // called once the client is closed.
    using EventHandler = std::function<void(const std::string &method, const Json &params)>;
    void setEventHandler(EventHandler handler) { m_eventHandler = std::move(handler); }
    // Fails outstanding commands, stops listening and closes the socket. A second call does
    // nothing.
    QCoro::Task<void> close();
    bool isClosed() const { return m_closed; }

private:
    struct PendingCommand;
    ChromeDevToolsClient(QWebSocket *socket, std::chrono::milliseconds commandTimeout);

    void handleMessage(const QString &text);
    void handleEvent(const Json &message);
    void completePendingWithError(std::exception_ptr error);
    void unsubscribe();

    QWebSocket *m_socket; // owned; deleted later so that no socket signal runs on a dead object
    std::chrono::milliseconds m_commandTimeout;
    QList<QMetaObject::Connection> m_subscription;
    std::map<qint64, std::shared_ptr<PendingCommand>> m_pending;
    qint64 m_nextId = 0;
    bool m_closed = false;
    EventHandler m_eventHandler;
};

} // namespace vantrel
