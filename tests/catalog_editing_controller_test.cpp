/*
 * Runs a CatalogEditingController against a scripted screen and two in-memory password stores and
 * checks what its editing flows leave behind. A test fills a ScriptedHost, calls a controller
 * method whose task runs up to its dialog, reads the recorded request, answers it and then awaits
 * the task. Where a dialog is expected, its answer has to come before the await, because the task
 * waits for it. The host and both stores append to one shared log, so the order of catalog saves,
 * password writes and removals is checked by comparing positions in that log.
 */
#include "features/workspace/presentation/screen/catalog_editing_controller.h"

#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QCoroTimer>
#include <QTest>

#include <chrono>
#include <stdexcept>

using namespace vantrel;

namespace {

// A password store in memory that writes what happens to it into a log shared with the host,
// whose writes and removals can be made to fail, and which can hold back its answer to one
// operation until told to go on.
class RecordingStore final : public WorkspacePasswordStore {
public:
    // The name becomes the first word of this store's log entries, as in "system remove ref-2".
    // Tests build the same strings to look entries up, so the wording here and in the tests must
    // stay in step.
    RecordingStore(QString name, std::shared_ptr<QStringList> log)
        : m_name(std::move(name))
        , m_log(std::move(log)) {}
    // Passwords by secret reference. Tests fill and read this directly, which leaves no trace in
    // the log, so seeding never disturbs the positions they compare.
    QHash<QString, QString> values;
    // A refused write throws before it is logged or stored, so it shows up in neither the log nor
    // the values.
    bool failWrites = false;
    // References whose removal throws. Unlike a refused write, a refused removal is already in the
    // log by then, so a test has to look at the values to learn whether the password really went.
    QSet<QString> failRemovalsOf;
    // The log entry of the operation to hold back (say "local write ref-1"), while held.
    QString heldAt;
    // An operation is held only while this is true and its entry equals heldAt; clearing this flag
    // lets it go on at its next poll.
    bool held = false;

    // Reads are neither logged nor held back. A missing reference answers with an empty optional
    // instead of throwing, which is how a test presents a password that ought to be there but is
    // not.
    QCoro::Task<std::optional<QString>> read(QString secretRef) override {
        const auto found = values.constFind(secretRef);
        if (found == values.cend())
            co_return std::nullopt;
        co_return *found;
    }
    // The parameters are taken by value because the coroutine may be suspended in answerLate long
    // after the caller's own strings are gone; its frame then owns the copies.
    QCoro::Task<void> write(QString secretRef, QString value) override {
        // Thrown inside a coroutine, the exception is kept in the task and surfaces where the task
        // is awaited, not at the call.
        if (failWrites)
            throw std::runtime_error("the store refused the write");
        const QString entry = m_name + QStringLiteral(" write ") + secretRef;
        // The entry is logged before the possible wait, so a test can poll the log to learn that a
        // write is under way while the value is still absent.
        m_log->append(entry);
        co_await answerLate(entry);
        // The value lands only after the hold is lifted. Writing a reference that is already there
        // replaces its password.
        values.insert(secretRef, value);
    }
    // Removing a reference the store does not hold is no error: QHash::remove then does nothing.
    // Clearing a possible stale copy from the other store therefore succeeds whether or not one
    // exists.
    QCoro::Task<void> remove(QString secretRef) override {
        const QString entry = m_name + QStringLiteral(" remove ") + secretRef;
        m_log->append(entry);
        co_await answerLate(entry);
        // Checked after the entry is logged and any hold is over, so the log tells of the attempt
        // and the values tell of the outcome.
        if (failRemovalsOf.contains(secretRef))
            throw std::runtime_error("the store refused the removal");
        values.remove(secretRef);
    }

private:
    // Polls in steps of 5 ms and lets the event loop run in between. When nothing is held the loop
    // body is skipped and the coroutine goes straight on without suspending, so tests that hold
    // nothing back see no delay here.
    QCoro::Task<void> answerLate(QString entry) {
        while (held && entry == heldAt)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }

    QString m_name;
    // Shared with the host and the other store; with separate logs the order of a save against a
    // removal could not be told.
    std::shared_ptr<QStringList> m_log;
};

// The screen as the controller sees it: records what the controller did, and can fail saves.
class ScriptedHost final : public CatalogEditingController::Host {
public:
    // The list and the current project below are separate copies of the same records. Tests that
    // use both fill both, and replaceProject has to update both, or the two would drift apart.
    QList<WorkspaceProject> projects;
    std::optional<WorkspaceProject> project;
    // The runs of the current project as the controller sees them; the controller reads them
    // through currentRuns and hands back a changed list through replaceCurrentRuns.
    QList<WorkspaceRunInstance> runs;
    QString selectedEnvironmentId;
    QString selectedAccountId;
    QSet<QString> checkedAccounts;
    QString selectedScenarioId;
    QSet<QString> checkedScenarios;
    WorkspaceSection shownSection = WorkspaceSection::accounts;
    // The global store setting. Empty means that none has been chosen yet, which is a different
    // state from having chosen the system store.
    std::optional<PasswordStorageMode> store;
    QString company = QStringLiteral("Orbelund");
    bool keychain = true;
    // Answered by disposed(); a test sets it while a dialog is open to play a screen that has gone
    // away.
    bool gone = false;
    bool failSaves = false;
    // Counts attempts, so a save that fails is counted too.
    int saves = 0;
    QStringList messages;
    // Shared so that the test can answer the very dialogs object that the controller receives from
    // dialogs().
    std::shared_ptr<test::ScriptedDialogs> scripted = std::make_shared<test::ScriptedDialogs>();
    // What happened, in order: saves and the password stores' work.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    // Members are initialised in the order of their declaration. The log has to stay above the two
    // stores that copy its pointer, and the stores above the passwordStorage that is built from
    // them; otherwise null pointers would be passed on.
    std::shared_ptr<RecordingStore> systemStore =
        std::make_shared<RecordingStore>(QStringLiteral("system"), log);
    std::shared_ptr<RecordingStore> localStore =
        std::make_shared<RecordingStore>(QStringLiteral("local"), log);
    std::shared_ptr<WorkspacePasswordStorage> passwordStorage =
        std::make_shared<WorkspacePasswordStorage>(systemStore, localStore);
    // The English texts are used because the tests compare messages and dialog titles with English
    // literals.
    const AppLocalizations *l10n = &AppLocalizations::of(AppLanguage::english());

    std::optional<WorkspaceProject> currentProject() const override { return project; }
    qsizetype projectCount() const override { return projects.size(); }
    QList<WorkspaceRunInstance> currentRuns() override { return runs; }
    // After the removal the first remaining project becomes the current one, or none when the list
    // is empty. Deleting "project-1" from a list of two, for example, leaves "project-2" on show.
    void removeProject(const QString &projectId) override {
        projects.removeIf([&](const WorkspaceProject &p) { return p.id() == projectId; });
        project = projects.isEmpty() ? std::nullopt : std::optional(projects.first());
    }
    // Matches by id and updates the current project and the stored copy independently. A
    // replacement for a project that is not on show changes the list alone, and an id found in
    // neither place changes nothing.
    void replaceProject(const WorkspaceProject &replacement) override {
        // Without the comparison of ids, a late change to one project would pull the view away
        // from the project the user has moved on to.
        if (project && project->id() == replacement.id())
            project = replacement;
        for (WorkspaceProject &stored : projects) {
            if (stored.id() == replacement.id())
                stored = replacement;
        }
    }
    const QList<WorkspaceProject> &allProjects() const override { return projects; }
    // Appending also puts the new project on show and opens its scenarios section, so a creation
    // test can tell this path from replaceProject, which leaves the section as it was.
    void appendProject(const WorkspaceProject &added) override {
        projects.append(added);
        project = added;
        shownSection = WorkspaceSection::scenarios;
    }
    // Changes what is on show and leaves the list of projects untouched.
    void showProject(const WorkspaceProject &shown, WorkspaceSection section) override {
        project = shown;
        shownSection = section;
    }
    WorkspaceSection section() const override { return shownSection; }
    const QSet<QString> &checkedScenarioIds() const override { return checkedScenarios; }
    // The selected template and the ticked ones are set together, so a deletion cannot leave one
    // of them naming a template that the other has already dropped.
    void setScenarioSelection(const QString &selectedId, const QSet<QString> &checked) override {
        selectedScenarioId = selectedId;
        checkedScenarios = checked;
    }
    void replaceCurrentRuns(const QList<WorkspaceRunInstance> &replacement) override {
        runs = replacement;
    }
    void selectEnvironmentId(const QString &id) override { selectedEnvironmentId = id; }
    const QSet<QString> &checkedAccountIds() const override { return checkedAccounts; }
    void setAccountSelection(const QString &selectedId, const QSet<QString> &checked) override {
        selectedAccountId = selectedId;
        checkedAccounts = checked;
    }
    std::optional<PasswordStorageMode> globalPasswordStorage() const override { return store; }
    void setGlobalPasswordStorage(PasswordStorageMode mode) override { store = mode; }
    bool keychainAvailable() const override { return keychain; }
    const QString &companyName() const override { return company; }
    void setCompanyName(const QString &name) override { company = name; }
    // The attempt is counted and logged before it may fail, so a failed save still has a position
    // in the log and counts as one.
    QCoro::Task<void> save() override {
        ++saves;
        log->append(QStringLiteral("save"));
        // The in-memory projects are not rolled back here; whatever must be undone after a failed
        // save is the controller's work, and that is what the tests look at.
        if (failSaves)
            throw std::runtime_error("disk full");
        // The co_return is what makes this function a coroutine. With it, the exception above
        // travels inside the returned task instead of leaving the call directly.
        co_return;
    }
    void showMessage(const QString &text) override { messages.append(text); }
    std::shared_ptr<WorkspaceDialogs> dialogs() const override { return scripted; }
    bool disposed() const override { return gone; }
    std::shared_ptr<WorkspacePasswordStorage> passwords() const override { return passwordStorage; }
    const AppLocalizations &localizations() const override { return *l10n; }
};

// The reference and the configured flag are separate arguments because the tests need them apart:
// an account may hold a reference while no password is configured for it, or have no reference at
// all.
WorkspaceAccount accountNamed(const char *id, const char *role, std::optional<QString> ref,
                              bool configured) {
    WorkspaceAccount made;
    made.id = QString::fromLatin1(id);
    made.role = QString::fromLatin1(role);
    made.secretRef = std::move(ref);
    made.credentialConfigured = configured;
    return made;
}

// Three accounts with passwords; a demo template uses the first.
WorkspaceProject projectWithAccounts() {
    WorkspaceScenario review;
    review.id = QStringLiteral("scenario-1");
    review.name = QStringLiteral("Review");
    review.roles = {WorkspaceScenarioRole{QStringLiteral("account-1"), true, std::nullopt}};
    // There are no environments here, which is enough for template editing to be refused. The
    // project's own preference is the local store, so its passwords are expected there whatever
    // the global setting is.
    return WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Project"), QString(), {},
                            {accountNamed("account-1", "Reviewer", QStringLiteral("ref-1"), true),
                             accountNamed("account-2", "Clerk", QStringLiteral("ref-2"), true),
                             accountNamed("account-3", "Director", QStringLiteral("ref-3"), true)},
                            {review}, std::nullopt, ProjectPasswordStoragePreference::local, {});
}

