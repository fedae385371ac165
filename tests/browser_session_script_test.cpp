// The session script: its text, and what it does in real Chromium pages served on 127.0.0.1
// by the test, read back through a DevTools connection of the test's own. One launch of three
// role windows serves every page case; each case navigates a window to its fixture. Test host
// names, a look-alike among them, reach the same server through the test-hosts wrapper.

#include "features/workspace/data/browser/browser_session_script.h"
#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/domain/colour_contrast.h"
#include "platform/named_channel.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

using namespace vantrel;

namespace {

// Gives compact JSON text, so a failed comparison prints readable values and types stay apart: the
// string 1 becomes "1" with its quotes, the number 1 becomes a bare 1.
QString text(const Json &json) {
    return QString::fromStdString(json.dump());
}

// The values of all inputs of the page, in document order, as JSON text.
const char *const kInputValues =
    "JSON.stringify([...document.querySelectorAll('input')].map((input) => input.value))";

// Sets only the fields passed in; all others keep the defaults of WorkspaceAccount.
WorkspaceAccount account(QString id, QString department, QString role, QString displayName,
                         QString username, ArgbColor color, QString entryPath) {
    WorkspaceAccount result;
    result.id = std::move(id);
    result.department = std::move(department);
    result.role = std::move(role);
    result.displayName = std::move(displayName);
    result.username = std::move(username);
    result.color = color;
    result.entryPath = std::move(entryPath);
    return result;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. The page tests share the windows and the servers, so each one starts with
// openPage and relies on nothing that an earlier test left in a document.
class BrowserSessionScriptTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // A slot whose name ends in _data supplies the rows for the slot with the same name without
    // that ending, which then runs once for each row.
    void allowedOrigins_data();
    void allowedOrigins();
    void scriptTextIsPrefixPayloadAndBody();
    void contrastRatio_data();
    void contrastRatio();
    void badgeInkIsReadable_data();
    void badgeInkIsReadable();

    void fillRules_data();
    void fillRules();
    void formInsertedLaterIsFilledRightAfter();
    void frameworkInputNoticesTheNativeSetter();
    void userEditsAfterTheFillSurvive();
    void emptyPasswordLeavesThePasswordFieldAlone();
    void badgeNamesTheRoleInItsColour();
    void badgeShowsTheDisplayNameWhenTheRoleIsEmpty();
    void everyBadgeLineIsReadableInTheBrowser();
    void badgeComesBackAfterRemoval();
    void runningTheScriptTwiceCreatesNoDuplicates();
    void markupInTextsStaysText();
    void reloadFillsTheFormAgain();

private:
    // Returns void because QVERIFY leaves a function with a plain return. A wait that fails in
    // here is recorded against the running test, but the caller carries on with its next line.
    void openPage(test::ChromeTestPage &page, const QString &url);

    // Declared first and so destroyed last: the browser profiles lie below this directory, which
    // is removed only once the runner and the page connections are gone.
    QTemporaryDir m_support;
    // The allowed site on a port P of at most 6553, and the same pages on 10·P + k, whose
    // origin begins with the allowed one's; another port of the same length besides.
    std::unique_ptr<test::LocalHttpServer> m_site;
    std::unique_ptr<test::LocalHttpServer> m_longerPortSite;
    test::LocalHttpServer m_otherSite;
    // The runner's dock cleaner is built on a channel that gets this object's address, so it has
    // to stay declared before m_runner in order to outlive it.
    ChannelMessenger m_messenger;
    std::unique_ptr<LocalBrowserRunner> m_runner;
    WorkspaceAccount m_alice;
    WorkspaceAccount m_bob;
    WorkspaceAccount m_markup;
    // One DevTools connection for each role window, keyed by account id. The tests look windows up
    // with operator[], so the id must be one that initTestCase attached.
    std::map<QString, std::unique_ptr<test::ChromeTestPage>> m_pages;
};

// The order of the steps matters: the servers come first because their ports go into the
// environment variable and the addresses, the pages are set before a window can ask for them, and
// the windows are attached only after the launch has reported its sessions.
void BrowserSessionScriptTest::initTestCase() {
    QVERIFY(m_support.isValid());
    // Ports below 1700 and their tenfold are all ones the browser agrees to load from.
    for (int attempt = 0; attempt < 200 && !m_longerPortSite; ++attempt) {
        // Gives 1100 to 1699, since bounded(600) returns 0 to 599.
        const quint16 port = quint16(1100 + QRandomGenerator::global()->bounded(600));
        // Appends one digit to the port: 1234 with the digit 7 gives 12347, so the text of the
        // second origin begins with the whole text of the first. The largest result is 16999,
        // which still fits into 16 bits.
        const quint16 longer = quint16(10 * port + QRandomGenerator::global()->bounded(10));
        try {
            // The first server stays in a local variable until the second one has its port too. If
            // the second constructor throws, the local server is destroyed, both members stay null
            // and the loop draws a new pair; the members are therefore set together or not at all.
            auto site = std::make_unique<test::LocalHttpServer>(port);
            m_longerPortSite = std::make_unique<test::LocalHttpServer>(longer);
            m_site = std::move(site);
        } catch (const std::runtime_error &) {
            continue; // one of the two is taken
        }
    }
    QVERIFY(m_site && m_longerPortSite);
    // Must be set before the launch below, because a child process gets a copy of the environment
    // as it is when the process starts.
    qputenv("VANTREL_TEST_HOSTS_PORT", QByteArray::number(m_site->port()));
    const QDir fixtures(test::testDataDirectory() + QStringLiteral("/browser"));
    // Serves every fixture from all three servers, so that a test on another origin differs from
    // the allowed case in its address and not in its page.
    for (const QString &name : fixtures.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(fixtures.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray html = file.readAll();
        // Cuts off the five characters of the ending: plain.html is served as /plain.
        const QString path = QLatin1Char('/') + name.chopped(5);
        m_site->setPage(path, html);
        m_longerPortSite->setPage(path, html);
        m_otherSite.setPage(path, html);
    }

    m_alice = account(QStringLiteral("account-alice"), QStringLiteral("Sales"),
                      QStringLiteral("Approver"), QStringLiteral("Alice"), QStringLiteral("alice"),
                      0xFF2783F3, QStringLiteral("/plain"));
    // The role is empty, so the badge has to fall back on the display name, and the entry path has
    // no leading slash, unlike those of the other two accounts.
    m_bob = account(QStringLiteral("account-bob"), QStringLiteral("Operations"), QString(),
                    QStringLiteral("Bob Builder"), QStringLiteral("bob"), 0xFFE05252,
                    QStringLiteral("prefilled"));
    // Each text that the badge shows contains markup. If the user name were parsed as HTML, its
    // image would fail to load and the error handler would change the document title, which
    // markupInTextsStaysText reads.
    m_markup = account(QStringLiteral("account-markup"), QStringLiteral("<b>Dept</b>"),
                       QStringLiteral("<i>Lead</i> & co"), QStringLiteral("Markup"),
                       QStringLiteral("<img src=x onerror=\"document.title='owned'\">"), 0xFF16835F,
                       QStringLiteral("/plain"));

    WorkspaceEnvironment environment;
    environment.id = QStringLiteral("environment-local");
    environment.name = QStringLiteral("Local");
    environment.baseUrl = m_site->url(QStringLiteral("/"));
    // The login page on a host name of its own (on the same server) allows that origin too,
    // with the default port: a look-alike host name begins with it.
    environment.loginUrl = QStringLiteral("http://crm.vantrel.test/login");

    const QString support = m_support.path();
    m_runner = std::make_unique<LocalBrowserRunner>(
        QStringList{test::chromiumWithTestHostsWrapper()}, [support] { return support; },
        PlatformDockRecentsCleaner(
            NamedChannel(QString::fromLatin1(kDockChannelName), &m_messenger)));
    // Bob is left out on purpose: emptyPasswordLeavesThePasswordFieldAlone needs a role that is
    // launched without a password.
    const QHash<QString, QString> passwords{{m_alice.id, QStringLiteral("pw-alice")},
                                            {m_markup.id, QStringLiteral("pw-markup")}};
    const BrowserRunResult result =
        test::await(m_runner->start({m_alice, m_bob, m_markup}, environment, passwords,
                                    QStringLiteral("project-1"), QStringLiteral("instance-1")),
                    60000);
    // Checked before attaching, since each of the three accounts needs a running window to connect
    // to.
    QCOMPARE(result.sessions.size(), 3);
    for (const WorkspaceAccount &role : {m_alice, m_bob, m_markup}) {
        // Project, environment and role id must be the same as those given to start above;
        // together with the support directory they determine the profile by which the window is
        // found.
        const QString profile = LocalBrowserRunner::profileDirectory(
            support, QStringLiteral("project-1"), environment.id, role.id);
        m_pages[role.id] = test::ChromeTestPage::attach(profile);
    }
}

// Qt Test calls this even when initTestCase has failed, so the runner may still be null here.
void BrowserSessionScriptTest::cleanupTestCase() {
    qunsetenv("VANTREL_TEST_HOSTS_PORT");
    // Drops the test's own DevTools connections while the browsers are still running; only then
    // are the windows stopped.
    m_pages.clear();
    if (m_runner)
        test::await(m_runner->stopAll(), 30000);
}

void BrowserSessionScriptTest::openPage(test::ChromeTestPage &page, const QString &url) {
    page.navigate(url);
    // The badge proves that the script has run in the page, not that a form has been filled. A
    // test that depends on the filled values waits for them itself.
    QVERIFY(page.waitFor(QStringLiteral("document.getElementById('vantrel-role-badge') !== null")));
}

void BrowserSessionScriptTest::allowedOrigins_data() {
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("origins");

    // The login path has no scheme or host and adds nothing, and the entry address shares its
    // origin with the base address, so three addresses give one origin.
    QTest::newRow("base, login path, entry")
        << QStringList{"https://crm.example.com/app/", "/login", "https://crm.example.com/app/home"}
        << QStringList{"https://crm.example.com"};
    // The origins keep the order in which they first appear: 8080 comes from the base address, the
    // login host follows without its path and query, and the entry address repeats the first
    // origin.
    QTest::newRow("login on another host")
        << QStringList{"http://127.0.0.1:8080/", "https://sso.example.com/login?x=1",
                       "http://127.0.0.1:8080/start"}
        << QStringList{"http://127.0.0.1:8080", "https://sso.example.com"};
    // An empty login address is skipped rather than turned into an empty origin.
    QTest::newRow("entry on its own origin")
        << QStringList{"https://a.example.com", "", "http://b.example.com:81/x"}
        << QStringList{"https://a.example.com", "http://b.example.com:81"};
    QTest::newRow("nothing absolute") << QStringList{"crm", "/login", "x/y"} << QStringList{};
    // Port 80 is dropped for http and 443 for https, but 443 on http is not that scheme's default
    // and has to stay. The browser writes its origins this way, and the two are compared as text.
    QTest::newRow("a scheme's own port is left out, as the browser does")
        << QStringList{"http://a.example:80/", "https://b.example:443/x", "http://c.example:443/"}
        << QStringList{"http://a.example", "https://b.example", "http://c.example:443"};
    QTest::newRow("user info and fragment dropped")
        << QStringList{"https://user:pw@crm.example.com:8443/a#b"}
        << QStringList{"https://crm.example.com:8443"};
}

void BrowserSessionScriptTest::allowedOrigins() {
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, origins);
    QCOMPARE(browserSessionAllowedOrigins(addresses), origins);
}

void BrowserSessionScriptTest::scriptTextIsPrefixPayloadAndBody() {
    WorkspaceAccount role = m_alice;
    // A quote, a backslash, a line break and characters outside ASCII in one value: the first
    // three must come out escaped in the payload, while the Chinese characters stay as they are.
    role.department = QStringLiteral("销售 \"A\"\\\n");
    const QString script =
        buildBrowserSessionInitScript(role, {QStringLiteral("http://127.0.0.1:1")});
    // Neither the user name nor any password: they come only to a document that the browser
    // reported on one of the origins.
    const QString payload = QStringLiteral(
        "{\"department\":\"销售 \\\"A\\\"\\\\\\n\",\"role\":\"Approver\",\"displayName\":\"Alice\","
        "\"allowedOrigins\":[\"http://127.0.0.1:1\"],"
        "\"color\":\"#2783f3\",\"textColor\":\"#111111\",\"departmentOpacity\":1.0,"
        "\"accountOpacity\":0.9}");
    // The semicolon belongs to the comparison: it shows that the payload ends there, with no
    // further field after accountOpacity. The order of the fields is fixed by this text as well.
    QVERIFY(script.startsWith(QStringLiteral("(() => {\n  const payload = ") + payload +
                              QLatin1Char(';')));
    QVERIFY(script.endsWith(QStringLiteral("})();\n")));

    // Alpha is zero and only blue is set, to 10. The colour must still be written with six digits
    // and without alpha, as #00000a. White on this near-black is readable even when translucent,
    // so the department keeps 0.78, where Alice's blue above needs 1.0.
    role.color = 0x0000000A;
    QVERIFY(buildBrowserSessionInitScript(role, {}).contains(
        QStringLiteral("\"displayName\":\"Alice\",\"allowedOrigins\":[],\"color\":\"#00000a\","
                       "\"textColor\":\"#ffffff\",\"departmentOpacity\":0.78,"
                       "\"accountOpacity\":0.9}")));
}

// The expected ratios are rounded to two decimals. White on black is the largest possible one, (1
// + 0.05) / (0 + 0.05) = 21, and two equal colours give 1. The #777777 rows swap the two colours,
// so they also show that the order does not matter.
void BrowserSessionScriptTest::contrastRatio_data() {
    QTest::addColumn<ArgbColor>("first");
    QTest::addColumn<ArgbColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("white on black") << 0xFFFFFFFFu << 0xFF000000u << 21.0;
    QTest::newRow("same colour") << 0xFF2783F3u << 0xFF2783F3u << 1.0;
    QTest::newRow("white on #5AB8FF") << 0xFFFFFFFFu << 0xFF5AB8FFu << 2.16;
    QTest::newRow("white on #777777") << 0xFFFFFFFFu << 0xFF777777u << 4.48;
    QTest::newRow("#777777 on white, alpha ignored") << 0x00777777u << 0xFFFFFFFFu << 4.48;
    QTest::newRow("#111111 on #FFFF00") << 0xFF111111u << 0xFFFFFF00u << 17.58;
}

void BrowserSessionScriptTest::contrastRatio() {
    QFETCH(ArgbColor, first);
    QFETCH(ArgbColor, second);
    QFETCH(double, ratio);
    // The namespace has to be written out: inside this class the plain name means the test slot,
    // which hides the free function. Rounding works on hundredths, so about 4.478 becomes 447.8,
    // then 448, then 4.48.
    QCOMPARE(std::round(vantrel::contrastRatio(first, second) * 100) / 100, ratio);
}

// Every account colour of the palette, the new account's, and three that test the rule: a mid
// grey on which neither white nor #111111 reaches 4.5:1, and two light ones.
void BrowserSessionScriptTest::badgeInkIsReadable_data() {
    QTest::addColumn<ArgbColor>("background");
    QTest::addColumn<ArgbColor>("text");
    const ArgbColor white = 0xFFFFFFFFu;
    const ArgbColor dark = 0xFF111111u;
    // The ink expected for each background. On #777777 white reaches 4.48 and #111111 about 4.22,
    // both below 4.5, so the expected ink is pure black with about 4.69. A colour added to the
    // palette needs an entry here, because the lookup below uses at(), which throws for an unknown
    // key.
    const std::map<ArgbColor, ArgbColor> expected{
        {0xFF2783F3, dark},  {0xFFE05252, dark},       {0xFF16835F, white}, {0xFFC4661F, dark},
        {0xFF7657C9, white}, {0xFF087F8C, white},      {0xFFB6427D, white}, {0xFF4E62C5, white},
        {0xFF718027, 0xFF000000}, {0xFF8D5B3D, white}, {0xFF397393, white}, {0xFF9B4F9A, white},
        {0xFF5AB8FF, dark},  {0xFF777777, 0xFF000000}, {0xFFFFFF00, dark},
    };
    QList<ArgbColor> colours(std::begin(kAccountPalette), std::end(kAccountPalette));
    colours << kNewAccountColor << 0xFF777777u << 0xFFFFFF00u;
    for (const ArgbColor colour : colours)
        QTest::newRow(qPrintable(browserSessionColor(colour))) << colour << expected.at(colour);
}

void BrowserSessionScriptTest::badgeInkIsReadable() {
    QFETCH(ArgbColor, background);
    QFETCH(ArgbColor, text);
    const BrowserBadgeInk ink = browserBadgeInk(background);
    // Compared as #rrggbb text, which leaves alpha out and makes a failure readable.
    QCOMPARE(browserSessionColor(ink.text), browserSessionColor(text));
    // Every line, the translucent ones as drawn over the colour, reaches 4.5:1; a line keeps its
    // translucency wherever that is enough.
    const std::pair<double, double> lines[] = {
        {1.0, 1.0}, {ink.departmentOpacity, 0.78}, {ink.accountOpacity, 0.9}};
    // Each pair holds the opacity chosen for a line and its usual one. The first pair stands for
    // the role name, which is drawn fully opaque.
    for (const auto &[opacity, usual] : lines) {
        // Only two outcomes are allowed, the usual opacity or full opacity; a value in between
        // fails even if it would be readable.
        QVERIFY(opacity == usual || opacity == 1.0);
        const ArgbColor drawn = composeOver(ink.text, opacity, background);
        QVERIFY2(vantrel::contrastRatio(drawn, background) >= kMinimumTextContrast,
                 qPrintable(QString::number(opacity)));
        // For a line that was raised to full opacity, the usual opacity must really fall short of
        // the minimum. Without this check an ink that made every line opaque would pass.
        if (opacity == 1.0 && usual < 1.0)
            QVERIFY(vantrel::contrastRatio(composeOver(ink.text, usual, background), background) <
                    kMinimumTextContrast);
    }
}

// The third column is what kInputValues returns: the values of all inputs in document order,
// hidden ones included, so an empty string marks a field that must stay untouched.
void BrowserSessionScriptTest::fillRules_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("values");

