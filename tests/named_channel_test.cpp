/*
 * Exercises a messenger that carries method calls with variant values to handlers registered by
 * channel name, and the channel object that binds a name to it. A test registers a handler, sends
 * a call and waits for the reply, then checks its outcome, value or error fields. The cases cover
 * a missing handler, the different replies a handler can give, replies that come late or not at
 * all, and values refused on the way in or out. One messenger serves the whole class, so handlers
 * have to be cleared between tests.
 */
#include "platform/named_channel.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace vantrel;

class NamedChannelTest : public QObject {
    Q_OBJECT

    ChannelMessenger m_messenger;

private slots:
    // Qt Test runs this after every test function and every data row. Several handlers capture
    // locals by reference, so one left registered would point into a finished stack frame, and the
    // missing-handler test relies on the window channel having none.
    void cleanup() {
        for (const char *name : {"test/echo", "test/later", kWindowChannelName})
            m_messenger.setHandler(QString::fromLatin1(name), {});
    }

    // Nobody listening is kept apart from notImplemented, which a handler itself returns for a
    // method it does not know.
    void missingHandlerIsItsOwnOutcome() {
        const NamedChannel window(QString::fromLatin1(kWindowChannelName), &m_messenger);
        const ChannelReply reply =
            test::await(window.invokeMethod(QStringLiteral("setTitle"), QStringLiteral("Vantrel")));
        QCOMPARE(reply.outcome(), ChannelReply::Outcome::missingHandler);
        QVERIFY(!m_messenger.hasHandler(window.name()));
    }

    void repliesOfEveryKind_data() {
        // The value column does double duty: it is sent as the argument of the call, and it is
        // also what should come back, as the result or as the error details.
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("code");
        // The nested map and list check that a bool, a double, non-ASCII text and a null survive
        // below the top level.
        QTest::newRow("success")
            << "echo" << int(ChannelReply::Outcome::success)
            << QVariant(QVariantMap{{QStringLiteral("n"), 1},
                                    {QStringLiteral("list"),
                                     QVariantList{true, 2.5, QStringLiteral("中文"), QVariant()}}})
            << QString();
        QTest::newRow("success without value")
            << "nothing" << int(ChannelReply::Outcome::success) << QVariant() << QString();
        QTest::newRow("error") << "fail" << int(ChannelReply::Outcome::error)
                               << QVariant(QVariantMap{
                                      {QStringLiteral("why"), QStringLiteral("because")}})
                               << QStringLiteral("bad-state");
        // "unknown" matches no branch of the handler, so it falls through to notImplemented().
        QTest::newRow("not implemented")
            << "unknown" << int(ChannelReply::Outcome::notImplemented) << QVariant() << QString();
    }
    void repliesOfEveryKind() {
        QFETCH(QString, method);
        QFETCH(int, outcome);
        QFETCH(QVariant, value);
        QFETCH(QString, code);
        const NamedChannel channel(QStringLiteral("test/echo"), &m_messenger);
        // Captures value by copy, so the error branch can return it as details without depending
        // on the arguments it received.
        channel.setMethodCallHandler([value](const ChannelCall &call, ChannelResponder responder) {
            if (call.method == QLatin1String("echo"))
                responder.success(call.arguments);
            else if (call.method == QLatin1String("nothing"))
                responder.success();
            else if (call.method == QLatin1String("fail"))
                responder.error(QStringLiteral("bad-state"), QStringLiteral("It failed."), value);
            else
                responder.notImplemented();
        });
        const ChannelReply reply = test::await(channel.invokeMethod(method, value));
        QCOMPARE(int(reply.outcome()), outcome);
        QCOMPARE(reply.errorCode(), code);
        if (reply.outcome() == ChannelReply::Outcome::success)
            QCOMPARE(reply.value(), value);
        if (reply.outcome() == ChannelReply::Outcome::error) {
            QCOMPARE(reply.errorMessage(), QStringLiteral("It failed."));
            QCOMPARE(reply.errorDetails(), value);
        }
    }

