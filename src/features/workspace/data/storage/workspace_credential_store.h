#pragma once

#include "workspace_password_store.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vantrel {

class SecureStore;

// Keeps account passwords in the platform's secure store (the macOS keychain, the Secret
// Service on Linux, the Windows Credential Manager), one item per secretRef. It has no state
// and no cache: every operation goes to the secure store.
class WorkspaceCredentialStore : public WorkspacePasswordStore {
public:
    // The secure store the host registered.
    WorkspaceCredentialStore();
    explicit WorkspaceCredentialStore(std::shared_ptr<SecureStore> secureStore);

    // Whether the secure store can be used, asked without touching any item. False when the
    // host registered none.
    QCoro::Task<bool> isAvailable() override;
    // Whether the secure store can be used now without an unlock prompt, asked without
    // touching any item. False when the host registered none or the answer fails.
    QCoro::Task<bool> isUnlocked() override;

    // None when no item has this key, and also when the platform has no secure store backend
    // or none is registered. Other errors raise WorkspacePasswordStoreException.
    QCoro::Task<std::optional<QString>> read(QString secretRef) override;
    // Raises WorkspacePasswordStoreException on any failure, also without a secure store.
    QCoro::Task<void> write(QString secretRef, QString password) override;
    // Removing an item that does not exist is not an error.
    QCoro::Task<void> remove(QString secretRef) override;

private:
    std::shared_ptr<SecureStore> m_secureStore;
};

} // namespace vantrel