    QTest::newRow("plain form") << "allowed" << "/plain"
                                << "[\"alice\",\"pw-alice\"]";
    // Neither field is filled here, not even the user name, although the next row differs only in
    // the name of the visible password field.
    QTest::newRow("hidden first password field, unnamed visible one") << "allowed" << "/hidden-first"
                                                                      << "[\"\",\"\",\"\"]";
    QTest::newRow("hidden first password field, visible one named password")
        << "allowed" << "/hidden-first-named"
        << "[\"alice\",\"\",\"pw-alice\"]";
    // The user name has nowhere to go, but that does not hold back the password: the two fields
    // are judged separately in this case.
    QTest::newRow("first text input hidden") << "allowed" << "/first-text-hidden"
                                             << "[\"\",\"\",\"pw-alice\"]";
    QTest::newRow("first text input visible") << "allowed" << "/unnamed-text"
                                              << "[\"alice\",\"pw-alice\"]";
    // The field recognised by its placeholder wins over a plain text input that comes earlier in
    // the document.
    QTest::newRow("placeholder before plain text input") << "allowed" << "/placeholder"
                                                         << "[\"\",\"alice\",\"pw-alice\"]";
    // This origin is allowed through the environment's login address and carries no port, so it is
    // the counterpart of the look-alike row below.
    QTest::newRow("allowed host name") << "allowed host name" << "/plain"
                                       << "[\"alice\",\"pw-alice\"]";
    QTest::newRow("another origin") << "other" << "/plain"
                                    << "[\"\",\"\"]";
    // With the allowed site on port 1234 this page might be on 12347. A check for a common
    // beginning would accept it; only a comparison of whole origins leaves the form empty.
    QTest::newRow("port with digits appended") << "longer port" << "/plain"
                                               << "[\"\",\"\"]";
    QTest::newRow("look-alike host name") << "look-alike host" << "/plain"
                                          << "[\"\",\"\"]";
}

