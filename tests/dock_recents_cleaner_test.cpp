/*
 * Checks how Chrome and Chromium entries are taken out of the Dock's recent apps when browser runs
 * end, using a fake Dock held in memory. A test sends a method call through the messenger; the
 * cleaner handles it on its own thread and reaches the fake list through a store, and the test
 * then inspects that list along with the counts of reads, writes and refreshes. A run must be
 * marked as started before ending it cleans anything. The first pass is finished before the reply
 * arrives and a second one follows after a delay, while termination makes a single pass. The last
 * test checks the filter directly, without thread or store.
 */
#include "dock_recents_cleaner.h"
#include "window_channel.h"

#include "support/test_support.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTest>

using namespace vantrel;
using namespace vantrel::host;

namespace {

// The bundle identifier can stand at the top of an entry, as here, or inside its tile data, as in
// the next helper. The cleaner has to recognise both shapes.
QVariantMap chromeTopLevel() {
    return {{QStringLiteral("bundle-identifier"), QStringLiteral("com.google.Chrome")}};
}
QVariantMap chromeInTile() {
    return {{QStringLiteral("tile-data"),
             QVariantMap{{QStringLiteral("bundle-identifier"), QStringLiteral("com.google.Chrome")},
                         {QStringLiteral("file-label"), QStringLiteral("Google Chrome")}}}};
}
// The entry that has to survive; the tests use it to show that a pass removes no more than it
// should.
QVariantMap firefox() {
    return {
        {QStringLiteral("tile-data"),
         QVariantMap{{QStringLiteral("bundle-identifier"), QStringLiteral("org.mozilla.firefox")},
                     {QStringLiteral("file-label"), QStringLiteral("Firefox")}}}};
}

// The Dock's list as a test sees it; the cleaner works on it from its own thread.
struct FakeDock {
    // Taken by the helpers below and by FakeDockStore, because the test and the cleaner's thread
    // work on the same fields.
    QMutex mutex;
    QVariant stored;
    // When false, a write is refused before it changes or records anything.
    bool writable = true;
    // Times are milliseconds on the clock below. The lengths of the two lists double as the
    // numbers of reads and of successful writes.
    QList<qint64> readTimes;
    QList<qint64> writeTimes;
    int refreshes = 0;
    QElapsedTimer clock;

    // The clock must run before the first read or write, since the elapsed time of a timer that
    // was never started is undefined.
    FakeDock() { clock.start(); }
    int reads() {
        QMutexLocker lock(&mutex);
        return int(readTimes.size());
    }
    int writes() {
        QMutexLocker lock(&mutex);
        return int(writeTimes.size());
    }
    int refreshCount() {
        QMutexLocker lock(&mutex);
        return refreshes;
    }
    // Returns a copy, so the caller can compare it after the lock is released.
    QVariant list() {
        QMutexLocker lock(&mutex);
        return stored;
    }
    void setList(QVariant value) {
        QMutexLocker lock(&mutex);
        stored = std::move(value);
    }
};

// The cleaner owns the store, while the test still needs to look at the Dock behind it. The state
// therefore lives in a shared FakeDock, and the store holds little more than a pointer to it.
class FakeDockStore final : public DockRecentsStore {
public:
    explicit FakeDockStore(std::shared_ptr<FakeDock> dock)
        : m_dock(std::move(dock)) {}
    QVariant readRecentApps() override {
        QMutexLocker lock(&m_dock->mutex);
        m_dock->readTimes.append(m_dock->clock.elapsed());
        // Kept for the write that may follow, whose positions refer to this read. A value that is
        // no list becomes an empty one here, but the raw value is returned, so the cleaner still
        // sees the wrong type.
        m_lastRead = m_dock->stored.toList();
        return m_dock->stored;
    }
    // The positions index the list as last read, so a read has to come first. With Firefox and two
    // Chrome entries read, the positions {0} store a list of Firefox alone.
    bool writeRecentApps(const QList<qsizetype> &keptPositions) override {
        QMutexLocker lock(&m_dock->mutex);
        // A refused write leaves the list as it was and does not count in writes().
        if (!m_dock->writable)
            return false;
        QVariantList kept;
        for (qsizetype position : keptPositions)
            kept.append(m_lastRead.at(position));
        m_dock->stored = kept;
        m_dock->writeTimes.append(m_dock->clock.elapsed());
        return true;
    }
    void refreshDock() override {
        QMutexLocker lock(&m_dock->mutex);
        ++m_dock->refreshes;
    }

private:
    std::shared_ptr<FakeDock> m_dock;
    QVariantList m_lastRead;
};

QVariantMap run(const char *id) {
    return {{QStringLiteral("runId"), QString::fromLatin1(id)}};
}

} // namespace

class DockRecentsCleanerTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeDock> m_dock;
    // The channel's handler is given a reference to this cleaner, so the cleaner has to outlive
    // the messenger.
    std::unique_ptr<DockRecentsCleaner> m_cleaner;
    std::unique_ptr<ChannelMessenger> m_messenger;

    // Sends one message as the application's side would and waits up to five seconds for the
    // reply. Once it returns, the first pass of a cleaning call is over, so the tests can check
    // the Dock without waiting.
    ChannelReply call(const QString &method, const QVariant &arguments = {}) {
        NamedChannel channel(QString::fromLatin1(kDockChannelName), m_messenger.get());
        return test::await(channel.invokeMethod(method, arguments), 5000);
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no marked run or count
    // carries over. The starting list has the entry to keep first and both Chrome shapes after it.
    void init() {
        m_dock = std::make_shared<FakeDock>();
        m_dock->setList(QVariantList{firefox(), chromeTopLevel(), chromeInTile()});
        m_cleaner = std::make_unique<DockRecentsCleaner>(std::make_unique<FakeDockStore>(m_dock));
        m_messenger = std::make_unique<ChannelMessenger>();
        installDockChannel(*m_cleaner, *m_messenger);
    }
    // The messenger goes first, so no message can reach the cleaner while it is being destroyed.
    void cleanup() {
        m_messenger.reset();
        m_cleaner.reset();
    }

    // Marking insists on a runId that is text; ending is lenient and answers with success even
    // when there is nothing to do. Only the "cleaned" column tells whether the list was touched.
    void protocol_data() {
        QTest::addColumn<bool>("runAStarted");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("errorCode");
        QTest::addColumn<QString>("errorMessage");
        QTest::addColumn<bool>("cleaned");

        const int success = int(ChannelReply::Outcome::success);
        const int error = int(ChannelReply::Outcome::error);
        const int notImplemented = int(ChannelReply::Outcome::notImplemented);
        const QString invalid = QStringLiteral("invalid_run_id");
        const QString required = QStringLiteral("A runId is required.");

        QTest::newRow("mark a run")
            << false << "markRunStarted" << QVariant(run("A")) << success << ""
            << "" << false;
        // An empty text is still a text, so it is accepted; what is refused is a missing id or one
        // of another type.
        QTest::newRow("mark an empty id")
            << false << "markRunStarted" << QVariant(run("")) << success << ""
            << "" << false;
        QTest::newRow("mark without arguments")
            << false << "markRunStarted" << QVariant() << error << invalid << required << false;
        QTest::newRow("mark with a bare text")
            << false << "markRunStarted" << QVariant(QStringLiteral("A")) << error << invalid
            << required << false;
        // The number 7 could be converted to text, but the protocol does not do so.
        QTest::newRow("mark with a numeric id")
            << false << "markRunStarted" << QVariant(QVariantMap{{QStringLiteral("runId"), 7}})
            << error << invalid << required << false;
        QTest::newRow("mark without runId")
            << false << "markRunStarted"
            << QVariant(QVariantMap{{QStringLiteral("id"), QStringLiteral("A")}}) << error
            << invalid << required << false;
        QTest::newRow("end a marked run")
            << true << "removeChromeRecents" << QVariant(run("A")) << success << ""
            << "" << true;
        // Run "A" is marked but "B" is ended, so nothing may be cleaned: "A" may still be using
        // its browser.
        QTest::newRow("end an unmarked run")
            << true << "removeChromeRecents" << QVariant(run("B")) << success << ""
            << "" << false;
        QTest::newRow("end without run id")
            << true << "removeChromeRecents" << QVariant() << success << ""
            << "" << false;
        QTest::newRow("end all with a marked run")
            << true << "removeAllChromeRecents" << QVariant() << success << ""
            << "" << true;
        QTest::newRow("end all with none marked")
            << false << "removeAllChromeRecents" << QVariant() << success << ""
            << "" << false;
        // Even with a marked run and valid arguments, an unknown name must have no side effect.
        QTest::newRow("unknown method")
            << true << "cleanEverything" << QVariant(run("A")) << notImplemented << ""
            << "" << false;
    }
    void protocol() {
        QFETCH(bool, runAStarted);
        QFETCH(QString, method);
        QFETCH(QVariant, arguments);
        QFETCH(int, outcome);
        QFETCH(QString, errorCode);
        QFETCH(QString, errorMessage);
        QFETCH(bool, cleaned);

        if (runAStarted)
            QVERIFY(call(QStringLiteral("markRunStarted"), run("A")).isSuccess());
        const ChannelReply reply = call(method, arguments);
        QCOMPARE(int(reply.outcome()), outcome);
        QCOMPARE(reply.errorCode(), errorCode);
        QCOMPARE(reply.errorMessage(), errorMessage);
        // Success carries no value, so a caller can learn from the reply that the call was handled
        // but not whether entries were removed.
        QVERIFY(!reply.value().isValid());
        if (reply.outcome() == ChannelReply::Outcome::error)
            QVERIFY(!reply.errorDetails().isValid());

        // The first pass runs before the reply is sent.
        QCOMPARE(m_dock->writes(), cleaned ? 1 : 0);
        QCOMPARE(m_dock->refreshCount(), cleaned ? 1 : 0);
        // Both Chrome entries go in one write, and an untouched list must still have its three
        // entries in their old order.
        QCOMPARE(m_dock->list(),
                 cleaned ? QVariant(QVariantList{firefox()})
                         : QVariant(QVariantList{firefox(), chromeTopLevel(), chromeInTile()}));
    }

    void endingAllForgetsEveryRun() {
        QVERIFY(call(QStringLiteral("markRunStarted"), run("A")).isSuccess());
        QVERIFY(call(QStringLiteral("markRunStarted"), run("B")).isSuccess());
        QVERIFY(call(QStringLiteral("removeAllChromeRecents")).isSuccess());
        QCOMPARE(m_dock->writes(), 1);
        // A Chrome entry is put back so that a wrongly remembered run "B" would show: ending it
        // would remove the entry.
        m_dock->setList(QVariantList{chromeTopLevel()});
        QVERIFY(call(QStringLiteral("removeChromeRecents"), run("B")).isSuccess());
        QCOMPARE(m_dock->list(), QVariant(QVariantList{chromeTopLevel()}));
    }

    // Chrome may come back to the list after the first pass has removed it, which is what the
    // second pass is for. The run is ended once; the second write comes without another call.
    void secondPassFollowsAfterTheDelay() {
        QVERIFY(call(QStringLiteral("markRunStarted"), run("A")).isSuccess());
        QVERIFY(call(QStringLiteral("removeChromeRecents"), run("A")).isSuccess());
        QCOMPARE(m_dock->writes(), 1);
        // The browser shows up in the list again after the first pass.
        m_dock->setList(QVariantList{chromeInTile(), firefox()});
        // Polls until the second write appears; 6000 ms is the upper limit, not the expected
        // delay.
        QTRY_COMPARE_WITH_TIMEOUT(m_dock->writes(), 2, 6000);
        QCOMPARE(m_dock->list(), QVariant(QVariantList{firefox()}));
        QCOMPARE(m_dock->refreshCount(), 2);
        // Both times come from the fake Dock's clock at the moment of writing, so the polling
        // interval above does not distort the gap.
        const qint64 gap = m_dock->writeTimes.at(1) - m_dock->writeTimes.at(0);
        QVERIFY2(gap >= DockRecentsCleaner::kSecondPassDelay.count(),
                 qPrintable(QString::number(gap)));
    }

    // The first pass leaves Firefox alone in the list, so the second has nothing to remove. It
    // still reads, which gives two reads but one write and one refresh.
    void passWithoutChromeWritesNothing() {
        QVERIFY(call(QStringLiteral("markRunStarted"), run("A")).isSuccess());
        QVERIFY(call(QStringLiteral("removeChromeRecents"), run("A")).isSuccess());
        QTRY_COMPARE_WITH_TIMEOUT(m_dock->reads(), 2, 6000);
        QCOMPARE(m_dock->writes(), 1);
        QCOMPARE(m_dock->refreshCount(), 1);
    }

    // The pass reads the list and tries to write, but the store refuses. A refresh would then
    // disturb the user's Dock without any change to show for it.
    void unwritableDefaultsDoNotRestartTheDock() {
        m_dock->writable = false;
        QVERIFY(call(QStringLiteral("markRunStarted"), run("A")).isSuccess());
        QVERIFY(call(QStringLiteral("removeChromeRecents"), run("A")).isSuccess());
        QCOMPARE(m_dock->reads(), 1);
        QCOMPARE(m_dock->refreshCount(), 0);
    }

    // One element of an unexpected type spoils the whole list: in the first row the valid Chrome
    // entry beside it must stay too. Rewriting a list that was only partly understood could lose
    // the user's entries.
    void unreadableListIsNeverRewritten_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("an element that is not a dictionary")
            << QVariant(QVariantList{chromeTopLevel(), QStringLiteral("com.google.Chrome")});
        QTest::newRow("not an array") << QVariant(chromeTopLevel());
        QTest::newRow("missing") << QVariant();
    }
    void unreadableListIsNeverRewritten() {
        QFETCH(QVariant, stored);
        m_dock->setList(stored);
        QVERIFY(call(QStringLiteral("markRunStarted"), run("A")).isSuccess());
        QVERIFY(call(QStringLiteral("removeChromeRecents"), run("A")).isSuccess());
        // The single read shows that the pass did run and gave up at the contents, not that it was
        // skipped.
        QCOMPARE(m_dock->reads(), 1);
        QCOMPARE(m_dock->writes(), 0);
        QCOMPARE(m_dock->list(), stored);
    }

    void terminationCleansOnceWithoutSecondPass() {
        // Two runs are still marked; the second mark is still queued when termination comes and
        // is handled before the termination pass.
        QVERIFY(call(QStringLiteral("markRunStarted"), run("B")).isSuccess());
        NamedChannel channel(QString::fromLatin1(kDockChannelName), m_messenger.get());
        // The call is started but not awaited, which leaves the mark of run "A" in the queue when
        // termination begins.
        QCoro::Task<ChannelReply> pending =
            channel.invokeMethod(QStringLiteral("markRunStarted"), run("A"));
        // The pass has to be finished when this returns: the test afterwards waits only for the
        // queued mark, then expects the write. Two marked runs still make one pass.
        m_cleaner->cleanupOnApplicationTermination();
        QVERIFY(test::await(std::move(pending)).isSuccess());
        QCOMPARE(m_dock->writes(), 1);
        QCOMPARE(m_dock->list(), QVariant(QVariantList{firefox()}));
        m_dock->setList(QVariantList{chromeTopLevel()});
        // Waits past the time of a second pass, with 700 ms to spare; the read count of 1 then
        // shows that none was made.
        QTest::qWait(int(DockRecentsCleaner::kSecondPassDelay.count()) + 700);
        QCOMPARE(m_dock->reads(), 1);
        // The runs are forgotten: ending them later does not clean again.
        QVERIFY(call(QStringLiteral("removeChromeRecents"), run("A")).isSuccess());
        QCOMPARE(m_dock->reads(), 1);
    }

    // With no run marked, termination does not even read the list.
    void terminationWithoutRunsLeavesTheDock() {
        m_cleaner->cleanupOnApplicationTermination();
        QCOMPARE(m_dock->reads(), 0);
    }

    // Identifiers have to match exactly, whereas a label or a path counts as soon as it mentions
    // Google Chrome or Chromium.
    void chromeEntries_data() {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<bool>("removed");
        QTest::newRow("top-level Chrome id") << chromeTopLevel() << true;
        QTest::newRow("Chrome id in tile data") << chromeInTile() << true;
        QTest::newRow("Chromium id in tile data")
            << QVariantMap{{QStringLiteral("tile-data"),
                            QVariantMap{{QStringLiteral("bundle-identifier"),
                                         QStringLiteral("org.chromium.Chromium")}}}}
            << true;
        // The label decides although the identifier belongs to another application.
        QTest::newRow("label mentions Chromium, other id")
            << QVariantMap{{QStringLiteral("tile-data"),
                            QVariantMap{{QStringLiteral("bundle-identifier"),
                                         QStringLiteral("org.example.browser")},
                                        {QStringLiteral("file-label"),
                                         QStringLiteral("My Chromium Build")}}}}
            << true;
        QTest::newRow("nested path mentions Google Chrome")
            << QVariantMap{{QStringLiteral("tile-data"),
                            QVariantMap{
                                {QStringLiteral("file-data"),
                                 QVariantMap{
                                     {QStringLiteral("_CFURLString"),
                                      QStringLiteral(
                                          "file:///Applications/Google Chrome Beta.app/")}}}}}}
            << true;
        // The identifier differs from Chrome's in the case of one letter, and that is enough for
        // the entry to stay.
        QTest::newRow("identifier compared case-sensitively")
            << QVariantMap{{QStringLiteral("bundle-identifier"),
                            QStringLiteral("com.google.chrome")}}
            << false;
        QTest::newRow("another browser") << firefox() << false;
        // The number 3 at the top must not end the search; the identifier in the tile data still
        // counts.
        QTest::newRow("top-level id that is not text falls back to tile data")
            << QVariantMap{{QStringLiteral("bundle-identifier"), 3},
                           {QStringLiteral("tile-data"),
                            QVariantMap{{QStringLiteral("bundle-identifier"),
                                         QStringLiteral("com.google.Chrome")}}}}
            << true;
    }
    void chromeEntries() {
        QFETCH(QVariantMap, entry);
        QFETCH(bool, removed);
        // The entry stands between two others, so a filter that also dropped a neighbour would be
        // noticed by the size: 2 are left after a removal, 3 otherwise.
        const QList<QVariantMap> entries{firefox(), entry, firefox()};
        const QList<QVariantMap> kept =
            DockRecentsCleaner::entriesAfterRemovingChromeRecents(entries);
        QCOMPARE(kept.size(), removed ? 2 : 3);
        if (removed)
            QCOMPARE(kept, (QList<QVariantMap>{firefox(), firefox()}));
    }
};

QTEST_MAIN(DockRecentsCleanerTest)
#include "dock_recents_cleaner_test.moc"
