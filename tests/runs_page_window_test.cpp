// The runs page and its detail panel in the real window, with a runner that starts no browser:
// a run launched in this session beside one stored from an earlier one, the actions each row
// offers, the ownership callout only for the run whose browsers this app holds, and notes typed
// into the panel that reach the catalog file after their delayed save.

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "support/fake_browser_runner.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// One template with one role whose password is in the system store, and a stopped run of it
// from an earlier session.
QByteArray catalogBytes() {
    WorkspaceAccount frontDesk;
    frontDesk.id = QStringLiteral("front-desk");
    frontDesk.role = QStringLiteral("Front desk");
    frontDesk.displayName = QStringLiteral("Ann Lee");
    frontDesk.department = QStringLiteral("Reception");
    frontDesk.username = QStringLiteral("ann");
    frontDesk.entryPath = QStringLiteral("/desk");
    frontDesk.secretRef = QStringLiteral("vantrel.test.front-desk");
    frontDesk.credentialConfigured = true;
    WorkspaceScenario checkIn;
    checkIn.id = QStringLiteral("check-in");
    checkIn.name = QStringLiteral("Guest check-in");
    checkIn.roles = {{frontDesk.id, true, std::nullopt}};
    checkIn.estimatedMinutes = 10;
    WorkspaceRunInstance earlier;
    earlier.id = QStringLiteral("instance-1");
    earlier.scenarioId = checkIn.id;
    earlier.scenarioName = checkIn.name;
    earlier.environmentId = QStringLiteral("demo");
    earlier.accountIds = {frontDesk.id};
    earlier.status = RunInstanceStatus::stopped;
    earlier.startedAt = WorkspaceDateTime(QDate(2026, 3, 5), 9LL * 3600 * 1'000'000);
    earlier.duration = std::chrono::minutes(12);
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage = PasswordStorageMode::system;
    catalog.projects = {WorkspaceProject(
        QStringLiteral("hotel"), QStringLiteral("Hotel"), QString(),
        {{QStringLiteral("demo"), QStringLiteral("Client demo"), EnvironmentKind::demo,
          QStringLiteral("https://demo.example"), QStringLiteral("/login")}},
        {frontDesk}, {checkIn}, QStringLiteral("demo"),
        ProjectPasswordStoragePreference::followGlobal, {earlier})};
    return WorkspaceCatalogStore::serialize(catalog);
}

QString storedNotes(const UiDriver &driver, const QString &runId) {
    QFile file(driver.catalogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        const WorkspaceCatalogSnapshot catalog = WorkspaceCatalogStore::parse(file.readAll());
        for (const WorkspaceRunInstance &run : catalog.projects.first().runs()) {
            if (run.id == runId)
                return run.notes;
        }
    } catch (const std::exception &) {
    }
    return {};
}

} // namespace

class RunsPageWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aLaunchedRunBesideAStoredOne() {
        auto store = std::make_shared<test::MemorySecureStore>();
        test::await(store->write(QStringLiteral("vantrel.test.front-desk"), QStringLiteral("pw")));
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        UiDriver::Options options;
        // Wide enough for the detail panel.
        options.size = QSize(1500, 900);
        options.catalogBytes = catalogBytes();
        options.secureStore = store;
        options.browserRunner = runner;
        UiDriver d(options);
        WorkspaceScreenState &state = *d.root().screenState;
        QVERIFY(d.waitUntil([&] { return state.loaded(); }));

        state.runsController()->startScenarioById(QStringLiteral("check-in"));
        QVERIFY(d.waitUntil([&] { return state.runs().size() == 2; }));
        const QString launched = state.runs().first().id;
        QCOMPARE(state.runs().first().status, RunInstanceStatus::running);
        const QString stored = QStringLiteral("instance-1");

        d.click(QStringLiteral("nav-runs"));
        d.require(QStringLiteral("run-row-") + launched);
        d.require(QStringLiteral("run-row-") + stored);
        QVERIFY(d.find(QStringLiteral("clear-finished-runs-button"))->isEnabled());
        // A running run can be stopped, a stopped one deleted; both have their notes.
        for (const QString &id : {launched, stored}) {
            const bool running = id == launched;
            QVERIFY(d.find(QStringLiteral("open-run-notes-") + id));
            QCOMPARE(d.find(QStringLiteral("stop-run-") + id) != nullptr, running);
            QCOMPARE(d.find(QStringLiteral("delete-run-") + id) != nullptr, !running);
        }

        // The launched run is current: this app holds its browsers.
        d.click(QStringLiteral("run-info-tab"));
        QCOMPARE(d.textOf(QStringLiteral("run-info-id")), launched);
        d.require(QStringLiteral("run-ownership-callout"));
        QVERIFY(d.find(QStringLiteral("stop-selected-run-button"))->isEnabled());
        // The stored run makes no such claim; the tab stays as chosen.
        d.click(QStringLiteral("run-row-") + stored);
        QVERIFY(d.waitUntil([&] { return d.textOf(QStringLiteral("run-info-id")) == stored; }));
        QVERIFY(!d.find(QStringLiteral("run-ownership-callout")));
        d.require(QStringLiteral("delete-selected-run-button"));
        QVERIFY(!d.find(QStringLiteral("stop-selected-run-button")));

        // Notes typed into the panel go to the launched run and are saved after a pause.
        d.click(QStringLiteral("run-row-") + launched);
        d.click(QStringLiteral("run-notes-tab"));
        QStringList statuses;
        RunPageView *view = state.runPage();
        connect(view, &RunPageView::changed, this,
                [&] { statuses.append(view->saveStatus()); });
        d.typeText(QStringLiteral("run-notes-field"), QStringLiteral("Went well"));
        d.click(QStringLiteral("insert-run-note-bullet"));
        // The caret is after the bullet and the field has the focus again.
        for (const QChar character : QStringLiteral("Late checkout"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, d.window(), Qt::Key_unknown, character,
                                Qt::NoModifier);
        const QString typed = QStringLiteral("Went well\n- Late checkout");
        QCOMPARE(state.run()->notes, typed);
        QVERIFY(d.waitUntil([&] { return storedNotes(d, launched) == typed; }));
        QVERIFY(d.waitUntil([&] { return !state.runsController()->notesUnsaved(launched); }));
        const std::optional<QDateTime> savedAt = state.runsController()->notesSavedAt(launched);
        QVERIFY(savedAt);
        const QString autosaved = QStringLiteral("Autosaved · ") + savedAt->toString(QStringLiteral("HH:mm"));
        QCOMPARE(d.textOf(QStringLiteral("run-notes-save-status")), autosaved);
        // The line said it was saving while the notes waited.
        const qsizetype saving = statuses.indexOf(QStringLiteral("Saving automatically…"));
        QVERIFY(saving >= 0);
        QCOMPARE(statuses.last(), autosaved);
        QVERIFY(statuses.indexOf(autosaved) > saving);
        // The stored run's notes stay its own.
        QCOMPARE(storedNotes(d, stored), QString());
    }
};

QTEST_MAIN(RunsPageWindowTest)
#include "runs_page_window_test.moc"