void BrowserSessionScriptTest::fillRules() {
    QFETCH(QString, site);
    QFETCH(QString, path);
    QFETCH(QString, values);
    // The rows name a site by a key because the ports are chosen anew in each run; the key is
    // turned into an address here. A key missing from this map makes at() throw.
    const std::map<QString, QString> sites{
        {QStringLiteral("allowed"), m_site->url(path)},
        {QStringLiteral("allowed host name"), QStringLiteral("http://crm.vantrel.test") + path},
        {QStringLiteral("other"), m_otherSite.url(path)},
        {QStringLiteral("longer port"), m_longerPortSite->url(path)},
        {QStringLiteral("look-alike host"), QStringLiteral("http://crm.vantrel.test.evil.test") + path},
    };
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, sites.at(site));
    // Several refreshes (observer and timer) have run by then, so a fill would have happened.
    QTest::qWait(1000);
    QCOMPARE(
        QString::fromStdString(page.evaluate(QString::fromLatin1(kInputValues)).get<std::string>()),
        values);
    // Filling must not send the form: the page's submitted mark has to be absent or empty after
    // the wait.
    QCOMPARE(text(page.evaluate(QStringLiteral("document.body.dataset.submitted || ''"))),
             text(Json("")));
}

void BrowserSessionScriptTest::formInsertedLaterIsFilledRightAfter() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/late")));
    // Only the presence of the mark is waited for; its content is then compared once. A value that
    // the page recorded before the fill therefore fails the test instead of being polled until it
    // fits.
    QVERIFY(page.waitFor(QStringLiteral("document.body.dataset.atInsert !== undefined")));
    QCOMPARE(text(page.evaluate(QStringLiteral("document.body.dataset.atInsert"))),
             text(Json("alice|pw-alice")));
}

