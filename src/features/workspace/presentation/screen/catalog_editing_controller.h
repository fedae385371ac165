#pragma once

// The operations that change catalog records from the window: the company name, the choice of
// environment and the choice of the global password store. It sees the screen only through Host, so
// it is tested alone with a scripted host and scripted dialogs. After every wait an operation
// checks that the screen still exists and stops quietly otherwise.

#include "kit/l10n/app_localizations.h"
#include "features/workspace/data/storage/workspace_password_storage.h"
#include "features/workspace/domain/workspace_models.h"
#include "workspace_dialogs.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class CatalogEditingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editing controller belongs to the screen state.")

public:
    // What the controller sees of the screen.
    class Host {
    public:
        virtual ~Host() = default;
        virtual std::optional<WorkspaceProject> currentProject() const = 0;
        virtual qsizetype projectCount() const = 0;
        virtual const QList<WorkspaceProject> &allProjects() const = 0;
        // Appends a new project with no runs, makes it current and shows its templates.
        virtual void appendProject(const WorkspaceProject &project) = 0;
        // Makes the project current with its first template, account and default environment,
        // and shows the section given.
        virtual void showProject(const WorkspaceProject &project, WorkspaceSection section) = 0;
        virtual WorkspaceSection section() const = 0;
        // The live runs of the current project.
        virtual QList<WorkspaceRunInstance> currentRuns() = 0;
        // Removes the project and its runs, then selects the first remaining project (or the
        // empty workspace) and updates views.
        virtual void removeProject(const QString &projectId) = 0;
        // Replaces the project of the same id (nothing when there is none) and updates views.
        virtual void replaceProject(const WorkspaceProject &project) = 0;
        virtual void selectEnvironmentId(const QString &environmentId) = 0;
        virtual const QSet<QString> &checkedAccountIds() const = 0;
        // The current account and the ticked accounts of the accounts page.
        virtual void setAccountSelection(const QString &selectedId,
                                         const QSet<QString> &checked) = 0;
        virtual const QSet<QString> &checkedScenarioIds() const = 0;
        // The current template and the ticked templates of the scenarios page.
        virtual void setScenarioSelection(const QString &selectedId,
                                          const QSet<QString> &checked) = 0;
        // Replaces the live runs of the current project.
        virtual void replaceCurrentRuns(const QList<WorkspaceRunInstance> &runs) = 0;
        virtual std::optional<PasswordStorageMode> globalPasswordStorage() const = 0;
        virtual void setGlobalPasswordStorage(PasswordStorageMode mode) = 0;
        virtual bool keychainAvailable() const = 0;
        virtual const QString &companyName() const = 0;
        virtual void setCompanyName(const QString &name) = 0;
        // Writes the whole catalog after any save under way; errors pass to the caller.
        virtual QCoro::Task<void> save() = 0;
        virtual void showMessage(const QString &text) = 0;
        virtual std::shared_ptr<WorkspaceDialogs> dialogs() const = 0;
        virtual std::shared_ptr<WorkspacePasswordStorage> passwords() const = 0;
        virtual const AppLocalizations &localizations() const = 0;
        virtual bool disposed() const = 0;
    };

    explicit CatalogEditingController(Host &host, QObject *parent = nullptr);

    // Makes the environment the current one and the project's default, then saves. An
    // environment that is not one of the current project's changes nothing.
    QCoro::Task<void> selectEnvironment(WorkspaceEnvironment environment);
    // True when a global store is chosen, asking for one first when there is none; false when
    // the question is cancelled (nothing is saved then).
    QCoro::Task<bool> ensurePasswordStorageChoice();

    // Asks for a new company name; on one, sets it and saves.
    QCoro::Task<void> showCompanyDialog();
    // Lets the user change the global password store and moves the passwords of the projects
    // that follow it; completes with the global store in force afterwards.
    QCoro::Task<PasswordStorageMode> changeGlobalPasswordStorage();
    // Creates a project (none given) or edits one. When an edit changes where the project's
    // passwords live, they move after a confirmation, the catalog naming the new store only once
    // they are all copied; a declined or failed move drops the whole edit. The editor's fields
    // are applied to the project as it is then, so records added meanwhile stay. The editor's
    // delete request runs deleteProject.
    QCoro::Task<void> showProjectDialog(std::optional<WorkspaceProject> project);
    // Creates or edits an account of the current project. A typed password is stored before the
    // catalog refers to it, after any move of passwords under way, in the store the catalog
    // names then; an empty one keeps the stored password. A global store is chosen first when
    // there is none.
    QCoro::Task<void> showAccountDialog(std::optional<WorkspaceAccount> account);
    // Creates or edits a demo template of the current project.
    QCoro::Task<void> showScenarioDialog(std::optional<WorkspaceScenario> scenario);
    // Deletes a template after confirmation unless one of its runs is running; its past runs
    // keep its name.
    QCoro::Task<void> deleteScenario(WorkspaceScenario scenario);
    // Deletes the ticked templates after confirmation unless one of their runs is active.
    QCoro::Task<void> deleteSelectedScenarios();
    // Deletes the current project after confirmation, then the passwords of its accounts from
    // both stores, once the saved catalog no longer refers to them. Refused while one of its
    // runs is active.
    QCoro::Task<void> deleteProject();
    // Deletes an account of the current project after confirmation, unless a demo template
    // uses it; its password leaves both stores after the save, without being waited for.
    QCoro::Task<void> deleteAccount(WorkspaceAccount account);
    // Deletes the ticked accounts after confirmation, unless any of them is in use; waits for
    // their passwords to leave both stores and reports how many went.
    QCoro::Task<void> deleteSelectedAccounts();

    // What the views call.
    Q_INVOKABLE void selectEnvironmentById(const QString &environmentId);
    Q_INVOKABLE void editCompanyName();
    Q_INVOKABLE void addProject();
    Q_INVOKABLE void editCurrentProject();
    Q_INVOKABLE void newAccount();
    Q_INVOKABLE void editAccountById(const QString &accountId);
    Q_INVOKABLE void deleteAccountById(const QString &accountId);
    Q_INVOKABLE void deleteCheckedAccounts();
    Q_INVOKABLE void newScenario();
    Q_INVOKABLE void editScenarioById(const QString &scenarioId);
    Q_INVOKABLE void deleteScenarioById(const QString &scenarioId);
    Q_INVOKABLE void deleteCheckedScenarios();

