#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "platform/platform_services.h"
#include "support/catalog_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantrel;

namespace {

QByteArray readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The byte-exact fixture: Chinese text, an empty list, nulls, quotes, a backslash and a
// control character.
WorkspaceCatalogSnapshot fixtureCatalog() {
    WorkspaceAccount account;
    account.id = QStringLiteral("account-1");
    account.department = QStringLiteral("审批部");
    account.role = QStringLiteral("Reviewer \"A\"");
    account.displayName = QStringLiteral("张伟");
    account.color = 0xFF5AB8FF;
    account.entryPath = QStringLiteral("/home\\start");
    account.username = QStringLiteral("zhang\twei");
    WorkspaceRunInstance run;
    run.id = QStringLiteral("instance-1700000000000");
    run.scenarioId = QStringLiteral("scenario-1");
    run.environmentId = QStringLiteral("environment-1");
    run.accountIds = {QStringLiteral("account-1")};
    run.status = RunInstanceStatus::stopped;
    run.startedAt =
        WorkspaceDateTime(QDate(2024, 3, 5), ((9 * 60 + 8) * 60 + 7) * 1000000LL + 123456);
    run.duration = Microseconds(1999900);
    run.processId = 4242;
    run.notes = QStringLiteral("- 第一步\n- \u0001done");
    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("奥贝伦");
    catalog.defaultPasswordStorage = std::nullopt;
    catalog.projects.append(WorkspaceProject(
        QStringLiteral("project-1"), QStringLiteral("门户"), QString(),
        {WorkspaceEnvironment{QStringLiteral("environment-1"), QStringLiteral("Demo"),
                              EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                              QStringLiteral("/login")}},
        {account}, {}, std::nullopt, ProjectPasswordStoragePreference::local, {run}));
    return catalog;
}

} // namespace

class WorkspaceCatalogStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_support;
    QString m_dataDirectory;

    WorkspaceCatalogStore store() const {
        return WorkspaceCatalogStore([path = m_support.path()] { return path; });
    }
    QString catalogPath() const {
        return m_dataDirectory + QStringLiteral("/workspace-catalog.json");
    }