// A project with two environments, the first its default.
WorkspaceProject twoEnvironmentProject() {
    const WorkspaceEnvironment local{
        QStringLiteral("environment-local"), QStringLiteral("Local"), EnvironmentKind::local,
        QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("/login")};
    const WorkspaceEnvironment demo{QStringLiteral("environment-demo"), QStringLiteral("Demo"),
                                    EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                                    QStringLiteral("/login")};
    // It has no accounts and no templates. The preference follows the global store, so tests that
    // add accounts decide through the host's setting where their passwords live.
    return WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Project"), QString(),
                            {local, demo}, {}, {}, local.id,
                            ProjectPasswordStoragePreference::followGlobal, {});
}

// The same records under another name and store preference.
WorkspaceProject renamed(const WorkspaceProject &project, const QString &name,
                         ProjectPasswordStoragePreference preference) {
    // Everything but the name and the preference is copied over, so when a test compares projects
    // afterwards a difference can come only from those two or from the controller.
    return WorkspaceProject(project.id(), name, project.description(), project.environments(),
                            project.accounts(), project.scenarios(), project.defaultEnvironmentId(),
                            preference, project.runs());
}

// Environments, the three accounts and two templates: "Review" uses account-1, "Sign-off"
// account-2 and account-3.
WorkspaceProject fullProject() {
    // With account-1 in "Review" and the other two here, all three accounts of fullProject are in
    // use by some template. Tests that delete accounts therefore start from projectWithAccounts,
    // where account-2 and account-3 are free.
    WorkspaceScenario signOff;
    signOff.id = QStringLiteral("scenario-2");
    signOff.name = QStringLiteral("Sign-off");
    signOff.roles = {WorkspaceScenarioRole{QStringLiteral("account-2"), true, std::nullopt},
                     WorkspaceScenarioRole{QStringLiteral("account-3"), true, std::nullopt}};
    const WorkspaceProject accounts = projectWithAccounts();
    const WorkspaceProject environments = twoEnvironmentProject();
    // The order of the lists matters to the tests: account-2 sits at index 1 of three accounts and
    // "Sign-off" at index 1 of two templates, so an edit must keep index 1 and an addition must
    // land at index 3 or 2.
    return WorkspaceProject(accounts.id(), accounts.name(), QString(), environments.environments(),
                            accounts.accounts(), {accounts.scenarios().first(), signOff},
                            environments.defaultEnvironmentId(),
                            ProjectPasswordStoragePreference::local, {});
}

// Treats the modes as a pair: whatever is not the system store is the local one, and the other way
// round.
PasswordStorageMode otherStore(PasswordStorageMode mode) {
    return mode == PasswordStorageMode::system ? PasswordStorageMode::local
                                               : PasswordStorageMode::system;
}

// Turns a store into the preference that pins a project to it. It never yields followGlobal, so
// the result does not depend on the global setting.
ProjectPasswordStoragePreference ownPreference(PasswordStorageMode mode) {
    return mode == PasswordStorageMode::system ? ProjectPasswordStoragePreference::system
                                               : ProjectPasswordStoragePreference::local;
}

// These names must equal the ones ScriptedHost gives its stores. Then storeName(local) + " write "
// + "ref-2" gives "local write ref-2", exactly the entry that RecordingStore logs.
QString storeName(PasswordStorageMode mode) {
    return mode == PasswordStorageMode::system ? QStringLiteral("system") : QStringLiteral("local");
}

// The references of the three accounts in projectWithAccounts, which are the passwords that
// seedMove puts into the source store.
const QStringList kMovedReferences = {QStringLiteral("ref-1"), QStringLiteral("ref-2"),
                                      QStringLiteral("ref-3")};

// Gives the global change the same Task<void> type as the project editor, so startMove can return
// either. The task is moved in by value and lives in this coroutine's frame until it has finished.
QCoro::Task<void> discardResult(QCoro::Task<PasswordStorageMode> task) {
    co_await std::move(task);
}

// fullProject with its three passwords in `from`, set up for a move to the other store: through
// the global store, which the project then follows, or through its own preference.
void seedMove(ScriptedHost &host, bool global, PasswordStorageMode from) {
    // Filling the map directly bypasses write(), so the log is still empty when the move starts.
    RecordingStore &source =
        from == PasswordStorageMode::system ? *host.systemStore : *host.localStore;
    const WorkspaceProject full = fullProject();
    // The stored password is the role with a suffix, so ref-2 holds "Clerk-secret"; a later check
    // can then tell that the right password arrived under the right reference. Reading secretRef
    // without a check is fine here because the three accounts all have one.
    for (const WorkspaceAccount &account : full.accounts())
        source.values.insert(*account.secretRef, account.role + QStringLiteral("-secret"));
    // In the global case the project follows the setting, so changing that setting moves its
    // passwords. In the other case the project is pinned to the source store and its own
    // preference is what changes.
    const WorkspaceProject project =
        renamed(full, QStringLiteral("Project"),
                global ? ProjectPasswordStoragePreference::followGlobal : ownPreference(from));
    host.projects = {project};
    host.project = project;
    // For a project's own move the global setting is the system store in both directions. A test
    // can then see that such a move leaves the global setting alone, even when the passwords come
    // from the local store.
    host.store = global ? from : PasswordStorageMode::system;
}

// What the project editor answers for a move of the project to `to`: every field it edits is
// changed.
WorkspaceProject editedForMove(const WorkspaceProject &project, PasswordStorageMode to) {
    // The two environments shrink to the demo one, which also becomes the default. Accounts and
    // templates are passed through unchanged, so a test can tell the fields the editor changes
    // from the records it merely carries along.
    const WorkspaceEnvironment demo = twoEnvironmentProject().environments().last();
    return WorkspaceProject(project.id(), QStringLiteral("Renamed"), QStringLiteral("Edited"),
                            {demo}, project.accounts(), project.scenarios(), demo.id,
                            ownPreference(to), project.runs());
}

