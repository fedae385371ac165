#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "workspace_password_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vantrel {

class SerialQueue;

// Where the catalog places the configured passwords: the references of the accounts that have
// one, by the store their project uses, each once.
struct PasswordPlacements {
    QStringList system;
    QStringList local;
};

// A password to be written under a reference, and, once written, what the store held there
// before (none when it held nothing).
struct PasswordWrite {
    QString secretRef;
    QString password;
};
struct ReplacedPassword {
    QString secretRef;
    std::optional<QString> previous;
};

// The store-level part of the password policy: which store a project uses, the operations on
// the store of a mode, the steps of a move of passwords from one store to the other, and the
// clean-up of copies a move left behind. The workspace screen owns one value; the dialogs that
// lead to a move, and the catalog saves between its steps, live there.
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
    // The references of every project, by the project's effective store.
    static PasswordPlacements
    placementsOf(const QList<WorkspaceProject> &projects,
                 std::optional<PasswordStorageMode> globalPasswordStorage);

    QCoro::Task<std::optional<QString>> readPassword(PasswordStorageMode mode, QString secretRef);
    QCoro::Task<void> writePassword(PasswordStorageMode mode, QString secretRef, QString password);
    QCoro::Task<void> deletePassword(PasswordStorageMode mode, QString secretRef);
    // The passwords of one import, written all or none: in order, each after the store's value
    // under its reference has been read. When a read or a write fails, every reference written
    // so far (the failing one included) is put back as it was, or removed where the store held
    // nothing, and none is given. Otherwise what each write replaced, for putBackPasswords. The
    // caller holds a turn in moveLine(). Never raises.
    QCoro::Task<std::optional<QList<ReplacedPassword>>>
    writePasswordsTogether(PasswordStorageMode mode, QList<PasswordWrite> writes);
    // Puts back what writePasswordsTogether replaced, the last write first, when the change they
    // were written for is not kept. Errors are ignored; never raises.
    QCoro::Task<void> putBackPasswords(PasswordStorageMode mode, QList<ReplacedPassword> replaced);
    // Deletes from the store of the mode and waits; then starts deleting a stale copy from the
    // other store without waiting. Errors of either store are ignored; never raises.
    QCoro::Task<void> deletePasswordAndStaleCopy(PasswordStorageMode mode, QString secretRef);

    // A configured password as the project's store holds it. When that store has none but the
    // other one does, the other's password is given, and it is also written to the project's
    // store, read back, compared, and only then removed from the other store. The operating
    // system's store is asked for this only while it is unlocked, and nothing is healed while a
    // move or a clean-up is under way. Errors of the project's store are raised as by
    // readPassword; those of the other store and of the healing are not.
    QCoro::Task<std::optional<QString>> readConfiguredPassword(PasswordStorageMode mode,
                                                               QString secretRef);

    // A move of passwords from one store to the other, in three steps, so that the catalog never
    // names a store that lacks a password:
    //   1. copyPasswords: every password is copied and read back before anything else happens;
    //   2. the caller saves the catalog naming the new store (on failure: takeBackCopies);
    //   3. removeSources: only then the originals go.
    // Moves, clean-ups, healing and the writes of account passwords take turns in moveLine(),
    // so that none of them sees the stores half-way through another. The caller of a move holds
    // a turn across all three steps; removeStaleCopies should run just before it takes it.
    std::shared_ptr<SerialQueue> moveLine() const;

    // Copies and verifies every password, in the order given (a repeated reference once). True
    // when the target holds them all. False on any failure (a missing or empty source password,
    // a copy that reads back differently, an error of a store); the verified copies are then
    // taken back, so the target keeps at most a copy that was written but not verified. The
    // source is never changed. Never raises.
    QCoro::Task<bool> copyPasswords(QStringList references, PasswordStorageMode from,
                                    PasswordStorageMode to);
    // Removes the copies made by copyPasswords when the catalog could not be saved to name
    // their store; the source still holds every password. Errors are ignored; never raises.
    QCoro::Task<void> takeBackCopies(QStringList references, PasswordStorageMode to);
    // Removes the originals once the saved catalog names the new store. Goes on after a
    // failure; true when every one is gone (one that was already gone counts as removed).
    // Never raises.
    QCoro::Task<bool> removeSources(QStringList references, PasswordStorageMode from);

    // Brings the stores in line with where the catalog places each password: a copy in the
    // other store is removed once the placed store is seen to hold the password, and a password
    // only the other store holds is healed into the placed store as readConfiguredPassword does.
    // Every step needs the operating system's store, so nothing happens while it is locked; a
    // reference placed in both stores is left alone. Takes a turn in moveLine(). Never raises.
    QCoro::Task<void> removeStaleCopies(PasswordPlacements placements);

    std::shared_ptr<WorkspacePasswordStore> store(PasswordStorageMode mode) const;

    // Whether the operating system's store can be used; asked once when the workspace loads.
    // A store whose answer fails counts as unavailable; never raises.
    QCoro::Task<bool> isSystemStoreAvailable() const;
    // Whether the operating system's store can be used now without an unlock prompt; a store
    // whose answer fails counts as locked. Never raises.
    QCoro::Task<bool> isSystemStoreUnlocked() const;

private:
    static QCoro::Task<void> removeStaleCopiesInTurn(std::shared_ptr<WorkspacePasswordStore> system,
                                                     std::shared_ptr<WorkspacePasswordStore> local,
                                                     PasswordPlacements placements);

    std::shared_ptr<WorkspacePasswordStore> m_systemStore;
    std::shared_ptr<WorkspacePasswordStore> m_localStore;
    std::shared_ptr<SerialQueue> m_moveLine;
};

} // namespace vantrel
