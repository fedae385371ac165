#pragma once

#include "workspace_password_store.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vantrel {

// The service name under which every password item of the application is kept in the
// platform's secure store; items written under another name are not found.
inline constexpr const char *kCredentialServiceName = "com.orbelund.vantrel";

// Keeps account passwords in the platform's secure store (the macOS keychain, the Secret
// Service on Linux, the Windows Credential Manager), one item per secretRef. It has no state
// and no cache: every operation goes to the secure store, whose jobs run one at a time.
class WorkspaceCredentialStore : public WorkspacePasswordStore {
public:
    WorkspaceCredentialStore() = default;

    // True on macOS and Windows. On Linux true when a Secret Service is reachable on the
    // session bus (registered or activatable); no item is touched, so no unlock prompt can
    // appear. False at once without a session bus.
    QCoro::Task<bool> isAvailable() const;

    // None when no item has this key, and also when the platform has no secure store backend.
    // Other errors raise WorkspacePasswordStoreException.
    QCoro::Task<std::optional<QString>> read(QString secretRef) override;
    QCoro::Task<void> write(QString secretRef, QString password) override;
    // Removing an item that does not exist is not an error.
    QCoro::Task<void> remove(QString secretRef) override;
};

// The bus check behind isAvailable on Linux, synchronous.
bool isSecretServiceReachable();

} // namespace vantrel
