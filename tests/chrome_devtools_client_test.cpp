// The DevTools client against a scripted WebSocket server: what goes on the wire and how
// replies, events, time-outs and the end of the connection reach the commands.

#include "features/workspace/data/browser/chrome_devtools_client.h"
#include "support/test_support.h"

#include <QTcpServer>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

// Lives in the test's own thread, so connections are accepted and frames recorded only while an
// event loop runs, as it does inside the two wait methods. Serves one client at a time: a second
// connection would replace m_peer.
class ScriptedServer {
public:
    ScriptedServer()
        : m_server(QStringLiteral("scripted"), QWebSocketServer::NonSecureMode) {
        // With no port given the system picks a free one, which url() reads back, so no fixed port
        // has to be available.
        if (!m_server.listen(QHostAddress::LocalHost))
            throw std::runtime_error("cannot listen");
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this] {
            // The socket stays a child of m_server and goes with it, so m_peer is never deleted
            // here.
            m_peer = m_server.nextPendingConnection();
            QObject::connect(m_peer, &QWebSocket::textMessageReceived, m_peer,
                             [this](const QString &text) { received.append(text); });
        });
    }
    QUrl url() const {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1/devtools/page/1").arg(m_server.serverPort()));
    }
    QWebSocket *peer() {
        // The client may see its connection as open before the server's newConnection has been
        // handled, so the pointer can still be null on entry.
        if (!QTest::qWaitFor([this] { return m_peer != nullptr; }, 5000))
            throw std::runtime_error("no client connected");
        return m_peer;
    }
    // Waits until the client has sent count frames.
    bool waitForFrames(int count) {
        // Counts all frames since the start, not new ones: after one frame, waiting for the second
        // takes waitForFrames(2). Returns at once when they are already there.
        return QTest::qWaitFor([&] { return received.size() >= count; }, 5000);
    }
    // Sends the text exactly as given, so the tests also use it for events and malformed frames.
    void reply(const QString &text) { peer()->sendTextMessage(text); }

    // In order of arrival: index 0 holds the first frame.
    QStringList received;

private:
    QWebSocketServer m_server;
    QWebSocket *m_peer = nullptr;
};

QString text(const Json &json) {
    return QString::fromStdString(json.dump());
}

// The message of the exception the task ends with; empty when it succeeds.
template <typename T> QString failureOf(QCoro::Task<T> task) {
    // An exception not derived from std::exception passes through to the caller, and one with an
    // empty message would look like success.
    try {
        test::await(std::move(task), 10000);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// Qt Test runs each slot by itself, and replyOutcomes once for every row that replyOutcomes_data
// adds. Server and client are locals of each test, so ids start at 1 again each time.
class ChromeDevToolsClientTest : public QObject {
    Q_OBJECT

private slots:
    void framesAreCompactAndNumbered();
    void replyOutcomes_data();
    void replyOutcomes();
    void idsGoOnAfterATimeOutAndLateRepliesAreIgnored();
    void eventsGoToTheHandlerAndOtherFramesAreIgnored();
    void repliesMatchByIdInAnyOrder();
    void endOfConnectionFailsOutstandingCommands();
    void closeFailsOutstandingCommandsAndIsIdempotent();
    void connectFailsWhenNothingListens();
};

void ChromeDevToolsClientTest::framesAreCompactAndNumbered() {
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url()));

    auto first = client->send(QStringLiteral("Runtime.enable"));
    // The task has not been awaited yet: the frame must go out just because send() was called and
    // the event loop runs.
    QVERIFY(server.waitForFrames(1));
    // The comparison is on the exact text: no spaces, and no params member when none were given.
    QCOMPARE(server.received.at(0), QStringLiteral("{\"id\":1,\"method\":\"Runtime.enable\"}"));
    server.reply(QStringLiteral("{\"id\":1,\"result\":{}}"));
    test::await(std::move(first));

    Json params = Json::object();
    params["source"] = "a \"quoted\" 账号\n";
    auto second = client->send(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"), params);
    QVERIFY(server.waitForFrames(2));
    QCOMPARE(server.received.at(1),
             QStringLiteral("{\"id\":2,\"method\":\"Page.addScriptToEvaluateOnNewDocument\","
                            "\"params\":{\"source\":\"a \\\"quoted\\\" 账号\\n\"}}"));
    server.reply(QStringLiteral("{\"id\":2,\"result\":{\"identifier\":\"7\"}}"));
    const Json reply = test::await(std::move(second));
    // The whole reply object, not only its result.
    QCOMPARE(text(reply), QStringLiteral("{\"id\":2,\"result\":{\"identifier\":\"7\"}}"));
    test::await(client->close());
}

void ChromeDevToolsClientTest::replyOutcomes_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("failure");

    QTest::newRow("result") << "{\"id\":1,\"result\":{\"value\":3}}" << QString();
    // The code -32601 and the message "no" do not show up in the failure, which is the same fixed
    // text as for the next row.
    QTest::newRow("error object") << "{\"id\":1,\"error\":{\"code\":-32601,\"message\":\"no\"}}"
                                  << "Chrome DevTools command failed.";
    QTest::newRow("error text") << "{\"id\":1,\"error\":\"no\"}"
                                << "Chrome DevTools command failed.";
    // An error member that is null counts as no error, so the command succeeds.
    QTest::newRow("null error") << "{\"id\":1,\"error\":null,\"result\":{}}" << QString();
}

