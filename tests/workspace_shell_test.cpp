/*
 * Drives the workspace window end to end: a slot starts a UiDriver with a chosen size and catalog,
 * acts through item keys such as "nav-accounts", and then checks what is on screen, in the screen
 * state and in the saved catalog file. Loading, dialog closing and saving finish later than the
 * action that starts them, so the tests wait for the load before acting and poll for results that
 * arrive late. The helpers at the top cover starting options, the wait for the load and reading
 * the file back. Table-driven tests take their rows from the slot of the same name ending in
 * _data.
 */
#include "app/application.h"
#include "app/tibrana_app_state.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "window_channel.h"

#include "support/account_catalog.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <functional>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// The default width of 1360 stays under the 1460 at which the inspector appears, so tests that
// need the inspector or more room pass a size of their own.
UiDriver::Options withCatalog(QSize size = QSize(1360, 840)) {
    UiDriver::Options options;
    options.size = size;
    options.catalogFixture = QStringLiteral("sample_catalog.json");
    return options;
}

// Hands the result back instead of asserting here, because QVERIFY returns just from the function
// it stands in: a failure inside a helper would let the calling test run on.
bool loaded(const UiDriver &driver) {
    return driver.waitUntil([&] { return driver.root().screenState->loaded(); });
}

// The accounts page of a catalog made by test::accountCatalog, 1500 wide (with the inspector).
UiDriver::Options withAccounts(const test::AccountCatalogOptions &catalog) {
    UiDriver::Options options;
    options.size = QSize(1500, 900);
    // The catalog is generated in memory rather than read from a fixture, so a test can state the
    // number of accounts and the password stores it depends on.
    options.catalogBytes = test::accountCatalogBytes(catalog);
    return options;
}

// The load has to finish before the click, since the accounts entry is disabled while the
// workspace has no projects. False means that the load or the page did not come; callers wrap the
// call in QVERIFY to stop there.
bool showAccounts(UiDriver &driver) {
    if (!driver.waitUntil([&] { return driver.root().screenState->loaded(); }))
        return false;
    driver.click(QStringLiteral("nav-accounts"));
    return driver.require(QStringLiteral("account-page")) != nullptr;
}

// Reads the file again on every call, so it can be polled while a save is under way. A file that
// cannot be opened gives a default snapshot, which makes a comparison inside a wait fail for that
// round and be tried again.
WorkspaceCatalogSnapshot savedCatalog(const UiDriver &driver) {
    QFile file(driver.catalogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return WorkspaceCatalogStore::parse(file.readAll());
}

} // namespace

