// A workspace built, run, annotated and backed up by someone who works through assistive
// technology and the keyboard only: every step goes through the window's accessible tree (a
// node found by its role and name, its "Press" or "Toggle" action, its editable text) or a key;
// the window is neither clicked nor pointed at. After each step the screen, the tree and the
// files on disk say what the user would expect. Real window, real Chromium through the test
// wrapper against a login page this test serves, real files.

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "platform/platform_services.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/one_path_file_dialogs.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QAccessible>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <source_location>

using namespace vantrel;
using namespace Qt::StringLiterals;

// Ends the test function when a step has failed; the step has said why.
#define STEP(step)                                                                                 \
    do {                                                                                           \
        if (!(step))                                                                               \
            return;                                                                                \
    } while (false)

namespace {

const QByteArray kLoginPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>login</title></head><body>"
    "<form><input name=\"username\" type=\"text\"><input name=\"password\" type=\"password\">"
    "<button>Sign in</button></form></body></html>";

struct AccountInput {
    QString department;
    QString role;
    QString displayName;
    QString username;
    QString password;
};

const QList<AccountInput> kAccounts{
    {u"Claims"_s, u"Reviewer"_s, u"Rita Reyes"_s, u"rita"_s, u"rita-pw!"_s},
    {u"Claims"_s, u"Director"_s, u"Dana Lee"_s, u"dana"_s, u"dana-pw!"_s},
    {u"Front office"_s, u"Clerk"_s, u"Carl Berg"_s, u"carl"_s, u"carl-pw!"_s},
};

using Match = std::function<bool(QAccessibleInterface *)>;

// The tree as a screen reader's user would hear it, one node a line: for failure messages.
void describeTree(QAccessibleInterface *node, int depth, QString &out) {
    if (!node || depth > 40)
        return;
    out += QString(depth * 2, QLatin1Char(' ')) +
           u"[%1] \"%2\""_s.arg(int(node->role())).arg(node->text(QAccessible::Name));
    if (node->state().checked)
        out += u" checked"_s;
    if (node->state().focused)
        out += u" focused"_s;
    if (node->state().invisible)
        out += u" invisible"_s;
    out += QLatin1Char('\n');
    for (int i = 0; i < node->childCount(); ++i)
        describeTree(node->child(i), depth + 1, out);
}

Match named(QAccessible::Role role, const QString &name) {
    return [role, name](QAccessibleInterface *node) {
        return node->role() == role && node->text(QAccessible::Name) == name;
    };
}

} // namespace

class WorkspaceAccessibleWalkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LocalHttpServer> m_site;
    std::unique_ptr<test::UiDriver> m_ui;
    QTemporaryDir m_files;

    WorkspaceScreenState &state() const { return *m_ui->root().screenState; }
    QWindow *window() const { return m_ui->window(); }
    QAccessibleInterface *root() const { return QAccessible::queryAccessibleInterface(window()); }

    // The event loop takes its turn after each thing the user does, as it does between a
    // person's actions: what the action let go of is gone before the next one.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void key(Qt::Key key) const {
        QTest::keyClick(window(), key);
        settle();
    }

    bool fail(const QString &message, std::source_location where) const {
        QString tree;
        describeTree(root(), 0, tree);
        QTest::qFail(qPrintable(message + u"\nThe window's tree:\n"_s + tree), where.file_name(),
                     int(where.line()));
        return false;
    }

    // The first shown node that matches, once there is one.
    QAccessibleInterface *find(const Match &matches) const {
        QAccessibleInterface *found = nullptr;
        m_ui->waitUntil([&] {
            const QList<QAccessibleInterface *> nodes = test::accessibleTree(window());
            for (QAccessibleInterface *node : nodes) {
                if (!node->state().invisible && matches(node)) {
                    found = node;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // The node of the role and name is in the tree.
    bool shows(QAccessible::Role role, const QString &name,
               std::source_location where = std::source_location::current()) const {
        return find(named(role, name)) || fail(u"Nothing reads as \"%1\""_s.arg(name), where);
    }

    // Until no shown node matches.
    bool gone(const Match &matches, const QString &what,
              std::source_location where = std::source_location::current()) const {
        const bool went = m_ui->waitUntil([&] {
            const QList<QAccessibleInterface *> nodes = test::accessibleTree(window());
            return std::none_of(nodes.cbegin(), nodes.cend(), [&](QAccessibleInterface *node) {
                return !node->state().invisible && matches(node);
            });
        });
        return went || fail(what + u" is still there"_s, where);
    }

    // Triggers the named action of the node of the role and name, as a screen reader does.
    bool act(QAccessible::Role role, const QString &name, const QString &action,
             std::source_location where = std::source_location::current()) const {
        QAccessibleInterface *node = find(named(role, name));
        if (!node)
            return fail(u"Nothing reads as \"%1\""_s.arg(name), where);
        QAccessibleActionInterface *actions = node->actionInterface();
        if (!actions || !actions->actionNames().contains(action))
            return fail(
                u"\"%1\" offers no %2 action (it offers %3)"_s.arg(
                    name, action, actions ? actions->actionNames().join(u", "_s) : u"none"_s),
                where);
        actions->doAction(action);
        settle();
        return true;
    }
    bool press(QAccessible::Role role, const QString &name,
               std::source_location where = std::source_location::current()) const {
        return act(role, name, QAccessibleActionInterface::pressAction(), where);
    }
    bool pressButton(const QString &name,
                     std::source_location where = std::source_location::current()) const {
        return press(QAccessible::Button, name, where);
    }

    // Replaces what the field of the label holds, through its editable text.
    bool type(const QString &label, const QString &text,
              std::source_location where = std::source_location::current()) const {
        QAccessibleInterface *field = find(named(QAccessible::EditableText, label));
        if (!field)
            return fail(u"No field reads as \"%1\""_s.arg(label), where);
        QAccessibleEditableTextInterface *editing = field->editableTextInterface();
        QAccessibleTextInterface *reading = field->textInterface();
        if (!editing || !reading)
            return fail(u"The field \"%1\" offers no editable text"_s.arg(label), where);
        editing->replaceText(0, reading->characterCount(), text);
        settle();
        if (reading->characterCount() != text.size())
            return fail(u"The field \"%1\" holds %2 characters after typing \"%3\""_s.arg(label)
                            .arg(reading->characterCount())
                            .arg(text),
                        where);
        return true;
    }

    // A password field: what assistive technology reads of it never holds the secret.
    bool keepsSecret(const QString &label, const QString &secret,
                     std::source_location where = std::source_location::current()) const {
        QAccessibleInterface *field = find(named(QAccessible::EditableText, label));
        if (!field || !field->textInterface())
            return fail(u"No field reads as \"%1\""_s.arg(label), where);
        QAccessibleTextInterface *reading = field->textInterface();
        const QStringList read{
            field->text(QAccessible::Name), field->text(QAccessible::Description),
            field->text(QAccessible::Value), reading->text(0, reading->characterCount())};
        for (const QString &text : read) {
            if (text.contains(secret))
                return fail(u"The field \"%1\" reads \"%2\""_s.arg(label, text), where);
        }
        if (!field->state().passwordEdit)
            return fail(u"The field \"%1\" is not read as a password"_s.arg(label), where);
        return true;
    }

    // The window's tree holds the dialog of the title and nothing else.
    bool onlyDialog(const QString &title,
                    std::source_location where = std::source_location::current()) const {
        const bool alone = m_ui->waitUntil([&] {
            QAccessibleInterface *window = root();
            return window->childCount() == 1 && window->child(0)->role() == QAccessible::Dialog &&
                   window->child(0)->text(QAccessible::Name) == title;
        });
        return alone || fail(u"The dialog \"%1\" is not alone in the tree"_s.arg(title), where);
    }
    bool dialogClosed(std::source_location where = std::source_location::current()) const {
        return gone([](QAccessibleInterface *node) { return node->role() == QAccessible::Dialog; },
                    u"A dialog"_s, where);
    }

    // The focus is on the node of the role and name.
    bool focusIs(QAccessible::Role role, const QString &name,
                 std::source_location where = std::source_location::current()) const {
        const bool there = m_ui->waitUntil([&] {
            QAccessibleInterface *focused = root()->focusChild();
            return focused && focused->role() == role && focused->text(QAccessible::Name) == name &&
                   focused->state().focused;
        });
        QAccessibleInterface *focused = root()->focusChild();
        const QQuickItem *item = m_ui->window()->activeFocusItem();
        return there ||
               fail(u"The focus is on \"%1\" (item %2 \"%3\"), not on \"%4\""_s.arg(
                        focused ? focused->text(QAccessible::Name) : u"nothing"_s,
                        item ? QString::fromLatin1(item->metaObject()->className()) : u"none"_s,
                        item ? item->objectName() : QString(), name),
                    where);
    }

    bool isChecked(QAccessible::Role role, const QString &name, bool checked,
                   std::source_location where = std::source_location::current()) const {
        QAccessibleInterface *node = find(named(role, name));
        if (!node)
            return fail(u"Nothing reads as \"%1\""_s.arg(name), where);
        if (!node->state().checkable || bool(node->state().checked) != checked)
            return fail(
                u"\"%1\" does not read as %2"_s.arg(name, checked ? u"checked"_s : u"unchecked"_s),
                where);
        return true;
    }

    WorkspaceCatalogSnapshot saved() const {
        QFile file(m_ui->catalogFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        try {
            return WorkspaceCatalogStore::parse(file.readAll());
        } catch (const std::exception &) {
            return {};
        }
    }
    // Waits until the catalog on disk is the one the screen holds.
    bool savedAsShown(std::source_location where = std::source_location::current()) const {
        return m_ui->waitUntil([&] { return saved() == state().currentCatalogSnapshot(); }) ||
               fail(u"The catalog on disk is not the one the window shows"_s, where);
    }

private slots:
    void initTestCase() {
        // Controls take their roles only while assistive technology is listening.
        QAccessible::setActive(true);
        QVERIFY(m_files.isValid());
    }
    void cleanup() {
        PlatformServices::setFileDialogs({});
        m_ui.reset();
        m_site.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void aWorkspaceBuiltRunAndBackedUpWithoutAPointer() {
        m_site = std::make_unique<test::LocalHttpServer>();
        m_site->setPage(u"/login"_s, kLoginPage);
        test::UiDriver::Options options;
        options.size = QSize(1500, 900);
        options.browserRunner =
            std::make_shared<LocalBrowserRunner>(QStringList{test::chromiumWrapper()});
        m_ui = std::make_unique<test::UiDriver>(options);
        QVERIFY(m_ui->waitUntil([&] { return state().loaded(); }));

        // First start: the question where passwords are kept, alone in the tree, with the focus
        // on its default button. Local storage is chosen, and Return confirms.
        STEP(onlyDialog(u"Choose password storage"_s));
        STEP(focusIs(QAccessible::Button, u"Continue"_s));
        STEP(press(QAccessible::RadioButton, u"Local password storage"_s));
        STEP(isChecked(QAccessible::RadioButton, u"Local password storage"_s, true));
        STEP(isChecked(QAccessible::RadioButton, u"OS credential store"_s, false));
        key(Qt::Key_Return);
        STEP(dialogClosed());
        QCOMPARE(state().globalPasswordStorage(), std::optional(PasswordStorageMode::local));
        STEP(savedAsShown());
        QCOMPARE(saved().defaultPasswordStorage, std::optional(PasswordStorageMode::local));

        // A project with one run address: this test's site.
        STEP(pressButton(u"Create first project"_s));
        STEP(onlyDialog(u"Create project"_s));
        STEP(focusIs(QAccessible::EditableText, u"Project name"_s));
        STEP(type(u"Project name"_s, u"Harbour Portal"_s));
        STEP(type(u"Address name"_s, u"Local site"_s));
        STEP(type(u"Base URL"_s, m_site->url()));
        STEP(type(u"Login path"_s, u"/login"_s));
        STEP(pressButton(u"Save"_s));
        STEP(dialogClosed());
        QVERIFY(m_ui->waitUntil([&] { return state().projectOrNull().has_value(); }));
        STEP(shows(QAccessible::StaticText, u"Harbour Portal"_s));
        STEP(savedAsShown());
        {
            const WorkspaceProject project = saved().projects.value(0);
            QCOMPARE(project.name(), u"Harbour Portal"_s);
            QCOMPARE(project.environments().size(), 1);
            QCOMPARE(project.environments().first().name, u"Local site"_s);
            QCOMPARE(project.environments().first().baseUrl, m_site->url());
            QCOMPARE(project.environments().first().loginUrl, u"/login"_s);
        }

        // Three accounts from the accounts page, each from the "New account" button reached
        // first, as a screen reader's user moves to a control before using it. The editor's
        // first field has the focus and Tab goes on to the next; the password is never read
        // out; the focus comes back to the button when the editor closes.
        STEP(pressButton(u"Role Accounts"_s));
        for (qsizetype made = 1; const AccountInput &account : kAccounts) {
            STEP(act(QAccessible::Button, u"New account"_s,
                     QAccessibleActionInterface::setFocusAction()));
            STEP(focusIs(QAccessible::Button, u"New account"_s));
            STEP(pressButton(u"New account"_s));
            STEP(onlyDialog(u"New account"_s));
            STEP(focusIs(QAccessible::EditableText, u"Department"_s));
            key(Qt::Key_Tab);
            STEP(focusIs(QAccessible::EditableText, u"Role"_s));
            STEP(type(u"Department"_s, account.department));
            STEP(type(u"Role"_s, account.role));
            STEP(type(u"Name"_s, account.displayName));
            STEP(type(u"Username"_s, account.username));
            STEP(type(u"Entry path"_s, u"/login"_s));
            STEP(type(u"Password (optional)"_s, account.password));
            STEP(keepsSecret(u"Password (optional)"_s, account.password));
            STEP(pressButton(u"Save"_s));
            STEP(dialogClosed());
            STEP(focusIs(QAccessible::Button, u"New account"_s));
            QVERIFY(m_ui->waitUntil(
                [&] { return state().projectOrNull()->accounts().size() == made; }));
            ++made;
        }
        STEP(savedAsShown());
        const QList<WorkspaceAccount> accounts = saved().projects.value(0).accounts();
        QCOMPARE(accounts.size(), kAccounts.size());
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const WorkspaceAccount &account = accounts.at(i);
            QCOMPARE(account.department, kAccounts.at(i).department);
            QCOMPARE(account.role, kAccounts.at(i).role);
            QCOMPARE(account.displayName, kAccounts.at(i).displayName);
            QCOMPARE(account.username, kAccounts.at(i).username);
            QCOMPARE(account.entryPath, u"/login"_s);
            QVERIFY(account.credentialConfigured);
            STEP(shows(QAccessible::StaticText, account.displayName));
        }

        // A demo template of the three accounts, ticked Clerk, Reviewer, Director through their
        // boxes' Toggle action: the editor takes the ticks in that order.
        STEP(pressButton(u"Demo Templates"_s));
        STEP(pressButton(u"New template"_s));
        STEP(onlyDialog(u"New template"_s));
        STEP(focusIs(QAccessible::EditableText, u"Scenario"_s));
        STEP(type(u"Scenario"_s, u"Claim approval"_s));
        const auto boxName = [&](const WorkspaceAccount &account) {
            return account.role + u", "_s + account.displayName + u" · "_s + account.department +
                   u" · /login"_s;
        };
        for (int index : {2, 0, 1}) {
            const QString name = boxName(accounts.at(index));
            STEP(isChecked(QAccessible::CheckBox, name, false));
            STEP(act(QAccessible::CheckBox, name, QAccessibleActionInterface::toggleAction()));
            STEP(isChecked(QAccessible::CheckBox, name, true));
        }
        STEP(pressButton(u"Save"_s));
        STEP(dialogClosed());
        QVERIFY(m_ui->waitUntil([&] { return state().projectOrNull()->scenarios().size() == 1; }));
        STEP(savedAsShown());
        const QList<WorkspaceScenario> scenarios = saved().projects.value(0).scenarios();
        QCOMPARE(scenarios.size(), 1);
        QCOMPARE(scenarios.first().name, u"Claim approval"_s);
        QCOMPARE(scenarios.first().accountIds(),
                 (QStringList{accounts.at(2).id, accounts.at(0).id, accounts.at(1).id}));
        STEP(shows(QAccessible::StaticText, u"Claim approval"_s));

        // The launch: while the browsers start, the overlay is all the tree holds.
        STEP(pressButton(u"Start demo scenario"_s));
        STEP(onlyDialog(state().launchOverlayTitle()));
        QVERIFY2(m_ui->waitUntil([&] { return !state().launchOverlayVisible(); }, 90000),
                 "the launch never ended");
        QVERIFY2(!state().runs().isEmpty(), qPrintable(state().message()));
        const WorkspaceRunInstance run = state().runs().first();
        QCOMPARE(run.status, RunInstanceStatus::running);
        STEP(shows(QAccessible::StaticText, u"Running"_s));
        // Every role window signs in with what was typed for its account.
        const QString support = QFileInfo(QFileInfo(m_ui->catalogFile()).path()).path();
        QStringList profiles;
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            profiles.append(LocalBrowserRunner::profileDirectory(
                support, state().projectOrNull()->id(),
                state().projectOrNull()->environments().first().id, accounts.at(i).id));
            auto page = test::ChromeTestPage::attach(profiles.last());
            QVERIFY(page->waitFor(
                u"document.querySelector('input[name=username]').value === '%1' "
                "&& document.querySelector('input[name=password]').value === '%2'"_s.arg(
                    kAccounts.at(i).username, kAccounts.at(i).password)));
        }

        // The run stopped from the runs page, confirmed in the stop dialog.
        STEP(pressButton(u"Run instances"_s));
        const QString rowName = run.id + u", Claim approval, Running"_s;
        STEP(press(QAccessible::ListItem, rowName));
        STEP(find([&](QAccessibleInterface *node) {
                 return node->role() == QAccessible::ListItem &&
                        node->text(QAccessible::Name) == rowName && node->state().selected;
             }) != nullptr);
        STEP(pressButton(u"Stop instance"_s));
        STEP(onlyDialog(u"Stop this run instance?"_s));
        STEP(focusIs(QAccessible::Button, u"Stop instance"_s));
        STEP(pressButton(u"Stop instance"_s));
        STEP(dialogClosed());
        QVERIFY(m_ui->waitUntil(
            [&] {
                const QList<WorkspaceRunInstance> runs = saved().projects.value(0).runs();
                return !runs.isEmpty() && runs.first().status == RunInstanceStatus::stopped;
            },
            20000));
        QVERIFY2(test::waitUntilNoProcessMentions(profiles), "a browser of the run survived");
        STEP(shows(QAccessible::ListItem, run.id + u", Claim approval, Stopped"_s));

        // A note on the run, typed into the notes of its detail panel, saved by itself.
        STEP(press(QAccessible::PageTab, u"Presentation notes"_s));
        const QString note = u"Director asked for the approval limits.\n- send the offer"_s;
        STEP(type(u"Presentation notes"_s, note));
        QVERIFY(m_ui->waitUntil(
            [&] { return saved().projects.value(0).runs().value(0).notes == note; }));
        STEP(find([](QAccessibleInterface *node) {
                 return node->role() == QAccessible::StaticText &&
                        node->text(QAccessible::Name).startsWith(u"Autosaved"_s);
             }) != nullptr);

        // A backup: the passphrase typed twice and never read out, the file where the chooser
        // says, encrypted.
        const QString backup = m_files.filePath(u"walk.vntrel"_s);
        PlatformServices::setFileDialogs(std::make_shared<test::OnePathFileDialogs>(backup));
        const QString passphrase = u"harbour lights 42"_s;
        STEP(pressButton(u"Data backup & restore"_s));
        STEP(onlyDialog(u"Data backup & restore"_s));
        STEP(focusIs(QAccessible::EditableText, u"Unlock password"_s));
        STEP(type(u"Unlock password"_s, passphrase));
        STEP(type(u"Repeat password"_s, passphrase));
        STEP(keepsSecret(u"Unlock password"_s, passphrase));
        STEP(keepsSecret(u"Repeat password"_s, passphrase));
        STEP(pressButton(u"Export encrypted backup"_s));
        STEP(dialogClosed());
        STEP(shows(QAccessible::AlertMessage, u"Encrypted backup saved to "_s + backup));
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.isEmpty());
        QJsonParseError error{};
        QJsonDocument::fromJson(bytes, &error);
        QVERIFY(error.error != QJsonParseError::NoError);
        QVERIFY(!bytes.contains("Harbour Portal"));

        // Chinese from the language menu: its rows are choices, the current one checked.
        STEP(pressButton(u"Language"_s));
        STEP(shows(QAccessible::PopupMenu, u"Language"_s));
        STEP(isChecked(QAccessible::MenuItem, u"English"_s, true));
        STEP(isChecked(QAccessible::MenuItem, u"简体中文"_s, false));
        STEP(press(QAccessible::MenuItem, u"简体中文"_s));
        STEP(gone(named(QAccessible::MenuItem, u"English"_s), u"The language menu"_s));
        STEP(shows(QAccessible::Button, u"演示模板"_s));
        STEP(shows(QAccessible::Button, u"运行实例"_s));
        STEP(pressButton(u"语言"_s));
        STEP(isChecked(QAccessible::MenuItem, u"简体中文"_s, true));
        STEP(isChecked(QAccessible::MenuItem, u"English"_s, false));
        key(Qt::Key_Escape);
        STEP(gone(named(QAccessible::MenuItem, u"English"_s), u"The language menu"_s));
    }
};

QTEST_MAIN(WorkspaceAccessibleWalkTest)
#include "workspace_accessible_walk_test.moc"
