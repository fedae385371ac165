// The rules of the demo templates page and its detail panel: which templates are active (and so
// show "Running", cannot be ticked and are left out of the header checkbox), the ticks and the
// header over the shown templates, the accounts a template opens once some were deleted, the
// role popover's size, the page's texts in both languages, the empty page, and the launch
// button by launch state. Active templates come from the real screen state with a runner that
// starts no browser.

#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/presentation/models/scenario_list_model.h"
#include "features/workspace/presentation/models/scenario_page_view.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "support/fake_browser_runner.h"
#include "support/memory_secure_store.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <stdexcept>

using namespace vantrel;

namespace {

// A role is read by its QML name, so a misspelt name fails here as it would in a view.
QVariant valueAt(const QAbstractItemModel &model, int row, const char *role) {
    // roleNames() maps numbers to names, so key() searches it backwards by name. The second
    // argument is its answer when the name is absent, which the test below turns into an
    // exception, since data() for an unknown number could pass for an empty value.
    const int key = model.roleNames().key(QByteArray(role), -1);
    if (key < 0)
        throw std::runtime_error(std::string("no role named ") + role);
    return model.data(model.index(row, 0), key);
}

// Reads one role down the rows the model shows at this moment, in the model's order. Rows hidden
// by a query are missing: pageTexts filters three templates down to one and gets a list of one
// text.
QStringList column(const QAbstractItemModel &model, const char *role) {
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(valueAt(model, row, role).toString());
    return values;
}

// Takes its argument by value, so the caller's list keeps its order. It lets a result be compared
// without relying on the order the model gives. Expected lists must then be written in sorted
// order, where "check-in" comes before "checkout" because the hyphen sorts before letters.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The role text doubles as the display name. With withPassword false, secretRef stays unset and
// credentialConfigured is false, so the two never disagree in these fixtures.
WorkspaceAccount account(const QString &id, const QString &role, const QString &username,
                         bool withPassword = true) {
    WorkspaceAccount account;
    account.id = id;
    account.role = role;
    account.displayName = role;
    account.department = QStringLiteral("Front desk");
    account.username = username;
    account.entryPath = QStringLiteral("/");
    if (withPassword)
        account.secretRef = QStringLiteral("vantrel.test.") + id;
    // Set from the same flag as secretRef. The password itself is not stored here: startState
    // writes it to the secure store under that reference.
    account.credentialConfigured = withPassword;
    return account;
}

// The account ids are taken as given and are not checked against any account, which is how a
// template can name one that no longer exists. The 25 minutes set below are what pageTexts expects
// as "25 min" and "25 分钟".
WorkspaceScenario scenario(const QString &id, const QString &name, const QStringList &accountIds) {
    WorkspaceScenario scenario;
    scenario.id = id;
    scenario.name = name;
    scenario.description = name + QStringLiteral(" from start to end");
    for (const QString &accountId : accountIds)
        scenario.roles.append({accountId, true, std::nullopt});
    scenario.estimatedMinutes = 25;
    return scenario;
}

// The constants from here on are built top to bottom when the program starts, and later ones read
// earlier ones (checkIn takes concierge.id), so their order matters. The stored name is Chinese;
// the tests expect it as it stands in Chinese and as "Client demo" in English.
const WorkspaceEnvironment demo{QStringLiteral("demo"), QStringLiteral("甲方演示环境"),
                                EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                                QStringLiteral("/login")};
// The blanks around the user name are deliberate: aDeletedAccountIsLeftOut expects "anna.k"
// without them.
const WorkspaceAccount concierge = account(QStringLiteral("concierge"), QStringLiteral("Concierge"),
                                           QStringLiteral("  anna.k  "));
const WorkspaceAccount porter =
    account(QStringLiteral("porter"), QStringLiteral("Porter"), QStringLiteral("porter"));
// Without a password, and a blank user name.
const WorkspaceAccount cashier = account(QStringLiteral("cashier"), QStringLiteral("Cashier"),
                                         QStringLiteral(" "), false);
// "review" names an account deleted since.
const WorkspaceScenario checkIn = scenario(QStringLiteral("check-in"), QStringLiteral("Check-in"),
                                           {concierge.id, porter.id});
// The missing id comes first, so the first account listed for this template must be the second one
// named, concierge.
const WorkspaceScenario review = scenario(QStringLiteral("review"), QStringLiteral("Review"),
                                          {QStringLiteral("deleted"), concierge.id});
// Its only account is the one with no password and a blank user name, so this template covers both
// the "missing" status and the detail line without a user name.
const WorkspaceScenario checkout =
    scenario(QStringLiteral("checkout"), QStringLiteral("Checkout"), {cashier.id});

// A run as the catalog file would hold it. It ties itself to a template by scenarioId and leaves
// the fields not set here at their defaults.
WorkspaceRunInstance storedRun(const QString &id, const QString &scenarioId,
                               RunInstanceStatus status) {
    WorkspaceRunInstance run;
    run.id = id;
    run.scenarioId = scenarioId;
    run.environmentId = demo.id;
    run.status = status;
    // The LL suffix makes the whole product 64 bits wide: it comes to 32,400,000,000, more than a
    // 32-bit int can hold.
    run.startedAt = WorkspaceDateTime(QDate(2026, 3, 5), 9LL * 3600 * 1'000'000);
    return run;
}

// How a test brings a template to its launch state.
enum class Setup { storedRun, launched, launchHeld };

} // namespace

