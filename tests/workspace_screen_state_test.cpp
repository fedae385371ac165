/*
 * Drives a real workspace screen state over a temporary folder and checks what it holds in memory
 * against what reaches the catalog file. A test places the catalog it needs, builds the state,
 * awaits the load and then, where the password question matters, draws a frame by hand. The
 * dialogs are scripted and the keychain is in memory, so answers come at a moment the test picks.
 * Results on disk are checked by reading the file again, mostly through the catalog store's own
 * parser.
 */
#include "features/workspace/presentation/screen/workspace_screen_state.h"

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "support/catalog_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using namespace vantrel;

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file; tests that care
// whether the file is there ask QFile::exists instead.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The fixture members are shared by the tests but renewed around each run, data rows included. The
// state is not built in init, because each test first decides which catalog lies on disk and
// whether there is a keychain.
class WorkspaceScreenStateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_support;
    // Shared with the state under test: the state puts its questions to this object, and the test
    // reads the recorded requests and answers them.
    std::shared_ptr<test::ScriptedDialogs> m_dialogs;
    // Work the state has put off until after the next frame. It lives here and not in the state,
    // so a callback can outlast the state that queued it.
    QList<std::function<void()>> m_frameCallbacks;
    std::unique_ptr<WorkspaceScreenState> m_state;

    QString catalogPath() const {
        return m_support->path() + QStringLiteral("/Vantrel/workspace-catalog.json");
    }
    // The file object is closed when the helper returns, so the bytes are on disk before a
    // following load reads them.
    void placeCatalog(const QByteArray &bytes) {
        QDir(m_support->path()).mkpath(QStringLiteral("Vantrel"));
        QFile file(catalogPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void placeFixture(const QString &name) {
        placeCatalog(readFile(test::testDataDirectory() + QLatin1Char('/') + name));
    }

    // Catalog and local passwords share one temporary folder, captured by value so the stores do
    // not reach back into the fixture for it. The argument decides whether the in-memory keychain
    // reports itself available.
    void createState(bool keychainAvailable = true) {
        WorkspaceScreenState::Collaborators collaborators;
        const QString support = m_support->path();
        collaborators.catalogStore = WorkspaceCatalogStore([support] { return support; });
        collaborators.dialogs = m_dialogs;
        collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<WorkspaceCredentialStore>(
                std::make_shared<test::MemorySecureStore>(keychainAvailable)),
            std::make_shared<WorkspaceLocalPasswordStore>([support] { return support; }));
        // Only queues the callback; without a call to drawFrame nothing put off this way runs,
        // which lets a test look at the time before the first frame.
        collaborators.afterNextFrame = [this](std::function<void()> callback) {
            m_frameCallbacks.append(std::move(callback));
        };
        m_state = std::make_unique<WorkspaceScreenState>(std::move(collaborators));
    }
    void drawFrame() {
        // The list is emptied before the callbacks run, so one that asks for another frame lands
        // in a fresh list and waits for the next call, and the loop never walks a list that is
        // growing.
        const auto callbacks = std::exchange(m_frameCallbacks, {});
        for (const auto &callback : callbacks)
            callback();
    }

private slots:
    void init() {
        m_support = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_shared<test::ScriptedDialogs>();
        m_frameCallbacks.clear();
    }
    // The state goes first, while its dialogs and the temporary folder still exist; the folder
    // stays until the next init replaces it.
    void cleanup() {
        m_state.reset();
        m_dialogs.reset();
    }

    void firstStartAsksForTheStoreAfterTheFirstFrame_data() {
        QTest::addColumn<bool>("keychainAvailable");
        // An int column carries the optional mode: -1 means the question was put off, other values
        // are the enum's number.
        QTest::addColumn<int>("answer");
        QTest::newRow("set later") << true << -1;
        QTest::newRow("local chosen") << true << int(PasswordStorageMode::local);
        QTest::newRow("system chosen") << true << int(PasswordStorageMode::system);
        QTest::newRow("keychain unavailable, set later") << false << -1;
    }
    void firstStartAsksForTheStoreAfterTheFirstFrame() {
        QFETCH(bool, keychainAvailable);
        QFETCH(int, answer);
        createState(keychainAvailable);
        test::await(m_state->loadCatalog());
        QVERIFY(m_state->projects().isEmpty());
        QCOMPARE(m_state->companyName(), QStringLiteral("Orbelund"));
        QVERIFY(!m_state->globalPasswordStorage());
        QCOMPARE(m_state->keychainAvailable(), keychainAvailable);
        // The load alone asks nothing; the question waits for the frame drawn next.
        QVERIFY(m_dialogs->choiceRequests.isEmpty());

        drawFrame();
        QCOMPARE(m_dialogs->choiceRequests.size(), 1);
        QVERIFY(m_dialogs->choiceRequests.first().firstChoice);
        QCOMPARE(m_dialogs->choiceRequests.first().keychainAvailable, keychainAvailable);
        QVERIFY(!m_dialogs->choiceRequests.first().preselected);

        // -1 becomes an empty optional, and the cast to the enum is made only for a real mode.
        m_dialogs->answer(answer < 0 ? std::nullopt : std::optional(PasswordStorageMode(answer)));
        if (answer < 0) {
            QVERIFY(!m_state->globalPasswordStorage());
            QVERIFY(!QFile::exists(catalogPath()));
        } else {
            QCOMPARE(m_state->globalPasswordStorage(), std::optional(PasswordStorageMode(answer)));
            // The answer returns without a task to await, so the file is polled for while the
            // event loop runs.
            QTRY_VERIFY(QFile::exists(catalogPath()));
            const WorkspaceCatalogSnapshot saved =
                WorkspaceCatalogStore::parse(readFile(catalogPath()));
            QCOMPARE(saved.defaultPasswordStorage, std::optional(PasswordStorageMode(answer)));
            // With a mode chosen, asking for one again succeeds at once and opens no second
            // question: the count stays at 1.
            QVERIFY(test::await(m_state->ensurePasswordStorageChoice()));
            QCOMPARE(m_dialogs->choiceRequests.size(), 1);
        }
    }

    // Leaving (or any save) at once after the start, while the catalog is still being read,
    // keeps the file as it was instead of writing the empty start over it.
    void savingBeforeTheCatalogIsReadKeepsTheFile_data() {
        QTest::addColumn<bool>("leaving");
        QTest::newRow("leaving") << true;
        QTest::newRow("a save") << false;
    }
    // Checks both ways of writing early, shutting down and plain saving, against a load that is
    // provably unfinished. The file must keep its exact bytes in both cases.
    void savingBeforeTheCatalogIsReadKeepsTheFile() {
        QFETCH(bool, leaving);
        placeFixture(QStringLiteral("sample_catalog.json"));
        const QByteArray before = readFile(catalogPath());
        createState();
        // The read runs on the worker threads; they are held until the save has been asked
        // for, so that the read cannot finish first however fast it is.
        QThreadPool *workers = QThreadPool::globalInstance();
        const int threads = workers->maxThreadCount();
        // With one thread allowed and that thread blocked on the semaphore, the catalog read has
        // to wait in the pool's queue.
        workers->setMaxThreadCount(1);
        QSemaphore held;
        workers->start([&held] { held.acquire(); });
        // Also covers a check that fails before the timer fires: without this release, waitForDone
        // would block for good. It is declared after the semaphore and so runs before it is
        // destroyed, while the worker may still refer to it. A second release after the timer's
        // merely leaves a spare permit.
        const auto release = qScopeGuard([&] {
            held.release();
            workers->waitForDone();
            workers->setMaxThreadCount(threads);
        });
        QCoro::Task<void> loading = m_state->loadCatalog();
        QVERIFY(!m_state->loaded());
        // Context for the timer: when the test returns early this object is gone first, so the
        // callback cannot touch a destroyed semaphore.
        QObject releaser;
        // Fires inside the event loop of the await below, that is, after the save or shutdown has
        // been asked for.
        QTimer::singleShot(50, &releaser, [&held] { held.release(); });
        if (leaving)
            QVERIFY(test::await(m_state->shutDown()));
        else
            test::await(m_state->saveCatalog());
        // The load task is finished in both rows, before the file is compared, so no read is left
        // running.
        test::await(std::move(loading));
        QCOMPARE(readFile(catalogPath()), before);
        if (leaving)
            return;
        // The workspace arrived, and the next save writes it.
        QCOMPARE(m_state->projects().size(), 2);
        test::await(m_state->saveCatalog());
        QCOMPARE(WorkspaceCatalogStore::parse(readFile(catalogPath())).projects.size(), 2);
    }

    void loadRepairsLeftOverRuns() {
        placeFixture(QStringLiteral("sample_catalog.json"));
        const QByteArray before = readFile(catalogPath());
        createState();
        test::await(m_state->loadCatalog());
        drawFrame();
        // The sample already records a storage mode, so even a drawn frame brings no question.
        QVERIFY(m_dialogs->choiceRequests.isEmpty());
        QCOMPARE(m_state->globalPasswordStorage(), std::optional(PasswordStorageMode::local));
        QCOMPARE(m_state->selectedProjectId(), QStringLiteral("prestige-sample"));

        const QList<WorkspaceRunInstance> runs = m_state->runs();
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs[0].status, RunInstanceStatus::stopped);
        QCOMPARE(runs[0].scenarioName, std::optional(QStringLiteral("新会员入会审核")));
        QCOMPARE(runs[1].status, RunInstanceStatus::preparing);
        QCOMPARE(runs[2].status, RunInstanceStatus::stopped);
        // A run can have no scenario name; that is an empty optional, not an empty text.
        QCOMPARE(runs[2].scenarioName, std::optional<QString>());
        // The preparing run is kept as stored but belongs to no launch here: nothing waits on it.
        QVERIFY(!m_state->hasActiveWorkspaceRuns());
        // Nothing is written at start.
        QCOMPARE(readFile(catalogPath()), before);
        // The repaired runs reach the file with the next save.
        test::await(m_state->saveCatalog());
        const WorkspaceCatalogSnapshot saved =
            WorkspaceCatalogStore::parse(readFile(catalogPath()));
        QCOMPARE(saved.projects.first().runs().first().status, RunInstanceStatus::stopped);
        QCOMPARE(saved.projects.first().runs().at(1).status, RunInstanceStatus::preparing);
    }

    // Broken content counts as a first start: no projects, one notice that mentions a name
    // beginning with workspace-catalog.unreadable-, and the storage question after the frame.
    void unreadableCatalogStartsEmptyWithANotice() {
        placeCatalog("{ not json");
        createState();
        test::await(m_state->loadCatalog());
        QVERIFY(m_state->projects().isEmpty());
        QCOMPARE(m_state->messageSerial(), 1);
        QVERIFY(m_state->message().contains(QStringLiteral("workspace-catalog.unreadable-")));
        drawFrame();
        QCOMPARE(m_dialogs->choiceRequests.size(), 1);
    }

    // Switching projects clears the query and picks new selections, but the section stays. The
    // second project has nothing to select, so its ids are empty texts.
    void selectingAProjectResetsTheSelection() {
        placeFixture(QStringLiteral("sample_catalog.json"));
        createState();
        test::await(m_state->loadCatalog());
        QCOMPARE(m_state->selectedEnvironmentId(), QStringLiteral("demo"));
        QCOMPARE(m_state->selectedScenarioId(), QStringLiteral("member-onboarding"));
        QCOMPARE(m_state->selectedAccountId(), QStringLiteral("member-auditor"));
        QCOMPARE(m_state->selectedRunId(), QStringLiteral("instance-3"));
        m_state->selectSection(WorkspaceSection::accounts);
        m_state->setQuery(QStringLiteral("admin"));

        m_state->selectProjectById(QStringLiteral("project-eclair"));
        QCOMPARE(m_state->selectedProjectId(), QStringLiteral("project-eclair"));
        QCOMPARE(m_state->query(), QString());
        QCOMPARE(m_state->section(), WorkspaceSection::accounts);
        QCOMPARE(m_state->selectedScenarioId(), QString());
        QCOMPARE(m_state->selectedAccountId(), QString());
        QCOMPARE(m_state->selectedRunId(), QString());
        // No default environment recorded: the first one.
        QCOMPARE(m_state->selectedEnvironmentId(), QStringLiteral("environment-e1"));
        QCOMPARE(m_state->sectionListCount(), 0);

        // Going back selects the same run as after the load, and the repaired status is still
        // there although nothing was saved in between.
        m_state->selectProjectById(QStringLiteral("prestige-sample"));
        QCOMPARE(m_state->selectedRunId(), QStringLiteral("instance-3"));
        QCOMPARE(m_state->runs().first().status, RunInstanceStatus::stopped);
    }

    // Without projects the request is ignored and the section stays at scenarios.
    void sectionsNeedProjects() {
        createState();
        test::await(m_state->loadCatalog());
        m_state->selectSection(WorkspaceSection::runs);
        QCOMPARE(m_state->section(), WorkspaceSection::scenarios);
    }

    void choosingAnEnvironmentSavesIt() {
        placeFixture(QStringLiteral("sample_catalog.json"));
        createState();
        test::await(m_state->loadCatalog());
        const QByteArray before = readFile(catalogPath());

        // An environment of another project changes nothing and saves nothing.
        const WorkspaceEnvironment foreign{
            QStringLiteral("environment-e1"), QStringLiteral("QA"), EnvironmentKind::test, {}, {}};
        test::await(m_state->selectEnvironment(foreign));
        QCOMPARE(m_state->selectedEnvironmentId(), QStringLiteral("demo"));
        QCOMPARE(readFile(catalogPath()), before);

        // Taken as a copy, so it can be passed again later whatever the selection does to the
        // project it came from.
        const WorkspaceEnvironment local =
            *m_state->projects().first().environmentById(QStringLiteral("local"));
        test::await(m_state->selectEnvironment(local));
        QCOMPARE(m_state->selectedEnvironmentId(), QStringLiteral("local"));
        WorkspaceCatalogSnapshot saved = WorkspaceCatalogStore::parse(readFile(catalogPath()));
        QCOMPARE(saved.projects.first().defaultEnvironmentId(),
                 std::optional(QStringLiteral("local")));

        // The current one again still saves.
        QFile::remove(catalogPath());
        test::await(m_state->selectEnvironment(local));
        QVERIFY(QFile::exists(catalogPath()));
    }

    // Starts six saves without waiting between them, each after a rename, so later ones are asked
    // for while earlier ones may still be writing. Only the end is fixed: the file holds
    // Generation 6 with its 400 runs, and no temporary file remains. Whether a middle generation
    // was ever written is left open.
    void savesNeverOverlapAndEndWithTheNewest() {
        placeCatalog(WorkspaceCatalogStore::serialize(test::generatedCatalog(0, 6, 400)));
        createState();
        test::await(m_state->loadCatalog());
        std::vector<QCoro::Task<void>> saves;
        for (int generation = 1; generation <= 6; ++generation) {
            // A copy, since the project it is read from is replaced in the next statement.
            const WorkspaceProject current = *m_state->projectOrNull();
            m_state->replaceCurrentProject(
                WorkspaceProject(current.id(), QStringLiteral("Generation %1").arg(generation),
                                 current.description(), current.environments(), current.accounts(),
                                 current.scenarios(), current.defaultEnvironmentId(),
                                 current.passwordStoragePreference(), current.runs()));
            saves.push_back(m_state->saveCatalog());
        }
        for (QCoro::Task<void> &save : saves)
            test::await(std::move(save), 60000);
        const WorkspaceCatalogSnapshot saved =
            WorkspaceCatalogStore::parse(readFile(catalogPath()));
        QCOMPARE(saved.projects.first().name(), QStringLiteral("Generation 6"));
        QCOMPARE(saved.projects.first().runs().size(), 400);
        QVERIFY(!QFile::exists(catalogPath() + QStringLiteral(".tmp")));
    }

    // The question is already open when the state is disposed, so the late answer arrives at an
    // object that still exists but must neither take the mode over nor write it.
    void aChoiceAnsweredAfterDisposalChangesNothing() {
        createState();
        test::await(m_state->loadCatalog());
        drawFrame();
        QCOMPARE(m_dialogs->choiceRequests.size(), 1);
        m_state->dispose();
        m_dialogs->answer(PasswordStorageMode::local);
        QVERIFY(!m_state->globalPasswordStorage());
        QVERIFY(!QFile::exists(catalogPath()));
    }

    // Here the state itself is destroyed while its callback is still queued; drawing the frame
    // must find that out and ask nothing.
    void screenGoneBeforeTheFrame() {
        createState();
        test::await(m_state->loadCatalog());
        m_state.reset();
        drawFrame();
        QVERIFY(m_dialogs->choiceRequests.isEmpty());
    }

    void deletingTheLastProjectReturnsToTheFirstStart() {
        placeCatalog(WorkspaceCatalogStore::serialize(test::generatedCatalog(1, 1, 0)));
        createState();
        test::await(m_state->loadCatalog());
        m_state->selectSection(WorkspaceSection::accounts);
        // Not awaited yet: the task runs up to its question and stops there, so the request can be
        // checked and confirmed before the deletion is awaited.
        QCoro::Task<void> deleting = m_state->editing()->deleteProject();
        QCOMPARE(m_dialogs->projectDeletionRequests.size(), 1);
        QVERIFY(m_dialogs->projectDeletionRequests.first().second);
        m_dialogs->confirm(true);
        test::await(std::move(deleting));
        QVERIFY(!m_state->hasProjects());
        QCOMPARE(m_state->section(), WorkspaceSection::scenarios);
        QVERIFY(m_state->selectedProjectId().isEmpty());
        QCOMPARE(m_state->projectList()->count(), 0);
        QVERIFY(WorkspaceCatalogStore::parse(readFile(catalogPath())).projects.isEmpty());
    }

    void aboutGoesThroughTheDialogs() {
        createState();
        test::await(m_state->showAboutLegalDialog());
        QCOMPARE(m_dialogs->aboutShown, 1);
    }
};

// The test class is declared in this source file, so its generated meta-object code has to be
// included here, after the class.
QTEST_MAIN(WorkspaceScreenStateTest)
#include "workspace_screen_state_test.moc"
