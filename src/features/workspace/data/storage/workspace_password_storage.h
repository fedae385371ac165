#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "workspace_password_store.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vantrel {

// The store-level part of the password policy: which store a project uses, the operations on
// the store of a mode, and the migration of passwords from one store to the other. The
// workspace screen owns one value; the dialogs that lead to a migration live there.
//
// Coroutines keep their stores alive through shared pointers and do not touch this object
// after their first wait, so the owner may go away while one is running.
class WorkspacePasswordStorage {
public:
    // The keychain store over the secure store the host registered for `system`, and the local
    // password file for `local`.
    WorkspacePasswordStorage();
    WorkspacePasswordStorage(std::shared_ptr<WorkspacePasswordStore> systemStore,
                             std::shared_ptr<WorkspacePasswordStore> localStore);

    // `system` or `local` when the project chooses one itself; for `followGlobal` the global
    // store, which counts as `system` while the user has not chosen one.
    static PasswordStorageMode
    effectivePasswordStorage(const WorkspaceProject &project,
                             std::optional<PasswordStorageMode> globalPasswordStorage);

    // The same rule for a preference not yet saved in a project.
    static PasswordStorageMode
    storageForPreference(ProjectPasswordStoragePreference preference,
                         std::optional<PasswordStorageMode> globalPasswordStorage);

    // The references of the accounts that have a password: credentialConfigured and a
    // secretRef, in account order.
    static QStringList passwordReferences(const WorkspaceProject &project);

    QCoro::Task<std::optional<QString>> readPassword(PasswordStorageMode mode, QString secretRef);
    QCoro::Task<void> writePassword(PasswordStorageMode mode, QString secretRef, QString password);
    QCoro::Task<void> deletePassword(PasswordStorageMode mode, QString secretRef);
    // Deletes from the store of the mode and waits; then starts deleting a stale copy from the
    // other store without waiting. Errors of either store are ignored; never raises.
    QCoro::Task<void> deletePasswordAndStaleCopy(PasswordStorageMode mode, QString secretRef);

    // Copies every password from one store to the other, verifies each copy by reading it
    // back, and only then removes the originals. True on success: the target holds every
    // password and the source none. False on any failure; the source then still holds every
    // password, except when writing them back after a failed removal failed too, in which case
    // the verified copies stay in the target as well. Never raises.
    QCoro::Task<bool> migratePasswords(QStringList references, PasswordStorageMode from,
                                       PasswordStorageMode to);

    std::shared_ptr<WorkspacePasswordStore> store(PasswordStorageMode mode) const;

    // Whether the operating system's store can be used; asked once when the workspace loads.
    // A store whose answer fails counts as unavailable; never raises.
    QCoro::Task<bool> isSystemStoreAvailable() const;

private:
    std::shared_ptr<WorkspacePasswordStore> m_systemStore;
    std::shared_ptr<WorkspacePasswordStore> m_localStore;
};

} // namespace vantrel
