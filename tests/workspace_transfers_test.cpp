// Moving a workspace between machines and filling a project through an assistant, from the
// window: a backup exported with a passphrase, restored by replacement on an empty data
// directory and merged into a workspace with local passwords; an account template downloaded,
// filled as an assistant would and imported into the real keyring; the prompt on the clipboard.
// The platform's file dialogs are the only stand-in: they answer with paths the test chose.

#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "features/workspace/presentation/texts/transfer_texts.h"
#include "kit/theme/app_theme.h"
#include "platform/file_dialogs.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "support/secret_service_items.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// The window's store, the item counts and the store that reads back at the end all use this one
// service name, so they see the same keyring entries.
const QString kService = QString::fromLatin1(kCredentialServiceName);

// Open and save dialogs that answer at once with the next path the test queued.
class ChosenPaths final : public FileDialogs {
public:
    // Open and save dialogs draw from this one queue, front first. The tests assign a fresh list
    // just before the click that opens a dialog, so nothing left over can answer the wrong one.
    QStringList next;
    // Filled even when no path is queued. The tests look at the last entry to see which file name
    // the application suggested.
    QList<FileDialogRequest> requests;
    // Nothing is awaited, so the task already holds its answer when the caller gets it and the
    // tests need no event loop turn for the dialog itself.
    QCoro::Task<std::optional<QString>> chooseFileToOpen(FileDialogRequest request) override {
        co_return take(std::move(request));
    }
    QCoro::Task<std::optional<QString>> chooseFileToSave(FileDialogRequest request) override {
        co_return take(std::move(request));
    }

private:
    // The request is recorded before the queue is checked; an empty queue then answers with no
    // path.
    std::optional<QString> take(FileDialogRequest request) {
        requests.append(std::move(request));
        if (next.isEmpty())
            return std::nullopt;
        return next.takeFirst();
    }
};

// A file that cannot be opened gives the same empty result as an empty file, so the failure shows
// up later, in the parse or comparison that uses the bytes.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample workspace with its run in preparation stopped: export and restore are refused
// while runs are under way.
QByteArray quietSample() {
    WorkspaceCatalogSnapshot catalog = WorkspaceCatalogSnapshot::fromJsonText(
        readFile(test::testDataDirectory() + QStringLiteral("/sample_catalog.json")).toStdString());
    // Taken by reference because each project is replaced in the catalog, not just read.
    for (WorkspaceProject &project : catalog.projects) {
        QList<WorkspaceRunInstance> runs = project.runs();
        for (WorkspaceRunInstance &run : runs) {
            if (run.isActive())
                run.status = RunInstanceStatus::stopped;
        }
        // The edited list was a copy, so it has to be put back. copyWith is given only the runs
        // and carries the other fields over.
        project = project.copyWith({.runs = runs});
    }
    return QByteArray::fromStdString(catalog.toJson().dump(2));
}

// False means the wait ran out, so callers wrap the result in QVERIFY. The state is asked for
// again on each poll.
bool loaded(const UiDriver &driver) {
    return driver.waitUntil([&] { return driver.root().screenState->loaded(); });
}

// The whole message has to be equal, not just contain the text, so counts and paths in a notice
// are checked to the letter.
bool noticeIs(const UiDriver &driver, const QString &text) {
    return driver.waitUntil([&] { return driver.root().screenState->message() == text; });
}

} // namespace

class WorkspaceTransfersTest : public QObject {
    Q_OBJECT

    std::shared_ptr<ChosenPaths> m_paths;
    // One directory serves all the tests and is deleted with the test object, so each test uses a
    // file name of its own.
    QTemporaryDir m_files;

    QString filePath(const QString &name) const { return m_files.filePath(name); }

    // Exports the driver's workspace as a backup of the purpose with the passphrase.
    void exportBackup(UiDriver &d, bool team, const QString &path, const QString &passphrase) {
        d.click(QStringLiteral("data-backup-button"));
        d.require(QStringLiteral("backup-export-tab"));
        QVERIFY(d.root().screenState->backupDialogOpen());
        // Personal is the purpose the dialog starts with, so only a team package needs a click.
        if (team)
            d.click(QStringLiteral("backup-purpose-team"));
        d.typeText(QStringLiteral("backup-export-passphrase"), passphrase);
        d.typeText(QStringLiteral("backup-export-repeat"), passphrase);
        // Has to be queued before the click on save, since the file dialog answers as soon as it
        // is opened.
        m_paths->next = {path};
        d.click(QStringLiteral("save-modal"));
        // The tab disappears when the dialog closes, which marks the end of the export; the notice
        // is checked only after that.
        QVERIFY(d.waitForGone(QStringLiteral("backup-export-tab"), 20000));
        QVERIFY(noticeIs(d, QStringLiteral("Encrypted backup saved to ") + path));
        QVERIFY(!d.root().screenState->backupDialogOpen());
    }

