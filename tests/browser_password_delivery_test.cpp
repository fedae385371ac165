// Where a role's password may go, tried the way a hostile page would: one role window of the real
// runner in real Chromium, on pages served by the test under host names of its own. The role's
// web system is "crm.vantrel.test" with its login page on 127.0.0.1; "other.vantrel.test" is
// another origin of the same site, "other.example" another site. Hostile pages take over the
// functions and prototypes of their world and send their server whatever their fields receive;
// the server's log must never hold the user name or the password.

#include "features/workspace/data/backup/workspace_backup.h"
#include "features/workspace/data/backup/workspace_backup_crypto.h"
#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/data/templates/workspace_account_template.h"
#include "features/workspace/presentation/screen/transfers_controller.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "kit/l10n/l10n_scope.h"
#include "platform/crash_dump_protection.h"
#include "platform/named_channel.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/memory_secure_store.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QWebSocket>

#include <memory>

#include <sys/resource.h>

using namespace vantrel;

namespace {

const QString kUser = QStringLiteral("user-7f3a");
const QString kPassword = QStringLiteral("pw-7f3a-secret");

// Core files as a user may allow them for the programs they start.
constexpr rlim_t kUsersCoreLimit = 32 * 1024 * 1024;

// The soft core file limit /proc shows for the process ("Max core file size").
QString softCoreLimitOf(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (line.startsWith("Max core file size"))
            return QString::fromLatin1(line.mid(26).simplified().split(' ').value(0));
    }
    return QStringLiteral("missing");
}

const char *const kFormFilled =
    "document.querySelector('input[name=username]').value === 'user-7f3a' && "
    "document.querySelector('input[name=password]').value === 'pw-7f3a-secret'";

