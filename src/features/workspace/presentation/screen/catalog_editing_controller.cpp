/*
 * Runs the add, edit, delete and settings operations on the workspace catalog as coroutines,
 * reading and changing all state through the Host. The public entry points look up the record and
 * hand a coroutine to detachOperation, which logs a failure instead of passing it to the caller.
 * An operation takes a copy of the project, asks through WorkspaceDialogs, checks that the
 * controller and host are still there, then changes the catalog and saves. Catalog data may change
 * during a wait, so later steps look projects up again by id. Password moves and password writes
 * take turns in one SerialQueue, so that neither works on a store the other is just leaving.
 */
#include "catalog_editing_controller.h"

#include "features/workspace/domain/workspace_ids.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "platform/serial_queue.h"

#include <QPointer>

#include <algorithm>
#include <vector>

#include <exception>

namespace vantrel {

namespace {

// Awaits the task inside its own frame, which owns the moved-in task, so the caller may drop the
// returned one and the work still goes on. Exceptions derived from std::exception end here as a
// warning in the log, since nobody awaits a detached operation and could catch them.
template <typename T> QCoro::Task<void> runDetached(QCoro::Task<T> task) {
    try {
        co_await task;
    } catch (const std::exception &error) {
        qWarning("A workspace operation ended with an error: %s", error.what());
    }
}

} // namespace

// QCoro tasks start running when they are created, so the operation has already reached its first
// real wait when it arrives here. This call only gives it an owner that handles its errors.
void detachOperation(QCoro::Task<void> task) {
    runDetached(std::move(task));
}

// The bool result is dropped; a caller that needs it has to await the task itself.
void detachOperation(QCoro::Task<bool> task) {
    runDetached(std::move(task));
}

// The host is held by reference and not owned, so it has to outlive each use made of it here.
// Coroutines check the controller and disposed() after a wait before they touch it again.
CatalogEditingController::CatalogEditingController(Host &host, QObject *parent)
    : QObject(parent)
    , m_host(host) {}

// Makes the environment both the current selection and the project's stored default, so the choice
// is part of what save() writes. An id that the current project does not contain changes nothing
// and saves nothing.
QCoro::Task<void> CatalogEditingController::selectEnvironment(WorkspaceEnvironment environment) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || !project->environmentById(environment.id))
        co_return;
    m_host.selectEnvironmentId(environment.id);
    m_host.replaceProject(project->copyWith({.defaultEnvironmentId = environment.id}));
    co_await m_host.save();
}

// Returns true at once when a global store is already set. Otherwise it asks, stores the answer
// and saves before returning true. Cancelling, having no dialogs, or the screen closing during the
// question all give false, so a caller that gets false must check that the controller still exists
// before showing a message.
QCoro::Task<bool> CatalogEditingController::ensurePasswordStorageChoice() {
    if (m_host.globalPasswordStorage())
        co_return true;
    // Becomes null when the controller is destroyed during a wait. The pointer lives in the
    // coroutine frame, so it can be tested even when `this` no longer exists.
    QPointer<CatalogEditingController> self(this);
    // The local shared pointer keeps the dialogs object alive for the whole wait, even if the host
    // lets go of it meanwhile.
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return false;
    PasswordStorageChoiceRequest request;
    request.keychainAvailable = m_host.keychainAvailable();
    request.firstChoice = true;
    const std::optional<PasswordStorageMode> choice =
        co_await dialogs->choosePasswordStorage(request);
    // The order matters: m_host is reached through `this`, so `self` must be tested first. Only
    // then may disposed() be called.
    if (!self || m_host.disposed() || !choice)
        co_return false;
    m_host.setGlobalPasswordStorage(*choice);
    co_await m_host.save();
    co_return true;
}

// A missing result means the dialog was cancelled and leaves the name alone. An empty string is
// still a result and is stored as the new name.
QCoro::Task<void> CatalogEditingController::showCompanyDialog() {
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    const std::optional<QString> name = co_await dialogs->editCompanyName(m_host.companyName());
    if (!self || m_host.disposed() || !name)
        co_return;
    m_host.setCompanyName(*name);
    co_await m_host.save();
}

// Removes the current project and then its passwords. The order is fixed: refuse while a run is
// active, confirm, note the store and the references, remove the project, save, delete the
// passwords. If save() throws, the deletion loop is not reached and the passwords stay, because
// the saved catalog may still refer to them.
QCoro::Task<void> CatalogEditingController::deleteProject() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return;
    const QList<WorkspaceRunInstance> runs = m_host.currentRuns();
    // One active run is enough to refuse, and this is decided before the user is asked to confirm
    // anything.
    if (std::any_of(runs.cbegin(), runs.cend(),
                    [](const WorkspaceRunInstance &run) { return runCountsAsActive(run, {}); })) {
        m_host.showMessage(m_host.localizations().translate(
            "CatalogEditingController",
            "This project still has an active demo. Stop the run first."));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    // The second argument tells the dialog whether this is the last project: with one project in
    // the catalog it is true, with two it is false.
    const bool confirmed =
        co_await dialogs->confirmProjectDeletion(*project, m_host.projectCount() == 1);
    if (!self || m_host.disposed() || !confirmed)
        co_return;

    // Worked out while the project is still at hand. The store depends on the project's own
    // preference and on the global setting, and after the removal the host can no longer be asked
    // about this project.
    const PasswordStorageMode store = WorkspacePasswordStorage::effectivePasswordStorage(
        *project, m_host.globalPasswordStorage());
    QStringList references;
    for (const WorkspaceAccount &account : project->accounts()) {
        if (account.secretRef)
            references.append(*account.secretRef);
    }
    // Fetched before the save, because the controller may be gone afterwards. The loop at the end
    // uses only locals of this frame and therefore needs no check of `self`.
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    m_host.removeProject(project->id());
    co_await m_host.save();
    // The saved catalog no longer refers to them. They go even if the window closes meanwhile:
    // a password nobody refers to must not stay behind.
    for (const QString &reference : references)
        co_await passwords->deletePasswordAndStaleCopy(store, reference);
}

