/*
 * Accepts loopback connections, gathers each socket's bytes until the header block is complete,
 * records the request and answers from the page table before closing. The work happens in signal
 * handlers, so a test gets no answer while it blocks the owning thread without running its event
 * loop.
 */
#include "support/local_http_server.h"

#include <QTcpSocket>

#include <stdexcept>

namespace vantrel::test {

LocalHttpServer::LocalHttpServer(quint16 port) {
    if (!m_server.listen(QHostAddress::LocalHost, port))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request may arrive in several reads, so the bytes so far stay on the socket as
                // a property: "GET / HT" has no blank line yet and waits for the next read.
                QByteArray request = socket->property("request").toByteArray();
                request += socket->readAll();
                socket->setProperty("request", request);
                if (!request.contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> requestLine =
                    request.left(request.indexOf("\r\n")).split(' ');
                QByteArray target = requestLine.value(1);
                QByteArray host;
                for (const QByteArray &line : request.split('\n')) {
                    if (line.toLower().startsWith("host:"))
                        host = line.mid(5).trimmed();
                }
                m_requests.append(target + ' ' + host);
                // Only the lookup drops the query: "/login?next=1" is recorded whole above but
                // finds the page "/login".
                if (const qsizetype query = target.indexOf('?'); query >= 0)
                    target.truncate(query);
                const auto page = m_pages.constFind(QString::fromUtf8(target));
                const bool found = requestLine.value(0) == "GET" && page != m_pages.cend();
                const QByteArray body = found ? *page : QByteArray("not found");
                QByteArray response = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
                response += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n";
                response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                response += "Connection: close\r\n\r\n" + body;
                socket->write(response);
                // Closing waits until the pending response bytes are written; the disconnected
                // signal then deletes the socket.
                socket->disconnectFromHost();
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

void LocalHttpServer::setPage(const QString &path, const QByteArray &html) {
    m_pages.insert(path, html);
}

QString LocalHttpServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
}

} // namespace vantrel::test
