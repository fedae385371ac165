// Where a role's password may go, tried the way a hostile page would: one role window of the real
// runner in real Chromium, on pages served by the test under host names of its own. The role's
// web system is "crm.vantrel.test" with its login page on 127.0.0.1; "other.vantrel.test" is
// another origin of the same site, "other.example" another site. Hostile pages take over the
// functions and prototypes of their world and send their server whatever their fields receive;
// the server's log must never hold the user name or the password.

#include "features/workspace/data/browser/local_browser_runner.h"
#include "platform/crash_dump_protection.h"
#include "platform/named_channel.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

private:
    // The requests from the index on that carry the user name or the password.
    QList<QByteArray> leaks(qsizetype from) const;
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

    WorkspaceAccount role;
    role.id = QStringLiteral("account-clerk");
    role.department = QStringLiteral("Finance");
    role.role = QStringLiteral("Clerk");
    role.displayName = QStringLiteral("Carla");
    role.username = kUser;
    role.color = 0xFF2783F3;
    role.entryPath = QStringLiteral("/login");
    WorkspaceEnvironment environment;
    environment.id = QStringLiteral("environment-demo");
    environment.name = QStringLiteral("Demo");
    environment.baseUrl = QStringLiteral("http://crm.vantrel.test/");
    // The sign-in pages live on a host of their own.
    environment.loginUrl = m_site->url(QStringLiteral("/login"));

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

QList<QByteArray> BrowserPasswordDeliveryTest::leaks(qsizetype from) const {
    QList<QByteArray> found;
    for (const QByteArray &request : m_site->requests().mid(from)) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(request);
        if (decoded.contains(kUser.toUtf8()) || decoded.contains(kPassword.toUtf8()))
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

QTEST_GUILESS_MAIN(BrowserPasswordDeliveryTest)
#include "browser_password_delivery_test.moc"