namespace {

// True as soon as one scenario of the project lists the account. The delete operations use it to
// keep scenarios from pointing at accounts that no longer exist.
bool usedByATemplate(const WorkspaceProject &project, const QString &accountId) {
    const QList<WorkspaceScenario> &scenarios = project.scenarios();
    return std::any_of(scenarios.cbegin(), scenarios.cend(), [&](const WorkspaceScenario &s) {
        return s.accountIds().contains(accountId);
    });
}

} // namespace

// Deletes one account after confirmation. The account is taken by value so that its id, role and
// password reference stay valid in the frame across the waits. The password is deleted only after
// the catalog without the account has been saved; a failing save leaves it in place.
QCoro::Task<void> CatalogEditingController::deleteAccount(WorkspaceAccount account) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || !project->accountById(account.id))
        co_return;
    const AppLocalizations &l10n = m_host.localizations();
    if (usedByATemplate(*project, account.id)) {
        m_host.showMessage(l10n.translate("CatalogEditingController",
                                          "This account is still referenced by a demo "
                                          "template. Remove it from the template first."));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    // Named, not braced in the call: g++ 12 destroys a braced argument of a coroutine twice.
    DeleteConfirmationRequest request{l10n.translate("CatalogEditingController", "Delete account"),
                                      account.role};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    // Only the deleted id loses its tick. With a, b and c ticked, deleting b leaves a and c
    // ticked.
    QSet<QString> checked = m_host.checkedAccountIds();
    checked.remove(account.id);
    // Nothing comes back when another project is current by now. In that case nothing was removed,
    // so there is nothing to save and the password must stay.
    const std::optional<PasswordStorageMode> store =
        removeAccounts(project->id(), {account.id}, checked);
    if (!store)
        co_return;
    // Has to be fetched before the save: past that wait the host may be out of reach, and the last
    // step runs without checking for it.
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    co_await m_host.save();
    // Started without waiting, so the operation ends here. A failure is logged by the detached
    // wrapper and does not undo the deletion of the account.
    if (account.secretRef)
        detachOperation(passwords->deletePasswordAndStaleCopy(*store, *account.secretRef));
}

// Deletes all ticked accounts of the current project or none of them: a single one still used by a
// template refuses the whole batch. The result notice appears only after the catalog is saved and
// the password deletions have finished.
QCoro::Task<void> CatalogEditingController::deleteSelectedAccounts() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return;
    const QSet<QString> ticked = m_host.checkedAccountIds();
    QList<WorkspaceAccount> doomed;
    // Goes through the project's accounts rather than the ticks, so a ticked id without an account
    // in this project drops out, and the list keeps the project's order.
    for (const WorkspaceAccount &account : project->accounts()) {
        if (ticked.contains(account.id))
            doomed.append(account);
    }
    if (doomed.isEmpty())
        co_return;
    const AppLocalizations &l10n = m_host.localizations();
    // Counts the blocked accounts for the message. With five ticked and two of them in templates,
    // the message says 2 and all five stay.
    const qsizetype inUse = std::count_if(doomed.cbegin(), doomed.cend(), [&](const auto &account) {
        return usedByATemplate(*project, account.id);
    });
    if (inUse > 0) {
        m_host.showMessage(l10n.translate(
            "CatalogEditingController",
            "%n selected accounts are still referenced by demo templates and cannot be deleted.",
            nullptr, int(inUse)));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    // Kept for the confirmation text and for the notice at the end.
    const qsizetype count = doomed.size();
    DeleteConfirmationRequest request{
        l10n.translate("CatalogEditingController", "Delete selected accounts"),
        l10n.translate("CatalogEditingController", "%n role accounts selected", nullptr,
                       int(count))};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    QSet<QString> doomedIds;
    for (const WorkspaceAccount &account : doomed)
        doomedIds.insert(account.id);
    // The empty set clears all ticks, since the ticked accounts are the ones being removed.
    const std::optional<PasswordStorageMode> store = removeAccounts(project->id(), doomedIds, {});
    if (!store)
        co_return;
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    co_await m_host.save();
    // All started together; the notice waits for every one of them.
    std::vector<QCoro::Task<void>> deletions;
    // Creating a task starts it, so this loop sets the deletions going and the next one only
    // collects their ends. Accounts without a password reference have nothing to delete.
    for (const WorkspaceAccount &account : doomed) {
        if (account.secretRef)
            deletions.push_back(passwords->deletePasswordAndStaleCopy(*store, *account.secretRef));
    }
    for (QCoro::Task<void> &deletion : deletions)
        co_await std::move(deletion);
    // The passwords are dealt with by now; this check only guards the notice, which needs the
    // host.
    if (!self || m_host.disposed())
        co_return;
    // Read again: the language may have changed during the waits.
    m_host.showMessage(m_host.localizations().translate(
        "CatalogEditingController", "Deleted %n role accounts.", nullptr, int(count)));
}

