// Data in and out of the workspace: applying a restored backup (replace or merge), and the
// account and demo template imports with their refusals, passwords and cross-project question.
// The screen state is the real one over a catalog in a temporary directory; the dialogs are
// scripted, template files come from memory, and the system store is one in memory that can be
// told to refuse writes.

#include "features/workspace/presentation/screen/workspace_screen_state.h"

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/data/templates/workspace_account_template.h"
#include "features/workspace/data/templates/workspace_scenario_template.h"
#include "features/workspace/presentation/drafts/backup_dialog_draft.h"
#include "features/workspace/presentation/screen/transfers_controller.h"
#include "features/workspace/presentation/texts/transfer_texts.h"
#include "kit/l10n/l10n_scope.h"
#include "platform/file_dialogs.h"
#include "platform/platform_services.h"
#include "support/fake_browser_runner.h"
#include "support/memory_secure_store.h"
#include "support/one_path_file_dialogs.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <QStorageInfo>
#include <QTest>

#include <sys/mount.h>

#include <nlohmann/json.hpp>

using namespace vantrel;

namespace {

// A system store whose writes can be refused: all of them, or only the one of a number.
class RefusingSecureStore : public test::MemorySecureStore {
public:
    bool refuseWrites = false;
    int refusedWrite = 0; // counted from 1 after the fixture's own writes; 0: none
    int writes = 0;
    QCoro::Task<void> write(QString key, QString value) override {
        // The count goes up before the test, so a refused write is counted as well. With
        // refusedWrite at 2 the first write goes through, the second throws and the third goes
        // through again, which leaves room for an import to put back what it wrote.
        ++writes;
        if (refuseWrites || writes == refusedWrite)
            throw std::runtime_error("refused");
        co_await test::MemorySecureStore::write(key, value);
    }
};

// A tmpfs of the size mounted on a folder for as long as it lives.
class SmallTmpfs {
public:
    SmallTmpfs(const QString &folder, const QByteArray &size)
        : m_folder(folder.toLocal8Bit()) {
        // Mounting needs a privilege that an ordinary test run may lack. The outcome is kept
        // instead of thrown, so that the test can skip itself, and the destructor unmounts just
        // what was mounted here.
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0,
                            QByteArray("size=" + size + ",mode=0700").constData()) == 0;
    }
    ~SmallTmpfs() {
        // A lazy unmount takes the folder out of the tree at once, even while a file on it is
        // still open, so that the temporary directory around it can be removed.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Template files held in memory: the next file to open, and what was saved.
class MemoryTemplateFiles : public WorkspaceTemplateFileGateway {
public:
    // The text is not used up by opening: a test can run the same import again without setting it
    // a second time, and a new text replaces it for the next one.
    std::optional<QString> nextText;
    int opened = 0;
    QStringList savedNames;
    QStringList savedTexts;
    QCoro::Task<std::optional<QString>> save(QString text, QString suggestedName) override {
        savedNames.append(suggestedName);
        savedTexts.append(text);
        // Answers with a made-up path below /chosen/ and writes nothing to disk; tests compare the
        // name and the text kept above.
        co_return QStringLiteral("/chosen/") + suggestedName;
    }
    QCoro::Task<std::optional<WorkspaceTemplateDocument>> open() override {
        // Counted before the text is looked at, so a test can tell an import that was refused
        // before any file was asked for from one that got no file.
        ++opened;
        if (!nextText)
            co_return std::nullopt;
        co_return WorkspaceTemplateDocument{QStringLiteral("file.json"), *nextText};
    }
};

// For the id a1 this gives the display name "Name a1" and, with a password, the reference
// vantrel/p/a1. The prefix is the same for every project, so b1 of project q is found under
// vantrel/p/b1. Just the reference is set here; init writes the passwords themselves into the
// stores.
WorkspaceAccount account(const QString &id, bool withPassword) {
    WorkspaceAccount result;
    result.id = id;
    result.role = QStringLiteral("Role ") + id;
    result.displayName = QStringLiteral("Name ") + id;
    result.department = QStringLiteral("Dept");
    result.entryPath = QStringLiteral("/");
    result.username = QStringLiteral("user-") + id;
    if (withPassword) {
        result.credentialConfigured = true;
        result.secretRef = QStringLiteral("vantrel/p/") + id;
    }
    return result;
}

// The id review becomes the name "Template review", which a later test expects to find on a run
// whose template has been removed. The account ids are taken as given, so the caller has to name
// accounts of the same project.
WorkspaceScenario scenario(const QString &id, const QStringList &accountIds) {
    WorkspaceScenario result;
    result.id = id;
    result.name = QStringLiteral("Template ") + id;
    result.estimatedMinutes = 10;
    for (const QString &accountId : accountIds)
        result.roles.append({accountId, true, std::nullopt});
    return result;
}

WorkspaceRunInstance run(const QString &id, const QString &scenarioId, RunInstanceStatus status) {
    WorkspaceRunInstance result;
    result.id = id;
    result.scenarioId = scenarioId;
    result.environmentId = QStringLiteral("env");
    result.accountIds = {QStringLiteral("a1")};
    result.status = status;
    // A fixed start time keeps two catalogs built from the same arguments equal, which the
    // snapshot comparisons rely on.
    result.startedAt = *WorkspaceDateTime::parse(QStringLiteral("2026-08-13T09:30:00.000"));
    return result;
}

const WorkspaceEnvironment kEnvironment{
    QStringLiteral("env"), QStringLiteral("Demo"), EnvironmentKind::demo,
    QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("/login")};

// Project p (system store): a1 and a2 with passwords, a3 without; template review uses a1 and
// a2. Project q (local store): b1 with a password.
WorkspaceCatalogSnapshot localCatalog() {
    WorkspaceCatalogSnapshot result;
    result.companyName = QStringLiteral("Local company");
    result.defaultPasswordStorage = PasswordStorageMode::system;
    // Project p comes first, and projectP relies on that place. Its one run is stopped, so it does
    // not stand in the way of an import, yet it still refers to the template review.
    result.projects.append(WorkspaceProject(
        QStringLiteral("p"), QStringLiteral("Project P"), QString(), {kEnvironment},
        {account(QStringLiteral("a1"), true), account(QStringLiteral("a2"), true),
         account(QStringLiteral("a3"), false)},
        {scenario(QStringLiteral("review"), {QStringLiteral("a1"), QStringLiteral("a2")})},
        kEnvironment.id, ProjectPasswordStoragePreference::followGlobal,
        {run(QStringLiteral("old-run"), QStringLiteral("review"), RunInstanceStatus::stopped)}));
    result.projects.append(
        WorkspaceProject(QStringLiteral("q"), QStringLiteral("Project Q"), QString(),
                         {kEnvironment}, {account(QStringLiteral("b1"), true)}, {}, kEnvironment.id,
                         ProjectPasswordStoragePreference::local, {}));
    return result;
}

using ProjectEdit = std::function<void(QList<WorkspaceEnvironment> &, QList<WorkspaceAccount> &)>;

// A backup of another machine: project q with one more account, and a new project r; q's
// environments and accounts edited when an edit is given.
WorkspaceBackupPayload backupPayload(WorkspaceBackupPurpose purpose, const QString &locale,
                                     const ProjectEdit &editQ = {}) {
    // What comes out has 2 projects, 3 accounts (b1, b2 and c1) and 1 template, the numbers that
    // the import notices are compared with. Project q and account b1 share their ids with the
    // local catalog, so a merge has to match them, while b2 and r are new to it.
    WorkspaceCatalogSnapshot source;
    source.companyName = QStringLiteral("Other company");
    source.defaultPasswordStorage = PasswordStorageMode::local;
    QList<WorkspaceEnvironment> environments{kEnvironment};
    QList<WorkspaceAccount> accounts{account(QStringLiteral("b1"), true),
                                     account(QStringLiteral("b2"), true)};
    // The edit gets the plain lists before the project is built from them, so a test row can
    // change an address or add an environment without taking a finished project apart.
    if (editQ)
        editQ(environments, accounts);
    source.projects.append(WorkspaceProject(
        QStringLiteral("q"), QStringLiteral("Project Q (restored)"), QString(), environments,
        accounts, {scenario(QStringLiteral("demo"), {QStringLiteral("b1"), QStringLiteral("b2")})},
        kEnvironment.id, ProjectPasswordStoragePreference::followGlobal, {}));
    source.projects.append(
        WorkspaceProject(QStringLiteral("r"), QStringLiteral("Project R"), QString(),
                         {kEnvironment}, {account(QStringLiteral("c1"), false)}, {},
                         kEnvironment.id, ProjectPasswordStoragePreference::followGlobal, {}));
    return WorkspaceBackupPayload::create(source, locale, purpose);
}

// The account template of project p, its entries changed as an assistant would.
QString accountTemplate(const QString &projectId,
                        const std::function<void(nlohmann::ordered_json &)> &edit) {
    // The file is made by the real codec from a fresh project p and then changed as JSON, so the
    // tests follow the codec's format. The entries keep the project's order: index 0 is a1, 1 is
    // a2 and 2 is a3.
    WorkspaceProject project = localCatalog().projects.first();
    nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(WorkspaceAccountTemplateCodec::encode(project).toStdString());
    // Any id but that of the selected project makes this a file of another project, which the
    // import asks about before it goes on.
    json["project"]["id"] = projectId.toStdString();
    // The edit works on the array inside the document, so changed, added and erased entries all
    // end up in the text returned below.
    edit(json["accounts"]);
    return QString::fromStdString(json.dump(2));
}

// The id serves as display name and user name as well. A test that wants an existing account to
// keep its name therefore has to set displayName itself.
nlohmann::ordered_json accountEntry(const char *id, const char *password) {
    return {{"id", id},          {"department", "Dept"},     {"role", "Role"},
            {"displayName", id}, {"username", id},           {"password", password},
            {"entryPath", "/"},  {"allowSharedLease", false}};
}

// A restore request as a named value: g++ 12 destroys braced coroutine arguments twice.
WorkspaceBackupImportRequest importRequest(const WorkspaceBackupPayload &payload,
                                           WorkspaceBackupImportMode mode) {
    WorkspaceBackupImportRequest request;
    request.payload = payload;
    request.mode = mode;
    return request;
}

// The processor time this thread has used, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds both become milliseconds: 1 s and 500,000,000 ns give 1000 + 500 =
    // 1500. Time spent waiting in the event loop and time used by worker threads do not count,
    // which is what makes the figure fit for comparing the two ways of working.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Watches the interface thread while work runs: the processor time it used, and the longest
// gap between two ticks of a 5 ms timer.
class ThreadWatch {
public:
    // The timer belongs to the thread that makes the watch and ticks just while that thread runs
    // its event loop, so the watch has to be created on the interface thread.
    ThreadWatch() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // A tick that is due after 5 ms but arrives after 80 ms records a gap of 80 ms: the
            // event loop was held up in between. A gap counts once a tick has ended it.
            m_longestGapMs = std::max(m_longestGapMs, double(m_sinceTick.nsecsElapsed()) / 1e6);
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_timer.start();
        // Read last, so that setting up the timer is not charged to the work being watched.
        m_cpuAtStart = threadCpuMs();
    }
    double cpuMs() const { return threadCpuMs() - m_cpuAtStart; }
    double longestGapMs() const { return m_longestGapMs; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_cpuAtStart = 0;
    double m_longestGapMs = 0;
};

// A large workspace: 20 projects of 200 accounts, 200 templates and 1,000 runs with notes.
WorkspaceCatalogSnapshot largeCatalog() {
    // Built on top of the local catalog, so project q is still there for start to select, and the
    // result has 22 projects in all.
    WorkspaceCatalogSnapshot catalog = localCatalog();
    for (int p = 0; p < 20; ++p) {
        QList<WorkspaceAccount> accounts;
        QList<WorkspaceScenario> scenarios;
        QList<WorkspaceRunInstance> runs;
        for (int i = 0; i < 200; ++i) {
            accounts.append(account(QStringLiteral("acc-%1").arg(i), false));
            // Template i uses account i and the next one, and the remainder closes the ring:
            // sc-199 uses acc-199 and acc-0, so no template names an account that does not exist.
            scenarios.append(
                scenario(QStringLiteral("sc-%1").arg(i),
                         {accounts.last().id, QStringLiteral("acc-%1").arg((i + 1) % 200)}));
        }
        for (int i = 0; i < 1000; ++i) {
            // The remainder spreads 1,000 runs over 200 templates, five for each: sc-0 gets run-0,
            // run-200, run-400, run-600 and run-800. They are stopped, because a running one would
            // block the restore.
            WorkspaceRunInstance item =
                run(QStringLiteral("run-%1").arg(i), QStringLiteral("sc-%1").arg(i % 200),
                    RunInstanceStatus::stopped);
            item.notes = QStringLiteral("## Notes\n- the client asked about exports and the "
                                        "audit log; follow up next week.\n")
                             .repeated(4);
            runs.append(item);
        }
        catalog.projects.append(
            WorkspaceProject(QStringLiteral("big-%1").arg(p), QStringLiteral("Big %1").arg(p),
                             QString(), {kEnvironment}, accounts, scenarios, kEnvironment.id,
                             ProjectPasswordStoragePreference::followGlobal, runs));
    }
    return catalog;
}

// The error value the call raised as E, or none when it returned.
template <typename E> std::optional<int> errorOf(const std::function<void()> &call) {
    // An exception of another type is not caught and goes on to the test, so an unexpected failure
    // cannot pass for the expected refusal. The value is returned as an int so that it can be
    // compared with a cast enum value.
    try {
        call();
    } catch (const E &error) {
        return int(error.error());
    }
    return std::nullopt;
}

} // namespace

// Lets a test table hold a function as a column: addColumn and QFETCH need the type to be known to
// the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ProjectEdit)

class TransfersControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_support;
    // Held by the test as well as by the screen, like the stores and files below, so that a test
    // can answer a question or look at what was stored while the screen is at work.
    std::shared_ptr<test::ScriptedDialogs> m_dialogs;
    std::shared_ptr<RefusingSecureStore> m_secureStore;
    std::shared_ptr<WorkspaceLocalPasswordStore> m_localStore;
    std::shared_ptr<MemoryTemplateFiles> m_accountFiles;
    std::shared_ptr<MemoryTemplateFiles> m_scenarioFiles;
    std::shared_ptr<test::FakeBrowserRunner> m_runner;
    std::unique_ptr<L10n> m_l10n;
    // Declared last and therefore destroyed first. It is given the language object as a bare
    // pointer, so that object has to outlive it.
    std::unique_ptr<WorkspaceScreenState> m_state;

