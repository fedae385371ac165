#pragma once

// What the user reads when a backup or a template file fails: one text pair per error value
// that the data layer raises.

#include "features/workspace/data/backup/workspace_backup_error.h"
#include "features/workspace/data/backup/workspace_backup_payload.h"
#include "features/workspace/data/templates/workspace_account_template.h"
#include "features/workspace/data/templates/workspace_scenario_template.h"
#include "kit/l10n/app_localizations.h"

namespace vantrel {

TranslatableText workspaceBackupErrorText(WorkspaceBackupError error);

// An export refused because its payload breaks a rule of the restore:
// "The backup cannot be created: {record} is not valid ({rule})." and its Chinese form.
TranslatableText workspaceBackupExportRefusedText(const WorkspaceBackupPayloadFault &fault);
// Why a restored backup is refused: the general text, and the rule where the user can act on it.
TranslatableText workspaceBackupRestoreRefusedText(const WorkspaceBackupPayloadFault &fault);
// The failing record as the sentence above names it, e.g. demo template “Onboarding”
// (onboarding) in project “CRM”; the workspace as a whole for the locale and the limits.
TranslatableText workspaceBackupPayloadRecordText(const WorkspaceBackupPayloadRecord &record);
// The broken rule as a short phrase, e.g. "duplicate id".
TranslatableText workspaceBackupPayloadRuleText(WorkspaceBackupPayloadRule rule);

TranslatableText accountTemplateErrorText(AccountTemplateError error);
TranslatableText scenarioTemplateErrorText(ScenarioTemplateError error);
// A template file of either kind refused for its size before it is read.
TranslatableText templateFileTooLargeText();

} // namespace vantrel
