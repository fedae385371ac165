// The screen state's side of the scenarios page: the current template, the ticked templates,
// the active templates and what the page and its detail panel read of the current project.

#include "workspace_screen_state.h"

namespace vantrel {

// Ignores an id the current project does not have, and the id already selected, so
// selectionChanged is emitted only for a real change.
void WorkspaceScreenState::selectScenarioById(const QString &scenarioId) {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project || !project->scenarioById(scenarioId) || scenarioId == m_selectedScenarioId)
        return;
    m_selectedScenarioId = scenarioId;
    // The run state is looked up before the refresh because refreshScenarioPage copies m_runState
    // into the page's state; in the other order the page would show the previous template's run
    // state.
    m_runState = runStateForScenario(scenarioId);
    refreshScenarioPage();
    emit selectionChanged();
}

void WorkspaceScreenState::setCheckedScenarios(const QStringList &scenarioIds) {
    // Going through a set makes order and duplicates irrelevant: "a", "b", "a" compares equal to
    // "b", "a" and leaves the page untouched.
    QSet<QString> checked(scenarioIds.cbegin(), scenarioIds.cend());
    if (checked == m_checkedScenarioIds)
        return;
    m_checkedScenarioIds = std::move(checked);
    refreshScenarioPage();
    emit selectionChanged();
}

void WorkspaceScreenState::activateScenarioEmptyPrimary() {
    runScenarioEmptyAction(m_scenarioPage->emptyPrimaryAction());
}

void WorkspaceScreenState::activateScenarioEmptySecondary() {
    runScenarioEmptyAction(m_scenarioPage->emptySecondaryAction());
}

// Both buttons of the empty page end here; which action each stands for is read from the page at
// the moment of the click.
void WorkspaceScreenState::runScenarioEmptyAction(ScenarioPageView::EmptyAction action) {
    switch (action) {
    case ScenarioPageView::EmptyAction::goToAccounts:
        selectSection(WorkspaceSection::accounts);
        return;
    case ScenarioPageView::EmptyAction::importAccounts:
        m_transfers->openAccountTemplates();
        return;
    case ScenarioPageView::EmptyAction::newTemplate:
        m_editing->newScenario();
        return;
    case ScenarioPageView::EmptyAction::importTemplates:
        m_transfers->openScenarioTemplates();
        return;
    }
}

// Hands the list and the page one consistent picture. Without a project the state keeps its
// default values except for the run state, which is copied in either case.
void WorkspaceScreenState::refreshScenarioPage() {
    const std::optional<WorkspaceProject> project = projectOrNull();
    m_scenarioList->setActiveScenarios(activeScenarioIds());
    m_scenarioList->setSelection(m_selectedScenarioId, m_checkedScenarioIds);
    ScenarioPageView::ProjectState state;
    if (project) {
        state.scenarioCount = project->scenarios().size();
        state.accounts = project->accounts();
        state.current = project->scenarioById(m_selectedScenarioId);
        state.environment = environment();
    }
    state.runState = m_runState;
    m_scenarioPage->setProjectState(state);
}

} // namespace vantrel