    void receiverOwnsItsCopy() {
        QVariantList received;
        m_messenger.setHandler(QStringLiteral("test/echo"),
                               [&received](const ChannelCall &call, ChannelResponder responder) {
                                   received = call.arguments.toList();
                                   responder.success();
                               });
        QVariantList sent{QStringLiteral("a"),
                          QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}};
        test::await(m_messenger.invoke(QStringLiteral("test/echo"), QStringLiteral("m"), sent));
        // Changed only after the call has been answered; the receiver's list must still begin with
        // "a".
        sent[0] = QStringLiteral("changed");
        QCOMPARE(received.value(0).toString(), QStringLiteral("a"));
        QVERIFY(received.value(0).toString().constData() != sent.value(0).toString().constData());
    }

    // A handler may keep the responder and answer after it has returned; the caller's task stays
    // unfinished until then.
    void laterRepliesAreAwaited() {
        std::optional<ChannelResponder> pending;
        m_messenger.setHandler(
            QStringLiteral("test/later"),
            [&pending](const ChannelCall &, ChannelResponder responder) { pending = responder; });
        QCoro::Task<ChannelReply> task =
            m_messenger.invoke(QStringLiteral("test/later"), QStringLiteral("m"));
        // Runs the event loop for 20 ms, so the handler has been called and the task had its
        // chance to finish too early.
        QTest::qWait(20);
        QVERIFY(!task.isReady());
        QVERIFY(pending);
        QTimer::singleShot(10, [&pending] {
            pending->success(42);
            pending->success(43); // only the first reply counts
            pending.reset();
        });
        const ChannelReply reply = test::await(std::move(task));
        QCOMPARE(reply.value().toInt(), 42);
    }

    // The handler returns without answering or keeping the responder. The caller must get a
    // "no-reply" error rather than wait forever.
    void droppedCallIsAnError() {
        m_messenger.setHandler(QStringLiteral("test/echo"),
                               [](const ChannelCall &, ChannelResponder) {});
        const ChannelReply reply =
            test::await(m_messenger.invoke(QStringLiteral("test/echo"), QStringLiteral("m")));
        QCOMPARE(reply.outcome(), ChannelReply::Outcome::error);
        QCOMPARE(reply.errorCode(), QStringLiteral("no-reply"));
    }

    void onlyPlainValuesCross_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("plain");
        QTest::newRow("null") << QVariant() << true;
        // 2^40 does not fit in 32 bits, so a large integer has to count as plain too.
        QTest::newRow("integer") << QVariant(qint64(1) << 40) << true;
        QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a")}) << true;
        QTest::newRow("date") << QVariant(QDateTime::currentDateTime()) << false;
        QTest::newRow("object") << QVariant::fromValue<QObject *>(this) << false;
        // The map itself is a plain kind; it is refused for the date inside, so the check has to
        // descend into containers.
        QTest::newRow("date inside a map")
            << QVariant(QVariantMap{{QStringLiteral("d"), QDateTime::currentDateTime()}}) << false;
        QTest::newRow("bytes") << QVariant(QByteArray("x")) << false;
    }
    void onlyPlainValuesCross() {
        QFETCH(QVariant, value);
        QFETCH(bool, plain);
        QCOMPARE(isPlainChannelValue(value), plain);
        // Stays false when the arguments are refused, which shows that the refusal happens before
        // the handler runs.
        bool called = false;
        m_messenger.setHandler(QStringLiteral("test/echo"),
                               [&called](const ChannelCall &call, ChannelResponder responder) {
                                   called = true;
                                   responder.success(call.arguments);
                               });
        const ChannelReply reply = test::await(
            m_messenger.invoke(QStringLiteral("test/echo"), QStringLiteral("m"), value));
        QCOMPARE(called, plain);
        QCOMPARE(reply.isSuccess(), plain);
        if (!plain)
            QCOMPARE(reply.errorCode(), QStringLiteral("invalid-arguments"));

        // A handler answering with a value that is not plain gives the caller an error.
        m_messenger.setHandler(
            QStringLiteral("test/echo"),
            [value](const ChannelCall &, ChannelResponder responder) { responder.success(value); });
        // This call carries no arguments, so only the handler's answer can decide the outcome. The
        // second setHandler on the same name has replaced the echoing one.
        const ChannelReply answered =
            test::await(m_messenger.invoke(QStringLiteral("test/echo"), QStringLiteral("m")));
        QCOMPARE(answered.isSuccess(), plain);
    }
};

// Starts an application without a GUI, which still provides the event loop the waits need. The moc
// include has to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(NamedChannelTest)
#include "named_channel_test.moc"
