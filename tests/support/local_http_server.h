#pragma once

// A tiny HTTP server on 127.0.0.1 for browser tests: it answers GET requests for the pages
// it was given and 404 for everything else, one request per connection.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

namespace vantrel::test {

class LocalHttpServer {
public:
    // Listens on the port, or on one the system picks for 0; throws when it cannot.
    explicit LocalHttpServer(quint16 port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // Serves the HTML at the path ("/login"); the query is not part of the path.
    void setPage(const QString &path, const QByteArray &html);
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString &path = QString()) const;
    QString origin() const { return url(); }
    // Connections accepted so far.
    int connectionCount() const { return m_connections; }
    // The target of every request so far (path and query, as sent), with its Host header
    // after a space, in the order they came.
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    QTcpServer m_server;
    QHash<QString, QByteArray> m_pages;
    int m_connections = 0;
    QList<QByteArray> m_requests;
};

} // namespace vantrel::test
