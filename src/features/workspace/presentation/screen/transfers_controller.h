#pragma once

// Data that comes into the workspace from files and goes out to them: the backup dialog and the
// application of a restored backup, and the template dialogs of accounts and demo templates with
// their downloads and imports. A restore or an import changes the workspace only after what must
// be stored first is stored (the catalog file for a backup, the passwords for accounts), and
// then in one step, so the screen never shows half of it. The passwords of an import are
// written all or none, and an account that an import moves to another site (password_sites.h)
// keeps no stored password that the import did not bring.

#include "features/workspace/data/backup/workspace_backup.h"
#include "features/workspace/data/backup/workspace_backup_file_gateway.h"
#include "features/workspace/data/storage/workspace_password_storage.h"
#include "features/workspace/data/templates/template_import.h"
#include "features/workspace/data/templates/workspace_template_file_gateway.h"
#include "workspace_dialogs.h"

#include "kit/l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <exception>
#include <memory>
#include <optional>

namespace vantrel {

// Why an account template could not be applied, in the order the checks run.
enum class AccountTemplateOperationError { keychain, activeRun, referencedAccountMissing };
class AccountTemplateOperationException : public std::exception {
public:
    explicit AccountTemplateOperationException(AccountTemplateOperationError error)
        : m_error(error) {}
    AccountTemplateOperationError error() const { return m_error; }
    const char *what() const noexcept override { return "account template not applied"; }

private:
    AccountTemplateOperationError m_error;
};

enum class ScenarioTemplateOperationError { activeRun };
class ScenarioTemplateOperationException : public std::exception {
public:
    explicit ScenarioTemplateOperationException(ScenarioTemplateOperationError error)
        : m_error(error) {}
    ScenarioTemplateOperationError error() const { return m_error; }
    const char *what() const noexcept override { return "demo templates not applied"; }

private:
    ScenarioTemplateOperationError m_error;
};

// The text of any error a template download or import raises, in the language given.
TranslatableText templateErrorText(std::exception_ptr error, TemplateImportKind kind);

class TransfersController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The transfers are the screen state's.")

public:
    class Host {
    public:
        virtual ~Host() = default;
        virtual std::optional<WorkspaceProject> currentProject() const = 0;
        virtual WorkspaceCatalogSnapshot currentCatalogSnapshot() const = 0;
        // A launch under way, or a run preparing or running in any project.
        virtual bool hasActiveWorkspaceRuns() const = 0;
        // The live runs of the current project.
        virtual QList<WorkspaceRunInstance> currentRuns() = 0;
        virtual void replaceCurrentRuns(const QList<WorkspaceRunInstance> &runs) = 0;
        virtual void setBackupDialogOpen(bool open) = 0;
        // After any save under way: the recovery snapshot first when one is given, then the
        // catalog file. Errors pass to the caller.
        virtual QCoro::Task<void>
        writeCatalogFiles(std::optional<WorkspaceCatalogSnapshot> recovery,
                          WorkspaceCatalogSnapshot catalog) = 0;
        // Takes the catalog as the workspace: company, global store, projects and their runs;
        // the selected project stays when it still exists, else the first one is selected.
        virtual void adoptCatalog(const WorkspaceCatalogSnapshot &catalog) = 0;
        virtual void replaceProject(const WorkspaceProject &project) = 0;
        virtual const QString &selectedAccountId() const = 0;
        virtual const QSet<QString> &checkedAccountIds() const = 0;
        virtual void setAccountSelection(const QString &selectedId,
                                         const QSet<QString> &checked) = 0;
        virtual const QSet<QString> &checkedScenarioIds() const = 0;
        virtual void setScenarioSelection(const QString &selectedId,
                                          const QSet<QString> &checked) = 0;
        virtual std::optional<PasswordStorageMode> globalPasswordStorage() const = 0;
        virtual std::shared_ptr<WorkspacePasswordStorage> passwords() const = 0;
        // True when a global store is chosen, asking for one first when there is none.
        virtual QCoro::Task<bool> ensurePasswordStorageChoice() = 0;
        virtual AppLanguage language() const = 0;
        virtual void setLanguage(const AppLanguage &language) = 0;
        // Writes the whole catalog after any save under way; errors pass to the caller.
        virtual QCoro::Task<void> save() = 0;
        virtual void showMessage(const QString &text) = 0;
        virtual std::shared_ptr<WorkspaceDialogs> dialogs() const = 0;
        virtual const AppLocalizations &localizations() const = 0;
        virtual bool disposed() const = 0;
    };

    struct Files {
        std::shared_ptr<WorkspaceBackupFileGateway> backups;
        std::shared_ptr<WorkspaceTemplateFileGateway> accountTemplates;
        std::shared_ptr<WorkspaceTemplateFileGateway> scenarioTemplates;
    };

    static constexpr const char *kAccountTemplateName = "vantrel-accounts.json";
    static constexpr const char *kScenarioTemplateName = "vantrel-scenarios.json";

    // Without files given, the platform's file dialogs.
    TransfersController(Host &host, Files files = {}, QObject *parent = nullptr);

    void setBackupCodec(WorkspaceBackupCodec codec) { m_codec = codec; }
    const WorkspaceBackupCodec &backupCodec() const { return m_codec; }

    QCoro::Task<void> showDataBackupDialog();
    QCoro::Task<void> applyBackupImport(WorkspaceBackupImportRequest request);
    QCoro::Task<void> showAccountTemplateDialog();
    QCoro::Task<void> showScenarioTemplateDialog();
    QCoro::Task<std::optional<QString>> downloadAccountTemplate();
    QCoro::Task<std::optional<QString>> downloadScenarioTemplate();
    QCoro::Task<std::optional<AccountImportSummary>> importAccountTemplate(TemplateImportMode mode);
    QCoro::Task<std::optional<ScenarioImportSummary>>
    importScenarioTemplate(TemplateImportMode mode);
    // The text for an error of a template download or import, in the current language.
    QString templateErrorMessage(std::exception_ptr error, TemplateImportKind kind) const;

    Q_INVOKABLE void openDataBackup();
    Q_INVOKABLE void openAccountTemplates();
    Q_INVOKABLE void openScenarioTemplates();

private:
    TemplateImportDialogRequest templateDialogRequest(TemplateImportKind kind);
    static QCoro::Task<std::optional<QString>> downloadFor(QPointer<TransfersController> self,
                                                           TemplateImportKind kind);
    static QCoro::Task<std::optional<TemplateImportSummary>>
    importFor(QPointer<TransfersController> self, TemplateImportKind kind, TemplateImportMode mode);
    // Whether the current project has a running run (preparing ones do not count).
    bool currentProjectRunning();
    QCoro::Task<bool> confirmOtherProject(TemplateImportKind kind, QString fileProjectId,
                                          QString fileProjectName);

    Host &m_host;
    Files m_files;
    WorkspaceBackupCodec m_codec;
};

} // namespace vantrel
