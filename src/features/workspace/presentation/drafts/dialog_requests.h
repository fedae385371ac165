#pragma once

// What each dialog of the main screen is opened with and what it closes with. The drafts read
// these; the awaitable WorkspaceDialogs (screen/) takes and returns them.

#include "features/workspace/data/backup/workspace_backup.h"
#include "features/workspace/data/backup/workspace_backup_file_gateway.h"
#include "features/workspace/data/templates/template_import.h"
#include "features/workspace/domain/workspace_models.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace vantrel {

struct PasswordStorageChoiceRequest {
    std::optional<PasswordStorageMode> preselected = {};
    bool keychainAvailable = true;
    // True for the first-start question (secondary button "Set later"), false for a change.
    bool firstChoice = true;
};

// A confirmation before anything but a project is deleted.
struct DeleteConfirmationRequest {
    QString title;
    // What is deleted: a name, or a count of items.
    QString description;
};

// The project editor: a project to edit or none for a new one, the global store (the system
// store while none is chosen), and the way to change that global store from the editor, which
// completes with the global store in force afterwards.
struct ProjectEditorRequest {
    std::optional<WorkspaceProject> project = {};
    PasswordStorageMode globalStorage = PasswordStorageMode::system;
    bool keychainAvailable = true;
    std::function<QCoro::Task<PasswordStorageMode>()> changeGlobalStorage = {};
};

// The saved project, or the request to delete the project being edited instead.
struct ProjectEditorResult {
    std::optional<WorkspaceProject> project = {};
    bool deleteRequested = false;
};

// The account editor: an account to edit or none for a new one, and the store its password
// will go to (it only chooses the explanation shown).
struct AccountEditorRequest {
    std::optional<WorkspaceAccount> account = {};
    PasswordStorageMode storage = PasswordStorageMode::system;
};

// The saved account, with its secret reference set, and the password as typed: empty keeps
// the stored one.
struct AccountEditorResult {
    WorkspaceAccount account;
    QString password;
};

// The demo template editor: the project whose accounts can take the roles, and the template to
// edit or none for a new one.
struct ScenarioEditorRequest {
    WorkspaceProject project;
    std::optional<WorkspaceScenario> scenario = {};
};

// The confirmation before passwords move between stores: of one project (its name) or of every
// project that follows the global store (their number).
struct PasswordMigrationRequest {
    PasswordStorageMode from = PasswordStorageMode::system;
    PasswordStorageMode to = PasswordStorageMode::local;
    qsizetype passwordCount = 0;
    std::optional<QString> projectName = {};
    qsizetype projectCount = 0;
};

// How the app reaches an open notes editor before it quits: the editor puts its flush here
// while it is open and takes it away when it closes.
struct RunNotesEditorLink {
    // Saves the editor's text now; false when that save failed, which the editor then shows.
    std::function<QCoro::Task<bool>()> flush = {};
};

// The notes editor of one run: the project it belongs to (for its template's name), the run as
// it is when the editor opens, and the way to save the notes, which fails when they could not be
// saved. The editor saves on its own and once more when it is closed.
struct RunNotesRequest {
    WorkspaceProject project;
    WorkspaceRunInstance run;
    std::function<QCoro::Task<void>(QString)> save = {};
    std::shared_ptr<RunNotesEditorLink> editor = {};
};

// A restored backup to apply, and how.
struct WorkspaceBackupImportRequest {
    WorkspaceBackupPayload payload;
    WorkspaceBackupImportMode mode = WorkspaceBackupImportMode::initialize;
};

// The backup dialog: what it exports, the language the backup records, whether runs are active
// (export and import are refused then), where files go and the codec.
struct BackupDialogRequest {
    WorkspaceCatalogSnapshot catalog;
    QString locale;
    bool runsActive = false;
    std::shared_ptr<WorkspaceBackupFileGateway> files;
    WorkspaceBackupCodec codec;
    // Applies an import while the dialog stays open and busy, so that nothing can be changed
    // in the window until the restored workspace is in place; the dialog closes with the
    // import as its result afterwards. Without it the dialog closes at once with the request.
    std::function<QCoro::Task<void>(WorkspaceBackupImportRequest)> apply = {};
};

// The backup dialog closed with a file written or with a backup to apply.
using WorkspaceBackupDialogResult = std::variant<QString, WorkspaceBackupImportRequest>;

// The template dialog of one kind: its download action (the path written, or none when the
// save was cancelled), its import action (a summary, or none when a file dialog or the
// confirmation was cancelled) and the text for an error either raises.
struct TemplateImportDialogRequest {
    TemplateImportKind kind = TemplateImportKind::accounts;
    std::function<QCoro::Task<std::optional<QString>>()> download = {};
    std::function<QCoro::Task<std::optional<TemplateImportSummary>>(TemplateImportMode)> import =
        {};
    std::function<QString(std::exception_ptr)> errorMessage = {};
};

// The question before a template file made for another project is applied to this one.
struct CrossProjectImportRequest {
    TemplateImportKind kind = TemplateImportKind::accounts;
    QString fileProject;
    QString currentProject;
};

// The store a choice dialog starts with: the given one, or local; local also when the given
// one is the system store and that is not available.
PasswordStorageMode initialPasswordStorageSelection(const PasswordStorageChoiceRequest &request);

} // namespace vantrel
