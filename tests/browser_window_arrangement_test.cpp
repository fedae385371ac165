// Role windows side by side: the grid over an area, and three real browser windows on an X
// display placed in it, their bounds read back from the browsers themselves.

#include "features/workspace/data/browser/browser_window_grid.h"
#include "features/workspace/data/browser/local_browser_runner.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace vantrel;

namespace {

// Every pair of tiles apart, every tile inside the area, in reading order (left to right, then
// the next row down), and together covering as much as a full grid would.
QString gridFault(const QRect &area, const QList<QRect> &tiles) {
    // Returns on the first broken rule, so the text names the lowest tile index at fault and an
    // empty string means no fault. An empty list of tiles passes as well, which is why both
    // callers also check the number of tiles.
    for (qsizetype index = 0; index < tiles.size(); ++index) {
        const QRect &tile = tiles.at(index);
        if (tile.isEmpty() || !area.contains(tile))
            return QStringLiteral("tile %1 is empty or outside the area").arg(index);
        // Starting at index + 1 compares each pair once and keeps a tile from being compared with
        // itself.
        for (qsizetype other = index + 1; other < tiles.size(); ++other) {
            if (tile.intersects(tiles.at(other)))
                return QStringLiteral("tiles %1 and %2 overlap").arg(index).arg(other);
        }
        if (index > 0) {
            const QRect &before = tiles.at(index - 1);
            // QRect::right() is left + width - 1, so the neighbour starts at right() + 1: a tile
            // from 0 with width 960 ends at 959 and the next must start at 960. A gap or an
            // overlap of one pixel fails here.
            const bool sameRow = tile.top() == before.top() && tile.left() == before.right() + 1;
            const bool nextRow = tile.top() == before.bottom() + 1 && tile.left() == area.left();
            if (!sameRow && !nextRow)
                return QStringLiteral("tile %1 does not follow tile %2").arg(index).arg(index - 1);
        }
    }
    return QString();
}

// The window's bounds as the browser has them.
QRect boundsOf(ChromeDevToolsClient &client) {
    // The command carries no target id, so the browser answers for the window of the page this
    // client is attached to.
    const Json window = test::await(client.send(QStringLiteral("Browser.getWindowForTarget")));
    const Json &bounds = window.at("result").at("bounds");
    return QRect(bounds.at("left").get<int>(), bounds.at("top").get<int>(),
                 bounds.at("width").get<int>(), bounds.at("height").get<int>());
}

} // namespace