// Takes the accounts out of the project in the host and returns the store their passwords are in,
// or nothing when the current project is no longer the expected one. It does not save and does not
// delete passwords: the caller does both, in that order. Ids that no longer exist are simply not
// found.
std::optional<PasswordStorageMode>
CatalogEditingController::removeAccounts(const QString &projectId, const QSet<QString> &accountIds,
                                         const QSet<QString> &checked) {
    // The project as it is now: the confirmation's wait may have seen other changes.
    const std::optional<WorkspaceProject> current = m_host.currentProject();
    if (!current || current->id() != projectId)
        return std::nullopt;
    QList<WorkspaceAccount> remaining = current->accounts();
    remaining.removeIf([&](const WorkspaceAccount &a) { return accountIds.contains(a.id); });
    m_host.replaceProject(current->copyWith({.accounts = remaining}));
    // The selection moves to the first account left: deleting a from a, b, c selects b, deleting c
    // selects a. With no account left the id is empty.
    m_host.setAccountSelection(remaining.isEmpty() ? QString() : remaining.first().id, checked);
    // Reading the store from the project before the change gives the right answer, because only
    // its account list was replaced.
    return WorkspacePasswordStorage::effectivePasswordStorage(*current,
                                                              m_host.globalPasswordStorage());
}

namespace {

// The passwords of a project that a move of its store has to carry, each once, in account order.
QStringList configuredReferences(const WorkspaceProject &project) {
    QStringList references = WorkspacePasswordStorage::passwordReferences(project);
    // Keeps the first of equal entries, so a, b, a becomes a, b. The number shown in the migration
    // question is therefore a number of distinct passwords, and none is moved twice.
    references.removeDuplicates();
    return references;
}

// Searches the whole catalog, not just the project on screen, and returns a copy. Operations use
// it after a wait, where an empty result means the project was deleted meanwhile.
std::optional<WorkspaceProject> projectWithId(const QList<WorkspaceProject> &projects,
                                              const QString &id) {
    for (const WorkspaceProject &candidate : projects) {
        if (candidate.id() == id)
            return candidate;
    }
    return std::nullopt;
}

// The project with what the project editor edits (name, description, environments, default
// environment, store preference) taken from `fields`, and everything else kept.
WorkspaceProject withEditorFields(const WorkspaceProject &project, const WorkspaceProject &fields) {
    // The arguments are positional, so each must stay in its place. Accounts, scenarios and runs
    // come from `project`, which lets changes made to them while the editor was open survive.
    return WorkspaceProject(project.id(), fields.name(), fields.description(),
                            fields.environments(), project.accounts(), project.scenarios(),
                            fields.defaultEnvironmentId(), fields.passwordStoragePreference(),
                            project.runs());
}

} // namespace

// Hands the password storage the placements worked out from all projects and the global setting.
// The catalog is read before the wait begins, and the local shared pointer holds the storage, so
// nothing of the controller is needed while it runs. Both store changes call this after the user
// has agreed and before they queue for their turn.
QCoro::Task<void> CatalogEditingController::removeStaleCopies() {
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    co_await passwords->removeStaleCopies(WorkspacePasswordStorage::placementsOf(
        m_host.allProjects(), m_host.globalPasswordStorage()));
}

// Moves passwords between stores so that the saved catalog names a store that holds them. It
// copies first, then applies the change and saves, and removes the originals last. If a step
// before the end of the save fails, the originals are still there and the copies are taken back.
// Callers must hold the turn of the move line throughout. `apply` and `revert` change only the
// catalog in memory, and each is called only while controller and host exist.
QCoro::Task<CatalogEditingController::MoveOutcome>
CatalogEditingController::moveAndSave(QStringList references, PasswordStorageMode from,
                                      PasswordStorageMode to, std::function<void()> apply,
                                      std::function<void()> revert) {
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    // Uses m_host, so it may be called only right after a check that the controller and host are
    // still there.
    const auto failed = [&] {
        m_host.showMessage(m_host.localizations().translate(
            "CatalogEditingController",
            "Migration failed. Existing passwords and storage settings were "
            "preserved."));
    };
    const bool copied = co_await passwords->copyPasswords(references, from, to);
    // Closed during the copying: `apply` has not run, so nothing in the catalog needs reverting
    // and no message can be shown.
    if (!self || m_host.disposed()) {
        // The catalog still names the old store, which holds every password.
        if (copied)
            co_await passwords->takeBackCopies(references, to);
        co_return MoveOutcome::failed;
    }
    if (!copied) {
        failed();
        co_return MoveOutcome::failed;
    }
    // Must come before the save, which is what writes the new store into the catalog, and after
    // the copying, so that the catalog does not name a store that lacks the passwords.
    apply();
    // The failure is carried out of the handler in a flag because C++ does not allow co_await
    // inside a catch block, and taking back the copies has to be awaited.
    bool saved = true;
    try {
        co_await m_host.save();
    } catch (const std::exception &error) {
        qWarning("The catalog could not be saved after passwords were copied: %s", error.what());
        saved = false;
    }
    if (!saved) {
        // The saved catalog still names the old store, which holds every password.
        const bool present = self && !m_host.disposed();
        // The catalog in memory goes back to the old store before the copies disappear from the
        // new one. The other way round, it would name a store that is just being emptied.
        if (present)
            revert();
        co_await passwords->takeBackCopies(references, to);
        // Taking back the copies was another wait, so the earlier result in `present` is not
        // enough to show a message.
        if (present && self && !m_host.disposed())
            failed();
        co_return MoveOutcome::failed;
    }
    // The saved catalog names the new store: the originals go even if the window closes
    // meanwhile, and what stays behind is removed again at the next start.
    const bool removed = co_await passwords->removeSources(references, from);
    // With the screen gone the outcome is still reported truthfully to the caller; only the
    // message is left out.
    if (!self || m_host.disposed())
        co_return removed ? MoveOutcome::moved : MoveOutcome::movedLeavingCopies;
    if (removed) {
        m_host.showMessage(m_host.localizations().translate("CatalogEditingController",
                                                            "Password storage has been updated."));
        co_return MoveOutcome::moved;
    }
    m_host.showMessage(m_host.localizations().translate(
        "CatalogEditingController",
        "Password storage has been updated, but some old copies could not be "
        "removed. Vantrel will try again."));
    co_return MoveOutcome::movedLeavingCopies;
}

