// The screen state's side of the scenarios page: the current template, the ticked templates,
// the active templates and what the page and its detail panel read of the current project.

#include "workspace_screen_state.h"

namespace vantrel {

void WorkspaceScreenState::refreshScenarioPage() {}

} // namespace vantrel
