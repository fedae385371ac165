// The run operations of the screen: launching templates with their checks and passwords,
// stopping, deleting and clearing runs, and the run notes with their delayed save. The screen
// state is the real one over a catalog in a temporary directory; the dialogs are scripted and
// the browsers are a runner that fails on request.

#include "features/workspace/presentation/screen/workspace_screen_state.h"

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "support/fake_browser_runner.h"
#include "support/memory_secure_store.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

// The secret reference is built from the id, so account a1 points at "vantrel/test/a1". init()
// writes passwords under exactly those keys; changing the prefix here without changing it there
// leaves the accounts marked as configured but with nothing to read.
WorkspaceAccount account(const QString &id, bool withPassword, bool shared = false) {
    WorkspaceAccount result;
    result.id = id;
    result.role = QStringLiteral("Role ") + id;
    result.displayName = QStringLiteral("Name ") + id;
    result.department = QStringLiteral("Dept");
    result.entryPath = QStringLiteral("/login");
    result.username = QStringLiteral("user-") + id;
    result.allowSharedLease = shared;
    if (withPassword) {
        result.credentialConfigured = true;
        result.secretRef = QStringLiteral("vantrel/test/") + id;
    }
    return result;
}

// The account ids are taken as given and not checked against any account list, which lets a
// template name an account that does not exist. Their order becomes the role order, and the
// leftover-windows test depends on it.
WorkspaceScenario scenario(const QString &id, const QStringList &accountIds) {
    WorkspaceScenario result;
    result.id = id;
    result.name = QStringLiteral("Template ") + id;
    result.estimatedMinutes = 10;
    for (const QString &accountId : accountIds)
        result.roles.append({accountId, true, std::nullopt});
    return result;
}

// The status is a parameter, so despite the name the result need not be finished: foreignRun()
// builds a preparing run from it. Every run made here starts with a duration of 5'000'000
// microseconds, a value the closing test later expects to find untouched.
WorkspaceRunInstance finishedRun(const QString &id, RunInstanceStatus status) {
    WorkspaceRunInstance run;
    run.id = id;
    run.scenarioId = QStringLiteral("review");
    run.scenarioName = QStringLiteral("Template review");
    run.environmentId = QStringLiteral("env");
    // All stored runs name a1, the account that is held exclusively. Tests still launch "review",
    // which needs a1, so neither the finished runs nor the foreign preparing one may count as
    // occupying it.
    run.accountIds = {QStringLiteral("a1")};
    run.status = status;
    run.startedAt = *WorkspaceDateTime::parse(QStringLiteral("2026-08-13T09:30:00.000"));
    run.duration = Microseconds(5'000'000);
    return run;
}

// A run that another copy of the app started, still preparing.
WorkspaceRunInstance foreignRun() {
    WorkspaceRunInstance run = finishedRun(QStringLiteral("instance-foreign"),
                                           RunInstanceStatus::preparing);
    run.scenarioId = QStringLiteral("board");
    // Together with the preparing status this makes a run that looks active but that this process
    // must not stop or count as its own launch. The stop, closing and delete tests each rely on
    // that combination.
    run.ownedByApp = false;
    return run;
}