void BrowserSessionScriptTest::frameworkInputNoticesTheNativeSetter() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/framework")));
    // Both marks are set by the page, so this checks what the page's own code noticed and not
    // merely what the fields contain.
    QVERIFY(page.waitFor(QStringLiteral("document.body.dataset.noticedusername === 'alice' && "
                                        "document.body.dataset.noticedpassword === 'pw-alice'")));
}

void BrowserSessionScriptTest::userEditsAfterTheFillSurvive() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    // The edit below has to come after the fill. Made earlier, it could be overwritten by the
    // first fill, which is not the case under test.
    QVERIFY(page.waitFor(
        QStringLiteral("document.querySelector('input[name=password]').value === 'pw-alice'")));
    // The added paragraph changes the tree and so triggers the script's observer. The closing true
    // gives the evaluation a plain result instead of the appended element.
    page.evaluate(QStringLiteral("document.querySelector('input[name=username]').value = 'typed'; "
                                 "document.body.appendChild(document.createElement('p')); true"));
    // Leaves time for the observer and the timer to refresh; a refresh that filled the form again
    // would replace the typed text.
    QTest::qWait(1000);
    QCOMPARE(
        text(page.evaluate(QStringLiteral("document.querySelector('input[name=username]').value"))),
        text(Json("typed")));
}

