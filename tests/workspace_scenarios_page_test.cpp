// The demo templates page in the real window, as a presenter uses it: a template started from
// its row runs (its row locked, the detail panel offering to stop it), a held launch shows its
// roles being prepared, the role popover lists a template's accounts and makes its row current,
// the keyboard ticks and moves, the empty page leads to the accounts or to a new template, and
// windows left open by an earlier start are named and closed from the question that follows.
// The browsers are a runner that starts none.

#include "app/tibrana_app_state.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "support/fake_browser_runner.h"
#include "support/scenario_catalog.h"
#include "support/ui_driver.h"

#include <QTest>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// The catalog of test::scenarioCatalog with its passwords, wide enough for the detail panel.
UiDriver::Options withTemplates(const std::shared_ptr<test::FakeBrowserRunner> &runner,
                                const test::ScenarioCatalogOptions &catalog = {}) {
    // The app and the test hold the same runner object. That is how a test can read the launches
    // recorded there, or set what the runner is to report, while the window is in use.
    UiDriver::Options options;
    options.size = QSize(1500, 900);
    options.catalogBytes = test::scenarioCatalogBytes(catalog);
    options.secureStore = test::scenarioPasswords();
    options.browserRunner = runner;
    return options;
}

// Loading is not taken to be finished once the driver is built. Each test waits here first and
// stops if the wait fails, because the rows and the panel depend on the catalog.
bool loaded(const UiDriver &driver) {
    return driver.waitUntil([&] { return driver.root().screenState->loaded(); });
}

// A box that is not found reads as unchecked, so only a comparison with Checked also proves that
// the box exists. Both uses below compare with Checked.
Qt::CheckState checkState(const UiDriver &driver, const QString &key) {
    QQuickItem *box = driver.require(key);
    return box ? Qt::CheckState(box->property("checkState").toInt()) : Qt::Unchecked;
}

// isEnabled gives the effective state, so an item also counts as disabled when one of its parents
// is. An item that is not found gives false as well.
bool enabled(const UiDriver &driver, const QString &key) {
    QQuickItem *item = driver.require(key);
    return item && item->isEnabled();
}

} // namespace

class WorkspaceScenariosPageTest : public QObject {
    Q_OBJECT

private slots:
    void aTemplateStartedFromItsRowRuns() {
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        UiDriver d(withTemplates(runner));
        QVERIFY(loaded(d));
        WorkspaceScreenState &state = *d.root().screenState;
        QCOMPARE(d.textOf(QStringLiteral("page-title")), QStringLiteral("Demo templates"));
        QCOMPARE(d.textOf(QStringLiteral("scenario-detail-name")),
                 QStringLiteral("Member onboarding"));
        // The table may build its rows over more than one frame.
        QVERIFY(d.require(QStringLiteral("scenario-status-handover")));
        QCOMPARE(d.textOf(QStringLiteral("scenario-status-handover")), QStringLiteral("Ready"));
        // The assistant's template import is offered beside the templates.
        QVERIFY(enabled(d, QStringLiteral("scenario-template-button")));

        d.click(QStringLiteral("start-scenario-handover"));
        QVERIFY(d.waitUntil([&] {
            return d.textOf(QStringLiteral("scenario-status-handover")) == QLatin1String("Running");
        }));
        QCOMPARE(runner->launches.size(), 1);
        QCOMPARE(runner->launches.first().accounts.size(), 7);
        // The started template becomes current; it can be neither ticked nor started again.
        QCOMPARE(state.selectedScenarioId(), QStringLiteral("handover"));
        QVERIFY(!enabled(d, QStringLiteral("select-scenario-handover")));
        QVERIFY(!enabled(d, QStringLiteral("start-scenario-handover")));
        QVERIFY(enabled(d, QStringLiteral("start-scenario-onboarding")));
        QCOMPARE(d.textOf(QStringLiteral("scenario-detail-name")), QStringLiteral("Shift handover"));
        QVERIFY(d.waitUntil([&] {
            return d.textOf(QStringLiteral("scenario-detail-launch-button")) ==
                   QLatin1String("Stop run");
        }));
        QVERIFY(enabled(d, QStringLiteral("scenario-detail-launch-button")));
        QCOMPARE(d.require(QStringLiteral("scenario-detail-account-account-1"))
                     ->property("status")
                     .toString(),
                 QStringLiteral("running"));

        // The header ticks the templates that do not run, and the danger button counts them.
        d.click(QStringLiteral("select-all-scenarios"));
        QStringList ticked = state.checkedScenarioIds().values();
        ticked.sort();
        QCOMPARE(ticked, (QStringList{"audit", "onboarding"}));
        QCOMPARE(checkState(d, QStringLiteral("select-all-scenarios")), Qt::Checked);
        QCOMPARE(d.textOf(QStringLiteral("delete-selected-scenarios-button")),
                 QStringLiteral("Delete selected (2)"));

        // Another row made current shows that template ready to start.
        d.click(QStringLiteral("scenario-row-audit"));
        QCOMPARE(state.selectedScenarioId(), QStringLiteral("audit"));
        QCOMPARE(d.textOf(QStringLiteral("scenario-detail-launch-button")),
                 QStringLiteral("Start demo scenario"));
        // Its deleted account is left out of the facts and the accounts.
        QCOMPARE(d.textOf(QStringLiteral("scenario-detail-roles-value")), QStringLiteral("1 role"));
        QVERIFY(d.find(QStringLiteral("scenario-detail-account-account-8")));
        QVERIFY(!d.find(QStringLiteral("scenario-detail-account-account-gone")));
    }

