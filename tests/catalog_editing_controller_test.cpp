#include "features/workspace/presentation/screen/catalog_editing_controller.h"

#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QTest>

#include <stdexcept>

using namespace vantrel;

namespace {

// A password store that writes what happens to it into a log shared with the host.
class RecordingStore final : public WorkspacePasswordStore {
public:
    RecordingStore(QString name, std::shared_ptr<QStringList> log)
        : m_name(std::move(name))
        , m_log(std::move(log)) {}
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> write(QString secretRef, QString) override {
        m_log->append(m_name + QStringLiteral(" write ") + secretRef);
        co_return;
    }
    QCoro::Task<void> remove(QString secretRef) override {
        m_log->append(m_name + QStringLiteral(" remove ") + secretRef);
        co_return;
    }

private:
    QString m_name;
    std::shared_ptr<QStringList> m_log;
};

// The screen as the controller sees it: records what the controller did, and can fail saves.
class ScriptedHost final : public CatalogEditingController::Host {
public:
    QList<WorkspaceProject> projects;
    std::optional<WorkspaceProject> project;
    QList<WorkspaceRunInstance> runs;
    QString selectedEnvironmentId;
    QString selectedAccountId;
    QSet<QString> checkedAccounts;
    std::optional<PasswordStorageMode> store;
    QString company = QStringLiteral("Orbelund");
    bool keychain = true;
    bool gone = false;
    bool failSaves = false;
    int saves = 0;
    QStringList messages;
    std::shared_ptr<test::ScriptedDialogs> scripted = std::make_shared<test::ScriptedDialogs>();
    // What happened, in order: saves and the password stores' work.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    std::shared_ptr<WorkspacePasswordStorage> passwordStorage =
        std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<RecordingStore>(QStringLiteral("system"), log),
            std::make_shared<RecordingStore>(QStringLiteral("local"), log));
    std::unique_ptr<AppLocalizations> l10n = appLocalizationsFor(AppLanguage::english);

    std::optional<WorkspaceProject> currentProject() const override { return project; }
    qsizetype projectCount() const override { return projects.size(); }
    QList<WorkspaceRunInstance> currentRuns() override { return runs; }
    void removeProject(const QString &projectId) override {
        projects.removeIf([&](const WorkspaceProject &p) { return p.id() == projectId; });
        project = projects.isEmpty() ? std::nullopt : std::optional(projects.first());
    }
    void replaceProject(const WorkspaceProject &replacement) override {
        if (project && project->id() == replacement.id())
            project = replacement;
    }
    void selectEnvironmentId(const QString &id) override { selectedEnvironmentId = id; }
    const QSet<QString> &checkedAccountIds() const override { return checkedAccounts; }
    void setAccountSelection(const QString &selectedId, const QSet<QString> &checked) override {
        selectedAccountId = selectedId;
        checkedAccounts = checked;
    }
    std::optional<PasswordStorageMode> globalPasswordStorage() const override { return store; }
    void setGlobalPasswordStorage(PasswordStorageMode mode) override { store = mode; }
    bool keychainAvailable() const override { return keychain; }
    const QString &companyName() const override { return company; }
    void setCompanyName(const QString &name) override { company = name; }
    QCoro::Task<void> save() override {
        ++saves;
        log->append(QStringLiteral("save"));
        if (failSaves)
            throw std::runtime_error("disk full");
        co_return;
    }
    void showMessage(const QString &text) override { messages.append(text); }
    std::shared_ptr<WorkspaceDialogs> dialogs() const override { return scripted; }
    bool disposed() const override { return gone; }
    std::shared_ptr<WorkspacePasswordStorage> passwords() const override { return passwordStorage; }
    const AppLocalizations &localizations() const override { return *l10n; }
};

WorkspaceAccount accountNamed(const char *id, const char *role, std::optional<QString> ref,
                              bool configured) {
    WorkspaceAccount made;
    made.id = QString::fromLatin1(id);
    made.role = QString::fromLatin1(role);
    made.secretRef = std::move(ref);
    made.credentialConfigured = configured;
    return made;
}

