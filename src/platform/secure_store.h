#pragma once

// A secure key-value store of the operating system (the macOS keychain, the Secret Service on
// Linux, the Windows Credential Manager), as the host registers it for the library. Values are
// text; every operation goes to the store itself, which keeps no copy in this process.

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace vantrel {

// The service name under which every password item of the application is kept in the
// platform's secure store; items written under another name are not found.
inline constexpr const char *kCredentialServiceName = "com.orbelund.vantrel";

enum class SecureStoreError {
    // The store refused access (for example a locked keychain whose prompt was denied).
    accessDenied,
    // Any other failure of the store, including a store that cannot be reached.
    failure,
};

class SecureStoreException : public std::runtime_error {
public:
    SecureStoreException(SecureStoreError error, const std::string &message)
        : std::runtime_error(message)
        , m_error(error) {}
    SecureStoreError error() const { return m_error; }

private:
    SecureStoreError m_error;
};

class SecureStore {
public:
    virtual ~SecureStore() = default;

    // Whether the store can be used at all, asked without touching any item, so that no
    // unlock prompt can appear.
    virtual QCoro::Task<bool> isAvailable() = 0;
    // Whether items can be read and changed now without the store asking the user to unlock
    // it, asked without touching any item. A store that never asks answers true.
    virtual QCoro::Task<bool> isUnlocked() { co_return true; }
    // The value under the key; none when there is no such item and when the platform has no
    // store backend. Other failures raise SecureStoreException.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Creates the item or replaces its value.
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removes the item; an item that does not exist is not an error.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace vantrel
