// The rules of the runs page and its detail panel: what a row shows of its run, the shared
// display texts, the notes editor's insertions and when it takes the run's notes, and the page
// as the screen state feeds it: the counts, "Clear finished", the ownership callout, the footer
// and the notes' save line, with a runner that starts no browser.

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/presentation/models/run_list_model.h"
#include "features/workspace/presentation/models/run_page_view.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "support/fake_browser_runner.h"
#include "support/memory_secure_store.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace vantrel;

namespace {

// A role is read by its QML name, so a misspelt name fails here as it would in a view.
QVariant valueAt(const QAbstractItemModel &model, int row, const char *role) {
    // Looks the role up backwards, from name to number; -1 is given when no role has the name.
    const int key = model.roleNames().key(QByteArray(role), -1);
    if (key < 0)
        throw std::runtime_error(std::string("no role named ") + role);
    return model.data(model.index(row, 0), key);
}

const AppLocalizations *l10nOf(bool chinese) {
    return &AppLocalizations::of(chinese ? AppLanguage(QStringLiteral("zh_CN"))
                                         : AppLanguage::english());
}

// The role doubles as the display name and the id as the user name. With a password the account
// gets both a secret reference and the configured mark; without one it gets neither, so the two
// stay consistent.
WorkspaceAccount account(const QString &id, const QString &role, bool withPassword) {
    WorkspaceAccount account;
    account.id = id;
    account.role = role;
    account.displayName = role;
    account.department = QStringLiteral("Front desk");
    account.username = id;
    account.entryPath = QStringLiteral("/");
    if (withPassword)
        account.secretRef = QStringLiteral("vantrel.test.") + id;
    account.credentialConfigured = withPassword;
    return account;
}

// The roles follow the order of the ids given. The ids are not checked against any account.
WorkspaceScenario scenario(const QString &id, const QString &name, const QStringList &accountIds) {
    WorkspaceScenario scenario;
    scenario.id = id;
    scenario.name = name;
    for (const QString &accountId : accountIds)
        scenario.roles.append({accountId, true, std::nullopt});
    scenario.estimatedMinutes = 10;
    return scenario;
}

// storedName is the template's name as the run recorded it, or nothing for a run that recorded
// none. Every run starts at the same moment, so the expected texts can be fixed.
WorkspaceRunInstance run(const QString &id, const QString &scenarioId,
                         const std::optional<QString> &storedName, RunInstanceStatus status,
                         const QString &environmentId = QStringLiteral("demo")) {
    WorkspaceRunInstance run;
    run.id = id;
    run.scenarioId = scenarioId;
    run.scenarioName = storedName;
    run.environmentId = environmentId;
    run.status = status;
    // The time is given in microseconds since midnight: 09:07:41 is 32,861 seconds. The LL
    // matters, as the product of about 3.3 × 10^10 does not fit into 32 bits.
    run.startedAt = WorkspaceDateTime(QDate(2026, 3, 5), (9 * 3600 + 7 * 60 + 41) * 1'000'000LL);
    return run;
}

// The constants from here on are built in the order they are written, and the templates take the
// ids of the accounts, so the accounts have to come first.
const WorkspaceEnvironment demo{QStringLiteral("demo"), QStringLiteral("Client demo"),
                                EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                                QStringLiteral("/login")};
const WorkspaceAccount frontDesk = account(QStringLiteral("front-desk"), QStringLiteral("Front desk"), true);
// Has no password, unlike the front desk account, whose password startState() puts into the secure
// store.
const WorkspaceAccount auditor = account(QStringLiteral("auditor"), QStringLiteral("Auditor"), false);
const WorkspaceScenario checkIn =
    scenario(QStringLiteral("check-in"), QStringLiteral("Guest check-in"), {frontDesk.id});
// A sample template as a catalog stores it: its name in Chinese.
const WorkspaceScenario onboarding = scenario(QStringLiteral("member-onboarding"),
                                              QStringLiteral("新会员入会审核"), {auditor.id});

// The runs keep the order given; tests that ask for the first or the last run rely on that.
WorkspaceProject projectWith(const QList<WorkspaceRunInstance> &runs) {
    return WorkspaceProject(QStringLiteral("hotel"), QStringLiteral("Hotel"), QString(), {demo},
                            {frontDesk, auditor}, {checkIn, onboarding}, demo.id,
                            ProjectPasswordStoragePreference::followGlobal, runs);
}

QString hhmm(const QDateTime &time) {
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

class RunPageRulesTest : public QObject {
    Q_OBJECT

    // --- the screen state with its runs ---------------------------------------------------------
    std::unique_ptr<QTemporaryDir> m_support;
    // Shared with the screen state, so a test can see which questions were asked and answer them.
    std::shared_ptr<test::ScriptedDialogs> m_dialogs;
    // Made in init() and handed over in startState(), so launches go to this runner.
    std::shared_ptr<test::FakeBrowserRunner> m_runner;
    // Empty until startState() is called; the tests of rows and texts do without it.
    std::unique_ptr<WorkspaceScreenState> m_state;

    // Has to match the place where the catalog store looks below its support folder, since the
    // tests write, read and block this file directly.
    QString catalogPath() const {
        return m_support->path() + QStringLiteral("/Vantrel/workspace-catalog.json");
    }

    // A project with two templates and two runs of an earlier start: one stopped, one that was
    // still running when the app quit (so stopped now, its browsers no longer this app's).
    void startState() {
        WorkspaceRunInstance stopped =
            run(QStringLiteral("instance-1"), checkIn.id, checkIn.name, RunInstanceStatus::stopped);
        // The second id belongs to no account of the project, as after an account was deleted.
        stopped.accountIds = {frontDesk.id, QStringLiteral("deleted-account")};
        stopped.notes = QStringLiteral("Guest asked about late checkout");
        stopped.duration = std::chrono::seconds(90);
        // Saved as running on purpose: loading the catalog has to turn it into a stopped run.
        WorkspaceRunInstance leftOver = run(QStringLiteral("instance-2"), checkIn.id, checkIn.name,
                                            RunInstanceStatus::running);
        leftOver.accountIds = {frontDesk.id};
        WorkspaceCatalogSnapshot catalog;
        catalog.defaultPasswordStorage = PasswordStorageMode::system;
        // The left-over run comes first, so the run with the notes, instance-1, is the last one in
        // the catalog.
        catalog.projects = {projectWith({leftOver, stopped})};
        const QString support = m_support->path();
        // QFile creates the file but not its folder.
        QDir(support).mkpath(QStringLiteral("Vantrel"));
        QFile file(catalogPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WorkspaceCatalogStore::serialize(catalog));
        // Closing writes out what is still buffered, before the screen state reads the file below.
        file.close();

        auto secureStore = std::make_shared<test::MemorySecureStore>();
        // Stored under the reference that the account carries, so that a launch can find the
        // password.
        test::await(secureStore->write(*frontDesk.secretRef, QStringLiteral("pw")));
        WorkspaceScreenState::Collaborators collaborators;
        // The path is captured as a copy, so the store does not depend on the folder object of the
        // fixture.
        collaborators.catalogStore = WorkspaceCatalogStore([support] { return support; });
        collaborators.dialogs = m_dialogs;
        collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<WorkspaceCredentialStore>(secureStore),
            std::make_shared<WorkspaceLocalPasswordStore>([support] { return support; }));
        collaborators.browserRunner = m_runner;
        m_state = std::make_unique<WorkspaceScreenState>(std::move(collaborators));
        // With no delay a save begins as soon as the event loop runs, which keeps the waiting
        // tests short.
        m_state->runsController()->setNotesSaveDelay(std::chrono::milliseconds(0));
        // Waits for the loading to end, so the tests start with a filled page.
        test::await(m_state->loadCatalog());
    }

    // Launches the check-in template and gives the new run's id.
    QString launchCheckIn() {
        // The launch has ended when this returns, and the new run is at the front of the list.
        test::await(m_state->runsController()->startPrototypeRun(checkIn));
        return m_state->runs().first().id;
    }

    // Valid only after startState(), as it dereferences the screen state.
    RunPageView &view() { return *m_state->runPage(); }

private slots:
    void init() {
        // A new folder for each test, so no catalog is carried over. Assigning it also removes the
        // folder of the test before.
        m_support = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_shared<test::ScriptedDialogs>();
        m_runner = std::make_shared<test::FakeBrowserRunner>();
    }
    void cleanup() {
        // The saves under way end before their folder goes; a save may fail on purpose.
        if (m_state) {
            // The test of the failing notes save leaves a folder where the catalog file belongs,
            // so this save can throw. An exception leaving cleanup() would end the run of the
            // tests.
            try {
                test::await(m_state->saveCatalog());
            } catch (const std::exception &) {
            }
        }
        // The state goes first, since it uses the dialogs and the runner. The folder stays until
        // the next init() or the end of the test object.
        m_state.reset();
        m_dialogs.reset();
        m_runner.reset();
    }

    // --- rows and shared texts --------------------------------------------------------------------
    void statusDecidesLabelColoursAndActions_data() {
        // The status passes through the table as a number and is cast back in the test.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ownedByApp");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("canStop");
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<QString>("footerAction");
        QTest::addColumn<bool>("stopEnabled");
        // A stored preparing run belongs to no launch here: it can only be deleted.
        QTest::newRow("preparing: notes and delete")
            << int(RunInstanceStatus::preparing) << true << "Preparing roles…" << "正在准备角色…"
            << "#2783f3" << "#eaf3ff" << false << true << "delete" << false;
        QTest::newRow("running, started here")
            << int(RunInstanceStatus::running) << true << "Running" << "运行中" << "#22a66a"
            << "#e9f7f0" << true << false << "stop" << true;
        // canStop in the list looks at the status alone and stays true. The panel also asks
        // whether this app started the browsers, so its footer shows a stop that is disabled.
        QTest::newRow("running, not started here: the panel's stop is disabled")
            << int(RunInstanceStatus::running) << false << "Running" << "运行中" << "#22a66a"
            << "#e9f7f0" << true << false << "stop" << false;
        // ownedByApp is true here and still changes nothing: only a running run can be stopped.
        QTest::newRow("stopped") << int(RunInstanceStatus::stopped) << true << "Stopped" << "已停止"
                                 << "#69727e" << "#f8f9fb" << false << true << "delete" << false;
        QTest::newRow("failed") << int(RunInstanceStatus::failed) << true << "Start failed"
                                << "启动失败" << "#e1515a" << "#ffeff0" << false << true << "delete"
                                << false;
    }
    void statusDecidesLabelColoursAndActions() {
        QFETCH(int, status);
        QFETCH(bool, ownedByApp);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(bool, canStop);
        QFETCH(bool, canDelete);
        QFETCH(QString, footerAction);
        QFETCH(bool, stopEnabled);
        WorkspaceRunInstance subject =
            run(QStringLiteral("instance-9"), checkIn.id, checkIn.name, RunInstanceStatus(status));
        subject.ownedByApp = ownedByApp;
        // Declared before the list and so destroyed after it, because the list is given only a
        // pointer to the project.
        const WorkspaceProject project = projectWith({subject});

        RunListModel list;
        list.setRuns({subject}, &project);
        QCOMPARE(valueAt(list, 0, "statusLabel").toString(), english);
        QCOMPARE(valueAt(list, 0, "statusColor").value<QColor>().name(), foreground);
        QCOMPARE(valueAt(list, 0, "statusBackground").value<QColor>().name(), background);
        QCOMPARE(valueAt(list, 0, "canStop").toBool(), canStop);
        QCOMPARE(valueAt(list, 0, "canDelete").toBool(), canDelete);
        // The language changes without new runs being set, so the label has to be worked out again
        // from the run already in the model.
        list.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(valueAt(list, 0, "statusLabel").toString(), chinese);

        RunPageView view;
        // The panel gets the same run as the list, to show that both judge it by the same rules.
        view.setProjectState({.project = project, .runCount = 1, .run = subject});
        QCOMPARE(view.footerAction(), footerAction);
        QCOMPARE(view.stopEnabled(), stopEnabled);
        QCOMPARE(view.runItem().value(QStringLiteral("statusColor")).value<QColor>().name(),
                 foreground);
    }

    void rowShowsWhatIsLeftOfItsRecords_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("scenarioId");
        // An invalid QVariant stands for a run that stored no name, which is different from one
        // that stored a blank name.
        QTest::addColumn<QVariant>("storedName");
        QTest::addColumn<QString>("environmentId");
        QTest::addColumn<QString>("scenarioName");
        QTest::addColumn<QString>("environmentName");
        QTest::addColumn<bool>("hasEnvironment");
        const QVariant none;
        // The project's present name wins over the one the run stored: "Guest check-in", not "Old
        // name".
        QTest::newRow("template and environment of the project")
            << false << checkIn.id << QVariant(QStringLiteral("Old name")) << demo.id
            << "Guest check-in" << "Client demo" << true;
        // The project holds this template's name in Chinese, yet the English page shows a
        // translation.
        QTest::newRow("sample template, translated")
            << false << onboarding.id << none << demo.id << "New member onboarding review"
            << "Client demo" << true;
        QTest::newRow("sample template in Chinese")
            << true << onboarding.id << none << demo.id << "新会员入会审核" << "Client demo" << true;
        QTest::newRow("deleted template: the stored name, trimmed")
            << false << "retired" << QVariant(QStringLiteral("  Retired tour ")) << demo.id
            << "Retired tour" << "Client demo" << true;
        // Trimming leaves nothing of the three spaces, so the name counts as missing and the id is
        // next.
        QTest::newRow("deleted template with a blank name: its id")
            << false << "retired" << QVariant(QStringLiteral("   ")) << demo.id << "retired"
            << "Client demo" << true;
        QTest::newRow("deleted template without a name: its id")
            << false << "retired" << none << demo.id << "retired" << "Client demo" << true;
        // The id is known as that of a sample template even when the project no longer has it, and
        // its fixed name comes before the stored one.
        QTest::newRow("deleted sample template: its fixed name, whatever was stored")
            << false << "merchant-booking" << QVariant(QStringLiteral("My booking"))
            << demo.id << "Merchant booking fulfillment" << "Client demo" << true;
        QTest::newRow("deleted sample template in Chinese")
            << true << "cross-department" << none << demo.id << "跨部门综合演示" << "Client demo"
            << true;
        // With no such environment in the project the id is shown, and the row's environment map
        // has no "id" entry.
        QTest::newRow("deleted environment: its id")
            << false << checkIn.id << none << "staging-2" << "Guest check-in" << "staging-2"
            << false;
    }
    void rowShowsWhatIsLeftOfItsRecords() {
        QFETCH(bool, chinese);
        QFETCH(QString, scenarioId);
        QFETCH(QVariant, storedName);
        QFETCH(QString, environmentId);
        QFETCH(QString, scenarioName);
        QFETCH(QString, environmentName);
        QFETCH(bool, hasEnvironment);
        const WorkspaceRunInstance subject =
            run(QStringLiteral("instance-9"), scenarioId,
                storedName.isValid() ? std::optional(storedName.toString()) : std::nullopt,
                RunInstanceStatus::stopped, environmentId);
        const WorkspaceProject project = projectWith({subject});

        // The shared function, the list row and the panel have to give the same name, so each is
        // compared with the same expected text.
        QCOMPARE(runScenarioName(*l10nOf(chinese), &project, subject), scenarioName);
        RunListModel list;
        list.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());
        list.setRuns({subject}, &project);
        QCOMPARE(valueAt(list, 0, "scenarioName").toString(), scenarioName);
        QCOMPARE(valueAt(list, 0, "environmentName").toString(), environmentName);
        const QVariantMap chip = valueAt(list, 0, "environment").toMap();
        // A missing "id" is how a view can tell that the environment is gone and that there is no
        // colour to read.
        QCOMPARE(chip.contains(QStringLiteral("id")), hasEnvironment);
        if (hasEnvironment)
            QCOMPARE(chip.value(QStringLiteral("color")).value<QColor>().name(), "#2783f3");

