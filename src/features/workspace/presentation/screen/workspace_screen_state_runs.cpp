// The screen state's side of the runs page: the current run and what the page and its detail
// panel read of it, its notes' state included.

#include "workspace_screen_state.h"

namespace vantrel {

void WorkspaceScreenState::refreshRunPage() {}

} // namespace vantrel