// What an open notes editor does when the app asks for its text: saves it through the
// controller and says whether that worked.
QCoro::Task<bool> savedThrough(std::function<QCoro::Task<void>(QString)> save, QString text) {
    try {
        co_await save(std::move(text));
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

// One project: a1 held exclusively, a2 shared, a3 without a password; templates that share
// a1 (review, audit), one that shares only the shared account (board), one naming an account
// that no longer exists (with-gone) and one with an account without a password (missing).
WorkspaceCatalogSnapshot catalog() {
    const WorkspaceEnvironment environment{QStringLiteral("env"), QStringLiteral("Demo"),
                                           EnvironmentKind::demo,
                                           QStringLiteral("http://127.0.0.1:9/"),
                                           QStringLiteral("/login")};
    const QList<WorkspaceAccount> accounts{account(QStringLiteral("a1"), true),
                                           account(QStringLiteral("a2"), true, true),
                                           account(QStringLiteral("a3"), false)};
    const QList<WorkspaceScenario> scenarios{
        scenario(QStringLiteral("review"), {QStringLiteral("a1"), QStringLiteral("a2")}),
        scenario(QStringLiteral("audit"), {QStringLiteral("a1")}),
        scenario(QStringLiteral("board"), {QStringLiteral("a2")}),
        scenario(QStringLiteral("with-gone"),
                 {QStringLiteral("a1"), QStringLiteral("account-deleted"), QStringLiteral("a2")}),
        scenario(QStringLiteral("missing"), {QStringLiteral("a3"), QStringLiteral("a2")}),
    };
    WorkspaceCatalogSnapshot result;
    // The project follows this global setting, so the passwords are looked up through the
    // credential store that init() fills, which is how the launch test gets to see "pw1" and
    // "pw2".
    result.defaultPasswordStorage = PasswordStorageMode::system;
    // The three stored runs are the baseline for the counts in the tests: 3 when nothing was
    // launched, 4 after one recorded launch, and 2 that "Clear finished" may remove (stopped and
    // failed, but not the foreign one).
    result.projects.append(WorkspaceProject(
        QStringLiteral("p"), QStringLiteral("Project"), QString(), {environment}, accounts,
        scenarios, environment.id, ProjectPasswordStoragePreference::followGlobal,
        {finishedRun(QStringLiteral("instance-stopped"), RunInstanceStatus::stopped),
         finishedRun(QStringLiteral("instance-failed"), RunInstanceStatus::failed),
         foreignRun()}));
    return result;
}

} // namespace

class RunsControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_support;
    // The catalog stores hold a lambda that reads this member whenever they need the directory, so
    // it has to be set before the first save or load in init().
    QString m_storeDirectory;
    std::shared_ptr<test::ScriptedDialogs> m_dialogs;
    // Shared with the screen state, so a test can hold, fail or release launches and read what was
    // requested while the controller is using the same object.
    std::shared_ptr<test::FakeBrowserRunner> m_runner;
    std::shared_ptr<test::MemorySecureStore> m_secureStore;
    std::unique_ptr<WorkspaceScreenState> m_state;
    // The time the controller sees. init() installs a clock that reads this member on each call,
    // so assigning a new value moves time forward for the running controller and makes durations
    // exact.
    WorkspaceDateTime m_now;

    // Has to be the place where the store writes its file under the directory it is given. Both
    // reading back and failSaves() depend on it; with a wrong path, failSaves() would block
    // nothing.
    QString catalogPath() const {
        return m_support->path() + QStringLiteral("/Vantrel/workspace-catalog.json");
    }
    // Reads the file afresh on every call, so it can be polled until a save has landed. When the
    // file cannot be opened, as when failSaves() has put a folder in its place, the result is an
    // empty snapshot and not an error.
    WorkspaceCatalogSnapshot savedCatalog() const {
        QFile file(catalogPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return WorkspaceCatalogStore::parse(file.readAll());
    }
    QList<WorkspaceRunInstance> savedRuns() const {
        const WorkspaceCatalogSnapshot saved = savedCatalog();
        // An unreadable catalog has no projects, and first() on an empty list is not allowed; the
        // check makes that case an empty run list instead.
        return saved.projects.isEmpty() ? QList<WorkspaceRunInstance>()
                                        : saved.projects.first().runs();
    }
    // The run as it is on disk, in contrast to liveRun(), which reads the screen state. Comparing
    // the two is how the tests tell a change in memory from one that was written. Callers that
    // dereference the result directly rely on the run being in the file.
    std::optional<WorkspaceRunInstance> savedRun(const QString &id) const {
        for (const WorkspaceRunInstance &run : savedRuns()) {
            if (run.id == id)
                return run;
        }
        return std::nullopt;
    }
    // A folder where the catalog file belongs makes every save fail.
    void failSaves(bool fail) {
        // The file has to go first, since a folder cannot be created where a file of that name
        // exists. This also discards the saved content: until failSaves(false) and a later
        // successful save, savedRuns() is empty. A QVERIFY that fails in here marks the test as
        // failed but returns only from this helper.
        if (fail) {
            QFile::remove(catalogPath());
            QVERIFY(QDir().mkpath(catalogPath()));
        } else {
            // rmdir removes only an empty folder, so this fails if anything was written inside it.
            // The catalog file is not brought back here; the next save writes it again.
            QVERIFY(QDir().rmdir(catalogPath()));
        }
    }
    // The controller belongs to the screen state, so the reference is good only between init() and
    // cleanup() and must not be kept beyond a test.
    RunsController &runs() { return *m_state->runsController(); }
    // Needs at least one launch to have reached the runner, because last() on an empty list is not
    // allowed. It gives the latest launch, so tests that launch twice keep the first id in a
    // variable.
    QString lastRunId() const { return m_runner->launches.last().runId; }
    // Returns a copy of the run as it is at this moment. After a stop or an edit it has to be
    // called again; an earlier copy keeps the old status.
    std::optional<WorkspaceRunInstance> liveRun(const QString &id) {
        for (const WorkspaceRunInstance &run : m_state->runs()) {
            if (run.id == id)
                return run;
        }
        return std::nullopt;
    }
    // The trailing underscore is needed because "template" is a C++ keyword. An unknown id gives
    // an empty optional, and the catalog must already be loaded, since the project pointer is
    // dereferenced unchecked.
    std::optional<WorkspaceScenario> template_(const QString &id) {
        return m_state->projectOrNull()->scenarioById(id);
    }
    // Launches the template and waits until the launch has ended.
    void launch(const QString &scenarioId) {
        // Suits only launches that end on their own. When a dialog opens or the runner holds the
        // launch, the task cannot finish before the test answers or releases it, so those tests
        // keep the task in a variable and await it last.
        test::await(runs().startPrototypeRun(template_(scenarioId)));
    }

private slots:
    // The order matters: passwords and catalog must be stored before loadCatalog() reads them, and
    // the clock is replaced before any run can take a time from it.
    void init() {
        m_support = std::make_unique<QTemporaryDir>();
        m_storeDirectory = m_support->path();
        m_dialogs = std::make_shared<test::ScriptedDialogs>();
        m_runner = std::make_shared<test::FakeBrowserRunner>();
        m_secureStore = std::make_shared<test::MemorySecureStore>();
        test::await(m_secureStore->write(QStringLiteral("vantrel/test/a1"), QStringLiteral("pw1")));
        test::await(m_secureStore->write(QStringLiteral("vantrel/test/a2"), QStringLiteral("pw2")));
        // A separate store object over the same directory writes the starting catalog, so
        // loadCatalog() below goes through the real file and not through data handed over in
        // memory.
        test::await(WorkspaceCatalogStore([this] { return m_storeDirectory; }).save(catalog()));

        WorkspaceScreenState::Collaborators collaborators;
        collaborators.catalogStore = WorkspaceCatalogStore([this] { return m_storeDirectory; });
        collaborators.dialogs = m_dialogs;
        collaborators.browserRunner = m_runner;
        // The local password store gets its own copy of the path, so its lambda depends neither on
        // this object nor on the temporary directory object.
        const QString support = m_support->path();
        collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<WorkspaceCredentialStore>(m_secureStore),
            std::make_shared<WorkspaceLocalPasswordStore>([support] { return support; }));
        m_state = std::make_unique<WorkspaceScreenState>(std::move(collaborators));
        m_now = *WorkspaceDateTime::parse(QStringLiteral("2026-12-16T10:00:00.000"));
        // Without a fixed clock the duration checks could not compare exact values such as
        // 90'250'000 microseconds.
        runs().setClock([this] { return m_now; });
        test::await(m_state->loadCatalog());
    }
    // The screen state goes first because it works with the runner and the dialogs; the test's own
    // references to those are released after it. The temporary directory stays until the next
    // init() replaces it.
    void cleanup() {
        m_state.reset();
        m_runner.reset();
        m_dialogs.reset();
    }

    // Follows one launch through all its effects: the request to the runner, the run in memory,
    // the selection and state of the screen, and finally the file.
    void launchRecordsARunningRunAndSaves() {
        launch(QStringLiteral("review"));
        QCOMPARE(m_runner->launches.size(), 1);
        const test::FakeBrowserRunner::Launch &started = m_runner->launches.first();
        QCOMPARE(started.projectId, QStringLiteral("p"));
        QCOMPARE(started.environment.id, QStringLiteral("env"));
        QCOMPARE(started.passwords.value(QStringLiteral("a1")), QStringLiteral("pw1"));
        QCOMPARE(started.passwords.value(QStringLiteral("a2")), QStringLiteral("pw2"));
        // Generated ids are "instance-" and exactly 13 digits, so they cannot collide with the
        // stored ids such as "instance-stopped".
        QVERIFY(QRegularExpression(QStringLiteral("^instance-\\d{13}$"))
                    .match(started.runId)
                    .hasMatch());

        const std::optional<WorkspaceRunInstance> run = liveRun(started.runId);
        QVERIFY(run);
        // New runs go to the front of the list. Other tests build on this when they read
        // savedRuns().first() as the run just launched.
        QCOMPARE(m_state->runs().first().id, started.runId);
        QCOMPARE(run->status, RunInstanceStatus::running);
        QCOMPARE(run->scenarioName, std::optional<QString>(QStringLiteral("Template review")));
        QCOMPARE(run->accountIds, (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
        QCOMPARE(run->processId, m_runner->processId);
        QCOMPARE(run->sessions.size(), 2);
        QVERIFY(run->ownedByApp);
        QCOMPARE(m_state->selectedRunId(), started.runId);
        QCOMPARE(m_state->selectedScenarioId(), QStringLiteral("review"));
        QCOMPARE(m_state->runState(), PrototypeRunState::running);
        QVERIFY(m_state->activeScenarioIds().contains(QStringLiteral("review")));
        QVERIFY(!m_state->launchOverlayVisible());
        QVERIFY(runs().holdsBrowsersOf(started.runId));
        // Three stored runs plus the new one. The check polls, so it also holds when the file is
        // written only after the launch has returned.
        QTRY_COMPARE(savedRuns().size(), 4);
        QCOMPARE(savedRuns().first().status, RunInstanceStatus::running);
        QVERIFY(m_dialogs->missingCredentialRequests == 0);
    }

    void whileStartingTheOverlayShowsAndASecondLaunchDoesNothing() {
        // The runner keeps the launch pending until release(), which gives the test time to look
        // at the state in between.
        m_runner->holdLaunches = true;
        // Selecting "audit" and ticking "review" first makes the effects of the launch visible: it
        // has to move the selection to "review" and remove its tick. Without this setup the checks
        // below could pass with nothing having changed.
        m_state->selectScenarioById(QStringLiteral("audit"));
        m_state->setCheckedScenarios({QStringLiteral("review")});
        auto first = runs().startPrototypeRun(template_(QStringLiteral("review")));
        QTRY_COMPARE(m_runner->launches.size(), 1);
        QVERIFY(m_state->launchOverlayVisible());
        QCOMPARE(m_state->launchRoleCount(), 2);
        QCOMPARE(m_state->selectedScenarioId(), QStringLiteral("review"));
        QVERIFY(!m_state->checkedScenarioIds().contains(QStringLiteral("review")));
        QCOMPARE(m_state->runState(), PrototypeRunState::starting);
        QVERIFY(m_state->activeScenarioIds().contains(QStringLiteral("review")));

        // Awaiting this while the first launch is still held shows that the second call returns at
        // once. If it waited for the first, the test would hang here, because release() comes
        // later.
        test::await(runs().startPrototypeRun(template_(QStringLiteral("review"))));
        QCOMPARE(m_runner->launches.size(), 1);

        m_runner->release();
        test::await(std::move(first));
        QVERIFY(!m_state->launchOverlayVisible());
        // A running template is not launched again either.
        launch(QStringLiteral("review"));
        QCOMPARE(m_runner->launches.size(), 1);
    }

    void occupiedAccountsRefuseUntilTheRunStops_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("refused");
        QTest::newRow("shares the exclusive account") << "audit" << true;
        QTest::newRow("shares only the shared account") << "board" << false;
    }
    // "review" holds a1 and a2. "audit" needs a1, which is exclusive, and is refused; "board"
    // needs only a2, which allows a shared lease, and starts beside it. After the stop a1 is free
    // again, and the same refused launch goes through.
    void occupiedAccountsRefuseUntilTheRunStops() {
        QFETCH(QString, second);
        QFETCH(bool, refused);
        launch(QStringLiteral("review"));
        const QString firstRun = lastRunId();
        // The serial grows with each message, so comparing it with the value from before proves
        // that exactly one notice was given, which the text alone could not show.
        const int messages = m_state->messageSerial();
        launch(second);
        QCOMPARE(m_runner->launches.size(), refused ? 1 : 2);
        if (!refused)
            return;
        QCOMPARE(m_state->messageSerial(), messages + 1);
        QCOMPARE(m_state->message(),
                 QStringLiteral("An account in this template is already occupied by another run."));
        QVERIFY(!m_state->launchOverlayVisible());

        auto stopping = runs().stopSelectedInstance(firstRun);
        // The stop asks first. Waiting for the request makes sure that the question is open when
        // confirm() answers it.
        QTRY_COMPARE(m_dialogs->stopRequests.size(), 1);
        m_dialogs->confirm(true);
        test::await(std::move(stopping));
        launch(second);
        QCOMPARE(m_runner->launches.size(), 2);
    }

    // The template names three accounts, of which one does not exist. The runner gets the two it
    // can open, while the run keeps all three ids, and the stop question therefore also counts 3.
    void aDeletedAccountIsLeftOutOfTheLaunchButNotOutOfTheRun() {
        launch(QStringLiteral("with-gone"));
        QCOMPARE(m_runner->launches.size(), 1);
        QStringList launched;
        for (const WorkspaceAccount &role : m_runner->launches.first().accounts)
            launched.append(role.id);
        QCOMPARE(launched, (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
        QCOMPARE(liveRun(lastRunId())->accountIds.size(), 3);

        auto stopping = runs().stopPrototypeRun();
        QTRY_COMPARE(m_dialogs->stopRequests.size(), 1);
        QCOMPARE(m_dialogs->stopRequests.first(), 3);
        m_dialogs->confirm(false);
        test::await(std::move(stopping));
        // Declining must leave both sides alone: the runner was asked to stop nothing, and the run
        // still counts as running.
        QVERIFY(m_runner->stopped.isEmpty());
        QCOMPARE(liveRun(lastRunId())->status, RunInstanceStatus::running);
    }

    void aMissingPasswordAsksBeforeLaunching_data() {
        QTest::addColumn<bool>("launchAnyway");
        QTest::newRow("cancel") << false;
        QTest::newRow("launch anyway") << true;
    }
    // The template has a3, which has no password, and a2, which has one. The question comes before
    // the runner is reached, so cancelling leaves the launch list empty.
    void aMissingPasswordAsksBeforeLaunching() {
        QFETCH(bool, launchAnyway);
        auto launching = runs().startPrototypeRun(template_(QStringLiteral("missing")));
        QTRY_COMPARE(m_dialogs->missingCredentialRequests, 1);
        // The overlay is gone while the question is open.
        QVERIFY(!m_state->launchOverlayVisible());
        QCOMPARE(m_state->runState(), PrototypeRunState::idle);
        m_dialogs->confirm(launchAnyway);
        test::await(std::move(launching));
        QVERIFY(!m_state->launchOverlayVisible());
        if (!launchAnyway) {
            QVERIFY(m_runner->launches.isEmpty());
            QCOMPARE(m_state->runState(), PrototypeRunState::idle);
            return;
        }
        QCOMPARE(m_runner->launches.size(), 1);
        QCOMPARE(m_runner->launches.first().accounts.size(), 2);
        // a3 is launched without an entry in the password map; it is neither left out of the
        // accounts nor given an empty password.
        QCOMPARE(m_runner->launches.first().passwords,
                 (QHash<QString, QString>{{QStringLiteral("a2"), QStringLiteral("pw2")}}));
        QCOMPARE(m_state->runState(), PrototypeRunState::running);
    }

    void aFailedLaunchRecordsNothingAndSaysWhy_data() {
        // The enum travels through the data table as an int and is cast back in the test, so the
        // type needs no registration with Qt's meta-type system.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no browser") << int(BrowserRunFailure::browserNotFound)
                                    << "No Google Chrome or Chromium was found on this computer.";
        QTest::newRow("exited early") << int(BrowserRunFailure::exitedBeforeDevTools)
                                      << "A role window closed before it was ready.";
        QTest::newRow("no page") << int(BrowserRunFailure::noPageTarget)
                                 << "A role window opened no page in time.";
    }
    // The message is a fixed first line, a line break and then the reason for the given failure.
    // Apart from that the launch must leave no trace: still three runs, no overlay and no active
    // template.
    void aFailedLaunchRecordsNothingAndSaysWhy() {
        QFETCH(int, failure);
        QFETCH(QString, reason);
        m_runner->failure = BrowserRunFailure(failure);
        launch(QStringLiteral("review"));
        QCOMPARE(m_state->message(),
                 QStringLiteral("Chrome could not be launched. Install Google Chrome or Chromium "
                                "first.\n") +
                     reason);
        QCOMPARE(m_state->runs().size(), 3);
        QCOMPARE(m_state->runState(), PrototypeRunState::idle);
        QVERIFY(!m_state->launchOverlayVisible());
        QVERIFY(!m_state->activeScenarioIds().contains(QStringLiteral("review")));
    }

    // The notice names the role by its display name, or by its role where it has none.
    void anEntryThatIsNoWebAddressIsNamed_data() {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("named");
        QTest::newRow("display name") << "Grace Hopper"
                                      << "Grace Hopper";
        QTest::newRow("no display name") << ""
                                         << "Role a2";
    }
    void anEntryThatIsNoWebAddressIsNamed() {
        QFETCH(QString, displayName);
        QFETCH(QString, named);
        WorkspaceCatalogSnapshot snapshot = catalog();
        WorkspaceProject project = snapshot.projects.first();
        QList<WorkspaceAccount> accounts = project.accounts();
        for (WorkspaceAccount &account : accounts) {
            if (account.id == QLatin1String("a2")) {
                account.displayName = displayName;
                account.role = QStringLiteral("Role a2");
            }
        }
        snapshot.projects[0] = project.copyWith({.accounts = accounts});
        test::await(WorkspaceCatalogStore([this] { return m_storeDirectory; }).save(snapshot));
        test::await(m_state->loadCatalog());
        m_runner->nonWebEntryAccountId = QStringLiteral("a2");
        launch(QStringLiteral("review"));
        QCOMPARE(m_state->message(),
                 QStringLiteral("The entry path of %1 is not a web address.").arg(named));
        QCOMPARE(m_state->runState(), PrototypeRunState::idle);
        QVERIFY(!m_state->launchOverlayVisible());
    }

    void windowsOfAnEarlierStartCloseOnlyWhenTheUserAgrees_data() {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("survive");
        QTest::newRow("cancel") << false << false;
        QTest::newRow("close and launch") << true << false;
        QTest::newRow("still open after closing") << true << true;
    }
    // The first attempt reaches the runner and is turned away because of the leftover windows;
    // only then is the user asked. Agreeing closes them and makes a second attempt, so the runner
    // sees 1 launch after a cancel and 2 after consent.
    void windowsOfAnEarlierStartCloseOnlyWhenTheUserAgrees() {
        QFETCH(bool, agree);
        QFETCH(bool, survive);
        // Browsers of an earlier start hold the profiles of both roles of the template.
        m_runner->leftoverAccountIds = {QStringLiteral("a2"), QStringLiteral("a1")};
        m_runner->leftoversSurviveClosing = survive;
        const int messages = m_state->messageSerial();
        auto launching = runs().startPrototypeRun(template_(QStringLiteral("review")));
        QTRY_COMPARE(m_dialogs->leftoverRequests.size(), 1);
        // The roles in role order; nothing is closed while the question is open, and the
        // overlay is gone.
        QCOMPARE(m_dialogs->leftoverRequests.first(),
                 (QStringList{QStringLiteral("Role a1"), QStringLiteral("Role a2")}));
        QVERIFY(m_runner->closedLeftovers.isEmpty());
        QVERIFY(!m_state->launchOverlayVisible());
        QCOMPARE(m_state->runState(), PrototypeRunState::idle);
        m_dialogs->confirm(agree);
        test::await(std::move(launching));
        QVERIFY(!m_state->launchOverlayVisible());
        // Also holds when the windows survive closing: the second failure ends the launch with a
        // message and does not ask again, which would otherwise go round in a loop.
        QCOMPARE(m_dialogs->leftoverRequests.size(), 1);
        if (!agree) {
            QVERIFY(m_runner->closedLeftovers.isEmpty());
            QCOMPARE(m_runner->launches.size(), 1);
            // Cancelling is the user's own choice, so it gives no error notice; the serial stays
            // where it was.
            QCOMPARE(m_state->messageSerial(), messages);
            QCOMPARE(m_state->runs().size(), 3);
            QCOMPARE(m_state->runState(), PrototypeRunState::idle);
            return;
        }
        // Closed for the launch's accounts, then launched again.
        QCOMPARE(m_runner->closedLeftovers,
                 (QList<QStringList>{{QStringLiteral("a1"), QStringLiteral("a2")}}));
        QCOMPARE(m_runner->launches.size(), 2);
        if (survive) {
            QCOMPARE(m_state->message(),
                     QStringLiteral("Chrome could not be launched. Install Google Chrome or "
                                    "Chromium first.\nA role window from an earlier start could "
                                    "not be closed."));
            QCOMPARE(m_state->runs().size(), 3);
            QCOMPARE(m_state->runState(), PrototypeRunState::idle);
            return;
        }
        QCOMPARE(m_state->messageSerial(), messages);
        QCOMPARE(m_state->runs().size(), 4);
        QCOMPARE(liveRun(lastRunId())->status, RunInstanceStatus::running);
        QCOMPARE(m_state->runState(), PrototypeRunState::running);
        QTRY_COMPARE(savedRuns().size(), 4);
    }

    void aRunThatCannotBeSavedKeepsItsWindowsAndSaysSo() {
        // Saves are blocked before the launch, so recording the run is what fails, after the
        // windows have opened. The run must stay in memory as running, or the user would have open
        // windows with no way to stop them.
        failSaves(true);
        launch(QStringLiteral("review"));
        QCOMPARE(m_state->message(),
                 QStringLiteral("The role windows are open, but the run could not be saved."));
        QCOMPARE(m_state->runState(), PrototypeRunState::running);
        QCOMPARE(liveRun(lastRunId())->status, RunInstanceStatus::running);
    }

    // The run starts at 10:00:00.000 and ends at 10:01:30.250 on the test clock, which is 90.25
    // seconds or 90'250'000 microseconds.
    void stopRecordsTheDurationAndSaves() {
        launch(QStringLiteral("review"));
        const QString runId = lastRunId();
        // A fraction of a second, so that a duration rounded to whole seconds shows.
        m_now = *WorkspaceDateTime::parse(QStringLiteral("2026-12-16T10:01:30.250"));
        // Another run is selected on purpose: stopPrototypeRun() must still stop the launched one
        // and not whichever run happens to be selected.
        m_state->selectRunById(QStringLiteral("instance-stopped"));
        auto stopping = runs().stopPrototypeRun();
        QTRY_COMPARE(m_dialogs->stopRequests.size(), 1);
        QCOMPARE(m_dialogs->stopRequests.first(), 2);
        m_dialogs->confirm(true);
        test::await(std::move(stopping));
        QCOMPARE(m_runner->stopped, QStringList{runId});
        QCOMPARE(m_state->runState(), PrototypeRunState::idle);
        QTRY_COMPARE(savedRuns().first().status, RunInstanceStatus::stopped);
        QCOMPARE(savedRuns().first().duration, Microseconds(90'250'000));
        // The sessions are kept as they were.
        QCOMPARE(savedRuns().first().sessions.first().status, QStringLiteral("running"));
    }

    void onlyRunsThisAppStartedAreStopped() {
        // A run another copy of the app started (restored from a backup) is left alone.
        test::await(runs().stopSelectedInstance(QStringLiteral("instance-foreign")));
        QVERIFY(m_dialogs->stopRequests.isEmpty());
        QVERIFY(m_runner->stopped.isEmpty());
        QCOMPARE(liveRun(QStringLiteral("instance-foreign"))->status,
                 RunInstanceStatus::preparing);
    }

    void deleteAndClearMoveTheSelection() {
        launch(QStringLiteral("review"));
        const QString running = lastRunId();

        // A running run is not deleted.
        test::await(runs().deleteRun(running));
        QCOMPARE(m_state->message(), QStringLiteral("Stop a running instance before deleting it."));
        QVERIFY(m_dialogs->deletionRequests.isEmpty());

        // Deleting the selected run selects the newest remaining one.
        m_state->selectRunById(QStringLiteral("instance-stopped"));
        auto deleting = runs().deleteRun(QStringLiteral("instance-stopped"));
        QTRY_COMPARE(m_dialogs->deletionRequests.size(), 1);
        QCOMPARE(m_dialogs->deletionRequests.first().title, QStringLiteral("Delete instance"));
        QCOMPARE(m_dialogs->deletionRequests.first().description,
                 QStringLiteral("instance-stopped"));
        m_dialogs->confirm(true);
        test::await(std::move(deleting));
        QCOMPARE(m_state->selectedRunId(), running);
        QTRY_COMPARE(savedRuns().size(), 3);

        // Clearing keeps a selected run that is still running.
        auto clearing = runs().clearFinishedRuns();
        QTRY_COMPARE(m_dialogs->deletionRequests.size(), 2);
        QCOMPARE(m_dialogs->deletionRequests.last().title, QStringLiteral("Clear finished"));
        QCOMPARE(m_dialogs->deletionRequests.last().description,
                 QStringLiteral("1 finished instance"));
        m_dialogs->confirm(true);
        test::await(std::move(clearing));
        QCOMPARE(m_state->message(), QStringLiteral("Deleted 1 finished instance."));
        QCOMPARE(m_state->runs().size(), 2);
        QCOMPARE(m_state->selectedRunId(), running);
        QTRY_COMPARE(savedRuns().size(), 2);

        // With nothing finished, clearing asks nothing.
        test::await(runs().clearFinishedRuns());
        QCOMPARE(m_dialogs->deletionRequests.size(), 2);
    }

    // The selected run is among the two that are cleared. Only the foreign run is left, so the
    // selection has to land there and not keep an id that no longer exists.
    void clearingMovesASelectionThatWasCleared() {
        m_state->selectRunById(QStringLiteral("instance-failed"));
        auto clearing = runs().clearFinishedRuns();
        QTRY_COMPARE(m_dialogs->deletionRequests.size(), 1);
        QCOMPARE(m_dialogs->deletionRequests.first().description,
                 QStringLiteral("2 finished instances"));
        m_dialogs->confirm(true);
        test::await(std::move(clearing));
        QCOMPARE(m_state->runs().size(), 1);
        QCOMPARE(m_state->selectedRunId(), QStringLiteral("instance-foreign"));
    }

    void notesSaveAfterTheLastEdit() {
        // A short delay keeps the test quick while leaving enough time to see the unsaved state
        // before the timer fires.
        runs().setNotesSaveDelay(std::chrono::milliseconds(50));
        const QString runId = QStringLiteral("instance-stopped");
        runs().updateRunNotes(runId, QStringLiteral("first"));
        // The second edit comes before the delay of the first has run out. Memory takes the new
        // text at once, while the file must end up with this last text.
        runs().updateRunNotes(runId, QStringLiteral("first line\n- [ ] follow up"));
        QVERIFY(runs().notesUnsaved(runId));
        QCOMPARE(liveRun(runId)->notes, QStringLiteral("first line\n- [ ] follow up"));
        // Nothing is written at the moment of typing.
        QVERIFY(savedRun(runId)->notes.isEmpty());
        QTRY_VERIFY(!runs().notesUnsaved(runId));
        QVERIFY(runs().notesSavedAt(runId));
        QCOMPARE(savedRun(runId)->notes, QStringLiteral("first line\n- [ ] follow up"));
        // The same text again changes nothing.
        runs().updateRunNotes(runId, QStringLiteral("first line\n- [ ] follow up"));
        QVERIFY(!runs().notesUnsaved(runId));
    }

    // Unsaved and failed exclude each other here: an edit is unsaved until its save ends, a
    // failing save turns it into failed, and the next edit turns it back to unsaved.
    void aFailedNotesSaveStaysFailedUntilTheNextEditOrARetry() {
        runs().setNotesSaveDelay(std::chrono::milliseconds(20));
        const QString runId = QStringLiteral("instance-stopped");
        failSaves(true);
        runs().updateRunNotes(runId, QStringLiteral("lost?"));
        QTRY_VERIFY(runs().notesFailed(runId));
        QVERIFY(!runs().notesUnsaved(runId));

        // The next edit clears the failure until its own save fails.
        runs().updateRunNotes(runId, QStringLiteral("lost? no"));
        QVERIFY(!runs().notesFailed(runId));
        QVERIFY(runs().notesUnsaved(runId));
        // The folder is still in the way, so the delayed save of the second edit fails as well and
        // sets the mark again.
        QTRY_VERIFY(runs().notesFailed(runId));

        // The editor's explicit save of the unchanged text is a retry: it fails while saves fail
        // and succeeds once they work again.
        QString failure;
        try {
            test::await(runs().persistRunNotes(runId, QStringLiteral("lost? no")));
        } catch (const RunNotesSaveError &error) {
            failure = QString::fromLatin1(error.what());
        }
        QCOMPARE(failure, QStringLiteral("Run notes could not be saved."));
        QVERIFY(runs().notesFailed(runId));
        failSaves(false);
        // The text equals what is already in memory. It must be written all the same, because the
        // last save failed and the file does not have it.
        test::await(runs().persistRunNotes(runId, QStringLiteral("lost? no")));
        QVERIFY(!runs().notesFailed(runId));
        QCOMPARE(savedRun(runId)->notes, QStringLiteral("lost? no"));
    }

    // Opening the dialog selects the run and hands the editor a save function. Awaiting that
    // function completes only when the text is on disk, which is why the file is read right after
    // it without polling.
    void theNotesEditorSavesThroughTheController() {
        auto editing = runs().showRunNotesDialog(*liveRun(QStringLiteral("instance-failed")));
        QTRY_COMPARE(m_dialogs->runNotesRequests.size(), 1);
        QCOMPARE(m_state->selectedRunId(), QStringLiteral("instance-failed"));
        const RunNotesRequest request = m_dialogs->runNotesRequests.first();
        QCOMPARE(request.run.id, QStringLiteral("instance-failed"));
        test::await(request.save(QStringLiteral("## Notes")));
        QCOMPARE(savedRun(QStringLiteral("instance-failed"))->notes, QStringLiteral("## Notes"));
        // The dialog task stays open until it is answered; without this the await below would not
        // end.
        m_dialogs->confirm(true);
        test::await(std::move(editing));
    }

    void closingWritesTheNotesAndStopsEveryRun() {
        launch(QStringLiteral("review"));
        const QString runId = lastRunId();
        // The save delay is left at its default and not waited for, so the text can be in the file
        // after closing only if shutting down writes pending notes itself.
        runs().updateRunNotes(runId, QStringLiteral("typed just before closing"));
        test::await(m_state->shutDown());
        QCOMPARE(m_runner->stopAllCalls, 1);
        QVERIFY(!runs().holdsBrowsersOf(runId));
        QCOMPARE(savedRun(runId)->notes, QStringLiteral("typed just before closing"));
        // Nothing starts any more.
        launch(QStringLiteral("board"));
        QCOMPARE(m_runner->launches.size(), 1);
    }

    // The run lasts from 10:00:00.000 to 10:02:05.125, or 125'125'000 microseconds. Reading the
    // file directly, without QTRY, checks that shutDown() ends only after the final save.
    void runsEndedByClosingAreRecordedAsStoppedWithTheirDuration() {
        launch(QStringLiteral("review"));
        const QString runId = lastRunId();
        m_now = *WorkspaceDateTime::parse(QStringLiteral("2026-12-16T10:02:05.125"));
        QVERIFY(test::await(m_state->shutDown()));
        // On disk the moment closing completes, without waiting for anything else.
        const std::optional<WorkspaceRunInstance> saved = savedRun(runId);
        QVERIFY(saved);
        QCOMPARE(saved->status, RunInstanceStatus::stopped);
        QCOMPARE(saved->duration, Microseconds(125'125'000));
        // Runs that had already finished keep what they had.
        QCOMPARE(savedRun(QStringLiteral("instance-stopped"))->duration, Microseconds(5'000'000));
        QCOMPARE(savedRun(QStringLiteral("instance-foreign"))->status,
                 RunInstanceStatus::preparing);
    }

    // release() is never called here, so the held launch can end only through the cancellation
    // made by shutDown(). Awaiting the launch afterwards would hang if closing left it pending.
    void closingCancelsALaunchUnderWayAndRecordsNothing() {
        m_runner->holdLaunches = true;
        auto launching = runs().startPrototypeRun(template_(QStringLiteral("review")));
        QTRY_COMPARE(m_runner->launches.size(), 1);
        QVERIFY(m_state->launchOverlayVisible());
        QVERIFY(test::await(m_state->shutDown()));
        test::await(std::move(launching));
        QCOMPARE(m_runner->cancelled, QStringList{m_runner->launches.first().runId});
        // No run for it, in memory or on disk, and no notice.
        QCOMPARE(m_state->runs().size(), 3);
        QCOMPARE(savedRuns().size(), 3);
        for (const WorkspaceRunInstance &run : savedRuns())
            QVERIFY(run.status != RunInstanceStatus::running);
    }

    // The deletion first waits at its question, so the save started in between still has all three
    // runs. The confirmation then queues a second save without the failed run, and the file must
    // show 2 runs as soon as closing completes.
    void closingWaitsForTheLastSaveQueuedBehindAnother() {
        // Two saves in line, the second with a change the first did not carry; closing right
        // after finds both written when it completes.
        auto deleting = runs().deleteRun(QStringLiteral("instance-failed"));
        QTRY_COMPARE(m_dialogs->deletionRequests.size(), 1);
        detachOperation(m_state->saveCatalog());
        m_dialogs->confirm(true);
        QVERIFY(test::await(m_state->shutDown()));
        QCOMPARE(savedRuns().size(), 2);
        QVERIFY(!savedRun(QStringLiteral("instance-failed")));
        test::await(std::move(deleting));
    }

    void closingFlushesAnOpenNotesEditorFirst_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("keepOpen");
        QTest::newRow("written") << true << true;
        QTest::newRow("failing, the user may still decide") << false << true;
        QTest::newRow("failing, leaving without asking") << false << false;
    }
    // Covers the three ways closing can go with an open editor. A successful flush lets the app
    // leave. A failing one keeps the app open when shutDown() was called with true, and is passed
    // over when it was called with false.
    void closingFlushesAnOpenNotesEditorFirst() {
        QFETCH(bool, writable);
        QFETCH(bool, keepOpen);
        launch(QStringLiteral("review"));
        const QString runId = lastRunId();
        auto editing = runs().showRunNotesDialog(*liveRun(runId));
        QTRY_COMPARE(m_dialogs->runNotesRequests.size(), 1);
        // The request is copied, but its editor link is a pointer, so setting flush through the
        // copy reaches the same link that the controller uses.
        RunNotesRequest request = m_dialogs->runNotesRequests.first();
        QVERIFY(request.editor);
        // The editor holds text it has not saved yet; the app reaches it through the link.
        int flushes = 0;
        // The lambda is not a coroutine itself: it returns the task of savedThrough(), which has
        // its own copies of the function and the text. The counter is captured by reference, so it
        // has to outlive every shutDown() call in this test.
        request.editor->flush = [&flushes, save = request.save]() -> QCoro::Task<bool> {
            ++flushes;
            return savedThrough(save, QStringLiteral("typed in the editor"));
        };
        if (!writable)
            failSaves(true);
        const bool left = test::await(m_state->shutDown(keepOpen));
        // The editor is asked once for each attempt to close. This is checked before the branches
        // because the second shutDown() further down asks again.
        QCOMPARE(flushes, 1);
        if (writable) {
            QVERIFY(left);
            QCOMPARE(savedRun(runId)->notes, QStringLiteral("typed in the editor"));
            QCOMPARE(savedRun(runId)->status, RunInstanceStatus::stopped);
        } else if (keepOpen) {
            // Nothing else happened: the browsers run, and the user is told.
            QVERIFY(!left);
            QCOMPARE(m_runner->stopAllCalls, 0);
            QVERIFY(runs().holdsBrowsersOf(runId));
            QCOMPARE(m_state->message(),
                     QStringLiteral("The notes could not be saved. Close the window again to "
                                    "quit without them."));
            // Closing again without asking leaves.
            failSaves(false);
            // Saves work again by now, so the flush of this second attempt succeeds and the text
            // is not lost even though leaving was allowed without it.
            QVERIFY(test::await(m_state->shutDown(false)));
            QCOMPARE(savedRun(runId)->notes, QStringLiteral("typed in the editor"));
        } else {
            QVERIFY(left);
            QCOMPARE(m_runner->stopAllCalls, 1);
            // The failed save must not keep the browsers open: once the app does leave, they are
            // all stopped, whatever became of the notes.
            QVERIFY(!runs().holdsBrowsersOf(runId));
        }
        m_dialogs->confirm(true);
        test::await(std::move(editing));
    }

    // Two stops of the same run overlap. The runner may be asked only once, and both tasks may end
    // only when the browsers have, so that neither caller goes on while windows are still closing.
    void aSecondStopWaitsForTheBrowsersToEnd() {
        launch(QStringLiteral("review"));
        const QString runId = lastRunId();
        const WorkspaceRunInstance run = *liveRun(runId);
        m_runner->holdStops = true;
        auto first = runs().stopRuns({run});
        QTRY_COMPARE(m_runner->stopped, QStringList{runId});
        auto second = runs().stopRuns({run});
        // Lets the event loop run for a moment, so that a second stop that wrongly returned early
        // would have had the chance to finish before the check.
        QTest::qWait(20);
        // The browsers are still closing: the run is not stopped yet by either stop.
        QVERIFY(!second.isReady());
        QCOMPARE(liveRun(runId)->status, RunInstanceStatus::running);
        // Time moves on after the stop was requested but before the browsers end. The expected
        // 10'500'000 microseconds show that the duration counts to the end of the browsers; taken
        // at the request it would be 0.
        m_now = *WorkspaceDateTime::parse(QStringLiteral("2026-12-16T10:00:10.500"));
        m_runner->releaseStops();
        test::await(std::move(first));
        test::await(std::move(second));
        QCOMPARE(m_runner->stopped, QStringList{runId});
        QCOMPARE(liveRun(runId)->status, RunInstanceStatus::stopped);
        QCOMPARE(liveRun(runId)->duration, Microseconds(10'500'000));
    }

    // The set to delete is fixed when the question is asked. With 4 runs, of which 2 were
    // announced, exactly 2 remain: the launched run, although it has finished by now, and the
    // foreign one.
    void clearFinishedRemovesExactlyTheRunsItAnnounced() {
        launch(QStringLiteral("review"));
        const QString running = lastRunId();
        auto clearing = runs().clearFinishedRuns();
        QTRY_COMPARE(m_dialogs->deletionRequests.size(), 1);
        QCOMPARE(m_dialogs->deletionRequests.first().description,
                 QStringLiteral("2 finished instances"));
        // The running run finishes while the question is open: it was not announced.
        test::await(runs().stopRuns({*liveRun(running)}));
        QCOMPARE(liveRun(running)->status, RunInstanceStatus::stopped);
        m_dialogs->confirm(true);
        test::await(std::move(clearing));
        QCOMPARE(m_state->message(), QStringLiteral("Deleted 2 finished instances."));
        QVERIFY(liveRun(running));
        QVERIFY(!liveRun(QStringLiteral("instance-stopped")));
        QVERIFY(!liveRun(QStringLiteral("instance-failed")));
        QTRY_COMPARE(savedRuns().size(), 2);
    }

    // Activity is judged by what this process launched and not by the stored status. A preparing
    // run read from the file therefore leaves its template idle and can be deleted, while a run
    // launched here is refused deletion until it is stopped.
    void aStoredPreparingRunBlocksNothingAndCanBeDeleted() {
        // The preparing run belongs to no launch of this process.
        QVERIFY(!m_state->hasActiveWorkspaceRuns());
        QVERIFY(!m_state->activeScenarioIds().contains(QStringLiteral("board")));
        QCOMPARE(runs().runStateForScenario(QStringLiteral("board")), PrototypeRunState::idle);
        // It shows as preparing and offers Delete.
        m_state->selectSectionByIndex(int(WorkspaceSection::runs));
        m_state->selectRunById(QStringLiteral("instance-foreign"));
        QCOMPARE(m_state->runPage()->footerAction(), QStringLiteral("delete"));
        auto deleting = runs().deleteRun(QStringLiteral("instance-foreign"));
        QTRY_COMPARE(m_dialogs->deletionRequests.size(), 1);
        m_dialogs->confirm(true);
        test::await(std::move(deleting));
        QVERIFY(!liveRun(QStringLiteral("instance-foreign")));
        // Polled, because the file may be written only after the deletion task has ended. After it
        // the count can be read directly.
        QTRY_VERIFY(!savedRun(QStringLiteral("instance-foreign")));
        // "Clear finished" still removes only stopped and failed runs.
        QCOMPARE(savedRuns().size(), 2);
    }
};

// Starts the tests with a QCoreApplication, so there is an event loop for timers and coroutines
// but no need for a display. The moc include below is required because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(RunsControllerTest)
#include "runs_controller_test.moc"
