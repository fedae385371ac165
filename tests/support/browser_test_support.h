#pragma once

// Helpers for tests against real Chromium: the wrapper executable, a look at the process table
// and a DevTools connection of the test's own to a page, to read page state back.

#include "features/workspace/data/browser/chrome_devtools_client.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace vantrel::test {

// The wrapper script that starts Chromium the way this machine needs (tests/support).
QString chromiumWrapper();
// The same wrapper with the test host names of chromium_with_test_hosts.sh mapped to the server
// on the port given in VANTREL_TEST_HOSTS_PORT.
QString chromiumWithTestHostsWrapper();

// Ids of live processes whose command line contains any of the texts.
QList<qint64> processesMentioning(const QStringList &texts);
// Waits until no live process mentions any of the texts; false when some still do.
bool waitUntilNoProcessMentions(const QStringList &texts, int timeoutMs = 15000);

// The DevTools port the browser of the profile published, or 0.
int devToolsPortOf(const QString &profileDirectory);

// The WebSocket address of the first page target of the browser on the profile; throws when
// there is none.
QUrl firstPageDebuggerUrl(const QString &profileDirectory);

// A second DevTools connection to the first page target of a browser.
class ChromeTestPage {
public:
    // Connects to the page of the browser that runs on the profile directory.
    static std::unique_ptr<ChromeTestPage> attach(const QString &profileDirectory);

    // Evaluates the expression in the page and gives its value (by value); throws on an
    // exception in the page.
    Json evaluate(const QString &expression);
    // Polls the expression until it gives true; false when it never did within the time.
    bool waitFor(const QString &expression, int timeoutMs = 15000);
    // Navigates and waits until the new document has loaded (its URL is the target).
    void navigate(const QString &url);
    void reload();
    ChromeDevToolsClient &client() { return *m_client; }

private:
    explicit ChromeTestPage(std::shared_ptr<ChromeDevToolsClient> client);
    std::shared_ptr<ChromeDevToolsClient> m_client;
};

} // namespace vantrel::test
