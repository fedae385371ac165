// Availability of the keychain store as the bus presents it. The same test runs under several
// launchers; VANTREL_EXPECT_SECRET_SERVICE says whether that launcher's session bus offers a
// Secret Service (1) or not (0).

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "support/test_support.h"

#include <QTest>

using namespace vantrel;

class WorkspaceCredentialAvailabilityTest : public QObject {
    Q_OBJECT

    bool m_expected = false;

private slots:
    void initTestCase() {
        const QString expected = qEnvironmentVariable("VANTREL_EXPECT_SECRET_SERVICE");
        QVERIFY2(expected == QLatin1String("0") || expected == QLatin1String("1"),
                 "VANTREL_EXPECT_SECRET_SERVICE must be 0 or 1");
        m_expected = expected == QLatin1String("1");
        PlatformServices::setSecureStore(
            std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName)));
    }

    void withoutARegisteredSecureStoreNothingIsKept() {
        // A host that registers no secure store: the keychain choice is unavailable, reads find
        // nothing, and a write fails instead of pretending to keep the password.
        WorkspaceCredentialStore store{std::shared_ptr<SecureStore>()};
        QCOMPARE(test::await(store.isAvailable()), false);
        QCOMPARE(test::await(store.read(QStringLiteral("vantrel/p/a"))), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(
            WorkspacePasswordStoreException,
            test::await(store.write(QStringLiteral("vantrel/p/a"), QStringLiteral("pw"))));
    }

    void availabilityFollowsTheBus() {
        WorkspaceCredentialStore store;
        // The time-out only keeps a hanging check from blocking the run.
        QCOMPARE(test::await(store.isAvailable(), 10000), m_expected);
        // Asked again, the answer is the same.
        QCOMPARE(test::await(store.isAvailable(), 10000), m_expected);
    }

    void withoutSecretServiceAReadFailsInsteadOfHanging() {
        if (m_expected)
            QSKIP("a Secret Service is reachable here; reading would start it");
        WorkspaceCredentialStore store;
        // An error, not "no password": the caller must not mistake an unusable store for a
        // missing password.
        QVERIFY_THROWS_EXCEPTION(WorkspacePasswordStoreException,
                                 test::await(store.read(QStringLiteral("vantrel/p/a")), 20000));
    }
};

QTEST_GUILESS_MAIN(WorkspaceCredentialAvailabilityTest)
#include "workspace_credential_availability_test.moc"
