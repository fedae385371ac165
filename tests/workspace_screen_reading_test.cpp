// What the window shows of other people's text and what assistive technology reads of it.
#include "features/workspace/presentation/screen/workspace_screen_state.h"

#include "support/local_http_server.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QAccessible>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// QQuickText::TextFormat::PlainText
constexpr int kPlainText = 0;

// One project with one environment, company, project and environment all named `name`.
QByteArray catalogNaming(const QString &name) {
    const std::string text = name.toStdString();
    // In this notation a list of pairs that start with a string becomes an object, and one more
    // pair of braces around it makes an array with that object in it. Empty lists are spelled out
    // with array(), because empty braces would give null.
    const nlohmann::ordered_json catalog = {{"version", 5},
                                            {"companyName", text},
                                            {"defaultPasswordStorage", "local"},
                                            {"projects",
                                             {{{"id", "project-1"},
                                               {"name", text},
                                               {"description", text},
                                               {"environments",
                                                {{{"id", "environment-1"},
                                                  {"name", text},
                                                  {"kind", "demo"},
                                                  {"baseUrl", "https://demo.example"},
                                                  {"loginUrl", "/login"}}}},
                                               {"accounts", nlohmann::ordered_json::array()},
                                               {"scenarios", nlohmann::ordered_json::array()},
                                               {"defaultEnvironmentId", "environment-1"},
                                               {"passwordStoragePreference", "followGlobal"},
                                               {"runs", nlohmann::ordered_json::array()}}}}};
    // The library escapes quotes while writing, so a name such as an img tag with a quoted address
    // comes back from the catalog unchanged.
    return QByteArray::fromStdString(catalog.dump(2));
}

bool loaded(const UiDriver &driver) {
    return driver.waitUntil([&] { return driver.root().screenState->loaded(); });
}

// The roles a user can operate, which therefore must have a name to be read out. Anything else,
// such as plain text or a group, may stay unnamed. A new kind of control is only checked once its
// role is listed here.
bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// Builds the line that a failed check prints, enough to find the item in the QML. Name and class
// go in through one arg call, so a percent sign in a name is not taken for a place marker. Not
// every node has a QObject behind it, hence the check.
QString describe(QAccessibleInterface *node) {
    QObject *object = node->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name),
             object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') +
                          object->objectName()
                    : QStringLiteral("no object"));
}

} // namespace

class WorkspaceScreenReadingTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the first test, so the windows of all tests below are created
    // with accessibility already switched on.
    void initTestCase() {
        // Controls take their roles only while assistive technology is listening.
        QAccessible::setActive(true);
    }

    // Markup in a name is shown as typed, and nothing it names is fetched.
    void catalogTextsAreShownAsTyped_data() {
        // Each name would look different if it were read as markup: the tag would vanish and leave
        // a bold x, the entity would turn into "A < B", and the image would be requested from its
        // address.
        QTest::addColumn<QString>("name");
        QTest::newRow("bold tag") << QStringLiteral("<b>x</b>");
        QTest::newRow("entity") << QStringLiteral("A &lt; B");
        // The marker is filled in by the test itself, because the server's address is known only
        // once the server is running.
        QTest::newRow("image from a server") << QStringLiteral("<img src=\"%1\">");
    }
    void catalogTextsAreShownAsTyped() {
        QFETCH(QString, name);
        test::LocalHttpServer server;
        // The content does not have to be an image, because the test counts connections and never
        // looks at a picture.
        server.setPage(QStringLiteral("/pixel.png"), QByteArray("not an image"));
        if (name.contains(QLatin1String("%1")))
            name = name.arg(server.url(QStringLiteral("/pixel.png")));

        UiDriver::Options options;
        options.size = QSize(1500, 900);
        options.catalogBytes = catalogNaming(name);
        UiDriver driver(options);
        QVERIFY(loaded(driver));
        // Brings up the transient notice with the same text. This has to come before the items are
        // collected, since the notice is one of them.
        driver.root().screenState->showMessage(name);

        QList<QQuickItem *> shown;
        for (const char *key : {"company-name-label", "current-project-name",
                                "environment-selector-name", "transient-notice-text"})
            shown.append(driver.require(QString::fromLatin1(key)));
        // Options are looked up only after their selector has been opened. Clicking the
        // environment's option closes that list again, so that it does not cover the project
        // selector.
        driver.click(QStringLiteral("environment-selector"));
        shown.append(driver.require(QStringLiteral("environment-option-environment-1")));
        driver.click(QStringLiteral("environment-option-environment-1"));
        driver.click(QStringLiteral("project-selector"));
        shown.append(driver.require(QStringLiteral("project-option-project-1")));

        // Anything the texts could have asked for has had time to arrive.
        QTest::qWait(300);
        // Counts connections, not finished downloads, so even a request that failed half-way would
        // show up.
        QCOMPARE(server.connectionCount(), 0);
        for (QQuickItem *item : shown) {
            // Collects the item and everything below it, level by level. The list grows while it
            // is being walked, which is why the loop uses an index: appending would invalidate
            // iterators.
            QList<QQuickItem *> texts{item};
            for (int i = 0; i < texts.size(); ++i)
                texts.append(texts[i]->childItems());
            bool showsTheName = false;
            // The text property returns the source string whatever the format, so finding the name
            // there does not prove it is shown as typed. That is why the format is checked as
            // well. QQuickText is a private class of Qt Quick and is therefore matched by its
            // class name.
            for (QQuickItem *text : texts) {
                if (!text->inherits("QQuickText") || text->property("text").toString() != name)
                    continue;
                showsTheName = true;
                QCOMPARE(text->property("textFormat").toInt(), kPlainText);
            }
            // Without this, an item that shows the name nowhere would pass, because the loop would
            // have had nothing to check.
            QVERIFY2(showsTheName, qPrintable(item->objectName()));
        }
    }

    void assistiveTechnologyReadsNamedControlsAndNothingHidden_data() {
        // The catalog to start with. An empty name starts the window without projects, which also
        // brings up the first-start question.
        QTest::addColumn<QString>("fixture");
        // What is clicked first, by key; "@scenario" opens the demo template editor.
        QTest::addColumn<QStringList>("clicks");
        // Each name has to be read exactly once among the controls, so a missing control and one
        // that is read twice both fail. Names are compared whole: "Export backup" does not match
        // "Export encrypted backup".
        QTest::addColumn<QStringList>("expectedNames");
        QTest::newRow("sample catalog")
            << QStringLiteral("sample_catalog.json") << QStringList()
            << QStringList{QStringLiteral("Demo Templates"), QStringLiteral("Role Accounts"),
                           QStringLiteral("Run instances"),  QStringLiteral("Language"),
                           QStringLiteral("About & legal"),  QStringLiteral("Project settings"),
                           QStringLiteral("Add project")};
        // One of the two templates has a run being prepared: its box is read by the reason.
        QTest::newRow("scenarios page and detail panel")
            << QStringLiteral("sample_catalog.json") << QStringList()
            // The sample's preparing run belongs to no launch here: every template's box is a
            // plain "Select template", read once per template.
            << QStringList{QStringLiteral("Select all deletable templates"),
                           QStringLiteral("Delete selected (0)"),
                           QStringLiteral("AI template import"),
                           QStringLiteral("New template")};
        // Two of the three accounts are used by templates: their boxes are read by the reason.
        QTest::newRow("accounts page and inspector")
            << QStringLiteral("sample_catalog.json") << QStringList{QStringLiteral("nav-accounts")}
            << QStringList{QStringLiteral("Select all deletable accounts"),
                           QStringLiteral("Select account"),
                           QStringLiteral("Delete selected (0)"),
                           QStringLiteral("AI bulk import"),
                           QStringLiteral("New account")};
        // The only row without a catalog. It skips the check on the search field at the end of the
        // test.
        QTest::newRow("no projects")
            << QString() << QStringList()
            << QStringList{QStringLiteral("Create first project"), QStringLiteral("Add project")};
        QTest::newRow("project editor")
            << QStringLiteral("sample_catalog.json")
            << QStringList{QStringLiteral("project-settings-button")}
            << QStringList{QStringLiteral("Project name"),   QStringLiteral("Description"),
                           QStringLiteral("Follow global"),  QStringLiteral("Local storage"),
                           QStringLiteral("OS credential store"), QStringLiteral("Change global default"),
                           QStringLiteral("Address name"),   QStringLiteral("Kind"),
                           QStringLiteral("Base URL"),       QStringLiteral("Login path"),
                           QStringLiteral("Add run address"), QStringLiteral("Delete project"),
                           QStringLiteral("Collapse"),       QStringLiteral("Save")};
        // The clicks run in this order, and the order matters: the button for a new account
        // belongs to the accounts page, which has to be opened first.
        QTest::newRow("account editor")
            << QStringLiteral("sample_catalog.json")
            << QStringList{QStringLiteral("nav-accounts"), QStringLiteral("new-account-button")}
            << QStringList{QStringLiteral("Department"), QStringLiteral("Role"),
                           QStringLiteral("Name"), QStringLiteral("Username"),
                           QStringLiteral("Entry path"), QStringLiteral("Password (optional)"),
                           QStringLiteral("Allow concurrent use")};
        QTest::newRow("backup dialog")
            << QStringLiteral("sample_catalog.json") << QStringList{QStringLiteral("data-backup-button")}
            << QStringList{QStringLiteral("Export backup"), QStringLiteral("Import & restore"),
                           QStringLiteral("Personal full backup"),
                           QStringLiteral("Team initialization package"),
                           QStringLiteral("Unlock password"), QStringLiteral("Repeat password"),
                           QStringLiteral("Export encrypted backup")};
        // "Unlock password" is expected on this tab and on the export tab alike. As a name may be
        // read only once, the field of the tab that is not shown must stay out of the tree.
        QTest::newRow("backup dialog, import tab")
            << QStringLiteral("sample_catalog.json")
            << QStringList{QStringLiteral("data-backup-button"), QStringLiteral("backup-import-tab")}
            << QStringList{QStringLiteral("Choose .vntrel file"), QStringLiteral("Initialize this app"),
                           QStringLiteral("Merge into existing data"),
                           QStringLiteral("Unlock password"), QStringLiteral("Unlock & preview")};
        QTest::newRow("account template dialog")
            << QStringLiteral("sample_catalog.json")
            << QStringList{QStringLiteral("nav-accounts"), QStringLiteral("account-template-button")}
            << QStringList{QStringLiteral("Download JSON template"), QStringLiteral("Prompt"),
                           QStringLiteral("Copy prompt"), QStringLiteral("Incremental import"),
                           QStringLiteral("Full replacement"),
                           QStringLiteral("Choose JSON file and import")};
        // This editor is opened through the screen state and not by a click, so the row tests how
        // the dialog is read and not the way to it.
        QTest::newRow("demo template editor")
            << QStringLiteral("sample_catalog.json") << QStringList{QStringLiteral("@scenario")}
            << QStringList{QStringLiteral("Scenario"), QStringLiteral("Description"),
                           QStringLiteral("Estimated minutes"), QStringLiteral("Save")};
    }
    void assistiveTechnologyReadsNamedControlsAndNothingHidden() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, expectedNames);
        UiDriver::Options options;
        options.size = QSize(1500, 900);
        options.catalogFixture = fixture;
        UiDriver driver(options);
        QVERIFY(loaded(driver));
        // The question is a dialog of its own and would keep the page behind it from being read,
        // so it must be gone before the tree is looked at.
        if (fixture.isEmpty()) {
            // The first-start question is answered first.
            driver.click(QStringLiteral("cancel-modal"));
            QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
        }
        for (const QString &key : clicks) {
            if (key == QLatin1String("@scenario"))
                driver.root().screenState->editing()->newScenario();
            else
                driver.click(key);
        }
        // A row that clicks nothing or ends on the accounts page opens no dialog; the others must
        // have one open by now. A new row that ends on another page needs an exception here as
        // well.
        if (!clicks.isEmpty() && clicks.last() != QLatin1String("nav-accounts"))
            driver.require(QStringLiteral("workspace-modal"));

        // Rows of a list are laid out over a few frames; the tree is read once it has settled.
        QStringList unnamed;
        QStringList hidden;
        QStringList names;
        // May run many times while the window settles. The lists are emptied at the start of each
        // pass, so what they hold afterwards describes one single state of the tree and not a
        // mixture.
        const auto readTree = [&] {
            unnamed.clear();
            hidden.clear();
            names.clear();
            const QList<QAccessibleInterface *> nodes = test::accessibleTree(driver.window());
            for (QAccessibleInterface *node : nodes) {
                // An invisible item should not be in the tree at all, so each one found here is
                // noted as an error, whatever its role.
                if (node->state().invisible)
                    hidden.append(describe(node));
                if (isInteractive(node->role())) {
                    // A name made of spaces alone counts as no name, since nothing would be read
                    // out for it.
                    if (node->text(QAccessible::Name).trimmed().isEmpty())
                        unnamed.append(describe(node));
                    names.append(node->text(QAccessible::Name));
                }
            }
            // True once each expected name occurs exactly once; a name found twice keeps the wait
            // going just as a missing one does.
            return std::all_of(expectedNames.cbegin(), expectedNames.cend(),
                               [&](const QString &name) { return names.count(name) == 1; });
        };
        // The result is left aside on purpose: if time runs out, the lists still hold the last
        // pass, and the checks below can say which name or item was at fault.
        driver.waitUntil(readTree);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String("; "))));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1String("; "))));
        // Tests the names again one at a time, so that a failure prints the expected name together
        // with all the names that were read.
        for (const QString &expected : expectedNames)
            QVERIFY2(names.count(expected) == 1, qPrintable(expected + QLatin1String(" in ") +
                                                            names.join(QLatin1String(", "))));
        // The search field is read by its hint; behind a dialog, nothing of the page is read.
        const bool dialogOpen = driver.find(QStringLiteral("workspace-modal")) != nullptr;
        // The hint must be read when no dialog is open and must not be read when one is, so the
        // two values have to be opposites. This stands for the whole page behind a dialog.
        if (!fixture.isEmpty())
            QCOMPARE(names.contains(driver.root().screenState->searchHintText()), !dialogOpen);
    }
};

QTEST_MAIN(WorkspaceScreenReadingTest)
#include "workspace_screen_reading_test.moc"