// Starts the change of the store of the current project's passwords to `to` and confirms the
// move; whatever the stores hold back runs on in the task.
QCoro::Task<void> startMove(ScriptedHost &host, CatalogEditingController &controller, bool global,
                            PasswordStorageMode to) {
    // This is a plain function and not a coroutine, so the dialogs are already answered when it
    // returns. The returned task still works on the controller and the host, and both have to
    // outlive it. The project is copied first because the controller may replace the host's own
    // while the move runs.
    const WorkspaceProject project = *host.project;
    // A QCoro task starts running when it is called, so by the next line it has reached its first
    // dialog and there is a request to answer.
    QCoro::Task<void> change = global ? discardResult(controller.changeGlobalPasswordStorage())
                                      : controller.showProjectDialog(project);
    if (global)
        host.scripted->answer(to);
    else
        host.scripted->answerProject(ProjectEditorResult{editedForMove(project, to), false});
    // The second dialog asks whether to move the passwords. It appears only when there are some to
    // move, so callers must have put configured passwords into the source store, as seedMove does.
    host.scripted->confirm(true);
    // With nothing held back the move may already be complete at this point; otherwise the caller
    // can act while it is still under way.
    return change;
}

// The scenario name of the run is left unset, so the deletion tests can see whether the controller
// filled it in.
WorkspaceRunInstance runOf(const char *scenarioId, RunInstanceStatus status) {
    WorkspaceRunInstance run;
    run.id = QStringLiteral("instance-") + QString::fromLatin1(scenarioId);
    run.scenarioId = QString::fromLatin1(scenarioId);
    run.status = status;
    return run;
}

} // namespace

