#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "support/catalog_fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <random>

#include "catalog_crash_test_parameters.h"

using namespace vantrel;

// A writer process saving catalogs in a loop is killed with SIGKILL at random moments. After
// every kill the catalog file holds one of the catalogs it saved completely (or the one being
// renamed into place), never nothing and never a torn file.
class CatalogCrashTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterNeverLosesTheCatalog() {
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        const QString file = directory.path() + QStringLiteral("/workspace-catalog.json");
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> delayMs(0, 40);
        const int kills = 200;
        int generation = 0;
        int previousFound = -1;
        int killsDuringWrites = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(CATALOG_CRASH_WRITER),
                         {directory.path(), QString::number(generation)});
            QVERIFY(writer.waitForStarted());
            // Kill only once the writer is saving; the first round also lets one save complete
            // so that there is a catalog to lose.
            QVERIFY(writer.waitForReadyRead(10000));
            if (round == 0)
                QTRY_VERIFY(writer.peek(64).count('\n') >= 2);
            QThread::msleep(delayMs(random));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));
            const QList<QByteArray> completed = writer.readAllStandardOutput().split('\n');
            // Without a completed save in this round the file still holds what was found last
            // time, unless the first save of the round got as far as its rename.
            int lastCompleted = previousFound;
            int inFlight = generation;
            for (const QByteArray &line : completed) {
                if (!line.isEmpty() && line != "ready") {
                    lastCompleted = line.toInt();
                    inFlight = lastCompleted + 1;
                }
            }
            if (QFileInfo::exists(file + QStringLiteral(".tmp")))
                ++killsDuringWrites;

            const WorkspaceCatalogLoadResult loaded = WorkspaceCatalogStore::loadFile(file);
            QVERIFY2(loaded.catalog,
                     qPrintable(QStringLiteral("no catalog after kill %1").arg(round)));
            QVERIFY(loaded.setAsideFile.isEmpty());
            const int found = test::generationOf(*loaded.catalog);
            // The last completed save, or the next one whose rename landed before the kill.
            QVERIFY2(found == lastCompleted || found == inFlight,
                     qPrintable(QStringLiteral("found %1 after %2").arg(found).arg(lastCompleted)));
            QCOMPARE(*loaded.catalog, test::generatedCatalog(found, 2, 10, kPadding));
            previousFound = found;
            generation = inFlight + 1;
        }
        qInfo("%d of %d kills left an unfinished temporary file", killsDuringWrites, kills);
#ifndef __SANITIZE_ADDRESS__
        // The kills must also land inside the file phase of a save, or the test proves little.
        // Under the sanitizers building the text takes nearly all of a save's time.
        QVERIFY(killsDuringWrites > 0);
#endif
    }
};

QTEST_GUILESS_MAIN(CatalogCrashTest)
#include "catalog_crash_test.moc"
