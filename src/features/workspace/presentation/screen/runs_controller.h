#pragma once

// The operations that launch demo templates and keep track of their runs: the launch with its
// checks and passwords, stopping, deleting and clearing runs, and the run notes with their
// delayed save. It sees the screen only through Host and the browsers only through
// BrowserRunner, so it is tested alone with a scripted host, scripted dialogs and a runner that
// fails on request. After every wait an operation checks that the screen still exists.

#include "kit/l10n/app_localizations.h"
#include "features/workspace/data/browser/browser_runner.h"
#include "features/workspace/data/storage/workspace_password_storage.h"
#include "features/workspace/domain/workspace_models.h"
#include "features/workspace/presentation/models/prototype_run_state.h"
#include "workspace_dialogs.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class OneShotSignal;

// The text shown for each failure of the runner, under the launch failure notice (alone for a
// failure of one role's address). roleName names that role: its display name, else its role.
QString browserRunFailureText(const AppLocalizations &l10n, BrowserRunFailure failure,
                              const QString &roleName = QString());

class RunsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The runs controller belongs to the screen state.")

public:
    class Host {
    public:
        virtual ~Host() = default;
        virtual std::optional<WorkspaceProject> currentProject() const = 0;
        // The environment selected in the top bar, if any.
        virtual std::optional<WorkspaceEnvironment> currentEnvironment() const = 0;
        virtual const QString &currentScenarioId() const = 0;
        // Makes the template current and takes it out of the ticked templates.
        virtual void focusScenario(const QString &scenarioId) = 0;
        virtual const QString &currentRunId() const = 0;
        virtual void selectRun(const QString &runId) = 0;
        // The live runs of a project, newest first; none for a project that is gone.
        virtual QList<WorkspaceRunInstance> runsOf(const QString &projectId) = 0;
        // Every project's id, in catalog order.
        virtual QStringList projectIds() const = 0;
        // Replaces the live runs of the project, if it still exists, and updates the views.
        virtual void replaceRunsOf(const QString &projectId,
                                   const QList<WorkspaceRunInstance> &runs) = 0;
        // The launches under way or the notes' state changed: the views and the current
        // template's launch state follow.
        virtual void runStateChanged() = 0;
        virtual std::optional<PasswordStorageMode> globalPasswordStorage() const = 0;
        virtual std::shared_ptr<WorkspacePasswordStorage> passwords() const = 0;
        // Writes the whole catalog after any save under way; errors pass to the caller.
        virtual QCoro::Task<void> save() = 0;
        virtual void showMessage(const QString &text) = 0;
        virtual std::shared_ptr<WorkspaceDialogs> dialogs() const = 0;
        virtual const AppLocalizations &localizations() const = 0;
        virtual bool disposed() const = 0;
        // Where the role windows of a launch are arranged (screen coordinates): the available
        // area of the screen the app is on; none where windows cannot be placed.
        virtual std::optional<QRect> browserWindowArea() const = 0;
    };

    RunsController(Host &host, std::shared_ptr<BrowserRunner> runner, QObject *parent = nullptr);
    ~RunsController() override;

    // --- launch state -------------------------------------------------------------------------
    const QSet<QString> &startingScenarioIds() const { return m_startingScenarioIds; }
    // starting while its launch is under way; running while one of the current project's runs
    // of it is running; idle otherwise.
    PrototypeRunState runStateForScenario(const QString &scenarioId);
    // Whether this app's runner holds the browsers of the run at this moment.
    bool holdsBrowsersOf(const QString &runId) const;
    // The run ids of the launches under way in this process.
    const QSet<QString> &launchingRunIds() const { return m_launchingRunIds; }
    // True while a stop of the run is under way.
    bool isStopping(const QString &runId) const { return m_stoppingRuns.contains(runId); }

    // --- operations ---------------------------------------------------------------------------
    // Launches the template (the current one when none is given) in the current environment.
    QCoro::Task<void> startPrototypeRun(std::optional<WorkspaceScenario> scenario);
    // Stops the current template's running runs after confirmation.
    QCoro::Task<void> stopPrototypeRun();
    // Stops the run (the current one without an id) after confirmation; a run this app did not
    // start is left alone.
    QCoro::Task<void> stopSelectedInstance(std::optional<QString> runId);
    QCoro::Task<bool> confirmStopRuns(QList<WorkspaceRunInstance> runs);
    // Stops the runs one after the other, records their durations and saves.
    QCoro::Task<void> stopRuns(QList<WorkspaceRunInstance> runs);
    // Deletes a finished run after confirmation; a running one is refused.
    QCoro::Task<void> deleteRun(QString runId);
    // Deletes every finished run of the current project after confirmation.
    QCoro::Task<void> clearFinishedRuns();
    // Takes the new notes at once; the save follows 600 ms after the last edit.
    void updateRunNotes(const QString &runId, const QString &text);
    // Saves the catalog for the unsaved notes; never fails, a failure marks them failed.
    QCoro::Task<void> flushRunNotes();
    // The notes editor's explicit save: fails with RunNotesSaveError when the save failed.
    QCoro::Task<void> persistRunNotes(QString runId, QString text);
    // Opens the notes editor of the run; completes when it has closed.
    QCoro::Task<void> showRunNotesDialog(WorkspaceRunInstance run);

    // --- run notes bookkeeping ----------------------------------------------------------------
    bool notesUnsaved(const QString &runId) const { return m_unsavedRunNoteIds.contains(runId); }
    bool notesFailed(const QString &runId) const { return m_failedRunNoteIds.contains(runId); }
    std::optional<QDateTime> notesSavedAt(const QString &runId) const;
    // How long notes wait after the last edit before they are saved (600 ms).
    void setNotesSaveDelay(std::chrono::milliseconds delay) { m_notesSaveDelay = delay; }
    // The clock of run start and stop times (tests give their own).
    void setClock(std::function<WorkspaceDateTime()> clock) { m_clock = std::move(clock); }

    // --- leaving ------------------------------------------------------------------------------
    // Cancels the notes timer, starts a save of unsaved notes and stops every run, without
    // waiting for either.
    void dispose();
    // Before the app quits: writes the notes (open notes editors included); then stops every
    // run and cancels the launches under way, records the stopped runs with their durations
    // and waits for the last save. When the notes cannot be written and keepOpenWhenNotesFail
    // is set, it stops there and completes with false: nothing else has changed, and the
    // editors show their failure. Completes with true once everything has gone. Never fails.
    QCoro::Task<bool> shutDown(bool keepOpenWhenNotesFail = false);

    // --- what the views call ------------------------------------------------------------------
    Q_INVOKABLE void startScenarioById(const QString &scenarioId);
    Q_INVOKABLE void startCurrentScenario();
    Q_INVOKABLE void stopCurrentScenario();
    // Selects the run, then stops it after confirmation.
    Q_INVOKABLE void stopRunById(const QString &runId);
    Q_INVOKABLE void stopCurrentRun();
    // Selects the run, then deletes it after confirmation.
    Q_INVOKABLE void deleteRunById(const QString &runId);
    Q_INVOKABLE void deleteCurrentRun();
    Q_INVOKABLE void clearFinished();
    Q_INVOKABLE void openRunNotesById(const QString &runId);
    Q_INVOKABLE void editRunNotes(const QString &runId, const QString &text) {
        updateRunNotes(runId, text);
    }