void BrowserSessionScriptTest::emptyPasswordLeavesThePasswordFieldAlone() {
    test::ChromeTestPage &page = *m_pages[m_bob.id];
    openPage(page, m_site->url(QStringLiteral("/prefilled")));
    QVERIFY(page.waitFor(
        QStringLiteral("document.querySelector('input[name=username]').value === 'bob'")));
    // The form counts as filled, so the user's own edit is not overwritten by a retry.
    page.evaluate(
        QStringLiteral("document.querySelector('input[name=username]').value = ''; true"));
    QTest::qWait(1000);
    // The user name stays cleared and the password keeps the value that the page came with.
    QCOMPARE(
        QString::fromStdString(page.evaluate(QString::fromLatin1(kInputValues)).get<std::string>()),
        QStringLiteral("[\"\",\"keep\"]"));
    // The value alone would not show a write of the same text, so the page's count of events on
    // the password field must be zero too.
    QCOMPARE(text(page.evaluate(QStringLiteral("window.passwordEvents"))), text(Json(0)));
}

void BrowserSessionScriptTest::badgeNamesTheRoleInItsColour() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    // Collects everything in one flat array: a class=text entry for each line, then the computed
    // background and position, and finally the parents of the badge and of its style element.
    const Json badge = page.evaluate(QStringLiteral(
        "(() => { const badge = document.getElementById('vantrel-role-badge');"
        " return [...badge.children].map((line) => line.className + '=' + line.textContent)"
        " .concat([getComputedStyle(badge).backgroundColor, getComputedStyle(badge).position,"
        " badge.parentElement.tagName,"
        " document.getElementById('vantrel-role-badge-style').parentElement.tagName]); })()"));
    // The background is the account colour in decimal: 0x27, 0x83 and 0xF3 are 39, 131 and 243.
    // The style element hangs on the root element, outside the body that holds the badge.
    QCOMPARE(QString::fromStdString(badge.dump()),
             QStringLiteral("[\"vantrel-role-department=Sales\",\"vantrel-role-name=Approver\","
                            "\"vantrel-role-account=alice\",\"rgb(39, 131, 243)\",\"fixed\","
                            "\"BODY\",\"HTML\"]"));
    const QString style = QString::fromStdString(
        page.evaluate(
                QStringLiteral("document.getElementById('vantrel-role-badge-style').textContent"))
            .get<std::string>());
    // The whole style text is fixed, so any change to the badge's look has to be made here as
    // well. Alice's department line has opacity 1 instead of the usual 0.78, as browserBadgeInk
    // decides for her colour.
    QCOMPARE(style,
             QStringLiteral(
                 "#vantrel-role-badge {position:fixed;left:16px;bottom:16px;z-index:2147483647;"
                 "min-width:176px;max-width:300px;padding:10px 12px;border:1px solid "
                 "rgba(255,255,255,.58);border-radius:10px;color:#111111;background:#2783f3;"
                 "box-shadow:0 8px 24px rgba(27,47,72,.24);font:600 13px/1.35 -apple-system,"
                 "BlinkMacSystemFont,Segoe UI,sans-serif;letter-spacing:.01em;pointer-events:none;"
                 "user-select:none;}"
                 "#vantrel-role-badge .vantrel-role-department { opacity: 1; font-size: 11px; }"
                 "#vantrel-role-badge .vantrel-role-name { margin-top: 2px; font-size: 14px; }"
                 "#vantrel-role-badge .vantrel-role-account { margin-top: 3px; opacity: 0.9; "
                 "font-size: 11px; }"));

    // The badge is shown on every page of the window, also on another origin.
    openPage(page, m_otherSite.url(QStringLiteral("/plain")));
    QCOMPARE(text(page.evaluate(
                 QStringLiteral("document.querySelector('.vantrel-role-name').textContent"))),
             text(Json("Approver")));
}