    void aHeldLaunchPreparesItsRoles() {
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        // Set before anything is clicked, so that the launch stays pending until release() is
        // called. Without the hold, the preparing state could be over before the test looks at it.
        runner->holdLaunches = true;
        UiDriver d(withTemplates(runner));
        QVERIFY(loaded(d));
        d.root().appState->changeLocale(QStringLiteral("zh"));

        // No row has to be chosen first: onboarding is the current template from the start, so the
        // panel's button launches it.
        d.click(QStringLiteral("scenario-detail-launch-button"));
        // The runner records a launch as soon as it is asked, even while holding it. One entry
        // here means the request has arrived, not that any role is ready.
        QVERIFY(d.waitUntil([&] { return runner->launches.size() == 1; }));
        QVERIFY(d.waitUntil([&] {
            return d.textOf(QStringLiteral("scenario-detail-launch-button")) ==
                   QStringLiteral("正在准备角色…");
        }));
        // While roles are prepared the button can neither start the template again nor stop it. It
        // comes back as the stop button after the release.
        QVERIFY(!enabled(d, QStringLiteral("scenario-detail-launch-button")));
        QVERIFY(d.find(QStringLiteral("button-spinner")));
        QCOMPARE(d.textOf(QStringLiteral("scenario-status-onboarding")), QStringLiteral("运行中"));
        QVERIFY(!enabled(d, QStringLiteral("start-scenario-onboarding")));

        // Up to here the launch could not move on, so the checks above read a steady state. From
        // here on the page changes by itself, and the text and the spinner are each waited for.
        runner->release();
        QVERIFY(d.waitUntil([&] {
            return d.textOf(QStringLiteral("scenario-detail-launch-button")) ==
                   QStringLiteral("结束运行");
        }));
        QVERIFY(d.waitForGone(QStringLiteral("button-spinner")));
    }

    void windowsOfAnEarlierStartAreNamedAndClosedFromTheQuestion() {
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        // Has to be set before the start is clicked, because the launch is what brings these
        // accounts to light. The question then names them by their display names, not by these
        // ids.
        runner->leftoverAccountIds = {QStringLiteral("account-3"), QStringLiteral("account-1")};
        UiDriver d(withTemplates(runner));
        QVERIFY(loaded(d));

        d.click(QStringLiteral("start-scenario-onboarding"));
        // The start leads to a question instead of a run. The item is kept so that its title can
        // be read again after the change of language.
        QQuickItem *summary = d.require(QStringLiteral("leftover-browser-summary"));
        QVERIFY(summary);
        QCOMPARE(summary->property("title").toString(),
                 QStringLiteral("The windows of Onboarding reviewer and Day concierge from an "
                                "earlier start are still open."));
        // The question follows the language while it is open.
        d.root().appState->changeLocale(QStringLiteral("zh"));
        // Reads the same item as before, so the open dialog has to update its title in place. A
        // dialog rebuilt for the new language would leave this pointer behind.
        QVERIFY(d.waitUntil([&] {
            return summary->property("title").toString() ==
                   QStringLiteral("上次启动的「Onboarding reviewer」、「Day concierge」窗口仍未关闭。");
        }));
        // Showing the question, and translating it, must not close anything; that waits for the
        // confirmation below.
        QVERIFY(runner->closedLeftovers.isEmpty());

        d.click(QStringLiteral("save-modal"));
        QVERIFY(d.waitForGone(QStringLiteral("leftover-browser-summary")));
        QVERIFY(d.waitUntil([&] {
            return d.textOf(QStringLiteral("scenario-status-onboarding")) == QStringLiteral("运行中");
        }));
        QCOMPARE(runner->closedLeftovers.size(), 1);
        // Two launches for one click: the first attempt, which ended in the question, and the
        // repeat once the windows were closed.
        QCOMPARE(runner->launches.size(), 2);
    }

