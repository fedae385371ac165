#include "features/workspace/presentation/screen/catalog_editing_controller.h"

#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QTest>

#include <stdexcept>

using namespace vantrel;

namespace {

// The screen as the controller sees it: records what the controller did, and can fail saves.
class ScriptedHost final : public CatalogEditingController::Host {
public:
    std::optional<WorkspaceProject> project;
    QString selectedEnvironmentId;
    std::optional<PasswordStorageMode> store;
    QString company = QStringLiteral("Orbelund");
    bool keychain = true;
    bool gone = false;
    bool failSaves = false;
    int saves = 0;
    QStringList messages;
    std::shared_ptr<test::ScriptedDialogs> scripted = std::make_shared<test::ScriptedDialogs>();

    std::optional<WorkspaceProject> currentProject() const override { return project; }
    void replaceProject(const WorkspaceProject &replacement) override {
        if (project && project->id() == replacement.id())
            project = replacement;
    }
    void selectEnvironmentId(const QString &id) override { selectedEnvironmentId = id; }
    std::optional<PasswordStorageMode> globalPasswordStorage() const override { return store; }
    void setGlobalPasswordStorage(PasswordStorageMode mode) override { store = mode; }
    bool keychainAvailable() const override { return keychain; }
    const QString &companyName() const override { return company; }
    void setCompanyName(const QString &name) override { company = name; }
    QCoro::Task<void> save() override {
        ++saves;
        if (failSaves)
            throw std::runtime_error("disk full");
        co_return;
    }
    void showMessage(const QString &text) override { messages.append(text); }
    std::shared_ptr<WorkspaceDialogs> dialogs() const override { return scripted; }
    bool disposed() const override { return gone; }
};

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