void ChromeDevToolsClientTest::replyOutcomes() {
    QFETCH(QString, reply);
    QFETCH(QString, failure);
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url()));
    auto command = client->send(QStringLiteral("Runtime.evaluate"));
    QVERIFY(server.waitForFrames(1));
    server.reply(reply);
    // An empty failure column marks a row that must succeed.
    if (failure.isEmpty()) {
        // The expected text is parsed and written again, so both sides have the same formatting.
        QCOMPARE(text(test::await(std::move(command))), text(Json::parse(reply.toStdString())));
    } else {
        QCOMPARE(failureOf(std::move(command)), failure);
    }
}

void ChromeDevToolsClientTest::idsGoOnAfterATimeOutAndLateRepliesAreIgnored() {
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url(), 300ms));

    // Nothing answers this command, so it fails after the client's 300 ms, and the message names
    // its method. Its id 1 is used up: the next frame carries 2.
    QCOMPARE(failureOf(client->send(QStringLiteral("Page.enable"))),
             QStringLiteral("Chrome DevTools command timed out: Page.enable"));
    auto second = client->send(QStringLiteral("Runtime.enable"));
    QVERIFY(server.waitForFrames(2));
    QCOMPARE(server.received.at(1), QStringLiteral("{\"id\":2,\"method\":\"Runtime.enable\"}"));
    // The answer to the first command comes too late and must not complete the second one.
    server.reply(QStringLiteral("{\"id\":1,\"result\":{\"late\":true}}"));
    // Has to arrive within 300 ms of the second send, as that command runs under the client's
    // time-out too.
    server.reply(QStringLiteral("{\"id\":2,\"result\":{\"late\":false}}"));
    QCOMPARE(text(test::await(std::move(second))),
             QStringLiteral("{\"id\":2,\"result\":{\"late\":false}}"));

    // A command given a time-out of its own waits that long, past the client's.
    Json none = Json::object();
    auto patient = client->send(QStringLiteral("Page.reload"), std::move(none), 5000ms);
    QVERIFY(server.waitForFrames(3));
    // Twice the client's 300 ms and well below the 5000 ms given to this command, so it survives
    // only if its own time-out is the one applied.
    QTest::qWait(600);
    server.reply(QStringLiteral("{\"id\":3,\"result\":{}}"));
    QCOMPARE(text(test::await(std::move(patient))), QStringLiteral("{\"id\":3,\"result\":{}}"));
}

void ChromeDevToolsClientTest::eventsGoToTheHandlerAndOtherFramesAreIgnored() {
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url()));
    QStringList events;
    // Set before the server sends anything, so that no event is missed.
    client->setEventHandler([&events](const std::string &method, const Json &params) {
        events.append(QString::fromStdString(method + " " + params.dump()));
    });
    // Stays outstanding as id 1 while the frames below arrive. Any of them wrongly taken as its
    // answer would show in the "from" value.
    auto command = client->send(QStringLiteral("Runtime.evaluate"));
    QVERIFY(server.waitForFrames(1));
    server.reply(
        QStringLiteral("{\"method\":\"Page.loadEventFired\",\"params\":{\"timestamp\":1}}"));
    server.reply(QStringLiteral("{\"method\":\"Runtime.executionContextsCleared\"}"));
    // Has the right id and form, but a binary frame is no reply.
    server.peer()->sendBinaryMessage(QByteArray("{\"id\":1,\"result\":{\"from\":\"binary\"}}"));
    server.reply(QStringLiteral("not json"));
    server.reply(QStringLiteral("[{\"id\":1}]"));
    server.reply(QStringLiteral("{\"method\":7,\"params\":{}}"));
    server.reply(QStringLiteral("{\"id\":\"1\",\"result\":{\"from\":\"text id\"}}"));
    // Would match command 1 if the id were cut down to a whole number.
    server.reply(QStringLiteral("{\"id\":1.5,\"result\":{\"from\":\"fraction\"}}"));
    server.reply(QStringLiteral("{\"id\":99,\"result\":{\"from\":\"unknown\"}}"));
    // Frames keep their order on a WebSocket, so once this one completes the command, all earlier
    // ones have arrived and the events can be compared without another wait.
    server.reply(QStringLiteral("{\"id\":1,\"result\":{\"from\":\"reply\"}}"));
    QCOMPARE(text(test::await(std::move(command))),
             QStringLiteral("{\"id\":1,\"result\":{\"from\":\"reply\"}}"));
    // Events carry no id and complete no command; they reach the handler in order, an event
    // without parameters with an empty object.
    QCOMPARE(events, (QStringList{QStringLiteral("Page.loadEventFired {\"timestamp\":1}"),
                                  QStringLiteral("Runtime.executionContextsCleared {}")}));
}