private slots:
    void init() {
        QVERIFY(m_support.isValid());
        m_dataDirectory = m_support.path() + QStringLiteral("/Vantrel");
        QDir(m_dataDirectory).removeRecursively();
    }

    void firstStartCreatesPrivateDirectory() {
        const auto loaded = test::await(store().load());
        QVERIFY(!loaded.catalog);
        QVERIFY(loaded.setAsideFile.isEmpty());
        QVERIFY(QFileInfo(m_dataDirectory).isDir());
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(m_dataDirectory).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0700u);
    }

    void fixtureIsWrittenByteForByte() {
        test::await(store().save(fixtureCatalog()));
        const QByteArray expected =
            readBytes(test::testDataDirectory() + QStringLiteral("/catalog_fixture.json"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readBytes(catalogPath()), expected);
        QVERIFY(!QFileInfo::exists(catalogPath() + QStringLiteral(".tmp")));
        // Read back and written again, nothing changes, microseconds included.
        const auto loaded = test::await(store().load());
        QVERIFY(loaded.catalog);
        // Durations come back in whole milliseconds; everything else is as it was.
        WorkspaceCatalogSnapshot expectedCatalog = fixtureCatalog();
        const WorkspaceProject project = expectedCatalog.projects.first();
        expectedCatalog.projects[0] = project.copyWith(
            {.runs = QList{project.runs().first().copyWith({.duration = Microseconds(1999000)})}});
        QCOMPARE(*loaded.catalog, expectedCatalog);
        test::await(store().save(*loaded.catalog));
        QCOMPARE(readBytes(catalogPath()), expected);
    }

    void savedFileStartsWithVersion() {
        test::await(store().save(WorkspaceCatalogSnapshot{}));
        const QList<QByteArray> lines = readBytes(catalogPath()).split('\n');
        QCOMPARE(lines.value(0), QByteArray("{"));
        QCOMPARE(lines.value(1), QByteArray("  \"version\": 5,"));
        QCOMPARE(lines.last(), QByteArray("}"));
    }

    void unreadableFilesLoadAsNone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("trailing comma") << QByteArray("{\"projects\": [],}");
        QTest::newRow("cut off") << QByteArray("{\"version\": 5, \"projects\": [{\"id\": \"p");
        QTest::newRow("rule violated") << QByteArray("{\"projects\": [{\"id\": 1}]}");
        QTest::newRow("invalid utf-8")
            << QByteArray("{\"companyName\": \"\xff\", \"projects\": []}");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFilesLoadAsNone() {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(m_dataDirectory));
        writeBytes(catalogPath(), content);
        const auto loaded = test::await(store().load());
        QVERIFY(!loaded.catalog);
        // The damaged file is kept aside under its own name, byte for byte.
        QVERIFY(loaded.setAsideFile.startsWith(m_dataDirectory +
                                               QStringLiteral("/workspace-catalog.unreadable-")));
        QVERIFY(loaded.setAsideFile.endsWith(QStringLiteral(".json")));
        QCOMPARE(readBytes(loaded.setAsideFile), content);
        QVERIFY(!QFileInfo::exists(catalogPath()));
    }

    void damagedCatalogIsNeverOverwritten() {
        QVERIFY(QDir().mkpath(m_dataDirectory));
        writeBytes(catalogPath(), "{\"projects\": [ broken");
        const auto first = test::await(store().load());
        QVERIFY(!first.catalog);
        // A later save writes a new catalog and leaves the copy alone.
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        QCOMPARE(readBytes(first.setAsideFile), QByteArray("{\"projects\": [ broken"));
        // A second damaged file within the same second gets a name of its own.
        writeBytes(catalogPath(), "second");
        const auto second = test::await(store().load());
        QVERIFY(!second.setAsideFile.isEmpty());
        QVERIFY(second.setAsideFile != first.setAsideFile);
        QCOMPARE(readBytes(second.setAsideFile), QByteArray("second"));
        QCOMPARE(readBytes(first.setAsideFile), QByteArray("{\"projects\": [ broken"));
        // Nothing more is set aside once the file is readable again.
        test::await(store().save(test::generatedCatalog(2, 1, 1)));
        const auto third = test::await(store().load());
        QVERIFY(third.catalog);
        QVERIFY(third.setAsideFile.isEmpty());
    }

    void leftoverTemporaryFileIsIgnored() {
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        writeBytes(catalogPath() + QStringLiteral(".tmp"), "{\"half");
        const auto loaded = test::await(store().load());
        QVERIFY(loaded.catalog);
        QCOMPARE(test::generationOf(*loaded.catalog), 1);
        test::await(store().save(test::generatedCatalog(2, 1, 1)));
        QVERIFY(!QFileInfo::exists(catalogPath() + QStringLiteral(".tmp")));
        QCOMPARE(test::generationOf(*test::await(store().load()).catalog), 2);
    }

    void recoverySnapshotLeavesCatalogAlone() {
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        const QByteArray before = readBytes(catalogPath());
        test::await(store().saveRecoverySnapshot(test::generatedCatalog(9, 1, 1)));
        QCOMPARE(readBytes(catalogPath()), before);
        const QString recovery =
            m_dataDirectory + QStringLiteral("/workspace-catalog.before-import.json");
        QCOMPARE(readBytes(recovery),
                 WorkspaceCatalogStore::serialize(test::generatedCatalog(9, 1, 1)));
        QVERIFY(!QFileInfo::exists(recovery + QStringLiteral(".tmp")));
    }

    void withoutDataDirectoryNothingHappens() {
        const WorkspaceCatalogStore nowhere([] { return QString(); });
        QVERIFY(!test::await(nowhere.load()).catalog);
        test::await(nowhere.save(WorkspaceCatalogSnapshot{})); // succeeds, writes nothing
        // A support directory that cannot be created (a file is in the way).
        writeBytes(m_support.path() + QStringLiteral("/blocked"), "x");
        const WorkspaceCatalogStore blocked(
            [path = m_support.path() + QStringLiteral("/blocked")] { return path; });
        QVERIFY(!blocked.dataDirectory());
        test::await(blocked.save(WorkspaceCatalogSnapshot{}));
    }

    void writeErrorsReachTheCaller() {
        // A directory where the catalog file should be: the rename over it fails.
        QVERIFY(QDir().mkpath(catalogPath() + QStringLiteral("/inside")));
        bool raised = false;
        try {
            test::await(store().save(WorkspaceCatalogSnapshot{}));
        } catch (const std::exception &) {
            raised = true;
        }
        QVERIFY(raised);
    }

    void defaultDirectoryFollowsPlatformServices() {
        PlatformServices::setApplicationSupportDirectoryProvider(
            [path = m_support.path()] { return path; });
        QCOMPARE(WorkspaceCatalogStore().dataDirectory(), m_dataDirectory);
        PlatformServices::setApplicationSupportDirectoryProvider({});
        // Tests point XDG_DATA_HOME at a private directory; the default lies inside it.
        QVERIFY(WorkspaceCatalogStore().dataDirectory()->startsWith(
            qEnvironmentVariable("XDG_DATA_HOME")));
    }
};

QTEST_GUILESS_MAIN(WorkspaceCatalogStoreTest)
#include "workspace_catalog_store_test.moc"
