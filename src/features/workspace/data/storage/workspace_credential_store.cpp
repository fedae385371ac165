/*
 * Passes password operations on to the SecureStore in m_secureStore and turns its
 * SecureStoreException into the password store's own exception type. Each coroutine works on a
 * local copy of the shared pointer. A missing store is an ordinary answer for the queries and for
 * read, but an error for write and remove, so a caller cannot take an unsaved password for a saved
 * one.
 */
#include "workspace_credential_store.h"

#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "platform/step_trace.h"

namespace vantrel {

namespace {

// Keeps accessDenied apart; any other code becomes storeFailure. The original message text is
// carried over.
[[noreturn]] void raiseStoreError(const SecureStoreException &error) {
    throw WorkspacePasswordStoreException(error.error() == SecureStoreError::accessDenied
                                              ? WorkspacePasswordStoreError::accessDenied
                                              : WorkspacePasswordStoreError::storeFailure,
                                          error.what());
}

[[noreturn]] void raiseNoSecureStore() {
    throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::storeFailure,
                                          "no secure store is registered");
}

} // namespace

WorkspaceCredentialStore::WorkspaceCredentialStore()
    : WorkspaceCredentialStore(PlatformServices::secureStore()) {}

WorkspaceCredentialStore::WorkspaceCredentialStore(std::shared_ptr<SecureStore> secureStore)
    : m_secureStore(std::move(secureStore)) {}

QCoro::Task<bool> WorkspaceCredentialStore::isAvailable() {
    // The local copy keeps the secure store alive while the coroutine is suspended, even if this
    // object goes away meanwhile. The other operations do the same.
    const std::shared_ptr<SecureStore> store = m_secureStore;
    if (!store)
        co_return false;
    // Not caught here, unlike in isUnlocked: an error of the secure store reaches the caller.
    const bool available = co_await store->isAvailable();
    co_return available;
}

QCoro::Task<bool> WorkspaceCredentialStore::isUnlocked() {
    const std::shared_ptr<SecureStore> store = m_secureStore;
    if (!store)
        co_return false;
    try {
        const bool unlocked = co_await store->isUnlocked();
        co_return unlocked;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> WorkspaceCredentialStore::read(QString secretRef) {
    const std::shared_ptr<SecureStore> store = m_secureStore;
    if (!store)
        co_return std::nullopt;
    try {
        // The trace is given the reference, not the password.
        StepTrace::note("before read system", secretRef);
        std::optional<QString> value = co_await store->read(secretRef);
        StepTrace::note("after read system", secretRef);
        co_return value;
    } catch (const SecureStoreException &error) {
        // Exceptions of other types pass through untranslated.
        raiseStoreError(error);
    }
}

QCoro::Task<void> WorkspaceCredentialStore::write(QString secretRef, QString password) {
    const std::shared_ptr<SecureStore> store = m_secureStore;
    if (!store)
        raiseNoSecureStore();
    try {
        StepTrace::note("before write system", secretRef);
        co_await store->write(secretRef, password);
        StepTrace::note("after write system", secretRef);
    } catch (const SecureStoreException &error) {
        raiseStoreError(error);
    }
}

QCoro::Task<void> WorkspaceCredentialStore::remove(QString secretRef) {
    const std::shared_ptr<SecureStore> store = m_secureStore;
    if (!store)
        raiseNoSecureStore();
    try {
        StepTrace::note("before remove system", secretRef);
        co_await store->remove(secretRef);
        StepTrace::note("after remove system", secretRef);
    } catch (const SecureStoreException &error) {
        raiseStoreError(error);
    }
}

} // namespace vantrel