// Three accounts with passwords; a demo template uses the first.
WorkspaceProject projectWithAccounts() {
    WorkspaceScenario review;
    review.id = QStringLiteral("scenario-1");
    review.name = QStringLiteral("Review");
    review.roles = {WorkspaceScenarioRole{QStringLiteral("account-1"), true, std::nullopt}};
    return WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Project"), QString(), {},
                            {accountNamed("account-1", "Reviewer", QStringLiteral("ref-1"), true),
                             accountNamed("account-2", "Clerk", QStringLiteral("ref-2"), true),
                             accountNamed("account-3", "Director", QStringLiteral("ref-3"), true)},
                            {review}, std::nullopt, ProjectPasswordStoragePreference::local, {});
}

// A project with two environments, the first its default.
WorkspaceProject twoEnvironmentProject() {
    const WorkspaceEnvironment local{
        QStringLiteral("environment-local"), QStringLiteral("Local"), EnvironmentKind::local,
        QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("/login")};
    const WorkspaceEnvironment demo{QStringLiteral("environment-demo"), QStringLiteral("Demo"),
                                    EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                                    QStringLiteral("/login")};
    return WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Project"), QString(),
                            {local, demo}, {}, {}, local.id,
                            ProjectPasswordStoragePreference::followGlobal, {});
}

} // namespace

class CatalogEditingControllerTest : public QObject {
    Q_OBJECT

private slots:
    void environmentChoice_data() {
        QTest::addColumn<QString>("environmentId");
        QTest::addColumn<bool>("applies");
        QTest::newRow("another of the project") << QStringLiteral("environment-demo") << true;
        QTest::newRow("the current one saves again") << QStringLiteral("environment-local") << true;
        QTest::newRow("one of another project") << QStringLiteral("environment-elsewhere") << false;
    }
    void environmentChoice() {
        QFETCH(QString, environmentId);
        QFETCH(bool, applies);
        ScriptedHost host;
        host.project = twoEnvironmentProject();
        CatalogEditingController controller(host);
        WorkspaceEnvironment environment = host.project->environments().first();
        environment.id = environmentId;
        test::await(controller.selectEnvironment(environment));
        QCOMPARE(host.saves, applies ? 1 : 0);
        QCOMPARE(host.selectedEnvironmentId, applies ? environmentId : QString());
        QCOMPARE(host.project->defaultEnvironmentId(),
                 applies ? environmentId : twoEnvironmentProject().defaultEnvironmentId());
    }

