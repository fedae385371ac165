#include "workspace_password_storage.h"

#include "workspace_credential_store.h"
#include "workspace_local_password_store.h"

#include "platform/serial_queue.h"
#include "platform/step_trace.h"

#include <QSet>

#include <utility>

namespace vantrel {

namespace {

// Ends the copy phase of a migration; the text is internal and never shown.
class MigrationStepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// For removals whose failure must not change the outcome. The parameters are taken by value
// because deletePasswordAndStaleCopy does not wait for one of these tasks, which must then own
// what it uses.
QCoro::Task<void> removeIgnoringErrors(std::shared_ptr<WorkspacePasswordStore> store,
                                       QString secretRef) {
    try {
        co_await store->remove(std::move(secretRef));
    } catch (...) {
    }
}

PasswordStorageMode otherModeOf(PasswordStorageMode mode) {
    return mode == PasswordStorageMode::system ? PasswordStorageMode::local
                                               : PasswordStorageMode::system;
}

// A failed answer counts as locked, so callers leave the store alone.
QCoro::Task<bool> isUnlockedStore(std::shared_ptr<WorkspacePasswordStore> store) {
    try {
        const bool unlocked = co_await store->isUnlocked();
        co_return unlocked;
    } catch (...) {
        co_return false;
    }
}

// Puts a password that only the other store holds into the store where it belongs: written,
// read back and compared, and only then removed from the other store. A copy that reads back
// differently is taken back, so that it never hides the good one. Never raises.
QCoro::Task<void> healInto(std::shared_ptr<WorkspacePasswordStore> named,
                           std::shared_ptr<WorkspacePasswordStore> other, QString secretRef,
                           QString password) {
    StepTrace::note("heal", secretRef);
    // The outcome is kept in a flag because co_await is not allowed inside a catch handler; the
    // clean-up has to follow after the try block.
    bool verified = false;
    try {
        co_await named->write(secretRef, password);
        const std::optional<QString> copy = co_await named->read(secretRef);
        // An absent copy compares unequal to the password, so it counts as unverified.
        verified = copy == password;
    } catch (...) {
    }
    // Exactly one side is cleared. Clearing the named store is acceptable because each caller has
    // read it before as holding no password or an empty one.
    if (verified)
        co_await removeIgnoringErrors(other, secretRef);
    else
        co_await removeIgnoringErrors(named, secretRef);
}

// Puts back what the writes replaced, the last first. Never raises.
QCoro::Task<void> putBackInto(std::shared_ptr<WorkspacePasswordStore> store,
                              QList<ReplacedPassword> replaced) {
    for (auto at = replaced.crbegin(); at != replaced.crend(); ++at) {
        StepTrace::note("put back", at->secretRef);
        try {
            if (at->previous)
                co_await store->write(at->secretRef, *at->previous);
            else
                co_await store->remove(at->secretRef);
        } catch (...) {
        }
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
    , m_localStore(std::move(localStore))
    , m_moveLine(SerialQueue::create()) {}

// A project's own choice beats the global one: a project set to system stays in the system store
// even when the global mode is local.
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
    // Reached for followGlobal; without a global choice the system store is used.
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

QCoro::Task<bool> WorkspacePasswordStorage::isSystemStoreUnlocked() const {
    const bool unlocked = co_await isUnlockedStore(m_systemStore);
    co_return unlocked;
}

QStringList WorkspacePasswordStorage::passwordReferences(const WorkspaceProject &project) {
    QStringList references;
    for (const WorkspaceAccount &account : project.accounts()) {
        // Both conditions are needed: the flag alone does not guarantee a reference to
        // dereference, and a reference alone does not mean a password was configured.
        if (account.credentialConfigured && account.secretRef)
            references.append(*account.secretRef);
    }
    return references;
}

PasswordPlacements
WorkspacePasswordStorage::placementsOf(const QList<WorkspaceProject> &projects,
                                       std::optional<PasswordStorageMode> globalPasswordStorage) {
    PasswordPlacements placements;
    for (const WorkspaceProject &project : projects) {
        // Bound to one of the two lists, so the append below lands directly in the result.
        QStringList &placed =
            effectivePasswordStorage(project, globalPasswordStorage) == PasswordStorageMode::system
                ? placements.system
                : placements.local;
        placed.append(passwordReferences(project));
    }
    // Duplicates are dropped within each list only. A reference shared by two projects with
    // different modes stays in both lists, which removeStaleCopiesInTurn relies on.
    placements.system.removeDuplicates();
    placements.local.removeDuplicates();
    return placements;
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

QCoro::Task<std::optional<QList<ReplacedPassword>>>
WorkspacePasswordStorage::writePasswordsTogether(PasswordStorageMode mode,
                                                 QList<PasswordWrite> writes) {
    const auto target = store(mode);
    QList<ReplacedPassword> replaced;
    bool failed = false;
    for (const PasswordWrite &write : std::as_const(writes)) {
        std::optional<QString> previous;
        try {
            previous = co_await target->read(write.secretRef);
        } catch (...) {
            // What was there cannot be put back: nothing is written under the reference.
            failed = true;
            break;
        }
        replaced.append({write.secretRef, previous});
        try {
            co_await target->write(write.secretRef, write.password);
        } catch (...) {
            failed = true;
            break;
        }
    }
    if (!failed)
        co_return replaced;
    co_await putBackInto(target, replaced);
    co_return std::nullopt;
}

QCoro::Task<void> WorkspacePasswordStorage::putBackPasswords(PasswordStorageMode mode,
                                                             QList<ReplacedPassword> replaced) {
    const auto target = store(mode);
    co_await putBackInto(target, std::move(replaced));
}

QCoro::Task<void> WorkspacePasswordStorage::deletePasswordAndStaleCopy(PasswordStorageMode mode,
                                                                       QString secretRef) {
    const auto current = store(mode);
    const auto other = store(otherModeOf(mode));
    // Awaited, so the removal from the store in use has been tried before the caller goes on. A
    // failure is not reported.
    co_await removeIgnoringErrors(current, secretRef);
    // Not awaited: the task runs on by itself once dropped.
    removeIgnoringErrors(other, secretRef);
}

std::shared_ptr<SerialQueue> WorkspacePasswordStorage::moveLine() const {
    return m_moveLine;
}

QCoro::Task<std::optional<QString>>
WorkspacePasswordStorage::readConfiguredPassword(PasswordStorageMode mode, QString secretRef) {
    // Both stores and the line are fetched before the first suspension, so the rest of the
    // coroutine does not need this object.
    const auto named = store(mode);
    const auto other = store(otherModeOf(mode));
    const std::shared_ptr<SerialQueue> line = m_moveLine;
    // An error of the named store goes to the caller; the other store is then not asked.
    std::optional<QString> password = co_await named->read(secretRef);
    // An empty password counts as missing, yet it is still the answer returned below when the
    // other store has nothing better.
    if (password && !password->isEmpty())
        co_return password;
    // Here the other store is the system store, and reading it while locked could bring up an
    // unlock prompt. In system mode the other store is the local file, which needs no such
    // question.
    if (mode == PasswordStorageMode::local) {
        const bool reachable = co_await isUnlockedStore(other);
        if (!reachable)
            co_return password;
    }
    std::optional<QString> held;
    // The other store is only a fallback: its failure leaves the named store's answer standing.
    try {
        held = co_await other->read(secretRef);
    } catch (...) {
        co_return password;
    }
    if (!held || held->isEmpty())
        co_return password;
    // A move or a clean-up under way decides where the password ends up; until it is done the
    // other store's password is only read.
    if (line->busy())
        co_return held;
    // The repair holds the line, so a clean-up through removeStaleCopies cannot run at the same
    // time.
    co_await SerialQueue::turn(line);
    const SerialQueue::Release release(line);
    co_await healInto(named, other, secretRef, *held);
    // Returned whether or not the repair worked, since the password itself was read successfully.
    co_return held;
}

QCoro::Task<bool> WorkspacePasswordStorage::copyPasswords(QStringList references,
                                                          PasswordStorageMode from,
                                                          PasswordStorageMode to) {
    references.removeDuplicates();
    // Nothing to move counts as success. Equal modes must stop here, because taking back the
    // copies would otherwise delete the originals.
    if (from == to || references.isEmpty())
        co_return true;
    const auto source = store(from);
    const auto target = store(to);
    QStringList copied;
    bool failed = false;
    try {
        for (const QString &reference : std::as_const(references)) {
            // Missing and empty source passwords both end the copy, so a migration never reports
            // success for a password it did not find.
            const std::optional<QString> password = co_await source->read(reference);
            if (!password || password->isEmpty())
                throw MigrationStepFailed("Missing source password");
            co_await target->write(reference, *password);
            const std::optional<QString> copy = co_await target->read(reference);
            if (copy != password)
                throw MigrationStepFailed("Password verification failed");
            // Noted only after verification. With references a and b, where b is missing in the
            // source, the list holds a alone; a is then removed from the target and the result is
            // false.
            copied.append(reference);
        }
    } catch (...) {
        // Only a flag is set, because the removals below need co_await, which a catch handler does
        // not allow.
        failed = true;
    }
    if (!failed)
        co_return true;
    // The source is untouched; only the verified copies are taken back.
    for (const QString &reference : std::as_const(copied))
        co_await removeIgnoringErrors(target, reference);
    co_return false;
}

QCoro::Task<void> WorkspacePasswordStorage::takeBackCopies(QStringList references,
                                                           PasswordStorageMode to) {
    references.removeDuplicates();
    const auto target = store(to);
    for (const QString &reference : std::as_const(references))
        co_await removeIgnoringErrors(target, reference);
}

// One failed removal does not stop the others; false tells the caller that at least one source
// password may still be there.
QCoro::Task<bool> WorkspacePasswordStorage::removeSources(QStringList references,
                                                          PasswordStorageMode from) {
    references.removeDuplicates();
    const auto source = store(from);
    bool allRemoved = true;
    for (const QString &reference : std::as_const(references)) {
        try {
            co_await source->remove(reference);
        } catch (...) {
            allRemoved = false;
        }
    }
    co_return allRemoved;
}

QCoro::Task<void> WorkspacePasswordStorage::removeStaleCopies(PasswordPlacements placements) {
    const auto system = m_systemStore;
    const auto local = m_localStore;
    const std::shared_ptr<SerialQueue> line = m_moveLine;
    co_await SerialQueue::turn(line);
    // Held for the whole clean-up; meanwhile readConfiguredPassword finds the line busy and
    // returns a stray password without moving it.
    const SerialQueue::Release release(line);
    co_await removeStaleCopiesInTurn(system, local, placements);
    StepTrace::note(QStringLiteral("clean-up done"));
}

QCoro::Task<void>
WorkspacePasswordStorage::removeStaleCopiesInTurn(std::shared_ptr<WorkspacePasswordStore> system,
                                                  std::shared_ptr<WorkspacePasswordStore> local,
                                                  PasswordPlacements placements) {
    // Both loops below may need the system store, so while it is locked nothing is done, not even
    // to the local file.
    const bool unlocked = co_await isUnlockedStore(system);
    if (!unlocked)
        co_return;
    const QSet<QString> inSystem(placements.system.cbegin(), placements.system.cend());
    const QSet<QString> inLocal(placements.local.cbegin(), placements.local.cend());

    // Placed in the local file: the keychain item goes once the file is seen to hold the
    // password; a removal of an item that does not exist is no error.
    for (const QString &reference : std::as_const(placements.local)) {
        // A reference placed in both stores has no stale copy; removing either one would take the
        // password from a project that uses it.
        if (inSystem.contains(reference))
            continue;
        try {
            const std::optional<QString> kept = co_await local->read(reference);
            if (kept && !kept->isEmpty()) {
                co_await removeIgnoringErrors(system, reference);
                continue;
            }
            // The file has no usable password, so the system store may hold the only one; it is
            // moved instead of deleted.
            const std::optional<QString> stray = co_await system->read(reference);
            if (stray && !stray->isEmpty())
                co_await healInto(local, system, reference, *stray);
        } catch (...) {
            // A store that cannot be read now is asked again at the next clean-up.
        }
    }
    // Placed in the keychain: the local file is scanned for copies.
    for (const QString &reference : std::as_const(placements.system)) {
        if (inLocal.contains(reference))
            continue;
        // The try covers a single reference, so an error ends the work on that one and the loop
        // goes on with the next.
        try {
            // The local file is asked first, so the system store is not read for references
            // without a local copy.
            const std::optional<QString> stray = co_await local->read(reference);
            if (!stray)
                continue;
            const std::optional<QString> kept = co_await system->read(reference);
            // The local copy goes only when the system store is seen to hold a password; otherwise
            // a non-empty local one is moved there.
            if (kept && !kept->isEmpty())
                co_await removeIgnoringErrors(local, reference);
            else if (!stray->isEmpty())
                co_await healInto(system, local, reference, *stray);
        } catch (...) {
        }
    }
}

} // namespace vantrel