// Two kinds of test share this class. activeTemplates and aDeletedAccountIsLeftOut call startState
// and go through the whole screen state; the others build a list model, and where needed a page
// view, on the stack and leave m_state null. Each _data slot supplies the rows for the slot of the
// same name, and Qt Test runs init and cleanup around each row.
class ScenarioPageRulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_support;
    std::shared_ptr<test::ScriptedDialogs> m_dialogs;
    // Shared with the screen state, so a test can hold, count and release the launches that the
    // state asks for.
    std::shared_ptr<test::FakeBrowserRunner> m_runner;
    // Null until startState makes it, because the stored runs have to be in the catalog file
    // before the state loads it.
    std::unique_ptr<WorkspaceScreenState> m_state;

    // The screen state over one project with the three templates and the given stored runs;
    // every account with a password has it in the system store.
    void startState(const QList<WorkspaceRunInstance> &runs) {
        // The catalog is written to a real file and read back through the store, so the tests
        // start from what loading makes of the runs, not from the objects passed in.
        WorkspaceCatalogSnapshot catalog;
        catalog.defaultPasswordStorage = PasswordStorageMode::system;
        catalog.projects = {WorkspaceProject(
            QStringLiteral("hotel"), QStringLiteral("Hotel"), QString(), {demo},
            {concierge, porter, cashier}, {checkIn, review, checkout}, demo.id,
            ProjectPasswordStoragePreference::followGlobal, runs)};
        // The lambdas below capture this string by value, so each keeps its own copy after this
        // function returns.
        const QString support = m_support->path();
        // Opening a QFile for writing does not create missing folders, so the folder has to exist
        // first.
        QDir(support).mkpath(QStringLiteral("Vantrel"));
        QFile file(support + QStringLiteral("/Vantrel/workspace-catalog.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WorkspaceCatalogStore::serialize(catalog));
        // Closing flushes the buffered bytes; the catalog has to be complete on disk before
        // loadCatalog reads it below.
        file.close();

        // The passwords go in before the state exists, so they are there when the catalog is
        // loaded. The cashier is left out: its secretRef is empty and must not be dereferenced.
        auto secureStore = std::make_shared<test::MemorySecureStore>();
        test::await(secureStore->write(*concierge.secretRef, QStringLiteral("pw")));
        test::await(secureStore->write(*porter.secretRef, QStringLiteral("pw")));
        WorkspaceScreenState::Collaborators collaborators;
        collaborators.catalogStore = WorkspaceCatalogStore([support] { return support; });
        collaborators.dialogs = m_dialogs;
        // Both places for passwords belong to the test: the system store is replaced by one in
        // memory, and the local store works inside the temporary folder.
        collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<WorkspaceCredentialStore>(secureStore),
            std::make_shared<WorkspaceLocalPasswordStore>([support] { return support; }));
        collaborators.browserRunner = m_runner;
        m_state = std::make_unique<WorkspaceScreenState>(std::move(collaborators));
        // Waits for the load to end, so a test can use the list, the page and the selection as
        // soon as startState returns.
        test::await(m_state->loadCatalog());
    }

    // Finds a template's row by its id rather than by a fixed number. It gives -1 if the template
    // is not among the rows shown now, so look it up again after anything that changes them.
    int rowOf(const QString &id) const {
        const QStringList ids = column(*m_state->scenarioList(), "id");
        return int(ids.indexOf(id));
    }

private slots:
    // Gives each data row its own folder, dialogs and runner, so that no stored file, held launch
    // or launch count carries over to the next.
    void init() {
        m_support = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_shared<test::ScriptedDialogs>();
        m_runner = std::make_shared<test::FakeBrowserRunner>();
    }
    // The state goes first, while the dialogs and the runner it was given are still held here. The
    // temporary folder is not dropped in this function: it lives until the next init replaces it
    // or the test object ends, so it outlasts the state that used it.
    void cleanup() {
        m_state.reset();
        m_dialogs.reset();
        m_runner.reset();
    }

    // The check-in template is brought to a state; the other two stay ready.
    void activeTemplates_data() {
        // Setup and the run status travel as int, a type that Qt Test can store and print as it
        // is, and are cast back in the test.
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("storedStatus");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("launchText");
        QTest::addColumn<bool>("launchEnabled");
        QTest::addColumn<bool>("launchBusy");
        QTest::addColumn<QString>("accountStatus");
        // Fills the status column for rows without a stored run. The test casts that column to a
        // status only for Setup::storedRun, so -1 is never read as one.
        const int none = -1;
        // No launch of this process holds it: it blocks nothing.
        QTest::newRow("a preparing run kept from the last session")
            << int(Setup::storedRun) << int(RunInstanceStatus::preparing) << false
            << "Start demo scenario" << true << false << "configured";
        // All three stored rows expect the same page as a template that never ran: a status read
        // from the file does not make a template active, whatever it says.
        QTest::newRow("a run left running by the last session is stopped")
            << int(Setup::storedRun) << int(RunInstanceStatus::running) << false
            << "Start demo scenario" << true << false << "configured";
        QTest::newRow("a failed run") << int(Setup::storedRun) << int(RunInstanceStatus::failed)
                                      << false << "Start demo scenario" << true << false
                                      << "configured";
        QTest::newRow("launched from the page")
            << int(Setup::launched) << none << true << "Stop run" << true << false << "running";
        // Here the row already counts as active while its accounts still read "configured" and the
        // button is busy and disabled. The finished launch in the row above has "running" accounts
        // and an enabled stop button.
        QTest::newRow("current while its launch is under way")
            << int(Setup::launchHeld) << none << true << "Preparing roles…" << false << true
            << "configured";
    }
    // Brings check-in to the state of the data row, then checks that the list row, the ticks, the
    // header and the detail panel all agree on it, and that the button follows the current
    // template when the selection moves away and back.
    void activeTemplates() {
        QFETCH(int, setup);
        QFETCH(int, storedStatus);
        QFETCH(bool, active);
        QFETCH(QString, launchText);
        QFETCH(bool, launchEnabled);
        QFETCH(bool, launchBusy);
        QFETCH(QString, accountStatus);
        QList<WorkspaceRunInstance> stored;
        if (Setup(setup) == Setup::storedRun)
            stored.append(storedRun(QStringLiteral("instance-1"), checkIn.id,
                                    RunInstanceStatus(storedStatus)));
        startState(stored);
        // Another template is made current first, so that the check on selectedScenarioId below
        // shows that a launch itself makes its template current.
        m_state->selectScenarioById(review.id);

        // Holds the unfinished task of the held launch across all the checks, to be awaited at the
        // end. It stays empty for the other setups.
        std::optional<QCoro::Task<void>> launch;
        if (Setup(setup) == Setup::launched) {
            // Awaited to its end, so the run is fully started when the checks begin.
            test::await(m_state->runsController()->startPrototypeRun(checkIn));
        } else if (Setup(setup) == Setup::launchHeld) {
            // Has to be set before the launch starts, or the runner could finish it at once and
            // the state in between would never be seen.
            m_runner->holdLaunches = true;
            launch.emplace(m_state->runsController()->startPrototypeRun(checkIn));
            // Runs the event loop until the launch has reached the runner. From then on it stays
            // under way until release() is called, so the checks below do not depend on timing.
            QVERIFY(QTest::qWaitFor([&] { return m_runner->launches.size() == 1; }));
        } else {
            // Nothing is launched for a stored run, so the template is selected by hand to meet
            // the same check as the other setups.
            m_state->selectScenarioById(checkIn.id);
        }
        QCOMPARE(m_state->selectedScenarioId(), checkIn.id);

        // A reference to the state's own model, not a snapshot: the checks after the held launch
        // is released read the new values through it. Being const, it also shows that
        // selectionWith and selectionFromHeader only return the resulting ticks and change
        // nothing.
        const ScenarioListModel &list = *m_state->scenarioList();
        const int row = rowOf(checkIn.id);
        QCOMPARE(valueAt(list, row, "active").toBool(), active);
        QCOMPARE(valueAt(list, row, "checkable").toBool(), !active);
        QCOMPARE(valueAt(list, row, "canStart").toBool(), !active);
        QCOMPARE(valueAt(list, row, "statusText").toString(),
                 active ? QStringLiteral("Running") : QStringLiteral("Ready"));
        // Green on green for a running template, blue on blue for a ready one.
        QCOMPARE(valueAt(list, row, "statusColor").value<QColor>(),
                 active ? QColor(0x22A66A) : QColor(0x2783F3));
        QCOMPARE(valueAt(list, row, "statusTint").value<QColor>(),
                 active ? QColor(0xE9F7F0) : QColor(0xEAF3FF));
        QCOMPARE(valueAt(list, row, "selectionTip").toString(),
                 active ? QStringLiteral("This template is still running. Stop it before deletion.")
                        : QStringLiteral("Select template"));
        // The whole column is compared, so a run of check-in, the first row, must not mark either
        // of the other two.
        QCOMPARE(column(list, "statusText"),
                 (QStringList{active ? "Running" : "Ready", "Ready", "Ready"}));
        // An active template never enters the ticks, and the header covers the others only.
        QCOMPARE(list.selectionWith(checkIn.id, true).contains(checkIn.id), !active);
        QCOMPARE(list.deletableShownIds().contains(checkIn.id), !active);
        // Nothing is ticked yet, so the header would tick everything that may be ticked: checkout
        // and review while check-in is active, all three otherwise.
        const QStringList fromHeader = active ? QStringList{"checkout", "review"}
                                              : QStringList{"check-in", "checkout", "review"};
        QCOMPARE(sorted(list.selectionFromHeader()), fromHeader);

        const ScenarioPageView &view = *m_state->scenarioPage();
        QCOMPARE(view.launchText(), launchText);
        QCOMPARE(view.launchEnabled(), launchEnabled);
        QCOMPARE(view.launchBusy(), launchBusy);
        QStringList statuses;
        for (const QVariant &item : view.scenarioAccountItems())
            statuses.append(item.toMap().value(QStringLiteral("status")).toString());
        // Two copies, one for each account of check-in. Both have a password, so without a
        // finished launch both read "configured".
        QCOMPARE(statuses, QStringList(2, accountStatus));

        // Another template made current takes its own launch state; back again, this one's.
        m_state->selectScenarioById(checkout.id);
        // Checkout can be started even while check-in is running or being prepared. Its only
        // account has no password, and that does not disable the button either.
        QCOMPARE(view.launchText(), QStringLiteral("Start demo scenario"));
        QVERIFY(view.launchEnabled());
        m_state->selectScenarioById(checkIn.id);
        QCOMPARE(view.launchText(), Setup(setup) == Setup::launchHeld
                                        ? QStringLiteral("Preparing roles…")
                                        : launchText);
        // Lets the held launch finish and checks that the page moves on from "Preparing roles…"
        // without a new selection. Awaiting the task here also means that none is left pending
        // when cleanup drops the state.
        if (launch) {
            m_runner->release();
            test::await(std::move(*launch));
            QCOMPARE(view.launchText(), QStringLiteral("Stop run"));
            QCOMPARE(valueAt(list, row, "statusText").toString(), QStringLiteral("Running"));
        }
    }

    // A template that names a deleted account opens one account fewer everywhere.
    void aDeletedAccountIsLeftOut() {
        // No stored runs are needed: the missing account is already in the template, which names
        // two ids while the project has an account for just one of them.
        startState({});
        m_state->selectScenarioById(review.id);
        const ScenarioListModel &list = *m_state->scenarioList();
        const int row = rowOf(review.id);
        // The count comes from the accounts found, not from the ids named: two ids, one account,
        // so 1. The popover title, the detail panel's text and its list of accounts must all give
        // the same number.
        QCOMPARE(valueAt(list, row, "roleCount").toInt(), 1);
        const QVariantList accounts = valueAt(list, row, "roleAccounts").toList();
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(accounts.first().toMap().value(QStringLiteral("id")).toString(), concierge.id);
        // The popover's second line: department and the trimmed user name.
        QCOMPARE(accounts.first().toMap().value(QStringLiteral("detail")).toString(),
                 QStringLiteral("Front desk · anna.k"));
        QCOMPARE(valueAt(list, row, "popoverTitle").toString(),
                 QStringLiteral("Participating roles (1)"));
        const ScenarioPageView &view = *m_state->scenarioPage();
        // One account takes the singular; pageTexts covers the plural with "2 roles".
        QCOMPARE(view.scenarioItem().value(QStringLiteral("rolesText")).toString(),
                 QStringLiteral("1 role"));
        QCOMPARE(view.scenarioAccountItems().size(), 1);
        // A blank user name is left out with its separator; an account without a password
        // shows so in the detail panel.
        const int checkoutRow = rowOf(checkout.id);
        QCOMPARE(valueAt(list, checkoutRow, "roleAccounts")
                     .toList()
                     .first()
                     .toMap()
                     .value(QStringLiteral("detail"))
                     .toString(),
                 QStringLiteral("Front desk"));
        // The panel shows the accounts of the current template only, so checkout has to be
        // selected before its account's status can be read there.
        m_state->selectScenarioById(checkout.id);
        QCOMPARE(view.scenarioAccountItems().first().toMap().value(QStringLiteral("status")),
                 QStringLiteral("missing"));
        // The row's avatars are the first two accounts.
        QCOMPARE(valueAt(list, rowOf(checkIn.id), "stackAccounts").toList().size(), 2);
    }

    // The heights fit 62 plus 52 for each account, kept between 142 and 404. One account gives
    // 114, raised to 142; two give 166; six give 374; seven would give 426 and are cut to 404,
    // which is where scrolling starts.
    void rolePopoverSize_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one account: the smallest") << 1 << 142 << false;
        QTest::newRow("two accounts grow it") << 2 << 166 << false;
        QTest::newRow("six accounts, no scrolling") << 6 << 374 << false;
        QTest::newRow("seven accounts: the largest, scroll bar shown") << 7 << 404 << true;
        QTest::newRow("twenty accounts stay at the largest") << 20 << 404 << true;
    }
    // The size depends on the accounts found for the row, so the model is used alone, without the
    // screen state.
    void rolePopoverSize() {
        QFETCH(int, accounts);
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        QList<WorkspaceAccount> list;
        QStringList ids;
        // Ids a0, a1 and so on keep the accounts apart, because a template refers to its accounts
        // by id; role and user name may repeat.
        for (int i = 0; i < accounts; ++i) {
            list.append(account(QStringLiteral("a%1").arg(i), QStringLiteral("Role"),
                                QStringLiteral("u")));
            ids.append(list.last().id);
        }
        ScenarioListModel model;
        model.setScenarios({scenario(QStringLiteral("s"), QStringLiteral("S"), ids)}, list, demo);
        QCOMPARE(valueAt(model, 0, "popoverHeight").toInt(), height);
        QCOMPARE(valueAt(model, 0, "popoverScrolls").toBool(), scrolls);
        // The limit applies to the height, not to the content: with twenty accounts the popover
        // stays at 404 but still lists all twenty.
        QCOMPARE(valueAt(model, 0, "roleAccounts").toList().size(), accounts);
    }

    // The page's ticks over alpha, beta, gamma and delta, where gamma runs.
    void selectionRules_data() {
        // ticked is the set handed to the model, which may hold hidden or unknown ids.
        // checkedCount covers hidden ticks too, while headerState and headerCheckable look only at
        // the shown templates that can be ticked. afterHeader is the whole set of ticks after a
        // click on the header, in sorted order.
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("checkedCount");
        QTest::addColumn<int>("headerState");
        QTest::addColumn<bool>("headerCheckable");
        QTest::addColumn<QStringList>("afterHeader");
        const QStringList none;
        const QStringList deletable{"alpha", "beta", "delta"};
        // With nothing shown ticked, the header adds. Gamma is running, so three of the four
        // templates are ticked.
        QTest::newRow("none ticked: the header ticks every template that is not running")
            << none << "" << 0 << int(Qt::Unchecked) << true << deletable;
        QTest::newRow("two of three: mixed, and the header clears all three")
            << QStringList{"alpha", "beta"} << "" << 2 << int(Qt::PartiallyChecked) << true
            << none;
        QTest::newRow("all that can be ticked: checked")
            << deletable << "" << 3 << int(Qt::Checked) << true << none;
        // The unknown id is neither counted nor kept: one tick out of three is mixed, and clearing
        // leaves an empty set.
        QTest::newRow("the id of a deleted template counts for nothing")
            << QStringList{"alpha", "gone"} << "" << 1 << int(Qt::PartiallyChecked) << true
            << none;
        // Only beta is shown and it is not ticked, so the header reads unchecked although alpha
        // counts as one tick. A click then adds beta and keeps the hidden alpha.
        QTest::newRow("a hidden tick still counts; the header acts on what is shown")
            << QStringList{"alpha"} << "beta" << 1 << int(Qt::Unchecked) << true
            << QStringList{"alpha", "beta"};
        // The query starts with a blank and matches the environment's name, not a template's. All
        // four rows stay, so one tick out of three is mixed and a click clears it.
        QTest::newRow("the environment's name shows every template")
            << QStringList{"alpha"} << " 甲方演示" << 1 << int(Qt::PartiallyChecked) << true
            << none;
        // Gamma is shown but cannot be ticked, which leaves the header nothing to act on. The
        // hidden tick on alpha is counted and survives.
        QTest::newRow("only the running template shown: disabled, changes nothing")
            << QStringList{"alpha"} << "gamma" << 1 << int(Qt::Unchecked) << false
            << QStringList{"alpha"};
        QTest::newRow("no match: disabled") << none << "nothing" << 0 << int(Qt::Unchecked)
                                            << false << none;
    }
    void selectionRules() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, query);
        QFETCH(int, checkedCount);
        QFETCH(int, headerState);
        QFETCH(bool, headerCheckable);
        QFETCH(QStringList, afterHeader);
        ScenarioListModel model;
        // One row searches for the environment by its Chinese name, which is the name shown in
        // this language.
        model.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QList<WorkspaceScenario> scenarios;
        for (const char *id : {"alpha", "beta", "gamma", "delta"})
            scenarios.append(scenario(QString::fromLatin1(id), QString::fromLatin1(id), {}));
        model.setScenarios(scenarios, {}, demo);
        model.setActiveScenarios({QStringLiteral("gamma")});
        // The first id is the current template and the set holds the ticks. The two are
        // independent: alpha is current in every row, ticked or not.
        model.setSelection(QStringLiteral("alpha"), QSet<QString>(ticked.cbegin(), ticked.cend()));
        model.setQuery(query);

        QCOMPARE(model.checkedCount(), checkedCount);
        QCOMPARE(int(model.headerCheckState()), headerState);
        QCOMPARE(model.headerCheckable(), headerCheckable);
        QCOMPARE(sorted(model.selectionFromHeader()), afterHeader);
        // A running or unknown template is never ticked; a tick comes and goes.
        QVERIFY(!model.selectionWith(QStringLiteral("gamma"), true).contains(QStringLiteral("gamma")));
        QVERIFY(!model.selectionWith(QStringLiteral("gone"), true).contains(QStringLiteral("gone")));
        // These checks hold for every data row, including those whose query hides delta: a single
        // tick asks whether the template exists and is not running, not whether it is shown.
        QVERIFY(model.selectionWith(QStringLiteral("delta"), true).contains(QStringLiteral("delta")));
        QVERIFY(!model.selectionWith(QStringLiteral("alpha"), false).contains(QStringLiteral("alpha")));
    }

    // Each row is the same page in one language. Both counts in the subtitle are 3 although the
    // query in the test leaves one template shown, so they describe the project and not the
    // filtered list.
    void pageTexts_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("danger");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("roles");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << false << "3 scenarios · 3 roles" << "Delete selected (1)"
                                 << "Client demo" << "2 roles" << "25 min" << "Scenario inspector";
        QTest::newRow("Chinese") << true << "3 个场景 · 3 个角色" << "删除已选（1）"
                                 << "甲方演示环境" << "2 个角色" << "25 分钟" << "运行检查器";
    }
    void pageTexts() {
        QFETCH(bool, chinese);
        QFETCH(QString, subtitle);
        QFETCH(QString, danger);
        QFETCH(QString, environment);
        QFETCH(QString, roles);
        QFETCH(QString, duration);
        QFETCH(QString, title);
        ScenarioListModel list;
        // The view works on the list it is given and takes the ticks and the language from it. It
        // is declared after the list, so it is destroyed first and its pointer stays valid.
        ScenarioPageView view(&list);
        list.setScenarios({checkIn, review, checkout}, {concierge, porter, cashier}, demo);
        // A filter hides the ticked template: the danger button still counts it.
        list.setSelection(checkIn.id, {checkout.id});
        // Leaves check-in as the only row, which is why the environment column is compared with a
        // list of one text further down.
        list.setQuery(QStringLiteral("check-in"));
        view.setProjectState(
            {.scenarioCount = 3, .accounts = {concierge, porter, cashier}, .current = checkIn,
             .environment = demo, .runState = PrototypeRunState::idle});
        // The language changes last, after the view has its data, so the texts must follow a
        // change made while the page is open. It is set on the list alone, and the view has to
        // pick it up from there. emptyPage sets it before the data instead.
        list.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());

        QCOMPARE(view.subtitle(), subtitle);
        QCOMPARE(view.dangerLabel(), danger);
        QVERIFY(view.dangerEnabled());
        QCOMPARE(view.environmentText(), environment);
        // Every row shows the environment it is launched in.
        QCOMPARE(column(list, "environmentText"), QStringList{environment});
        QCOMPARE(valueAt(list, 0, "environment").toMap().value(QStringLiteral("name")).toString(),
                 environment);
        QCOMPARE(view.scenarioItem().value(QStringLiteral("environmentText")).toString(),
                 environment);
        // Both texts describe the current template, check-in: two accounts found and the 25
        // minutes from scenario().
        QCOMPARE(view.scenarioItem().value(QStringLiteral("rolesText")).toString(), roles);
        QCOMPARE(view.scenarioItem().value(QStringLiteral("durationText")).toString(), duration);
        QCOMPARE(view.labels().value(QStringLiteral("detailTitle")).toString(), title);
    }

    // Labels and titles change with the language; the keys and the actions depend only on whether
    // there are accounts, so both languages of a form expect the same ones.
    void emptyPage_data() {
        QTest::addColumn<bool>("hasAccounts");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("primaryLabel");
        QTest::addColumn<QString>("primaryKey");
        QTest::addColumn<QString>("secondaryLabel");
        QTest::addColumn<QString>("secondaryKey");
        QTest::addColumn<int>("primaryAction");
        QTest::addColumn<int>("secondaryAction");
        using Action = ScenarioPageView::EmptyAction;
        QTest::newRow("no accounts: to the accounts first")
            << false << false << "Create role accounts first" << "Create role accounts"
            << "empty-scenario-go-accounts-button" << "AI bulk import"
            << "empty-scenario-import-accounts-button" << int(Action::goToAccounts)
            << int(Action::importAccounts);
        QTest::newRow("no accounts, in Chinese")
            << false << true << "先创建角色账号" << "去创建角色账号"
            << "empty-scenario-go-accounts-button" << "AI 批量导入"
            << "empty-scenario-import-accounts-button" << int(Action::goToAccounts)
            << int(Action::importAccounts);
        QTest::newRow("accounts: a new template")
            << true << false << "No demo templates yet" << "New template"
            << "empty-scenario-add-button" << "AI template import"
            << "empty-scenario-template-button" << int(Action::newTemplate)
            << int(Action::importTemplates);
        QTest::newRow("accounts, in Chinese")
            << true << true << "还没有演示模板" << "新增模板" << "empty-scenario-add-button"
            << "AI 模板导入" << "empty-scenario-template-button" << int(Action::newTemplate)
            << int(Action::importTemplates);
    }
    // Checks the page of a project without templates. Its two buttons lead to accounts while there
    // are none, because a template needs accounts to open, and to templates once there is one.
    void emptyPage() {
        QFETCH(bool, hasAccounts);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, primaryLabel);
        QFETCH(QString, primaryKey);
        QFETCH(QString, secondaryLabel);
        QFETCH(QString, secondaryKey);
        QFETCH(int, primaryAction);
        QFETCH(int, secondaryAction);
        ScenarioListModel list;
        ScenarioPageView view(&list);
        list.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());
        // scenarioCount and current are left at their defaults, which must read as no templates
        // and none selected; the two checks below confirm it. A single account is enough to switch
        // to the second form.
        view.setProjectState({.accounts = hasAccounts ? QList{concierge} : QList<WorkspaceAccount>(),
                              .environment = demo});
        QVERIFY(!view.hasScenarios());
        QVERIFY(!view.hasScenario());
        const QVariantMap form = view.emptyState();
        QCOMPARE(form.value(QStringLiteral("title")).toString(), title);
        QCOMPARE(form.value(QStringLiteral("primaryLabel")).toString(), primaryLabel);
        QCOMPARE(form.value(QStringLiteral("primaryKey")).toString(), primaryKey);
        QCOMPARE(form.value(QStringLiteral("secondaryLabel")).toString(), secondaryLabel);
        QCOMPARE(form.value(QStringLiteral("secondaryKey")).toString(), secondaryKey);
        QCOMPARE(int(view.emptyPrimaryAction()), primaryAction);
        QCOMPARE(int(view.emptySecondaryAction()), secondaryAction);
    }

    // An idle button needs both a current template and an environment; without either it keeps its
    // text and look but is disabled. Of these rows, only the running one is outlined and stops the
    // run instead of starting one.
    void launchButton_data() {
        QTest::addColumn<int>("runState");
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<bool>("withEnvironment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("stops");
        const int idle = int(PrototypeRunState::idle);
        QTest::newRow("idle") << idle << true << true << "Start demo scenario" << "filled" << true
                              << false << false;
        QTest::newRow("idle without an environment")
            << idle << true << false << "Start demo scenario" << "filled" << false << false
            << false;
        QTest::newRow("no current template") << idle << false << true << "Start demo scenario"
                                             << "filled" << false << false << false;
        QTest::newRow("starting") << int(PrototypeRunState::starting) << true << true
                                  << "Preparing roles…" << "filled" << false << true << false;
        QTest::newRow("running") << int(PrototypeRunState::running) << true << true << "Stop run"
                                 << "outlined" << true << false << true;
    }
    // The run state is handed to the view directly, so no runner is involved and each state can be
    // checked without a launch. No language is set, so the expected texts are those of the
    // default, English.
    void launchButton() {
        QFETCH(int, runState);
        QFETCH(bool, withTemplate);
        QFETCH(bool, withEnvironment);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, busy);
        QFETCH(bool, stops);
        ScenarioListModel list;
        ScenarioPageView view(&list);
        // The template stays in the list even when none is current, so row 0 can be read in every
        // data row. The environment goes to the list here and to the view below, and both must
        // then show the same text.
        list.setScenarios({checkIn}, {concierge},
                          withEnvironment ? std::optional(demo) : std::nullopt);
        view.setProjectState(
            {.scenarioCount = 1,
             .accounts = {concierge},
             .current = withTemplate ? std::optional(checkIn) : std::nullopt,
             .environment = withEnvironment ? std::optional(demo) : std::nullopt,
             .runState = PrototypeRunState(runState)});
        QCOMPARE(view.launchText(), text);
        QCOMPARE(view.launchKind(), kind);
        QCOMPARE(view.launchEnabled(), enabled);
        QCOMPARE(view.launchBusy(), busy);
        QCOMPARE(view.launchStops(), stops);
        const QString environment = withEnvironment ? QStringLiteral("Client demo")
                                                    : QStringLiteral("No environment configured");
        QCOMPARE(view.environmentText(), environment);
        QCOMPARE(valueAt(list, 0, "environmentText").toString(), environment);
        // Without an environment the row gives an empty map, while its text still says that none
        // is configured.
        QCOMPARE(valueAt(list, 0, "environment").toMap().isEmpty(), !withEnvironment);
    }
};

// Runs the tests with a core application and no GUI, as they open no window. QColor is a plain
// value type and works without one.
QTEST_GUILESS_MAIN(ScenarioPageRulesTest)
#include "scenario_page_rules_test.moc"