void ChromeDevToolsClientTest::repliesMatchByIdInAnyOrder() {
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url()));
    auto first = client->send(QStringLiteral("A"));
    auto second = client->send(QStringLiteral("B"));
    QVERIFY(server.waitForFrames(2));
    // Answers in reverse while both commands are outstanding; matching by order of sending would
    // swap the two results.
    server.reply(QStringLiteral("{\"id\":2,\"result\":{\"for\":\"B\"}}"));
    server.reply(QStringLiteral("{\"id\":1,\"result\":{\"for\":\"A\"}}"));
    QCOMPARE(text(test::await(std::move(second))),
             QStringLiteral("{\"id\":2,\"result\":{\"for\":\"B\"}}"));
    QCOMPARE(text(test::await(std::move(first))),
             QStringLiteral("{\"id\":1,\"result\":{\"for\":\"A\"}}"));
}

void ChromeDevToolsClientTest::endOfConnectionFailsOutstandingCommands() {
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url()));
    auto first = client->send(QStringLiteral("A"));
    auto second = client->send(QStringLiteral("B"));
    QVERIFY(server.waitForFrames(2));
    // Neither command has an answer yet. Both must fail with the closing message, not with a
    // time-out.
    server.peer()->close();
    QCOMPARE(failureOf(std::move(first)), QStringLiteral("Chrome DevTools connection closed."));
    QCOMPARE(failureOf(std::move(second)), QStringLiteral("Chrome DevTools connection closed."));
    // The peer ended the connection; the client itself is not closed until close().
    QVERIFY(!client->isClosed());
    // Closing must still complete when the peer has already gone.
    test::await(client->close());
}

void ChromeDevToolsClientTest::closeFailsOutstandingCommandsAndIsIdempotent() {
    ScriptedServer server;
    auto client = test::await(ChromeDevToolsClient::connect(server.url()));
    auto pending = client->send(QStringLiteral("A"));
    QVERIFY(server.waitForFrames(1));
    test::await(client->close());
    // The command failed during close(), before anyone awaited it; the task keeps the exception
    // until now.
    QCOMPARE(failureOf(std::move(pending)), QStringLiteral("Chrome DevTools connection closed."));
    test::await(client->close());
    QVERIFY(client->isClosed());

    // A command sent after close() gets a different message, "is closed", from one that was
    // outstanding at the time.
    QCOMPARE(failureOf(client->send(QStringLiteral("B"))),
             QStringLiteral("Chrome DevTools connection is closed."));
    // Gives a frame sent by mistake time to arrive; the count must stay at the one frame of
    // command A.
    QTest::qWait(200);
    QCOMPARE(server.received.size(), 1);
}

void ChromeDevToolsClientTest::connectFailsWhenNothingListens() {
    // Listens only to obtain a free port from the system, then gives it up so that nothing answers
    // there.
    QTcpServer reserved;
    QVERIFY(reserved.listen(QHostAddress::LocalHost));
    const quint16 port = reserved.serverPort();
    reserved.close();
    const QString failure = failureOf(ChromeDevToolsClient::connect(
        QUrl(QStringLiteral("ws://127.0.0.1:%1/devtools/page/1").arg(port))));
    // Checks only that there is a message, not how it is worded.
    QVERIFY2(!failure.isEmpty(), "connecting to a closed port succeeded");
}

// Runs on a QCoreApplication: sockets and timers get their event loop, and no display is needed.
QTEST_GUILESS_MAIN(ChromeDevToolsClientTest)
#include "chrome_devtools_client_test.moc"
