// Runs against a real Secret Service: gnome-keyring, unlocked, in a private D-Bus session
// (the keyring launcher). The keychain secure store is registered as the host registers it, and
// the stores under test find it there.

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "support/test_support.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTest>

using namespace vantrel;

using Attributes = QMap<QString, QString>;

namespace {

// The items the Secret Service itself holds with the attribute value, asked over D-Bus without
// going through the store under test.
int secretServiceItemsWith(const QString &value) {
    QDBusInterface service(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
    const QDBusMessage reply =
        service.call(QStringLiteral("SearchItems"), QVariant::fromValue(Attributes()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error("SearchItems failed: " + reply.errorMessage().toStdString());
    int matches = 0;
    for (const QVariant &argument : reply.arguments()) {
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(argument);
        for (const QDBusObjectPath &path : paths) {
            QDBusInterface item(QStringLiteral("org.freedesktop.secrets"), path.path(),
                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                QDBusConnection::sessionBus());
            const QDBusReply<QDBusVariant> property =
                item.call(QStringLiteral("Get"), QStringLiteral("org.freedesktop.Secret.Item"),
                          QStringLiteral("Attributes"));
            if (!property.isValid())
                throw std::runtime_error("cannot read the attributes of an item");
            const auto attributes = qdbus_cast<Attributes>(property.value().variant());
            if (attributes.values().contains(value))
                ++matches;
        }
    }
    return matches;
}

} // namespace

class WorkspaceCredentialStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qDBusRegisterMetaType<Attributes>();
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
        QTest::newRow("non-ascii and quotes")
            << QStringLiteral("密码 \"q\" \\ ü") << QStringLiteral("パス\nword");
    }
    void writeReadOverwriteDelete() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QString ref = QStringLiteral("vantrel/1700000000000000/account-") +
                            QString::fromLatin1(QTest::currentDataTag());
        WorkspaceCredentialStore store;

        QCOMPARE(test::await(store.read(ref)), std::nullopt);
        test::await(store.write(ref, first));
        // A second store value sees the item: it lives in the Secret Service, not in the object.
        QCOMPARE(test::await(WorkspaceCredentialStore().read(ref)), std::optional(first));
        QCOMPARE(secretServiceItemsWith(ref), 1);

        test::await(store.write(ref, second));
        QCOMPARE(test::await(store.read(ref)), std::optional(second));
        QCOMPARE(secretServiceItemsWith(ref), 1);

        test::await(store.remove(ref));
        QCOMPARE(test::await(store.read(ref)), std::nullopt);
        QCOMPARE(secretServiceItemsWith(ref), 0);
    }

    void itemsAreKeptApartByReference() {
        WorkspaceCredentialStore store;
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
        test::await(store.remove(QStringLiteral("vantrel/never-written")));
    }

    void operationsStartedTogetherAllComplete() {
        // Jobs of the secure store run one at a time; none may be lost or deleted early.
        WorkspaceCredentialStore store;
        std::vector<QCoro::Task<void>> writes;
        for (int index = 0; index < 5; ++index)
            writes.push_back(store.write(QStringLiteral("vantrel/burst/%1").arg(index),
                                         QStringLiteral("pw-%1").arg(index)));
        for (auto &write : writes)
            test::await(std::move(write));
        for (int index = 0; index < 5; ++index) {
            const QString ref = QStringLiteral("vantrel/burst/%1").arg(index);
            QCOMPARE(test::await(store.read(ref)),
                     std::optional(QStringLiteral("pw-%1").arg(index)));
            test::await(store.remove(ref));
        }
    }
};

QTEST_GUILESS_MAIN(WorkspaceCredentialStoreTest)
#include "workspace_credential_store_test.moc"