private:
    // Removes the accounts from the project if it is still the current one, and moves the
    // selection to its first remaining account; the project's password store, or none when
    // the project is no longer current.
    std::optional<PasswordStorageMode> removeAccounts(const QString &projectId,
                                                      const QSet<QString> &accountIds,
                                                      const QSet<QString> &checked);

    // How a change of store that moved passwords ended.
    enum class MoveOutcome { failed, moved, movedLeavingCopies };
    // Moves the passwords of a change of store with the catalog save between the steps: the
    // copies are made and verified, `apply` puts the new setting into the catalog, which is
    // saved, and only then the originals go. A failed copy changes nothing; a failed save
    // undoes `apply` with `revert` and takes the copies back. Tells the user how it ended. The
    // caller holds a turn in the move line.
    QCoro::Task<MoveOutcome> moveAndSave(QStringList references, PasswordStorageMode from,
                                         PasswordStorageMode to, std::function<void()> apply,
                                         std::function<void()> revert);
    // The project as it is stored now, with the store its passwords use and the one the
    // preference would give them, and the references that would move; none when the project
    // is gone.
    struct StorageChange {
        WorkspaceProject project;
        PasswordStorageMode from;
        PasswordStorageMode to;
        QStringList references;
    };
    std::optional<StorageChange> storageChange(const QString &projectId,
                                               ProjectPasswordStoragePreference preference) const;
    // Clears what an earlier move may have left in the store being left, before a new move.
    QCoro::Task<void> removeStaleCopies();
    // The running (or, for a batch, active) runs of the current project's templates refuse.
    bool refuseWhileRunning(const QSet<QString> &scenarioIds, bool activeCounts,
                            const TranslatableText &refusal);
    // Gives every run of these templates the template's name, so past runs keep their titles.
    void keepRunTitles(const QList<WorkspaceScenario> &scenarios);

    Host &m_host;
};

// Starts an operation whose caller does not wait. An error ends the operation; it has already
// left the change in memory and shows nothing to the user.
void detachOperation(QCoro::Task<void> task);
void detachOperation(QCoro::Task<bool> task);

} // namespace vantrel