    void theRolePopoverListsTheAccountsAndSelectsTheRow_data() {
        // The two rows mark the ends of the popover's size range. Its height and scroll bar depend
        // on the number of accounts, while its width is checked as 316 for both.
        QTest::addColumn<QString>("scenarioId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("accountIds");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrollBarAlwaysShown");
        // Plain literals fit the QString columns because QTest turns a const char pointer into a
        // QString. The number and the bool must match the types of their columns exactly.
        QTest::newRow("seven accounts: the largest, scrolling")
            << "handover" << "Shift handover"
            << QStringList{"account-1", "account-2", "account-3", "account-4", "account-5",
                           "account-6", "account-7"}
            << 404 << true;
        QTest::newRow("a deleted account left out: the smallest")
            << "audit" << "Quarterly audit" << QStringList{"account-8"} << 142 << false;
    }
    void theRolePopoverListsTheAccountsAndSelectsTheRow() {
        QFETCH(QString, scenarioId);
        QFETCH(QString, name);
        QFETCH(QStringList, accountIds);
        QFETCH(int, height);
        QFETCH(bool, scrollBarAlwaysShown);
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        UiDriver d(withTemplates(runner));
        QVERIFY(loaded(d));
        WorkspaceScreenState &state = *d.root().screenState;
        // The key is made from the template's id, for example "scenario-role-popover-audit".
        const QString popover = QStringLiteral("scenario-role-popover-") + scenarioId;

        d.click(QStringLiteral("scenario-roles-") + scenarioId);
        QQuickItem *shown = d.require(popover);
        QVERIFY(shown);
        QCOMPARE(shown->width(), 316);
        QCOMPARE(shown->height(), height);
        // Opening the popover also makes its row current. For both rows this is a real change,
        // since onboarding is current before the click.
        QCOMPARE(state.selectedScenarioId(), scenarioId);
        QCOMPARE(d.textOf(QStringLiteral("scenario-detail-name")), name);
        // The number in the title counts the accounts that are listed, so audit reads
        // "Participating roles (1)" although it also names a deleted account.
        QCOMPARE(d.textOf(popover),
                 QStringLiteral("Participating roles (%1)").arg(accountIds.size()));
        // A bar that is missing counts as not permanently shown, so the small popover may have no
        // bar at all or one with another policy.
        const QQuickItem *bar = d.find(QStringLiteral("scenario-role-scroll-bar"));
        QCOMPARE(bar && bar->property("policy").toInt() == Qt::ScrollBarAlwaysOn,
                 scrollBarAlwaysShown);
        for (const QString &accountId : accountIds)
            QVERIFY2(d.require(QStringLiteral("scenario-role-info-") + accountId), qPrintable(accountId));
        QVERIFY(!d.find(QStringLiteral("scenario-role-info-account-gone")));

        // Informational only: a click outside closes it and changes nothing else.
        QTest::mouseClick(d.window(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 800));
        // The point clicked has to miss the popover and still lie within the window of 1500 by
        // 900. If the popover ever moves over (700, 800), another point is needed.
        QVERIFY(d.waitForGone(popover));
        QCOMPARE(state.selectedScenarioId(), scenarioId);
    }