// The tests build a host of their own, so no state passes from one row to the next. The host is
// declared before the controller that refers to it and is therefore destroyed after it.
class CatalogEditingControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The column tells whether the choice takes effect. Choosing the environment that is already
    // the default is not skipped: it selects and saves again, while an id the project does not
    // have is ignored without a save.
    void environmentChoice_data() {
        QTest::addColumn<QString>("environmentId");
        QTest::addColumn<bool>("applies");
        QTest::newRow("another of the project") << QStringLiteral("environment-demo") << true;
        QTest::newRow("the current one saves again") << QStringLiteral("environment-local") << true;
        QTest::newRow("one of another project") << QStringLiteral("environment-elsewhere") << false;
    }
    void environmentChoice() {
        QFETCH(QString, environmentId);
        QFETCH(bool, applies);
        ScriptedHost host;
        host.project = twoEnvironmentProject();
        CatalogEditingController controller(host);
        // The record is the project's first environment with just its id exchanged, so the three
        // outcomes can differ by nothing but the id.
        WorkspaceEnvironment environment = host.project->environments().first();
        environment.id = environmentId;
        test::await(controller.selectEnvironment(environment));
        QCOMPARE(host.saves, applies ? 1 : 0);
        // A refused choice leaves the host's selection at its initial empty string, which shows
        // that the controller did not even try to set it.
        QCOMPARE(host.selectedEnvironmentId, applies ? environmentId : QString());
        QCOMPARE(host.project->defaultEnvironmentId(),
                 applies ? environmentId : twoEnvironmentProject().defaultEnvironmentId());
    }

    void aFailedSaveKeepsTheChoiceInMemoryAndReachesTheCaller() {
        ScriptedHost host;
        host.project = twoEnvironmentProject();
        host.failSaves = true;
        CatalogEditingController controller(host);
        const WorkspaceEnvironment target = host.project->environments().last();
        // The exception thrown in save() passes through the controller's task and is rethrown by
        // the await. The controller shows no message of its own, so reporting the failure is left
        // to the caller.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 test::await(controller.selectEnvironment(target)));
        // The new default was set before the save and stays after it failed; this flow has no
        // rollback, unlike the password moves further down.
        QCOMPARE(host.project->defaultEnvironmentId(), target.id);
        QVERIFY(host.messages.isEmpty());
    }

    // An answer of -1 stands for a dialog closed without a choice, and other values are the
    // numbers of the storage modes. The keychain column is passed through to the request, so the
    // dialog knows whether it can offer that store.
    void storeChoice_data() {
        QTest::addColumn<bool>("keychain");
        QTest::addColumn<int>("answer");
        QTest::newRow("cancelled") << true << -1;
        QTest::newRow("local") << true << int(PasswordStorageMode::local);
        QTest::newRow("system") << true << int(PasswordStorageMode::system);
        QTest::newRow("no keychain, cancelled") << false << -1;
    }
    void storeChoice() {
        QFETCH(bool, keychain);
        QFETCH(int, answer);
        ScriptedHost host;
        host.keychain = keychain;
        CatalogEditingController controller(host);
        QCoro::Task<bool> asking = controller.ensurePasswordStorageChoice();
        // No event loop has run since the call, so this also shows that the question is asked at
        // once.
        QCOMPARE(host.scripted->choiceRequests.size(), 1);
        QCOMPARE(host.scripted->choiceRequests.first().keychainAvailable, keychain);
        // Marks the question as the initial one; changing an existing setting sends the same kind
        // of request with this flag off.
        QVERIFY(host.scripted->choiceRequests.first().firstChoice);
        host.scripted->answer(answer < 0 ? std::nullopt
                                         : std::optional(PasswordStorageMode(answer)));
        const bool chosen = test::await(std::move(asking));
        QCOMPARE(chosen, answer >= 0);
        QCOMPARE(host.saves, answer >= 0 ? 1 : 0);
        QCOMPARE(host.store.has_value(), answer >= 0);
        // On a cancelled choice the host's store is still empty, so it may be dereferenced only
        // for an actual answer.
        if (answer >= 0)
            QCOMPARE(int(*host.store), answer);
    }

    // An invalid QVariant stands for a cancelled dialog. An empty QString could not do so, because
    // it would look like an answer with an empty name.
    void companyName_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("company");
        QTest::newRow("cancelled") << QVariant() << QStringLiteral("Orbelund");
        QTest::newRow("renamed") << QVariant(QStringLiteral("Northwind Demo Team"))
                                 << QStringLiteral("Northwind Demo Team");
    }
    void companyName() {
        QFETCH(QVariant, answer);
        QFETCH(QString, company);
        ScriptedHost host;
        CatalogEditingController controller(host);
        QCoro::Task<void> editing = controller.showCompanyDialog();
        // The dialog is handed the current name to start from; the exact list also shows that it
        // was asked for once.
        QCOMPARE(host.scripted->companyRequests, QStringList{QStringLiteral("Orbelund")});
        host.scripted->answerText(answer.isValid() ? std::optional(answer.toString())
                                                   : std::nullopt);
        test::await(std::move(editing));
        QCOMPARE(host.company, company);
        QCOMPARE(host.saves, answer.isValid() ? 1 : 0);
    }

    void projectDeletion_data() {
        QTest::addColumn<int>("projectCount");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("the last project, confirmed") << 1 << true;
        QTest::newRow("one of two, confirmed") << 2 << true;
        QTest::newRow("declined") << 2 << false;
    }
    void projectDeletion() {
        QFETCH(int, projectCount);
        QFETCH(bool, confirmed);
        ScriptedHost host;
        host.store = PasswordStorageMode::local;
        const WorkspaceAccount withPassword =
            accountNamed("account-1", "Reviewer", QStringLiteral("ref-1"), true);
        // A reference without a configured password goes too.
        const WorkspaceAccount unconfigured =
            accountNamed("account-2", "Clerk", QStringLiteral("ref-2"), false);
        const WorkspaceAccount withoutReference =
            accountNamed("account-3", "Director", std::nullopt, false);
        // Three accounts cover the three cases: a configured password, a reference without one,
        // and no reference at all. Their project follows the global setting, which is the local
        // store here.
        const WorkspaceProject doomed = twoEnvironmentProject().copyWith(
            {.accounts = QList<WorkspaceAccount>{withPassword, unconfigured, withoutReference}});
        host.projects.append(doomed);
        // Adds the projects beyond the first. With a count of 2 the loop runs once and makes
        // "project-2"; with a count of 1 it does not run and the doomed project is the last one.
        for (int i = 1; i < projectCount; ++i)
            host.projects.append(WorkspaceProject(
                QStringLiteral("project-%1").arg(i + 1), QStringLiteral("Other"), QString(), {}, {},
                {}, std::nullopt, ProjectPasswordStoragePreference::followGlobal, {}));
        host.project = doomed;
        CatalogEditingController controller(host);

        QCoro::Task<void> deleting = controller.deleteProject();
        QCOMPARE(host.scripted->projectDeletionRequests.size(), 1);
        // The second half of the pair tells the dialog that this is the last project, so the
        // question can differ in that case.
        QCOMPARE(host.scripted->projectDeletionRequests.first(),
                 std::make_pair(doomed.id(), projectCount == 1));
        host.scripted->confirm(confirmed);
        test::await(std::move(deleting));
        // A confirmed deletion logs five entries: one save plus the removal of two references from
        // two stores, 1 + 2 × 2. The account without a reference adds none. The check polls
        // because the removals may still be going on after the deletion's task has finished.
        QTRY_COMPARE(host.log->size(), confirmed ? 5 : 0);
        if (!confirmed) {
            QCOMPARE(host.projects.size(), projectCount);
            return;
        }
        QCOMPARE(host.projects.size(), projectCount - 1);
        // When the last project goes there is no current project left; otherwise the next one
        // takes its place.
        QCOMPARE(host.project.has_value(), projectCount > 1);
        // The catalog is saved before any password goes; each goes from the project's store,
        // and a stale copy from the other.
        QCOMPARE(host.log->first(), QStringLiteral("save"));
        // The store the project uses is cleared first, directly after the save at position 0. The
        // remaining removals are checked for presence only, so their order is left open.
        QCOMPARE(host.log->indexOf(QStringLiteral("local remove ref-1")), 1);
        QVERIFY(host.log->contains(QStringLiteral("system remove ref-1")));
        QVERIFY(host.log->contains(QStringLiteral("local remove ref-2")));
        QVERIFY(host.log->contains(QStringLiteral("system remove ref-2")));
    }

    // A row with a message is one that is refused outright: the account is in use, so no question
    // is asked. An empty message means that the question appears and the confirmed column gives
    // its answer.
    void accountDeletion_data() {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("message");
        QTest::newRow("used by a template")
            << "account-1" << true
            << "This account is still referenced by a demo template. Remove it from the template "
               "first.";
        QTest::newRow("declined") << "account-2" << false << "";
        QTest::newRow("confirmed") << "account-2" << true << "";
    }
    void accountDeletion() {
        QFETCH(QString, accountId);
        QFETCH(bool, confirmed);
        QFETCH(QString, message);
        ScriptedHost host;
        host.project = projectWithAccounts();
        // The account to be deleted is ticked together with another one, so the test can see that
        // the deletion unticks its own account and leaves the other tick alone.
        host.checkedAccounts = {QStringLiteral("account-2"), QStringLiteral("account-3")};
        CatalogEditingController controller(host);
        QCoro::Task<void> deleting =
            controller.deleteAccount(*host.project->accountById(accountId));
        // A refusal needs no answer, so the task can be awaited at once; awaiting one of the other
        // rows here would wait for a dialog that nobody answers.
        if (!message.isEmpty()) {
            test::await(std::move(deleting));
            QCOMPARE(host.messages, QStringList{message});
            QVERIFY(host.scripted->deletionRequests.isEmpty());
            QCOMPARE(host.project->accounts().size(), 3);
            return;
        }
        QCOMPARE(host.scripted->deletionRequests.size(), 1);
        QCOMPARE(host.scripted->deletionRequests.first().title, QStringLiteral("Delete account"));
        // The question names the account by its role, not by its id.
        QCOMPARE(host.scripted->deletionRequests.first().description, QStringLiteral("Clerk"));
        host.scripted->confirm(confirmed);
        test::await(std::move(deleting));
        if (!confirmed) {
            QCOMPARE(host.project->accounts().size(), 3);
            QCOMPARE(host.saves, 0);
            return;
        }
        QVERIFY(!host.project->accountById(accountId));
        // The selection falls back to the first account that remains, so it does not go on naming
        // a deleted one.
        QCOMPARE(host.selectedAccountId, QStringLiteral("account-1"));
        QCOMPARE(host.checkedAccounts, QSet<QString>{QStringLiteral("account-3")});
        // The password goes from the project's store, after the save.
        QTRY_VERIFY(host.log->contains(QStringLiteral("local remove ref-2")));
        QCOMPARE(host.log->first(), QStringLiteral("save"));
        QVERIFY(host.messages.isEmpty());
    }

    // One account in use stops the whole batch: with account-1 and account-2 ticked, account-2 is
    // free but stays as well. The message counts the accounts that are in the way, not the ticked
    // ones.
    void batchAccountDeletion_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("message");
        QTest::newRow("one of them in use")
            << QStringList{"account-1", "account-2"}
            << "1 selected account is still referenced by demo templates and cannot be deleted.";
        QTest::newRow("two free") << QStringList{"account-3", "account-2"}
                                  << "Deleted 2 role accounts.";
    }
    void batchAccountDeletion() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, message);
        ScriptedHost host;
        host.project = projectWithAccounts();
        // The ticks become a set, so the order in which a row lists them carries no meaning.
        host.checkedAccounts = QSet<QString>(ticked.cbegin(), ticked.cend());
        CatalogEditingController controller(host);
        QCoro::Task<void> deleting = controller.deleteSelectedAccounts();
        // The kind of row is read from its message: "cannot" occurs in the refusal and not in the
        // success notice. Rewording either text would also change which branch the test takes.
        const bool refused = message.contains(QLatin1String("cannot"));
        if (!refused) {
            QCOMPARE(host.scripted->deletionRequests.size(), 1);
            QCOMPARE(host.scripted->deletionRequests.first().description,
                     QStringLiteral("2 role accounts selected"));
            host.scripted->confirm(true);
        }
        test::await(std::move(deleting));
        QCOMPARE(host.messages, QStringList{message});
        if (refused) {
            QVERIFY(host.scripted->deletionRequests.isEmpty());
            QCOMPARE(host.project->accounts().size(), 3);
            return;
        }
        QCOMPARE(host.project->accounts().size(), 1);
        // The only account left is the one in use, so it becomes the selected one, and none of the
        // deleted accounts may remain ticked.
        QCOMPARE(host.selectedAccountId, QStringLiteral("account-1"));
        QVERIFY(host.checkedAccounts.isEmpty());
        // The notice comes once the passwords are gone, and they went after the save.
        QCOMPARE(host.log->first(), QStringLiteral("save"));
        QVERIFY(host.log->contains(QStringLiteral("local remove ref-2")));
        QVERIFY(host.log->contains(QStringLiteral("local remove ref-3")));
    }

    // Editing a project whose store changes moves its passwords first; a declined or failed move
    // drops the whole edit, the new name included.
    void projectEdit_data() {
        // The original project follows the global system store. The preference is what the editor
        // answers with, configured tells whether the accounts claim a password, and sourceComplete
        // tells whether the store really holds all of them.
        QTest::addColumn<int>("preference");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("sourceComplete");
        QTest::addColumn<int>("answer"); // -1: no question is expected
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("message");
        const int local = int(ProjectPasswordStoragePreference::local);
        const int system = int(ProjectPasswordStoragePreference::system);
        QTest::newRow("moved when confirmed")
            << local << true << true << 1 << true << "Password storage has been updated.";
        QTest::newRow("declined drops the edit") << local << true << true << 0 << false << "";
        QTest::newRow("a missing password fails the move")
            << local << true << false << 1 << false
            << "Migration failed. Existing passwords and storage settings were preserved.";
        // The accounts keep their references here but are not marked as configured, so there is
        // nothing to move; the new preference is saved without a question or a notice.
        QTest::newRow("no stored passwords, no question")
            << local << false << true << -1 << true << "";
        // Going from following the global system store to the project's own system preference
        // changes the setting but not the place of the passwords. The edit is saved and nothing is
        // moved.
        QTest::newRow("the same store, no question") << system << true << true << -1 << true << "";
    }
    void projectEdit() {
        QFETCH(int, preference);
        QFETCH(bool, configured);
        QFETCH(bool, sourceComplete);
        QFETCH(int, answer);
        QFETCH(bool, applied);
        QFETCH(QString, message);
        ScriptedHost host;
        host.store = PasswordStorageMode::system;
        QList<WorkspaceAccount> accounts = fullProject().accounts();
        for (WorkspaceAccount &account : accounts) {
            account.credentialConfigured = configured;
            if (configured)
                host.systemStore->values.insert(*account.secretRef, account.role + "-secret");
        }
        // Takes one of three passwords away while its account still claims to have one, so the
        // move meets a gap after the user has confirmed it.
        if (!sourceComplete)
            host.systemStore->values.remove(QStringLiteral("ref-2"));
        const WorkspaceProject original =
            renamed(fullProject().copyWith({.accounts = accounts}), QStringLiteral("Project"),
                    ProjectPasswordStoragePreference::followGlobal);
        host.projects = {original};
        host.project = original;
        // Taken after the gap is made, so the later comparison expects exactly what the store held
        // when the edit began.
        const auto systemBefore = host.systemStore->values;
        CatalogEditingController controller(host);

        QCoro::Task<void> editing = controller.showProjectDialog(original);
        QCOMPARE(host.scripted->projectRequests.size(), 1);
        QCOMPARE(host.scripted->projectRequests.first().project, original);
        QCOMPARE(host.scripted->projectRequests.first().globalStorage, PasswordStorageMode::system);
        host.scripted->answerProject(
            ProjectEditorResult{renamed(original, QStringLiteral("Renamed"),
                                        ProjectPasswordStoragePreference(preference)),
                                false});
        if (answer >= 0) {
            // Answering the editor resumes the controller directly, so the question about the move
            // is already recorded here.
            QCOMPARE(host.scripted->migrationRequests.size(), 1);
            const PasswordMigrationRequest &asked = host.scripted->migrationRequests.first();
            QCOMPARE(asked.from, PasswordStorageMode::system);
            QCOMPARE(asked.to, PasswordStorageMode::local);
            QCOMPARE(asked.passwordCount, 3);
            // The question uses the project's old name although the editor has just answered with
            // a new one, because the edit is not applied until the move succeeds.
            QCOMPARE(asked.projectName, std::optional(QStringLiteral("Project")));
            host.scripted->confirm(answer == 1);
        }
        test::await(std::move(editing));
        if (answer < 0)
            QVERIFY(host.scripted->migrationRequests.isEmpty());
        QCOMPARE(host.project->name(),
                 applied ? QStringLiteral("Renamed") : QStringLiteral("Project"));
        // The stored copy and the project on show must agree, whether the edit was applied or
        // dropped.
        QCOMPARE(host.projects.first(), *host.project);
        QCOMPARE(host.saves, applied ? 1 : 0);
        QCOMPARE(host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // An edit leaves the user in the section they were in; only creating a project switches to
        // the scenarios.
        QCOMPARE(host.shownSection, WorkspaceSection::accounts);
        if (applied && answer == 1) {
            QCOMPARE(host.localStore->values.size(), 3);
            QVERIFY(host.systemStore->values.isEmpty());
            // Every password is in its new store before the catalog says so, and the originals
            // go only once it does.
            QVERIFY(host.log->indexOf(QStringLiteral("save")) >
                    host.log->indexOf(QStringLiteral("local write ref-3")));
            QVERIFY(host.log->indexOf(QStringLiteral("save")) <
                    host.log->indexOf(QStringLiteral("system remove ref-1")));
        } else {
            // This branch also covers the failed move. Copies made before the missing password was
            // noticed must be gone again, so the local store is empty and the system store is as
            // it was.
            QCOMPARE(host.systemStore->values, systemBefore);
            QVERIFY(host.localStore->values.isEmpty());
        }
    }

    // The four ways a move is made: the global store or a project's own, in both directions.
    static void moveCases() {
        // Shared by the move tests. The target is not a column, because it follows from the source
        // through otherStore.
        QTest::addColumn<bool>("global");
        QTest::addColumn<int>("from");
        const int system = int(PasswordStorageMode::system);
        const int local = int(PasswordStorageMode::local);
        QTest::newRow("global, keychain to local file") << true << system;
        QTest::newRow("global, local file to keychain") << true << local;
        QTest::newRow("project, keychain to local file") << false << system;
        QTest::newRow("project, local file to keychain") << false << local;
    }

    // Every password is copied before the catalog names the new store, and the originals go
    // only once it does, so a move cut short anywhere leaves the named store complete.
    void aMoveSavesTheCatalogBetweenCopyingAndRemoving_data() { moveCases(); }
    void aMoveSavesTheCatalogBetweenCopyingAndRemoving() {
        QFETCH(bool, global);
        QFETCH(int, from);
        const PasswordStorageMode source = PasswordStorageMode(from);
        const PasswordStorageMode target = otherStore(source);
        ScriptedHost host;
        seedMove(host, global, source);
        CatalogEditingController controller(host);
        // startMove has answered both dialogs by the time it returns, so the await has nothing
        // left to wait for but the stores and the save.
        test::await(startMove(host, controller, global, target));

        QCOMPARE(host.saves, 1);
        // The single save is the dividing line for all the comparisons below. If the copies took
        // positions 0 to 2, for example, the save would be at 3 and the removals would come after
        // it.
        const qsizetype save = host.log->indexOf(QStringLiteral("save"));
        for (const QString &reference : kMovedReferences) {
            const qsizetype copied =
                host.log->indexOf(storeName(target) + QStringLiteral(" write ") + reference);
            const qsizetype removed =
                host.log->indexOf(storeName(source) + QStringLiteral(" remove ") + reference);
            // A missing entry has position -1, so the lower bound is needed: without it a password
            // that was never copied would count as copied before the save. A missing removal fails
            // the next check by itself, since -1 is not greater than the save's position.
            QVERIFY2(copied >= 0 && copied < save, qPrintable(reference));
            QVERIFY2(removed > save, qPrintable(reference));
        }
        const RecordingStore &left =
            source == PasswordStorageMode::system ? *host.systemStore : *host.localStore;
        const RecordingStore &entered =
            source == PasswordStorageMode::system ? *host.localStore : *host.systemStore;
        QVERIFY(left.values.isEmpty());
        QCOMPARE(entered.values.size(), 3);
        // A global move shows in the host's setting, a project's own move in its preference, so
        // each case checks the place where its choice is recorded.
        if (global)
            QCOMPARE(host.store, std::optional(target));
        else
            QCOMPARE(host.project->passwordStoragePreference(), ownPreference(target));
        QCOMPARE(host.messages, QStringList{QStringLiteral("Password storage has been updated.")});
    }

    // An original that cannot be removed leaves the move done, with its own notice; the stale
    // copy goes before the next move.
    void anOriginalThatStaysIsRemovedBeforeTheNextMove_data() { moveCases(); }
    void anOriginalThatStaysIsRemovedBeforeTheNextMove() {
        QFETCH(bool, global);
        QFETCH(int, from);
        const PasswordStorageMode source = PasswordStorageMode(from);
        const PasswordStorageMode target = otherStore(source);
        ScriptedHost host;
        seedMove(host, global, source);
        RecordingStore &left =
            source == PasswordStorageMode::system ? *host.systemStore : *host.localStore;
        RecordingStore &entered =
            source == PasswordStorageMode::system ? *host.localStore : *host.systemStore;
        // Just one of the three removals fails, so the test can see that the other two originals
        // go all the same.
        left.failRemovalsOf = {QStringLiteral("ref-2")};
        CatalogEditingController controller(host);
        test::await(startMove(host, controller, global, target));

        QCOMPARE(host.messages,
                 QStringList{QStringLiteral("Password storage has been updated, but some old "
                                            "copies could not be removed. Vantrel will try "
                                            "again.")});
        // A leftover original does not undo the move: the catalog already names the new store,
        // which holds all three passwords.
        QCOMPARE(host.saves, 1);
        if (global)
            QCOMPARE(host.store, std::optional(target));
        else
            QCOMPARE(host.project->passwordStoragePreference(), ownPreference(target));
        QCOMPARE(entered.values.size(), 3);
        // The two removable originals are gone, and the password that could not be removed now
        // exists in both stores.
        QCOMPARE(left.values.keys(), QList<QString>{QStringLiteral("ref-2")});

        // Another project moves the same way; the stale copy goes before anything is copied.
        left.failRemovalsOf.clear();
        // With the log emptied, the positions looked up below belong to the second move alone; the
        // first one also tried to remove ref-2 and would be found first.
        host.log->clear();
        host.messages.clear();
        left.values.insert(QStringLiteral("ref-9"), QStringLiteral("auditor"));
        // Its own preference pins this project to the source store. That matters in the global
        // cases, where the global setting has already changed to the target.
        const WorkspaceProject second(
            QStringLiteral("project-2"), QStringLiteral("Second"), QString(), {},
            {accountNamed("account-9", "Auditor", QStringLiteral("ref-9"), true)}, {}, std::nullopt,
            ownPreference(source));
        host.projects.append(second);
        host.project = second;
        // The second move goes through the project editor in all four cases, so a leftover from a
        // global move also has to be cleared by a project's own move.
        test::await(startMove(host, controller, false, target));
        const QString staleRemoved = storeName(source) + QStringLiteral(" remove ref-2");
        // This check has to come before the comparison of positions: a removal that never happened
        // has position -1 and would pass as being earlier than the write.
        QVERIFY(host.log->contains(staleRemoved));
        QVERIFY(host.log->indexOf(staleRemoved) <
                host.log->indexOf(storeName(target) + QStringLiteral(" write ref-9")));
        QVERIFY(left.values.isEmpty());
        // The stale copy is removed from the old store only. Its live counterpart in the new store
        // must survive, still with the password of the right account.
        QCOMPARE(entered.values.value(QStringLiteral("ref-2")), QStringLiteral("Clerk-secret"));
        QCOMPARE(entered.values.value(QStringLiteral("ref-9")), QStringLiteral("auditor"));
        QCOMPARE(host.messages, QStringList{QStringLiteral("Password storage has been updated.")});
    }

    // A catalog that cannot be saved naming the new store fails the move: the setting stays,
    // the copies are taken back and the originals are untouched.
    void aFailedSaveAfterCopyingTakesTheCopiesBack_data() { moveCases(); }
    void aFailedSaveAfterCopyingTakesTheCopiesBack() {
        QFETCH(bool, global);
        QFETCH(int, from);
        const PasswordStorageMode source = PasswordStorageMode(from);
        const PasswordStorageMode target = otherStore(source);
        ScriptedHost host;
        seedMove(host, global, source);
        const RecordingStore &left =
            source == PasswordStorageMode::system ? *host.systemStore : *host.localStore;
        const RecordingStore &entered =
            source == PasswordStorageMode::system ? *host.localStore : *host.systemStore;
        // A copy of the map, not a reference, so later changes to the store cannot alter what it
        // is compared with.
        const auto originals = left.values;
        const WorkspaceProject before = *host.project;
        host.failSaves = true;
        CatalogEditingController controller(host);
        test::await(startMove(host, controller, global, target));

        QCOMPARE(host.messages,
                 QStringList{QStringLiteral("Migration failed. Existing passwords and storage "
                                            "settings were preserved.")});
        // The failing save is attempted once and not repeated, not even to write the restored
        // settings.
        QCOMPARE(host.saves, 1);
        // In a global move the setting returns to the source. In a project's own move it was the
        // system store from the start and must not have been touched.
        QCOMPARE(host.store, std::optional(global ? source : PasswordStorageMode::system));
        // The whole project is compared, so the edited name, description and environments must be
        // dropped along with the preference.
        QCOMPARE(*host.project, before);
        QCOMPARE(left.values, originals);
        QVERIFY(entered.values.isEmpty());
        // Looks at the log as well as the values, because an original that was removed and then
        // written back would leave the values equal.
        for (const QString &reference : kMovedReferences)
            QVERIFY(
                !host.log->contains(storeName(source) + QStringLiteral(" remove ") + reference));
    }

    // While a project's passwords move, an account saved for it waits for the move and its
    // password goes to the new store; the editor's fields go onto the project as it is after
    // the move, so records added meanwhile stay.
    void changesDuringAMoveLandAfterIt() {
        // Holds a project's move in the middle of its copying, changes the project from two sides
        // meanwhile and then lets the move finish.
        ScriptedHost host;
        seedMove(host, false, PasswordStorageMode::system);
        // Both settings must be in place before the move starts, because a write that is not held
        // runs through at once. Holding a copy keeps the move in front of its save.
        host.localStore->heldAt = QStringLiteral("local write ref-2");
        host.localStore->held = true;
        CatalogEditingController controller(host);
        const WorkspaceProject original = *host.project;
        QCoro::Task<void> moving = startMove(host, controller, false, PasswordStorageMode::local);
        // The entry is logged before the store begins to wait, so seeing it means that the move
        // has begun this write and is stuck in it.
        QTRY_VERIFY(host.log->contains(QStringLiteral("local write ref-2")));

        WorkspaceScenario added;
        added.id = QStringLiteral("scenario-added");
        added.name = QStringLiteral("Added meanwhile");
        QList<WorkspaceScenario> scenarios = host.project->scenarios();
        scenarios.append(added);
        // Adds a template directly through the host, which updates the list and the project on
        // show as another part of the screen might. The editor's answer was given before this and
        // does not contain it.
        host.replaceProject(host.project->copyWith({.scenarios = scenarios}));
        QCoro::Task<void> saving = controller.showAccountDialog(std::nullopt);
        // The account dialog opens although a move is under way; what waits is the saving of its
        // answer.
        QCOMPARE(host.scripted->accountRequests.size(), 1);
        const WorkspaceAccount auditor =
            accountNamed("account-new", "Auditor", QStringLiteral("ref-new"), true);
        host.scripted->answerAccount(AccountEditorResult{auditor, QStringLiteral("typed")});
        // Fifty milliseconds give a write that did not wait ample time to show up. The search is
        // for the bare reference in the joined log, so an entry from either store would be
        // noticed.
        QTest::qWait(50);
        QVERIFY(!host.log->join(QLatin1Char('\n')).contains(QLatin1String("ref-new")));

        // The held write notices this at its next poll. The move then completes and the waiting
        // account can be saved.
        host.localStore->held = false;
        test::await(std::move(moving));
        test::await(std::move(saving));
        // The project was still on the system store when the dialog was answered, so finding the
        // password in the local store alone shows that the store was settled after the wait and
        // not before it.
        QCOMPARE(host.localStore->values.value(QStringLiteral("ref-new")), QStringLiteral("typed"));
        QVERIFY(!host.systemStore->values.contains(QStringLiteral("ref-new")));
        QVERIFY(!host.log->contains(QStringLiteral("system write ref-new")));

        // Rebuilt from the project as it was before the move, so it lacks both additions. That is
        // why the fields are compared one by one and not the projects as a whole.
        const WorkspaceProject edited = editedForMove(original, PasswordStorageMode::local);
        const WorkspaceProject &now = *host.project;
        QCOMPARE(now.name(), edited.name());
        QCOMPARE(now.description(), edited.description());
        QCOMPARE(now.environments(), edited.environments());
        QCOMPARE(now.defaultEnvironmentId(), edited.defaultEnvironmentId());
        QCOMPARE(now.passwordStoragePreference(), ProjectPasswordStoragePreference::local);
        // Three original accounts plus the one saved during the move. Putting the editor's answer
        // in place as a whole would have brought back the older lists.
        QCOMPARE(now.accounts().size(), 4);
        QVERIFY(now.accountById(QStringLiteral("account-new")));
        QVERIFY(now.scenarioById(QStringLiteral("scenario-added")));
        QCOMPARE(host.projects.first(), now);
    }

    // The presenter moves on to another project while an account waits for a move of the
    // passwords: the account and its password still land in the account's own project.
    void anAccountSavedDuringAMoveStaysWithItsProject() {
        ScriptedHost host;
        seedMove(host, true, PasswordStorageMode::system);
        host.localStore->heldAt = QStringLiteral("local write ref-2");
        host.localStore->held = true;
        CatalogEditingController controller(host);
        // The id is copied because the host's current project is replaced further down.
        const QString ownProject = host.project->id();
        QCoro::Task<void> moving = startMove(host, controller, true, PasswordStorageMode::local);
        QTRY_VERIFY(host.log->contains(QStringLiteral("local write ref-2")));

        QCoro::Task<void> saving = controller.showAccountDialog(std::nullopt);
        QCOMPARE(host.scripted->accountRequests.size(), 1);
        host.scripted->answerAccount(AccountEditorResult{
            accountNamed("account-new", "Auditor", QStringLiteral("ref-new"), true),
            QStringLiteral("typed")});
        const WorkspaceProject elsewhere(QStringLiteral("project-elsewhere"),
                                         QStringLiteral("Elsewhere"), QString(),
                                         twoEnvironmentProject().environments(), {}, {});
        // The view changes after the account was answered but before it is saved, so a save that
        // took the current project at that moment would put the account into the wrong one.
        host.projects.append(elsewhere);
        host.project = elsewhere;

        host.localStore->held = false;
        test::await(std::move(moving));
        test::await(std::move(saving));
        QCOMPARE(host.localStore->values.value(QStringLiteral("ref-new")), QStringLiteral("typed"));
        // The list keeps its order, so the first entry is still the project the account was
        // created for. The host updates just this stored copy, since another project is on show.
        QCOMPARE(host.projects.first().id(), ownProject);
        QVERIFY(host.projects.first().accountById(QStringLiteral("account-new")));
        // The view stays where the presenter went, and its selection is left alone.
        QCOMPARE(host.project->id(), elsewhere.id());
        // The project on show gains nothing, and the selection does not move to an account it does
        // not contain.
        QVERIFY(host.project->accounts().isEmpty());
        QVERIFY(host.selectedAccountId != QLatin1String("account-new"));
    }

    void projectCreationAndDeleteRequest() {
        ScriptedHost host;
        host.project = fullProject();
        host.projects = {*host.project};
        CatalogEditingController controller(host);
        QCoro::Task<void> creating = controller.showProjectDialog(std::nullopt);
        // A request without a project is how the editor is told to create a new one.
        QVERIFY(!host.scripted->projectRequests.first().project);
        const WorkspaceProject added(QStringLiteral("project-2"), QStringLiteral("New"), QString(),
                                     twoEnvironmentProject().environments(), {}, {});
        // The flag in the result is the user's wish to delete. Here it is false and a project is
        // given; the delete request further down has no project and a true flag.
        host.scripted->answerProject(ProjectEditorResult{added, false});
        test::await(std::move(creating));
        QCOMPARE(host.projects.size(), 2);
        QCOMPARE(host.project->id(), added.id());
        QCOMPARE(host.shownSection, WorkspaceSection::scenarios);
        QCOMPARE(host.saves, 1);

        // The editor's delete request goes through the project deletion and its question.
        QCoro::Task<void> editing = controller.showProjectDialog(added);
        // Answering the editor leads straight on to the deletion question, so that request can be
        // checked without running the event loop.
        host.scripted->answerProject(ProjectEditorResult{std::nullopt, true});
        QCOMPARE(host.scripted->projectDeletionRequests.size(), 1);
        host.scripted->confirm(true);
        test::await(std::move(editing));
        QCOMPARE(host.projects.size(), 1);
        // With the added project gone, the host falls back to the first remaining one, which is
        // the project the test began with.
        QCOMPARE(host.project->id(), fullProject().id());
    }

    // The global store changes for the projects that follow it; those with their own store keep
    // their passwords where they are.
    void globalStoreChange_data() {
        QTest::addColumn<int>("initial"); // -1: none chosen yet
        QTest::addColumn<int>("choice");  // -1: closed
        QTest::addColumn<bool>("passwords");
        QTest::addColumn<int>("confirm"); // -1: no question is expected
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        const int local = int(PasswordStorageMode::local);
        const int system = int(PasswordStorageMode::system);
        QTest::newRow("closed") << system << -1 << true << -1 << system << "";
        QTest::newRow("the same store") << system << system << true << -1 << system << "";
        // While no store is chosen the system store counts as the one in use. Choosing it
        // explicitly therefore changes nothing, and the host's setting stays empty.
        QTest::newRow("system while none is chosen records nothing")
            << -1 << system << true << -1 << system << "";
        QTest::newRow("no passwords to move")
            << system << local << false << -1 << local << "Password storage has been updated.";
        QTest::newRow("moved") << system << local << true << 1 << local
                               << "Password storage has been updated.";
        QTest::newRow("declined") << system << local << true << 0 << system << "";
    }
    void globalStoreChange() {
        QFETCH(int, initial);
        QFETCH(int, choice);
        QFETCH(bool, passwords);
        QFETCH(int, confirm);
        QFETCH(int, result);
        QFETCH(QString, message);
        ScriptedHost host;
        if (initial >= 0)
            host.store = PasswordStorageMode(initial);
        // The passwords are put into the store in all the rows, and only the configured flag
        // differs. The row without passwords thus shows that the flag decides whether there is
        // something to move, not the contents of the store.
        QList<WorkspaceAccount> accounts = fullProject().accounts();
        for (WorkspaceAccount &account : accounts) {
            account.credentialConfigured = passwords;
            host.systemStore->values.insert(*account.secretRef, account.role);
        }
        const WorkspaceProject following =
            renamed(fullProject().copyWith({.accounts = accounts}), QStringLiteral("Following"),
                    ProjectPasswordStoragePreference::followGlobal);
        WorkspaceAccount own = accountNamed("account-9", "Auditor", QStringLiteral("ref-9"), true);
        host.systemStore->values.insert(QStringLiteral("ref-9"), QStringLiteral("kept"));
        // Pinned to the system store by its own preference, so a change of the global setting must
        // leave its password where it is, even though it is the same store that the others leave.
        const WorkspaceProject ownStore(QStringLiteral("project-own"), QStringLiteral("Own"),
                                        QString(), {}, {own}, {}, std::nullopt,
                                        ProjectPasswordStoragePreference::system);
        const WorkspaceProject empty(QStringLiteral("project-empty"), QStringLiteral("Empty"),
                                     QString(), {}, {}, {});
        host.projects = {following, ownStore, empty};
        host.project = following;
        CatalogEditingController controller(host);

        QCoro::Task<PasswordStorageMode> changing = controller.changeGlobalPasswordStorage();
        QCOMPARE(host.scripted->choiceRequests.size(), 1);
        QVERIFY(!host.scripted->choiceRequests.first().firstChoice);
        // With nothing chosen yet, the dialog starts on the system store.
        QCOMPARE(host.scripted->choiceRequests.first().preselected,
                 std::optional(initial >= 0 ? PasswordStorageMode(initial)
                                            : PasswordStorageMode::system));
        host.scripted->answer(choice < 0 ? std::nullopt
                                         : std::optional(PasswordStorageMode(choice)));
        if (confirm >= 0) {
            QCOMPARE(host.scripted->migrationRequests.size(), 1);
            const PasswordMigrationRequest &asked = host.scripted->migrationRequests.first();
            // Three of the four passwords in the source store are counted; ref-9 belongs to the
            // project with its own preference.
            QCOMPARE(asked.passwordCount, 3);
            // The two are the project with accounts and the empty one. A project that follows the
            // global setting is counted even if it has no passwords.
            QCOMPARE(asked.projectCount, 2);
            // No project is named because the question covers all those that follow the setting; a
            // project's own move fills this in.
            QVERIFY(!asked.projectName);
            host.scripted->confirm(confirm == 1);
        }
        QCOMPARE(int(test::await(std::move(changing))), result);
        if (confirm < 0)
            QVERIFY(host.scripted->migrationRequests.isEmpty());
        // An initial value of -1 is treated as the system store, in line with what the controller
        // returns. From -1 to system is then no change, while from system to local is one and must
        // cause a save.
        const bool changed = result != (initial >= 0 ? initial : int(PasswordStorageMode::system));
        QCOMPARE(host.saves, changed ? 1 : 0);
        // The setting may stay empty only if it was empty before and the choice changed nothing.
        QCOMPARE(host.store.has_value(), initial >= 0 || changed);
        QCOMPARE(host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(host.localStore->values.size(), confirm == 1 ? 3 : 0);
        QCOMPARE(host.systemStore->values.value(QStringLiteral("ref-9")), QStringLiteral("kept"));
    }

    // A typed password is stored before the catalog refers to it; an empty one touches no store.
    void accountEditing_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("failWrites");
        QTest::addColumn<QString>("message");
        QTest::newRow("new, with a password") << false << "s3cret" << false << "";
        QTest::newRow("new, no password") << false << "" << false << "";
        // Writes are set to fail in this row on purpose. If the controller tried to store the
        // empty password, the refusal would produce a message and the row would fail.
        QTest::newRow("edited, the stored password kept") << true << "" << true << "";
        // Two spaces are a password like any other. They must be stored as typed, so the test for
        // an empty password may not trim.
        QTest::newRow("edited, a new password") << true << "  " << false << "";
        QTest::newRow("the store refuses the write")
            << true << "s3cret" << true
            << "The password could not be saved. Existing passwords and project settings were not "
               "changed.";
    }
    void accountEditing() {
        QFETCH(bool, edit);
        QFETCH(QString, password);
        QFETCH(bool, failWrites);
        QFETCH(QString, message);
        ScriptedHost host;
        host.store = PasswordStorageMode::system;
        host.project = fullProject();
        host.projects = {*host.project};
        // Failing the local store is enough, because the project is pinned to it; the global
        // setting points to the system store and must not matter.
        host.localStore->failWrites = failWrites;
        CatalogEditingController controller(host);
        const std::optional<WorkspaceAccount> original =
            edit ? host.project->accountById(QStringLiteral("account-2")) : std::nullopt;
        QCoro::Task<void> editing = controller.showAccountDialog(original);
        QVERIFY(host.scripted->choiceRequests.isEmpty());
        QCOMPARE(host.scripted->accountRequests.size(), 1);
        QCOMPARE(host.scripted->accountRequests.first().account, original);
        // The dialog is told the store the password will really go to, which is the project's own
        // and not the global one.
        QCOMPARE(host.scripted->accountRequests.first().storage, PasswordStorageMode::local);
        // An edited account keeps its id and reference, so a new password replaces the old one
        // under the same key. A new account is marked as configured only when a password was
        // typed.
        WorkspaceAccount saved = original.value_or(
            accountNamed("account-new", "Clerk", QStringLiteral("ref-new"), !password.isEmpty()));
        saved.role = QStringLiteral("Senior clerk");
        host.scripted->answerAccount(AccountEditorResult{saved, password});
        test::await(std::move(editing));

        QCOMPARE(host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // The role was changed in the same answer, so equality with a fresh project shows that
            // a refused password drops the other changes too.
            QCOMPARE(*host.project, fullProject());
            QCOMPARE(host.saves, 0);
            return;
        }
        QCOMPARE(host.project->accounts().size(), edit ? 3 : 4);
        // An edited account stays in its place at index 1, and a new one is appended at index 3.
        QCOMPARE(host.project->accounts().indexOf(*host.project->accountById(saved.id)),
                 edit ? 1 : 3);
        QCOMPARE(host.project->accountById(saved.id)->role, QStringLiteral("Senior clerk"));
        QCOMPARE(host.selectedAccountId, saved.id);
        if (password.isEmpty()) {
            QCOMPARE(*host.log, QStringList{QStringLiteral("save")});
        } else {
            // The whole log is compared, so nothing else may have touched a store. The password
            // comes before the save; the other way round, a failed write would leave a catalog
            // that refers to a password nobody stored.
            QCOMPARE(*host.log, (QStringList{"local write " + *saved.secretRef, "save"}));
            QCOMPARE(host.localStore->values.value(*saved.secretRef), password);
        }
    }

    void anAccountWaitsForAStoreChoice_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("cancelled") << false;
        QTest::newRow("chosen") << true;
    }
    void anAccountWaitsForAStoreChoice() {
        QFETCH(bool, choose);
        ScriptedHost host;
        // The project has its own preference for the local store, yet the host has no global
        // choice, and the question is asked all the same.
        host.project = fullProject();
        CatalogEditingController controller(host);
        const std::optional<WorkspaceAccount> existing =
            host.project->accountById(QStringLiteral("account-1"));
        QCoro::Task<void> editing = controller.showAccountDialog(existing);
        QCOMPARE(host.scripted->choiceRequests.size(), 1);
        QVERIFY(host.scripted->accountRequests.isEmpty());
        host.scripted->answer(choose ? std::optional(PasswordStorageMode::local) : std::nullopt);
        if (choose) {
            // The account dialog follows directly from the answer to the first question; the user
            // does not have to start again.
            QCOMPARE(host.scripted->accountRequests.size(), 1);
            host.scripted->answerAccount(std::nullopt);
        }
        test::await(std::move(editing));
        QCOMPARE(host.messages,
                 choose ? QStringList()
                        : QStringList{QStringLiteral("Choose a password storage method before "
                                                     "saving account passwords.")});
        QCOMPARE(host.scripted->accountRequests.size(), choose ? 1 : 0);
        // The one save comes from recording the chosen store. Closing the account dialog without
        // an answer adds none.
        QCOMPARE(host.saves, choose ? 1 : 0);
    }

    void scenarioEditing_data() {
        QTest::addColumn<QString>("scenarioId"); // empty: a new template
        QTest::addColumn<bool>("usable");        // the project has environments and accounts
        QTest::addColumn<int>("runStatus");      // -1: no run
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << "" << true << -1 << "";
        QTest::newRow("edited while preparing")
            << "scenario-2" << true << int(RunInstanceStatus::preparing) << "";
        QTest::newRow("edited while running")
            << "scenario-2" << true << int(RunInstanceStatus::running)
            << "This template is still running. Stop it before deletion.";
        QTest::newRow("no environment") << "" << false << -1
                                        << "Configure a run address and at least one account "
                                           "first.";
    }
    void scenarioEditing() {
        QFETCH(QString, scenarioId);
        QFETCH(bool, usable);
        QFETCH(int, runStatus);
        QFETCH(QString, message);
        ScriptedHost host;
        // projectWithAccounts has accounts but no environments, which is enough for the editor to
        // be refused.
        host.project = usable ? fullProject() : projectWithAccounts();
        // The run belongs to "Sign-off", the template being edited. A preparing run lets the edit
        // go on, while a running one stops it before the dialog opens.
        if (runStatus >= 0)
            host.runs = {runOf("scenario-2", RunInstanceStatus(runStatus))};
        CatalogEditingController controller(host);
        const std::optional<WorkspaceScenario> original =
            scenarioId.isEmpty() ? std::nullopt : host.project->scenarioById(scenarioId);
        QCoro::Task<void> editing = controller.showScenarioDialog(original);
        if (!message.isEmpty()) {
            test::await(std::move(editing));
            QCOMPARE(host.messages, QStringList{message});
            QVERIFY(host.scripted->scenarioRequests.isEmpty());
            return;
        }
        QCOMPARE(host.scripted->scenarioRequests.size(), 1);
        QCOMPARE(host.scripted->scenarioRequests.first().project, *host.project);
        WorkspaceScenario saved;
        saved.id = scenarioId.isEmpty() ? QStringLiteral("scenario-new") : scenarioId;
        saved.name = QStringLiteral("Approval");
        saved.estimatedMinutes = 20;
        saved.roles = {WorkspaceScenarioRole{QStringLiteral("account-3"), true, std::nullopt}};
        host.scripted->answerScenario(saved);
        test::await(std::move(editing));
        const QList<WorkspaceScenario> &scenarios = host.project->scenarios();
        QCOMPARE(scenarios.size(), scenarioId.isEmpty() ? 3 : 2);
        // The search compares whole templates, so it succeeds only if all the edited fields were
        // stored. An edited one keeps index 1 and a new one goes to index 2.
        QCOMPARE(scenarios.indexOf(saved), scenarioId.isEmpty() ? 2 : 1);
        QCOMPARE(host.selectedScenarioId, saved.id);
        QCOMPARE(host.saves, 1);
    }

    // Past runs keep the deleted template's name; one at a time only a running template refuses,
    // a batch refuses a preparing one too.
    void scenarioDeletion_data() {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("runStatus");
        QTest::addColumn<QString>("message");
        QTest::newRow("one, preparing") << false << int(RunInstanceStatus::preparing) << "";
        QTest::newRow("one, stopped") << false << int(RunInstanceStatus::stopped) << "";
        QTest::newRow("one, running") << false << int(RunInstanceStatus::running)
                                      << "This template is still running. Stop it before deletion.";
        QTest::newRow("batch, stopped")
            << true << int(RunInstanceStatus::stopped) << "Deleted 2 demo templates.";
        // A stored preparing run belongs to no launch here and refuses nothing.
        QTest::newRow("batch, preparing")
            << true << int(RunInstanceStatus::preparing) << "Deleted 2 demo templates.";
    }
    void scenarioDeletion() {
        QFETCH(bool, batch);
        QFETCH(int, runStatus);
        QFETCH(QString, message);
        ScriptedHost host;
        host.project = fullProject();
        // Just one of the two templates has a run, and that run carries no name yet.
        host.runs = {runOf("scenario-2", RunInstanceStatus(runStatus))};
        host.checkedScenarios = {QStringLiteral("scenario-1"), QStringLiteral("scenario-2")};
        CatalogEditingController controller(host);
        QCoro::Task<void> deleting =
            batch ? controller.deleteSelectedScenarios()
                  : controller.deleteScenario(*host.project->scenarioById("scenario-2"));
        // The refusal is the one message that contains "running", so it tells the rows apart. In
        // that row no question may be asked, and the task ends without an answer.
        const bool refused = message.contains(QLatin1String("running"));
        if (!refused) {
            QCOMPARE(host.scripted->deletionRequests.size(), 1);
            const DeleteConfirmationRequest &asked = host.scripted->deletionRequests.first();
            QCOMPARE(asked.title, batch ? QStringLiteral("Delete selected templates")
                                        : QStringLiteral("Delete template"));
            QCOMPARE(asked.description, batch ? QStringLiteral("2 demo templates selected")
                                              : QStringLiteral("Sign-off"));
            host.scripted->confirm(true);
        }
        test::await(std::move(deleting));
        QCOMPARE(host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (refused) {
            QCOMPARE(*host.project, fullProject());
            // A refused deletion must not have begun its work: the run would have received the
            // template's name by then.
            QVERIFY(!host.runs.first().scenarioName);
            QCOMPARE(host.saves, 0);
            return;
        }
        QCOMPARE(host.project->scenarios().size(), batch ? 0 : 1);
        // A run refers to its template by id, which leads nowhere once the template is deleted, so
        // the name is written into the run as part of the deletion.
        QCOMPARE(host.runs.first().scenarioName, std::optional(QStringLiteral("Sign-off")));
        // The selection moves to the template that remains, or becomes empty when the batch has
        // removed both.
        QCOMPARE(host.selectedScenarioId, batch ? QString() : QStringLiteral("scenario-1"));
        QCOMPARE(host.checkedScenarios,
                 batch ? QSet<QString>() : QSet<QString>{QStringLiteral("scenario-1")});
        QCOMPARE(host.saves, 1);
    }

    void aProjectWithAnActiveRunIsNotDeleted() {
        ScriptedHost host;
        host.project = twoEnvironmentProject();
        host.projects = {*host.project};
        // The run names no template, so its status is what keeps the project from being deleted.
        WorkspaceRunInstance run;
        run.id = QStringLiteral("instance-1");
        run.status = RunInstanceStatus::running;
        host.runs = {run};
        CatalogEditingController controller(host);
        // The refusal comes before any question, so the task finishes without an answer from the
        // test.
        test::await(controller.deleteProject());
        QCOMPARE(host.messages, QStringList{QStringLiteral(
                                    "This project still has an active demo. Stop the run first.")});
        QVERIFY(host.scripted->projectDeletionRequests.isEmpty());
        QCOMPARE(host.projects.size(), 1);
        QCOMPARE(host.saves, 0);
    }

    void aStoreAlreadyChosenAsksNothing() {
        ScriptedHost host;
        host.store = PasswordStorageMode::system;
        CatalogEditingController controller(host);
        // With a store already set the task answers true straight away; if it opened a dialog,
        // this await would have nothing to end it.
        QVERIFY(test::await(controller.ensurePasswordStorageChoice()));
        QVERIFY(host.scripted->choiceRequests.isEmpty());
        QCOMPARE(host.saves, 0);
    }

    void anAnswerAfterTheScreenWentChangesNothing() {
        ScriptedHost host;
        auto controller = std::make_unique<CatalogEditingController>(host);
        QCoro::Task<bool> asking = controller->ensurePasswordStorageChoice();
        // This has to be set before the answer is given, because answering resumes the controller
        // at once and it would otherwise record the choice.
        host.gone = true;
        host.scripted->answer(PasswordStorageMode::local);
        // To the caller an answer that came too late looks the same as a cancelled question, so
        // nothing further is started on its account.
        QVERIFY(!test::await(std::move(asking)));
        QVERIFY(!host.store);
        QCOMPARE(host.saves, 0);
    }
};

// Supplies the application object whose event loop the timers in answerLate and the polling checks
// depend on. The test class is declared in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(CatalogEditingControllerTest)
#include "catalog_editing_controller_test.moc"
