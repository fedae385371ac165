// The password policy over the real stores: gnome-keyring in a private D-Bus session for
// `system` (keyring launcher) and the local password file in a temporary directory for
// `local`. Faults and a locked keychain are injected by a wrapper around the real stores; the
// last test locks the real keychain.

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/data/storage/workspace_password_storage.h"
#include "platform/keychain_secure_store.h"
#include "platform/serial_queue.h"
#include "support/secret_service_items.h"
#include "support/test_support.h"

#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <map>
#include <memory>

using namespace vantrel;

// Drives WorkspacePasswordStorage through its public calls and then reads the two underlying
// stores directly, so what is checked is what each store really holds and not what the storage
// reports. Fault tests put a FaultyStore in front of each real store; both wrappers share one
// FaultPlan, which numbers reads, writes and removals in a single sequence, injects the fault due
// at a number and logs the call. Temporary directory and store objects are renewed before each
// row, but keychain items live on in the session, so tests build references from the row name
// where rows could meet and clear them at the end.
Q_DECLARE_METATYPE(PasswordStorageMode)
Q_DECLARE_METATYPE(std::optional<PasswordStorageMode>)
Q_DECLARE_METATYPE(ProjectPasswordStoragePreference)

namespace {

// Derives from std::runtime_error, so a handler for std::exception catches it as it would any
// other failure.
class InjectedFault : public std::runtime_error {
public:
    InjectedFault()
        : std::runtime_error("injected fault") {}
};

// The values differ in what the caller can notice. The three fail values end in an exception,
// while the two corrupt values let the call succeed, so only comparing a read-back with the
// intended password reveals them.
enum class Fault {
    // The call fails before it reaches the store.
    failBefore,
    // The call takes effect, then reports a failure.
    failAfter,
    // This call and every later one fail before reaching the store.
    failFromThenOn,
    // A read of the reference just written to the same store gives a different value.
    corruptReadBack,
    // A write stores a different value than it was given.
    corruptWrite,
};

// A lock query has no value here because it is neither numbered nor logged.
enum class Operation { read, write, remove };

using FaultMap = std::map<int, Fault>;

// Numbers the calls to both stores of one migration and says which fault, if any, each call
// meets.
struct FaultPlan {
    // Keyed by call number, counted from 1. {{2, failBefore}} lets the first call through and
    // fails the second, whichever store it goes to.
    std::map<int, Fault> faults;
    int calls = 0;
    // One entry for each read, write or removal, in call order. faulted records that a fault
    // really hit this call, so a fault planned for a number that is never reached leaves no trace.
    struct Call {
        PasswordStorageMode store;
        Operation operation;
        bool faulted;
    };
    QList<Call> log;

    // Must be called exactly once for each store operation, since calling it is what advances the
    // number. Entries are tried in ascending order of their key and the first match wins: with
    // failFromThenOn at 2 and another fault at 4, call 4 still meets failFromThenOn.
    std::optional<Fault> next() {
        ++calls;
        for (const auto &[call, fault] : faults) {
            if (call == calls || (fault == Fault::failFromThenOn && call < calls))
                return fault;
        }
        return std::nullopt;
    }
};

// Also answers whether it is unlocked as told, and logs every call that reaches it.
class FaultyStore : public WorkspacePasswordStore {
public:
    // The mode is only a label for the log; nothing checks that it fits the real store, so the
    // caller has to pair them correctly.
    FaultyStore(std::shared_ptr<WorkspacePasswordStore> real, PasswordStorageMode mode,
                std::shared_ptr<FaultPlan> plan)
        : m_real(std::move(real))
        , m_mode(mode)
        , m_plan(std::move(plan)) {}

    // Reported as the store's lock, unless the real store is asked.
    bool locked = false;
    // Makes isUnlocked() pass the question on to the real store, in which case the locked flag is
    // ignored. Neither flag blocks reads, writes or removals; they change only the answer about
    // the lock.
    bool askRealLock = false;
    // Takes no number from the plan and leaves no log entry. Call numbers therefore stay the same
    // whether or not the lock is asked for, and a test can demand an empty log even after the lock
    // was queried.
    QCoro::Task<bool> isUnlocked() override {
        if (!askRealLock)
            co_return !locked;
        // A copy in the coroutine frame keeps the real store alive until the awaited answer
        // arrives, even if this wrapper goes away in the meantime.
        const auto real = m_real;
        co_return co_await real->isUnlocked();
    }

    QCoro::Task<std::optional<QString>> read(QString secretRef) override {
        const std::optional<Fault> fault = m_plan->next();
        // corruptReadBack applies only when the reference is the one last written through this
        // wrapper. On any other read the value passes unchanged and the call is logged as not
        // faulted.
        const bool readBack = secretRef == m_lastWritten;
        const bool corrupt = fault == Fault::corruptReadBack && readBack;
        // Logged before any throw or suspension, so failed calls appear too and the log order
        // equals the numbering.
        m_plan->log.append(
            {m_mode, Operation::read, failsBefore(fault) || fault == Fault::failAfter || corrupt});
        if (failsBefore(fault))
            throw InjectedFault();
        std::optional<QString> value = co_await m_real->read(secretRef);
        if (fault == Fault::failAfter)
            throw InjectedFault();
        // "pw" becomes "pw~", and a missing password becomes "~", so the result differs from the
        // stored state in both cases. The store itself is left as it is.
        if (corrupt)
            value = value.value_or(QString()) + QStringLiteral("~");
        co_return value;
    }

    // The password is taken by value, so it can be altered for corruptWrite without touching the
    // caller's string, and it stays valid in the coroutine frame across the suspension.
    QCoro::Task<void> write(QString secretRef, QString password) override {
        const std::optional<Fault> fault = m_plan->next();
        m_plan->log.append(
            {m_mode, Operation::write,
             failsBefore(fault) || fault == Fault::failAfter || fault == Fault::corruptWrite});
        // Set before the failure check, so even a write that never reached the store marks the
        // reference for corruptReadBack.
        m_lastWritten = secretRef;
        if (failsBefore(fault))
            throw InjectedFault();
        // The store receives "pw~" for "pw" and the call reports success. The tests rely on the
        // storage finding this out by reading the copy back.
        if (fault == Fault::corruptWrite)
            password += QStringLiteral("~");
        co_await m_real->write(secretRef, password);
        if (fault == Fault::failAfter)
            throw InjectedFault();
    }

