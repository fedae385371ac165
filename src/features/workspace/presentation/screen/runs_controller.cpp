/*
 * Launches, stops, records and deletes the browser runs of a project's templates and saves the
 * notes written on them. A launch reads the passwords, starts the browsers through the runner,
 * asks the user where something stands in the way, and only then adds a run to the host's list and
 * saves it. Run lists belong to the host: they are read with runsOf, changed as a copy and put
 * back with replaceRunsOf, and they are read again after a wait because they may have changed
 * meanwhile. The sets of starting templates, launching runs, stopping runs and unsaved notes tie
 * together operations that overlap. A coroutine checks after a wait that the controller still
 * exists before it touches a member, and m_leaving makes launches give up once the app closes.
 */
#include "runs_controller.h"

#include "catalog_editing_controller.h"
#include "features/workspace/domain/workspace_ids.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "platform/one_shot_signal.h"

#include <QPointer>

#include <algorithm>

namespace vantrel {

namespace {

// Arranges the run's windows over the area, where there is one.
QCoro::Task<void> arrangeRoleWindows(std::shared_ptr<BrowserRunner> runner, QString runId,
                                     std::optional<QRect> area) {
    if (!area)
        co_return;
    const QRect tiles = *area;
    co_await runner->arrangeWindows(runId, tiles);
}

// Gives back a copy, so the result stays valid when the list changes or goes away during a wait.
// An unknown id, or an empty one that no run carries, gives nothing.
std::optional<WorkspaceRunInstance> findRun(const QList<WorkspaceRunInstance> &runs,
                                            const QString &runId) {
    for (const WorkspaceRunInstance &run : runs) {
        if (run.id == runId)
            return run;
    }
    return std::nullopt;
}

// The notes editor saves through this; a controller that is gone cannot save.
QCoro::Task<void> persistNotesThrough(QPointer<RunsController> controller, QString runId,
                                      QString text) {
    // A plain return would look like a successful save to the editor. The error is the same one
    // that persistRunNotes throws when the write fails.
    if (!controller)
        throw RunNotesSaveError();
    co_await controller->persistRunNotes(std::move(runId), std::move(text));
}

// How one call of the runner's start ended.
struct LaunchOutcome {
    // Set when the start succeeded; startThrough then leaves the failure empty. When it catches an
    // error it is the other way round.
    std::optional<BrowserRunResult> result;
    std::optional<BrowserRunFailure> failure;
    // The accounts whose profiles browsers of an earlier start hold.
    QStringList leftoverAccountIds;
    // The account whose entry URL is not a web address.
    QString nonWebEntryAccountId;
};

// Keeps the runner alive while it starts, even when the screen goes first.
QCoro::Task<LaunchOutcome> startThrough(std::shared_ptr<BrowserRunner> runner,
                                        QList<WorkspaceAccount> accounts,
                                        WorkspaceEnvironment environment,
                                        QHash<QString, QString> passwords, QString projectId,
                                        QString runId) {
    // Errors are turned into values here because co_await is not allowed inside a catch handler,
    // and the launch has to ask the user and wait after some of them.
    LaunchOutcome outcome;
    try {
        BrowserRunResult result =
            co_await runner->start(accounts, environment, passwords, projectId, runId);
        // Handlers are tried in order, so the two errors that carry account ids stand before the
        // more general ones; placed later, their ids could be lost to a broader handler.
        outcome.result = result;
    } catch (const LeftoverBrowserError &error) {
        outcome.failure = error.failure();
        outcome.leftoverAccountIds = error.accountIds();
    } catch (const NonWebEntryError &error) {
        outcome.failure = error.failure();
        outcome.nonWebEntryAccountId = error.accountId();
    } catch (const BrowserLaunchError &error) {
        outcome.failure = error.failure();
    } catch (const std::exception &) {
        // Any other standard exception is reported as a failed connection to a role window, so the
        // launch still ends with a message.
        outcome.failure = BrowserRunFailure::devToolsFailed;
    }
    co_return outcome;
}

// Ends the browsers an earlier start left on the accounts' profiles; a failure to do so shows
// when the launch that follows fails again.
QCoro::Task<void> closeLeftoversThrough(std::shared_ptr<BrowserRunner> runner,
                                        QList<WorkspaceAccount> accounts,
                                        WorkspaceEnvironment environment, QString projectId) {
    try {
        co_await runner->closeLeftoverBrowsers(accounts, environment, projectId);
    } catch (const std::exception &error) {
        qWarning("The windows of an earlier start could not be closed: %s", error.what());
    }
}

// How the question names a role: as its badge does.
QString roleName(const WorkspaceAccount &account) {
    // With role "Buyer" and display name "Test account 1" this gives "Buyer"; with an empty role
    // it gives "Test account 1".
    return account.role.isEmpty() ? account.displayName : account.role;
}

// Keeps the runner alive until every run has stopped, even when the screen goes first.
QCoro::Task<void> stopAllKeeping(std::shared_ptr<BrowserRunner> runner) {
    co_await runner->stopAll();
}

} // namespace

// The role name is used by entryNotWebAddress alone; other callers can leave it out. The switch
// has no default, so a compiler can warn when a new failure has no text; such a value would give
// an empty string.
QString browserRunFailureText(const AppLocalizations &l10n, BrowserRunFailure failure,
                              const QString &roleName) {
    switch (failure) {
    case BrowserRunFailure::browserNotFound:
        return l10n.translate("RunsController",
                              "No Google Chrome or Chromium was found on this computer.");
    case BrowserRunFailure::browserNotStarted:
        return l10n.translate("RunsController", "The browser program could not be started.");
    case BrowserRunFailure::exitedBeforeDevTools:
        return l10n.translate("RunsController", "A role window closed before it was ready.");
    case BrowserRunFailure::devToolsNotReady:
        return l10n.translate("RunsController", "A role window did not get ready in time.");
    case BrowserRunFailure::noPageTarget:
        return l10n.translate("RunsController", "A role window opened no page in time.");
    case BrowserRunFailure::devToolsFailed:
        return l10n.translate("RunsController", "The connection to a role window failed.");
    case BrowserRunFailure::workingDirectory:
        return l10n.translate("RunsController", "The run's working folder could not be prepared.");
    case BrowserRunFailure::leftoverBrowser:
        return l10n.translate("RunsController",
                              "A role window from an earlier start could not be closed.");
    case BrowserRunFailure::cancelled:
        return l10n.translate("RunsController",
                              "The launch was cancelled because Vantrel is closing.");
    case BrowserRunFailure::entryNotWebAddress:
        return l10n.translate("RunsController", "The entry path of %1 is not a web address.")
            .arg(roleName);
    }
    return {};
}

// The host is held by reference and must outlive the controller. The runner is shared, so
// operations can take their own copy and keep it alive beyond the controller.
RunsController::RunsController(Host &host, std::shared_ptr<BrowserRunner> runner,
                               QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_runner(std::move(runner)) {}

RunsController::~RunsController() = default;

// An empty string stands for "no current project"; currentRuns and updateRunNotes test for it
// before they ask the host for runs.
QString RunsController::currentProjectId() const {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    return project ? project->id() : QString();
}

// The list is the caller's own copy: changing it has no effect until it is handed to
// replaceRunsOf.
QList<WorkspaceRunInstance> RunsController::currentRuns() {
    const QString projectId = currentProjectId();
    return projectId.isEmpty() ? QList<WorkspaceRunInstance>() : m_host.runsOf(projectId);
}

// Starting is tested first because a template being launched has no run in the list yet. Running
// is looked up among the current project's runs only, and finished runs leave the template idle.
PrototypeRunState RunsController::runStateForScenario(const QString &scenarioId) {
    if (m_startingScenarioIds.contains(scenarioId))
        return PrototypeRunState::starting;
    for (const WorkspaceRunInstance &run : currentRuns()) {
        if (run.scenarioId == scenarioId && run.status == RunInstanceStatus::running)
            return PrototypeRunState::running;
    }
    return PrototypeRunState::idle;
}

bool RunsController::holdsBrowsersOf(const QString &runId) const {
    return m_runner && m_runner->holdsRun(runId);
}

// Times enter this map in flushRunNotes after a successful save, so nothing is returned for a run
// whose notes have not been saved through it.
std::optional<QDateTime> RunsController::notesSavedAt(const QString &runId) const {
    const auto found = m_runNoteSavedAt.constFind(runId);
    if (found == m_runNoteSavedAt.cend())
        return std::nullopt;
    return found.value();
}

// Puts back the starting mark that was taken off while a dialog was open. On false the caller must
// give up without clearing the mark, since it may belong to the other launch.
bool RunsController::resumeScenarioLaunch(const QString &scenarioId) {
    // While the question was open, the template may have been launched another way.
    if (m_startingScenarioIds.contains(scenarioId) ||
        runStateForScenario(scenarioId) != PrototypeRunState::idle)
        return false;
    m_startingScenarioIds.insert(scenarioId);
    m_host.focusScenario(scenarioId);
    m_host.runStateChanged();
    return true;
}

// The mark is removed even when the screen is gone; only the notice to the views is left out then.
void RunsController::finishScenarioLaunch(const QString &scenarioId) {
    m_startingScenarioIds.remove(scenarioId);
    if (!m_host.disposed())
        m_host.runStateChanged();
}

// Maps account ids to passwords. An account without a usable password is simply absent, and
// startPrototypeRun takes that absence as "missing", so no error leaves this method for an
// unreadable store.
QCoro::Task<QHash<QString, QString>>
RunsController::readPasswords(QList<WorkspaceAccount> accounts) {
    QPointer<RunsController> self(this);
    QHash<QString, QString> passwords;
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return passwords;
    // The store is worked out once, before the first wait, so the accounts of one launch are all
    // read with the same setting even if it is changed meanwhile.
    const PasswordStorageMode store = WorkspacePasswordStorage::effectivePasswordStorage(
        *project, m_host.globalPasswordStorage());
    const std::shared_ptr<WorkspacePasswordStorage> storage = m_host.passwords();
    for (const WorkspaceAccount &account : accounts) {
        // An account without a secret reference has nothing to look up and will be counted as
        // missing.
        if (!account.secretRef || account.secretRef->isEmpty() || !storage)
            continue;
        std::optional<QString> password;
        try {
            // A password found only in the other store (a move cut short) is healed on the way.
            // (No co_await inside a conditional expression: g++ 12 destroys its result twice.)
            if (account.credentialConfigured)
                password = co_await storage->readConfiguredPassword(store, *account.secretRef);
            else
                password = co_await storage->readPassword(store, *account.secretRef);
        } catch (const std::exception &) {
            // A store that cannot be read counts as no password; the user is asked below.
            password = std::nullopt;
        }
        // The storage is held by a local shared pointer and stays valid, but the controller may
        // have gone during the read. The caller makes the same check and drops the partial map.
        if (!self)
            co_return passwords;
        // An empty stored password is treated like none, so the user is asked before the launch.
        if (password && !password->isEmpty())
            passwords.insert(account.id, *password);
    }
    co_return passwords;
}

// Runs one launch from the checks to the saved run. The template carries a starting mark while
// work is under way and loses it while a question is open, so each exit after a wait has to know
// whether the mark is still its own. Project, environment and accounts are the ones read at the
// beginning, even if the user moves on while browsers open.
QCoro::Task<void> RunsController::startPrototypeRun(std::optional<WorkspaceScenario> given) {
    QPointer<RunsController> self(this);
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || m_host.disposed() || m_leaving)
        co_return;
    // A template passed in wins over the selected one. An empty argument means "the current
    // template", so callers that look one up by id must not pass on a failed lookup.
    std::optional<WorkspaceScenario> scenario =
        given ? given : project->scenarioById(m_host.currentScenarioId());
    const std::optional<WorkspaceEnvironment> environment = m_host.currentEnvironment();
    if (!scenario || !environment)
        co_return;
    const QString scenarioId = scenario->id;
    // A second click while the template is starting or running ends here without a message.
    if (runStateForScenario(scenarioId) != PrototypeRunState::idle ||
        m_startingScenarioIds.contains(scenarioId))
        co_return;

    // Roles whose account is gone are left out; the run still lists every role's account.
    QList<WorkspaceAccount> accounts;
    for (const QString &accountId : scenario->accountIds()) {
        if (const std::optional<WorkspaceAccount> account = project->accountById(accountId))
            accounts.append(*account);
    }

    // An account held by a running run of this project can be used again only when it allows
    // shared use.
    for (const WorkspaceRunInstance &run : m_host.runsOf(project->id())) {
        // Stopped runs stay in the list as history but hold no accounts.
        if (run.status != RunInstanceStatus::running)
            continue;
        for (const QString &accountId : run.accountIds) {
            if (!scenario->accountIds().contains(accountId))
                continue;
            const std::optional<WorkspaceAccount> account = project->accountById(accountId);
            // If the template uses accounts A and B and a running run holds B, the launch goes on
            // only when B allows shared use. An account that is no longer in the project cannot
            // say that it does, so it counts as occupied.
            if (!account || !account->allowSharedLease) {
                m_host.showMessage(m_host.localizations().translate(
                    "RunsController", "An account in this template is already occupied by another "
                                      "run."));
                co_return;
            }
        }
    }

    // The mark is set before the first wait. Set later, a second start could pass the checks above
    // while the passwords are still being read.
    m_startingScenarioIds.insert(scenarioId);
    m_host.focusScenario(scenarioId);
    m_host.runStateChanged();

    QHash<QString, QString> passwords = co_await readPasswords(accounts);
    if (!self)
        co_return;
    // The views are going away, so only the mark is cleared and no state change is announced.
    if (m_host.disposed() || m_leaving) {
        m_startingScenarioIds.remove(scenarioId);
        co_return;
    }

    // Each account still in the project needs an entry in the map. With no accounts at all nothing
    // counts as missing and no question is asked.
    const bool missing = std::any_of(accounts.cbegin(), accounts.cend(), [&](const auto &account) {
        return !passwords.contains(account.id);
    });
    if (missing) {
        // The template goes back to idle while the question is open, so it can be launched from
        // elsewhere in that time. resumeScenarioLaunch notices this afterwards, and this launch
        // then gives way.
        finishScenarioLaunch(scenarioId);
        const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
        // Without dialogs nobody can agree, so the launch ends here.
        const bool launchAnyway = dialogs && co_await dialogs->confirmMissingCredentials();
        if (!self || m_host.disposed() || m_leaving || !launchAnyway)
            co_return;
        if (!resumeScenarioLaunch(scenarioId))
            co_return;
    }

    const QString projectId = project->id();
    QString runId;
    LaunchOutcome outcome;
    // Windows left open by an earlier start are closed only when the user agrees, and at most
    // once per launch: the second start reports whatever still holds a profile.
    for (bool asked = false;; asked = true) {
        // Each pass computes its id anew. The clock value is cut from microseconds to
        // milliseconds: 1700000000123456 gives "instance-1700000000123".
        runId = QStringLiteral("instance-") + QString::number(uniqueEpochMicroseconds() / 1000);
        // The id is listed here only while the runner's start is under way. deleteRun passes this
        // set to runCountsAsActive.
        m_launchingRunIds.insert(runId);
        outcome = co_await startThrough(m_runner, accounts, *environment, passwords, projectId,
                                        runId);
        if (!self)
            co_return;
        m_launchingRunIds.remove(runId);
        // A launch that ends while the app is leaving is not recorded: leaving stops every
        // browser, including those of launches under way.
        if (m_host.disposed() || m_leaving) {
            m_startingScenarioIds.remove(scenarioId);
            co_return;
        }
        // If the first start finds account A held, asked is false and the user is questioned
        // below. If the second start still finds A held, asked is true, the loop ends and the
        // leftoverBrowser failure is reported further down.
        if (outcome.leftoverAccountIds.isEmpty() || asked)
            break;

        // As with the missing passwords, the template is idle while the question is open and has
        // to be marked again afterwards.
        finishScenarioLaunch(scenarioId);
        QStringList roleNames;
        for (const WorkspaceAccount &account : std::as_const(accounts)) {
            if (outcome.leftoverAccountIds.contains(account.id))
                roleNames.append(roleName(account));
        }
        const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
        const bool closeThem =
            dialogs && co_await dialogs->confirmCloseLeftoverBrowsers(roleNames);
        if (!self || m_host.disposed() || m_leaving || !closeThem)
            co_return;
        if (!resumeScenarioLaunch(scenarioId))
            co_return;
        // This comes after the mark is back, so the template shows as starting while the old
        // windows close.
        co_await closeLeftoversThrough(m_runner, accounts, *environment, projectId);
        if (!self)
            co_return;
        if (m_host.disposed() || m_leaving) {
            m_startingScenarioIds.remove(scenarioId);
            co_return;
        }
    }
    const std::optional<BrowserRunFailure> failure = outcome.failure;
    const AppLocalizations &l10n = m_host.localizations();
    if (failure == BrowserRunFailure::entryNotWebAddress) {
        finishScenarioLaunch(scenarioId);
        QString name;
        for (const WorkspaceAccount &account : std::as_const(accounts)) {
            if (account.id == outcome.nonWebEntryAccountId) {
                // The display name comes first here and the role is the fallback, the reverse of
                // roleName.
                name = account.displayName.isEmpty() ? account.role : account.displayName;
                break;
            }
        }
        // Said alone: the browser itself is fine.
        m_host.showMessage(browserRunFailureText(l10n, *failure, name));
        co_return;
    }
    // The general advice is shown first and the particular reason on a second line. No run has
    // been recorded yet, so clearing the mark is all there is to undo.
    if (failure || !outcome.result) {
        finishScenarioLaunch(scenarioId);
        m_host.showMessage(
            l10n.translate("RunsController",
                           "Chrome could not be launched. Install Google Chrome or "
                           "Chromium first.") +
            QLatin1Char('\n') +
            browserRunFailureText(l10n, failure.value_or(BrowserRunFailure::devToolsFailed)));
        co_return;
    }
    const BrowserRunResult result = *outcome.result;

    // The run keeps its own copy of the template's name and of the full account list, so it can
    // still be described after the template changes. The environment is the one the launch began
    // with, not the one selected now.
    WorkspaceRunInstance run;
    run.id = runId;
    run.scenarioId = scenarioId;
    run.scenarioName = scenario->name;
    run.environmentId = environment->id;
    run.accountIds = scenario->accountIds();
    run.status = RunInstanceStatus::running;
    run.startedAt = m_clock();
    // Stays zero while the run is live; markStopped fills in the time that passed.
    run.duration = Microseconds(0);
    run.processId = result.processId;
    run.sessions = result.sessions;
    run.ownedByApp = true;

    // The list is read now because other runs may have been added, stopped or deleted while the
    // browsers started. The new run goes to the front, where the fallbacks that take the first run
    // will find it.
    QList<WorkspaceRunInstance> runs = m_host.runsOf(projectId);
    runs.prepend(run);
    // From here the stored run, not the mark, makes runStateForScenario answer "running". The
    // views are told only after both changes, so they do not see the template idle in between.
    m_startingScenarioIds.remove(scenarioId);
    m_host.replaceRunsOf(projectId, runs);
    // If the user has moved to another project meanwhile, the run is still recorded in its own
    // project but the selection is left alone.
    if (currentProjectId() == projectId)
        m_host.selectRun(runId);
    m_host.runStateChanged();
    // The windows are arranged once the run is recorded; the run is saved meanwhile.
    QCoro::Task<void> arranging = arrangeRoleWindows(m_runner, runId, m_host.browserWindowArea());
    // A failed save does not undo the launch: the browsers are open and the run stays in the list,
    // so the user can still stop it.
    try {
        co_await m_host.save();
    } catch (const std::exception &) {
        if (self && !m_host.disposed())
            m_host.showMessage(m_host.localizations().translate(
                "RunsController", "The role windows are open, but the run could not be saved."));
    }
    // This may be reached after the controller has gone. It is sound because arrangeRoleWindows
    // holds its own runner, and no member is used from here on.
    co_await arranging;
}

// Stops every running run of the current template that existed when the user asked. The list is
// fixed before the question, so a run started while it is open was not counted in it and is not
// stopped.
QCoro::Task<void> RunsController::stopPrototypeRun() {
    QPointer<RunsController> self(this);
    const QString scenarioId = m_host.currentScenarioId();
    QList<WorkspaceRunInstance> running;
    for (const WorkspaceRunInstance &run : currentRuns()) {
        if (run.scenarioId == scenarioId && run.status == RunInstanceStatus::running)
            running.append(run);
    }
    if (running.isEmpty())
        co_return;
    const bool confirmed = co_await confirmStopRuns(running);
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    co_await stopRuns(running);
}

// Without an id the selected run is meant, or the first one when the selection is not in the list.
// An id that is given but not found stops nothing; it does not fall back to another run.
QCoro::Task<void> RunsController::stopSelectedInstance(std::optional<QString> runId) {
    QPointer<RunsController> self(this);
    const QList<WorkspaceRunInstance> runs = currentRuns();
    std::optional<WorkspaceRunInstance> run;
    if (runId) {
        run = findRun(runs, *runId);
    } else {
        run = findRun(runs, m_host.currentRunId());
        if (!run && !runs.isEmpty())
            run = runs.first();
    }
    // Runs that are not marked as owned by the app are left alone.
    if (!run || !run->ownedByApp)
        co_return;
    const QList<WorkspaceRunInstance> chosen{*run};
    const bool confirmed = co_await confirmStopRuns(chosen);
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    co_await stopRuns(chosen);
}

// Counts the accounts listed in the runs, so runs with 3 and 2 accounts ask about 5 windows. This
// includes roles whose account was gone at launch. No dialogs means no consent.
QCoro::Task<bool> RunsController::confirmStopRuns(QList<WorkspaceRunInstance> runs) {
    qsizetype roleWindows = 0;
    for (const WorkspaceRunInstance &run : runs)
        roleWindows += run.accountIds.size();
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return false;
    co_return co_await dialogs->confirmStopRuns(roleWindows);
}

// Stops the runs one after another and saves once at the end. m_stoppingRuns lets overlapping
// stops of the same run share one signal, so the runner is asked once and the later caller waits.
QCoro::Task<void> RunsController::stopRuns(QList<WorkspaceRunInstance> runs) {
    QPointer<RunsController> self(this);
    // The runs are found again in the project they belong to, which stays right when the user
    // moves to another project while the browsers close.
    const QString projectId = currentProjectId();
    // The local copy keeps the runner alive through the stop if the controller is destroyed
    // meanwhile.
    const std::shared_ptr<BrowserRunner> runner = m_runner;
    for (const WorkspaceRunInstance &run : runs) {
        // A run that is already stopping is marked by the stop that began it, once its browsers
        // are really gone; this one only waits for that.
        if (const auto stopping = m_stoppingRuns.constFind(run.id);
            stopping != m_stoppingRuns.cend()) {
            // The signal is copied out of the map because the stop that began it removes the entry
            // before firing.
            const std::shared_ptr<OneShotSignal> ended = stopping.value();
            // The loop tests the signal again after each wait, so a wait that runs out before the
            // browsers have closed does not count as stopped.
            while (!ended->isFired())
                co_await ended->wait(std::chrono::hours(1));
            if (!self)
                co_return;
            continue;
        }
        const auto ended = std::make_shared<OneShotSignal>();
        // Entered before the wait below, so that a second stop of this run finds the signal and
        // does not call the runner again.
        m_stoppingRuns.insert(run.id, ended);
        co_await runner->stop(run.id);
        // The members are out of reach now, but others may be waiting on the signal; without
        // firing it here they would go on waiting.
        if (!self) {
            ended->fire();
            co_return;
        }
        // The run is marked and taken out of the map before the signal fires, so whoever wakes up
        // finds it already stopped.
        markStopped(projectId, {run.id});
        m_stoppingRuns.remove(run.id);
        ended->fire();
    }
    if (m_host.disposed())
        co_return;
    // Reached also when this call only waited for other stops, so the views are refreshed and the
    // list is saved in that case too.
    m_host.runStateChanged();
    co_await m_host.save();
}

// Shared by the Stop command and by shutDown. Ids that are unknown or no longer running are
// skipped, so marking a run twice does not lengthen its duration.
void RunsController::markStopped(const QString &projectId, const QSet<QString> &runIds) {
    if (m_host.disposed() || runIds.isEmpty())
        return;
    QList<WorkspaceRunInstance> live = m_host.runsOf(projectId);
    bool changed = false;
    // One reading serves the whole set, so runs ended together get the same end time.
    const WorkspaceDateTime now = m_clock();
    for (WorkspaceRunInstance &candidate : live) {
        if (!runIds.contains(candidate.id) || candidate.status != RunInstanceStatus::running)
            continue;
        // The duration is the time from start to now: a run started at 10:00:00 and marked at
        // 10:02:30 gets 150000000 microseconds.
        candidate = candidate.copyWith(
            {.status = RunInstanceStatus::stopped,
             .duration = Microseconds(candidate.startedAt.microsecondsTo(now))});
        changed = true;
    }
    // The host is left undisturbed when nothing in the list was running.
    if (changed)
        m_host.replaceRunsOf(projectId, live);
}

// Removes one run of the current project from the history after a confirmation that shows its id.
QCoro::Task<void> RunsController::deleteRun(QString runId) {
    QPointer<RunsController> self(this);
    const std::optional<WorkspaceRunInstance> run = findRun(currentRuns(), runId);
    if (!run)
        co_return;
    const AppLocalizations &l10n = m_host.localizations();
    // A run whose browsers are still starting also counts as active, which is why the launching
    // ids are passed along.
    if (runCountsAsActive(*run, m_launchingRunIds)) {
        m_host.showMessage(
            l10n.translate("RunsController", "Stop a running instance before deleting it."));
        co_return;
    }
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    DeleteConfirmationRequest request{l10n.translate("RunsController", "Delete instance"), runId};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    const QString projectId = currentProjectId();
    // The list is read again after the question, so runs added or changed while it was open are
    // not overwritten by the earlier copy.
    QList<WorkspaceRunInstance> runs = m_host.runsOf(projectId);
    runs.removeIf([&](const WorkspaceRunInstance &candidate) { return candidate.id == runId; });
    m_host.replaceRunsOf(projectId, runs);
    // The selection moves to the first remaining run, or to none when the list is empty.
    m_host.selectRun(runs.isEmpty() ? QString() : runs.first().id);
    co_await m_host.save();
}

QCoro::Task<void> RunsController::clearFinishedRuns() {
    QPointer<RunsController> self(this);
    QList<WorkspaceRunInstance> runs = currentRuns();
    // Exactly the runs the question counts are removed: one that finishes while it is open
    // was not announced and stays.
    QSet<QString> counted;
    for (const WorkspaceRunInstance &run : std::as_const(runs)) {
        if (isFinishedRun(run))
            counted.insert(run.id);
    }
    const qsizetype finished = counted.size();
    if (finished == 0)
        co_return;
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    DeleteConfirmationRequest request{
        m_host.localizations().translate("RunsController", "Clear finished"),
        m_host.localizations().translate("RunsController", "%n finished instances", nullptr,
                                         int(finished))};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    const QString projectId = currentProjectId();
    runs = m_host.runsOf(projectId);
    const qsizetype before = runs.size();
    // Both tests are needed: the run must have been counted in the question and must still be
    // finished. With A and B counted, a run C that finishes meanwhile stays.
    runs.removeIf([&counted](const WorkspaceRunInstance &run) {
        return counted.contains(run.id) && isFinishedRun(run);
    });
    // Counted anew because a run may have gone while the question was open: if two were announced
    // and one had already been deleted, the message says one.
    const qsizetype removed = before - runs.size();
    m_host.replaceRunsOf(projectId, runs);
    // The selection changes only when the selected run was among those removed.
    if (!findRun(runs, m_host.currentRunId()))
        m_host.selectRun(runs.isEmpty() ? QString() : runs.first().id);
    co_await m_host.save();
    if (!self || m_host.disposed())
        co_return;
    m_host.showMessage(m_host.localizations().translate(
        "RunsController", "Deleted %n finished instances.", nullptr, int(removed)));
}

// Puts the text into the run at once, so the views show it, and leaves the write to a timer. An
// unknown run, or no current project, changes nothing.
void RunsController::updateRunNotes(const QString &runId, const QString &text) {
    const QString projectId = currentProjectId();
    if (projectId.isEmpty())
        return;
    QList<WorkspaceRunInstance> runs = m_host.runsOf(projectId);
    auto run = std::find_if(runs.begin(), runs.end(),
                            [&](const WorkspaceRunInstance &candidate) {
                                return candidate.id == runId;
                            });
    // Unchanged text neither marks the run as unsaved nor starts the timer. That is why
    // persistRunNotes handles a retry of the same text by itself.
    if (run == runs.end() || run->notes == text)
        return;
    *run = run->copyWith({.notes = text});
    // A run's notes are either waiting to be saved or known to have failed, not both, so an entry
    // added to one of the two sets is taken out of the other.
    m_unsavedRunNoteIds.insert(runId);
    m_failedRunNoteIds.remove(runId);
    // The count lets flushRunNotes tell whether the text changed again while its save was running.
    ++m_runNoteEdits[runId];
    m_host.replaceRunsOf(projectId, runs);
    emit notesStateChanged();
    scheduleNotesSave();
}

// The timer is created on first use and belongs to the controller.
void RunsController::scheduleNotesSave() {
    if (!m_notesSaveTimer) {
        m_notesSaveTimer = new QTimer(this);
        m_notesSaveTimer->setSingleShot(true);
        connect(m_notesSaveTimer, &QTimer::timeout, this,
                [this] { detachOperation(flushRunNotes()); });
    }
    // Starting a running timer begins the delay again, so a stretch of quick typing leads to one
    // save after the last change.
    m_notesSaveTimer->start(m_notesSaveDelay);
}

QCoro::Task<void> RunsController::flushRunNotes() {
    QPointer<RunsController> self(this);
    // This save covers what the timer was waiting for. An edit made during the save starts the
    // timer again.
    if (m_notesSaveTimer)
        m_notesSaveTimer->stop();
    // Remembers which edit of each run the save includes. If run A is at edit 3 here and at 4 when
    // the save returns, the counts differ and A stays unsaved for its own timer.
    QHash<QString, int> snapshot;
    for (const QString &runId : std::as_const(m_unsavedRunNoteIds))
        snapshot.insert(runId, m_runNoteEdits.value(runId));
    bool saved = true;
    try {
        // A failure is kept as state and not thrown, since the timer's call has nobody to catch
        // it. Callers that need the outcome look at m_failedRunNoteIds.
        co_await m_host.save();
    } catch (const std::exception &) {
        saved = false;
    }
    if (!self || m_host.disposed())
        co_return;
    const QDateTime now = m_clock().toLocal();
    for (auto entry = snapshot.cbegin(); entry != snapshot.cend(); ++entry) {
        // An edit made while the save ran keeps its run unsaved; its own timer saves it.
        if (m_runNoteEdits.value(entry.key()) != entry.value())
            continue;
        m_unsavedRunNoteIds.remove(entry.key());
        if (saved) {
            m_failedRunNoteIds.remove(entry.key());
            m_runNoteSavedAt.insert(entry.key(), now);
        } else {
            // A failed run leaves the unsaved set and no timer is started for it. It is tried
            // again on the next edit, by persistRunNotes or by saveNotesBeforeLeaving.
            m_failedRunNoteIds.insert(entry.key());
        }
    }
    emit notesStateChanged();
}

// The notes editor's save: it writes without the typing delay and turns a recorded failure into an
// exception, so the editor learns that its text is not stored.
QCoro::Task<void> RunsController::persistRunNotes(QString runId, QString text) {
    QPointer<RunsController> self(this);
    const std::optional<WorkspaceRunInstance> run = findRun(currentRuns(), runId);
    // updateRunNotes would return early here because the text is the same, and the failed mark
    // would remain. So the run is marked as unsaved by hand, with a new edit count.
    if (run && run->notes == text && m_failedRunNoteIds.contains(runId)) {
        // Unchanged notes whose last save failed: this is a retry.
        m_unsavedRunNoteIds.insert(runId);
        m_failedRunNoteIds.remove(runId);
        ++m_runNoteEdits[runId];
        emit notesStateChanged();
    } else {
        updateRunNotes(runId, text);
    }
    co_await flushRunNotes();
    if (!self)
        co_return;
    // Only this run's failure matters to the caller; the same save may also have carried other
    // runs' notes.
    if (m_failedRunNoteIds.contains(runId))
        throw RunNotesSaveError();
}

QCoro::Task<void> RunsController::showRunNotesDialog(WorkspaceRunInstance run) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!project || !dialogs)
        co_return;
    m_host.selectRun(run.id);
    QPointer<RunsController> self(this);
    RunNotesRequest request{*project, run, {}, std::make_shared<RunNotesEditorLink>()};
    // The lambda holds the guarded pointer, not the controller, because the editor may call it
    // after the controller has gone. It is not a coroutine itself: persistNotesThrough takes its
    // arguments by value, so the task does not depend on the lambda's captures.
    request.save = [self, runId = run.id](QString text) -> QCoro::Task<void> {
        return persistNotesThrough(self, runId, std::move(text));
    };
    // While the editor is open, leaving asks it for the text it has not saved yet.
    const std::shared_ptr<RunNotesEditorLink> link = request.editor;
    // The link was copied out before the request is moved away below. The same object is used to
    // take it off the list when the editor closes.
    m_openNotesEditors.append(link);
    co_await dialogs->editRunNotes(std::move(request));
    if (self)
        m_openNotesEditors.removeAll(link);
}