// Describes what giving the project this preference would mean: the project as stored now, the
// store it uses, the store it would use, and the passwords to carry. When both stores are equal,
// no password has to move. The project dialog calls it twice, once to word the question and once
// more when its turn has come, because the first answer may be outdated by then.
std::optional<CatalogEditingController::StorageChange>
CatalogEditingController::storageChange(const QString &projectId,
                                        ProjectPasswordStoragePreference preference) const {
    const std::optional<WorkspaceProject> project = projectWithId(m_host.allProjects(), projectId);
    if (!project)
        return std::nullopt;
    const std::optional<PasswordStorageMode> global = m_host.globalPasswordStorage();
    return StorageChange{*project,
                         WorkspacePasswordStorage::effectivePasswordStorage(*project, global),
                         WorkspacePasswordStorage::storageForPreference(preference, global),
                         configuredReferences(*project)};
}

// Lets the user pick another global store and moves the passwords of the projects that follow it.
// The result is the store that counts when the operation ends, so a caller can display it
// directly: the old one after a cancel or a failed move, the chosen one otherwise.
QCoro::Task<PasswordStorageMode> CatalogEditingController::changeGlobalPasswordStorage() {
    // While no global store has been chosen, `system` is the one that counts.
    const PasswordStorageMode current =
        m_host.globalPasswordStorage().value_or(PasswordStorageMode::system);
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return current;
    PasswordStorageChoiceRequest request;
    request.preselected = current;
    request.keychainAvailable = m_host.keychainAvailable();
    request.firstChoice = false;
    const std::optional<PasswordStorageMode> choice =
        co_await dialogs->choosePasswordStorage(std::move(request));
    // Picking the store already in use ends here as well, without a question, a move or a save.
    if (!self || m_host.disposed() || !choice || *choice == current)
        co_return current;

    // Collects the distinct passwords of all projects that follow the global store, and the number
    // of those projects. Two followers with passwords a, b and b, c give three references and two
    // followers. It reads the host through `this`, so it may be called only after a check that
    // both still exist.
    const auto followingReferences = [this] {
        QStringList references;
        qsizetype followers = 0;
        for (const WorkspaceProject &project : m_host.allProjects()) {
            // A project with a preference of its own keeps its store whatever the global one is,
            // so its passwords must not be moved.
            if (project.passwordStoragePreference() !=
                ProjectPasswordStoragePreference::followGlobal)
                continue;
            ++followers;
            for (const QString &reference : configuredReferences(project)) {
                if (!references.contains(reference))
                    references.append(reference);
            }
        }
        return std::make_pair(references, followers);
    };
    const auto [asked, followers] = followingReferences();
    // Without passwords there is nothing to migrate and the question is skipped, but the setting
    // itself is still changed further down.
    if (!asked.isEmpty()) {
        PasswordMigrationRequest migration;
        migration.from = current;
        migration.to = *choice;
        migration.passwordCount = asked.size();
        migration.projectCount = followers;
        const bool confirmed = co_await dialogs->confirmPasswordMigration(std::move(migration));
        if (!self || m_host.disposed() || !confirmed)
            co_return current;
        co_await removeStaleCopies();
        if (!self || m_host.disposed())
            co_return current;
    }
    const PasswordStorageMode chosen = *choice;
    // From here on, one store change or password write at a time. The release object is created
    // directly after the turn is granted and lives to the end of the coroutine, so each early
    // return below, and an exception too, passes the turn on.
    const std::shared_ptr<SerialQueue> line = m_host.passwords()->moveLine();
    co_await SerialQueue::turn(line);
    const SerialQueue::Release release(line);
    if (!self || m_host.disposed())
        co_return current;
    // The catalog as it is now: the waits may have seen other changes.
    const PasswordStorageMode from =
        m_host.globalPasswordStorage().value_or(PasswordStorageMode::system);
    // Collected anew, so an account added while the question was open is moved too, and one
    // deleted meanwhile is not.
    const QStringList references = followingReferences().first;
    // Another change that was ahead in the queue may have set the same store already. Then its
    // move has done the work.
    if (from == chosen)
        co_return chosen;
    // Nothing to copy, either from the start or because the last password went away during the
    // waits: setting and saving is enough.
    if (references.isEmpty()) {
        m_host.setGlobalPasswordStorage(chosen);
        co_await m_host.save();
        // The setting is saved by now; the check only guards the message.
        if (self && !m_host.disposed()) {
            m_host.showMessage(m_host.localizations().translate(
                "CatalogEditingController", "Password storage has been updated."));
        }
        co_return chosen;
    }
    // Read after the turn was granted, so a revert restores the value in force just before this
    // move and not the one seen when the dialog opened.
    const std::optional<PasswordStorageMode> previous = m_host.globalPasswordStorage();
    // The closures hold the host itself and not the controller. moveAndSave calls them only after
    // checking that both are still there.
    Host *host = &m_host;
    std::function<void()> apply = [host, chosen] { host->setGlobalPasswordStorage(chosen); };
    // The host cannot unset the global store; while none was chosen, `system` counted.
    std::function<void()> revert = [host, previous] {
        host->setGlobalPasswordStorage(previous.value_or(PasswordStorageMode::system));
    };
    const MoveOutcome outcome =
        co_await moveAndSave(references, from, chosen, std::move(apply), std::move(revert));
    // Leftover copies in the old store do not count as failure: the saved catalog names the chosen
    // store in that case too.
    co_return outcome == MoveOutcome::failed ? from : chosen;
}