        RunPageView view;
        view.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());
        view.setProjectState({.project = project, .runCount = 1, .run = subject});
        QCOMPARE(view.runItem().value(QStringLiteral("scenarioName")).toString(), scenarioName);
        QCOMPARE(view.runItem().value(QStringLiteral("environmentName")).toString(),
                 environmentName);
    }

    void rowTexts() {
        WorkspaceRunInstance quiet =
            run(QStringLiteral("instance-1"), checkIn.id, std::nullopt, RunInstanceStatus::running);
        // Three ids, of which the project knows two.
        quiet.accountIds = {frontDesk.id, auditor.id, QStringLiteral("gone")};
        // Spaces and line feeds alone count as no notes, so the first row keeps the grey mark.
        quiet.notes = QStringLiteral(" \n ");
        // A copy of the first run that differs in its id, its notes and its accounts.
        WorkspaceRunInstance noted = quiet;
        noted.id = QStringLiteral("instance-2");
        noted.notes = QStringLiteral("Follow up");
        noted.accountIds = {};
        const WorkspaceProject project = projectWith({quiet, noted});
        RunListModel list;
        list.setRuns({quiet, noted}, &project);
        // The run's accounts as it recorded them, deleted ones included.
        QCOMPARE(valueAt(list, 0, "roleSessionsText").toString(), "3 role sessions");
        // The run started at 09:07:41; the seconds are left out.
        QCOMPARE(valueAt(list, 0, "launchedText").toString(), "2026-03-05 09:07");
        QCOMPARE(valueAt(list, 0, "processText").toString(), "Local process");
        QCOMPARE(valueAt(list, 0, "notesColor").value<QColor>().name(), "#69727e");
        // The second row has real notes, and its mark is blue.
        QCOMPARE(valueAt(list, 1, "notesColor").value<QColor>().name(), "#2783f3");
        list.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(valueAt(list, 1, "roleSessionsText").toString(), "0 个角色会话");
        QCOMPARE(valueAt(list, 1, "processText").toString(), "本地进程");

        // Only the rows whose mark changes are told.
        list.setCurrentId(noted.id);
        // Created after the first setCurrentId(), so it hears only the move from the second row to
        // the first.
        QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
        list.setCurrentId(quiet.id);
        // One signal for the row that loses the mark and one for the row that gets it.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(valueAt(list, 0, "current").toBool(), true);
        QCOMPARE(valueAt(list, 1, "current").toBool(), false);
    }

    // Parts of a second are cut off, never rounded up, and the hours go on past 24.
    void formatDuration_data() {
        QTest::addColumn<qint64>("microseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "00:00:00";
        QTest::newRow("90 seconds") << qint64(90'000'000) << "00:01:30";
        QTest::newRow("just under a second is none") << qint64(999'999) << "00:00:00";
        // Rounding would give 26:00:00 here; cutting the last 999,999 microseconds gives 25:59:59.
        QTest::newRow("a day and more") << qint64((25LL * 3600 + 59 * 60 + 59) * 1'000'000 + 999'999)
                                        << "25:59:59";
        // Two digits are the least width of the hours, not a limit: 123 is shown in full.
        QTest::newRow("past 99 hours") << qint64((123LL * 3600 + 4 * 60 + 5) * 1'000'000)
                                       << "123:04:05";
    }
    void formatDuration() {
        QFETCH(qint64, microseconds);
        QFETCH(QString, text);
        // The namespace has to be written out, because inside the class the test of the same name
        // hides the function.
        QCOMPARE(vantrel::formatDuration(Microseconds(microseconds)), text);
    }

    void formatBackupDateTime() {
        // A stored date-time is already local; a moment of another zone is shown in local time.
        QCOMPARE(vantrel::formatBackupDateTime(
                     WorkspaceDateTime(QDate(2026, 3, 5), (9 * 3600 + 7 * 60 + 59) * 1'000'000LL)),
                 "2026-03-05 09:07");
        // Zero microseconds are midnight, a valid time that has to be shown.
        QCOMPARE(vantrel::formatBackupDateTime(WorkspaceDateTime(QDate(2026, 12, 31), 0)),
                 "2026-12-31 00:00");
        // The expected text is worked out with toLocalTime(), so the test holds in whatever time
        // zone it runs.
        const QDateTime utc(QDate(2026, 3, 5), QTime(1, 7), Qt::UTC);
        QCOMPARE(vantrel::formatBackupDateTime(utc),
                 utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        // The year is written without leading zeros, so 987 stays three digits.
        QCOMPARE(vantrel::formatBackupDateTime(QDateTime(QDate(987, 1, 2), QTime(23, 59))),
                 "987-01-02 23:59");
        // An invalid date-time gives an empty text.
        QCOMPARE(vantrel::formatBackupDateTime(QDateTime()), QString());
    }

    // --- the notes editor ---------------------------------------------------------------------------
    void insertions_data() {
        // A line feed is added unless the insertion is at the start of the text or right after a
        // line feed. The caret ends up behind what was inserted.
        QTest::addColumn<bool>("bullet");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        // 3 characters, the added line feed and "- " make 3 + 1 + 2 = 6.
        QTest::newRow("bullet after text") << true << "abc" << 3 << 3 << "abc\n- " << 6;
        QTest::newRow("bullet into nothing") << true << "" << 0 << 0 << "- " << 2;
        // Position 4 already follows a line feed, so only the bullet is added: 4 + 2 = 6.
        QTest::newRow("bullet after a line feed") << true << "abc\n" << 4 << 4 << "abc\n- " << 6;
        // "two" is removed first; the insertion at 4 then needs a line feed: 4 + 1 + 2 = 7.
        QTest::newRow("bullet replaces the selection")
            << true << "one two" << 4 << 7 << "one \n- " << 7;
        QTest::newRow("bullet without a valid selection goes to the end")
            << true << "ab\ncd" << -1 << -1 << "ab\ncd\n- " << 8;
        // The range is dropped as a whole and not cut to the text as in the notes dialog: "b"
        // stays, and the bullet goes to the end, 2 + 1 + 2 = 5.
        QTest::newRow("a selection past the end is not valid")
            << true << "ab" << 1 << 9 << "ab\n- " << 5;
        // "[09:05] " has 8 characters, and at the very start no line feed is needed.
        QTest::newRow("time at the start") << false << "old notes" << 0 << 0 << "[09:05] old notes"
                                           << 8;
        // Position 1 is inside a line, so the stamp starts a new one: 1 + 1 + 8 = 10.
        QTest::newRow("time mid-line") << false << "ab" << 1 << 1 << "a\n[09:05] b" << 10;
    }
    void insertions() {
        QFETCH(bool, bullet);
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(QString, result);
        QFETCH(int, caret);
        // The 59 seconds must not turn the stamp into 09:06.
        const NotesEdit edit =
            bullet ? insertNotesBullet(text, selectionStart, selectionEnd)
                   : insertNotesTimestamp(text, selectionStart, selectionEnd, QTime(9, 5, 59));
        QCOMPARE(edit.text, result);
        QCOMPARE(edit.caret, caret);
    }

    // The states are asked in a fixed order: a failure first, then unsaved text, then the time of
    // the last save, and the general hint when there was none.
    void saveStatus_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QDateTime>("savedAt");
        QTest::addColumn<QString>("text");
        const QDateTime saved(QDate(2026, 3, 5), QTime(9, 5, 30));
        // All three inputs are given here, and the failure hides the other two.
        QTest::newRow("failed wins") << false << true << true << saved << "Autosave failed";
        QTest::newRow("unsaved") << false << false << true << saved << "Saving automatically…";
        QTest::newRow("never saved") << false << false << false << QDateTime()
                                     << "Changes save automatically";
        QTest::newRow("saved") << false << false << false << saved << "Autosaved · 09:05";
        QTest::newRow("失败") << true << true << false << saved << "自动保存失败";
        QTest::newRow("保存中") << true << false << true << QDateTime() << "正在自动保存…";
        QTest::newRow("未保存过") << true << false << false << QDateTime() << "更改会自动保存";
        QTest::newRow("已保存") << true << false << false << saved << "已自动保存 · 09:05";
    }
    void saveStatus() {
        QFETCH(bool, chinese);
        QFETCH(bool, failed);
        QFETCH(bool, unsaved);
        QFETCH(QDateTime, savedAt);
        QFETCH(QString, text);
        // An invalid date-time in the table stands for "never saved" and is passed on as an empty
        // optional.
        QCOMPARE(runNotesSaveStatus(*l10nOf(chinese), failed, unsaved,
                                    savedAt.isValid() ? std::optional(savedAt) : std::nullopt),
                 text);
    }

    // The editor shows run "a" with the text given; then the inputs change.
    void editorKeepsInStep_data() {
        QTest::addColumn<QString>("editorText");
        QTest::addColumn<QString>("runId");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("result");
        // Unsaved text protects the editor only while the run stays the same. Keeping "typed" here
        // would show one run's text under another run.
        QTest::newRow("another run: its notes, though the editor has unsaved text")
            << "typed" << "b" << "notes of b" << true << true << "notes of b";
        QTest::newRow("no run any more: empty") << "typed" << "" << "" << false << true << "";
        // Nothing is replaced when the texts agree, which leaves the caret where the user has it.
        QTest::newRow("same run, same text") << "same" << "a" << "same" << false << false << "same";
        // The run still holds the older "typed". Replacing the editor with it would take away what
        // was typed since.
        QTest::newRow("same run, typing ahead of the save")
            << "typed more" << "a" << "typed" << true << false << "typed more";
        // Nothing is unsaved, so a difference can only come from elsewhere and the run's notes
        // win.
        QTest::newRow("same run, notes changed elsewhere")
            << "old" << "a" << "saved from the dialog" << false << true << "saved from the dialog";
    }
    void editorKeepsInStep() {
        QFETCH(QString, editorText);
        QFETCH(QString, runId);
        QFETCH(QString, notes);
        QFETCH(bool, unsaved);
        QFETCH(bool, replaced);
        QFETCH(QString, result);
        std::optional<WorkspaceRunInstance> current;
        // An empty id in the table means that no run is selected any more.
        if (!runId.isEmpty()) {
            current = run(runId, checkIn.id, std::nullopt, RunInstanceStatus::running);
            current->notes = notes;
        }
        // An empty result means that the editor is left alone; otherwise it holds the new text and
        // caret.
        const std::optional<NotesEdit> step =
            notesEditorStep(QStringLiteral("a"), editorText, current, unsaved);
        QCOMPARE(step.has_value(), replaced);
        if (step) {
            QCOMPARE(step->text, result);
            // After a replacement the caret is at the end of the new notes.
            QCOMPARE(step->caret, int(result.size()));
        }
        // Without a run before and after, the empty editor stays.
        QVERIFY(!notesEditorStep(std::nullopt, QString(), std::nullopt, false));
    }

    void insertionsGoToTheCurrentRun() {
        WorkspaceRunInstance current =
            run(QStringLiteral("instance-1"), checkIn.id, std::nullopt, RunInstanceStatus::running);
        current.notes = QStringLiteral("abc");
        RunPageView view;
        // A fixed time in place of the real one, so the stamp is known: 14:32, without the 10
        // seconds.
        view.setClock([] { return QTime(14, 32, 10); });
        QSignalSpy edits(&view, &RunPageView::notesEdited);
        QSignalSpy replacements(&view, &RunPageView::notesReplaced);

        // Nothing without a run.
        view.insertBullet(0, 0);
        QCOMPARE(edits.size(), 0);

        view.setProjectState({.project = projectWith({current}), .runCount = 1, .run = current});
        QCOMPARE(view.notesText(), "abc");
        // Showing a run fills the editor and reports it as a replacement, with the caret behind
        // the three characters.
        QCOMPARE(replacements.takeLast(), (QVariantList{"abc", 3}));
        view.insertTimestamp(3, 3);
        // Position 3 is the end of "abc", so a line feed comes first: 3 + 1 + 8 = 12.
        QCOMPARE(replacements.takeLast(), (QVariantList{"abc\n[14:32] ", 12}));
        // An insertion is also an edit, and the signal names the run it belongs to. takeLast()
        // removes the entry, so the next check counts only what follows.
        QCOMPARE(edits.takeLast(), (QVariantList{"instance-1", "abc\n[14:32] "}));
        // The text the editor was given is no edit of the user's.
        view.editNotes(QStringLiteral("abc\n[14:32] "));
        QCOMPARE(edits.size(), 0);
        view.editNotes(QStringLiteral("abc\n[14:32] x"));
        QCOMPARE(edits.takeLast(), (QVariantList{"instance-1", "abc\n[14:32] x"}));
    }

    // --- the page as the screen state feeds it ------------------------------------------------------
    void countsAndClearFinished() {
        startState();
        QCOMPARE(view().subtitle(), "2 run instances");
        // Both runs count as finished, as instance-2 was changed from running to stopped when the
        // catalog was loaded.
        QVERIFY(view().clearFinishedEnabled());
        const QString launched = launchCheckIn();
        QCOMPARE(view().subtitle(), "3 run instances");
        // Searching narrows the rows, never the count.
        m_state->setQuery(launched);
        QCOMPARE(m_state->runList()->count(), 1);
        QCOMPARE(view().subtitle(), "3 run instances");

        m_state->runsController()->clearFinished();
        // clearFinished() only asks; the runs are still there until the answer comes.
        QCOMPARE(m_dialogs->deletionRequests.size(), 1);
        m_dialogs->confirm(true);
        // The deletion goes on after the answer, so the text is waited for. One run is counted in
        // the singular.
        QTRY_COMPARE(view().subtitle(), "1 run instance");
        // The run left over is running, so there is nothing more to clear.
        QVERIFY(!view().clearFinishedEnabled());
        // Deleting the others must not move the selection.
        QCOMPARE(m_state->selectedRunId(), launched);
    }

    void ownershipCalloutOnlyWhileTheBrowsersAreHeld() {
        startState();
        // Left running by an earlier start: nothing is claimed for it.
        m_state->selectRunById(QStringLiteral("instance-2"));
        QVERIFY(view().hasRun());
        QVERIFY(!view().ownershipVerified());
        // The catalog said running; after loading the run can be deleted and not stopped.
        QCOMPARE(view().footerAction(), "delete");

        const QString launched = launchCheckIn();
        // A launch selects its run, so the page shows it without another step.
        QCOMPARE(m_state->selectedRunId(), launched);
        QVERIFY(view().ownershipVerified());
        QCOMPARE(view().footerAction(), "stop");
        QVERIFY(view().stopEnabled());
        const QVariantList sessions = view().roleSessions();
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.first().toMap().value(QStringLiteral("status")).toString(), "running");
        QCOMPARE(view().runItem().value(QStringLiteral("processId")).toString(), "4242");
        // The run has just begun, which is less than a full second.
        QCOMPARE(view().runItem().value(QStringLiteral("durationText")).toString(), "00:00:00");

        m_state->runsController()->stopRunById(launched);
        // The question was put once, with the number 1, as the template has a single role.
        QCOMPARE(m_dialogs->stopRequests, QList<qsizetype>{1});
        m_dialogs->confirm(true);
        // The browsers are closed after the answer, so the change of the footer is waited for.
        QTRY_COMPARE(view().footerAction(), "delete");
        QVERIFY(!view().ownershipVerified());
        // With the run stopped the session shows the state of the account again, which has a
        // password.
        QCOMPARE(view().roleSessions().first().toMap().value(QStringLiteral("status")).toString(),
                 "configured");
    }

    void detailOfAFinishedRun() {
        startState();
        m_state->selectRunById(QStringLiteral("instance-1"));
        const QVariantMap item = view().runItem();
        QCOMPARE(item.value(QStringLiteral("id")).toString(), "instance-1");
        QCOMPARE(item.value(QStringLiteral("durationText")).toString(), "00:01:30");
        QCOMPARE(item.value(QStringLiteral("launchedText")).toString(), "2026-03-05 09:07");
        QCOMPARE(item.value(QStringLiteral("processOwner")).toString(), "Demo operator (local user)");
        // The deleted account is left out of the sessions and of their count.
        QCOMPARE(item.value(QStringLiteral("roleSessionsTitle")).toString(), "Role sessions (1)");
        // The run recorded two accounts. The list row counts both, while the panel shows only the
        // one the project still has.
        QCOMPARE(view().roleSessions().size(), 1);
        QCOMPARE(view().notesText(), "Guest asked about late checkout");
        // An id of no run changes nothing.
        m_state->selectRunById(QStringLiteral("instance-404"));
        QCOMPARE(m_state->selectedRunId(), "instance-1");
    }

    void tabSurvivesAChangeOfRun() {
        startState();
        QCOMPARE(view().tab(), "notes");
        view().setTab(QStringLiteral("info"));
        // An unknown tab name is ignored, so "info" stays.
        view().setTab(QStringLiteral("elsewhere"));
        QCOMPARE(view().tab(), "info");
        m_state->selectRunById(QStringLiteral("instance-1"));
        QCOMPARE(view().tab(), "info");
    }

    void notesTypedSaveAndSayWhen() {
        startState();
        m_state->selectRunById(QStringLiteral("instance-1"));
        QCOMPARE(view().saveStatus(), "Changes save automatically");
        view().editNotes(QStringLiteral("Guest asked about late checkout; approved"));
        QCOMPARE(view().saveStatus(), "Saving automatically…");
        // The run in memory has the new text at once; only the writing to the file comes later.
        QCOMPARE(m_state->run()->notes, "Guest asked about late checkout; approved");
        QTRY_VERIFY2(view().saveStatus().startsWith(QStringLiteral("Autosaved · ")), qPrintable(view().saveStatus()));
        // Takes the part after the separator, which is the time alone.
        const QString shown = view().saveStatus().section(QStringLiteral(" · "), 1);
        const QTime now = QTime::currentTime();
        // The minute may change between the save and this check: saved at 10:04:59 and read at
        // 10:05:00, the page rightly shows 10:04. So the minute before is accepted too.
        QVERIFY2(shown == hhmm(QDateTime(QDate::currentDate(), now)) ||
                     shown == hhmm(QDateTime(QDate::currentDate(), now.addSecs(-60))),
                 qPrintable(shown));
        // Reads the file itself and not the state, to show that the notes reached the disk.
        const WorkspaceCatalogSnapshot saved = WorkspaceCatalogStore::parse([&] {
            QFile file(catalogPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
        // The last run is instance-1, by the order set in startState().
        QCOMPARE(saved.projects.first().runs().last().notes,
                 "Guest asked about late checkout; approved");

        // A save that cannot write marks the notes failed until the next edit.
        QVERIFY(QFile::remove(catalogPath()));
        // A folder of the same name takes the place of the file. Writing then fails, without
        // relying on permissions, which differ between systems and users.
        QVERIFY(QDir().mkpath(catalogPath()));
        view().editNotes(QStringLiteral("lost"));
        QTRY_COMPARE(view().saveStatus(), "Autosave failed");
        QVERIFY(view().saveFailed());
        // Another run brings its own notes and save state.
        m_state->selectRunById(QStringLiteral("instance-2"));
        QCOMPARE(view().notesText(), "");
        // The failure belongs to the notes of instance-1 and must not show with another run.
        QVERIFY(!view().saveFailed());
    }
};

// No window is opened here, so the tests run on a plain core application and need no display.
QTEST_GUILESS_MAIN(RunPageRulesTest)
#include "run_page_rules_test.moc"