    void aFailedSaveKeepsTheChoiceInMemoryAndReachesTheCaller() {
        ScriptedHost host;
        host.project = twoEnvironmentProject();
        host.failSaves = true;
        CatalogEditingController controller(host);
        const WorkspaceEnvironment target = host.project->environments().last();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 test::await(controller.selectEnvironment(target)));
        QCOMPARE(host.project->defaultEnvironmentId(), target.id);
        QVERIFY(host.messages.isEmpty());
    }

    void storeChoice_data() {
        QTest::addColumn<bool>("keychain");
        QTest::addColumn<int>("answer");
        QTest::newRow("cancelled") << true << -1;
        QTest::newRow("local") << true << int(PasswordStorageMode::local);
        QTest::newRow("system") << true << int(PasswordStorageMode::system);
        QTest::newRow("no keychain, cancelled") << false << -1;
    }
    void storeChoice() {
        QFETCH(bool, keychain);
        QFETCH(int, answer);
        ScriptedHost host;
        host.keychain = keychain;
        CatalogEditingController controller(host);
        QCoro::Task<bool> asking = controller.ensurePasswordStorageChoice();
        QCOMPARE(host.scripted->choiceRequests.size(), 1);
        QCOMPARE(host.scripted->choiceRequests.first().keychainAvailable, keychain);
        QVERIFY(host.scripted->choiceRequests.first().firstChoice);
        host.scripted->answer(answer < 0 ? std::nullopt
                                         : std::optional(PasswordStorageMode(answer)));
        const bool chosen = test::await(std::move(asking));
        QCOMPARE(chosen, answer >= 0);
        QCOMPARE(host.saves, answer >= 0 ? 1 : 0);
        QCOMPARE(host.store.has_value(), answer >= 0);
        if (answer >= 0)
            QCOMPARE(int(*host.store), answer);
    }

    void companyName_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("company");
        QTest::newRow("cancelled") << QVariant() << QStringLiteral("Orbelund");
        QTest::newRow("renamed") << QVariant(QStringLiteral("Northwind Demo Team"))
                                 << QStringLiteral("Northwind Demo Team");
    }
    void companyName() {
        QFETCH(QVariant, answer);
        QFETCH(QString, company);
        ScriptedHost host;
        CatalogEditingController controller(host);
        QCoro::Task<void> editing = controller.showCompanyDialog();
        QCOMPARE(host.scripted->companyRequests, QStringList{QStringLiteral("Orbelund")});
        host.scripted->answerText(answer.isValid() ? std::optional(answer.toString())
                                                   : std::nullopt);
        test::await(std::move(editing));
        QCOMPARE(host.company, company);
        QCOMPARE(host.saves, answer.isValid() ? 1 : 0);
    }

    void projectDeletion_data() {
        QTest::addColumn<int>("projectCount");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("the last project, confirmed") << 1 << true;
        QTest::newRow("one of two, confirmed") << 2 << true;
        QTest::newRow("declined") << 2 << false;
    }
    void projectDeletion() {
        QFETCH(int, projectCount);
        QFETCH(bool, confirmed);
        ScriptedHost host;
        host.store = PasswordStorageMode::local;
        const WorkspaceAccount withPassword =
            accountNamed("account-1", "Reviewer", QStringLiteral("ref-1"), true);
        // A reference without a configured password goes too.
        const WorkspaceAccount unconfigured =
            accountNamed("account-2", "Clerk", QStringLiteral("ref-2"), false);
        const WorkspaceAccount withoutReference =
            accountNamed("account-3", "Director", std::nullopt, false);
        const WorkspaceProject doomed = twoEnvironmentProject().copyWith(
            {.accounts = QList<WorkspaceAccount>{withPassword, unconfigured, withoutReference}});
        host.projects.append(doomed);
        for (int i = 1; i < projectCount; ++i)
            host.projects.append(WorkspaceProject(
                QStringLiteral("project-%1").arg(i + 1), QStringLiteral("Other"), QString(), {}, {},
                {}, std::nullopt, ProjectPasswordStoragePreference::followGlobal, {}));
        host.project = doomed;
        CatalogEditingController controller(host);

        QCoro::Task<void> deleting = controller.deleteProject();
        QCOMPARE(host.scripted->projectDeletionRequests.size(), 1);
        QCOMPARE(host.scripted->projectDeletionRequests.first(),
                 std::make_pair(doomed.id(), projectCount == 1));
        host.scripted->confirm(confirmed);
        test::await(std::move(deleting));
        QTRY_COMPARE(host.log->size(), confirmed ? 5 : 0);
        if (!confirmed) {
            QCOMPARE(host.projects.size(), projectCount);
            return;
        }
        QCOMPARE(host.projects.size(), projectCount - 1);
        QCOMPARE(host.project.has_value(), projectCount > 1);
        // The catalog is saved before any password goes; each goes from the project's store,
        // and a stale copy from the other.
        QCOMPARE(host.log->first(), QStringLiteral("save"));
        QCOMPARE(host.log->indexOf(QStringLiteral("local remove ref-1")), 1);
        QVERIFY(host.log->contains(QStringLiteral("system remove ref-1")));
        QVERIFY(host.log->contains(QStringLiteral("local remove ref-2")));
        QVERIFY(host.log->contains(QStringLiteral("system remove ref-2")));
    }

    void accountDeletion_data() {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("message");
        QTest::newRow("used by a template")
            << "account-1" << true
            << "This account is still referenced by a demo template. Remove it from the template "
               "first.";
        QTest::newRow("declined") << "account-2" << false << "";
        QTest::newRow("confirmed") << "account-2" << true << "";
    }
    void accountDeletion() {
        QFETCH(QString, accountId);
        QFETCH(bool, confirmed);
        QFETCH(QString, message);
        ScriptedHost host;
        host.project = projectWithAccounts();
        host.checkedAccounts = {QStringLiteral("account-2"), QStringLiteral("account-3")};
        CatalogEditingController controller(host);
        QCoro::Task<void> deleting =
            controller.deleteAccount(*host.project->accountById(accountId));
        if (!message.isEmpty()) {
            test::await(std::move(deleting));
            QCOMPARE(host.messages, QStringList{message});
            QVERIFY(host.scripted->deletionRequests.isEmpty());
            QCOMPARE(host.project->accounts().size(), 3);
            return;
        }
        QCOMPARE(host.scripted->deletionRequests.size(), 1);
        QCOMPARE(host.scripted->deletionRequests.first().title, QStringLiteral("Delete account"));
        QCOMPARE(host.scripted->deletionRequests.first().description, QStringLiteral("Clerk"));
        host.scripted->confirm(confirmed);
        test::await(std::move(deleting));
        if (!confirmed) {
            QCOMPARE(host.project->accounts().size(), 3);
            QCOMPARE(host.saves, 0);
            return;
        }
        QVERIFY(!host.project->accountById(accountId));
        QCOMPARE(host.selectedAccountId, QStringLiteral("account-1"));
        QCOMPARE(host.checkedAccounts, QSet<QString>{QStringLiteral("account-3")});
        // The password goes from the project's store, after the save.
        QTRY_VERIFY(host.log->contains(QStringLiteral("local remove ref-2")));
        QCOMPARE(host.log->first(), QStringLiteral("save"));
        QVERIFY(host.messages.isEmpty());
    }

    void batchAccountDeletion_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("message");
        QTest::newRow("one of them in use")
            << QStringList{"account-1", "account-2"}
            << "1 selected accounts are still referenced by demo templates and cannot be deleted.";
        QTest::newRow("two free") << QStringList{"account-3", "account-2"}
                                  << "Deleted 2 role accounts.";
    }
    void batchAccountDeletion() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, message);
        ScriptedHost host;
        host.project = projectWithAccounts();
        host.checkedAccounts = QSet<QString>(ticked.cbegin(), ticked.cend());
        CatalogEditingController controller(host);
        QCoro::Task<void> deleting = controller.deleteSelectedAccounts();
        const bool refused = message.contains(QLatin1String("cannot"));
        if (!refused) {
            QCOMPARE(host.scripted->deletionRequests.size(), 1);
            QCOMPARE(host.scripted->deletionRequests.first().description,
                     QStringLiteral("2 role accounts selected"));
            host.scripted->confirm(true);
        }
        test::await(std::move(deleting));
        QCOMPARE(host.messages, QStringList{message});
        if (refused) {
            QVERIFY(host.scripted->deletionRequests.isEmpty());
            QCOMPARE(host.project->accounts().size(), 3);
            return;
        }
        QCOMPARE(host.project->accounts().size(), 1);
        QCOMPARE(host.selectedAccountId, QStringLiteral("account-1"));
        QVERIFY(host.checkedAccounts.isEmpty());
        // The notice comes once the passwords are gone, and they went after the save.
        QCOMPARE(host.log->first(), QStringLiteral("save"));
        QVERIFY(host.log->contains(QStringLiteral("local remove ref-2")));
        QVERIFY(host.log->contains(QStringLiteral("local remove ref-3")));
    }

    void aProjectWithAnActiveRunIsNotDeleted() {
        ScriptedHost host;
        host.project = twoEnvironmentProject();
        host.projects = {*host.project};
        WorkspaceRunInstance run;
        run.id = QStringLiteral("instance-1");
        run.status = RunInstanceStatus::preparing;
        host.runs = {run};
        CatalogEditingController controller(host);
        test::await(controller.deleteProject());
        QCOMPARE(host.messages, QStringList{QStringLiteral(
                                    "This project still has an active demo. Stop the run first.")});
        QVERIFY(host.scripted->projectDeletionRequests.isEmpty());
        QCOMPARE(host.projects.size(), 1);
        QCOMPARE(host.saves, 0);
    }

    void aStoreAlreadyChosenAsksNothing() {
        ScriptedHost host;
        host.store = PasswordStorageMode::system;
        CatalogEditingController controller(host);
        QVERIFY(test::await(controller.ensurePasswordStorageChoice()));
        QVERIFY(host.scripted->choiceRequests.isEmpty());
        QCOMPARE(host.saves, 0);
    }

    void anAnswerAfterTheScreenWentChangesNothing() {
        ScriptedHost host;
        auto controller = std::make_unique<CatalogEditingController>(host);
        QCoro::Task<bool> asking = controller->ensurePasswordStorageChoice();
        host.gone = true;
        host.scripted->answer(PasswordStorageMode::local);
        QVERIFY(!test::await(std::move(asking)));
        QVERIFY(!host.store);
        QCOMPARE(host.saves, 0);
    }
};

QTEST_MAIN(CatalogEditingControllerTest)
#include "catalog_editing_controller_test.moc"
