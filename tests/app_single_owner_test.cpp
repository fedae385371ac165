// The data folder has one owner: the real executable started twice on one workspace. The second
// copy is refused with its message and touches nothing; a lock left by a killed copy does not
// keep the next start out, and the run directories the killed copy left go; a copy ended by
// SIGTERM leaves as closing its window does.

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_data_lock.h"
#include "support/catalog_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

using namespace vantrel;

class AppSingleOwnerTest : public QObject {
    Q_OBJECT

    QString m_dataDirectory;

    QString path(const char *name) const { return m_dataDirectory + QLatin1Char('/') + QLatin1String(name); }

    // The app, offscreen, on the private data folder of this test.
    std::unique_ptr<QProcess> start(const QString &language = QStringLiteral("C.UTF-8")) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANG"), language);
        environment.insert(QStringLiteral("LC_ALL"), language);
        process->setProcessEnvironment(environment);
        process->setProgram(QStringLiteral(VANTREL_EXECUTABLE));
        process->start();
        return process;
    }
    // True once the app has taken the lock and read the catalog (its first save is not needed).
    bool waitForOwner(QProcess &process) {
        return QTest::qWaitFor(
            [&] {
                QFile lock(path(kDataLockFileName));
                return lock.open(QIODevice::ReadOnly) &&
                       lock.readLine().trimmed() == QByteArray::number(process.processId());
            },
            15000);
    }

private slots:
    void init() {
        m_dataDirectory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/orbelund/vantrel/Vantrel");
        QDir(m_dataDirectory).removeRecursively();
        QVERIFY(QDir().mkpath(m_dataDirectory));
        QFile catalog(path("workspace-catalog.json"));
        QVERIFY(catalog.open(QIODevice::WriteOnly));
        catalog.write(WorkspaceCatalogStore::serialize(test::generatedCatalog(1, 2, 3)));
        catalog.close();
        QFile passwords(path("workspace-local-passwords.json"));
        QVERIFY(passwords.open(QIODevice::WriteOnly));
        passwords.write("{}\n");
    }

    void aSecondCopyIsRefusedAndTouchesNothing_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << QStringLiteral("C.UTF-8")
                                 << QStringLiteral("Vantrel is already running with this workspace "
                                                   "(process %1). Close it first.");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN.UTF-8")
                                 << QStringLiteral("Vantrel 已在使用此工作区运行（进程 %1），请先关闭它。");
    }
    void aSecondCopyIsRefusedAndTouchesNothing() {
        QFETCH(QString, language);
        QFETCH(QString, message);
        const std::unique_ptr<QProcess> first = start();
        QVERIFY(waitForOwner(*first));
        // The first copy settles (it may save once after loading) before the files are taken.
        QTest::qWait(500);
        const test::FileState catalog = test::fileStateOf(path("workspace-catalog.json"));
        const test::FileState passwords =
            test::fileStateOf(path("workspace-local-passwords.json"));
        const QStringList before = QDir(m_dataDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const std::unique_ptr<QProcess> second = start(language);
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 1);
        const QString errors = QString::fromUtf8(second->readAllStandardError());
        QVERIFY2(errors.contains(message.arg(first->processId())), qPrintable(errors));

        QVERIFY(test::fileStateOf(path("workspace-catalog.json")) == catalog);
        QVERIFY(test::fileStateOf(path("workspace-local-passwords.json")) == passwords);
        QCOMPARE(QDir(m_dataDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

        first->terminate();
        QVERIFY(first->waitForFinished(15000));
        QCOMPARE(first->exitCode(), 0);
    }

    void aLockLeftByAKilledCopyIsTakenOver() {
        const std::unique_ptr<QProcess> first = start();
        QVERIFY(waitForOwner(*first));
        first->kill();
        QVERIFY(first->waitForFinished(15000));
        QVERIFY(QFileInfo::exists(path(kDataLockFileName)));

        const std::unique_ptr<QProcess> next = start();
        QVERIFY(waitForOwner(*next));
        QCOMPARE(next->state(), QProcess::Running);
        // SIGTERM leaves as closing the window does, and lets the folder go.
        next->terminate();
        QVERIFY(next->waitForFinished(15000));
        QCOMPARE(next->exitStatus(), QProcess::NormalExit);
        QCOMPARE(next->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(path(kDataLockFileName)));
    }

    // A copy killed while it had runs leaves their directories, profiles included; the next
    // start removes those, and nothing in the runs folder that is not a run's own.
    void runDirectoriesOfAKilledCopyGoAtTheNextStart() {
        const std::unique_ptr<QProcess> first = start();
        QVERIFY(waitForOwner(*first));
        first->kill();
        QVERIFY(first->waitForFinished(15000));
        // What the runner of the killed copy left: the run's directory with its marker.
        const QString runs = path("runs");
        const QString stale = runs + QStringLiteral("/instance-1700000000000");
        const QString foreign = runs + QStringLiteral("/kept");
        for (const QString &directory : {stale, foreign}) {
            QVERIFY(QDir().mkpath(directory + QStringLiteral("/profiles/0-account-1/Default")));
            QFile marker(directory + QLatin1Char('/') + QLatin1String(kRunOwnershipMarkerName));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            marker.write("instance-1700000000000");
        }

        const std::unique_ptr<QProcess> next = start();
        QVERIFY(waitForOwner(*next));
        QTRY_VERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(foreign + QStringLiteral("/profiles/0-account-1/Default")));
        next->terminate();
        QVERIFY(next->waitForFinished(15000));
        QCOMPARE(next->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(AppSingleOwnerTest)
#include "app_single_owner_test.moc"
