#pragma once

// The dialogs of the main screen as the controller sees them: one awaitable method per dialog,
// completing with the dialog's result, or none when it was closed without one. The real
// implementation shows the QML dialogs; tests give the controller a scripted one.

#include "features/workspace/presentation/drafts/dialog_requests.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel {

class WorkspaceDialogs {
public:
    virtual ~WorkspaceDialogs() = default;

    virtual QCoro::Task<std::optional<PasswordStorageMode>>
    choosePasswordStorage(PasswordStorageChoiceRequest request) = 0;
    // Completes when the dialog is closed; it has no result.
    virtual QCoro::Task<void> showAboutLegal() = 0;
    // The new company name, trimmed and not empty; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> editCompanyName(QString current) = 0;
    // True only when the user confirms; false when cancelled or closed.
    virtual QCoro::Task<bool> confirmDeletion(DeleteConfirmationRequest request) = 0;
    virtual QCoro::Task<bool> confirmProjectDeletion(WorkspaceProject project,
                                                     bool onlyProject) = 0;
    // None when the editor was closed without saving.
    virtual QCoro::Task<std::optional<ProjectEditorResult>>
    editProject(ProjectEditorRequest request) = 0;
    virtual QCoro::Task<std::optional<AccountEditorResult>>
    editAccount(AccountEditorRequest request) = 0;
    virtual QCoro::Task<std::optional<WorkspaceScenario>>
    editScenario(ScenarioEditorRequest request) = 0;
    // True only when the user confirms the move.
    virtual QCoro::Task<bool> confirmPasswordMigration(PasswordMigrationRequest request) = 0;
    // Before a launch with accounts that have no password: true for "Launch anyway".
    virtual QCoro::Task<bool> confirmMissingCredentials() = 0;
    // Before runs are stopped: the number of role windows that will close. True only for
    // "Stop instance".
    virtual QCoro::Task<bool> confirmStopRuns(qsizetype roleWindowCount) = 0;
    // Before a launch that role windows left open by an earlier start would block: the names
    // of those roles. True only for "Close and launch".
    virtual QCoro::Task<bool> confirmCloseLeftoverBrowsers(QStringList roleNames) = 0;
    // Completes when the notes editor has closed.
    virtual QCoro::Task<void> editRunNotes(RunNotesRequest request) = 0;
    // None when the backup dialog was closed without a result.
    virtual QCoro::Task<std::optional<WorkspaceBackupDialogResult>>
    showBackupDialog(BackupDialogRequest request) = 0;
    // The summary of the import the dialog closed with; none when it was closed without one.
    virtual QCoro::Task<std::optional<TemplateImportSummary>>
    showTemplateImportDialog(TemplateImportDialogRequest request) = 0;
    // True only for "Import into this project".
    virtual QCoro::Task<bool> confirmCrossProjectImport(CrossProjectImportRequest request) = 0;
};

} // namespace vantrel