// The teardown that cannot wait: it sets m_leaving so that launches under way end without being
// recorded, then starts a last save and the stopping of the browsers. shutDown is the counterpart
// that waits for both.
void RunsController::dispose() {
    m_leaving = true;
    if (m_notesSaveTimer)
        m_notesSaveTimer->stop();
    // The notes are already in the runs held by the host, so saving the catalog is enough. Without
    // unsaved notes no save is started.
    if (!m_unsavedRunNoteIds.isEmpty())
        detachOperation(m_host.save());
    // The task holds its own reference to the runner, so stopping goes on after the controller is
    // destroyed.
    if (m_runner)
        detachOperation(stopAllKeeping(m_runner));
}

// True when no note is left unwritten. Editors and inline notes are both tried even if an earlier
// one fails, so one failure does not keep the others from being saved.
QCoro::Task<bool> RunsController::saveNotesBeforeLeaving() {
    QPointer<RunsController> self(this);
    bool saved = true;
    // The notes editors first: their text reaches the runs through the same save.
    const QList<std::shared_ptr<RunNotesEditorLink>> editors = m_openNotesEditors;
    // Goes through a copy, because an editor that closes during a wait removes its link from
    // m_openNotesEditors.
    for (const std::shared_ptr<RunNotesEditorLink> &editor : editors) {
        // A link without a flush function has nothing to ask for.
        if (!editor->flush)
            continue;
        const bool flushed = co_await editor->flush();
        if (!self)
            co_return false;
        saved = saved && flushed;
    }
    if (!m_unsavedRunNoteIds.isEmpty() || !m_failedRunNoteIds.isEmpty()) {
        // Inline notes whose save failed are tried once more.
        for (const QString &runId : std::as_const(m_failedRunNoteIds)) {
            m_unsavedRunNoteIds.insert(runId);
            // The new count marks the retry as an edit of its own, so an older save still under
            // way does not settle it.
            ++m_runNoteEdits[runId];
        }
        m_failedRunNoteIds.clear();
        co_await flushRunNotes();
        if (!self)
            co_return false;
        // flushRunNotes does not throw; the runs it could not write are back in this set.
        saved = saved && m_failedRunNoteIds.isEmpty();
    }
    co_return saved;
}