void BrowserSessionScriptTest::badgeShowsTheDisplayNameWhenTheRoleIsEmpty() {
    test::ChromeTestPage &page = *m_pages[m_bob.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    QCOMPARE(text(page.evaluate(
                 QStringLiteral("document.querySelector('.vantrel-role-name').textContent"))),
             text(Json("Bob Builder")));
}

// What Chromium draws: each line's computed colour and opacity over the badge's background, for a
// role with dark text and two with white, reaches 4.5:1.
void BrowserSessionScriptTest::everyBadgeLineIsReadableInTheBrowser() {
    // Turns a computed colour such as rgb(39, 131, 243) back into 0xFF2783F3.
    const auto channels = [](const std::string &css) {
        ArgbColor colour = 0xFF000000u;
        const QStringList parts = QString::fromStdString(css)
                                      .remove(QStringLiteral("rgb("))
                                      .remove(QLatin1Char(')'))
                                      .split(QStringLiteral(", "));
        // Red is shifted by 16 bits, green by 8 and blue by 0, each placed into the opaque black
        // start value. A missing part counts as 0.
        for (int i = 0; i < 3; ++i)
            colour |= ArgbColor(parts.value(i).toUInt()) << (16 - 8 * i);
        return colour;
    };
    for (const WorkspaceAccount *role : {&m_alice, &m_bob, &m_markup}) {
        test::ChromeTestPage &page = *m_pages[role->id];
        openPage(page, m_site->url(QStringLiteral("/plain")));
        // The result is the background followed by one pair of colour and opacity for each line.
        // concat flattens only the outer array, so the pairs stay whole.
        const Json drawn = page.evaluate(QStringLiteral(
            "(() => { const badge = document.getElementById('vantrel-role-badge');"
            " return [getComputedStyle(badge).backgroundColor].concat([...badge.children].map("
            "(line) => [getComputedStyle(line).color, Number(getComputedStyle(line).opacity)])); "
            "})()"));
        // One background and three lines; without this check a badge with fewer lines would simply
        // be tested less.
        QCOMPARE(drawn.size(), std::size_t(4));
        const ArgbColor background = channels(drawn[0].get<std::string>());
        QCOMPARE(browserSessionColor(background), browserSessionColor(role->color));
        for (std::size_t line = 1; line < drawn.size(); ++line) {
            const ArgbColor text = channels(drawn[line][0].get<std::string>());
            QCOMPARE(browserSessionColor(text), browserSessionColor(browserBadgeInk(role->color).text));
            // The computed colour does not include the element's opacity, so the blend over the
            // background is worked out here before the contrast is measured.
            const ArgbColor seen = composeOver(text, drawn[line][1].get<double>(), background);
            QVERIFY2(vantrel::contrastRatio(seen, background) >= kMinimumTextContrast,
                     qPrintable(browserSessionColor(role->color)));
        }
    }
}

void BrowserSessionScriptTest::badgeComesBackAfterRemoval() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    // Both elements go in a single evaluation, so the script has to restore the style as well as
    // the badge.
    page.evaluate(
        QStringLiteral("document.getElementById('vantrel-role-badge').remove();"
                       "document.getElementById('vantrel-role-badge-style').remove(); true"));
    QVERIFY(page.waitFor(
        QStringLiteral("document.getElementById('vantrel-role-badge') !== null && "
                       "document.getElementById('vantrel-role-badge-style') !== null")));
    // A page that rebuilds its whole body gets the badge back too.
    page.evaluate(QStringLiteral("document.body.innerHTML = '<main>rebuilt</main>'; true"));
    QVERIFY(page.waitFor(QStringLiteral("document.getElementById('vantrel-role-badge') !== null")));
}