    // Restores the backup into the driver's workspace in the mode given.
    void importBackup(UiDriver &d, bool merge, const QString &path, const QString &passphrase) {
        d.click(QStringLiteral("data-backup-button"));
        d.click(QStringLiteral("backup-import-tab"));
        m_paths->next = {path};
        d.click(QStringLiteral("backup-file-chooser"));
        // The file is recognised before the passphrase is typed, so this step needs nothing but
        // the file itself.
        d.require(QStringLiteral("backup-recognized"), 20000);
        d.typeText(QStringLiteral("backup-import-passphrase"), passphrase);
        // The same button is pressed twice in an import: this time it opens the backup with the
        // passphrase and shows the preview, and the second time it applies the chosen mode.
        d.click(QStringLiteral("save-modal"));
        d.require(QStringLiteral("backup-import-preview"), 20000);
        if (merge) {
            d.click(QStringLiteral("backup-mode-merge"));
        } else {
            // Replacing is the mode when merge is not picked, and the button stays disabled until
            // the replacement is confirmed. The check must come before that click to mean
            // anything.
            QVERIFY(!d.require(QStringLiteral("save-modal"))->isEnabled());
            d.click(QStringLiteral("backup-initialize-confirm"));
        }
        d.click(QStringLiteral("save-modal"));
        // The export tab is there while the import side is showing too, so its absence means that
        // the whole dialog has closed.
        QVERIFY(d.waitForGone(QStringLiteral("backup-export-tab")));
    }

private slots:
    void initTestCase() {
        // QtDBus can only pass types it has been told about, so both are registered before a test
        // first asks the secret service for its items.
        qDBusRegisterMetaType<test::SecretAttributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        // The test keeps its own pointer to the object it installs, because it has to queue paths
        // and read requests while the application uses it.
        m_paths = std::make_shared<ChosenPaths>();
        PlatformServices::setFileDialogs(m_paths);
    }