// Answers whether the app may close. False comes back only when the notes could not be saved and
// the caller asked to stay open in that case; other failures are logged and leaving goes on.
QCoro::Task<bool> RunsController::shutDown(bool keepOpenWhenNotesFail) {
    QPointer<RunsController> self(this);
    if (m_notesSaveTimer)
        m_notesSaveTimer->stop();
    // Notes come first: when they cannot be written and the user may still decide, nothing
    // else has happened yet and the app goes on as it was.
    const bool notesSaved = co_await saveNotesBeforeLeaving();
    // With the controller gone there is nothing left to ask the user about, so leaving is not held
    // up.
    if (!self)
        co_return true;
    if (!notesSaved) {
        if (keepOpenWhenNotesFail)
            co_return false;
        qWarning("The run notes could not be saved on leaving; quitting without them.");
    }

    // Set only after the notes are settled. Set earlier, an app that stays open because of failed
    // notes would refuse further launches.
    m_leaving = true;
    // Stopped a second time because typing during the wait for the notes may have started it
    // again. The save at the end includes that text.
    if (m_notesSaveTimer)
        m_notesSaveTimer->stop();
    // The runs this app holds, by project, as they are when the browsers begin to close.
    QHash<QString, QSet<QString>> held;
    // Covers all projects, since runs of a project that is not on the screen may also have open
    // browsers.
    for (const QString &projectId : m_host.projectIds()) {
        for (const WorkspaceRunInstance &run : m_host.runsOf(projectId)) {
            // A run that is recorded as running but whose browsers this runner does not hold is
            // left as it is, because stopping the runner does not end it.
            if (run.status == RunInstanceStatus::running && holdsBrowsersOf(run.id))
                held[projectId].insert(run.id);
        }
    }
    // Stopping everything also cancels the launches under way; it is bounded by the runner's
    // own kill path.
    if (const std::shared_ptr<BrowserRunner> runner = m_runner) {
        // An error here must not keep the runs from being marked and the catalog from being saved.
        try {
            co_await stopAllKeeping(runner);
        } catch (const std::exception &error) {
            qWarning("Stopping the runs on leaving failed: %s", error.what());
        }
        if (!self)
            co_return true;
    }
    // Runs ended by leaving are recorded as a Stop records them.
    for (auto entry = held.cbegin(); entry != held.cend(); ++entry)
        markStopped(entry.key(), entry.value());
    // The last save is always awaited: it comes after every save asked for before it.
    try {
        // Comes after the marking, so the stored runs carry their stopped state and duration.
        co_await m_host.save();
    } catch (const std::exception &error) {
        qWarning("The workspace could not be saved on leaving: %s", error.what());
    }
    co_return true;
}