class WorkspaceShellTest : public QObject {
    Q_OBJECT

private slots:
    // An empty store means the question was dismissed without a choice. "escape" is not an item
    // key: the test turns it into a key press, while the other values are buttons to click.
    void firstStartShowsTheEmptyWorkspaceAndAsks_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("store");
        QTest::newRow("set later") << "cancel-modal"
                                   << "";
        QTest::newRow("close icon") << "close-modal"
                                    << "";
        QTest::newRow("escape key") << "escape"
                                    << "";
        QTest::newRow("continue with the preselected local file") << "save-modal"
                                                                  << "local";
    }
    void firstStartShowsTheEmptyWorkspaceAndAsks() {
        QFETCH(QString, button);
        QFETCH(QString, store);
        UiDriver driver;
        QVERIFY(loaded(driver));
        // The question comes after the first frame.
        QVERIFY(driver.require(QStringLiteral("password-storage-local-option")));
        QCOMPARE(driver.textOf(QStringLiteral("cancel-modal")), QStringLiteral("Set later"));
        QCOMPARE(driver.textOf(QStringLiteral("save-modal")), QStringLiteral("Continue"));
        // The local file has to be selected before anything is clicked, because the "save-modal"
        // row presses Continue without choosing a card and expects "local" to be stored.
        QVERIFY(driver.find(QStringLiteral("password-storage-local-option"))
                    ->property("selected")
                    .toBool());
        QVERIFY(!driver.find(QStringLiteral("password-storage-system-option"))
                     ->property("selected")
                     .toBool());

        if (button == QLatin1String("escape"))
            QTest::keyClick(driver.window(), Qt::Key_Escape);
        else
            driver.click(button);
        // The checks below read the outcome of the dialog and the page behind it, so they wait
        // until it has gone.
        QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
        WorkspaceScreenState *state = driver.root().screenState;
        // Dismissing the question leaves the choice unset and writes nothing, so no catalog file
        // exists. Creating the file on start or on dismissal would break this.
        if (store.isEmpty()) {
            QVERIFY(!state->globalPasswordStorage());
            QVERIFY(!QFile::exists(driver.catalogFile()));
        } else {
            // The optional is tested before it is dereferenced, since it can still be empty in the
            // first rounds of the wait. The file gets a wait of its own because it may appear
            // after the state has changed.
            QVERIFY(driver.waitUntil([&] {
                return state->globalPasswordStorage() &&
                       toName(*state->globalPasswordStorage()) == store;
            }));
            QVERIFY(driver.waitUntil([&] { return QFile::exists(driver.catalogFile()); }));
            QCOMPARE(savedCatalog(driver).defaultPasswordStorage,
                     passwordStorageModeFromName(store));
        }

        // The empty workspace.
        QCOMPARE(driver.textOf(QStringLiteral("company-name-label")), QStringLiteral("Orbelund"));
        // These checks run after all four rows: choosing a store creates a catalog file but no
        // project, so the workspace looks the same as after a dismissal.
        QVERIFY(driver.find(QStringLiteral("zero-project-sidebar")));
        QVERIFY(driver.find(QStringLiteral("no-project-state")));
        QCOMPARE(driver.textOf(QStringLiteral("top-bar-title")), QStringLiteral("Projects"));
        QVERIFY(!driver.find(QStringLiteral("environment-selector")));
        QVERIFY(!driver.find(QStringLiteral("search-scenarios")));
        // With no project there is nothing for a section to show, so the three entries are
        // disabled and none of them is marked as selected.
        for (const char *section : {"nav-scenarios", "nav-accounts", "nav-runs"}) {
            QQuickItem *navigation = driver.require(QString::fromLatin1(section));
            QVERIFY(!navigation->isEnabled());
            QVERIFY(!navigation->property("selected").toBool());
        }
        QVERIFY(driver.visibleTexts().contains(QStringLiteral("No projects yet")));
    }

    // The first frame (the workspace before the catalog is read) shows only texts whose fonts
    // were opened ahead of it; a style added to it without joining the list costs its font's
    // opening in the middle of the first frame.
    void firstFrameTextsUseTheFontsOpenedAhead() {
        // There is deliberately no wait for loaded() here: the walk has to meet the items of the
        // workspace before the catalog is read, not those of the filled page.
        UiDriver driver;
        const QList<FirstFrameTextStyle> opened = firstFrameTextStyles();
        QStringList missing;
        int texts = 0;
        // The walk calls itself by name, which a lambda held in an auto variable cannot do, hence
        // std::function.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // Returning here skips the children too, which is right because an item inside an
            // invisible parent is not drawn.
            if (!item->isVisible())
                return;
            const QVariant font = item->property("font");
            // Other items may have a font property as well, or a text that is still empty; neither
            // draws any glyphs, so neither needs a font opened ahead.
            if (font.canConvert<QFont>() && !item->property("text").toString().isEmpty()) {
                ++texts;
                const QFont used = font.value<QFont>();
                // A style is a pixel size plus a weight; the family is not compared. A font set in
                // points reports a pixel size of -1 and would therefore turn up as missing.
                const FirstFrameTextStyle style{used.pixelSize(), QFont::Weight(used.weight())};
                if (!opened.contains(style))
                    missing.append(QStringLiteral("%1 px, weight %2: %3")
                                       .arg(style.pixelSize)
                                       .arg(int(style.weight))
                                       .arg(item->property("text").toString()));
            }
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(driver.require(QStringLiteral("workspace-screen")));
        // Guards against an empty pass: had the walk found no texts, missing would be empty as
        // well and the next check would succeed without proving anything.
        QVERIFY(texts > 5);
        // Styles are gathered during the walk and reported together, so one run names all the
        // entries that the list lacks.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }

    void unavailableKeychainDimsTheSystemCard() {
        UiDriver::Options options;
        options.keychainAvailable = false;
        UiDriver driver(options);
        QQuickItem *system = driver.require(QStringLiteral("password-storage-system-option"));
        QVERIFY(!system->isEnabled());
        QCOMPARE(system->opacity(), 0.55);
        QVERIFY(driver.require(QStringLiteral("keychain-unavailable-warning")));
        // The click goes to a disabled card on purpose: being dimmed is not enough, the card must
        // also ignore the pointer and stay unselected.
        driver.click(QStringLiteral("password-storage-system-option"));
        QVERIFY(!system->property("selected").toBool());
        // The dialog can still be dismissed without a keychain, so the missing store does not hold
        // the user in the question.
        driver.click(QStringLiteral("cancel-modal"));
        QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
    }

    void languageSwitchChangesEveryTextAndKeepsTheTitle() {
        UiDriver driver(withCatalog(QSize(1500, 900)));
        host::installWindowChannel(driver.window());
        // A title that the application would not set itself. Without it, the wait below could
        // succeed on a title that was there from the start and would not show that the application
        // sets one.
        driver.window()->setTitle(QStringLiteral("before the first frame"));
        QVERIFY(loaded(driver));
        QVERIFY(driver.waitUntil(
            [&] { return driver.window()->title() == QStringLiteral("Vantrel"); }));
        QCOMPARE(driver.root().appState->locale(), QStringLiteral("en"));
        // The table builds its rows after the frame that shows it: the last one is there first.
        QVERIFY(driver.require(QStringLiteral("scenario-row-cross-department")));

        // This list is used twice: to find texts left untranslated after the switch, and to
        // compare the whole screen after switching back. It has to be taken once the table is
        // complete, or rows arriving later would break the second comparison.
        const QStringList english = driver.visibleTexts();
        QVERIFY(english.contains(QStringLiteral("Demo Templates")));
        QVERIFY(english.contains(QStringLiteral("Client demo")));
        QVERIFY(english.contains(QStringLiteral("Multi-department member service demo")));

        // Overwritten again so that the later wait for "Vantrel" proves the title is set anew on a
        // language change rather than left over from the start.
        driver.window()->setTitle(QStringLiteral("changed by someone"));
        driver.click(QStringLiteral("language-menu"));
        QVERIFY(driver.require(QStringLiteral("locale-option-en"))->property("checked_").toBool());
        QVERIFY(!driver.find(QStringLiteral("locale-option-zh"))->property("checked_").toBool());
        driver.click(QStringLiteral("locale-option-zh"));
        QVERIFY(driver.waitForGone(QStringLiteral("locale-option-zh")));
        QCOMPARE(driver.root().appState->locale(), QStringLiteral("zh"));

        const QStringList chinese = driver.visibleTexts();
        QVERIFY(chinese.contains(QStringLiteral("演示模板")));
        QVERIFY(chinese.contains(QStringLiteral("甲方演示环境")));
        QVERIFY(chinese.contains(QStringLiteral("2 个场景")));
        // Only texts that are the same in both languages stay (the number of a template's
        // roles among them).
        const QSet<QString> sameInBoth{QStringLiteral("Orbelund"),
                                       QStringLiteral("Prestige 会员平台"), QStringLiteral("Demo"),
                                       QStringLiteral("P"), QStringLiteral("1")};
        // An English text still on screen after the switch must be one of the known exceptions,
        // otherwise it was left untranslated. The reverse is not required: an exception may be
        // absent from the screen.
        for (const QString &text : english) {
            if (chinese.contains(text))
                QVERIFY2(sameInBoth.contains(text), qPrintable(text));
        }
        QVERIFY(driver.waitUntil(
            [&] { return driver.window()->title() == QStringLiteral("Vantrel"); }));
        // Texts that Qt draws itself (file dialogs, context menus) follow the language.
        const auto qtCancel = [] {
            // A lambda rather than a stored string, because the lookup has to happen again after
            // each switch to see the translator installed at that moment.
            return QCoreApplication::translate("QPlatformTheme", "Cancel");
        };
        QCOMPARE(qtCancel(), QStringLiteral("取消"));

        driver.click(QStringLiteral("language-menu"));
        QVERIFY(driver.require(QStringLiteral("locale-option-zh"))->property("checked_").toBool());
        driver.click(QStringLiteral("locale-option-en"));
        // Equality of the lists covers order and number as well as wording, so switching there and
        // back must restore the screen exactly, with no text lost or doubled.
        QVERIFY(driver.waitUntil([&] { return driver.visibleTexts() == english; }));
        QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
        // The messenger is a shared instance that outlives this test's window, so the handler is
        // cleared before the driver goes out of scope.
        ChannelMessenger::instance().setHandler(QString::fromLatin1(kWindowChannelName), {});
    }

    void companyNameIsEditedFromTheSidebar() {
        UiDriver driver(withCatalog());
        QVERIFY(loaded(driver));
        driver.doubleClick(QStringLiteral("edit-company-button"));
        QQuickItem *field = driver.require(QStringLiteral("company-name-field"));
        // The field has focus as soon as the dialog opens, so the user can type without clicking
        // into it first.
        QVERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Orbelund"));

        // Only 48 characters are taken.
        field->setProperty("text", QString());
        // The text is typed rather than set as a property, so that it passes through the field's
        // input limit: of 49 characters the last is dropped and 48 remain.
        driver.typeText(QStringLiteral("company-name-field"), QString(49, QLatin1Char('x')));
        QCOMPARE(field->property("text").toString(), QString(48, QLatin1Char('x')));
        // What is typed stays in the dialog until it is saved; the state keeps the old name
        // meanwhile.
        QCOMPARE(driver.root().screenState->companyName(), QStringLiteral("Orbelund"));

        // Spaces are refused with the required-field message, and the dialog stays.
        field->setProperty("text", QString());
        driver.typeText(QStringLiteral("company-name-field"), QStringLiteral("   "));
        driver.click(QStringLiteral("save-modal"));
        QCOMPARE(driver.textOf(QStringLiteral("company-name-field-error")),
                 QStringLiteral("This field is required"));
        QVERIFY(driver.find(QStringLiteral("company-name-field")));

        // Enter saves like the button: the sidebar and the file follow at once.
        field->setProperty("text", QString());
        // The name is typed with a space at both ends and is expected as "Northwind" in the
        // sidebar and in the file, so the ends are trimmed on saving.
        driver.typeText(QStringLiteral("company-name-field"), QStringLiteral(" Northwind "));
        QTest::keyClick(driver.window(), Qt::Key_Return);
        QVERIFY(driver.waitForGone(QStringLiteral("company-name-field")));
        QCOMPARE(driver.textOf(QStringLiteral("company-name-label")), QStringLiteral("Northwind"));
        // The sidebar is compared directly, but the file is polled because writing it may finish
        // later than the dialog closes.
        QVERIFY(driver.waitUntil(
            [&] { return savedCatalog(driver).companyName == QStringLiteral("Northwind"); }));

        // Cancelling changes nothing.
        driver.doubleClick(QStringLiteral("edit-company-button"));
        // Changes the text before Escape, so that a dialog which saved on closing would be noticed
        // by the name check below.
        driver.typeText(QStringLiteral("company-name-field"), QStringLiteral(" more"));
        QTest::keyClick(driver.window(), Qt::Key_Escape);
        QVERIFY(driver.waitForGone(QStringLiteral("company-name-field")));
        QCOMPARE(driver.root().screenState->companyName(), QStringLiteral("Northwind"));
    }

    // The rows sit on both sides of each threshold. 1019 - 62 - 238 = 719 leaves no search field,
    // while 1020 gives 720 and a field of 230. At 939 the sidebar is gone, so the top bar has 939
    // - 62 = 877 and the field 300. At 1460 the inspector takes 336 more, leaving 824, and the
    // field shrinks back to 230. A searchWidth of 0 means that the field is absent.
    void widthRulesOnScreen_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<bool>("inspector");
        QTest::addColumn<int>("searchWidth");
        // Top bar width = window − rail (62) − sidebar (238) − inspector (336) where shown.
        QTest::newRow("939: no sidebar, top bar 877") << 939 << false << false << 300;
        QTest::newRow("940: sidebar, top bar 640") << 940 << true << false << 0;
        QTest::newRow("1019: top bar 719") << 1019 << true << false << 0;
        QTest::newRow("1020: top bar 720") << 1020 << true << false << 230;
        QTest::newRow("1160: top bar 860") << 1160 << true << false << 300;
        QTest::newRow("1459: no inspector") << 1459 << true << false << 300;
        QTest::newRow("1460: inspector, top bar 824") << 1460 << true << true << 230;
    }
    void widthRulesOnScreen() {
        QFETCH(int, width);
        QFETCH(bool, sidebar);
        QFETCH(bool, inspector);
        QFETCH(int, searchWidth);
        UiDriver driver(withCatalog(QSize(width, 840)));
        QVERIFY(loaded(driver));
        // Being loaded is not enough, as an empty workspace is loaded too; the panels compared
        // below belong to a workspace with projects.
        QVERIFY(driver.waitUntil([&] { return driver.root().screenState->hasProjects(); }));
        QCOMPARE(driver.find(QStringLiteral("project-sidebar")) != nullptr, sidebar);
        QCOMPARE(driver.find(QStringLiteral("inspector-panel")) != nullptr, inspector);
        QQuickItem *search = driver.find(QStringLiteral("search-scenarios"));
        // A missing field counts as width 0, so one column covers both its absence and its width.
        QCOMPARE(search ? int(search->width()) : 0, searchWidth);
    }

    void inspectorNeedsAListInTheSection() {
        // At 1600 the window is well above the 1460 the inspector needs, so when the panel goes
        // away the width cannot be the reason.
        UiDriver driver(withCatalog(QSize(1600, 900)));
        QVERIFY(loaded(driver));
        QVERIFY(driver.require(QStringLiteral("inspector-panel")));
        driver.click(QStringLiteral("project-selector"));
        driver.click(QStringLiteral("project-option-project-eclair"));
        QVERIFY(driver.waitForGone(QStringLiteral("inspector-panel")));
        // Moving to another section of the same project must not bring the panel back, since width
        // and section alone do not call for it.
        driver.click(QStringLiteral("nav-accounts"));
        QCOMPARE(driver.root().screenState->section(), WorkspaceSection::accounts);
        QVERIFY(!driver.find(QStringLiteral("inspector-panel")));
    }

    void searchAndProjectSelection() {
        UiDriver driver(withCatalog());
        QVERIFY(loaded(driver));
        WorkspaceScreenState *state = driver.root().screenState;
        driver.typeText(QStringLiteral("search-scenarios"), QStringLiteral("ADMIN "));
        // The state keeps the query exactly as typed, with its capitals and its trailing space.
        QCOMPARE(state->query(), QStringLiteral("ADMIN "));

        driver.click(QStringLiteral("nav-runs"));
        QCOMPARE(state->section(), WorkspaceSection::runs);
        // Changing the section clears the query in the state and in the new section's own search
        // field, so a filter does not carry over to another list.
        QCOMPARE(state->query(), QString());
        QCOMPARE(driver.textOf(QStringLiteral("search-runs")), QString());
        driver.typeText(QStringLiteral("search-runs"), QStringLiteral("demo"));
        QCOMPARE(state->query(), QStringLiteral("demo"));

        driver.click(QStringLiteral("project-selector"));
        driver.click(QStringLiteral("project-option-project-eclair"));
        QCOMPARE(state->selectedProjectId(), QStringLiteral("project-eclair"));
        // Choosing a project also clears the query but keeps the section: the user stays in runs
        // and sees the runs of the other project.
        QCOMPARE(state->query(), QString());
        QCOMPARE(state->section(), WorkspaceSection::runs);
        QCOMPARE(driver.textOf(QStringLiteral("current-project-name")), QStringLiteral("éclair"));
        // Navigation is never saved.
        QCOMPARE(savedCatalog(driver).projects.first().defaultEnvironmentId(),
                 std::optional(QStringLiteral("demo")));
    }

    // The tick shows the environment in use, and choosing another one becomes the project's saved
    // default, unlike the choice of project or section, which is not written to the file.
    void environmentMenuChoosesAndSaves() {
        UiDriver driver(withCatalog());
        QVERIFY(loaded(driver));
        driver.click(QStringLiteral("environment-selector"));
        QQuickItem *current = driver.require(QStringLiteral("environment-option-demo"));
        QVERIFY(current->property("checked_").toBool());
        QVERIFY(!driver.find(QStringLiteral("environment-option-local"))
                     ->property("checked_")
                     .toBool());
        driver.click(QStringLiteral("environment-option-local"));
        QVERIFY(driver.waitForGone(QStringLiteral("environment-option-local")));
        QCOMPARE(driver.textOf(QStringLiteral("environment-selector-name")),
                 QStringLiteral("Local development"));
        QVERIFY(driver.waitUntil([&] {
            // value(0) gives a default project when the list is empty, where first() would assert.
            // That matters inside a wait, since savedCatalog returns an empty snapshot if the file
            // cannot be opened in that round.
            return savedCatalog(driver).projects.value(0).defaultEnvironmentId() ==
                   std::optional(QStringLiteral("local"));
        }));
    }

    // Four accounts; a template uses account-1; account-3 ("Marco Rossi") has no password.
    void accountsPageTicksDeletableAccounts() {
        UiDriver driver(withAccounts({.accounts = 4}));
        QVERIFY(showAccounts(driver));
        WorkspaceScreenState *state = driver.root().screenState;
        const QString header = QStringLiteral("select-all-accounts");
        const QString danger = QStringLiteral("delete-selected-accounts-button");
        // A box that is not there reads as Unchecked, so the lambda does not dereference null.
        const auto checkState = [&](const QString &key) {
            QQuickItem *box = driver.require(key);
            return box ? Qt::CheckState(box->property("checkState").toInt()) : Qt::Unchecked;
        };
        // The ids are sorted because the state's collection gives them in no fixed order, while
        // the comparisons below expect one.
        const auto ticked = [&] {
            QStringList ids = state->checkedAccountIds().values();
            ids.sort();
            return ids;
        };

        QCOMPARE(driver.textOf(QStringLiteral("page-title")), QStringLiteral("Role accounts"));
        QCOMPARE(driver.textOf(danger), QStringLiteral("Delete selected (0)"));
        QVERIFY(!driver.find(danger)->isEnabled());
        // The assistant's bulk import is offered beside the accounts.
        QVERIFY(driver.require(QStringLiteral("account-template-button"))->isEnabled());

        // The account a template uses cannot be ticked, and its tooltip says why, even though
        // the box is disabled.
        QQuickItem *locked = driver.require(QStringLiteral("select-account-account-1"));
        QVERIFY(!locked->isEnabled());
        const QString why = QStringLiteral("This account is still referenced by a demo template. "
                                           "Remove it from the template first.");
        // The pointer position has to be in window coordinates, so the centre of the box is mapped
        // from the item to the scene first.
        QTest::mouseMove(driver.window(),
                         locked->mapToScene(QPointF(locked->width() / 2, locked->height() / 2))
                             .toPoint());
        QVERIFY(driver.waitUntil([&] { return driver.visibleTexts().contains(why); }));
        driver.click(QStringLiteral("select-account-account-1"));
        QCOMPARE(ticked(), QStringList());

        driver.click(QStringLiteral("select-account-account-2"));
        QCOMPARE(ticked(), QStringList{"account-2"});
        QCOMPARE(checkState(QStringLiteral("select-account-account-2")), Qt::Checked);
        // One of the three deletable accounts is ticked, which puts the header in its mixed state.
        QCOMPARE(checkState(header), Qt::PartiallyChecked);
        QCOMPARE(driver.textOf(danger), QStringLiteral("Delete selected (1)"));
        QVERIFY(driver.find(danger)->isEnabled());
        // From mixed the header clears; from unchecked it ticks every deletable account.
        driver.click(header);
        QCOMPARE(ticked(), QStringList());
        QCOMPARE(checkState(header), Qt::Unchecked);
        driver.click(header);
        QCOMPARE(ticked(), QStringList({"account-2", "account-3", "account-4"}));
        // The header is fully checked although account-1 is not ticked: its state is measured
        // against the accounts that can be ticked, not against all four rows.
        QCOMPARE(checkState(header), Qt::Checked);

        // From the keyboard: Space toggles the focused row, Up moves, Enter makes it current.
        QQuickItem *lastRow = driver.require(QStringLiteral("account-row-account-4"));
        lastRow->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(driver.window(), Qt::Key_Space);
        // The focused row was ticked by the header, so Space takes account-4 out and leaves two.
        QCOMPARE(ticked(), QStringList({"account-2", "account-3"}));
        QTest::keyClick(driver.window(), Qt::Key_Up);
        QVERIFY(driver.find(QStringLiteral("account-row-account-3"))->hasActiveFocus());
        QTest::keyClick(driver.window(), Qt::Key_Return);
        QCOMPARE(state->selectedAccountId(), QStringLiteral("account-3"));
        QCOMPARE(driver.textOf(QStringLiteral("account-inspector-role")),
                 QStringLiteral("Member center director"));
        QCOMPARE(driver.textOf(QStringLiteral("account-inspector-credential-value")),
                 QStringLiteral("Not configured"));

        // A query that hides a ticked account: it still counts, and the header acts on the
        // rows shown only.
        driver.typeText(QStringLiteral("search-accounts"), QStringLiteral("marco"));
        QVERIFY(driver.waitForGone(QStringLiteral("account-row-account-2")));
        QCOMPARE(driver.textOf(danger), QStringLiteral("Delete selected (2)"));
        QCOMPARE(checkState(header), Qt::Checked);
        driver.click(header);
        // Ticked were account-2 and account-3, and "marco" shows account-3 alone. That row is
        // ticked, so the header reads as checked and a click clears it; the hidden account-2 keeps
        // its tick and the count falls from 2 to 1.
        QCOMPARE(ticked(), QStringList{"account-2"});
        QCOMPARE(driver.textOf(danger), QStringLiteral("Delete selected (1)"));

        // A row's delete makes its account current before it asks.
        driver.click(QStringLiteral("delete-account-account-3"));
        QVERIFY(driver.require(QStringLiteral("workspace-modal")));
        QCOMPARE(state->selectedAccountId(), QStringLiteral("account-3"));
        driver.click(QStringLiteral("cancel-modal"));
        QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));

        // Leaving the section drops the ticks.
        driver.click(QStringLiteral("nav-scenarios"));
        QVERIFY(driver.waitForGone(QStringLiteral("account-page")));
        QCOMPARE(ticked(), QStringList());
    }

    // The project's own preference wins, and the global store counts when the project follows it.
    // The second and third rows set the two stores against each other, so code that read the wrong
    // one would show the other title. The enums travel as int and are cast back in the test.
    void accountInspectorTellsWhereThePasswordLives_data() {
        QTest::addColumn<int>("projectStore");
        QTest::addColumn<int>("globalStore");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        using Preference = ProjectPasswordStoragePreference;
        QTest::newRow("following a local global store")
            << int(Preference::followGlobal) << int(PasswordStorageMode::local) << false
            << QStringLiteral("Local password storage");
        QTest::newRow("the project's own local file over a system global store")
            << int(Preference::local) << int(PasswordStorageMode::system) << false
            << QStringLiteral("Local password storage");
        QTest::newRow("the project's own system store over a local global store")
            << int(Preference::system) << int(PasswordStorageMode::local) << false
            << QStringLiteral("OS credential store");
        QTest::newRow("following the system store, in Chinese")
            << int(Preference::followGlobal) << int(PasswordStorageMode::system) << true
            << QStringLiteral("操作系统凭据库");
    }
    void accountInspectorTellsWhereThePasswordLives() {
        QFETCH(int, projectStore);
        QFETCH(int, globalStore);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        UiDriver driver(withAccounts({.accounts = 2,
                                      .globalStore = PasswordStorageMode(globalStore),
                                      .projectStore = ProjectPasswordStoragePreference(projectStore)}));
        QVERIFY(showAccounts(driver));
        // The language changes once the page is already showing, so the callout and the inspector
        // title have to update in place.
        if (chinese)
            driver.root().appState->changeLocale(QStringLiteral("zh"));
        QVERIFY(driver.waitUntil([&] {
            return driver.textOf(QStringLiteral("account-password-callout")) == title;
        }));
        QCOMPARE(driver.textOf(QStringLiteral("inspector-title")),
                 chinese ? QStringLiteral("账号检查器") : QStringLiteral("Account inspector"));
    }

    void aboutOpensWithAndWithoutProjects_data() {
        QTest::addColumn<QString>("catalog");
        QTest::newRow("with projects") << "sample_catalog.json";
        QTest::newRow("without projects") << "";
    }
    void aboutOpensWithAndWithoutProjects() {
        QFETCH(QString, catalog);
        UiDriver::Options options;
        options.catalogFixture = catalog;
        UiDriver driver(options);
        QVERIFY(loaded(driver));
        // Without a catalog the password storage question opens on start and covers the workspace,
        // so it has to be dismissed before the about button can be clicked.
        if (catalog.isEmpty()) {
            driver.click(QStringLiteral("cancel-modal"));
            QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
        }
        driver.click(QStringLiteral("about-legal-button"));
        // The key is on the dialog itself: its frame and title are inside it.
        QQuickItem *about = driver.require(QStringLiteral("about-legal-dialog"));
        QVERIFY(about);
        // QQuickPopupItem is the item Qt Quick Controls puts around a popup's content, so this
        // tells the dialog itself from an item inside it.
        QVERIFY(about->inherits("QQuickPopupItem"));
        for (const char *inside : {"workspace-modal", "modal-title", "free-use-section"}) {
            QQuickItem *item = driver.find(QString::fromLatin1(inside));
            // Climbs the parents until it meets the dialog or runs out of them. An item that was
            // not found starts as null and fails the check in the same way, with its key as the
            // message.
            while (item && item != about)
                item = item->parentItem();
            QVERIFY2(item == about, inside);
        }
        for (const char *key : {"free-use-section", "restrictions-section", "disclaimer-section"})
            QVERIFY(driver.find(QString::fromLatin1(key)));
        // The dialog has nothing to save, so its one way out checked here is the button whose text
        // is "Close".
        QVERIFY(!driver.find(QStringLiteral("save-modal")));
        QCOMPARE(driver.textOf(QStringLiteral("account-template-cancel")), QStringLiteral("Close"));
        driver.click(QStringLiteral("account-template-cancel"));
        QVERIFY(driver.waitForGone(QStringLiteral("about-legal-dialog")));
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// rather than in a header; its generated code needs the full class definition above it.
QTEST_MAIN(WorkspaceShellTest)
#include "workspace_shell_test.moc"