class BrowserWindowArrangementTest : public QObject {
    Q_OBJECT

private slots:
    // Zero columns marks the rows where the grid must come back empty; for the others, columns and
    // rows are the expected numbers of distinct edges.
    void gridFollowsTheScreen_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        const QRect wide(0, 0, 1920, 1080);
        QTest::newRow("one role keeps its place") << wide << 1 << 0 << 0;
        QTest::newRow("no area") << QRect() << 3 << 0 << 0;
        QTest::newRow("two side by side") << wide << 2 << 2 << 1;
        QTest::newRow("three in two rows") << wide << 3 << 2 << 2;
        QTest::newRow("four") << wide << 4 << 2 << 2;
        QTest::newRow("six in two rows") << wide << 6 << 3 << 2;
        // Neither 1597 nor 1013 divides evenly by 3, so the tiles cannot all be the same size, and
        // the offset catches tiles laid out from 0,0. Seven tiles leave two of the nine cells
        // empty.
        QTest::newRow("seven, odd size, offset")
            << QRect(1925, 27, 1597, 1013) << 7 << 3 << 3;
        QTest::newRow("tall screen stacks") << QRect(0, 0, 1080, 1920) << 2 << 1 << 2;
    }
    void gridFollowsTheScreen() {
        QFETCH(QRect, area);
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const QList<QRect> tiles = browserWindowGrid(area, count);
        if (columns == 0) {
            QVERIFY(tiles.isEmpty());
            return;
        }
        // Compared before gridFault, which would accept a list that is too short.
        QCOMPARE(tiles.size(), count);
        const QString fault = gridFault(area, tiles);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Tiles of one column share a left edge and tiles of one row share a top edge, so the
        // distinct values count columns and rows. Three tiles in halves of 1920 by 1080 have lefts
        // 0 and 960 and tops 0 and 540: two of each.
        QSet<int> lefts, tops;
        for (const QRect &tile : tiles) {
            lefts.insert(tile.left());
            tops.insert(tile.top());
        }
        QCOMPARE(lefts.size(), columns);
        QCOMPARE(tops.size(), rows);
        // The last tile of a full grid ends in the area's corner: nothing is left unused.
        if (columns * rows == count)
            QCOMPARE(tiles.last().bottomRight(), area.bottomRight());
    }

    void threeRoleWindowsEndUpSideBySide() {
        QTemporaryDir support;
        test::LocalHttpServer site;
        site.setPage(QStringLiteral("/start"),
                     "<!doctype html><html><body style=\"background:#dde\"><form>"
                     "<input name=\"username\"><input type=\"password\"></form></body></html>");
        // Set before the runner starts its browsers, and unset in cleanup() as well because a
        // failing QVERIFY leaves the function early.
        qputenv("VANTREL_TEST_BROWSER_WINDOWED", "1");
        LocalBrowserRunner runner({test::chromiumWrapper()},
                                  [path = support.path()] { return path; });
        QList<WorkspaceAccount> accounts;
        for (const char *id : {"reviewer", "director", "clerk"}) {
            WorkspaceAccount account;
            account.id = account.role = account.displayName = account.username =
                QString::fromLatin1(id);
            account.entryPath = QStringLiteral("/start");
            accounts.append(account);
        }
        WorkspaceEnvironment environment;
        environment.id = QStringLiteral("environment-1");
        environment.baseUrl = site.url(QStringLiteral("/"));
        const QString runId = QStringLiteral("instance-arranged");
        test::await(runner.start(accounts, environment, {}, QStringLiteral("project-1"), runId));

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        test::await(runner.arrangeWindows(runId, area));

        QList<QRect> placed;
        for (const WorkspaceAccount &account : std::as_const(accounts)) {
            // The profile directory identifies the browser: the same support path, project,
            // environment and account ids as in the start call lead to this account's window.
            const auto page = test::ChromeTestPage::attach(LocalBrowserRunner::profileDirectory(
                support.path(), QStringLiteral("project-1"), environment.id, account.id));
            // Each window carries its role's badge and filled form, as headless ones do.
            QVERIFY(page->waitFor(
                QStringLiteral("document.getElementById('vantrel-role-badge') !== null && "
                               "document.querySelector('input[name=username]').value === '%1'")
                    .arg(account.username)));
            // Collected in account order, so the order check in gridFault also proves that the
            // first account got the first tile.
            placed.append(boundsOf(page->client()));
        }
        const QString fault = gridFault(area, placed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Exact equality also covers the count, since a window missing from the list would make
        // the two lists differ in length.
        QCOMPARE(placed, browserWindowGrid(area, 3));

        if (const QString shots = qEnvironmentVariable("VANTREL_SHOT_DIR"); !shots.isEmpty()) {
            QTest::qWait(500); // the pages paint after their windows moved
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                shots + QStringLiteral("/role-windows-arranged.png"));
        }
        test::await(runner.stop(runId));
        qunsetenv("VANTREL_TEST_BROWSER_WINDOWED");
        // The profiles lie under the support path, so a process that still mentions it is a
        // leftover of this run. Waiting here also keeps the temporary directory from being removed
        // under a live browser.
        QVERIFY(test::waitUntilNoProcessMentions({support.path()}));
    }

    // Qt Test calls this after each test function, failed ones included, so the variable does not
    // leak into the next one.
    void cleanup() {
        qunsetenv("VANTREL_TEST_BROWSER_WINDOWED");
    }
};

QTEST_MAIN(BrowserWindowArrangementTest)
#include "browser_window_arrangement_test.moc"