namespace {

// A plain function, not a capturing lambda: the frame of a coroutine lambda would refer to a
// closure that may be gone when it resumes.
QCoro::Task<PasswordStorageMode>
changeGlobalStorageOf(QPointer<CatalogEditingController> controller) {
    // The editor may call back after the controller is gone. There is no host left to ask then, so
    // the default store is the answer.
    if (!controller)
        co_return PasswordStorageMode::system;
    co_return co_await controller->changeGlobalPasswordStorage();
}

} // namespace

// Adds a project when called without one, otherwise edits the given one. An edit that changes the
// effective store of a project with passwords asks a second question and goes through moveAndSave.
// Other edits are applied and saved directly, yet they also wait for their turn, so they do not
// land in the middle of a move.
QCoro::Task<void>
CatalogEditingController::showProjectDialog(std::optional<WorkspaceProject> project) {
    // Remembered before the dialog opens, so that the edited project is shown in the section the
    // user started from.
    const WorkspaceSection section = m_host.section();
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    ProjectEditorRequest request;
    request.project = project;
    request.globalStorage = m_host.globalPasswordStorage().value_or(PasswordStorageMode::system);
    request.keychainAvailable = m_host.keychainAvailable();
    // The editor may outlive neither the screen nor this controller: it only calls back while
    // both exist.
    request.changeGlobalStorage = [self]() { return changeGlobalStorageOf(self); };
    const std::optional<ProjectEditorResult> result =
        co_await dialogs->editProject(std::move(request));
    if (!self || m_host.disposed() || !result)
        co_return;
    // deleteProject works on the host's current project and makes its own checks and asks its own
    // confirmation.
    if (result->deleteRequested) {
        co_await deleteProject();
        co_return;
    }
    if (!result->project)
        co_return;
    const WorkspaceProject edited = *result->project;

    // A new project is appended as the editor returned it; there is no earlier store to move
    // passwords out of.
    if (!project) {
        m_host.appendProject(edited);
        co_await m_host.save();
        co_return;
    }
    // The project as stored now: the editor's wait may have seen its store change.
    const std::optional<StorageChange> asked =
        storageChange(project->id(), edited.passwordStoragePreference());
    // The project was deleted while the editor was open, so the edit has nothing to apply to.
    if (!asked)
        co_return;
    // Asks only if passwords really have to move. Switching from following the global store to a
    // preference that resolves to the same store leaves `from` equal to `to` and needs no
    // question.
    if (asked->from != asked->to && !asked->references.isEmpty()) {
        PasswordMigrationRequest migration;
        migration.from = asked->from;
        migration.to = asked->to;
        migration.passwordCount = asked->references.size();
        migration.projectName = asked->project.name();
        const bool confirmed = co_await dialogs->confirmPasswordMigration(std::move(migration));
        if (!self || m_host.disposed() || !confirmed)
            co_return;
        co_await removeStaleCopies();
        if (!self || m_host.disposed())
            co_return;
    }
    // The turn is held until this coroutine ends, which covers the whole of moveAndSave below.
    const std::shared_ptr<SerialQueue> line = m_host.passwords()->moveLine();
    co_await SerialQueue::turn(line);
    const SerialQueue::Release release(line);
    if (!self || m_host.disposed())
        co_return;
    // The project and the stores as they are now, after the waits.
    const std::optional<StorageChange> change =
        storageChange(project->id(), edited.passwordStoragePreference());
    // Checked a second time, since the project may also have been deleted during the question or
    // while waiting in the queue.
    if (!change)
        co_return;
    // The state a failed save goes back to. It is taken after the turn was granted, so earlier
    // moves are already in it.
    const WorkspaceProject before = change->project;
    const PasswordStorageMode leaving = change->from;
    const PasswordStorageMode entering = change->to;
    const QStringList moving = change->references;
    // The editor's fields go onto the project as it is at that moment.
    const QString id = project->id();
    // Looks the project up on each call and replaces only the fields the editor owns. An account
    // added while passwords are being copied is therefore kept by both the change and its revert.
    // If the project has vanished, nothing happens.
    const auto applyFields = [this, id, section](const WorkspaceProject &fields) {
        const std::optional<WorkspaceProject> latest = projectWithId(m_host.allProjects(), id);
        if (!latest)
            return;
        const WorkspaceProject applied = withEditorFields(*latest, fields);
        m_host.replaceProject(applied);
        m_host.showProject(applied, section);
    };
    // No password changes its place, so the fields can be applied and saved without the copying
    // steps.
    if (leaving == entering || moving.isEmpty()) {
        applyFields(edited);
        co_await m_host.save();
        co_return;
    }
    // Named, not made in the call: g++ 12 destroys a temporary argument of a coroutine twice.
    std::function<void()> apply = [applyFields, edited] { applyFields(edited); };
    // Puts back the editor's fields as they were, including the old store preference, but not the
    // accounts, scenarios or runs of that moment.
    std::function<void()> revert = [applyFields, before] { applyFields(before); };
    co_await moveAndSave(moving, leaving, entering, std::move(apply), std::move(revert));
}

