#pragma once

// What the user reads when a backup or a template file fails: one text pair per error value
// that the data layer raises.

#include "app/l10n/localized_text.h"
#include "features/workspace/data/backup/workspace_backup_error.h"
#include "features/workspace/data/templates/workspace_account_template.h"
#include "features/workspace/data/templates/workspace_scenario_template.h"

namespace vantrel {

LocalizedText workspaceBackupErrorText(WorkspaceBackupError error);
LocalizedText accountTemplateErrorText(AccountTemplateError error);
LocalizedText scenarioTemplateErrorText(ScenarioTemplateError error);

} // namespace vantrel
