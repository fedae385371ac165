// Drives the real window as a presenter would, against a real Secret Service (gnome-keyring,
// unlocked, in a private D-Bus session): first start, a project with two run addresses, three
// accounts with passwords, a demo template, an edit, the move of the passwords to the local file,
// and deletions. After every step the catalog on disk is the one the window shows.

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "platform/keychain_secure_store.h"
#include "support/secret_service_items.h"
#include "support/ui_driver.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <stdexcept>

#include <sys/stat.h>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// The same service name is given to the KeychainSecureStore inside FaultableSecureStore, so
// counting the items under it counts what the window stored. With two different names the counts
// would stay at 0 and the checks for three items would fail.
const QString kService = QString::fromLatin1(kCredentialServiceName);

// The system store as the host registers it, whose writes can be made to fail: the way to see
// a refused write without locking the keyring, which would wait on a prompt.
class FaultableSecureStore final : public SecureStore {
public:
    std::shared_ptr<SecureStore> real =
        std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName));
    // Looked at on each write, so it may be flipped at any time. It touches writes alone:
    // availability, reads and removals still reach the real keyring, so the store looks usable
    // right up to the moment a password is saved.
    bool failWrites = false;

    QCoro::Task<bool> isAvailable() override { return real->isAvailable(); }
    QCoro::Task<std::optional<QString>> read(QString key) override { return real->read(key); }
    // Unlike its neighbours, which hand on the inner task, this is a coroutine because of the
    // co_await. The throw below therefore ends up in the returned task and reaches whoever awaits
    // it, as a failure of the real store would, instead of escaping from the call itself. Key and
    // value are taken by value so that they live in the coroutine frame across the suspension.
    QCoro::Task<void> write(QString key, QString value) override {
        if (failWrites)
            throw std::runtime_error("the secure store refused the write");
        co_await real->write(std::move(key), std::move(value));
    }
    QCoro::Task<void> remove(QString key) override { return real->remove(key); }
};

// A file that is missing or cannot be opened reads as empty bytes, the same as an empty file.
// Callers that care about the difference have to check for existence themselves.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString passwordFile(const UiDriver &driver) {
    return QFileInfo(driver.catalogFile()).dir().filePath(QString::fromLatin1(kLocalPasswordFileName));
}

// A missing file, an empty one and one that is not valid JSON all give an empty object, so size()
// is 0 for each of them. A poll that meets a half-written file just sees the wrong size and tries
// again.
QJsonObject localPasswords(const UiDriver &driver) {
    return QJsonDocument::fromJson(readFile(passwordFile(driver))).object();
}

// Waits until the file holds exactly the catalog the screen holds.
bool diskMatchesScreen(UiDriver &driver) {
    WorkspaceScreenState &state = *driver.root().screenState;
    // Both sides are fetched anew on each try, because a save may still be under way. The file is
    // parsed back into a snapshot, so values are compared and not formatting. The result is
    // returned, not asserted here, because QVERIFY returns from the function it stands in; callers
    // wrap the call so that a mismatch ends the test.
    return driver.waitUntil([&] {
        const QByteArray bytes = readFile(driver.catalogFile());
        if (bytes.isEmpty())
            return false;
        // Text that does not parse counts as "not yet", not as a failure: the file may have been
        // read in the middle of a write. If it never becomes readable, the wait runs out and the
        // caller's QVERIFY reports it.
        try {
            return WorkspaceCatalogSnapshot::fromJsonText(bytes.toStdString())
                   == state.currentCatalogSnapshot();
        } catch (const std::exception &) {
            return false;
        }
    });
}

// For fields that already hold a value. The old text is cleared through the property, then the new
// one goes in as typed input, so the field's own handling of typing is still exercised.
void replaceText(UiDriver &driver, const QString &key, const QString &text) {
    driver.require(key)->setProperty("text", QString());
    driver.typeText(key, text);
}

} // namespace

// Each test builds its own store wrapper and window, but both talk to the same keyring session.
// Items left by one are visible to the other, which is why the second test compares counts with a
// starting value.
class WorkspaceEditingTest : public QObject {
    Q_OBJECT

private slots:
    // QtDBus can marshal these types only once they are registered, so this has to run before the
    // first count of keyring items.
    void initTestCase() {
        qDBusRegisterMetaType<test::SecretAttributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    }