// Adds an account when called without one, otherwise edits the given one. A global password store
// must have been chosen first. A new password is written to its store before the account enters
// the catalog, so a failed write leaves the catalog as it was.
QCoro::Task<void>
CatalogEditingController::showAccountDialog(std::optional<WorkspaceAccount> account) {
    QPointer<CatalogEditingController> self(this);
    const bool chosen = co_await ensurePasswordStorageChoice();
    if (!self || m_host.disposed())
        co_return;
    if (!chosen) {
        m_host.showMessage(m_host.localizations().translate(
            "CatalogEditingController",
            "Choose a password storage method before saving account passwords."));
        co_return;
    }
    // Read only now, after the possible question about the store, so the editor gets the project
    // that is current at this point.
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!project || !dialogs)
        co_return;
    AccountEditorRequest request;
    request.account = account;
    // This is the store at the moment the editor opens. Where the password really goes is worked
    // out again later, once its turn has come.
    request.storage = WorkspacePasswordStorage::effectivePasswordStorage(
        *project, m_host.globalPasswordStorage());
    const std::optional<AccountEditorResult> result =
        co_await dialogs->editAccount(std::move(request));
    if (!self || m_host.disposed() || !result)
        co_return;
    const WorkspaceAccount saved = result->account;
    // A password waits for any move of passwords under way and goes to the store the catalog
    // names after it; no move starts until the account is in the catalog.
    std::optional<SerialQueue::Release> turnHeld;
    // An empty password means that none is to be written; the account's other fields are saved all
    // the same, without waiting in the queue.
    if (!result->password.isEmpty() && saved.secretRef) {
        const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
        const std::shared_ptr<SerialQueue> line = passwords->moveLine();
        co_await SerialQueue::turn(line);
        // The holder is declared outside this block on purpose: the turn has to last beyond the
        // block, until the account is in the catalog.
        turnHeld.emplace(line);
        if (!self || m_host.disposed())
            co_return;
        // The account belongs to its project even when another one is shown by now.
        const std::optional<WorkspaceProject> current =
            projectWithId(m_host.allProjects(), project->id());
        if (!current)
            co_return;
        // Recomputed under the turn. If a move from one store to another finished while this
        // waited, the password goes to the new store, where later reads will look for it.
        const PasswordStorageMode store = WorkspacePasswordStorage::effectivePasswordStorage(
            *current, m_host.globalPasswordStorage());
        bool written = true;
        try {
            co_await passwords->writePassword(store, *saved.secretRef, result->password);
        } catch (const std::exception &error) {
            qWarning("An account password could not be stored: %s", error.what());
            written = false;
        }
        if (!self || m_host.disposed())
            co_return;
        // The account is not applied either, so the catalog does not describe a password that was
        // never stored. Returning also gives up the turn.
        if (!written) {
            m_host.showMessage(m_host.localizations().translate(
                "CatalogEditingController",
                "The password could not be saved. Existing passwords and project "
                "settings were not changed."));
            co_return;
        }
    }
    // Applied to the project as it is after the wait, shown or not (a project deleted
    // meanwhile takes its accounts with it).
    const std::optional<WorkspaceProject> latest =
        projectWithId(m_host.allProjects(), project->id());
    if (!latest)
        co_return;
    // An account with the same id is replaced in its position; one that is not in the list, new or
    // deleted meanwhile, goes to the end.
    QList<WorkspaceAccount> accounts = latest->accounts();
    const auto place = std::find_if(accounts.begin(), accounts.end(),
                                    [&](const WorkspaceAccount &a) { return a.id == saved.id; });
    if (place != accounts.end())
        *place = saved;
    else
        accounts.append(saved);
    m_host.replaceProject(latest->copyWith({.accounts = accounts}));
    // The selection belongs to the project on screen. If the user has moved to another project,
    // the account is still stored but the selection there is left alone.
    if (const std::optional<WorkspaceProject> shown = m_host.currentProject();
        shown && shown->id() == latest->id())
        m_host.setAccountSelection(saved.id, m_host.checkedAccountIds());
    // From now on a move finds the account in the catalog and carries its password along, so the
    // turn can be given up before the save. Without a password no turn was taken and this does
    // nothing.
    turnHeld.reset();
    co_await m_host.save();
}

