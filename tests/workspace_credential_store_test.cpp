// Runs against a real Secret Service: gnome-keyring, unlocked, in a private D-Bus session
// (the keyring launcher). The keychain secure store is registered as the host registers it, and
// the stores under test find it there.

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "support/secret_service_items.h"
#include "support/test_support.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QTest>

using namespace vantrel;



// Puts passwords through write, read, overwrite and remove, and counts the items in the Secret
// Service itself, so a duplicate or leftover shows even when the store's own reads look right. The
// registration in initTestCase has to come first, because the tests build WorkspaceCredentialStore
// without arguments. The tests share one keyring, so they use separate references and remove what
// they wrote.
class WorkspaceCredentialStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // QtDBus can marshal a custom type only once it is registered, so this precedes any call
        // that uses one.
        qDBusRegisterMetaType<test::SecretAttributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        PlatformServices::setSecureStore(
            std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName)));
    }

    void secretServiceOnTheBusIsAvailable() {
        WorkspaceCredentialStore store;
        QVERIFY(test::await(store.isAvailable()));
    }

    void writeReadOverwriteDelete_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("ascii") << QStringLiteral("s3cret!") << QStringLiteral("other-pw");
        // Quotes, a backslash, a line break and characters outside Latin-1 would come back altered
        // if a step escaped or narrowed the text.
        QTest::newRow("non-ascii and quotes")
            << QStringLiteral("密码 \"q\" \\ ü") << QStringLiteral("パス\nword");
    }
    void writeReadOverwriteDelete() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The row's tag ends the reference, so the first row uses
        // "vantrel/1700000000000000/account-ascii" and cannot meet the other row's item.
        const QString ref = QStringLiteral("vantrel/1700000000000000/account-") +
                            QString::fromLatin1(QTest::currentDataTag());
        WorkspaceCredentialStore store;

        // A reference without an item reads as nullopt, neither an error nor an empty password.
        QCOMPARE(test::await(store.read(ref)), std::nullopt);
        test::await(store.write(ref, first));
        // A second store value sees the item: it lives in the Secret Service, not in the object.
        QCOMPARE(test::await(WorkspaceCredentialStore().read(ref)), std::optional(first));
        QCOMPARE(test::secretServiceItemsWith(ref), 1);

        test::await(store.write(ref, second));
        QCOMPARE(test::await(store.read(ref)), std::optional(second));
        // Still one item: the second write replaced the first instead of adding another beside it.
        QCOMPARE(test::secretServiceItemsWith(ref), 1);

        test::await(store.remove(ref));
        QCOMPARE(test::await(store.read(ref)), std::nullopt);
        QCOMPARE(test::secretServiceItemsWith(ref), 0);
    }

    void itemsAreKeptApartByReference() {
        WorkspaceCredentialStore store;
        // The two references differ only in their last letter, so a removal that matched by prefix
        // would take both.
        const QString a = QStringLiteral("vantrel/project-1/account-a");
        const QString b = QStringLiteral("vantrel/project-1/account-b");
        test::await(store.write(a, QStringLiteral("pw-a")));
        test::await(store.write(b, QStringLiteral("pw-b")));
        test::await(store.remove(a));
        QCOMPARE(test::await(store.read(a)), std::nullopt);
        QCOMPARE(test::await(store.read(b)), std::optional(QStringLiteral("pw-b")));
        test::await(store.remove(b));
    }

    void deletingAMissingItemIsNotAnError() {
        WorkspaceCredentialStore store;
        // No assertion is needed: an exception from the awaited task would fail the test.
        test::await(store.remove(QStringLiteral("vantrel/never-written")));
    }

    void operationsStartedTogetherAllComplete() {
        // Jobs of the secure store run one at a time; none may be lost or deleted early.
        WorkspaceCredentialStore store;
        // A QCoro task starts running when it is created, so five writes are under way before the
        // first is awaited.
        std::vector<QCoro::Task<void>> writes;
        for (int index = 0; index < 5; ++index)
            writes.push_back(store.write(QStringLiteral("vantrel/burst/%1").arg(index),
                                         QStringLiteral("pw-%1").arg(index)));
        for (auto &write : writes)
            test::await(std::move(write));
        for (int index = 0; index < 5; ++index) {
            const QString ref = QStringLiteral("vantrel/burst/%1").arg(index);
            // Reference 3 must give "pw-3"; a result delivered to the wrong job would show here.
            QCOMPARE(test::await(store.read(ref)),
                     std::optional(QStringLiteral("pw-%1").arg(index)));
            test::await(store.remove(ref));
        }
    }
};

QTEST_GUILESS_MAIN(WorkspaceCredentialStoreTest)
#include "workspace_credential_store_test.moc"
