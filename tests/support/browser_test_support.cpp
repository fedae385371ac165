/*
 * Finds processes through /proc and a browser's DevTools port through a file in its profile
 * directory, then drives a page over DevTools. Attaching takes the port, asks the HTTP endpoint
 * for the target list and connects to the first page in it. Everything after that rests on
 * evaluating expressions: waiting polls one, and navigating and reloading wait for a marker left
 * in the old document to vanish.
 */
#include "support/browser_test_support.h"

#include "support/test_support.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTest>

#include <stdexcept>

namespace vantrel::test {

QString chromiumWrapper() {
    return QStringLiteral(VANTREL_CHROMIUM_WRAPPER);
}

QString chromiumWithTestHostsWrapper() {
    return QStringLiteral(VANTREL_CHROMIUM_TEST_HOSTS_WRAPPER);
}

QList<qint64> processesMentioning(const QStringList &texts) {
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // /proc also holds directories that are no process, such as "sys"; their names don't parse
        // as a number.
        if (!numeric)
            continue;
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // A process can end between the listing and this open, so a failure only skips it.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray commandLine = file.readAll();
        // The kernel separates arguments with NUL bytes; as spaces, one text can match across two
        // arguments.
        commandLine.replace('\0', ' ');
        const QString text = QString::fromUtf8(commandLine);
        for (const QString &needle : texts) {
            if (text.contains(needle)) {
                found.append(pid);
                // Stops at the first match, so an id is listed once even when several texts match.
                break;
            }
        }
    }
    return found;
}

bool waitUntilNoProcessMentions(const QStringList &texts, int timeoutMs) {
    return QTest::qWaitFor([&texts] { return processesMentioning(texts).isEmpty(); }, timeoutMs);
}

int devToolsPortOf(const QString &profileDirectory) {
    QFile file(profileDirectory + QStringLiteral("/DevToolsActivePort"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The port is on the first line. An empty or non-numeric line gives 0, the same as a missing
    // file.
    return QString::fromUtf8(file.readLine()).trimmed().toInt();
}

namespace {
QCoro::Task<QByteArray> httpGet(QUrl url) {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    // Declared after the manager, so the reply is destroyed before the manager that is its parent.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    co_await qCoro(reply.get()).waitForFinished();
    co_return reply->readAll();
}
} // namespace

ChromeTestPage::ChromeTestPage(std::shared_ptr<ChromeDevToolsClient> client)
    : m_client(std::move(client)) {}

QUrl firstPageDebuggerUrl(const QString &profileDirectory) {
    const int port = devToolsPortOf(profileDirectory);
    if (port == 0)
        throw std::runtime_error("the browser published no DevTools port");
    const QByteArray body =
        await(httpGet(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port))));
    const Json targets = Json::parse(body.toStdString());
    for (const Json &target : targets) {
        if (target.value("type", "") == "page" && target.contains("webSocketDebuggerUrl"))
            return QUrl(fromUtf8(target["webSocketDebuggerUrl"].get<std::string>()));
    }
    throw std::runtime_error("the browser has no page target");
}

std::unique_ptr<ChromeTestPage> ChromeTestPage::attach(const QString &profileDirectory) {
    auto client = await(ChromeDevToolsClient::connect(firstPageDebuggerUrl(profileDirectory)));
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<ChromeTestPage>(new ChromeTestPage(std::move(client)));
}

Json ChromeTestPage::evaluate(const QString &expression) {
    Json params = Json::object();
    params["expression"] = toUtf8(expression);
    params["returnByValue"] = true;
    const Json reply = await(m_client->send(QStringLiteral("Runtime.evaluate"), params));
    const Json &result = reply.at("result");
    if (result.contains("exceptionDetails"))
        throw std::runtime_error("the page raised: " + result["exceptionDetails"].dump());
    // An expression that gives undefined has no "value" field and comes back as null.
    return result.at("result").value("value", Json());
}

bool ChromeTestPage::waitFor(const QString &expression, int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            try {
                // Only the boolean true counts; a truthy 1 or "ok" keeps the polling going.
                return evaluate(expression) == Json(true);
            } catch (const std::exception &) {
                return false; // a document that is being replaced answers with an error
            }
        },
        timeoutMs);
}

void ChromeTestPage::navigate(const QString &url) {
    // The marker goes away with the old window, so navigating to the current URL still waits for
    // the new document. A change of fragment alone keeps the window, and the wait then runs out.
    evaluate(QStringLiteral("window.__vantrelOldDocument = true; true"));
    Json params = Json::object();
    params["url"] = toUtf8(url);
    await(m_client->send(QStringLiteral("Page.navigate"), params));
    const QString loaded =
        QStringLiteral("window.__vantrelOldDocument === undefined && location.href === %1 && "
                       "document.readyState === 'complete'")
            .arg(QString::fromStdString(Json(toUtf8(url)).dump()));
    if (!waitFor(loaded))
        throw std::runtime_error("the page did not load " + url.toStdString());
}

void ChromeTestPage::reload() {
    evaluate(QStringLiteral("window.__vantrelBeforeReload = true; true"));
    await(m_client->send(QStringLiteral("Page.reload")));
    if (!waitFor(QStringLiteral(
            "window.__vantrelBeforeReload === undefined && document.readyState === 'complete'")))
        throw std::runtime_error("the page did not reload");
}

} // namespace vantrel::test