// Adds a template when called without one, otherwise edits the given one. The checks come before
// the dialog, so the user does not fill in a form that would be refused. Unlike an account, the
// result is dropped if another project has become current during the wait.
QCoro::Task<void>
CatalogEditingController::showScenarioDialog(std::optional<WorkspaceScenario> scenario) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return;
    if (scenario &&
        refuseWhileRunning({scenario->id}, false,
                           TranslatableText::translate(
                               "CatalogEditingController",
                               "This template is still running. Stop it before deletion.")))
        co_return;
    // Both lists must have an entry: a project with three accounts but no environment gets the
    // message too.
    if (project->environments().isEmpty() || project->accounts().isEmpty()) {
        m_host.showMessage(m_host.localizations().translate(
            "CatalogEditingController", "Configure a run address and at least one account first."));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    ScenarioEditorRequest request;
    request.project = *project;
    request.scenario = scenario;
    const std::optional<WorkspaceScenario> result =
        co_await dialogs->editScenario(std::move(request));
    if (!self || m_host.disposed() || !result)
        co_return;
    const std::optional<WorkspaceProject> latest = m_host.currentProject();
    if (!latest || latest->id() != project->id())
        co_return;
    const WorkspaceScenario saved = *result;
    QList<WorkspaceScenario> scenarios = latest->scenarios();
    const auto place = std::find_if(scenarios.begin(), scenarios.end(),
                                    [&](const WorkspaceScenario &s) { return s.id == saved.id; });
    // Replaces the template with the same id in its position, or appends it when the id is not in
    // the list.
    if (place != scenarios.end())
        *place = saved;
    else
        scenarios.append(saved);
    m_host.replaceProject(latest->copyWith({.scenarios = scenarios}));
    m_host.setScenarioSelection(saved.id, m_host.checkedScenarioIds());
    // The environment may have been removed while the editor was open, so it is looked up in the
    // latest project before it is selected.
    if (saved.environmentId && latest->environmentById(*saved.environmentId))
        m_host.selectEnvironmentId(*saved.environmentId);
    co_await m_host.save();
}

// Returns true, after showing the refusal, when a run of one of the given templates stands in the
// way. With `activeCounts` a run blocks if runCountsAsActive says so; without it, only the status
// `running` blocks. Runs of other templates are ignored. The refusal arrives untranslated and is
// put into the current language only when it is shown.
bool CatalogEditingController::refuseWhileRunning(const QSet<QString> &scenarioIds,
                                                  bool activeCounts,
                                                  const TranslatableText &refusal) {
    const QList<WorkspaceRunInstance> runs = m_host.currentRuns();
    const bool busy = std::any_of(runs.cbegin(), runs.cend(), [&](const WorkspaceRunInstance &r) {
        if (!scenarioIds.contains(r.scenarioId))
            return false;
        return activeCounts ? runCountsAsActive(r, {}) : r.status == RunInstanceStatus::running;
    });
    if (busy)
        m_host.showMessage(refusal.in(m_host.localizations()));
    return busy;
}

// Copies the template names onto their runs, so that a run still has a title when its template is
// deleted. Only runs whose template is in the list are touched, and the host's runs are replaced
// only if at least one matched.
void CatalogEditingController::keepRunTitles(const QList<WorkspaceScenario> &scenarios) {
    QList<WorkspaceRunInstance> runs = m_host.currentRuns();
    bool changed = false;
    for (WorkspaceRunInstance &run : runs) {
        for (const WorkspaceScenario &scenario : scenarios) {
            if (run.scenarioId == scenario.id) {
                run = run.copyWith({.scenarioName = scenario.name});
                changed = true;
            }
        }
    }
    if (changed)
        m_host.replaceCurrentRuns(runs);
}

// Deletes one template after confirmation. It is passed by value so that its id and name stay
// valid during the dialog; whether it still exists is checked both before and after.
QCoro::Task<void> CatalogEditingController::deleteScenario(WorkspaceScenario scenario) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || !project->scenarioById(scenario.id))
        co_return;
    // One at a time only a running template refuses; the batch also refuses preparing ones.
    if (refuseWhileRunning({scenario.id}, false,
                           TranslatableText::translate(
                               "CatalogEditingController",
                               "This template is still running. Stop it before deletion.")))
        co_return;
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    DeleteConfirmationRequest request{
        m_host.localizations().translate("CatalogEditingController", "Delete template"),
        scenario.name};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    const std::optional<WorkspaceProject> latest = m_host.currentProject();
    if (!latest || latest->id() != project->id())
        co_return;
    // The stored version is used for the run titles, since the template may have been renamed
    // while the confirmation was open.
    const std::optional<WorkspaceScenario> stored = latest->scenarioById(scenario.id);
    if (!stored)
        co_return;
    keepRunTitles({*stored});
    QList<WorkspaceScenario> remaining = latest->scenarios();
    remaining.removeIf([&](const WorkspaceScenario &s) { return s.id == scenario.id; });
    m_host.replaceProject(latest->copyWith({.scenarios = remaining}));
    QSet<QString> checked = m_host.checkedScenarioIds();
    checked.remove(scenario.id);
    // Selects the first template left, or none when the list is empty; the other ticks are kept.
    m_host.setScenarioSelection(remaining.isEmpty() ? QString() : remaining.first().id, checked);
    co_await m_host.save();
}