    // From the keyboard: Space ticks the focused row, Down moves, Enter makes it current; a
    // running template's row ignores Space.
    void theKeyboardTicksAndMoves() {
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        UiDriver d(withTemplates(runner));
        QVERIFY(loaded(d));
        WorkspaceScreenState &state = *d.root().screenState;
        // Handover is started first so that the row between onboarding and audit is a running one,
        // which the keys then have to cross.
        d.click(QStringLiteral("start-scenario-handover"));
        QVERIFY(d.waitUntil([&] { return state.activeScenarioIds().contains("handover"); }));
        // Starting handover made it current. This click brings the selection back to onboarding,
        // so that Enter on audit later makes a visible change.
        d.click(QStringLiteral("scenario-row-onboarding"));

        // Focus is given directly, with the reason a Tab press would carry, so the keys that
        // follow reach this row and no other control.
        d.require(QStringLiteral("scenario-row-onboarding"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(d.window(), Qt::Key_Space);
        QCOMPARE(state.checkedScenarioIds(), QSet<QString>{"onboarding"});
        QCOMPARE(checkState(d, QStringLiteral("select-scenario-onboarding")), Qt::Checked);
        QTest::keyClick(d.window(), Qt::Key_Down);
        QVERIFY(d.find(QStringLiteral("scenario-row-handover"))->hasActiveFocus());
        QTest::keyClick(d.window(), Qt::Key_Space);
        // Space was pressed on the running row, so the set still holds onboarding alone: handover
        // was not added, and the earlier tick was not lost.
        QCOMPARE(state.checkedScenarioIds(), QSet<QString>{"onboarding"});
        // The second Down shows that a running row can be passed over and does not trap the focus.
        QTest::keyClick(d.window(), Qt::Key_Down);
        QTest::keyClick(d.window(), Qt::Key_Return);
        QCOMPARE(state.selectedScenarioId(), QStringLiteral("audit"));
        QCOMPARE(d.textOf(QStringLiteral("scenario-detail-name")), QStringLiteral("Quarterly audit"));
        // Tab goes on into the row's controls.
        QTest::keyClick(d.window(), Qt::Key_Tab);
        QVERIFY(d.find(QStringLiteral("select-scenario-audit"))->hasActiveFocus());
    }

    void theEmptyPageLeadsOn_data() {
        // The columns after the first hold the title, the keys of the two buttons, and the key of
        // the item that must appear once the primary button is clicked.
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<QString>("arrival");
        QTest::newRow("without accounts: to the accounts page")
            << false << "Create role accounts first" << "empty-scenario-go-accounts-button"
            << "empty-scenario-import-accounts-button" << "account-page";
        QTest::newRow("with accounts: a new template")
            << true << "No demo templates yet" << "empty-scenario-add-button"
            << "empty-scenario-template-button" << "scenario-name-field";
    }
    void theEmptyPageLeadsOn() {
        QFETCH(bool, accounts);
        QFETCH(QString, title);
        QFETCH(QString, primary);
        QFETCH(QString, secondary);
        QFETCH(QString, arrival);
        auto runner = std::make_shared<test::FakeBrowserRunner>();
        // Both rows are without templates; only the presence of accounts differs, and that alone
        // decides where the empty page leads.
        UiDriver d(withTemplates(runner, {.templates = false, .accounts = accounts}));
        QVERIFY(loaded(d));
        QVERIFY(d.require(QStringLiteral("scenario-empty-state")));
        QVERIFY(d.visibleTexts().contains(title));
        // No header, no table and no detail panel meanwhile.
        QVERIFY(!d.find(QStringLiteral("scenario-table")));
        // The empty state takes the place of the whole page, heading included, so these items must
        // be absent and not merely empty.
        QVERIFY(!d.find(QStringLiteral("page-title")));
        QVERIFY(!d.find(QStringLiteral("scenario-detail-panel")));
        // The assistant's template import is offered beside the way on.
        QVERIFY(enabled(d, secondary));
        QVERIFY(enabled(d, primary));

        d.click(primary);
        // The arrival is a page in one case and a field of the template editor in the other.
        // Looking for a single key lets one body serve both.
        QVERIFY(d.require(arrival));
    }
};

// Creates an application with a GUI, which the real window needs; the guiless variant would not do
// here.
QTEST_MAIN(WorkspaceScenariosPageTest)
#include "workspace_scenarios_page_test.moc"