    // A new screen over the catalog, with project q selected.
    void start(const WorkspaceCatalogSnapshot &catalog) {
        // The old screen goes before the file beneath it is rewritten. A test may call start again
        // with another catalog; the passwords in the two stores stay as they are.
        m_state.reset();
        const QString support = m_support->path();
        // The catalog goes through the real file and is loaded from there, so the screen begins
        // with what a real start would read and not with the object passed in.
        test::await(WorkspaceCatalogStore([support] { return support; }).save(catalog));
        WorkspaceScreenState::Collaborators collaborators;
        collaborators.catalogStore = WorkspaceCatalogStore([support] { return support; });
        collaborators.dialogs = m_dialogs;
        collaborators.browserRunner = m_runner;
        // The credential store wraps the refusing store, so a refusal set on m_secureStore reaches
        // the import through the same layers as a real one. The local store is the real one,
        // working in the temporary directory.
        collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<WorkspaceCredentialStore>(m_secureStore), m_localStore);
        collaborators.l10n = m_l10n.get();
        collaborators.files = {nullptr, m_accountFiles, m_scenarioFiles};
        m_state = std::make_unique<WorkspaceScreenState>(std::move(collaborators));
        test::await(m_state->loadCatalog());
        // Possible just after loading, since the project has to be in the list before it can be
        // selected. Tests about project p select it themselves afterwards.
        m_state->selectProjectById(QStringLiteral("q"));
    }

    QString dataDirectory() const { return m_support->path() + QStringLiteral("/Vantrel"); }
    QString catalogPath() const {
        return dataDirectory() + QStringLiteral("/workspace-catalog.json");
    }
    QString recoveryPath() const {
        return dataDirectory() + QStringLiteral("/workspace-catalog.before-import.json");
    }
    // A file that is missing or cannot be opened gives an empty array instead of a failure. A
    // comparison of before and after then also holds for a file that was absent both times.
    static QByteArray bytesOf(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads the file on disk, not the screen's state. Comparing this with currentCatalogSnapshot
    // shows that what the screen holds has also been saved.
    WorkspaceCatalogSnapshot savedCatalog() const {
        return WorkspaceCatalogStore::parse(bytesOf(catalogPath()));
    }
    TransfersController &transfers() { return *m_state->transfers(); }
    std::optional<QString> localPassword(const QString &reference) {
        return test::await(m_localStore->read(reference));
    }
    // A folder where the catalog file belongs makes every save fail.
    void failSaves() {
        // The file has to go first, because mkpath cannot make a folder where a file lies. From
        // here on bytesOf gives an empty array for the catalog and savedCatalog has nothing to
        // parse.
        QFile::remove(catalogPath());
        QVERIFY(QDir().mkpath(catalogPath()));
    }
    // Takes the first project of the screen's list, so it fits catalogs in which p has kept its
    // place. After a restore by replacement, projectNamed is the one to use.
    WorkspaceProject projectP() const { return m_state->projects().first(); }
    WorkspaceProject projectNamed(const QString &id) const {
        for (const WorkspaceProject &project : m_state->projects()) {
            if (project.id() == id)
                return project;
        }
        // An unknown id gives an empty project, so an account looked up in it is not found.
        return {};
    }
    // The references under which a store holds a password that no account of the saved
    // catalog names.
    QStringList orphanedReferences() {
        // Collects the references that the catalog on disk names, then checks both stores against
        // them. An account that keeps its reference after its password was removed causes no
        // entry, since the test goes from stored passwords to accounts and not the other way.
        QSet<QString> named;
        for (const WorkspaceProject &project : savedCatalog().projects) {
            for (const WorkspaceAccount &account : project.accounts()) {
                if (account.secretRef)
                    named.insert(*account.secretRef);
            }
        }
        QStringList orphans;
        for (const QString &reference : m_secureStore->items().keys()) {
            if (!named.contains(reference))
                orphans.append(reference);
        }
        const QString file =
            dataDirectory() + QLatin1Char('/') + QLatin1String(kLocalPasswordFileName);
        // Reads the password file from disk instead of asking the store object, so what the store
        // may hold in memory does not influence the answer.
        for (const auto &[reference, password] : WorkspaceLocalPasswordStore::readAll(file)) {
            if (!named.contains(reference))
                orphans.append(reference);
        }
        return orphans;
    }
    QByteArray localPasswordFile() const {
        return bytesOf(dataDirectory() + QLatin1Char('/') + QLatin1String(kLocalPasswordFileName));
    }
    // The import of the file through the template dialog, and the notice it leaves.
    std::optional<AccountImportSummary> importThroughTheDialog(const QString &text) {
        m_accountFiles->nextText = text;
        // The task is kept and not awaited yet: it stays suspended while the dialog is open, and
        // awaiting it here would run into the time-out, because the answer is given further down.
        auto showing = transfers().showAccountTemplateDialog();
        // If the dialog does not appear within the wait's default time, the empty result makes the
        // caller's check fail instead of an access to an empty list.
        if (!QTest::qWaitFor([&] { return !m_dialogs->templateRequests.isEmpty(); }))
            return std::nullopt;
        // Runs the import through the function the controller gave the dialog, while the dialog
        // counts as open. Closing it with the summary then lets the suspended task go on and show
        // the notice.
        const std::optional<TemplateImportSummary> summary =
            test::await(m_dialogs->templateRequests.last().import(TemplateImportMode::merge));
        m_dialogs->answerTemplate(summary);
        test::await(std::move(showing));
        if (!summary)
            return std::nullopt;
        // The dialog's summary can hold either kind; an import of accounts has to hold this one,
        // and anything else throws.
        return std::get<AccountImportSummary>(*summary);
    }

private slots:
    void init() {
        // Runs before each test function and each row of its table, so no catalog, password or
        // language is carried over from the one before.
        m_support = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_shared<test::ScriptedDialogs>();
        m_secureStore = std::make_shared<RefusingSecureStore>();
        const QString support = m_support->path();
        m_localStore = std::make_shared<WorkspaceLocalPasswordStore>([support] { return support; });
        m_accountFiles = std::make_shared<MemoryTemplateFiles>();
        m_scenarioFiles = std::make_shared<MemoryTemplateFiles>();
        // These two writes go through the refusing store and leave its counter at 2. A test that
        // refuses a write by its number has to set the counter back to 0 first.
        for (const char *id : {"a1", "a2"})
            test::await(m_secureStore->write(QStringLiteral("vantrel/p/") + QLatin1String(id),
                                             QStringLiteral("pw-") + QLatin1String(id)));
        // Project q keeps its passwords locally, so the password of b1 goes into the local file
        // and those of project p into the system store.
        test::await(m_localStore->write(QStringLiteral("vantrel/p/b1"), QStringLiteral("pw-b1")));
        m_runner = std::make_shared<test::FakeBrowserRunner>();
        m_l10n = std::make_unique<L10n>(nullptr);
        // The notices are compared word for word in English, so the language is fixed here and not
        // taken from the machine.
        m_l10n->setLanguage(AppLanguage::english());
        start(localCatalog());
    }
    void cleanup() {
        // The screen goes before the dialogs it uses. The stores and files stay as they are until
        // init replaces them for the next test.
        m_state.reset();
        m_dialogs.reset();
    }

    // --- backups ---------------------------------------------------------------------------

    void restoreByReplacementWritesSnapshotThenCatalogThenForgetsOldPasswords() {
        // Taken before the import, because the recovery file has to equal the workspace as it was
        // and nothing else holds it afterwards.
        const WorkspaceCatalogSnapshot before = m_state->currentCatalogSnapshot();
        const WorkspaceBackupPayload payload =
            backupPayload(WorkspaceBackupPurpose::personal, QStringLiteral("zh"));
        WorkspaceBackupImportRequest request =
            importRequest(payload, WorkspaceBackupImportMode::initialize);
        test::await(transfers().applyBackupImport(std::move(request)));

        // The old catalog is kept aside, the backup's catalog is the workspace.
        QCOMPARE(WorkspaceCatalogStore::parse(bytesOf(recoveryPath())), before);
        QCOMPARE(savedCatalog(), payload.catalog);
        QCOMPARE(m_state->currentCatalogSnapshot(), payload.catalog);
        QCOMPARE(m_state->companyName(), QStringLiteral("Other company"));
        // The project selected before still exists and stays selected.
        QCOMPARE(m_state->selectedProjectId(), QStringLiteral("q"));
        // Every password the old workspace referenced is gone from both stores.
        QVERIFY(m_secureStore->items().isEmpty());
        // The restored project q has an account b1 as well, yet the password stored for the
        // earlier b1 is not kept: a replacement forgets what the old workspace referred to, even
        // where the ids agree.
        QCOMPARE(localPassword(QStringLiteral("vantrel/p/b1")), std::nullopt);
        // The backup was made in Chinese; its own store was chosen, so nothing is asked.
        QCOMPARE(m_l10n->language(), AppLanguage(QStringLiteral("zh_CN")));
        QVERIFY(m_dialogs->choiceRequests.isEmpty());
        QCOMPARE(m_state->message(),
                 QStringLiteral("导入完成：2 个项目、3 个账号配置、1 个业务场景。"));
    }

    void theBackupDialogClosesOnlyAfterTheRestoreIsInPlace() {
        // The dialog applies the import itself while it stays open and busy, so nothing can be
        // edited in the window meanwhile; the controller finds the restore done when it closes.
        auto showing = transfers().showDataBackupDialog();
        QTRY_COMPARE(m_dialogs->backupRequests.size(), 1);
        const BackupDialogRequest request = m_dialogs->backupRequests.first();
        QVERIFY(request.apply);
        const WorkspaceBackupPayload payload =
            backupPayload(WorkspaceBackupPurpose::personal, QStringLiteral("zh"));
        test::await(request.apply(importRequest(payload, WorkspaceBackupImportMode::initialize)));
        QCOMPARE(savedCatalog(), payload.catalog);
        QVERIFY(!showing.isReady());
        QVERIFY(m_state->backupDialogOpen());
        // The serial and not the text is kept, because a second import of the same backup would
        // leave the same words and go unnoticed.
        const int messages = m_state->messageSerial();
        m_dialogs->answerBackup(importRequest(payload, WorkspaceBackupImportMode::initialize));
        test::await(std::move(showing));
        // Closing with the import applies nothing a second time.
        QCOMPARE(m_state->messageSerial(), messages);
        QVERIFY(!m_state->backupDialogOpen());
        QCOMPARE(m_state->currentCatalogSnapshot(), payload.catalog);
    }

    void teamPackageByReplacementAsksForAStore() {
        // Project p is not in the backup. Selecting it first makes the restore find a new
        // selection, where project q would have stayed selected.
        m_state->selectProjectById(QStringLiteral("p"));
        const WorkspaceBackupPayload payload =
            backupPayload(WorkspaceBackupPurpose::team, QStringLiteral("en"));
        // The source catalog names the local store, but a payload made for a team carries no
        // choice of store. That gap is what makes the controller ask.
        QVERIFY(!payload.catalog.defaultPasswordStorage);
        WorkspaceBackupImportRequest request =
            importRequest(payload, WorkspaceBackupImportMode::initialize);
        // Started but not awaited: the import stops at the question about the store, and the
        // answer can be given just after the request has arrived.
        auto task = transfers().applyBackupImport(std::move(request));
        QTRY_COMPARE(m_dialogs->choiceRequests.size(), 1);
        m_dialogs->answer(PasswordStorageMode::local);
        test::await(std::move(task));
        QCOMPARE(m_state->globalPasswordStorage(), PasswordStorageMode::local);
        // Project p is gone: the first project of the backup is selected.
        QCOMPARE(m_state->selectedProjectId(), QStringLiteral("q"));
        QCOMPARE(m_l10n->language(), AppLanguage::english());
    }

    void mergeKeepsLocalDataAndPasswords() {
        const WorkspaceBackupPayload payload =
            backupPayload(WorkspaceBackupPurpose::personal, QStringLiteral("zh"));
        WorkspaceBackupImportRequest request =
            importRequest(payload, WorkspaceBackupImportMode::merge);
        test::await(transfers().applyBackupImport(std::move(request)));

        // A merge keeps the old data in place, so no catalog is set aside as it is for a
        // replacement.
        QVERIFY(!QFile::exists(recoveryPath()));
        QCOMPARE(m_state->companyName(), QStringLiteral("Local company"));
        QCOMPARE(m_state->globalPasswordStorage(), PasswordStorageMode::system);
        // Projects p and r exist on one side each and q on both, which makes three. A match by
        // anything but the id would give four, since the backup names q differently.
        QCOMPARE(m_state->projects().size(), 3);
        const WorkspaceProject q = *std::find_if(
            m_state->projects().cbegin(), m_state->projects().cend(),
            [](const WorkspaceProject &project) { return project.id() == QLatin1String("q"); });
        // The matching account keeps its local password; the new one has none.
        QCOMPARE(q.accountById(QStringLiteral("b1"))->secretRef, QStringLiteral("vantrel/p/b1"));
        QCOMPARE(q.accountById(QStringLiteral("b2"))->secretRef, std::nullopt);
        QCOMPARE(localPassword(QStringLiteral("vantrel/p/b1")), QStringLiteral("pw-b1"));
        // The two passwords of project p, which the backup does not mention.
        QCOMPARE(m_secureStore->items().size(), 2);
        QCOMPARE(m_l10n->language(), AppLanguage::english());
        // The notice counts the backup, not the merged workspace.
        QCOMPARE(m_state->message(), QStringLiteral("Import complete: 2 projects, 3 account "
                                                    "configurations, and 1 scenario plan."));
        QCOMPARE(savedCatalog(), m_state->currentCatalogSnapshot());
    }

    // A merge that moves an account to another origin leaves its password behind; a backup
    // never brings a password of its own.
    void mergeThatMovesAnAccount_data() {
        QTest::addColumn<ProjectEdit>("edit");
        QTest::addColumn<bool>("moved");
        QTest::newRow("the environment's base URL")
            << ProjectEdit([](QList<WorkspaceEnvironment> &e, QList<WorkspaceAccount> &) {
                   e[0].baseUrl = QStringLiteral("https://other.example/");
               })
            << true;
        QTest::newRow("the account's entry path")
            << ProjectEdit([](QList<WorkspaceEnvironment> &, QList<WorkspaceAccount> &a) {
                   // A full address as entry path stands on its own, so the account moves although
                   // the environment's base URL stays the same.
                   a[0].entryPath = QStringLiteral("https://other.example/desk");
               })
            << true;
        QTest::newRow("an environment added on another site")
            << ProjectEdit([](QList<WorkspaceEnvironment> &e, QList<WorkspaceAccount> &) {
                   // A copy with an id of its own, so the merge adds it beside the existing
                   // environment. The old site is still there, but the account could now sign in
                   // on a second one, and that is enough to count as moved.
                   WorkspaceEnvironment added = e[0];
                   added.id = QStringLiteral("other");
                   added.baseUrl = QStringLiteral("https://other.example");
                   e.append(added);
               })
            << true;
        QTest::newRow("a login URL on another site")
            << ProjectEdit([](QList<WorkspaceEnvironment> &e, QList<WorkspaceAccount> &) {
                   e[0].loginUrl = QStringLiteral("https://sso.other.example/login");
               })
            << true;
        QTest::newRow("another page of the same site")
            << ProjectEdit([](QList<WorkspaceEnvironment> &e, QList<WorkspaceAccount> &a) {
                   // The login URL is written out in full, with the same scheme, host and port as
                   // the base URL. This shows that origins are compared and not the texts of the
                   // addresses.
                   e[0].loginUrl = QStringLiteral("http://127.0.0.1:9/sign-in");
                   a[0].entryPath = QStringLiteral("/desk");
               })
            << false;
    }
    void mergeThatMovesAnAccount() {
        QFETCH(ProjectEdit, edit);
        QFETCH(bool, moved);
        const WorkspaceBackupPayload payload =
            backupPayload(WorkspaceBackupPurpose::personal, QStringLiteral("en"), edit);
        WorkspaceBackupImportRequest request =
            importRequest(payload, WorkspaceBackupImportMode::merge);
        test::await(transfers().applyBackupImport(std::move(request)));
        const WorkspaceAccount b1 =
            *projectNamed(QStringLiteral("q")).accountById(QStringLiteral("b1"));
        // The reference stays with the account whether or not its password was removed;
        // credentialConfigured tells the two cases apart below.
        QCOMPARE(b1.secretRef, QStringLiteral("vantrel/p/b1"));
        QCOMPARE(savedCatalog(), m_state->currentCatalogSnapshot());
        // Project p's passwords are not touched.
        QCOMPARE(m_secureStore->items().size(), 2);
        const QString counts = QStringLiteral("Import complete: 2 projects, 3 account "
                                              "configurations, and 1 scenario plan.");
        if (!moved) {
            QVERIFY(b1.credentialConfigured);
            QCOMPARE(localPassword(QStringLiteral("vantrel/p/b1")), QStringLiteral("pw-b1"));
            QCOMPARE(m_state->message(), counts);
            return;
        }
        QVERIFY(!b1.credentialConfigured);
        QCOMPARE(localPassword(QStringLiteral("vantrel/p/b1")), std::nullopt);
        QCOMPARE(m_state->message(),
                 counts + QStringLiteral(" 1 account now signs in on another site; its saved "
                                         "password was removed: Name b1"));
        // The screen runs in English here, so the Chinese sentence is checked by building the same
        // notice directly from the payload's counts and the one name.
        QCOMPARE(backupImportCompleteNotice(payload.preview(), {QStringLiteral("Name b1")})
                     .in(AppLanguage(QStringLiteral("zh_CN"))),
                 QStringLiteral("导入完成：2 个项目、3 个账号配置、1 个业务场景。"
                                "1 个账号的登录站点已变更，已移除其保存的密码：「Name b1」"));
        QCOMPARE(orphanedReferences(), QStringList());
    }

    void restoreRefusalsChangeNothing_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a run running") << "running";
        QTest::newRow("a launch under way") << "starting";
        QTest::newRow("the catalog cannot be written") << "write";
    }
    void restoreRefusalsChangeNothing() {
        // The first two rows stop the import before it begins, the third when it comes to saving.
        // All three have to leave the catalog, both password stores and the language as they were.
        QFETCH(QString, obstacle);
        if (obstacle == QLatin1String("running")) {
            // A run of another project counts as well.
            m_state->selectProjectById(QStringLiteral("p"));
            // A named value: g++ 12 destroys some temporaries of a coroutine's call twice.
            std::optional<WorkspaceScenario> review =
                m_state->projectOrNull()->scenarioById(QStringLiteral("review"));
            test::await(m_state->runsController()->startPrototypeRun(std::move(review)));
            QCOMPARE(m_state->runs().first().status, RunInstanceStatus::running);
            m_state->selectProjectById(QStringLiteral("q"));
        } else if (obstacle == QLatin1String("starting")) {
            m_state->selectProjectById(QStringLiteral("p"));
            // The held launch keeps the template between being started and running. Waiting for
            // the runner to receive it makes sure that the import meets this state and not an idle
            // one.
            m_runner->holdLaunches = true;
            m_state->runsController()->startScenarioById(QStringLiteral("review"));
            QTRY_COMPARE(m_runner->launches.size(), 1);
            m_state->selectProjectById(QStringLiteral("q"));
        } else {
            failSaves();
        }
        // Taken after the obstacle has been set up, so the run or launch is part of it and any
        // difference later on comes from the import.
        const WorkspaceCatalogSnapshot before = m_state->currentCatalogSnapshot();
        const QByteArray file = bytesOf(catalogPath());
        WorkspaceBackupImportRequest request =
            importRequest(backupPayload(WorkspaceBackupPurpose::personal, QStringLiteral("zh")),
                          WorkspaceBackupImportMode::initialize);
        // A refused restore does not throw: the task finishes normally, and the reason is found in
        // the notice.
        test::await(transfers().applyBackupImport(std::move(request)));
        QCOMPARE(m_state->currentCatalogSnapshot(), before);
        QCOMPARE(bytesOf(catalogPath()), file);
        QCOMPARE(m_secureStore->items().size(), 2);
        QCOMPARE(localPassword(QStringLiteral("vantrel/p/b1")), QStringLiteral("pw-b1"));
        QCOMPARE(m_l10n->language(), AppLanguage::english());
        // The notice is copied before the launch is released, since a launch that goes on may put
        // a message of its own in its place.
        const QString notice = m_state->message();
        if (obstacle == QLatin1String("starting"))
            m_runner->release();
        QCOMPARE(notice,
                 obstacle == QLatin1String("write")
                     ? QStringLiteral("The encrypted backup could not be created or saved.")
                     : QStringLiteral("Stop all running or preparing instances before exporting "
                                      "or importing data."));
    }

    // --- account templates -----------------------------------------------------------------

    void accountImportStoresPasswordsThenTheCatalog() {
        m_state->selectProjectById(QStringLiteral("p"));
        m_accountFiles->nextText = accountTemplate(QStringLiteral("p"), [](auto &accounts) {
            accounts[0]["password"] = "  new a1  ";      // stored with its spaces
            accounts[1]["password"] = "<FILL_PASSWORD>"; // keeps the stored one
            accounts[2]["password"] = "   ";             // nothing to store
            accounts.push_back(accountEntry("a4", "pw-a4"));
        });
        const std::optional<AccountImportSummary> summary =
            test::await(transfers().importAccountTemplate(TemplateImportMode::merge));
        // In order: 1 added (a4), 3 updated (a1 to a3), 2 passwords saved (a1 and a4) and 0
        // removed. The placeholder of a2 and the blanks of a3 do not count as passwords.
        QCOMPARE(summary, (AccountImportSummary{1, 3, 2, 0}));
        QCOMPARE(m_secureStore->items().value(QStringLiteral("vantrel/p/a1")),
                 QStringLiteral("  new a1  "));
        QCOMPARE(m_secureStore->items().value(QStringLiteral("vantrel/p/a2")),
                 QStringLiteral("pw-a2"));
        const WorkspaceProject p = projectP();
        QCOMPARE(p.accounts().size(), 4);
        QVERIFY(p.accountById(QStringLiteral("a2"))->credentialConfigured);
        QVERIFY(!p.accountById(QStringLiteral("a3"))->credentialConfigured);
        const std::optional<WorkspaceAccount> added = p.accountById(QStringLiteral("a4"));
        // The import chooses the reference of a new account, so the test reads it from the account
        // instead of expecting a fixed text.
        QVERIFY(added && added->credentialConfigured && added->secretRef);
        QCOMPARE(m_secureStore->items().value(*added->secretRef), QStringLiteral("pw-a4"));
        QCOMPARE(m_state->selectedAccountId(), QStringLiteral("a4"));
        QCOMPARE(savedCatalog(), m_state->currentCatalogSnapshot());
        // The file carries the id of the selected project, so it is applied without the question
        // about another project.
        QVERIFY(m_dialogs->crossProjectRequests.isEmpty());
    }

    void refusedPasswordLeavesTheCatalogAlone() {
        m_state->selectProjectById(QStringLiteral("p"));
        const QByteArray file = bytesOf(catalogPath());
        const WorkspaceCatalogSnapshot before = m_state->currentCatalogSnapshot();
        // Makes each write throw, from the first one on. The passwords are stored before the
        // catalog is saved, so the import ends while the file on disk is still the old one.
        m_secureStore->refuseWrites = true;
        m_accountFiles->nextText = accountTemplate(QStringLiteral("p"), [](auto &accounts) {
            accounts.push_back(accountEntry("a4", "pw-a4"));
        });
        // The exception reaches the caller, unlike a refused restore, because here the template
        // dialog is the one to show the error.
        QCOMPARE(errorOf<AccountTemplateOperationException>([this] {
                     test::await(transfers().importAccountTemplate(TemplateImportMode::merge));
                 }),
                 int(AccountTemplateOperationError::keychain));
        QCOMPARE(bytesOf(catalogPath()), file);
        QCOMPARE(m_state->currentCatalogSnapshot(), before);
    }

    // A stored password stays with the sites it was given for: a file that moves an account
    // to another origin without a password of its own leaves the password behind.
    void accountImportThatMovesAnAccount_data() {
        // The column moved tells whether a stored password has to be removed, not whether the
        // address differs: a file that brings a new password for the new site leaves nothing
        // behind and expects false.
        QTest::addColumn<QString>("entryPath"); // a1's in the file
        QTest::addColumn<QString>("password");  // a1's in the file
        QTest::addColumn<bool>("moved");
        QTest::newRow("to another site") << "https://other.example/desk"
                                         << "<FILL_PASSWORD>" << true;
        // The host is the same and just the port goes from 9 to 10. That already makes another
        // origin, so the password must not follow.
        QTest::newRow("to another port") << "http://127.0.0.1:10/desk"
                                         << "<FILL_PASSWORD>" << true;
        QTest::newRow("to another site with a password of its own") << "https://other.example/desk"
                                                                    << "new a1" << false;
        QTest::newRow("another page of the same site") << "desk?tab=2"
                                                       << "<FILL_PASSWORD>" << false;
        QTest::newRow("the same site written out") << "http://127.0.0.1:9/desk"
                                                   << "<FILL_PASSWORD>" << false;
    }
    void accountImportThatMovesAnAccount() {
        QFETCH(QString, entryPath);
        QFETCH(QString, password);
        QFETCH(bool, moved);
        m_state->selectProjectById(QStringLiteral("p"));
        const std::optional<AccountImportSummary> summary =
            importThroughTheDialog(accountTemplate(QStringLiteral("p"), [&](auto &accounts) {
                // Just a1 is changed. The entries of a2 and a3 go in as the codec wrote them, so 3
                // accounts are updated in each row, and a2 shows that its neighbours keep their
                // passwords.
                accounts[0]["entryPath"] = entryPath.toStdString();
                accounts[0]["password"] = password.toStdString();
            }));
        QVERIFY(summary);
        const QString reference = QStringLiteral("vantrel/p/a1");
        const WorkspaceAccount a1 = *projectP().accountById(QStringLiteral("a1"));
        QCOMPARE(a1.entryPath, entryPath);
        QCOMPARE(a1.secretRef, reference);
        QCOMPARE(savedCatalog(), m_state->currentCatalogSnapshot());
        // a2 stays where it was, with its password.
        QCOMPARE(m_secureStore->items().value(QStringLiteral("vantrel/p/a2")),
                 QStringLiteral("pw-a2"));
        QVERIFY(projectP().accountById(QStringLiteral("a2"))->credentialConfigured);
        // The number of passwords follows from the row: the placeholder saves none, a password in
        // the file saves one. The sentence about moved accounts comes after these counts.
        const QString counts = password == QLatin1String("<FILL_PASSWORD>")
                                   ? QStringLiteral("Imported: 0 added, 3 updated, 0 removed, 0 "
                                                    "passwords saved.")
                                   : QStringLiteral("Imported: 0 added, 3 updated, 0 removed, 1 "
                                                    "password saved.");
        if (!moved) {
            // The placeholder has to leave the old pw-a1 in the store, while a password in the
            // file has to replace it under the same reference.
            QCOMPARE(m_secureStore->items().value(reference),
                     password == QLatin1String("<FILL_PASSWORD>") ? QStringLiteral("pw-a1")
                                                                  : password);
            QVERIFY(a1.credentialConfigured);
            QVERIFY(summary->movedToAnotherSite.isEmpty());
            QCOMPARE(m_state->message(), counts);
            return;
        }
        QVERIFY(!m_secureStore->items().contains(reference));
        QVERIFY(!a1.credentialConfigured);
        // The summary lists display names, not ids, because they are shown to the user as they
        // are.
        QCOMPARE(summary->movedToAnotherSite, QStringList{QStringLiteral("Name a1")});
        QCOMPARE(m_state->message(),
                 counts + QStringLiteral(" 1 account now signs in on another site; its saved "
                                         "password was removed: Name a1"));
        QCOMPARE(templateImportSummaryNotice(*summary).in(AppLanguage(QStringLiteral("zh_CN"))),
                 QStringLiteral("导入完成：新增 0 个，更新 3 个，删除 0 个，写入 0 个密码。"
                                "1 个账号的登录站点已变更，已移除其保存的密码：「Name a1」"));
    }

    // The names are listed as the leftover-windows sentence lists roles.
    void movedAccountsSentence_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("one") << QStringList{"Lena"}
                             << "1 account now signs in on another site; its saved password was "
                                "removed: Lena"
                             << "1 个账号的登录站点已变更，已移除其保存的密码：「Lena」";
        QTest::newRow("two") << QStringList{"Lena", "Omar"}
                             << "2 accounts now sign in on another site; their saved passwords "
                                "were removed: Lena and Omar"
                             << "2 个账号的登录站点已变更，已移除其保存的密码：「Lena」、「Omar」";
        // The name looks like a place marker. If the names were put in one after another, the %2
        // inside "100%2" would be replaced by a later value; the row shows that it comes through
        // unchanged.
        QTest::newRow("three, one holding %2")
            << QStringList{"Lena", "100%2", "Omar"}
            << "3 accounts now sign in on another site; their saved passwords were removed: "
               "Lena, 100%2 and Omar"
            << "3 个账号的登录站点已变更，已移除其保存的密码：「Lena」、「100%2」、「Omar」";
    }
    void movedAccountsSentence() {
        QFETCH(QStringList, names);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const AppLanguage zh(QStringLiteral("zh_CN"));
        QCOMPARE(passwordsLeftBehindSentence(names).in(AppLanguage::english()), english);
        QCOMPARE(passwordsLeftBehindSentence(names).in(zh), chinese);
        // Gives "1 project", "2 account configurations" and "0 scenario plans", so one line covers
        // the singular, the plural and the plural used for zero.
        const WorkspaceBackupPreview preview{1, 1, 2, 0};
        QCOMPARE(backupImportCompleteNotice(preview, names).in(AppLanguage::english()),
                 QStringLiteral("Import complete: 1 project, 2 account configurations, and 0 "
                                "scenario plans. ") +
                     english);
        QCOMPARE(backupImportCompleteNotice(preview, names).in(zh),
                 QStringLiteral("导入完成：1 个项目、2 个账号配置、0 个业务场景。") + chinese);
        // Without names, the notices are as they were.
        QCOMPARE(backupImportCompleteNotice(preview).in(AppLanguage::english()),
                 QStringLiteral("Import complete: 1 project, 2 account configurations, and 0 "
                                "scenario plans."));
    }

    // Passwords of an import are written all or none: a failure on the second write, or a
    // catalog that cannot be saved afterwards, puts back what was written.
    void accountImportWritesAllOrNothing_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("the first write") << "first";
        QTest::newRow("the second write") << "second";
        QTest::newRow("the catalog after both writes") << "catalog";
    }
    void accountImportWritesAllOrNothing() {
        QFETCH(QString, failure);
        m_state->selectProjectById(QStringLiteral("p"));
        // The file gives a1 a new password and brings a4 with one.
        m_accountFiles->nextText = accountTemplate(QStringLiteral("p"), [](auto &accounts) {
            // The first write is for a1, which already has a password, and the second for a4,
            // which is new. Undoing therefore means putting an old value back in one case and
            // removing an entry in the other.
            accounts[0]["password"] = "new a1";
            accounts.push_back(accountEntry("a4", "pw-a4"));
        });
        // Both stores are compared as a whole, so an entry left behind under an unknown reference
        // would show as well as a changed password.
        const QHash<QString, QString> storedBefore = m_secureStore->items();
        const QByteArray localBefore = localPasswordFile();
        const WorkspaceCatalogSnapshot before = m_state->currentCatalogSnapshot();
        const QString selectedBefore = m_state->selectedAccountId();
        // The writes of init are taken out of the count, so the numbers below mean the import's
        // own writes. With 2 refused, a1 has been written already and has to get pw-a1 back; that
        // write is the third and is let through.
        m_secureStore->writes = 0;
        if (failure == QLatin1String("first"))
            m_secureStore->refusedWrite = 1;
        else if (failure == QLatin1String("second"))
            m_secureStore->refusedWrite = 2;
        else
            failSaves();
        // Read after the obstacle is in place. In the row for the catalog a folder lies there by
        // now, and both readings are empty.
        const QByteArray file = bytesOf(catalogPath());
        // Caught as a pointer of any type, because templateErrorMessage takes it in this form and
        // picks the words by the type inside.
        std::exception_ptr error;
        try {
            test::await(transfers().importAccountTemplate(TemplateImportMode::merge));
        } catch (...) {
            error = std::current_exception();
        }
        QVERIFY(error);
        QCOMPARE(transfers().templateErrorMessage(error, TemplateImportKind::accounts),
                 failure == QLatin1String("catalog")
                     ? QStringLiteral("The template file could not be read or saved.")
                     : QStringLiteral("The password could not be saved using this project's "
                                      "setting. Check local storage or OS permissions."));
        QCOMPARE(m_secureStore->items(), storedBefore);
        QCOMPARE(localPasswordFile(), localBefore);
        QCOMPARE(bytesOf(catalogPath()), file);
        QCOMPARE(m_state->currentCatalogSnapshot(), before);
        QCOMPARE(m_state->selectedAccountId(), selectedBefore);
        // In the row for the catalog a folder lies where the file was, so there is no saved
        // catalog from which the named references could be collected.
        if (failure != QLatin1String("catalog"))
            QCOMPARE(orphanedReferences(), QStringList());
    }

    // The same against the real local password file on a small tmpfs that has room for the
    // first password but not for the second.
    void accountImportOnAFullDisk() {
        auto support = std::make_unique<QTemporaryDir>();
        const QString data = support->path() + QStringLiteral("/Vantrel");
        QVERIFY(QDir().mkpath(data));
        // Declared after the directory it is mounted in, so it is unmounted first if the test ends
        // early. It has to be mounted before anything is written, since files already in the
        // folder would be hidden beneath it.
        SmallTmpfs disk(data, "512k");
        if (!disk.mounted())
            QSKIP("a tmpfs cannot be mounted here");
        // The screen made by init works in the old directory and has to go before m_support is
        // replaced, because that removes the directory.
        m_state.reset();
        m_support = std::move(support);
        const QString path = m_support->path();
        // A new store for the new folder. The password of b1 written by init stayed in the old
        // one, so it is written again before the catalog is loaded.
        m_localStore = std::make_shared<WorkspaceLocalPasswordStore>([path] { return path; });
        test::await(m_localStore->write(QStringLiteral("vantrel/p/b1"), QStringLiteral("pw-b1")));
        start(localCatalog());
        // Project q keeps its passwords in the local file. The file gives b1 a new password and
        // brings b3 with one too large for what is left.
        m_accountFiles->nextText = accountTemplate(QStringLiteral("q"), [](auto &accounts) {
            nlohmann::ordered_json b1 = accountEntry("b1", "new b1");
            b1["displayName"] = "Name b1";
            // The template comes from project p and just carries the id of q. Its accounts are
            // replaced as a whole, or a1 to a3 would be brought into project q.
            accounts = nlohmann::ordered_json::array({b1, accountEntry("b3", "")});
            // 256 KiB in one password. The password file holding it cannot fit into the 64 KiB
            // that the filler leaves, while the file with just the new password of b1 can.
            accounts[1]["password"] = std::string(256 * 1024, 'x');
        });
        const QByteArray localBefore = localPasswordFile();
        const QByteArray catalogBefore = bytesOf(catalogPath());
        const QHash<QString, QString> storedBefore = m_secureStore->items();
        const WorkspaceCatalogSnapshot before = m_state->currentCatalogSnapshot();
        {
            // The block closes the filler before the import starts, so that all its bytes have
            // reached the disk and the room is really taken.
            QFile filler(data + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            // Measured after the catalog and the first password have been written, so the space
            // left is 64 KiB whatever they take up.
            const qint64 room = QStorageInfo(data).bytesAvailable() - 64 * 1024;
            QVERIFY(room > 0);
            QVERIFY(filler.write(QByteArray(room, '\0')) == room);
        }
        QCOMPARE(errorOf<AccountTemplateOperationException>([this] {
                     // The same error value stands for both stores: a full disk under the local
                     // file is reported like a refusal by the system store.
                     test::await(transfers().importAccountTemplate(TemplateImportMode::merge));
                 }),
                 int(AccountTemplateOperationError::keychain));
        QCOMPARE(localPasswordFile(), localBefore);
        QCOMPARE(bytesOf(catalogPath()), catalogBefore);
        QCOMPARE(m_secureStore->items(), storedBefore);
        QCOMPARE(m_state->currentCatalogSnapshot(), before);
        QCOMPARE(orphanedReferences(), QStringList());
        // The first password had been written: with the room back, the same file goes in.
        QVERIFY(QFile::remove(data + QStringLiteral("/filler")));
        // The gateway still holds the same text, so this repeats the failed import. Its success
        // shows that the lack of room was the reason and that the failure left nothing in the way.
        QVERIFY(test::await(transfers().importAccountTemplate(TemplateImportMode::merge)));
        QCOMPARE(localPassword(QStringLiteral("vantrel/p/b1")), QStringLiteral("new b1"));
        // The screen lets go of its files before the tmpfs is unmounted at the end of the
        // function.
        m_state.reset();
    }

    void fullReplacementOfAccounts_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("expected"); // -1: applied
        QTest::newRow("applied") << "" << -1;
        QTest::newRow("a run running")
            << "running" << int(AccountTemplateOperationError::activeRun);
        QTest::newRow("a template's account left out")
            << "omit" << int(AccountTemplateOperationError::referencedAccountMissing);
    }
    void fullReplacementOfAccounts() {
        QFETCH(QString, obstacle);
        QFETCH(int, expected);
        if (obstacle == QLatin1String("running")) {
            WorkspaceCatalogSnapshot catalog = localCatalog();
            // Puts a run marked as running into the file itself, so the test also covers loading
            // such a run before a live one is started below.
            catalog.projects[0] =
                catalog.projects[0].copyWith({.runs = QList<WorkspaceRunInstance>{run(
                                                  QStringLiteral("live"), QStringLiteral("review"),
                                                  RunInstanceStatus::running)}});
            start(catalog);
            // A run loaded from the file is not running any more; this one is started now.
            m_state->selectProjectById(QStringLiteral("p"));
            // A named value: g++ 12 destroys some temporaries of a coroutine's call twice.
            std::optional<WorkspaceScenario> review =
                m_state->projectOrNull()->scenarioById(QStringLiteral("review"));
            test::await(m_state->runsController()->startPrototypeRun(std::move(review)));
        }
        m_state->selectProjectById(QStringLiteral("p"));
        // The file keeps a1 and a2 (the template's) unless told to omit a2; a3 is left out.
        m_accountFiles->nextText = accountTemplate(QStringLiteral("p"), [&](auto &accounts) {
            // The higher index goes first. Erasing a3 leaves a1 and a2 where they are, so index 1
            // still means a2 in the next step; the other way round, it would point past the end.
            accounts.erase(2);
            if (obstacle == QLatin1String("omit"))
                accounts.erase(1);
        });
        const QByteArray file = bytesOf(catalogPath());
        try {
            const std::optional<AccountImportSummary> summary =
                test::await(transfers().importAccountTemplate(TemplateImportMode::replaceAll));
            // Reached when the import did not throw. A row that expects an error fails here, just
            // as the row that expects none fails in the handler.
            QCOMPARE(expected, -1);
            // 0 added, 2 updated (a1 and a2), 0 passwords saved and 1 removed (a3).
            QCOMPARE(summary, (AccountImportSummary{0, 2, 0, 1}));
            QCOMPARE(projectP().accounts().size(), 2);
            QVERIFY(!projectP().accountById(QStringLiteral("a3")));
            // The same file merged would have removed nothing.
        } catch (const AccountTemplateOperationException &error) {
            QCOMPARE(int(error.error()), expected);
            QCOMPARE(bytesOf(catalogPath()), file);
            // The same file merges.
            m_accountFiles->nextText = accountTemplate(QStringLiteral("p"), [](auto &) {});
            // Neither a run nor a missing account stands in the way of a merge, since it removes
            // nothing. The file is built again in full because the one above lacks entries.
            QVERIFY(test::await(transfers().importAccountTemplate(TemplateImportMode::merge)));
        }
    }

    void replacementForgetsThePasswordsOfRemovedAccounts() {
        m_state->selectProjectById(QStringLiteral("p"));
        // a3 has no password; dropping a template first lets a2 go too.
        WorkspaceProject p = projectP().copyWith({.scenarios = QList<WorkspaceScenario>{}});
        m_state->replaceCurrentProject(p);
        m_accountFiles->nextText =
            accountTemplate(QStringLiteral("p"), [](auto &accounts) { accounts.erase(1); });
        QVERIFY(test::await(transfers().importAccountTemplate(TemplateImportMode::replaceAll)));
        // The password of a1 stays because the file still lists the account; that of a2 goes with
        // it.
        QCOMPARE(m_secureStore->items().keys(), QStringList{QStringLiteral("vantrel/p/a1")});
    }

    void otherProjectsFileAsksFirst_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }
    void otherProjectsFileAsksFirst() {
        QFETCH(bool, confirmed);
        m_state->selectProjectById(QStringLiteral("p"));
        m_accountFiles->nextText = accountTemplate(QStringLiteral("elsewhere"), [](auto &accounts) {
            accounts.push_back(accountEntry("a4", "pw-a4"));
        });
        const WorkspaceCatalogSnapshot before = m_state->currentCatalogSnapshot();
        // Not awaited yet, because the import waits for the answer to the question. Nothing may be
        // changed before that answer.
        auto task = transfers().importAccountTemplate(TemplateImportMode::merge);
        QTRY_COMPARE(m_dialogs->crossProjectRequests.size(), 1);
        const CrossProjectImportRequest request = m_dialogs->crossProjectRequests.first();
        // The request says which kind of template is meant and which project would receive it, the
        // two things the user needs for the decision.
        QCOMPARE(request.kind, TemplateImportKind::accounts);
        QCOMPARE(request.currentProject, QStringLiteral("Project P"));
        m_dialogs->confirm(confirmed);
        const std::optional<AccountImportSummary> summary = test::await(std::move(task));
        // Declining is no error: the task ends without an exception and without a summary.
        QCOMPARE(summary.has_value(), confirmed);
        if (!confirmed) {
            QCOMPARE(m_state->currentCatalogSnapshot(), before);
            QCOMPARE(m_secureStore->items().size(), 2);
        } else {
            QVERIFY(projectP().accountById(QStringLiteral("a4")));
        }
    }

    void accountDialogNeedsAStoreChoice() {
        WorkspaceCatalogSnapshot catalog = localCatalog();
        // Project q, which start selects, has a local setting of its own. The question comes all
        // the same when the workspace has no general choice.
        catalog.defaultPasswordStorage = std::nullopt;
        start(catalog);
        auto task = transfers().showAccountTemplateDialog();
        QTRY_COMPARE(m_dialogs->choiceRequests.size(), 1);
        // An empty answer stands for a question closed without a choice. The template dialog must
        // then not open, and the notice says why.
        m_dialogs->answer(std::nullopt);
        test::await(std::move(task));
        QVERIFY(m_dialogs->templateRequests.isEmpty());
        QCOMPARE(
            m_state->message(),
            QStringLiteral("Choose a password storage method before saving account passwords."));
    }

    void templateDialogShowsTheSummaryItClosedWith() {
        m_state->selectProjectById(QStringLiteral("p"));
        auto task = transfers().showAccountTemplateDialog();
        QTRY_COMPARE(m_dialogs->templateRequests.size(), 1);
        // The dialog's download action writes the project's template under its name.
        const std::optional<QString> path =
            test::await(m_dialogs->templateRequests.first().download());
        QCOMPARE(path, QStringLiteral("/chosen/vantrel-accounts.json"));
        // Compared with what the codec makes of the current project, so the saved file holds the
        // accounts as they are now.
        QCOMPARE(m_accountFiles->savedTexts.first(),
                 WorkspaceAccountTemplateCodec::encode(projectP()));
        // Four different numbers that no import here produced, so a notice that mixed up two
        // fields would show. The third is the number of passwords and the fourth the number
        // removed.
        m_dialogs->answerTemplate(AccountImportSummary{1, 2, 3, 4});
        test::await(std::move(task));
        QCOMPARE(m_state->message(),
                 QStringLiteral("Imported: 1 added, 2 updated, 4 removed, 3 passwords saved."));
    }

    // --- demo templates --------------------------------------------------------------------

    void scenarioImportRefusedWhileRunningBeforeAnyFileDialog_data() {
        QTest::addColumn<int>("mode");
        // Both ways are refused during a run. For accounts this holds for the full replacement
        // alone, while a merge goes through.
        QTest::newRow("merge") << int(TemplateImportMode::merge);
        QTest::newRow("replace") << int(TemplateImportMode::replaceAll);
    }
    void scenarioImportRefusedWhileRunningBeforeAnyFileDialog() {
        QFETCH(int, mode);
        m_state->selectProjectById(QStringLiteral("p"));
        test::await(m_state->runsController()->startPrototypeRun(std::nullopt));
        // A valid file is ready, so the refusal cannot come from a missing or unreadable one.
        m_scenarioFiles->nextText = WorkspaceScenarioTemplateCodec::encode(projectP());
        QCOMPARE(errorOf<ScenarioTemplateOperationException>([&] {
                     test::await(transfers().importScenarioTemplate(TemplateImportMode(mode)));
                 }),
                 int(ScenarioTemplateOperationError::activeRun));
        // The check for a run comes before the file is asked for, so the user does not choose a
        // file in vain.
        QCOMPARE(m_scenarioFiles->opened, 0);
    }

    void emptyReplacementRemovesEveryTemplateAndRunsKeepTheirNames() {
        m_state->selectProjectById(QStringLiteral("p"));
        WorkspaceProject p = projectP();
        nlohmann::ordered_json json =
            nlohmann::ordered_json::parse(WorkspaceScenarioTemplateCodec::encode(p).toStdString());
        // An empty list is a valid file: as a full replacement it removes all templates, whereas
        // it would change nothing in a merge.
        json["scenarios"] = nlohmann::ordered_json::array();
        m_scenarioFiles->nextText = QString::fromStdString(json.dump(2));
        const std::optional<ScenarioImportSummary> summary =
            test::await(transfers().importScenarioTemplate(TemplateImportMode::replaceAll));
        QCOMPARE(summary, (ScenarioImportSummary{0, 0, 1}));
        QVERIFY(projectP().scenarios().isEmpty());
        // The selected template is gone and none is left to take its place, so the selection has
        // to become empty and not point to the old id.
        QCOMPARE(m_state->selectedScenarioId(), QString());
        // The run old-run had been stored with just the id of its template. Its name has to be
        // written into the run before the template goes, or the list could no longer tell what was
        // run.
        QCOMPARE(m_state->runs().first().scenarioName, QStringLiteral("Template review"));
        QCOMPARE(savedCatalog(), m_state->currentCatalogSnapshot());
    }

    void scenarioMergeUpdatesAndAdds() {
        m_state->selectProjectById(QStringLiteral("p"));
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(
            WorkspaceScenarioTemplateCodec::encode(projectP()).toStdString());
        // The id stays the same, so the merge treats this entry as an update of the existing
        // template and not as a new one.
        json["scenarios"][0]["name"] = "Renamed";
        // Copied after the renaming and given its own id and name, so the new template uses the
        // same accounts as the first and refers to nothing that is missing.
        nlohmann::ordered_json added = json["scenarios"][0];
        added["id"] = "fresh";
        added["name"] = "Fresh";
        json["scenarios"].push_back(added);
        m_scenarioFiles->nextText = QString::fromStdString(json.dump(2));
        const std::optional<ScenarioImportSummary> summary =
            test::await(transfers().importScenarioTemplate(TemplateImportMode::merge));
        // 1 added (fresh), 1 updated (review) and 0 removed. The new template becomes the selected
        // one, as a new account does after an import of accounts.
        QCOMPARE(summary, (ScenarioImportSummary{1, 1, 0}));
        QCOMPARE(projectP().scenarios().size(), 2);
        QCOMPARE(projectP().scenarios().first().name, QStringLiteral("Renamed"));
        QCOMPARE(m_state->selectedScenarioId(), QStringLiteral("fresh"));
    }

    void errorTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keychain") << 0
                                  << "The password could not be saved using this project's "
                                     "setting. Check local storage or OS permissions.";
        QTest::newRow("account active run")
            << 1 << "Full replacement is unavailable while this project has a running instance.";
        QTest::newRow("referenced missing")
            << 2
            << "The file omits accounts still referenced by demo templates. Include them or remove "
               "those references first.";
        QTest::newRow("scenario active run")
            << 3 << "Stop this project's running instances before importing demo templates.";
        QTest::newRow("unreadable account file")
            << 4 << "The template file could not be read or saved.";
        QTest::newRow("unreadable demo template file")
            << 5 << "The demo template file could not be read or saved.";
    }
    void errorTexts() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        std::exception_ptr error;
        TemplateImportKind templateKind = TemplateImportKind::accounts;
        // Kinds 0 to 2 are turned directly into the enum, so the rows depend on its order:
        // keychain, active run, referenced account missing. From 3 on the number picks another
        // exception or another kind of template.
        if (kind < 3)
            error = std::make_exception_ptr(
                AccountTemplateOperationException(AccountTemplateOperationError(kind)));
        else if (kind == 3)
            error = std::make_exception_ptr(
                ScenarioTemplateOperationException(ScenarioTemplateOperationError::activeRun));
        else
            error = std::make_exception_ptr(WorkspaceTemplateFileException());
        // Kinds 4 and 5 raise the same exception. The text differs just by the kind of template
        // that is passed along with it.
        if (kind == 3 || kind == 5)
            templateKind = TemplateImportKind::scenarios;
        QCOMPARE(transfers().templateErrorMessage(error, templateKind), expected);
    }

    // A template file larger than a backup may be is refused before it is read: a sparse file
    // of a terabyte costs nothing, and a device without an end stops one byte past the limit.
    void oversizedTemplateFiles_data() {
        QTest::addColumn<qint64>("size"); // -1: /dev/zero
        QTest::addColumn<bool>("refused");
        // The limit itself is still allowed: 67,108,864 bytes are read, 67,108,865 are refused.
        QTest::newRow("exactly 64 MiB is read") << qint64(kTemplateMaxFileSize) << false;
        QTest::newRow("one byte more") << qint64(kTemplateMaxFileSize) + 1 << true;
        QTest::newRow("a sparse terabyte") << (qint64(1) << 40) << true;
        QTest::newRow("a device without an end") << qint64(-1) << true;
    }
    void oversizedTemplateFiles() {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        // Ties the constant to the 64 MB that the error texts name. If the limit changes, this
        // fails as a reminder that the texts have to change with it.
        QCOMPARE(kTemplateMaxFileSize, qsizetype(64) * 1024 * 1024);
        QString path = QStringLiteral("/dev/zero");
        if (size >= 0) {
            path = m_support->filePath(QStringLiteral("large.json"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the length without writing data, so the file takes almost no room on a file
            // system with sparse files, and even the row of 2 to the power of 40 bytes is made at
            // once.
            QVERIFY(file.resize(size));
        }
        // The file dialogs are registered for the whole process. They are replaced here and taken
        // back below, before the first check that could leave the function early.
        PlatformServices::setFileDialogs(std::make_shared<test::OnePathFileDialogs>(path));
        const auto files = std::make_shared<FileSelectorWorkspaceTemplateFileGateway>();
        std::exception_ptr error;
        try {
            // The answer itself is dropped: just whether opening throws matters here. What the
            // text contains is left to the codecs.
            test::await(files->open());
        } catch (...) {
            error = std::current_exception();
        }
        PlatformServices::setFileDialogs(nullptr);
        if (!refused) {
            // Read whole: zero bytes are UTF-8 text, and no template.
            QVERIFY(!error);
            return;
        }
        QVERIFY(error);
        const AppLanguage chinese(QStringLiteral("zh_CN"));
        // The size is reported in the same words for both kinds of template, unlike the error for
        // an unreadable file.
        for (const TemplateImportKind kind :
             {TemplateImportKind::accounts, TemplateImportKind::scenarios}) {
            QCOMPARE(templateErrorText(error, kind).in(AppLanguage::english()),
                     QStringLiteral("The template file is larger than 64 MB."));
            QCOMPARE(templateErrorText(error, kind).in(chinese),
                     QStringLiteral("模板文件超过 64 MB。"));
        }
    }

    // The same for a backup file: refused before it is read, a device without an end too.
    void oversizedBackupFiles_data() {
        QTest::addColumn<qint64>("size"); // -1: /dev/zero
        QTest::newRow("one byte more than 64 MiB") << qint64(kBackupMaxFileSize) + 1;
        QTest::newRow("a sparse terabyte") << (qint64(1) << 40);
        QTest::newRow("a device without an end") << qint64(-1);
    }
    void oversizedBackupFiles() {
        QFETCH(qint64, size);
        QString path = QStringLiteral("/dev/zero");
        if (size >= 0) {
            path = m_support->filePath(QStringLiteral("large.vntrel"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
        }
        // Calls the reading function directly with the path, so no file dialog has to be
        // registered for this test.
        QCOMPARE(errorOf<WorkspaceBackupException>(
                     [&] { FileSelectorWorkspaceBackupFileGateway::readDocument(path); }),
                 int(WorkspaceBackupError::fileTooLarge));
    }

    // Key derivation, encryption, JSON work and file access of an export and a restore run on
    // workers: the interface thread spends a fraction of what the same work costs when done on
    // it directly, and keeps ticking.
    void exportAndRestoreLeaveTheInterfaceThreadFree() {
        // The catalog has to be large, or the work would be too short to tell the interface
        // thread's share from the noise.
        start(largeCatalog());
        const QString passphrase = QStringLiteral("correct horse");
        const WorkspaceCatalogSnapshot catalog = m_state->currentCatalogSnapshot();
        const WorkspaceBackupCodec codec;

        // The same work done here, for comparison.
        const double directStart = threadCpuMs();
        // The work is done on this thread on purpose, key derivation included. Its processor time
        // is the yardstick for both checks at the end, and its size is given in the log.
        const QByteArray direct =
            codec.encryptNow(WorkspaceBackupPayload::create(catalog, QStringLiteral("en"),
                                                            WorkspaceBackupPurpose::personal),
                             passphrase);
        const double directCpuMs = threadCpuMs() - directStart;

        const QString file = m_support->filePath(QStringLiteral("large.vntrel"));
        // The same path serves twice: the export saves to it and the restore opens it, so the
        // restore reads the file that was really written.
        PlatformServices::setFileDialogs(std::make_shared<test::OnePathFileDialogs>(file));
        WorkspaceBackupDialogDraft draft(
            {catalog, QStringLiteral("en"), false,
             std::make_shared<FileSelectorWorkspaceBackupFileGateway>(), codec},
            nullptr);
        // Both fields get the same passphrase, as the export asks for it twice.
        draft.setPassphrase(passphrase);
        draft.setRepeat(passphrase);
        double exportCpuMs = 0;
        double exportGapMs = 0;
        {
            // The watch lives just in this block, so its timer stops with the export and the
            // restore is measured by a new one.
            ThreadWatch watch;
            draft.triggerPrimary();
            // Waits by running the event loop, which the workers need to report back and the watch
            // needs to tick. The limit is far longer than usual because of the size of the
            // catalog.
            QTRY_VERIFY_WITH_TIMEOUT(draft.result().has_value(), 60000);
            exportCpuMs = watch.cpuMs();
            exportGapMs = watch.longestGapMs();
        }
        QCOMPARE(std::get<QString>(*draft.result()), file);

        // Choosing the file in the dialog, unlocking it and applying it as a merge; the dialog
        // applies it itself and stays busy until the restore is in place.
        BackupDialogRequest restoreRequest{
            catalog, QStringLiteral("en"), false,
            std::make_shared<FileSelectorWorkspaceBackupFileGateway>(), codec};
        // Hands the request on to the controller, as the real dialog's request does. The restore
        // draft therefore works on the running screen and not on a copy.
        restoreRequest.apply = [this](WorkspaceBackupImportRequest import) {
            return transfers().applyBackupImport(std::move(import));
        };
        WorkspaceBackupDialogDraft restore(restoreRequest, nullptr);
        restore.selectTab(WorkspaceBackupDialogDraft::Tab::Import);
        double restoreCpuMs = 0;
        double restoreGapMs = 0;
        {
            ThreadWatch watch;
            restore.chooseFile();
            // Reading the file has to be over before the passphrase is used. If it failed, the
            // next check shows the draft's own error text instead of a bare false.
            QTRY_VERIFY_WITH_TIMEOUT(!restore.busy(), 60000);
            QVERIFY2(restore.hasDocument(), qPrintable(restore.errorText()));
            restore.setPassphrase(passphrase);
            // The same action is used twice: the first time it unlocks the chosen file, and once
            // the file is unlocked and the mode chosen it applies the import.
            restore.triggerPrimary();
            QTRY_VERIFY_WITH_TIMEOUT(!restore.busy(), 60000);
            QVERIFY2(restore.unlocked(), qPrintable(restore.errorText()));
            restore.selectMergeMode(true);
            restore.triggerPrimary();
            // Checked before the event loop runs again, so the draft has to be busy from the
            // moment of the call. That keeps a second press from starting the import again.
            QVERIFY(restore.busy());
            QCOMPARE(restore.busyText(), QStringLiteral("Importing…"));
            // The result is what closes the dialog, so it has to stay empty until the import has
            // been applied.
            QVERIFY(!restore.result().has_value());
            QTRY_VERIFY_WITH_TIMEOUT(restore.result().has_value(), 60000);
            QVERIFY(!restore.busy());
            QVERIFY(std::holds_alternative<WorkspaceBackupImportRequest>(*restore.result()));
            restoreCpuMs = watch.cpuMs();
            restoreGapMs = watch.longestGapMs();
        }
        // The backup was made from this very workspace, so the merge finds all its projects by
        // their ids and adds none.
        QCOMPARE(savedCatalog().projects.size(), catalog.projects.size());
        qInfo("export: interface thread %.0f ms of processor time (the work done on it: %.0f ms), "
              "longest stall %.0f ms; restore: %.0f ms, longest stall %.0f ms; file %.1f MB",
              exportCpuMs, directCpuMs, exportGapMs, restoreCpuMs, restoreGapMs,
              double(direct.size()) / 1e6);
        // The limits are shares of the time measured in the same run, so they hold on slow and
        // fast machines alike. With 2000 ms of direct work, the export may use less than 500 ms of
        // this thread and the restore less than 1000 ms.
        QVERIFY2(exportCpuMs < directCpuMs / 4, "the export worked on the interface thread");
        QVERIFY2(restoreCpuMs < directCpuMs / 2, "the restore worked on the interface thread");
    }
};

// Supplies the main function with an application object, which the timers, the event loop and the
// waiting macros in these tests depend on.
QTEST_MAIN(TransfersControllerTest)
#include "transfers_controller_test.moc"
