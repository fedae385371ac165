/*
 * Sends calls over the window channel and checks both the reply and the effect on a real QWindow.
 * The data rows each run with a fresh window, messenger and channel, so no title carries over
 * between them. A separate case makes the call once the window has been destroyed.
 */
#include "window_channel.h"

#include "support/test_support.h"

#include <QTest>
#include <QWindow>

using namespace vantrel;

class WindowChannelTest : public QObject {
    Q_OBJECT

private slots:
    void setTitle_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("title");
        const int success = int(ChannelReply::Outcome::success);
        const int notImplemented = int(ChannelReply::Outcome::notImplemented);
        QTest::newRow("text") << "setTitle" << QVariant(QStringLiteral("Vantrel")) << success
                              << "Vantrel";
        QTest::newRow("other language")
            << "setTitle" << QVariant(QStringLiteral("演示")) << success << "演示";
        // A null QString still makes a valid QVariant of string type, so this clears the title,
        // unlike the "missing" row, whose QVariant holds nothing.
        QTest::newRow("empty text") << "setTitle" << QVariant(QString()) << success << "";
        // QVariant could convert 42 to the text "42"; expecting "Start" pins that numbers are
        // refused, not converted.
        QTest::newRow("number") << "setTitle" << QVariant(42) << notImplemented << "Start";
        QTest::newRow("missing") << "setTitle" << QVariant() << notImplemented << "Start";
        QTest::newRow("list") << "setTitle" << QVariant(QVariantList{QStringLiteral("Vantrel")})
                              << notImplemented << "Start";
        QTest::newRow("other method")
            << "setSubtitle" << QVariant(QStringLiteral("Vantrel")) << notImplemented << "Start";
    }
    void setTitle() {
        QFETCH(QString, method);
        QFETCH(QVariant, argument);
        QFETCH(int, outcome);
        QFETCH(QString, title);
        QWindow window;
        // A known title beforehand lets the refused rows prove that the window was left untouched.
        window.setTitle(QStringLiteral("Start"));
        ChannelMessenger messenger;
        host::installWindowChannel(&window, messenger);
        NamedChannel channel(QString::fromLatin1(kWindowChannelName), &messenger);
        const ChannelReply reply = test::await(channel.invokeMethod(method, argument));
        QCOMPARE(int(reply.outcome()), outcome);
        // Success and refusal alike must carry no value.
        QVERIFY(!reply.value().isValid());
        QCOMPARE(window.title(), title);
    }

    void callAfterTheWindowIsGone() {
        // Declared outside the block so that the messenger, with whatever was installed on it,
        // outlives the window.
        ChannelMessenger messenger;
        {
            QWindow window;
            host::installWindowChannel(&window, messenger);
        }
        NamedChannel channel(QString::fromLatin1(kWindowChannelName), &messenger);
        const ChannelReply reply = test::await(
            channel.invokeMethod(QStringLiteral("setTitle"), QStringLiteral("Vantrel")));
        // A title for a window that no longer exists still counts as success, not as
        // notImplemented.
        QVERIFY(reply.isSuccess());
    }
};

QTEST_MAIN(WindowChannelTest)
#include "window_channel_test.moc"