signals:
    // A run's notes became unsaved, saved or failed.
    void notesStateChanged();

private:
    // The launch of the template is over: it leaves the starting set and the views follow.
    void finishScenarioLaunch(const QString &scenarioId);
    // After a question during the launch: false when the template was launched another way
    // while the question was open; otherwise it is starting again and current.
    bool resumeScenarioLaunch(const QString &scenarioId);
    QCoro::Task<QHash<QString, QString>> readPasswords(QList<WorkspaceAccount> accounts);
    // The runs of the project with these ids that are still running become stopped, with the
    // time from their start to now.
    void markStopped(const QString &projectId, const QSet<QString> &runIds);
    // Writes the text of the open notes editors and the unsaved inline notes; false when any
    // of them could not be written.
    QCoro::Task<bool> saveNotesBeforeLeaving();
    void scheduleNotesSave();
    QList<WorkspaceRunInstance> currentRuns();
    QString currentProjectId() const;

    Host &m_host;
    std::shared_ptr<BrowserRunner> m_runner;
    QSet<QString> m_startingScenarioIds;
    QSet<QString> m_launchingRunIds;
    // The runs whose stop is under way, each with the flag raised when its browsers are gone.
    QHash<QString, std::shared_ptr<OneShotSignal>> m_stoppingRuns;
    // Set when the app begins to leave: no launch starts or is recorded any more.
    bool m_leaving = false;
    QList<std::shared_ptr<RunNotesEditorLink>> m_openNotesEditors;
    std::function<WorkspaceDateTime()> m_clock = [] { return WorkspaceDateTime::now(); };

    QTimer *m_notesSaveTimer = nullptr;
    std::chrono::milliseconds m_notesSaveDelay{600};
    QSet<QString> m_unsavedRunNoteIds;
    QSet<QString> m_failedRunNoteIds;
    QHash<QString, int> m_runNoteEdits;
    QHash<QString, QDateTime> m_runNoteSavedAt;
};

// The explicit save of run notes failed.
class RunNotesSaveError : public std::runtime_error {
public:
    RunNotesSaveError() : std::runtime_error("Run notes could not be saved.") {}
};

} // namespace vantrel