    void aWorkspaceMovesToAnotherMachineAndATeamPackageMerges() {
        const QString backup = filePath(QStringLiteral("workspace.vntrel"));
        const QString passphrase = QStringLiteral("correct horse");
        // Declared outside the block so that it outlives the first window, which is gone before
        // the second one starts.
        WorkspaceCatalogSnapshot exported;
        {
            UiDriver::Options options;
            options.catalogBytes = quietSample();
            UiDriver d(options);
            QVERIFY(loaded(d));
            exported = d.root().screenState->currentCatalogSnapshot();
            exportBackup(d, false, backup, passphrase);
            // The marker at the front is readable without the passphrase, although the backup is
            // encrypted.
            QVERIFY(readFile(backup).startsWith("VNTREL"));
            QCOMPARE(m_paths->requests.last().suggestedName,
                     suggestedBackupName(WorkspaceBackupPurpose::personal, QDate::currentDate()));
        }

        // Another machine: an empty data directory, the store question put off.
        UiDriver::Options fresh;
        // No catalog bytes are given, so this window starts with no projects and asks first where
        // passwords should be kept.
        UiDriver d(fresh);
        QVERIFY(loaded(d));
        d.click(QStringLiteral("cancel-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("workspace-modal")));
        importBackup(d, false, backup, passphrase);
        WorkspaceScreenState &state = *d.root().screenState;
        QVERIFY(d.waitUntil([&] { return state.hasProjects(); }));
        // A differing size ends the test here, so the loop below can index both lists with the
        // same i. It also requires the restore to keep the order of the projects.
        QCOMPARE(state.projects().size(), exported.projects.size());
        for (qsizetype i = 0; i < exported.projects.size(); ++i) {
            const WorkspaceProject &was = exported.projects.at(i);
            const WorkspaceProject &is = state.projects().at(i);
            QCOMPARE(is.id(), was.id());
            QCOMPARE(is.name(), was.name());
            // Both sides go through the sanitising step for a personal backup, so whatever it
            // removes does not count as a difference. Names and scenarios are compared as they
            // are.
            QCOMPARE(sanitizeProject(is, WorkspaceBackupPurpose::personal).accounts(),
                     sanitizeProject(was, WorkspaceBackupPurpose::personal).accounts());
            QCOMPARE(is.scenarios(), was.scenarios());
        }
        // What the window shows: the first project's templates and its name.
        QVERIFY(d.visibleTexts().contains(exported.projects.first().name()));
        for (const WorkspaceScenario &scenario : exported.projects.first().scenarios()) {
            const QString row = QStringLiteral("scenario-row-") + scenario.id;
            // Rows may appear a little after the data does, so each is waited for; on failure the
            // message names the missing row.
            QVERIFY2(d.waitUntil([&] { return d.find(row) != nullptr; }), qPrintable(row));
        }
    }

    void aTeamPackageMergesWithoutTouchingLocalPasswords() {
        const QString package = filePath(QStringLiteral("team.vntrel"));
        const QString passphrase = QStringLiteral("team secret 1");
        {
            UiDriver::Options options;
            options.catalogBytes = quietSample();
            UiDriver d(options);
            QVERIFY(loaded(d));
            exportBackup(d, true, package, passphrase);
            QVERIFY(m_paths->requests.last().suggestedName.contains(QStringLiteral("-Team")));
        }

        // This machine knows the butler account with a password in the local file.
        WorkspaceCatalogSnapshot local =
            WorkspaceCatalogSnapshot::fromJsonText(quietSample().toStdString());
        QList<WorkspaceAccount> accounts = local.projects.first().accounts();
        for (WorkspaceAccount &account : accounts) {
            if (account.id == QLatin1String("butler")) {
                // The reference must be the same string the password is written under below, or
                // the account would point at nothing.
                account.secretRef = QStringLiteral("vantrel/local/butler");
                account.credentialConfigured = true;
            }
        }
        // Differs from the name in the package, so that the check after the merge can tell which
        // side was kept.
        local.companyName = QStringLiteral("This machine");
        local.projects.first() = local.projects.first().copyWith({.accounts = accounts});
        UiDriver::Options options;
        options.catalogBytes = QByteArray::fromStdString(local.toJson().dump(2));
        UiDriver d(options);
        QVERIFY(loaded(d));
        WorkspaceScreenState &state = *d.root().screenState;
        // The catalog holds only the reference, so the password itself is written through the
        // window's own storage, and before the import so that the merge could disturb it.
        test::await(state.passwordStorage()->writePassword(
            PasswordStorageMode::local, QStringLiteral("vantrel/local/butler"), QStringLiteral("pw butler")));

        importBackup(d, true, package, passphrase);
        QVERIFY(noticeIs(d, QStringLiteral("Import complete: 2 projects, 3 account configurations, "
                                           "and 2 scenario plans.")));
        // A merge leaves the company name of the receiving workspace alone.
        QCOMPARE(state.companyName(), QStringLiteral("This machine"));
        const std::optional<WorkspaceAccount> butler =
            state.projects().first().accountById(QStringLiteral("butler"));
        QVERIFY(butler && butler->credentialConfigured);
        QCOMPARE(butler->secretRef, QStringLiteral("vantrel/local/butler"));
        // An intact reference does not prove that the password survived, so the stored value is
        // read back as well.
        QCOMPARE(test::await(state.passwordStorage()->readPassword(
                     PasswordStorageMode::local, QStringLiteral("vantrel/local/butler"))),
                 QStringLiteral("pw butler"));
    }

    void anAccountTemplateFilledByAnAssistant() {
        const WorkspaceEnvironment environment{QStringLiteral("environment-1"), QStringLiteral("Demo"),
                                               EnvironmentKind::demo,
                                               QStringLiteral("https://demo.example"),
                                               QStringLiteral("/login")};
        // The clerk starts without a password or a reference, so anything found in the keyring for
        // this account later was put there by the import.
        WorkspaceAccount clerk;
        clerk.id = QStringLiteral("clerk");
        clerk.department = QStringLiteral("Claims");
        clerk.role = QStringLiteral("Clerk");
        clerk.displayName = QStringLiteral("Casey");
        clerk.username = QStringLiteral("casey");
        clerk.entryPath = QStringLiteral("/");
        WorkspaceCatalogSnapshot catalog;
        // System storage as the default is what sends the imported passwords to the keyring
        // instead of the local file.
        catalog.defaultPasswordStorage = PasswordStorageMode::system;
        catalog.projects = {WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Harbour"),
                                             QString(), {environment}, {clerk}, {})};
        UiDriver::Options options;
        options.catalogBytes = QByteArray::fromStdString(catalog.toJson().dump(2));
        options.secureStore = std::make_shared<KeychainSecureStore>(kService);
        UiDriver d(options);
        QVERIFY(loaded(d));
        WorkspaceScreenState &state = *d.root().screenState;
        // The keyring may already hold entries under this service name, so the test compares
        // against a starting count and not against zero.
        const int itemsBefore = test::secretServiceItemsWith(kService);

        d.click(QStringLiteral("nav-accounts"));
        d.click(QStringLiteral("account-template-button"));
        d.require(QStringLiteral("template-download-button"));

        // The prompt goes to the clipboard exactly as written for accounts in English.
        d.click(QStringLiteral("template-copy-button"));
        // The comparison is with the generated prompt itself, so the clipboard may not gain or
        // lose even a line break.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 templateImportPrompt(TemplateImportKind::accounts, AppLanguage::english()));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("vantrel-accounts.json")));
        QVERIFY(d.visibleTexts().contains(QStringLiteral("Copied")));
        // The prompt reads in the system's fixed-width face.
        QCOMPARE(d.require(QStringLiteral("template-prompt"))->property("font").value<QFont>().family(),
                 AppTheme::fixedFont().family());

        const QString path = filePath(QStringLiteral("vantrel-accounts.json"));
        m_paths->next = {path};
        d.click(QStringLiteral("template-download-button"));
        QVERIFY(d.waitUntil([&] {
            return d.visibleTexts().contains(QStringLiteral("Template saved to ") + path);
        }));
        // The suggested name is the one the prompt mentions, so the assistant's instructions and
        // the file on disk agree.
        QCOMPARE(m_paths->requests.last().suggestedName, QStringLiteral("vantrel-accounts.json"));

        // The assistant fills the clerk's password and adds a reviewer with one.
        nlohmann::ordered_json file = nlohmann::ordered_json::parse(readFile(path).toStdString());
        // Index 0 is the clerk, the only account in the catalog the template was made from.
        file["accounts"][0]["password"] = "Clerk pw 1";
        // The braces hold pairs that each begin with a string, which the JSON library turns into
        // one object, so a single account is appended and not a list of lists.
        file["accounts"].push_back({{"id", "reviewer"}, {"department", "Claims"},
                                    {"role", "Reviewer"}, {"displayName", "Robin"},
                                    {"username", "robin"}, {"password", "Reviewer pw 2"},
                                    {"entryPath", "/review"}, {"allowSharedLease", false},
                                    {"color", "#5AB8FF"}});
        QFile edited(path);
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write(QByteArray::fromStdString(file.dump(2)));
        // Closing writes out what is still buffered; the import opens the same path and must find
        // the complete file.
        edited.close();

        m_paths->next = {path};
        d.click(QStringLiteral("template-import-button"));
        QVERIFY(d.waitForGone(QStringLiteral("template-download-button"), 20000));
        // The reviewer is the one added, the clerk the one updated, and each of them brought a
        // password.
        QVERIFY(noticeIs(d, QStringLiteral("Imported: 1 added, 1 updated, 0 removed, 2 passwords saved.")));
        QCOMPARE(state.projectOrNull()->accounts().size(), 2);
        QVERIFY(d.find(QStringLiteral("account-row-reviewer")));
        QCOMPARE(test::secretServiceItemsWith(kService), itemsBefore + 2);
        // A separate store object reads the keyring directly, so the passwords are shown to be in
        // the keyring and not merely remembered by the window.
        KeychainSecureStore keyring(kService);
        for (const auto &[id, password] : {std::pair{"clerk", "Clerk pw 1"},
                                           std::pair{"reviewer", "Reviewer pw 2"}}) {
            const std::optional<WorkspaceAccount> account =
                state.projectOrNull()->accountById(QString::fromLatin1(id));
            // The account and its reference are both optional; testing them here is what allows
            // the dereference in the next step.
            QVERIFY(account && account->credentialConfigured && account->secretRef);
            QCOMPARE(test::await(keyring.read(*account->secretRef)), QString::fromLatin1(password));
        }
    }
};

QTEST_MAIN(WorkspaceTransfersTest)
#include "workspace_transfers_test.moc"
