// A demo launched, tracked and stopped from the real window with real Chromium (through the
// test wrapper) against a login page this test serves: the overlay while the browsers start,
// a badge and a filled form in every role window, the run on the runs page, its stop with the
// confirmation, its notes written with the toolbar; and closing the window right after typing
// notes while a run is open.

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace vantrel;

namespace {

// The submit handler leaves a mark on the body and returns false, so a submit neither navigates
// nor clears the fields. That lets a test tell a form that was only filled from one that was also
// sent.
const QByteArray kLoginPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>login</title></head><body>"
    "<form onsubmit=\"document.body.dataset.submitted = 'yes'; return false;\">"
    "<input name=\"username\" type=\"text\"><input name=\"password\" type=\"password\">"
    "<button>Sign in</button></form></body></html>";

// Each id is the seed for everything else about an account: "clerk" gives the role "Role clerk",
// the username "user-clerk", the secret reference "vantrel/test/clerk" and the password
// "pw-clerk". The checks rebuild these strings from the id, so a change of pattern has to be made
// in both places.
const QStringList kAccounts{QStringLiteral("reviewer"), QStringLiteral("director"),
                            QStringLiteral("clerk")};

// Builds one project with one environment and one scenario that uses all the accounts. The base
// URL is a parameter because it is known only once the test server exists. The scenario id
// "review" is also the ending of the item names the tests click and read, such as
// start-scenario-review.
WorkspaceCatalogSnapshot catalog(const QString &baseUrl) {
    QList<WorkspaceAccount> accounts;
    WorkspaceScenario scenario;
    scenario.id = QStringLiteral("review");
    scenario.name = QStringLiteral("Quarterly review");
    scenario.estimatedMinutes = 20;
    for (const QString &id : kAccounts) {
        WorkspaceAccount account;
        account.id = id;
        account.role = QStringLiteral("Role ") + id;
        account.displayName = id;
        account.department = QStringLiteral("Office");
        account.entryPath = QStringLiteral("/login");
        account.username = QStringLiteral("user-") + id;
        account.credentialConfigured = true;
        // Has to match the key under which init() writes the password to the store.
        account.secretRef = QStringLiteral("vantrel/test/") + id;
        accounts.append(account);
        scenario.roles.append({id, true, std::nullopt});
    }
    const WorkspaceEnvironment environment{QStringLiteral("env"), QStringLiteral("Local"),
                                           EnvironmentKind::local, baseUrl,
                                           QStringLiteral("/login")};
    WorkspaceCatalogSnapshot result;
    result.defaultPasswordStorage = PasswordStorageMode::system;
    result.projects.append(WorkspaceProject(QStringLiteral("project"), QStringLiteral("Demo"),
                                            QString(), {environment}, accounts, {scenario},
                                            environment.id));
    return result;
}

// Types into the focused item without clicking it first, so a selection stays in place.
void typeKeys(QWindow *window, const QString &text) {
    // A line break goes out as a real Return key. Other characters are sent as text with an
    // unknown key code, so signs such as '|' need no key mapping.
    for (const QChar character : text) {
        if (character == QLatin1Char('\n'))
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::KeyAction::Click, window, Qt::Key_unknown, character,
                                Qt::NoModifier);
    }
}

} // namespace

