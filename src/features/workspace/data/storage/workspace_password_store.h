#pragma once

// What the two password stores have in common: the keychain store and the local password file
// both keep one password per account under the account's secretRef, and the storage policy
// uses either of them through this interface.

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace vantrel {

enum class WorkspacePasswordStoreError {
    // The secure store refused access (for example a locked keychain whose prompt was denied).
    accessDenied,
    // The secure store answered with another error.
    storeFailure,
    // The data directory for the local password file cannot be had.
    noDataDirectory,
    // Reading or replacing the local password file failed.
    fileSystem,
    // The local password file holds something that cannot be repaired.
    damagedFile,
};

// The single error type of the password stores. The message is English and internal: callers
// show their own localised notice, never this text.
class WorkspacePasswordStoreException : public std::runtime_error {
public:
    WorkspacePasswordStoreException(WorkspacePasswordStoreError error, const std::string &message)
        : std::runtime_error(message)
        , m_error(error) {}
    WorkspacePasswordStoreError error() const { return m_error; }

private:
    WorkspacePasswordStoreError m_error;
};

class WorkspacePasswordStore {
public:
    virtual ~WorkspacePasswordStore() = default;

    // Whether the store can be used at all; a store that is always there answers true.
    virtual QCoro::Task<bool> isAvailable() { co_return true; }
    // Whether the store can be read and changed now without asking the user to unlock it,
    // asked without touching any entry; a store that never asks answers true.
    virtual QCoro::Task<bool> isUnlocked() { co_return true; }

    // The password stored under the reference, or none when there is none.
    virtual QCoro::Task<std::optional<QString>> read(QString secretRef) = 0;
    // Creates the entry or replaces its value.
    virtual QCoro::Task<void> write(QString secretRef, QString password) = 0;
    // Removes the entry.
    virtual QCoro::Task<void> remove(QString secretRef) = 0;
};

} // namespace vantrel