    // With failAfter the item is already gone when the exception is thrown. Callers see a failed
    // removal, yet the store no longer holds the password, so a logged fault does not tell whether
    // the item is still there.
    QCoro::Task<void> remove(QString secretRef) override {
        const std::optional<Fault> fault = m_plan->next();
        m_plan->log.append(
            {m_mode, Operation::remove, failsBefore(fault) || fault == Fault::failAfter});
        if (failsBefore(fault))
            throw InjectedFault();
        co_await m_real->remove(secretRef);
        if (fault == Fault::failAfter)
            throw InjectedFault();
    }

private:
    // The two faults that must stop a call before the real store sees it. An absent fault compares
    // unequal to both, so a normal call gives false.
    static bool failsBefore(std::optional<Fault> fault) {
        return fault == Fault::failBefore || fault == Fault::failFromThenOn;
    }

    std::shared_ptr<WorkspacePasswordStore> m_real;
    PasswordStorageMode m_mode;
    // Shared with the wrapper around the other store. With a plan each, the call numbers would no
    // longer describe one sequence across both stores.
    std::shared_ptr<FaultPlan> m_plan;
    // Empty until the first write through this wrapper, so no read of a real reference counts as a
    // read-back before that.
    QString m_lastWritten;
};

// A store whose every operation fails.
class BrokenStore : public WorkspacePasswordStore {
public:
    // These are ordinary functions and not coroutines, as they contain no co_await or co_return.
    // The exception leaves the call itself, before a task exists, whereas FaultyStore's exceptions
    // surface when its task is awaited. isUnlocked() is not overridden and is answered by the base
    // class.
    QCoro::Task<std::optional<QString>> read(QString) override { throw InjectedFault(); }
    QCoro::Task<void> write(QString, QString) override { throw InjectedFault(); }
    QCoro::Task<void> remove(QString) override { throw InjectedFault(); }
};

// Relies on there being two modes: whatever is not system is treated as local, here and in
// modeName(). A third mode would need both changed.
PasswordStorageMode otherMode(PasswordStorageMode mode) {
    return mode == PasswordStorageMode::system ? PasswordStorageMode::local
                                               : PasswordStorageMode::system;
}

const char *modeName(PasswordStorageMode mode) {
    return mode == PasswordStorageMode::system ? "system" : "local";
}

// secretRef and configured are independent arguments so that a test can build the mixed cases,
// such as a reference on an account that is not configured. The role merely repeats the id.
WorkspaceAccount account(const char *id, std::optional<QString> secretRef, bool configured) {
    WorkspaceAccount result;
    result.id = QString::fromLatin1(id);
    result.role = result.id;
    result.secretRef = std::move(secretRef);
    result.credentialConfigured = configured;
    return result;
}

// Two is enough for a fault to strike after one reference has been copied and before the other
// has, or between the two removals. The row generator and the call arithmetic follow from this
// constant.
constexpr int kReferenceCount = 2;
// A fault-free move of n references makes 3n copy calls and n removals.
constexpr int kCopyCalls = 3 * kReferenceCount;
// For two references this is 8: calls 1 to 3 copy the first, 4 to 6 copy the second, and 7 and 8
// remove the originals.
constexpr int kCallsWithoutFault = kCopyCalls + kReferenceCount;

// A move as the screen makes it, without the catalog save between copying and removing: true
// when the copies were made, and whether every original went.
std::pair<bool, bool> move(WorkspacePasswordStorage &storage, const QStringList &refs,
                           PasswordStorageMode from, PasswordStorageMode to) {
    // Without complete copies the originals must stay, so removal is not even attempted and the
    // second value is false as well.
    if (!test::await(storage.copyPasswords(refs, from, to)))
        return {false, false};
    return {true, test::await(storage.removeSources(refs, from))};
}

// Holds a turn in the move line, as a move under way does, until told to let go.
QCoro::Task<void> holdMoveLine(std::shared_ptr<SerialQueue> line, std::shared_ptr<bool> letGo) {
    // Both parameters are held by value in the coroutine frame, so the line and the flag outlive
    // the caller's own pointers while this waits.
    co_await SerialQueue::turn(line);
    // Created only once the turn has been granted, and kept as a local so that it lives through
    // the whole loop and is destroyed when the coroutine ends.
    const SerialQueue::Release release(line);
    // Sleeping between looks returns control to the event loop. A plain busy loop would block the
    // single thread and the flag could never be set.
    while (!*letGo)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

} // namespace

// Lets a fault map be a test data column. The alias is needed because the comma in std::map<int,
// Fault> would split the macro's argument, and the macro has to stand outside the unnamed
// namespace because it specialises a Qt template.
Q_DECLARE_METATYPE(FaultMap)

class WorkspacePasswordStorageTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> m_support;
    // Held by the base type so that real stores, FaultyStore and BrokenStore can be swapped freely
    // when a storage is built.
    std::shared_ptr<WorkspacePasswordStore> m_keychain;
    std::shared_ptr<WorkspacePasswordStore> m_localFile;

    std::shared_ptr<WorkspacePasswordStore> real(PasswordStorageMode mode) const {
        return mode == PasswordStorageMode::system ? m_keychain : m_localFile;
    }
    // The constructor takes the system store first and the local store second. Both have the same
    // type, so the compiler would not notice if they were exchanged.
    WorkspacePasswordStorage realStorage() const { return {m_keychain, m_localFile}; }