// Every test function, and every data row, gets its own server, secret store and window from
// init(), so no run or note carries over from one to the next.
class WorkspaceRunsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LocalHttpServer> m_site;
    // Declared after the server, so that it is also destroyed first if cleanup() has not already
    // reset both.
    std::unique_ptr<test::UiDriver> m_ui;

    // Valid only while the driver exists: from its creation in init() until cleanup(), which
    // includes the time after the window has been closed.
    WorkspaceScreenState &state() const { return *m_ui->root().screenState; }
    // Goes up two levels from the catalog file: /a/b/catalog.json gives /a/b, and then /a.
    QString supportDirectory() const {
        return QFileInfo(QFileInfo(m_ui->catalogFile()).path()).path();
    }
    // Keeps the order of kAccounts, so the same index gives an account and its profile. The paths
    // also serve to recognise the browser processes that belong to this test.
    QStringList profiles() const {
        QStringList result;
        for (const QString &id : kAccounts)
            result.append(LocalBrowserRunner::profileDirectory(
                supportDirectory(), QStringLiteral("project"), QStringLiteral("env"), id));
        return result;
    }
    // Reads the catalog file afresh on each call, so it shows what has reached the disk and not
    // what the window holds in memory. Gives nullopt when the file cannot be opened or has no such
    // run.
    std::optional<WorkspaceRunInstance> savedRun(const QString &runId) const {
        QFile file(m_ui->catalogFile());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const WorkspaceCatalogSnapshot saved = WorkspaceCatalogStore::parse(file.readAll());
        // With an empty project list value(0) gives a default-constructed project instead of
        // failing.
        const WorkspaceProject project = saved.projects.value(0);
        for (const WorkspaceRunInstance &run : project.runs()) {
            if (run.id == runId)
                return run;
        }
        return std::nullopt;
    }

    // Clicks the template's launch button and waits for its run; the overlay shows meanwhile.
    QString launchFromTheWindow() {
        // Failures are returned as an empty id, because the QVERIFY macros cannot be used in a
        // function that returns a value. Callers check the id and print the state's message.
        m_ui->click(QStringLiteral("start-scenario-review"));
        if (!m_ui->require(QStringLiteral("launch-overlay-panel")))
            return {};
        if (!m_ui->waitUntil([&] { return !state().launchOverlayVisible(); }, 90000))
            return {};
        // A hidden overlay only says that the launch is over, not that it succeeded, so the status
        // is checked too. The catalog starts without runs and each test launches once, so the
        // first run is the one just started.
        const QList<WorkspaceRunInstance> runs = state().runs();
        if (runs.isEmpty() || runs.first().status != RunInstanceStatus::running)
            return {};
        return runs.first().id;
    }