    // One long sequence in which each step builds on the state left by the one before; the first
    // failed check returns and skips the rest. The passwords can be followed by their counts: 3 in
    // the keyring after the accounts are made, still 3 after the edit, then 0 there and 3 in the
    // local file after the move, and 2 after one account is deleted.
    void aWorkspaceBuiltFromTheWindow() {
        UiDriver::Options options;
        options.secureStore = std::make_shared<FaultableSecureStore>();
        UiDriver d(options);
        WorkspaceScreenState &state = *d.root().screenState;
        QVERIFY(d.waitUntil([&] { return state.loaded(); }));

        // First start: the OS credential store becomes the global default.
        d.click(QStringLiteral("password-storage-system-option"));
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        QCOMPARE(state.globalPasswordStorage(), std::optional(PasswordStorageMode::system));
        QVERIFY(diskMatchesScreen(d));

        // A project with two run addresses. A new project has no danger zone, and a collapsed
        // address no editor: neither is built.
        d.click(QStringLiteral("no-project-create-button"));
        d.typeText(QStringLiteral("project-name-field"), QStringLiteral("Harbour Portal"));
        QVERIFY(!d.createdKeys().contains(QStringLiteral("project-danger-zone")));
        replaceText(d, QStringLiteral("project-base-url-field"),
                    QStringLiteral("http://127.0.0.1:8080"));
        d.click(QStringLiteral("add-run-address-button"));
        d.require(QStringLiteral("project-environment-name-field-1"));
        // Collects the keys of the address editors that exist right now. It is a lambda over the
        // driver, so each call sees the current window.
        const auto editors = [&] {
            QStringList keys = d.createdKeys();
            keys.removeIf([](const QString &key) {
                return !key.startsWith(QLatin1String("environment-editor-"));
            });
            return keys;
        };
        // There are two addresses but one editor: adding the second collapsed the first. The first
        // address's fields have no suffix and the second's end in "-1", so the unsuffixed URL
        // field must be gone as well.
        QCOMPARE(editors().size(), 1);
        QVERIFY(!d.createdKeys().contains(QStringLiteral("project-base-url-field")));
        d.typeText(QStringLiteral("project-environment-name-field-1"), QStringLiteral("Staging"));
        replaceText(d, QStringLiteral("project-base-url-field-1"),
                    QStringLiteral("https://staging.example"));
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        QVERIFY(state.projectOrNull());
        QCOMPARE(state.projectOrNull()->name(), QStringLiteral("Harbour Portal"));
        QCOMPARE(state.projectOrNull()->environments().size(), 2);
        QCOMPARE(state.sectionName(), QStringLiteral("scenarios"));
        QVERIFY(d.visibleTexts().contains(QStringLiteral("Harbour Portal")));
        QVERIFY(diskMatchesScreen(d));

        // Three accounts with passwords, from the accounts page.
        d.click(QStringLiteral("nav-accounts"));
        const QStringList roles{QStringLiteral("Reviewer"), QStringLiteral("Director"),
                                QStringLiteral("Clerk")};
        // The counter is the number of accounts expected after this pass: 1, 2, then 3. Its scope
        // ends with the loop, which lets the list below reuse the name.
        for (qsizetype made = 1; const QString &role : roles) {
            d.click(QStringLiteral("new-account-button"));
            d.typeText(QStringLiteral("account-department-field"), QStringLiteral("Claims"));
            d.typeText(QStringLiteral("account-role-field"), role);
            d.typeText(QStringLiteral("account-display-name-field"), role + QStringLiteral(" One"));
            d.typeText(QStringLiteral("account-username-field"), role.toLower());
            // The values derive from the role: "Clerk" gets the user name "clerk" and the password
            // "Clerk-pw!". The suffix has four characters, hence the bullet count of role size
            // plus 4, which is 9 for Clerk and 12 for Reviewer.
            d.typeText(QStringLiteral("account-password-field"), role + QStringLiteral("-pw!"));
            // What is typed shows as bullets.
            QCOMPARE(d.require(QStringLiteral("account-password-field"))
                         ->property("displayText")
                         .toString(),
                     QString(role.size() + 4, QChar(0x2022)));
            d.click(QStringLiteral("save-modal"));
            QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
            // The account appears once its password is in the keyring.
            QVERIFY(d.waitUntil(
                [&] { return state.projectOrNull()->accounts().size() == made; }));
            ++made;
            QVERIFY(diskMatchesScreen(d));
        }
        // A copy taken now and used to the end of the test. Ids and secret references stay at hand
        // after an account is deleted, while the display names in it go stale with the rename
        // further down.
        const QList<WorkspaceAccount> accounts = state.projectOrNull()->accounts();
        QStringList made;
        for (const WorkspaceAccount &account : accounts)
            made.append(account.role + QLatin1Char('/') + account.displayName);
        QCOMPARE(made, (QStringList{"Reviewer/Reviewer One", "Director/Director One",
                                    "Clerk/Clerk One"}));
        for (const WorkspaceAccount &account : accounts) {
            QVERIFY(account.credentialConfigured);
            QVERIFY(d.find(QStringLiteral("account-row-") + account.id));
        }
        QCOMPARE(test::secretServiceItemsWith(kService), 3);
        QVERIFY(!QFile::exists(passwordFile(d)) || localPasswords(d).isEmpty());

        // A demo template with the three roles, ticked in the order Clerk, Reviewer, Director.
        state.editing()->newScenario();
        d.typeText(QStringLiteral("scenario-name-field"), QStringLiteral("Claim approval"));
        for (int index : {2, 0, 1})
            d.click(QStringLiteral("scenario-account-") + accounts.at(index).id);
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        QCOMPARE(state.projectOrNull()->scenarios().size(), 1);
        // The template keeps the order of ticking, indexes 2, 0, 1, not the order of the account
        // list. Sorting the ids on save would put Reviewer first and fail here.
        QCOMPARE(state.projectOrNull()->scenarios().first().accountIds(),
                 (QStringList{accounts.at(2).id, accounts.at(0).id, accounts.at(1).id}));
        QVERIFY(diskMatchesScreen(d));

        // An edit that leaves the password field empty keeps the stored password.
        d.click(QStringLiteral("edit-account-") + accounts.at(1).id);
        replaceText(d, QStringLiteral("account-display-name-field"), QStringLiteral("Dana Lee"));
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        QCOMPARE(state.projectOrNull()->accounts().at(1).displayName, QStringLiteral("Dana Lee"));
        QVERIFY(state.projectOrNull()->accounts().at(1).credentialConfigured);
        QVERIFY(d.visibleTexts().contains(QStringLiteral("Dana Lee")));
        // Dropping the password would leave 2 items, and storing it again under a new reference
        // would leave 4.
        QCOMPARE(test::secretServiceItemsWith(kService), 3);
        QVERIFY(diskMatchesScreen(d));

        // The project moves to the local file, confirmed with the risk box ticked. An existing
        // project's settings end with its danger zone.
        d.click(QStringLiteral("project-settings-button"));
        QVERIFY(d.require(QStringLiteral("delete-project-from-settings")));
        d.click(QStringLiteral("project-storage-local"));
        // The first save does not move anything yet; it leads to the risk confirmation, whose own
        // save button stays disabled until the box is ticked. The second save starts the move.
        d.click(QStringLiteral("save-modal"));
        d.require(QStringLiteral("accept-local-password-risk"));
        QVERIFY(!d.require(QStringLiteral("save-modal"))->isEnabled());
        d.click(QStringLiteral("accept-local-password-risk"));
        d.click(QStringLiteral("save-modal"));
        // Waits for the message, not for the dialog to close, because the checks that follow read
        // the local file once without polling. The move must be complete when this text appears.
        QVERIFY(d.waitUntil(
            [&] { return state.message() == QStringLiteral("Password storage has been updated."); }));
        QCOMPARE(state.projectOrNull()->passwordStoragePreference(),
                 ProjectPasswordStoragePreference::local);
        QVERIFY(diskMatchesScreen(d));
        const QJsonObject moved = localPasswords(d);
        QCOMPARE(moved.size(), 3);
        // The passwords sit in the file under the same references the accounts had before the
        // move, so the earlier copy can look them up. The renamed Director still maps to
        // "Director-pw!", since the password was built from the role.
        for (const WorkspaceAccount &account : accounts)
            QCOMPARE(moved.value(*account.secretRef).toString(), account.role + QStringLiteral("-pw!"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(passwordFile(d)).constData(), &status), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for group or others. The unsigned literal matches the type of st_mode, as
        // QCOMPARE wants both sides alike.
        QCOMPARE(status.st_mode & 0777, 0600u);
        // The move must also clear the keyring; a copy left behind would show up here.
        QCOMPARE(test::secretServiceItemsWith(kService), 0);

        // The template goes through its operation, then an account with its confirmation.
        state.editing()->deleteScenarioById(state.projectOrNull()->scenarios().first().id);
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        QVERIFY(state.projectOrNull()->scenarios().isEmpty());
        QVERIFY(diskMatchesScreen(d));
        d.click(QStringLiteral("delete-account-") + accounts.at(0).id);
        QVERIFY(d.visibleTexts().contains(QStringLiteral("Reviewer")));
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        QCOMPARE(state.projectOrNull()->accounts().size(), 2);
        QVERIFY(!d.find(QStringLiteral("account-row-") + accounts.at(0).id));
        QVERIFY(diskMatchesScreen(d));
        // Polled, because the password may leave the file a little after the catalog has been
        // saved. The check for the deleted account's reference makes sure that the right entry
        // went.
        QVERIFY(d.waitUntil([&] { return localPasswords(d).size() == 2; }));
        QVERIFY(!localPasswords(d).contains(*accounts.at(0).secretRef));
    }

    void aRefusedPasswordWriteChangesNothing() {
        WorkspaceEnvironment environment{QStringLiteral("environment-1"), QStringLiteral("Demo"),
                                         EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                                         QStringLiteral("/login")};
        WorkspaceCatalogSnapshot catalog;
        // With the storage choice already in the catalog, the test can go straight to the accounts
        // page, and the new password is sent to the store that refuses it.
        catalog.defaultPasswordStorage = PasswordStorageMode::system;
        catalog.projects = {WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Harbour"),
                                             QString(), {environment}, {}, {})};
        const std::string text = catalog.toJson().dump(2);
        auto store = std::make_shared<FaultableSecureStore>();
        store->failWrites = true;
        UiDriver::Options options;
        options.secureStore = store;
        options.catalogBytes = QByteArray::fromStdString(text);
        UiDriver d(options);
        WorkspaceScreenState &state = *d.root().screenState;
        QVERIFY(d.waitUntil([&] { return state.loaded(); }));
        // Read after loading has finished, so that the comparison at the end covers the refused
        // save alone. It is byte for byte, stricter than diskMatchesScreen.
        const QByteArray before = readFile(d.catalogFile());
        const int itemsBefore = test::secretServiceItemsWith(kService);
        // Must be set up before the click that causes the warning. The test also fails if the
        // warning never comes. The end of the text is the message thrown by
        // FaultableSecureStore::write, so the two have to change together.
        QTest::ignoreMessage(QtWarningMsg, "An account password could not be stored: the secure "
                                           "store refused the write");

        d.click(QStringLiteral("nav-accounts"));
        d.click(QStringLiteral("new-account-button"));
        for (const char *key : {"account-department-field", "account-role-field",
                                "account-display-name-field", "account-username-field"})
            d.typeText(QString::fromLatin1(key), QStringLiteral("Auditor"));
        d.typeText(QStringLiteral("account-password-field"), QStringLiteral("secret"));
        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitUntil([&] {
            return state.message()
                   == QStringLiteral("The password could not be saved. Existing passwords and "
                                     "project settings were not changed.");
        }));
        QVERIFY(state.projectOrNull()->accounts().isEmpty());
        // There is no event to wait for when nothing should happen. The pause keeps the event loop
        // running, so a late write to the catalog or keyring has time to land and be caught by the
        // two comparisons below.
        QTest::qWait(200);
        QCOMPARE(readFile(d.catalogFile()), before);
        QCOMPARE(test::secretServiceItemsWith(kService), itemsBefore);
    }
};

// Creates the application object with GUI support, which the real window needs.
QTEST_MAIN(WorkspaceEditingTest)
#include "workspace_editing_test.moc"