QByteArray fixture(const QString &name) {
    QFile file(test::testDataDirectory() + QStringLiteral("/attack/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll();
}

// The role's web system, "crm.vantrel.test", with its sign-in pages at the login URL.
WorkspaceEnvironment demoEnvironment(const QString &loginUrl) {
    WorkspaceEnvironment environment;
    environment.id = QStringLiteral("environment-demo");
    environment.name = QStringLiteral("Demo");
    environment.baseUrl = QStringLiteral("http://crm.vantrel.test/");
    environment.loginUrl = loginUrl;
    return environment;
}

// The one role of the test.
WorkspaceAccount clerkAccount() {
    WorkspaceAccount clerk;
    clerk.id = QStringLiteral("account-clerk");
    clerk.department = QStringLiteral("Finance");
    clerk.role = QStringLiteral("Clerk");
    clerk.displayName = QStringLiteral("Carla");
    clerk.username = kUser;
    clerk.color = 0xFF2783F3;
    clerk.entryPath = QStringLiteral("/login");
    return clerk;
}

// Template files the test hands the import, as if chosen in the open dialog.
class ChosenTemplate final : public WorkspaceTemplateFileGateway {
public:
    QString text;
    QCoro::Task<std::optional<QString>> save(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<WorkspaceTemplateDocument>> open() override {
        co_return WorkspaceTemplateDocument{QStringLiteral("vantrel-accounts.json"), text};
    }
};

std::string_view viewOf(const QByteArray &bytes) {
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A backup file whose payload is the JSON as given, sealed as the app seals one: a crafted file
// that the app's own export would never write.
QByteArray sealedBackup(const Json &payload, const QString &passphrase) {
    const WorkspaceBackupCodec codec(1024, 1, 1);
    const WorkspaceBackupPayload empty = WorkspaceBackupPayload::create(
        WorkspaceCatalogSnapshot(), QStringLiteral("en"), WorkspaceBackupPurpose::team);
    const QByteArray file = codec.encryptNow(empty, passphrase);
    const QByteArray header = file.left(kBackupHeaderSize);
    Json envelope = Json::parse(file.mid(kBackupHeaderSize).toStdString());
    using namespace backup_crypto;
    const QByteArray salt = *base64Decode(envelope["kdf"]["salt"].get<std::string>());
    const QByteArray nonce = *base64Decode(envelope["cipher"]["nonce"].get<std::string>());
    const SecureBytes key = WorkspaceBackupCodec::deriveKey(passphrase, salt, 1024, 1, 1);
    const QByteArray aad = WorkspaceBackupCodec::associatedData(1024, 1, 1);
    const QByteArray plain = QByteArray::fromStdString(payload.dump());
    const GcmSealed sealed = aes256GcmSeal(key, viewOf(nonce), viewOf(aad), viewOf(plain));
    envelope["cipher"]["mac"] = base64Encode(viewOf(sealed.tag)).toStdString();
    envelope["cipherText"] = base64Encode(viewOf(sealed.cipherText)).toStdString();
    return header + QByteArray::fromStdString(envelope.dump());
}

} // namespace

class BrowserPasswordDeliveryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aPageOfAnotherSiteInTheRolesTabGetsNothing();
    void framesOfOtherOriginsAndLocalDocumentsGetNothing();
    void theRolesOwnPagesAreFilledAsBefore_data();
    void theRolesOwnPagesAreFilledAsBefore();
    void aWebPageCannotOpenTheDevToolsConnection();
    void theBrowserGetsTheUsersCoreLimitBack();
    void anImportedFileNeverTakesThePasswordToAnotherSite_data();
    void anImportedFileNeverTakesThePasswordToAnotherSite();

private:
    // The requests from the index on that carry the user name or the password (only the
    // password when onlyThePassword is set).
    QList<QByteArray> leaks(qsizetype from, bool onlyThePassword = false) const;
    // True once the server has had a request whose target holds the text.
    bool waitForRequest(const QByteArray &text, int timeoutMs = 15000) const;

    QTemporaryDir m_support;
    std::unique_ptr<test::LocalHttpServer> m_site;
    ChannelMessenger m_messenger;
    std::unique_ptr<LocalBrowserRunner> m_runner;
    QString m_profile;
    qint64 m_browserPid = 0;
    std::unique_ptr<test::ChromeTestPage> m_page;
};

void BrowserPasswordDeliveryTest::initTestCase() {
    QVERIFY(m_support.isValid());
    // As the app does at start: no core file of this process, whatever the user allowed.
    struct rlimit allowed {};
    QCOMPARE(getrlimit(RLIMIT_CORE, &allowed), 0);
    allowed.rlim_cur = std::min(kUsersCoreLimit, allowed.rlim_max);
    QCOMPARE(setrlimit(RLIMIT_CORE, &allowed), 0);
    protectFromCrashDumps();
    m_site = std::make_unique<test::LocalHttpServer>();
    qputenv("VANTREL_TEST_HOSTS_PORT", QByteArray::number(m_site->port()));
    const QByteArray reporter = "<script>" + fixture(QStringLiteral("reporter.js")) + "</script>";
    const QDir fixtures(test::testDataDirectory() + QStringLiteral("/attack"));
    for (const QString &name : fixtures.entryList({QStringLiteral("*.html")}, QDir::Files))
        m_site->setPage(QLatin1Char('/') + name.chopped(5),
                        fixture(name).replace("<!-- reporter.js -->", reporter));
    const QDir browserFixtures(test::testDataDirectory() + QStringLiteral("/browser"));
    for (const QString &name : browserFixtures.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(browserFixtures.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_site->setPage(QLatin1Char('/') + name.chopped(5), file.readAll());
    }

    const WorkspaceAccount role = clerkAccount();
    // The sign-in pages live on a host of their own.
    const WorkspaceEnvironment environment = demoEnvironment(m_site->url(QStringLiteral("/login")));

    const QString support = m_support.path();
    m_runner = std::make_unique<LocalBrowserRunner>(
        QStringList{test::chromiumWithTestHostsWrapper()}, [support] { return support; },
        PlatformDockRecentsCleaner(
            NamedChannel(QString::fromLatin1(kDockChannelName), &m_messenger)));
    const BrowserRunResult result =
        test::await(m_runner->start({role}, environment, {{role.id, kPassword}},
                                    QStringLiteral("project-1"), QStringLiteral("instance-1")),
                    60000);
    QCOMPARE(result.sessions.size(), 1);
    m_browserPid = result.processId;
    m_profile = LocalBrowserRunner::profileDirectory(support, QStringLiteral("project-1"),
                                                     environment.id, role.id);
    m_page = test::ChromeTestPage::attach(m_profile);
    // The role's own login page, the one the launch opened, is filled.
    QVERIFY(m_page->waitFor(QString::fromLatin1(kFormFilled)));
}

void BrowserPasswordDeliveryTest::cleanupTestCase() {
    qunsetenv("VANTREL_TEST_HOSTS_PORT");
    m_page.reset();
    if (m_runner)
        test::await(m_runner->stopAll(), 30000);
}

QList<QByteArray> BrowserPasswordDeliveryTest::leaks(qsizetype from, bool onlyThePassword) const {
    QList<QByteArray> found;
    for (const QByteArray &request : m_site->requests().mid(from)) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(request);
        if ((!onlyThePassword && decoded.contains(kUser.toUtf8())) ||
            decoded.contains(kPassword.toUtf8()))
            found.append(request);
    }
    return found;
}

bool BrowserPasswordDeliveryTest::waitForRequest(const QByteArray &text, int timeoutMs) const {
    return QTest::qWaitFor(
        [&] {
            for (const QByteArray &request : m_site->requests()) {
                if (QByteArray::fromPercentEncoding(request).contains(text))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

void BrowserPasswordDeliveryTest::aPageOfAnotherSiteInTheRolesTabGetsNothing() {
    const qsizetype from = m_site->requests().size();
    m_page->navigate(QStringLiteral("http://crm.vantrel.test/login"));
    QVERIFY(m_page->waitFor(QString::fromLatin1(kFormFilled)));
    // The site sends the tab on to a page of another site.
    m_page->evaluate(QStringLiteral("document.getElementById('away').click(); true"));
    QVERIFY(waitForRequest("ready=1&at=http://other.example/evil"));
    // The hostile page shows the badge, so the session script runs there: had it anything to
    // give, the page would have had time enough to take it.
    QVERIFY(waitForRequest("badge=shown&at=http://other.example/evil"));
    QTest::qWait(2500);
    QCOMPARE(leaks(from), QList<QByteArray>());
    QCOMPARE(QString::fromStdString(m_page->evaluate(QStringLiteral("location.href")).dump()),
             QStringLiteral("\"http://other.example/evil\""));
}

void BrowserPasswordDeliveryTest::framesOfOtherOriginsAndLocalDocumentsGetNothing() {
    const qsizetype from = m_site->requests().size();
    m_page->navigate(QStringLiteral("http://crm.vantrel.test/login-with-frames"));
    QVERIFY(m_page->waitFor(QString::fromLatin1(kFormFilled)));
    // The frame of another origin of the same site shares the page's process, so the session
    // script runs in it as well: it shows the badge.
    QVERIFY(waitForRequest("ready=1&at=http://other.vantrel.test/evil-frame"));
    QVERIFY(waitForRequest("badge=shown&at=http://other.vantrel.test/evil-frame"));
    QTest::qWait(2500);
    // Documents of the page's own making (about:blank, srcdoc) are not the role's web pages.
    const QString frameValues = QStringLiteral(
        "['blank', 'srcdoc'].map((id) => [...document.getElementById(id).contentDocument"
        ".querySelectorAll('input')].map((input) => input.value).join('|')).join(',')");
    QCOMPARE(QString::fromStdString(m_page->evaluate(frameValues).dump()),
             QStringLiteral("\"|,|\""));
    // Nor does the frame of the other origin (nor the data: frame) get anything to send.
    QCOMPARE(leaks(from), QList<QByteArray>());
}

void BrowserPasswordDeliveryTest::theRolesOwnPagesAreFilledAsBefore_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("ready");
    QTest::newRow("a form inserted late") << "http://crm.vantrel.test/late"
                                          << "document.body.dataset.atInsert !== undefined";
    QTest::newRow("a body rebuilt after load") << "http://crm.vantrel.test/rebuilt"
                                               << "document.querySelector('main') !== null";
    QTest::newRow("a page of the login URL's host") << "login host"
                                                    << "true";
}

void BrowserPasswordDeliveryTest::theRolesOwnPagesAreFilledAsBefore() {
    QFETCH(QString, url);
    QFETCH(QString, ready);
    m_page->navigate(url == QLatin1String("login host") ? m_site->url(QStringLiteral("/plain"))
                                                        : url);
    QVERIFY(m_page->waitFor(ready));
    QVERIFY(m_page->waitFor(QString::fromLatin1(kFormFilled)));
    QVERIFY(m_page->waitFor(QStringLiteral(
        "document.querySelector('#vantrel-role-badge .vantrel-role-account').textContent === "
        "'user-7f3a'")));
}

void BrowserPasswordDeliveryTest::aWebPageCannotOpenTheDevToolsConnection() {
    const QUrl page = test::firstPageDebuggerUrl(m_profile);
    const auto opens = [&page](const QString &origin) {
        QWebSocket socket(origin);
        bool connected = false;
        bool settled = false;
        QObject::connect(&socket, &QWebSocket::connected, [&] { connected = settled = true; });
        QObject::connect(&socket, &QWebSocket::disconnected, [&] { settled = true; });
        QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                         [&](QAbstractSocket::SocketError) { settled = true; });
        socket.open(page);
        if (!QTest::qWaitFor([&] { return settled; }, 10000))
            return false;
        socket.abort();
        return connected;
    };
    // What a page's own WebSocket sends: its origin. The browser refuses it.
    QVERIFY(!opens(QStringLiteral("https://evil.example")));
    QVERIFY(!opens(QStringLiteral("http://crm.vantrel.test")));
    // Vantrel's own connection sends no origin.
    QVERIFY(opens(QString()));
}

// The core limit is inherited across exec: Vantrel's own 0 would reach the user's browser.
void BrowserPasswordDeliveryTest::theBrowserGetsTheUsersCoreLimitBack() {
    struct rlimit allowed {};
    QCOMPARE(getrlimit(RLIMIT_CORE, &allowed), 0);
    if (allowed.rlim_max == 0)
        QSKIP("this machine allows no core files at all");
    QCOMPARE(softCoreLimitOf(QCoreApplication::applicationPid()), QStringLiteral("0"));
    QVERIFY(m_browserPid > 0);
    QCOMPARE(softCoreLimitOf(m_browserPid),
             QString::number(std::min(kUsersCoreLimit, allowed.rlim_max)));
}

void BrowserPasswordDeliveryTest::anImportedFileNeverTakesThePasswordToAnotherSite_data() {
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("entryPath");
    QTest::addColumn<QString>("refusal"); // English, then Chinese after a line break; none: taken
    const QString template_ = QStringLiteral(
        "An entry path in the file is neither a path nor a web address (http or https).\n"
        "文件中的入口路径既不是路径，也不是网页地址（http 或 https）。");
    const QString backup = QStringLiteral(
        "The backup contains invalid or unsafe data and cannot be imported. An account's entry "
        "path or an environment's address is not a web address (http or https).\n"
        "备份包含无效或不安全的数据，无法导入。账号的入口路径或环境地址不是网页地址（http 或 "
        "https）。");
    QTest::newRow("template, another site") << false << "http://other.example/evil" << QString();
    QTest::newRow("template, a file") << false << "file:///etc/hostname" << template_;
    QTest::newRow("template, a script")
        << false << "javascript:alert(document.cookie)" << template_;
    QTest::newRow("backup, another site") << true << "http://other.example/evil" << QString();
    QTest::newRow("backup, a file") << true << "file:///etc/hostname" << backup;
    QTest::newRow("backup, a script") << true << "javascript:alert(document.cookie)" << backup;
}

// A file changes the clerk's entry path: a file or a script is refused with its text; another
// site is taken, and then the stored password is gone and the notice says so. Launched from the
// screen afterwards, the window on the other site has nothing to send.
void BrowserPasswordDeliveryTest::anImportedFileNeverTakesThePasswordToAnotherSite() {
    QFETCH(bool, backup);
    QFETCH(QString, entryPath);
    QFETCH(QString, refusal);
    QTemporaryDir support;
    QVERIFY(support.isValid());
    const QString supportPath = support.path();
    const QString reference = QStringLiteral("vantrel/p/account-clerk");

    const WorkspaceEnvironment environment = demoEnvironment(m_site->url(QStringLiteral("/login")));
    WorkspaceAccount clerk = clerkAccount();
    clerk.secretRef = reference;
    clerk.credentialConfigured = true;
    WorkspaceScenario demo;
    demo.id = QStringLiteral("scenario-demo");
    demo.name = QStringLiteral("Month end");
    demo.roles = {{clerk.id, true, std::nullopt}};
    WorkspaceCatalogSnapshot catalog;
    catalog.projects = {WorkspaceProject(QStringLiteral("p"), QStringLiteral("CRM"), QString(),
                                         {environment}, {clerk}, {demo}, environment.id)};
    test::await(WorkspaceCatalogStore([supportPath] { return supportPath; }).save(catalog));
    const QString catalogFile = supportPath + QStringLiteral("/Vantrel/workspace-catalog.json");
    const QByteArray catalogBefore = bytesOf(catalogFile);

    auto secrets = std::make_shared<test::MemorySecureStore>();
    test::await(secrets->write(reference, kPassword));
    auto dialogs = std::make_shared<test::ScriptedDialogs>();
    auto templates = std::make_shared<ChosenTemplate>();
    L10n l10n(nullptr);
    l10n.setLanguage(AppLanguage::english());
    WorkspaceScreenState::Collaborators collaborators;
    collaborators.catalogStore = WorkspaceCatalogStore([supportPath] { return supportPath; });
    collaborators.dialogs = dialogs;
    collaborators.browserRunner = std::make_shared<LocalBrowserRunner>(
        QStringList{test::chromiumWithTestHostsWrapper()}, [supportPath] { return supportPath; },
        PlatformDockRecentsCleaner(
            NamedChannel(QString::fromLatin1(kDockChannelName), &m_messenger)));
    collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
        std::make_shared<WorkspaceCredentialStore>(secrets),
        std::make_shared<WorkspaceLocalPasswordStore>([supportPath] { return supportPath; }));
    collaborators.l10n = &l10n;
    collaborators.files = {nullptr, templates, templates};
    WorkspaceScreenState state(std::move(collaborators));
    // Whatever the row ends with, its browser goes before its folder does.
    const auto stopBrowsers = qScopeGuard(
        [&state] { test::await(state.runsController()->stopRuns(state.runs()), 30000); });
    test::await(state.loadCatalog());
    state.selectProjectById(QStringLiteral("p"));

    // The refusal in English and in Chinese, as the dialog would show it in each.
    std::optional<QString> refused;
    if (backup) {
        Json payload = Json::parse(R"({"schemaVersion":1,"appVersion":"0.1.0",)"
                                   R"("createdAt":"2026-12-01T10:00:00.000Z","purpose":"team",)"
                                   R"("locale":"en"})");
        WorkspaceAccount moved = clerk;
        moved.entryPath = entryPath;
        moved.secretRef.reset();
        moved.credentialConfigured = false;
        WorkspaceCatalogSnapshot incoming;
        incoming.defaultPasswordStorage.reset();
        incoming.projects = {WorkspaceProject(QStringLiteral("p"), QStringLiteral("CRM"), QString(),
                                              {environment}, {moved}, {demo}, environment.id)};
        payload["catalog"] = incoming.toJson();
        const QString passphrase = QStringLiteral("correct horse");
        try {
            const WorkspaceBackupPayload restored =
                test::await(WorkspaceBackupCodec(1024, 1, 1)
                                .decrypt(sealedBackup(payload, passphrase), passphrase));
            WorkspaceBackupImportRequest request;
            request.payload = restored;
            request.mode = WorkspaceBackupImportMode::merge;
            test::await(state.transfers()->applyBackupImport(request));
        } catch (const WorkspaceBackupPayloadRefused &error) {
            const TranslatableText text = workspaceBackupRestoreRefusedText(error.fault());
            refused = text.in(AppLanguage::english()) + QLatin1Char('\n') +
                      text.in(AppLanguage(QStringLiteral("zh_CN")));
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
    } else {
        Json file = Json::parse(
            WorkspaceAccountTemplateCodec::encode(catalog.projects.first()).toStdString());
        file["accounts"][0]["entryPath"] = toUtf8(entryPath);
        templates->text = QString::fromStdString(file.dump(2));
        auto showing = state.transfers()->showAccountTemplateDialog();
        QVERIFY(QTest::qWaitFor([&] { return !dialogs->templateRequests.isEmpty(); }));
        std::optional<TemplateImportSummary> summary;
        try {
            summary =
                test::await(dialogs->templateRequests.last().import(TemplateImportMode::merge));
        } catch (const std::exception &) {
            const std::exception_ptr error = std::current_exception();
            TransfersController &transfers = *state.transfers();
            refused = transfers.templateErrorMessage(error, TemplateImportKind::accounts);
            l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
            *refused += QLatin1Char('\n') +
                        transfers.templateErrorMessage(error, TemplateImportKind::accounts);
            l10n.setLanguage(AppLanguage::english());
        }
        dialogs->answerTemplate(summary);
        test::await(std::move(showing));
    }

    if (!refusal.isEmpty()) {
        QCOMPARE(refused, std::optional(refusal));
        // Nothing changed: the catalog file and the password are as they were.
        QCOMPARE(bytesOf(catalogFile), catalogBefore);
        QCOMPARE(secrets->items().value(reference), kPassword);
        return;
    }
    QVERIFY(!refused);
    QVERIFY(state.message().endsWith(
        QStringLiteral("1 account now signs in on another site; its saved password was removed: "
                       "Carla")));
    QVERIFY(!secrets->items().contains(reference));
    QVERIFY(!state.projects().first().accountById(clerk.id)->credentialConfigured);

    // Launched anyway, without the password: the window opens on the other site.
    const qsizetype from = m_site->requests().size();
    auto launching =
        state.runsController()->startPrototypeRun(state.projects().first().scenarioById(demo.id));
    QVERIFY(QTest::qWaitFor([&] { return dialogs->missingCredentialRequests == 1; }));
    dialogs->confirm(true);
    test::await(std::move(launching), 60000);
    QCOMPARE(state.runs().first().status, RunInstanceStatus::running);
    QVERIFY(waitForRequest("ready=1&at=http://other.example/evil"));
    QVERIFY(waitForRequest("badge=shown&at=http://other.example/evil"));
    QTest::qWait(2500);
    // The file says the account signs in there, so its user name may go there, as it would
    // had the presenter typed the address; the password it had never does.
    QCOMPARE(leaks(from, true), QList<QByteArray>());
}

QTEST_GUILESS_MAIN(BrowserPasswordDeliveryTest)
#include "browser_password_delivery_test.moc"