// Deletes the ticked templates of the current project together, or none if one of them has an
// active run. A project switch during the confirmation drops the operation.
QCoro::Task<void> CatalogEditingController::deleteSelectedScenarios() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return;
    const QSet<QString> ticked = m_host.checkedScenarioIds();
    QSet<QString> doomedIds;
    // Ticked ids that match no template of this project are left out; if nothing remains, no
    // dialog appears.
    for (const WorkspaceScenario &scenario : project->scenarios()) {
        if (ticked.contains(scenario.id))
            doomedIds.insert(scenario.id);
    }
    if (doomedIds.isEmpty())
        co_return;
    if (refuseWhileRunning(doomedIds, true,
                           TranslatableText::translate(
                               "CatalogEditingController",
                               "Demo templates are still running. Stop their instances first.")))
        co_return;
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    const qsizetype count = doomedIds.size();
    const AppLocalizations &l10n = m_host.localizations();
    DeleteConfirmationRequest request{
        l10n.translate("CatalogEditingController", "Delete selected templates"),
        l10n.translate("CatalogEditingController", "%n demo templates selected", nullptr,
                       int(count))};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    const std::optional<WorkspaceProject> latest = m_host.currentProject();
    if (!latest || latest->id() != project->id())
        co_return;
    QList<WorkspaceScenario> doomed;
    QList<WorkspaceScenario> remaining;
    // Splits the latest list in one pass and keeps the order in both parts. A template added
    // during the confirmation is not among the noted ids and so stays.
    for (const WorkspaceScenario &scenario : latest->scenarios())
        (doomedIds.contains(scenario.id) ? doomed : remaining).append(scenario);
    keepRunTitles(doomed);
    m_host.replaceProject(latest->copyWith({.scenarios = remaining}));
    // The empty set clears all ticks, because the ticked templates are gone.
    m_host.setScenarioSelection(remaining.isEmpty() ? QString() : remaining.first().id, {});
    co_await m_host.save();
    if (!self || m_host.disposed())
        co_return;
    m_host.showMessage(m_host.localizations().translate(
        "CatalogEditingController", "Deleted %n demo templates.", nullptr, int(count)));
}

void CatalogEditingController::addProject() {
    detachOperation(showProjectDialog(std::nullopt));
}

void CatalogEditingController::editCurrentProject() {
    // The project is moved into the operation, which keeps its own copy while the editor is open.
    // Without a current project nothing starts.
    if (std::optional<WorkspaceProject> project = m_host.currentProject())
        detachOperation(showProjectDialog(std::move(project)));
}

void CatalogEditingController::newAccount() {
    detachOperation(showAccountDialog(std::nullopt));
}

namespace {

// Starts the operation on the current project's record with the id; nothing when there is none.
template <typename Lookup, typename Start>
void startOnRecord(const std::optional<WorkspaceProject> &project, Lookup lookup, Start start) {
    // `lookup` and `start` are called before this returns, so the lambdas passed in may capture
    // the caller's arguments by reference. The record found is moved on into the operation, which
    // owns it from then on.
    if (!project)
        return;
    if (auto record = lookup(*project))
        detachOperation(start(std::move(*record)));
}

} // namespace

// An id that is no longer in the current project is ignored without a message, for instance when
// the click comes from an outdated list.
void CatalogEditingController::editAccountById(const QString &accountId) {
    startOnRecord(
        m_host.currentProject(),
        [&](const WorkspaceProject &p) { return p.accountById(accountId); },
        [this](WorkspaceAccount account) { return showAccountDialog(std::move(account)); });
}

void CatalogEditingController::deleteAccountById(const QString &accountId) {
    startOnRecord(
        m_host.currentProject(),
        [&](const WorkspaceProject &p) { return p.accountById(accountId); },
        [this](WorkspaceAccount account) { return deleteAccount(std::move(account)); });
}

void CatalogEditingController::deleteCheckedAccounts() {
    detachOperation(deleteSelectedAccounts());
}

void CatalogEditingController::newScenario() {
    detachOperation(showScenarioDialog(std::nullopt));
}

void CatalogEditingController::editScenarioById(const QString &scenarioId) {
    startOnRecord(
        m_host.currentProject(),
        [&](const WorkspaceProject &p) { return p.scenarioById(scenarioId); },
        [this](WorkspaceScenario scenario) { return showScenarioDialog(std::move(scenario)); });
}

void CatalogEditingController::deleteScenarioById(const QString &scenarioId) {
    startOnRecord(
        m_host.currentProject(),
        [&](const WorkspaceProject &p) { return p.scenarioById(scenarioId); },
        [this](WorkspaceScenario scenario) { return deleteScenario(std::move(scenario)); });
}

void CatalogEditingController::deleteCheckedScenarios() {
    detachOperation(deleteSelectedScenarios());
}

void CatalogEditingController::editCompanyName() {
    detachOperation(showCompanyDialog());
}

// Turns the id into the environment record that selectEnvironment expects. An unknown id or a
// missing project starts nothing, so nothing is saved.
void CatalogEditingController::selectEnvironmentById(const QString &environmentId) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        return;
    if (const std::optional<WorkspaceEnvironment> environment =
            project->environmentById(environmentId))
        detachOperation(selectEnvironment(*environment));
}

} // namespace vantrel
