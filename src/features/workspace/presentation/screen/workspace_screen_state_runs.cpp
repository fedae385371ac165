// The screen state's side of the runs page: the current run and what the page and its detail
// panel read of it, its notes' state included.

#include "workspace_screen_state.h"

#include "features/workspace/data/browser/run_directory_sweep.h"
#include "kit/l10n/l10n_scope.h"

#include <QPointer>

#include <algorithm>

namespace vantrel {

QCoro::Task<void> WorkspaceScreenState::removeLeftoverRunDirectories() {
    const std::optional<QString> dataDirectory = m_collaborators.catalogStore.dataDirectory();
    if (!dataDirectory)
        co_return;
    // Asked once the directories are found: a run launched meanwhile is held or launching by
    // then. With the state gone, nothing is known of this start's runs, and nothing goes.
    QPointer<WorkspaceScreenState> self(this);
    auto inUse = [self](const QString &runId) {
        return !self || self->m_disposed || self->m_runs->holdsBrowsersOf(runId) ||
               self->m_runs->launchingRunIds().contains(runId);
    };
    co_await sweepRunDirectories(*dataDirectory, std::move(inUse));
}

// The view is created with this object as its QObject parent, which therefore deletes it.
RunPageView *WorkspaceScreenState::createRunPage() {
    auto *view = new RunPageView(this);
    view->setLanguage(m_l10n->language());
    // Passing the view as context object ends this connection when the view is destroyed, so the
    // captured pointer is never used after that.
    connect(m_l10n, &L10n::languageChanged, view,
            [this, view] { view->setLanguage(m_l10n->language()); });
    connect(view, &RunPageView::notesEdited, m_runs, &RunsController::updateRunNotes);
    return view;
}

void WorkspaceScreenState::selectRunById(const QString &runId) {
    if (runId == m_selectedRunId)
        return;
    const QList<WorkspaceRunInstance> list = runs();
    // An id that runs() does not list is ignored and the former selection stays.
    if (std::none_of(list.cbegin(), list.cend(),
                     [&](const WorkspaceRunInstance &candidate) { return candidate.id == runId; }))
        return;
    m_selectedRunId = runId;
    // The page is refreshed before the signal, so listeners that read it find the new run already
    // shown.
    refreshRunPage();
    emit selectionChanged();
}

void WorkspaceScreenState::refreshRunPage() {
    m_runList->setCurrentId(m_selectedRunId);
    const QList<WorkspaceRunInstance> list = runs();
    RunPageView::ProjectState state;
    state.project = projectOrNull();
    state.runCount = list.size();
    state.finishedCount = std::count_if(list.cbegin(), list.cend(), isFinishedRun);
    state.run = run();
    // Without a run there is no id to ask the controller about, so these four fields keep their
    // defaults.
    if (state.run) {
        state.notesUnsaved = m_runs->notesUnsaved(state.run->id);
        state.notesFailed = m_runs->notesFailed(state.run->id);
        state.notesSavedAt = m_runs->notesSavedAt(state.run->id);
        state.holdsBrowsers = m_runs->holdsBrowsersOf(state.run->id);
    }
    m_runPage->setProjectState(std::move(state));
}

} // namespace vantrel