    // Goes round any FaultyStore, so looking at the outcome neither uses up a call number nor adds
    // to the log.
    std::optional<QString> readReal(PasswordStorageMode mode, const QString &ref) const {
        return test::await(real(mode)->read(ref));
    }
    // Removes from both stores regardless of where a password ended up, so it is also called for
    // references that one store or both no longer hold.
    void clear(const QStringList &refs) const {
        for (const QString &ref : refs) {
            test::await(m_keychain->remove(ref));
            test::await(m_localFile->remove(ref));
        }
    }

private slots:
    // Qt Test runs this before each data row, not just once per test function. A local password
    // file therefore starts from an empty directory each time, while keychain items written by an
    // earlier row are still there unless that row removed them.
    void init() {
        m_support.emplace();
        QVERIFY(m_support->isValid());
        m_keychain = std::make_shared<WorkspaceCredentialStore>(
            std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName)));
        // The lambda captures the path as a string and not the QTemporaryDir, so the store keeps
        // no tie to an object that the next init() destroys.
        m_localFile = std::make_shared<WorkspaceLocalPasswordStore>(
            [path = m_support->path()] { return path; });
    }

    // A project's own choice wins over the global one. Only followGlobal looks at the global
    // setting, and when that is unset the result is system.
    void effectivePasswordStorage_data() {
        QTest::addColumn<ProjectPasswordStoragePreference>("preference");
        QTest::addColumn<std::optional<PasswordStorageMode>>("global");
        QTest::addColumn<PasswordStorageMode>("expected");
        using P = ProjectPasswordStoragePreference;
        using M = PasswordStorageMode;
        // A typed empty optional, because Qt Test requires each streamed value to have exactly the
        // column's type. The std::optional(...) wrappers around the modes below are there for the
        // same reason.
        const std::optional<M> none;
        QTest::newRow("own system, global local")
            << P::system << std::optional(M::local) << M::system;
        QTest::newRow("own system, global unset") << P::system << none << M::system;
        QTest::newRow("own local, global system")
            << P::local << std::optional(M::system) << M::local;
        QTest::newRow("own local, global unset") << P::local << none << M::local;
        QTest::newRow("follow, global local")
            << P::followGlobal << std::optional(M::local) << M::local;
        QTest::newRow("follow, global system")
            << P::followGlobal << std::optional(M::system) << M::system;
        QTest::newRow("follow, global unset") << P::followGlobal << none << M::system;
    }
    void effectivePasswordStorage() {
        QFETCH(ProjectPasswordStoragePreference, preference);
        QFETCH(std::optional<PasswordStorageMode>, global);
        QFETCH(PasswordStorageMode, expected);
        // The project has no accounts, since the decision depends only on the preference, passed
        // last, and the global setting.
        const WorkspaceProject project(QStringLiteral("project-1"), QStringLiteral("P"), QString(),
                                       {}, {}, {}, std::nullopt, preference);
        QCOMPARE(WorkspacePasswordStorage::effectivePasswordStorage(project, global), expected);
    }

    void passwordReferencesAreTheConfiguredAccountsWithAReference() {
        // Both conditions are needed: account-2 has a reference but is not configured, and
        // account-3 is configured but has no reference, so both drop out. The expected list also
        // fixes the order as that of the accounts.
        const WorkspaceProject project(QStringLiteral("project-1"), QStringLiteral("P"), QString(),
                                       {},
                                       {account("account-1", QStringLiteral("vantrel/p/1"), true),
                                        account("account-2", QStringLiteral("vantrel/p/2"), false),
                                        account("account-3", std::nullopt, true),
                                        account("account-4", QStringLiteral("vantrel/p/4"), true)},
                                       {});
        QCOMPARE(WorkspacePasswordStorage::passwordReferences(project),
                 QStringList({QStringLiteral("vantrel/p/1"), QStringLiteral("vantrel/p/4")}));
    }

    void operationsUseTheStoreOfTheMode_data() {
        QTest::addColumn<PasswordStorageMode>("mode");
        QTest::newRow("system") << PasswordStorageMode::system;
        QTest::newRow("local") << PasswordStorageMode::local;
    }
    // Writes and deletes through the storage and checks with direct reads, so a routing mistake
    // made equally by reading and writing cannot hide itself.
    void operationsUseTheStoreOfTheMode() {
        QFETCH(PasswordStorageMode, mode);
        auto storage = realStorage();
        const QString ref = QStringLiteral("vantrel/route/") + QLatin1String(modeName(mode));
        test::await(storage.writePassword(mode, ref, QStringLiteral("pw")));
        QCOMPARE(readReal(mode, ref), std::optional(QStringLiteral("pw")));
        QCOMPARE(readReal(otherMode(mode), ref), std::nullopt);
        QCOMPARE(test::await(storage.readPassword(mode, ref)), std::optional(QStringLiteral("pw")));
        // The plain read asks only the store of the given mode. Unlike readConfiguredPassword(),
        // it does not fall back to the other store.
        QCOMPARE(test::await(storage.readPassword(otherMode(mode), ref)), std::nullopt);
        test::await(storage.deletePassword(mode, ref));
        QCOMPARE(readReal(mode, ref), std::nullopt);
    }

    // In the rows with a broken store both real stores hold the password, so the check on the
    // remaining store proves that one failing deletion does not prevent the other.
    void deletePasswordAndStaleCopy_data() {
        QTest::addColumn<PasswordStorageMode>("mode");
        QTest::addColumn<bool>("inCurrent");
        QTest::addColumn<bool>("inOther");
        QTest::addColumn<bool>("currentBroken");
        QTest::addColumn<bool>("otherBroken");
        for (const PasswordStorageMode mode :
             {PasswordStorageMode::system, PasswordStorageMode::local}) {
            const char *name = modeName(mode);
            QTest::addRow("%s: in both", name) << mode << true << true << false << false;
            QTest::addRow("%s: only in its store", name) << mode << true << false << false << false;
            QTest::addRow("%s: only a stale copy", name) << mode << false << true << false << false;
            QTest::addRow("%s: in neither", name) << mode << false << false << false << false;
            QTest::addRow("%s: its store fails", name) << mode << true << true << true << false;
            QTest::addRow("%s: the other store fails", name)
                << mode << true << true << false << true;
        }
    }
    void deletePasswordAndStaleCopy() {
        QFETCH(PasswordStorageMode, mode);
        QFETCH(bool, inCurrent);
        QFETCH(bool, inOther);
        QFETCH(bool, currentBroken);
        QFETCH(bool, otherBroken);
        // The row name makes the reference unique, so no row can find an item that another row
        // left in the keychain.
        const QString ref =
            QStringLiteral("vantrel/stale/") + QString::fromLatin1(QTest::currentDataTag());
        // The passwords are seeded through the real stores, before BrokenStore takes the place of
        // one of them; a broken store could not be written to.
        if (inCurrent)
            test::await(real(mode)->write(ref, QStringLiteral("current")));
        if (inOther)
            test::await(real(otherMode(mode))->write(ref, QStringLiteral("stale")));

        std::shared_ptr<WorkspacePasswordStore> current = real(mode);
        std::shared_ptr<WorkspacePasswordStore> other = real(otherMode(mode));
        if (currentBroken)
            current = std::make_shared<BrokenStore>();
        if (otherBroken)
            other = std::make_shared<BrokenStore>();
        // current and other are relative to the mode, while the constructor wants system first, so
        // for local the two are passed the other way round.
        WorkspacePasswordStorage storage = mode == PasswordStorageMode::system
                                               ? WorkspacePasswordStorage(current, other)
                                               : WorkspacePasswordStorage(other, current);
        test::await(storage.deletePasswordAndStaleCopy(mode, ref));

        // The other store's deletion was started before the call completed; both stores run
        // their operations in order, so these reads come after it.
        if (!currentBroken)
            QCOMPARE(readReal(mode, ref), std::nullopt);
        // A broken store is not checked, because its real counterpart was never reached and still
        // holds the password.
        if (!otherBroken)
            QCOMPARE(readReal(otherMode(mode), ref), std::nullopt);
        clear({ref});
    }

    void migrationMovesEveryPassword_data() {
        QTest::addColumn<PasswordStorageMode>("from");
        QTest::newRow("keychain to local file") << PasswordStorageMode::system;
        QTest::newRow("local file to keychain") << PasswordStorageMode::local;
    }
    void migrationMovesEveryPassword() {
        QFETCH(PasswordStorageMode, from);
        const PasswordStorageMode to = otherMode(from);
        const QStringList refs = {QStringLiteral("vantrel/move/a"),
                                  QStringLiteral("vantrel/move/b"),
                                  QStringLiteral("vantrel/move/c")};
        // The password contains non-ASCII characters and differs for each reference, so both an
        // encoding loss and a mix-up between references would show.
        for (const QString &ref : refs)
            test::await(real(from)->write(ref, QStringLiteral("密码-") + ref));
        auto storage = realStorage();
        // Copied: both stores hold every password until the originals are removed.
        QVERIFY(test::await(storage.copyPasswords(refs, from, to)));
        for (const QString &ref : refs) {
            QCOMPARE(readReal(to, ref), std::optional(QStringLiteral("密码-") + ref));
            QCOMPARE(readReal(from, ref), std::optional(QStringLiteral("密码-") + ref));
        }
        QVERIFY(test::await(storage.removeSources(refs, from)));
        for (const QString &ref : refs) {
            QCOMPARE(readReal(to, ref), std::optional(QStringLiteral("密码-") + ref));
            QCOMPARE(readReal(from, ref), std::nullopt);
        }
        // An original that is already gone counts as removed.
        QVERIFY(test::await(storage.removeSources(refs, from)));
        if (to == PasswordStorageMode::local) {
            // One member per reference, in the order of the migration.
            const auto members = WorkspaceLocalPasswordStore::readAll(
                std::static_pointer_cast<WorkspaceLocalPasswordStore>(m_localFile)->passwordFile());
            // The temporary directory is new for this row, so the file can contain nothing but the
            // three migrated members; an extra or duplicate member would change the count.
            QCOMPARE(qsizetype(members.size()), refs.size());
            for (qsizetype index = 0; index < refs.size(); ++index)
                QCOMPARE(members[std::size_t(index)].first, refs[index]);
        }
        clear(refs);
    }

    void migrationWithNothingToDoTouchesNoStore_data() {
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<bool>("sameStore");
        QTest::newRow("same store") << QStringList{QStringLiteral("vantrel/same/a")} << true;
        QTest::newRow("no references") << QStringList() << false;
    }
    void migrationWithNothingToDoTouchesNoStore() {
        QFETCH(QStringList, refs);
        QFETCH(bool, sameStore);
        // Any read, write or removal would throw, so a true result shows that the stores were left
        // alone. In the same-store row the list is not empty, which means the equal modes alone
        // must end the work early.
        WorkspacePasswordStorage storage(std::make_shared<BrokenStore>(),
                                         std::make_shared<BrokenStore>());
        const PasswordStorageMode to =
            sameStore ? PasswordStorageMode::system : PasswordStorageMode::local;
        QVERIFY(test::await(storage.copyPasswords(refs, PasswordStorageMode::system, to)));
    }

    void missingSourcePasswordFailsTheWholeMigration_data() {
        QTest::addColumn<PasswordStorageMode>("from");
        QTest::addColumn<bool>("empty");
        QTest::newRow("keychain item missing") << PasswordStorageMode::system << false;
        QTest::newRow("local member missing") << PasswordStorageMode::local << false;
        QTest::newRow("local member empty") << PasswordStorageMode::local << true;
        QTest::newRow("keychain item empty") << PasswordStorageMode::system << true;
    }
    void missingSourcePasswordFailsTheWholeMigration() {
        QFETCH(PasswordStorageMode, from);
        QFETCH(bool, empty);
        const PasswordStorageMode to = otherMode(from);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The faulty reference sits in the middle. The one before it may already be copied when
        // the problem is met, and the one after it must not be copied at all.
        const QStringList refs = {QStringLiteral("vantrel/missing/a/") + tag,
                                  QStringLiteral("vantrel/missing/b/") + tag,
                                  QStringLiteral("vantrel/missing/c/") + tag};
        test::await(real(from)->write(refs[0], QStringLiteral("pw-a")));
        // A stored empty password has to count as missing: copying it would otherwise look like a
        // success.
        if (empty)
            test::await(real(from)->write(refs[1], QString()));
        test::await(real(from)->write(refs[2], QStringLiteral("pw-c")));

        auto storage = realStorage();
        QVERIFY(!test::await(storage.copyPasswords(refs, from, to)));
        QCOMPARE(readReal(from, refs[0]), std::optional(QStringLiteral("pw-a")));
        QCOMPARE(readReal(from, refs[2]), std::optional(QStringLiteral("pw-c")));
        // The whole target must be empty, including the first reference, so copies made before the
        // failure have to be taken back.
        for (const QString &ref : refs)
            QCOMPARE(readReal(to, ref), std::nullopt);
        clear(refs);
    }

    void migrationNeverLosesAPassword_data() {
        QTest::addColumn<PasswordStorageMode>("from");
        QTest::addColumn<FaultMap>("faults");
        const struct {
            Fault fault;
            const char *name;
        } everyCall[] = {{Fault::failBefore, "fails"},
                         {Fault::failAfter, "fails after taking effect"},
                         {Fault::failFromThenOn, "fails, and every later call too"}};
        for (const PasswordStorageMode from :
             {PasswordStorageMode::system, PasswordStorageMode::local}) {
            const char *direction = from == PasswordStorageMode::system ? "to local" : "to system";
            // Up to one beyond the last call of a fault-free run, where nothing fails.
            for (const auto &single : everyCall) {
                // With k from 1 to 9 and three kinds of fault this makes 27 rows for each
                // direction.
                for (int k = 1; k <= kCallsWithoutFault + 1; ++k)
                    QTest::addRow("%s: call %d %s", direction, k, single.name)
                        << from << FaultMap{{k, single.fault}};
            }
            // Copying a reference is a read, a write and a read-back.
            for (int reference = 0; reference < kReferenceCount; ++reference) {
                // The first reference has its write at call 2 and its read-back at call 3, the
                // second at calls 5 and 6. If the copy sequence changes, this formula and the
                // constants above must change with it.
                const int write = 3 * reference + 2;
                QTest::addRow("%s: copy %d reads back differently", direction, reference + 1)
                    << from << FaultMap{{write + 1, Fault::corruptReadBack}};
                QTest::addRow("%s: copy %d is written wrongly", direction, reference + 1)
                    << from << FaultMap{{write, Fault::corruptWrite}};
            }
            // Two failed removals from the source.
            for (int k = kCopyCalls + 1; k <= kCallsWithoutFault; ++k) {
                // With two references the only pair is calls 7 and 8, the removals of both
                // originals.
                for (int m = k + 1; m <= kCallsWithoutFault; ++m)
                    QTest::addRow("%s: call %d fails, then call %d fails", direction, k, m)
                        << from << FaultMap{{k, Fault::failBefore}, {m, Fault::failBefore}};
            }
        }
    }
    void migrationNeverLosesAPassword() {
        QFETCH(PasswordStorageMode, from);
        QFETCH(FaultMap, faults);
        const PasswordStorageMode to = otherMode(from);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QStringList refs;
        QStringList passwords;
        for (int index = 0; index < kReferenceCount; ++index) {
            refs.append(QStringLiteral("vantrel/fault/%1/").arg(index) + tag);
            passwords.append(QStringLiteral("pw-%1-\u5bc6").arg(index));
            // Seeded past the wrappers, so call 1 of the plan is the first call of the migration
            // itself.
            test::await(real(from)->write(refs.last(), passwords.last()));
        }

        auto plan = std::make_shared<FaultPlan>();
        plan->faults = faults;
        auto faultyKeychain =
            std::make_shared<FaultyStore>(m_keychain, PasswordStorageMode::system, plan);
        auto faultyLocalFile =
            std::make_shared<FaultyStore>(m_localFile, PasswordStorageMode::local, plan);
        WorkspacePasswordStorage storage(faultyKeychain, faultyLocalFile);

        const auto [copied, allRemoved] = move(storage, refs, from, to);

        bool anyFault = false;
        bool removalFaulted = false;
        // Judges by the faults that were really hit and not by the planned ones. A fault at call
        // 9, for example, is never reached in a complete run, and such a row must succeed like one
        // without faults.
        for (const FaultPlan::Call &call : std::as_const(plan->log)) {
            anyFault = anyFault || call.faulted;
            // Only removals from the source count. A removal from the target belongs to undoing a
            // copy and says nothing about the originals.
            if (call.faulted && call.store == from && call.operation == Operation::remove)
                removalFaulted = true;
        }
        for (qsizetype index = 0; index < refs.size(); ++index) {
            const auto inSource = readReal(from, refs[index]);
            const auto inTarget = readReal(to, refs[index]);
            // Copied: the target, which the catalog names next, holds every password. Not
            // copied: the source, which the catalog keeps naming, holds every one.
            if (copied)
                QCOMPARE(inTarget, std::optional(passwords[index]));
            else
                QCOMPARE(inSource, std::optional(passwords[index]));
            // After a faulted removal nothing is claimed about the source: failBefore leaves the
            // original there, while failAfter has already deleted it.
            if (copied && !removalFaulted)
                QCOMPARE(inSource, std::nullopt);
        }
        // Only this direction is checked. A move that met a fault may still succeed, as long as
        // the password checks above hold.
        if (!anyFault)
            QVERIFY2(copied && allRemoved, "a move without a fault failed");
        // removeSources() has to report exactly what happened: true if no removal from the source
        // failed, false if one did, although every copy is good in both cases.
        if (copied)
            QCOMPARE(allRemoved, !removalFaulted);
        clear(refs);
    }

    // The passwords of an import over the real stores: the first reference holds an older
    // password, the second none. Two writes make four calls (a read before each write); a
    // fault at any of them puts back what was written, and without one what the writes
    // replaced can be put back later.
    void importWritesAllOrNone_data() {
        QTest::addColumn<PasswordStorageMode>("mode");
        QTest::addColumn<FaultMap>("faults");
        for (const PasswordStorageMode mode :
             {PasswordStorageMode::system, PasswordStorageMode::local}) {
            QTest::addRow("%s: no fault", modeName(mode)) << mode << FaultMap{};
            // Failures after taking effect are the harder half. If call 4 stores "new 2" and then
            // throws, undoing must cover that write too, although it was reported as failed.
            for (int k = 1; k <= 4; ++k) {
                QTest::addRow("%s: call %d fails", modeName(mode), k)
                    << mode << FaultMap{{k, Fault::failBefore}};
                QTest::addRow("%s: call %d fails after taking effect", modeName(mode), k)
                    << mode << FaultMap{{k, Fault::failAfter}};
            }
        }
    }
    void importWritesAllOrNone() {
        QFETCH(PasswordStorageMode, mode);
        QFETCH(FaultMap, faults);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString older = QStringLiteral("vantrel/import/older/") + tag;
        const QString fresh = QStringLiteral("vantrel/import/new/") + tag;
        test::await(real(mode)->write(older, QStringLiteral("old \u5bc6")));
        const QString file =
            m_support->path() + QStringLiteral("/Vantrel/") + QLatin1String(kLocalPasswordFileName);
        // Taken after the older password was seeded, so for local the bytes include it, and a
        // comparison at the end also catches a changed order or a leftover member.
        const QByteArray fileBefore = test::fileStateOf(file).bytes;

        auto plan = std::make_shared<FaultPlan>();
        plan->faults = faults;
        WorkspacePasswordStorage storage(
            std::make_shared<FaultyStore>(m_keychain, PasswordStorageMode::system, plan),
            std::make_shared<FaultyStore>(m_localFile, PasswordStorageMode::local, plan));
        const QList<PasswordWrite> writes{{older, QStringLiteral("new 1")},
                                          {fresh, QStringLiteral("new 2")}};
        const std::optional<QList<ReplacedPassword>> replaced =
            test::await(storage.writePasswordsTogether(mode, writes));

        // The planned faults are enough here, unlike in the migration test, because all four call
        // numbers are reached in every row that uses them.
        const bool faulted = !faults.empty();
        QCOMPARE(replaced.has_value(), !faulted);
        if (!faulted) {
            QCOMPARE(readReal(mode, older), std::optional(QStringLiteral("new 1")));
            QCOMPARE(readReal(mode, fresh), std::optional(QStringLiteral("new 2")));
            QCOMPARE(replaced->size(), 2);
            // The replaced passwords come in the order of the writes. An absent previous value
            // means there was nothing before, so putting it back amounts to removing the new
            // password.
            QCOMPARE(replaced->at(0).previous, std::optional(QStringLiteral("old \u5bc6")));
            QCOMPARE(replaced->at(1).previous, std::nullopt);
            test::await(storage.putBackPasswords(mode, *replaced));
        }
        // From here on both paths must have arrived at the starting state: with a fault because
        // the writes undid themselves, without one because of putBackPasswords().
        QCOMPARE(readReal(mode, older), std::optional(QStringLiteral("old \u5bc6")));
        QCOMPARE(readReal(mode, fresh), std::nullopt);
        QCOMPARE(readReal(otherMode(mode), older), std::nullopt);
        QCOMPARE(readReal(otherMode(mode), fresh), std::nullopt);
        // The local file is as it was, byte for byte.
        QCOMPARE(test::fileStateOf(file).bytes, fileBefore);
        clear({older, fresh});
    }

    // Where a configured password is read, a password only the other store holds is given and
    // moved into the named store; the keychain is consulted for it only while unlocked, and a
    // move under way is left to decide.
    void readingHealsAPasswordInTheWrongStore_data() {
        // An empty string in a column means that the store holds nothing. The expectations are
        // compared through value_or(), so there an absent and an empty password count as the same.
        QTest::addColumn<PasswordStorageMode>("mode");
        QTest::addColumn<QString>("inNamed");
        QTest::addColumn<QString>("inOther");
        QTest::addColumn<bool>("keychainLocked");
        QTest::addColumn<bool>("moveUnderWay");
        QTest::addColumn<bool>("copyCorrupted");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("namedAfter");
        QTest::addColumn<QString>("otherAfter");
        for (const PasswordStorageMode mode :
             {PasswordStorageMode::system, PasswordStorageMode::local}) {
            const char *name = modeName(mode);
            // When the named store has a password, the stale one stays where it is; reading does
            // not clean up.
            QTest::addRow("%s: in its store", name) << mode << "named"
                                                    << "stale" << false << false << false << "named"
                                                    << "named"
                                                    << "stale";
            QTest::addRow("%s: only in the other store", name)
                << mode << ""
                << "other" << false << false << false << "other"
                << "other"
                << "";
            QTest::addRow("%s: empty in its store", name)
                << mode << "\x01"
                << "other" << false << false << false << "other"
                << "other"
                << "";
            QTest::addRow("%s: in neither", name) << mode << ""
                                                  << "" << false << false << false << ""
                                                  << ""
                                                  << "";
            // The password is still given to the caller, but both stores keep their state, because
            // a heal running beside a move could interfere with it.
            QTest::addRow("%s: a move under way", name)
                << mode << ""
                << "other" << false << true << false << "other"
                << ""
                << "other";
            // The corrupted write leaves "other~" in the named store. The check must notice, take
            // that copy back and keep the good original, and the caller still gets "other".
            QTest::addRow("%s: the copy reads back differently", name)
                << mode << ""
                << "other" << false << false << true << "other"
                << ""
                << "other";
        }
        QTest::newRow("local: only in the locked keychain")
            << PasswordStorageMode::local << ""
            << "other" << true << false << false << ""
            << ""
            << "other";
        // Here the other store is the local file, so the lock does not stop the lookup. The heal
        // then writes to the keychain, which works because the wrapper only claims to be locked.
        QTest::newRow("system: locked, only in the local file")
            << PasswordStorageMode::system << ""
            << "other" << true << false << false << "other"
            << "other"
            << "";
    }
    void readingHealsAPasswordInTheWrongStore() {
        QFETCH(PasswordStorageMode, mode);
        QFETCH(QString, inNamed);
        QFETCH(QString, inOther);
        QFETCH(bool, keychainLocked);
        QFETCH(bool, moveUnderWay);
        QFETCH(bool, copyCorrupted);
        QFETCH(QString, read);
        QFETCH(QString, namedAfter);
        QFETCH(QString, otherAfter);
        const QString ref =
            QStringLiteral("vantrel/heal/") + QString::fromLatin1(QTest::currentDataTag());
        // "\x01" stands for a stored empty password.
        const auto seed = [&](PasswordStorageMode store, const QString &value) {
            // The marker is needed because an empty column already means that nothing is stored,
            // and a stored empty password is a different starting state.
            if (!value.isEmpty())
                test::await(real(store)->write(ref, value == "\x01" ? QString() : value));
        };
        seed(mode, inNamed);
        seed(otherMode(mode), inOther);

        auto plan = std::make_shared<FaultPlan>();
        auto keychain =
            std::make_shared<FaultyStore>(m_keychain, PasswordStorageMode::system, plan);
        keychain->locked = keychainLocked;
        auto localFile =
            std::make_shared<FaultyStore>(m_localFile, PasswordStorageMode::local, plan);
        WorkspacePasswordStorage storage(keychain, localFile);
        if (copyCorrupted) // the write into the named store, after the two reads
            plan->faults = {{3, Fault::corruptWrite}};
        auto letGo = std::make_shared<bool>(false);
        std::optional<QCoro::Task<void>> holding;
        // A QCoro task begins to run as soon as it is called, so the holder is in the line before
        // the read below starts.
        if (moveUnderWay)
            holding.emplace(holdMoveLine(storage.moveLine(), letGo));

        // Has to finish while the line is still held, since the flag is set only afterwards. A
        // read that waited for its turn would never return.
        const std::optional<QString> given = test::await(storage.readConfiguredPassword(mode, ref));
        *letGo = true;
        // Awaited so that the holder has left the line before the storage and the test's locals
        // are destroyed.
        if (holding)
            test::await(std::move(*holding));
        QCOMPARE(given.value_or(QString()), read);
        QCOMPARE(readReal(mode, ref).value_or(QString()), namedAfter);
        QCOMPARE(readReal(otherMode(mode), ref).value_or(QString()), otherAfter);
        // Getting no password would not prove that the keychain was left alone, so the log is
        // searched for any call to it.
        if (keychainLocked && mode == PasswordStorageMode::local) {
            for (const FaultPlan::Call &call : std::as_const(plan->log))
                QVERIFY(call.store != PasswordStorageMode::system);
        }
        clear({ref});
    }

    // The clean-up at each start and before each move: a copy in the store the catalog does
    // not name goes once the named store is seen to hold the password; a password only that
    // other store holds is healed into the named one. With the keychain locked nothing is
    // touched at all, since every step needs the keychain.
    void staleCopiesFollowTheCatalog_data() {
        // placed is the store the catalog names for the reference. The After columns tell what
        // each store must hold once the clean-up is done, with an empty string for nothing.
        QTest::addColumn<PasswordStorageMode>("placed");
        QTest::addColumn<QString>("inPlaced");
        QTest::addColumn<QString>("inOther");
        QTest::addColumn<bool>("keychainLocked");
        QTest::addColumn<bool>("placedInBoth");
        QTest::addColumn<QString>("placedAfter");
        QTest::addColumn<QString>("otherAfter");
        for (const PasswordStorageMode placed :
             {PasswordStorageMode::system, PasswordStorageMode::local}) {
            const char *name = modeName(placed);
            QTest::addRow("%s: a stale copy", name) << placed << "placed"
                                                    << "stale" << false << false << "placed"
                                                    << "";
            QTest::addRow("%s: no stale copy", name) << placed << "placed"
                                                     << "" << false << false << "placed"
                                                     << "";
            // Deleting "stray" outright would lose the only copy, so it has to appear in the named
            // store before it goes from the other one.
            QTest::addRow("%s: only in the other store", name)
                << placed << ""
                << "stray" << false << false << "stray"
                << "";
            QTest::addRow("%s: locked keychain", name) << placed << "placed"
                                                       << "stale" << true << false << "placed"
                                                       << "stale";
            QTest::addRow("%s: locked keychain, only in the other store", name)
                << placed << ""
                << "stray" << true << false << ""
                << "stray";
            // Named for both stores, neither copy is stale, so both keep their own value even
            // though the two differ.
            QTest::addRow("%s: placed in both stores", name) << placed << "placed"
                                                             << "stale" << false << true << "placed"
                                                             << "stale";
        }
    }
    void staleCopiesFollowTheCatalog() {
        QFETCH(PasswordStorageMode, placed);
        QFETCH(QString, inPlaced);
        QFETCH(QString, inOther);
        QFETCH(bool, keychainLocked);
        QFETCH(bool, placedInBoth);
        QFETCH(QString, placedAfter);
        QFETCH(QString, otherAfter);
        const QString ref =
            QStringLiteral("vantrel/clean/") + QString::fromLatin1(QTest::currentDataTag());
        // A reference placed elsewhere and held only there is never touched.
        const QString bystander = ref + QStringLiteral("/bystander");
        if (!inPlaced.isEmpty())
            test::await(real(placed)->write(ref, inPlaced));
        if (!inOther.isEmpty())
            test::await(real(otherMode(placed))->write(ref, inOther));
        // Placed and stored in the opposite store to the tested reference, so a clean-up that
        // empties a store wholesale, or mixes up the two lists, would remove or move it.
        test::await(real(otherMode(placed))->write(bystander, QStringLiteral("bystander")));

        auto plan = std::make_shared<FaultPlan>();
        auto keychain =
            std::make_shared<FaultyStore>(m_keychain, PasswordStorageMode::system, plan);
        keychain->locked = keychainLocked;
        auto localFile =
            std::make_shared<FaultyStore>(m_localFile, PasswordStorageMode::local, plan);
        WorkspacePasswordStorage storage(keychain, localFile);
        PasswordPlacements placements;
        (placed == PasswordStorageMode::system ? placements.system : placements.local).append(ref);
        (placed == PasswordStorageMode::system ? placements.local : placements.system)
            .append(bystander);
        // Adds the reference to the second list as well, as happens when two places in the catalog
        // use the same reference with different stores.
        if (placedInBoth)
            (placed == PasswordStorageMode::system ? placements.local : placements.system)
                .append(ref);
        test::await(storage.removeStaleCopies(placements));

        QCOMPARE(readReal(placed, ref).value_or(QString()), placedAfter);
        QCOMPARE(readReal(otherMode(placed), ref).value_or(QString()), otherAfter);
        QCOMPARE(readReal(otherMode(placed), bystander),
                 std::optional(QStringLiteral("bystander")));
        // The log covers the local file too, so this demands that not even a read was made there.
        // The lock query itself is not logged and may take place.
        if (keychainLocked)
            QVERIFY(plan->log.isEmpty());
        clear({ref, bystander});
    }

    // The real keychain, unlocked by the launcher, says so without a prompt; after a move cut
    // short between the catalog save and the removal, the clean-up at the next start removes
    // the stale copies from both kinds of store.
    void theUnlockedKeychainIsCleanedUp() {
        auto storage = realStorage();
        QVERIFY(test::await(storage.isSystemStoreUnlocked()));
        // One reference travels in each direction, so a single clean-up has to delete from both
        // stores at once.
        const QStringList toLocal = {QStringLiteral("vantrel/cut/to-local")};
        const QStringList toKeychain = {QStringLiteral("vantrel/cut/to-keychain")};
        test::await(m_keychain->write(toLocal.first(), QStringLiteral("one")));
        test::await(m_localFile->write(toKeychain.first(), QStringLiteral("two")));
        QVERIFY(test::await(storage.copyPasswords(toLocal, PasswordStorageMode::system,
                                                  PasswordStorageMode::local)));
        QVERIFY(test::await(storage.copyPasswords(toKeychain, PasswordStorageMode::local,
                                                  PasswordStorageMode::system)));
        // The catalog now names the new stores; the process ends before the originals go.
        WorkspacePasswordStorage nextStart = realStorage();
        test::await(nextStart.removeStaleCopies({.system = toKeychain, .local = toLocal}));
        QCOMPARE(readReal(PasswordStorageMode::local, toLocal.first()),
                 std::optional(QStringLiteral("one")));
        QCOMPARE(readReal(PasswordStorageMode::system, toLocal.first()), std::nullopt);
        QCOMPARE(readReal(PasswordStorageMode::system, toKeychain.first()),
                 std::optional(QStringLiteral("two")));
        QCOMPARE(readReal(PasswordStorageMode::local, toKeychain.first()), std::nullopt);
        clear(toLocal + toKeychain);
    }

    // Last: the keychain stays locked for the rest of the session. A locked keychain is seen as
    // locked without a prompt, and neither the clean-up nor a read of the local file's
    // passwords reaches it.
    void aLockedKeychainIsLeftAlone() {
        // QtDBus has to know a list type before it can marshal it, so the registration comes ahead
        // of the locking call.
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        const QString placedInKeychain = QStringLiteral("vantrel/locked/keychain");
        const QString placedInFile = QStringLiteral("vantrel/locked/file");
        // Everything is seeded before the lock is applied, since writing to the keychain
        // afterwards would need it unlocked again.
        test::await(m_keychain->write(placedInKeychain, QStringLiteral("kept")));
        test::await(m_localFile->write(placedInKeychain, QStringLiteral("stale")));
        test::await(m_keychain->write(placedInFile, QStringLiteral("stray")));
        // Affects the session's real keychain and not only this test's objects, and init() does
        // not undo it. Qt Test runs the functions in the order of declaration, so a new test that
        // needs the keychain belongs above this one.
        test::lockDefaultCollection();

        auto plan = std::make_shared<FaultPlan>();
        auto keychain =
            std::make_shared<FaultyStore>(m_keychain, PasswordStorageMode::system, plan);
        keychain->askRealLock = true;
        // Only the keychain is wrapped, so the log contains keychain calls and nothing else; work
        // on the local file would not show up in it.
        WorkspacePasswordStorage storage(keychain, m_localFile);
        QVERIFY(!test::await(storage.isSystemStoreUnlocked()));
        test::await(
            storage.removeStaleCopies({.system = {placedInKeychain}, .local = {placedInFile}}));
        // "stray" exists in the keychain alone. Reading gives no password at all, as looking there
        // could bring up an unlock prompt.
        QCOMPARE(
            test::await(storage.readConfiguredPassword(PasswordStorageMode::local, placedInFile)),
            std::nullopt);
        QVERIFY(plan->log.isEmpty());
        // The file's copy stays because the locked keychain cannot be seen to hold the password,
        // and until then this copy might be the last one. No clear() follows, since it would call
        // on the locked keychain.
        QCOMPARE(readReal(PasswordStorageMode::local, placedInKeychain),
                 std::optional(QStringLiteral("stale")));
    }
};

// Runs with a QCoreApplication, which gives D-Bus and the QCoro timers an event loop without
// needing a display.
QTEST_GUILESS_MAIN(WorkspacePasswordStorageTest)
#include "workspace_password_storage_test.moc"