void RunsController::startScenarioById(const QString &scenarioId) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        return;
    // An id that is not found must end here: an empty optional passed to startPrototypeRun would
    // launch the current template instead.
    if (std::optional<WorkspaceScenario> scenario = project->scenarioById(scenarioId))
        detachOperation(startPrototypeRun(std::move(scenario)));
}

void RunsController::startCurrentScenario() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        return;
    if (std::optional<WorkspaceScenario> scenario =
            project->scenarioById(m_host.currentScenarioId()))
        detachOperation(startPrototypeRun(std::move(scenario)));
}

void RunsController::stopCurrentScenario() {
    detachOperation(stopPrototypeRun());
}

void RunsController::stopRunById(const QString &runId) {
    // The run is selected so that the view shows what the question is about. Its id is passed as
    // well, so the stop does not depend on the selection.
    m_host.selectRun(runId);
    detachOperation(stopSelectedInstance(runId));
}

void RunsController::stopCurrentRun() {
    // The empty argument lets stopSelectedInstance choose the selected run or, failing that, the
    // first.
    detachOperation(stopSelectedInstance(std::nullopt));
}

void RunsController::deleteRunById(const QString &runId) {
    m_host.selectRun(runId);
    detachOperation(deleteRun(runId));
}

void RunsController::deleteCurrentRun() {
    // The same choice as in stopSelectedInstance: the selected run, or the first when the
    // selection is not in the list. With no runs nothing happens.
    QList<WorkspaceRunInstance> runs = currentRuns();
    std::optional<WorkspaceRunInstance> run = findRun(runs, m_host.currentRunId());
    if (!run && !runs.isEmpty())
        run = runs.first();
    if (run)
        detachOperation(deleteRun(run->id));
}

void RunsController::clearFinished() {
    detachOperation(clearFinishedRuns());
}

void RunsController::openRunNotesById(const QString &runId) {
    // The run is looked up in the current project only. The dialog gets its own copy, so later
    // changes to the list do not alter what it was opened with.
    if (std::optional<WorkspaceRunInstance> run = findRun(currentRuns(), runId))
        detachOperation(showRunNotesDialog(std::move(*run)));
}

} // namespace vantrel