void BrowserSessionScriptTest::runningTheScriptTwiceCreatesNoDuplicates() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    const QString counts =
        QStringLiteral("document.querySelectorAll('#vantrel-role-badge').length + ',' + "
                       "document.querySelectorAll('#vantrel-role-badge-style').length");
    QCOMPARE(text(page.evaluate(counts)), text(Json("1,1")));
    // Runs the complete script a second time in the same document, with the same account and an
    // allowed origin, so that two independent copies are at work from here on.
    page.evaluate(buildBrowserSessionInitScript(m_alice, {m_site->origin()}) +
                  QStringLiteral("; true"));
    // Both runs' observers react to a change of the tree; neither adds a second badge.
    page.evaluate(QStringLiteral("document.body.appendChild(document.createElement('p')); true"));
    // There is no event to wait for when nothing should happen, so the observers get a fixed time
    // before the elements are counted again.
    QTest::qWait(700);
    QCOMPARE(text(page.evaluate(counts)), text(Json("1,1")));
}

void BrowserSessionScriptTest::markupInTextsStaysText() {
    test::ChromeTestPage &page = *m_pages[m_markup.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    // The password is filled only on an allowed page, so waiting for it ensures that the script
    // has got as far as the form before the user name is read.
    QVERIFY(page.waitFor(
        QStringLiteral("document.querySelector('input[name=password]').value === 'pw-markup'")));
    // Besides the texts, this counts all elements below the badge. Exactly three may exist, one
    // for each line; parsed markup would add b, i or img elements.
    const Json lines = page.evaluate(QStringLiteral(
        "[...document.getElementById('vantrel-role-badge').children].map((line) => "
        "line.textContent)"
        ".concat([document.getElementById('vantrel-role-badge').querySelectorAll('*').length,"
        " document.querySelector('input[name=username]').value, document.title])"));
    // Same order as the script's result: the three lines, the element count, the value of the user
    // name field, and the title that the image's error handler would have replaced.
    Json expected = Json::array();
    expected.push_back("<b>Dept</b>");
    expected.push_back("<i>Lead</i> & co");
    expected.push_back(toUtf8(m_markup.username));
    expected.push_back(3);
    expected.push_back(toUtf8(m_markup.username));
    expected.push_back("fixture");
    QCOMPARE(QString::fromStdString(lines.dump()), QString::fromStdString(expected.dump()));
}

void BrowserSessionScriptTest::reloadFillsTheFormAgain() {
    test::ChromeTestPage &page = *m_pages[m_alice.id];
    openPage(page, m_site->url(QStringLiteral("/plain")));
    // The same condition is used before and after the reload, so both documents must end up with
    // both values.
    const QString filled =
        QStringLiteral("document.querySelector('input[name=username]').value === 'alice' && "
                       "document.querySelector('input[name=password]').value === 'pw-alice'");
    QVERIFY(page.waitFor(filled));
    // Cleared first, so that values the browser restores on reload cannot pass for a fill.
    page.evaluate(QStringLiteral("for (const input of document.querySelectorAll('input')) "
                                 "input.value = ''; true"));
    // The fields are empty at this point, so the values awaited next can come only from the script
    // running again in the new document.
    page.reload();
    QVERIFY(page.waitFor(filled));
}

// Needs no GUI application object in the test process, since the browser windows belong to
// processes of their own. The moc file is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(BrowserSessionScriptTest)
#include "browser_session_script_test.moc"