private slots:
    void init() {
        // The server comes first because its URL goes into the catalog, and the passwords are
        // stored before the window that will need them is created.
        m_site = std::make_unique<test::LocalHttpServer>();
        m_site->setPage(QStringLiteral("/login"), kLoginPage);
        auto store = std::make_shared<test::MemorySecureStore>();
        for (const QString &id : kAccounts)
            test::await(store->write(QStringLiteral("vantrel/test/") + id, QStringLiteral("pw-") + id));
        test::UiDriver::Options options;
        options.size = QSize(1500, 900);
        // The catalog is handed over in its serialized form, so the window starts by loading it as
        // it would a saved one.
        options.catalogBytes = WorkspaceCatalogStore::serialize(catalog(m_site->url()));
        options.secureStore = store;
        options.browserRunner =
            std::make_shared<LocalBrowserRunner>(QStringList{test::chromiumWrapper()});
        m_ui = std::make_unique<test::UiDriver>(options);
        // Projects are not taken to be there as soon as the driver is built; a click on the launch
        // button before this point could find nothing.
        QVERIFY(m_ui->waitUntil([&] { return state().hasProjects(); }));
    }
    void cleanup() {
        // The window goes before the server that its browsers load pages from.
        m_ui.reset();
        m_site.reset();
        // The window's engine goes with the deferred deletions; the next window needs it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Handles what the deletions have queued in turn. A plain processEvents() would not carry
        // out deferred deletions here, hence the explicit call before it.
        QCoreApplication::processEvents();
    }

    // The steps build on each other: the run must be up for the page checks, and it is stopped
    // before its notes are written, so this also covers editing the notes of a finished run.
    void launchStopAndWriteNotesFromTheWindow() {
        const QString runId = launchFromTheWindow();
        QVERIFY2(!runId.isEmpty(), qPrintable(state().message()));
        QCOMPARE(m_ui->textOf(QStringLiteral("scenario-status-review")), QStringLiteral("Running"));

        // Three browsers, each page with its role badge and the form filled, not submitted.
        const QString runDirectory = LocalBrowserRunner::runDirectory(supportDirectory(), runId);
        // Checked here so that its absence after the stop means something.
        QVERIFY(QFileInfo::exists(runDirectory));
        for (int index = 0; index < kAccounts.size(); ++index) {
            const QString &id = kAccounts.at(index);
            QVERIFY(!test::processesMentioning({profiles().at(index)}).isEmpty());
            // Attaches by profile, so each check looks at the browser of this very account and a
            // mix-up between windows would show.
            auto page = test::ChromeTestPage::attach(profiles().at(index));
            QVERIFY(page->waitFor(
                QStringLiteral("document.getElementById('vantrel-role-badge') !== null && "
                               "document.getElementById('vantrel-role-badge').textContent"
                               ".includes('Role %1')")
                    .arg(id)));
            // For "clerk" this waits for user-clerk and pw-clerk in the two fields, with no
            // submitted mark on the body.
            QVERIFY(page->waitFor(
                QStringLiteral("document.querySelector('input[name=username]').value === "
                               "'user-%1' && document.querySelector('input[name=password]')"
                               ".value === 'pw-%1' && !document.body.dataset.submitted")
                    .arg(id)));
        }

        // The run is running on the runs page; it is stopped from the detail panel.
        m_ui->click(QStringLiteral("nav-runs"));
        m_ui->click(QStringLiteral("run-row-") + runId);
        QCOMPARE(m_ui->textOf(QStringLiteral("run-detail-status")), QStringLiteral("Running"));
        m_ui->click(QStringLiteral("stop-selected-run-button"));
        QVERIFY(m_ui->require(QStringLiteral("stop-run-summary")));
        // The stop button only opens the confirmation; this click is what stops the run.
        m_ui->click(QStringLiteral("save-modal"));
        QVERIFY(m_ui->waitUntil(
            [&] { return savedRun(runId) && savedRun(runId)->status == RunInstanceStatus::stopped; },
            20000));
        // The saved status alone does not prove that the processes have ended, so they are waited
        // for separately.
        QVERIFY2(test::waitUntilNoProcessMentions(profiles()), "a browser of the run survived");
        QVERIFY(!QFileInfo::exists(runDirectory));
        // The exact length depends on how long the checks above took, so only a positive value is
        // required.
        QVERIFY(savedRun(runId)->duration > Microseconds(0));
        QCOMPARE(m_ui->textOf(QStringLiteral("run-detail-status")), QStringLiteral("Stopped"));

        // Notes with the toolbar: a heading, a task and a table; then the preview.
        m_ui->click(QStringLiteral("open-run-notes-") + runId);
        QVERIFY(m_ui->require(QStringLiteral("run-notes-markdown-field")));
        // The toolbar prefixes the selected text; the focus goes back to the editor each time.
        m_ui->typeText(QStringLiteral("run-notes-markdown-field"), QStringLiteral("Follow-ups"));
        // Selects the whole text, at this point just "Follow-ups", for the heading button to
        // prefix. The button must not leave it selected, or the line break typed next would
        // replace it.
        QTest::keyClick(m_ui->window(), Qt::Key_A, Qt::ControlModifier);
        m_ui->click(QStringLiteral("markdown-heading-button"));
        typeKeys(m_ui->window(), QStringLiteral("\nSend the offer"));
        // Selects from the caret back to the start of the line, so that the task prefix lands on
        // "Send the offer" and the heading stays as it is.
        QTest::keyClick(m_ui->window(), Qt::Key_Home, Qt::ShiftModifier);
        m_ui->click(QStringLiteral("markdown-task-list-button"));
        // The first line break ends the task and the second leaves the blank line before the
        // table. A list marker continued by the editor would make the exact comparison below fail.
        typeKeys(m_ui->window(), QStringLiteral("\n\n| Role | Note |\n|---|---|\n| clerk | fast |"));
        m_ui->click(QStringLiteral("run-notes-preview-tab"));
        QVERIFY(m_ui->require(QStringLiteral("run-notes-markdown-preview")));
        // No save button is pressed before this: leaving through cancel must still keep the notes.
        m_ui->click(QStringLiteral("account-template-cancel"));
        QVERIFY(m_ui->waitForGone(QStringLiteral("run-notes-markdown-preview")));
        const QString expected = QStringLiteral("## Follow-ups\n- [ ] Send the offer\n\n"
                                                "| Role | Note |\n|---|---|\n| clerk | fast |");
        // The result is ignored on purpose: after a timeout the comparison below fails and prints
        // both texts, which says more than a failed wait.
        m_ui->waitUntil([&] { return savedRun(runId)->notes == expected; });
        QCOMPARE(savedRun(runId)->notes, expected);
    }

    // Types into the notes field on the runs page itself, without opening the editor, and closes
    // with no pause in between. The run is still open, so closing has to save the text and also
    // end the browsers.
    void closingRightAfterTypingKeepsTheNotesAndEndsTheBrowsers() {
        const QString runId = launchFromTheWindow();
        QVERIFY2(!runId.isEmpty(), qPrintable(state().message()));
        const QString runDirectory = LocalBrowserRunner::runDirectory(supportDirectory(), runId);
        m_ui->click(QStringLiteral("nav-runs"));
        m_ui->typeText(QStringLiteral("run-notes-field"), QStringLiteral("typed at the last moment"));
        m_ui->window()->close();
        QVERIFY(m_ui->waitUntil([&] { return !m_ui->window()->isVisible(); }, 20000));
        // Read once, without waiting: by the time the window is hidden the notes must already be
        // in the file.
        QCOMPARE(savedRun(runId)->notes, QStringLiteral("typed at the last moment"));
        QVERIFY2(test::waitUntilNoProcessMentions(profiles()), "a browser of the run survived");
        QVERIFY(!QFileInfo::exists(runDirectory));
    }

    // Leaving with text only the notes editor holds, by closing the window within 100 ms of
    // typing or by SIGTERM: the notes are on disk, no browser is left, and the run is stopped
    // with the time from its launch to the close.
    void leavingKeepsTheNotesEditorsTextAndRecordsTheStop_data() {
        // The test below runs once for each row, and both ways of leaving have to meet the same
        // expectations.
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("closing the window") << false;
        QTest::newRow("SIGTERM") << true;
    }
    void leavingKeepsTheNotesEditorsTextAndRecordsTheStop() {
        QFETCH(bool, bySignal);
        // Taken before the click, so it is earlier than any possible start of the run and gives
        // the upper bound for its duration.
        const QDateTime clicked = QDateTime::currentDateTime();
        const QString runId = launchFromTheWindow();
        QVERIFY2(!runId.isEmpty(), qPrintable(state().message()));
        // The run starts when its launch completes, between these two moments.
        const QDateTime recorded = QDateTime::currentDateTime();
        m_ui->click(QStringLiteral("nav-runs"));
        m_ui->click(QStringLiteral("open-run-notes-") + runId);
        QVERIFY(m_ui->require(QStringLiteral("run-notes-markdown-field")));
        m_ui->typeText(QStringLiteral("run-notes-markdown-field"), QStringLiteral("said in the room"));
        // Taken just before the request to leave, so the recorded stop can only come later than
        // this.
        const QDateTime closed = QDateTime::currentDateTime();
        if (bySignal)
            ::kill(::getpid(), SIGTERM);
        else
            m_ui->window()->close();
        QVERIFY(m_ui->waitUntil([&] { return !m_ui->window()->isVisible(); }, 20000));
        // On disk at the moment the window has gone.
        const std::optional<WorkspaceRunInstance> saved = savedRun(runId);
        // Guards the accesses to the saved run that follow.
        QVERIFY(saved);
        QCOMPARE(saved->notes, QStringLiteral("said in the room"));
        QCOMPARE(saved->status, RunInstanceStatus::stopped);
        // Milliseconds times 1000 give the microseconds of the duration. With the click at 0 ms,
        // the launch recorded at 6000 and the close at 8000, the duration must lie between
        // 2,000,000 and 18,000,000 µs. The extra ten seconds leave room for the shutdown before
        // the stop is recorded.
        const qint64 shortest = recorded.msecsTo(closed) * 1000;
        const qint64 longest = clicked.msecsTo(closed) * 1000 + 10'000'000;
        QVERIFY2(saved->duration.count() >= shortest && saved->duration.count() <= longest,
                 qPrintable(QStringLiteral("%1 µs, expected %2 to %3")
                                .arg(saved->duration.count())
                                .arg(shortest)
                                .arg(longest)));
        // Uses a tight limit of its own: the browsers have to be gone almost as soon as the window
        // is.
        QVERIFY2(test::waitUntilNoProcessMentions(profiles(), 1000), "a browser of the run survived");
    }

    // A launch that is cut short must leave no trace as a run, neither in the file nor in memory,
    // although browser processes already exist when the window closes.
    void closingDuringALaunchRecordsNothingAndLeavesNoBrowser() {
        m_ui->click(QStringLiteral("start-scenario-review"));
        QVERIFY(m_ui->require(QStringLiteral("launch-overlay-panel")));
        // The browsers are coming up.
        QVERIFY(m_ui->waitUntil([&] { return !test::processesMentioning(profiles()).isEmpty(); },
                                20000));
        // Closing only after a browser process has been seen makes sure there is something to
        // clean up; an earlier close could pass without testing that.
        m_ui->window()->close();
        QVERIFY(m_ui->waitUntil([&] { return !m_ui->window()->isVisible(); }, 30000));
        QFile file(m_ui->catalogFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const WorkspaceCatalogSnapshot saved = WorkspaceCatalogStore::parse(file.readAll());
        // The file must still open and parse.
        QVERIFY(saved.projects.value(0).runs().isEmpty());
        // The state can still be read here because closing the window does not destroy the driver.
        QVERIFY(state().runs().isEmpty());
        QVERIFY2(test::waitUntilNoProcessMentions(profiles(), 1000), "a browser of the launch survived");
    }
};

// Supplies main(). The generated moc file is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(WorkspaceRunsTest)
#include "workspace_runs_test.moc"
