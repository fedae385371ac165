#include "workspace_password_storage.h"

#include "workspace_credential_store.h"
#include "workspace_local_password_store.h"

#include <utility>

namespace vantrel {

namespace {

// Ends the copy phase of a migration; the text is internal and never shown.
class MigrationStepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QCoro::Task<void> removeIgnoringErrors(std::shared_ptr<WorkspacePasswordStore> store,
                                       QString secretRef) {
    try {
        co_await store->remove(std::move(secretRef));
    } catch (...) {
    }
}

} // namespace

WorkspacePasswordStorage::WorkspacePasswordStorage()
    : WorkspacePasswordStorage(std::make_shared<WorkspaceCredentialStore>(),
                               std::make_shared<WorkspaceLocalPasswordStore>()) {}

WorkspacePasswordStorage::WorkspacePasswordStorage(
    std::shared_ptr<WorkspacePasswordStore> systemStore,
    std::shared_ptr<WorkspacePasswordStore> localStore)
    : m_systemStore(std::move(systemStore))
    , m_localStore(std::move(localStore)) {}

PasswordStorageMode WorkspacePasswordStorage::effectivePasswordStorage(
    const WorkspaceProject &project, std::optional<PasswordStorageMode> globalPasswordStorage) {
    return storageForPreference(project.passwordStoragePreference(), globalPasswordStorage);
}

PasswordStorageMode WorkspacePasswordStorage::storageForPreference(
    ProjectPasswordStoragePreference preference,
    std::optional<PasswordStorageMode> globalPasswordStorage) {
    switch (preference) {
    case ProjectPasswordStoragePreference::system:
        return PasswordStorageMode::system;
    case ProjectPasswordStoragePreference::local:
        return PasswordStorageMode::local;
    case ProjectPasswordStoragePreference::followGlobal:
        break;
    }
    return globalPasswordStorage.value_or(PasswordStorageMode::system);
}

QCoro::Task<bool> WorkspacePasswordStorage::isSystemStoreAvailable() const {
    const std::shared_ptr<WorkspacePasswordStore> store = m_systemStore;
    try {
        const bool available = co_await store->isAvailable();
        co_return available;
    } catch (...) {
        co_return false;
    }
}

QStringList WorkspacePasswordStorage::passwordReferences(const WorkspaceProject &project) {
    QStringList references;
    for (const WorkspaceAccount &account : project.accounts()) {
        if (account.credentialConfigured && account.secretRef)
            references.append(*account.secretRef);
    }
    return references;
}

std::shared_ptr<WorkspacePasswordStore>
WorkspacePasswordStorage::store(PasswordStorageMode mode) const {
    return mode == PasswordStorageMode::system ? m_systemStore : m_localStore;
}

QCoro::Task<std::optional<QString>> WorkspacePasswordStorage::readPassword(PasswordStorageMode mode,
                                                                           QString secretRef) {
    const auto target = store(mode);
    std::optional<QString> password = co_await target->read(std::move(secretRef));
    co_return password;
}

QCoro::Task<void> WorkspacePasswordStorage::writePassword(PasswordStorageMode mode,
                                                          QString secretRef, QString password) {
    const auto target = store(mode);
    co_await target->write(std::move(secretRef), std::move(password));
}

QCoro::Task<void> WorkspacePasswordStorage::deletePassword(PasswordStorageMode mode,
                                                           QString secretRef) {
    const auto target = store(mode);
    co_await target->remove(std::move(secretRef));
}

QCoro::Task<void> WorkspacePasswordStorage::deletePasswordAndStaleCopy(PasswordStorageMode mode,
                                                                       QString secretRef) {
    const auto current = store(mode);
    const auto other = store(mode == PasswordStorageMode::system ? PasswordStorageMode::local
                                                                 : PasswordStorageMode::system);
    co_await removeIgnoringErrors(current, secretRef);
    // Not awaited: the task runs on by itself once dropped.
    removeIgnoringErrors(other, secretRef);
}

QCoro::Task<bool> WorkspacePasswordStorage::migratePasswords(QStringList references,
                                                             PasswordStorageMode from,
                                                             PasswordStorageMode to) {
    // The references name a set; a repeated one would be deleted twice from the source.
    references.removeDuplicates();
    if (from == to || references.isEmpty())
        co_return true;
    const auto source = store(from);
    const auto target = store(to);

    // Copy and verify every password before anything is removed from the source.
    QList<std::pair<QString, QString>> remembered;
    bool copyFailed = false;
    try {
        for (const QString &reference : std::as_const(references)) {
            const std::optional<QString> password = co_await source->read(reference);
            if (!password || password->isEmpty())
                throw MigrationStepFailed("Missing source password");
            co_await target->write(reference, *password);
            const std::optional<QString> copy = co_await target->read(reference);
            if (copy != password)
                throw MigrationStepFailed("Password verification failed");
            remembered.append({reference, *password});
        }
    } catch (...) {
        copyFailed = true;
    }
    if (copyFailed) {
        // The source is untouched; only the verified copies are taken back.
        for (const auto &[reference, password] : std::as_const(remembered))
            co_await removeIgnoringErrors(target, reference);
        co_return false;
    }

    bool removalFailed = false;
    try {
        for (const QString &reference : std::as_const(references))
            co_await source->remove(reference);
    } catch (...) {
        removalFailed = true;
    }
    if (!removalFailed)
        co_return true;

    // Put every password back into the source and verify it while nothing has failed yet.
    // Only a fully verified source allows removing the copies; otherwise both stores keep
    // them, so no password is lost.
    bool restoreFailed = false;
    for (const auto &[reference, password] : std::as_const(remembered)) {
        try {
            co_await source->write(reference, password);
            if (!restoreFailed) {
                const std::optional<QString> restored = co_await source->read(reference);
                if (restored != password)
                    restoreFailed = true;
            }
        } catch (...) {
            restoreFailed = true;
        }
    }
    if (!restoreFailed) {
        for (const auto &[reference, password] : std::as_const(remembered))
            co_await removeIgnoringErrors(target, reference);
    }
    co_return false;
}

} // namespace vantrel
