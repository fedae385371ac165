/*
 * Builds a table from state names to a window size, a starting catalog and a function that drives
 * the UI into that state, and starts a driver in one of them. Starting waits for the catalog,
 * applies the language chosen for all states, settles, runs the state's function and settles
 * again. The table is built once, but the functions read the chosen language when they run, so a
 * later choice still counts for later starts. Several of them leave unfinished tasks in function
 * statics, because they return while their dialog is still open.
 */
#include "support/render_state_table.h"

#include "app/tibrana_app_state.h"
#include "kit/l10n/l10n_scope.h"
#include "features/workspace/presentation/screen/qml_workspace_dialogs.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "quick_file_dialogs.h"
#include "support/account_catalog.h"
#include "support/fake_browser_runner.h"
#include "support/scenario_catalog.h"
#include "platform/platform_services.h"

#include <QCoroTimer>
#include <QTemporaryDir>

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace vantrel::test {

namespace {

// The language every state is shown in, where one is chosen for all of them.
std::optional<QString> &statesLanguage() {
    // Returned by reference so that showStatesIn writes the same object that showInChinese and
    // startInRenderState read.
    static std::optional<QString> language;
    return language;
}

// A "-zh" state's change of language: to Chinese, or to the language chosen for every state.
void showInChinese(UiDriver &d) {
    // With "de" chosen for every state this changes to "de", which startInRenderState has already
    // applied; with no choice it changes to "zh".
    d.root().appState->changeLocale(statesLanguage().value_or(QStringLiteral("zh")));
}

// The notes editor of a run of the first template, with notes that use most of Markdown.
void openRunNotes(vantrel::QmlWorkspaceDialogs &dialogs, UiDriver &driver) {
    // Needs a current project with at least one template: the optional is dereferenced and the
    // first template taken without a check, so call this only over a catalog that has both.
    const vantrel::WorkspaceProject project = *driver.root().screenState->projectOrNull();
    vantrel::WorkspaceRunInstance run;
    run.id = QStringLiteral("run-notes");
    run.scenarioId = project.scenarios().first().id;
    // Besides the common marks, the text holds a table row with two cells under three columns, an
    // ordered list that starts at 3, one long code line, an image and raw HTML.
    run.notes = QStringLiteral(
        "## Opening\n"
        "- [x] Introduce the review flow\n"
        "- [ ] Show the **director** confirmation\n"
        "- [ ] Ask about `settlement` timing\n\n"
        "| Role | Window | Note |\n|---|---|---|\n"
        "| Reviewer | Member center | Signs off |\n| Director | Member center |\n\n"
        "> Keep the demo under *15 minutes*.\n\n"
        "3. Booking\n4. Settlement ~~later~~\n\n"
        "```sql\nselect * from bookings where status = 'open' and region in ('north', 'south', "
        "'east', 'west') order by created_at desc, booking_reference asc;\n```\n\n"
        "---\n"
        "Diagram: ![flow chart](https://example.invalid/flow.png) and <b>raw</b>, see "
        "https://example.invalid/docs\n");
    // The task stays unfinished while the editor is open, which is after this function has
    // returned, so it is kept in a static; the next start replaces it. The save callback given to
    // the editor finishes at once and stores nothing.
    static std::optional<QCoro::Task<void>> editing;
    editing.emplace(
        dialogs.editRunNotes({project, run, [](QString) -> QCoro::Task<void> { co_return; }}));
    driver.require(QStringLiteral("run-notes-markdown-field"));
}

// Open and save dialogs that answer with the path given, or never when there is none (the
// dialog that asked stays busy).
class RenderFileDialogs final : public vantrel::FileDialogs {
public:
    // Has to be set before the first question. An empty path means no answer.
    QString path;
    QCoro::Task<std::optional<QString>> chooseFileToOpen(vantrel::FileDialogRequest) override {
        return answer();
    }
    QCoro::Task<std::optional<QString>> chooseFileToSave(vantrel::FileDialogRequest) override {
        return answer();
    }

private:
    QCoro::Task<std::optional<QString>> answer() {
        // A copy: g++ 12 moves a member named in co_return.
        QString chosen = path;
        // Without a path the asking coroutine stays suspended for an hour, far beyond the 800
        // milliseconds the busy state waits. The copy above lives in the coroutine's own frame, so
        // nothing of this object is read after the wait.
        if (chosen.isEmpty())
            co_await QCoro::sleepFor(std::chrono::hours(1));
        co_return chosen;
    }
};

// The file dialogs the app finds while the driver runs; those registered before come back when
// it ends.
void useFileDialogs(UiDriver &driver, std::shared_ptr<vantrel::FileDialogs> dialogs) {
    // The current dialogs are captured before the call below replaces them; in the other order the
    // driver would put back the very dialogs it was meant to remove.
    driver.atEnd([before = vantrel::PlatformServices::fileDialogs()] {
        vantrel::PlatformServices::setFileDialogs(before);
    });
    vantrel::PlatformServices::setFileDialogs(std::move(dialogs));
}

void useRenderFileDialogs(UiDriver &driver, const QString &path) {
    auto dialogs = std::make_shared<RenderFileDialogs>();
    dialogs->path = path;
    useFileDialogs(driver, std::move(dialogs));
}

// The environment variable's value while the driver runs; the one before (or none) comes back
// when it ends.
void putEnvironment(UiDriver &driver, const char *name, const QByteArray &value) {
    // Unset and empty are kept apart, because qgetenv returns an empty array for both: a variable
    // that was set to "" comes back as "", one that was not set is removed again.
    std::optional<QByteArray> before;
    if (qEnvironmentVariableIsSet(name))
        before = qgetenv(name);
    // Only the pointer to the name is captured, so the name must stay valid until the driver ends.
    // The callers pass string literals, which do.
    driver.atEnd([name, before] {
        if (before)
            qputenv(name, *before);
        else
            qunsetenv(name);
    });
    qputenv(name, value);
}

// A backup of the sample workspace under a temporary folder, locked with "render pass".
QString sampleBackupFile() {
    // The folder lasts until the program exits, so the states that import a backup share one file
    // and the encryption runs once, on the first call.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vantrel-2026-12-16.vntrel"));
    if (!QFile::exists(path)) {
        QFile source(qEnvironmentVariable("VANTREL_TEST_DATA") +
                     QStringLiteral("/sample_catalog.json"));
        source.open(QIODevice::ReadOnly);
        const vantrel::WorkspaceCatalogSnapshot catalog =
            vantrel::WorkspaceCatalogSnapshot::fromJsonText(source.readAll().toStdString());
        const vantrel::WorkspaceBackupCodec codec(1024, 1, 1);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The passphrase is the one the backup-unlocked state types; backup-error types another
        // one, so this text and those two states depend on each other.
        file.write(codec.encryptNow(
            vantrel::WorkspaceBackupPayload::create(catalog, QStringLiteral("en"),
                                                    vantrel::WorkspaceBackupPurpose::personal),
            QStringLiteral("render pass")));
    }
    return path;
}

// Both waits run the event loop, so animations, queued calls and timers go on meanwhile. One call
// takes at least 400 milliseconds for a picture and 80 for a test, and startInRenderState makes
// two of them, 800 or 160 in all.
void settle(UiDriver &driver, Settling settling) {
    // A picture waits for the last frame of every change; a test only for the layout.
    QTest::qWait(settling == Settling::forPicture ? 300 : 60);
    // Asks for a frame even when nothing has changed since the last one; the wait after it leaves
    // time to draw it.
    driver.window()->update();
    QTest::qWait(settling == Settling::forPicture ? 100 : 20);
}

// Collects the states in two maps. Those in allStates carry their final names, with the language
// as a suffix where there is one; those in dialogStates have bare names and are doubled into
// English and Chinese at the end. Insertion never replaces an entry, so a second state under a
// name already taken would be dropped without a word.
std::map<QString, RenderState> allRenderStates() {
    const QString sample = QStringLiteral("sample_catalog.json");
    // Shared by the two environment menu states, which differ only in the width of the window,
    // 1360 or 939.
    auto openEnvironmentMenu = [](UiDriver &driver) {
        driver.click(QStringLiteral("environment-selector"));
        driver.require(QStringLiteral("manage-run-addresses"));
    };
    // The values are given by position: size, catalog fixture, prepare function, then catalog
    // bytes, secure store and whether launches are held. Those left out at the end keep their
    // defaults.
    std::map<QString, RenderState> allStates{
        {QStringLiteral("no-projects-en"),
         {{1360, 840},
          {},
          [](UiDriver &d) {
              // A start without projects opens a dialog by itself, which the choice-dialog state
              // below leaves open. Here it is cancelled, and the wait makes sure that it has gone
              // before the picture.
              d.click(QStringLiteral("cancel-modal"));
              d.waitForGone(QStringLiteral("workspace-modal"));
          }}},
        {QStringLiteral("no-projects-zh"),
         {{1360, 840},
          {},
          [](UiDriver &d) {
              d.click(QStringLiteral("cancel-modal"));
              d.waitForGone(QStringLiteral("workspace-modal"));
              // The language changes once the dialog has gone, so this picture shows the page
              // itself in the new language.
              showInChinese(d);
          }}},
        {QStringLiteral("language-menu"),
         {{1360, 840},
          sample,
          [](UiDriver &d) {
              d.click(QStringLiteral("language-menu"));
              d.require(QStringLiteral("locale-option-en"));
          }}},
        {QStringLiteral("choice-dialog"),
         {{1360, 840},
          {},
          [](UiDriver &d) { d.require(QStringLiteral("password-storage-local-option")); }}},
        {QStringLiteral("sample-environment-menu-1360"),
         {{1360, 840}, sample, openEnvironmentMenu}},
        {QStringLiteral("sample-environment-menu-939"), {{939, 840}, sample, openEnvironmentMenu}},
        {QStringLiteral("sample-wide-zh"),
         {{1500, 900}, sample, [](UiDriver &d) { showInChinese(d); }}},
        {QStringLiteral("file-dialog"),
         {{1360, 840},
          sample,
          [](UiDriver &d) {
              // The host's open dialog over the window, in the folder of the test data (Vantrel's
              // own chooser where the desktop has none).
              static std::optional<vantrel::host::QuickFileDialogs> dialogs;
              // The pending choice and the dialogs it runs in both have to outlast this function.
              // Declared in this order, the choice is destroyed first when the program exits.
              static std::optional<QCoro::Task<std::optional<QString>>> choice;
              dialogs.emplace(d.window());
              vantrel::FileDialogRequest request;
              request.title = QStringLiteral("Import backup");
              request.directory = qEnvironmentVariable("VANTREL_TEST_DATA");
              request.filters = {{QStringLiteral("Encrypted backup"), {QStringLiteral("vntrel")}},
                                 {QStringLiteral("All files"), {QStringLiteral("*")}}};
              // The title, the filter names and this label are literals that follow no change of
              // language. They appear again, word for word, in the list that closes this entry, so
              // a new wording has to be made in both places.
              request.confirmLabel = QStringLiteral("Import");
              choice.emplace(dialogs->chooseFileToOpen(request));
          },
          {},
          {},
          false,
          {QStringLiteral("Import backup"), QStringLiteral("Encrypted backup"),
           QStringLiteral("All files"), QStringLiteral("Import")}}},
        {QStringLiteral("about-dialog"),
         {{1360, 840},
          sample,
          [](UiDriver &d) {
              d.click(QStringLiteral("about-legal-button"));
              d.require(QStringLiteral("about-legal-dialog"));
          }}},
        {QStringLiteral("about-dialog-zh"),
         {{1360, 840},
          sample,
          [](UiDriver &d) {
              // The language changes before the dialog opens, so the dialog is built in it from
              // the start.
              showInChinese(d);
              d.click(QStringLiteral("about-legal-button"));
              d.require(QStringLiteral("about-legal-dialog"));
          }}},
        {QStringLiteral("delete-project"),
         {{1360, 840},
          sample,
          [](UiDriver &d) {
              d.waitUntil([&] { return d.root().screenState->loaded(); });
              // The id is one of the sample catalog's own, so renaming that project in the fixture
              // breaks this state.
              d.root().screenState->selectProjectById(QStringLiteral("project-eclair"));
              // The project editor's delete request, which arrives with the editor.
              vantrel::detachOperation(d.root().screenState->editing()->deleteProject());
              // The deletion is not awaited, because the confirmation it opens is the state
              // wanted; nothing here answers it, so the project stays.
              d.require(QStringLiteral("delete-project-summary"));
          }}},
        {QStringLiteral("company-editor-error"),
         {{1360, 840},
          sample,
          [](UiDriver &d) {
              d.doubleClick(QStringLiteral("edit-company-button"));
              d.require(QStringLiteral("company-name-field"))->setProperty("text", QString());
              // Two spaces and not an empty field: the error required below shows that a name made
              // of white space alone is refused.
              d.typeText(QStringLiteral("company-name-field"), QStringLiteral("  "));
              d.click(QStringLiteral("save-modal"));
              d.require(QStringLiteral("company-name-field-error"));
          }}},
    };
    // The editors and password dialogs, each in English ("-en") and Chinese ("-zh").
    // Each start makes dialogs of its own window. What the start before left goes then: its
    // dialogs only point at a window that has gone, and a task of theirs, which waits on a
    // dialog gone with that window, never resumes and is merely let go.
    const auto ownDialogs = [](UiDriver &d) -> vantrel::QmlWorkspaceDialogs & {
        // A static inside the lambda belongs to its body, so the copies captured by the states
        // below share this one set of dialogs.
        static std::optional<vantrel::QmlWorkspaceDialogs> dialogs;
        QQmlEngine *engine = d.window()->engine();
        dialogs.emplace(engine, d.window()->contentItem(), vantrel::L10n::forEngine(engine));
        // The reference holds until the next call, which destroys these dialogs before it builds
        // new ones. A state should therefore call this once and pass the reference on, as the
        // notes states do.
        return *dialogs;
    };
    // Names here carry no language. The loop at the end of this function adds the suffix and makes
    // the Chinese twin, so these functions must not change the language themselves.
    std::map<QString, RenderState> dialogStates{
        {QStringLiteral("project-editor-new"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              d.click(QStringLiteral("add-project-button"));
              d.require(QStringLiteral("project-name-field"));
              d.click(QStringLiteral("add-run-address-button"));
              // The field is emptied through its property first, so that the typed text is all it
              // holds. The address is typed without a scheme.
              d.require(QStringLiteral("project-base-url-field-1"))->setProperty("text", QString());
              d.typeText(QStringLiteral("project-base-url-field-1"),
                         QStringLiteral("demo.example"));
              // A login path that leads off the web, refused under its field.
              d.require(QStringLiteral("project-login-path-field-1"))
                  ->setProperty("text", QString());
              d.typeText(QStringLiteral("project-login-path-field-1"),
                         QStringLiteral("file:///etc/hostname"));
              // Saving is refused because of the login path, so the editor stays open with its
              // messages, which is the state wanted.
              d.click(QStringLiteral("save-modal"));
          }}},
        {QStringLiteral("project-editor-settings"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              d.click(QStringLiteral("project-settings-button"));
              d.require(QStringLiteral("project-danger-zone"));
              // Picks the other storage in the form and stops there; nothing is saved, so no
              // migration question comes up.
              d.click(QStringLiteral("project-storage-local"));
          }}},
        {QStringLiteral("account-editor"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              d.root().screenState->editing()->newAccount();
              d.require(QStringLiteral("account-department-field"));
              d.typeText(QStringLiteral("account-role-field"), QStringLiteral("Reviewer"));
              // Saved with the role as the only field typed here, so the picture shows how the
              // editor answers an incomplete account.
              d.click(QStringLiteral("save-modal"));
          }}},
        {QStringLiteral("account-editor-edit"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              const vantrel::WorkspaceProject project = *d.root().screenState->projectOrNull();
              // Takes the project's first account whatever its id is, so the fixture may rename
              // its accounts but must keep at least one.
              d.root().screenState->editing()->editAccountById(project.accounts().first().id);
              d.require(QStringLiteral("account-department-field"));
          }}},
        {QStringLiteral("scenario-editor"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              const vantrel::WorkspaceProject project = *d.root().screenState->projectOrNull();
              d.root().screenState->editing()->newScenario();
              d.require(QStringLiteral("scenario-name-field"));
              // The last account is picked before the first, so the order of the picks is the
              // reverse of the project's. The project needs two accounts or more: with one, both
              // clicks would land on the same row.
              d.click(QStringLiteral("scenario-account-") + project.accounts().last().id);
              d.click(QStringLiteral("scenario-account-") + project.accounts().first().id);
              // Zero minutes is typed so that Save meets a duration at the edge of the range.
              d.typeText(QStringLiteral("scenario-minutes-field"), QStringLiteral("0"));
              d.click(QStringLiteral("save-modal"));
          }}},
        {QStringLiteral("scenario-editor-notice"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              d.root().screenState->editing()->newScenario();
              d.typeText(QStringLiteral("scenario-name-field"), QStringLiteral("Review"));
              // No account has been picked, and Save answers that with the notice required below,
              // unlike a bad field, whose message stands under the field.
              d.click(QStringLiteral("save-modal"));
              d.require(QStringLiteral("transient-notice-text"));
          }}},
        {QStringLiteral("project-editor-notice"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              // A collapsed address without a name opens at Save, with the notice.
              d.click(QStringLiteral("project-settings-button"));
              d.click(QStringLiteral("edit-environment-local"));
              d.require(QStringLiteral("project-environment-name-field-1"))
                  ->setProperty("text", QString());
              d.typeText(QStringLiteral("project-environment-name-field-1"), QStringLiteral(" "));
              // Collapses the address after its name was blanked, so that Save meets the blank
              // name while its field is hidden. Without this click the address would be open
              // already and the picture would not show that Save opens it.
              d.click(QStringLiteral("toggle-project-environment-1"));
              d.click(QStringLiteral("save-modal"));
              d.require(QStringLiteral("transient-notice-text"));
          }}},
        {QStringLiteral("migration-project"),
         {{1360, 900},
          sample,
          [ownDialogs](UiDriver &d) {
              vantrel::PasswordMigrationRequest request;
              request.from = vantrel::PasswordStorageMode::system;
              request.to = vantrel::PasswordStorageMode::local;
              request.passwordCount = 3;
              request.projectName = QStringLiteral("Alpha");
              // Each of these functions has a static of its own, even where the name is the same,
              // so a start replaces only the task that the same state left behind. The question is
              // never answered, and the result is not read.
              static std::optional<QCoro::Task<bool>> asking;
              asking.emplace(ownDialogs(d).confirmPasswordMigration(std::move(request)));
              d.require(QStringLiteral("accept-local-password-risk"));
          }}},
        {QStringLiteral("migration-global"),
         {{1360, 900},
          sample,
          [ownDialogs](UiDriver &d) {
              vantrel::PasswordMigrationRequest request;
              request.from = vantrel::PasswordStorageMode::local;
              request.to = vantrel::PasswordStorageMode::system;
              request.passwordCount = 5;
              // A count of projects takes the place of the project name in the state above: here
              // five passwords in two projects move the other way, from local to system storage.
              request.projectCount = 2;
              static std::optional<QCoro::Task<bool>> asking;
              asking.emplace(ownDialogs(d).confirmPasswordMigration(std::move(request)));
              d.require(QStringLiteral("password-migration-summary"));
          }}},
        {QStringLiteral("missing-credential"),
         {{1360, 900},
          sample,
          [ownDialogs](UiDriver &d) {
              static std::optional<QCoro::Task<bool>> asking;
              asking.emplace(ownDialogs(d).confirmMissingCredentials());
              d.require(QStringLiteral("workspace-modal"));
          }}},
        {QStringLiteral("global-store-change"),
         {{1360, 900},
          sample,
          [](UiDriver &d) {
              d.click(QStringLiteral("project-settings-button"));
              // The global storage choice is reached through the project editor, so its dialog
              // lies over the settings opened by the click before.
              d.click(QStringLiteral("change-global-password-storage"));
              d.require(QStringLiteral("password-storage-system-option"));
          }}},
        {QStringLiteral("run-notes-editor"),
         {{1360, 840}, sample, [ownDialogs](UiDriver &d) { openRunNotes(ownDialogs(d), d); }}},
        {QStringLiteral("run-notes-preview"),
         {{1360, 840},
          sample,
          [ownDialogs](UiDriver &d) {
              openRunNotes(ownDialogs(d), d);
              // The same notes as in the editor state, seen through the other tab, so the two
              // pictures can be compared line by line.
              d.click(QStringLiteral("run-notes-preview-tab"));
              d.require(QStringLiteral("local-markdown-text"));
          }}},
        {QStringLiteral("leftover-confirmation"),
         {{1360, 840},
          sample,
          [ownDialogs](UiDriver &d) {
              static std::optional<QCoro::Task<bool>> asking;
              // The second name holds markup on purpose of comparison: drawn as plain text the
              // tags stay visible, while a rich text summary would swallow them and show a bold
              // word.
              asking.emplace(ownDialogs(d).confirmCloseLeftoverBrowsers(
                  {QStringLiteral("Approver"), QStringLiteral("<b>Clerk</b>")}));
              d.require(QStringLiteral("leftover-browser-summary"));
          }}},
        {QStringLiteral("stop-confirmation"),
         {{1360, 840},
          sample,
          [ownDialogs](UiDriver &d) {
              static std::optional<QCoro::Task<bool>> asking;
              // Three runs, so the question takes its plural form.
              asking.emplace(ownDialogs(d).confirmStopRuns(3));
              d.require(QStringLiteral("stop-run-summary"));
          }}},
    };
    // The accounts page with twelve accounts (a template uses every fourth), two of them
    // ticked and the third current, wide enough for the inspector and at 939 without sidebar.
    const QByteArray twelveAccounts = accountCatalogBytes({.accounts = 12});
    // Two sizes times two languages make four states. The names and sizes are copied into each
    // state, so nothing refers to the loop once it has ended.
    for (const auto &[suffix, size] : {std::pair{QStringLiteral("wide"), QSize(1500, 900)},
                                       std::pair{QStringLiteral("939"), QSize(939, 840)}}) {
        for (const bool chinese : {false, true}) {
            // The catalog comes as bytes and the fixture name stays empty; the states in this
            // table give one or the other, never both. The flag is captured by value because the
            // function runs long after the loop.
            RenderState state{size,
                              {},
                              [chinese](UiDriver &d) {
                                  if (chinese)
                                      showInChinese(d);
                                  d.click(QStringLiteral("nav-accounts"));
                                  d.click(QStringLiteral("select-account-account-2"));
                                  d.click(QStringLiteral("select-account-account-3"));
                                  d.root().screenState->selectAccountById(
                                      QStringLiteral("account-3"));
                                  // No tooltip over the picture.
                                  QTest::mouseMove(d.window(), QPoint(d.window()->width() - 2, 90));
                              },
                              twelveAccounts};
            // Both places are filled in one call: "wide" and "en" give "accounts-12-wide-en",
            // "939" and "zh" give "accounts-12-939-zh".
            allStates.emplace(
                QStringLiteral("accounts-12-%1-%2")
                    .arg(suffix, chinese ? QStringLiteral("zh") : QStringLiteral("en")),
                state);
        }
    }
    // The demo templates page: a template started from its row and running, the others ready,
    // wide enough for the detail panel; the role popover of the template with seven accounts;
    // the empty page of a project with accounts and of one without.
    const QByteArray scenarios = scenarioCatalogBytes();
    // Each state that starts a template gets these in its secure store, the launch overlay and the
    // runs page included.
    const auto passwords = scenarioPasswords();
    for (const bool chinese : {false, true}) {
        const QString language = chinese ? QStringLiteral("zh") : QStringLiteral("en");
        allStates.emplace(QStringLiteral("scenarios-running-") + language,
                          RenderState{{1500, 900},
                                      {},
                                      [chinese](UiDriver &d) {
                                          if (chinese)
                                              showInChinese(d);
                                          d.click(QStringLiteral("start-scenario-onboarding"));
                                          // The fake runner completes a launch at once here, but
                                          // the run state changes through coroutines and signals,
                                          // so the function waits for it and does not assume it
                                          // right after the click.
                                          d.waitUntil([&] {
                                              return d.root().screenState->runState() ==
                                                     vantrel::PrototypeRunState::running;
                                          });
                                          // Parks the pointer two pixels inside the right edge, at
                                          // x 1498 in this window, so that the button just clicked
                                          // is not drawn as hovered and shows no tooltip.
                                          QTest::mouseMove(d.window(),
                                                           QPoint(d.window()->width() - 2, 90));
                                      },
                                      scenarios,
                                      passwords});
        // No template can be started on this page, so the state needs no passwords. In English its
        // function does nothing, and the page is pictured as it starts.
        allStates.emplace(QStringLiteral("scenarios-empty-") + language,
                          RenderState{{1360, 840},
                                      {},
                                      [chinese](UiDriver &d) {
                                          if (chinese)
                                              showInChinese(d);
                                      },
                                      scenarioCatalogBytes({.templates = false})});
    }
    // The templates page with a template of five roles current, its row's avatars apart.
    for (const bool chinese : {false, true}) {
        allStates.emplace(QStringLiteral("scenarios-five-roles-") +
                              (chinese ? QStringLiteral("zh") : QStringLiteral("en")),
                          RenderState{{1500, 900},
                                      {},
                                      [chinese](UiDriver &d) {
                                          if (chinese)
                                              showInChinese(d);
                                          // Selected by id through the screen state, so the
                                          // pointer never touches the row and no click has to find
                                          // it in the list.
                                          d.root().screenState->selectScenarioById(
                                              QStringLiteral("walkthrough"));
                                          QTest::mouseMove(d.window(),
                                                           QPoint(d.window()->width() - 2, 90));
                                      },
                                      scenarioCatalogBytes({.fiveRoleTemplate = true}),
                                      passwords});
    }
    // A launch under way: the overlay over the templates page.
    for (const bool chinese : {false, true}) {
        // Built as a named object, since holding launches is set by name afterwards; it has to be
        // set before the copy goes into the table.
        RenderState overlay{{1500, 900},
                            {},
                            [chinese](UiDriver &d) {
                                if (chinese)
                                    showInChinese(d);
                                d.click(QStringLiteral("start-scenario-onboarding"));
                                // Waits for the overlay and not for the running state as above:
                                // the held launch never completes, so that wait could not succeed.
                                d.require(QStringLiteral("launch-overlay-panel"));
                            },
                            scenarios,
                            passwords};
        // Makes the fake runner's start wait for its released signal. Nothing in this state sends
        // it, so the overlay stays up for the picture.
        overlay.holdLaunches = true;
        allStates.emplace(QStringLiteral("launch-overlay-") +
                              (chinese ? QStringLiteral("zh") : QStringLiteral("en")),
                          overlay);
    }
    // This state and the next exist in English only, and their names say so; they are added
    // directly and not through the loop that makes both languages.
    allStates.emplace(QStringLiteral("scenario-role-popover-en"),
                      RenderState{{1500, 900},
                                  {},
                                  [](UiDriver &d) {
                                      d.click(QStringLiteral("scenario-roles-handover"));
                                      d.require(QStringLiteral("scenario-role-popover-handover"));
                                      QTest::mouseMove(d.window(),
                                                       QPoint(d.window()->width() - 2, 90));
                                  },
                                  scenarios,
                                  passwords});
    // The prepare function is left empty, which startInRenderState allows: the page is pictured as
    // it comes up. A state in dialogStates could not do the same, as its Chinese twin calls the
    // function unchecked.
    allStates.emplace(
        QStringLiteral("scenarios-no-accounts-en"),
        RenderState{
            {1360, 840}, {}, {}, scenarioCatalogBytes({.templates = false, .accounts = false})});
    // The runs page: a template launched in this session (running and current) beside runs of
    // earlier ones, one of a deleted template in a deleted environment; wide enough for the
    // detail panel, on its notes tab with notes typed, and on its information tab.
    const QByteArray runCatalog = [] {
        // Works on a copy of the shared scenario catalog, adds the runs to its first project and
        // serializes the result, so the app loads the runs at its start as it would load stored
        // ones.
        vantrel::WorkspaceCatalogSnapshot catalog = scenarioCatalog();
        // Fills in what the three runs have in common. The accounts, durations and notes are set
        // after it, and the retired run then replaces the environment given here.
        const auto stored = [](const QString &id, const QString &scenarioId, const QString &name,
                               vantrel::RunInstanceStatus status, const QDateTime &startedAt) {
            vantrel::WorkspaceRunInstance run;
            run.id = id;
            run.scenarioId = scenarioId;
            run.scenarioName = name;
            run.environmentId = QStringLiteral("demo");
            run.status = status;
            run.startedAt = vantrel::WorkspaceDateTime::fromLocal(startedAt);
            run.processId = 31874;
            return run;
        };
        vantrel::WorkspaceRunInstance handover =
            stored(QStringLiteral("instance-1786549500000"), QStringLiteral("handover"),
                   QStringLiteral("Shift handover"), vantrel::RunInstanceStatus::stopped,
                   QDateTime(QDate(2026, 8, 12), QTime(16, 5)));
        // Gives this run the seven accounts account-1 to account-7.
        for (int i = 1; i <= 7; ++i)
            handover.accountIds.append(QStringLiteral("account-%1").arg(i));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The retired run's 754 are 12 minutes
        // and 34 seconds, so the page shows one duration above an hour and one below; the failed
        // run has none.
        handover.duration = std::chrono::seconds(3725);
        handover.notes = QStringLiteral("Ask about the night audit");
        vantrel::WorkspaceRunInstance audit =
            stored(QStringLiteral("instance-1786516200000"), QStringLiteral("audit"),
                   QStringLiteral("Quarterly audit"), vantrel::RunInstanceStatus::failed,
                   QDateTime(QDate(2026, 8, 12), QTime(10, 30)));
        audit.accountIds = {QStringLiteral("account-8"), QStringLiteral("account-gone")};
        vantrel::WorkspaceRunInstance retired =
            stored(QStringLiteral("instance-1786428000000"), QStringLiteral("retired-tour"),
                   QStringLiteral("Retired walkthrough"), vantrel::RunInstanceStatus::stopped,
                   QDateTime(QDate(2026, 8, 11), QTime(14, 0)));
        retired.environmentId = QStringLiteral("staging-2025");
        retired.accountIds = {QStringLiteral("account-1"), QStringLiteral("account-4")};
        retired.duration = std::chrono::seconds(754);
        vantrel::WorkspaceProject &project = catalog.projects.first();
        // The project is replaced by a changed copy of itself. The runs go in newest first: 16:05
        // and 10:30 on one day, then 14:00 on the day before.
        project = project.copyWith({.runs = QList{handover, audit, retired}});
        return vantrel::WorkspaceCatalogStore::serialize(catalog);
    }();
    for (const bool chinese : {false, true}) {
        const QString language = chinese ? QStringLiteral("zh") : QStringLiteral("en");
        for (const bool info : {false, true}) {
            // Two tabs in two languages give four states, from "runs-page-en" to
            // "run-detail-info-zh", all over the same catalog.
            allStates.emplace(
                (info ? QStringLiteral("run-detail-info-") : QStringLiteral("runs-page-")) +
                    language,
                RenderState{
                    {1500, 900},
                    {},
                    [chinese, info](UiDriver &d) {
                        if (chinese)
                            showInChinese(d);
                        vantrel::WorkspaceScreenState &state = *d.root().screenState;
                        state.runsController()->startScenarioById(QStringLiteral("onboarding"));
                        // Three runs are stored and one has just been started, so four means that
                        // the new run is in the list. Going to the page earlier could picture it
                        // without that run.
                        d.waitUntil([&] { return state.runs().size() == 4; });
                        d.click(QStringLiteral("nav-runs"));
                        if (info) {
                            d.click(QStringLiteral("run-info-tab"));
                        } else {
                            d.typeText(QStringLiteral("run-notes-field"),
                                       QStringLiteral("Opening went well"));
                            // Puts a bullet after the first sentence, so the second text typed
                            // becomes a list item of the same notes.
                            d.click(QStringLiteral("insert-run-note-bullet"));
                            d.typeText(QStringLiteral("run-notes-field"),
                                       QStringLiteral("Director asked about settlement"));
                            // Typed notes are not stored at once. Waiting until none are unsaved
                            // gives the same picture each time, whatever the moment it is taken.
                            d.waitUntil([&] {
                                return !state.runsController()->notesUnsaved(state.selectedRunId());
                            });
                        }
                        QTest::mouseMove(d.window(), QPoint(d.window()->width() - 2, 90));
                    },
                    runCatalog,
                    passwords});
        }
    }
    // The backup and template dialogs over a workspace with no run under way.
    const QByteArray quiet = scenarioCatalogBytes();
    // The backup dialog: export with passphrases typed, export busy (the save dialog never
    // answers), a backup chosen and unlocked, and a backup chosen with a wrong password typed,
    // in a window low enough that the error notice appears below the end of the body's view.
    dialogStates.emplace(QStringLiteral("backup-export"),
                         RenderState{{1360, 900},
                                     {},
                                     [](UiDriver &d) {
                                         d.click(QStringLiteral("data-backup-button"));
                                         d.typeText(QStringLiteral("backup-export-passphrase"),
                                                    QStringLiteral("correct horse"));
                                         // The repeat matches the first passphrase, and nothing is
                                         // saved: the picture shows the form filled in and ready.
                                         d.typeText(QStringLiteral("backup-export-repeat"),
                                                    QStringLiteral("correct horse"));
                                     },
                                     quiet});
    dialogStates.emplace(QStringLiteral("backup-busy"),
                         RenderState{{1360, 900},
                                     {},
                                     [](UiDriver &d) {
                                         // No path, so the save dialog asked for below never
                                         // answers. The dialogs have to be in place before Save is
                                         // clicked, because that click asks for them.
                                         useRenderFileDialogs(d, {});
                                         d.click(QStringLiteral("data-backup-button"));
                                         d.click(QStringLiteral("backup-purpose-team"));
                                         d.typeText(QStringLiteral("backup-export-passphrase"),
                                                    QStringLiteral("correct horse"));
                                         d.typeText(QStringLiteral("backup-export-repeat"),
                                                    QStringLiteral("correct horse"));
                                         d.click(QStringLiteral("save-modal"));
                                         // The export cannot end, so there is no result to wait
                                         // for; a fixed wait gives the busy state time to appear.
                                         QTest::qWait(800);
                                     },
                                     quiet});
    dialogStates.emplace(QStringLiteral("backup-unlocked"),
                         RenderState{{1360, 1000},
                                     {},
                                     [](UiDriver &d) {
                                         useRenderFileDialogs(d, sampleBackupFile());
                                         d.click(QStringLiteral("data-backup-button"));
                                         d.click(QStringLiteral("backup-import-tab"));
                                         d.click(QStringLiteral("backup-file-chooser"));
                                         // The file is read after it was chosen, so the passphrase
                                         // is typed only once the file has been recognized.
                                         d.require(QStringLiteral("backup-recognized"));
                                         d.typeText(QStringLiteral("backup-import-passphrase"),
                                                    QStringLiteral("render pass"));
                                         // This click only unlocks the file and leads to the
                                         // preview. The confirmation is ticked after that, and
                                         // without a second click on the button nothing is
                                         // imported, so the workspace stays as it was.
                                         d.click(QStringLiteral("save-modal"));
                                         d.require(QStringLiteral("backup-import-preview"));
                                         d.click(QStringLiteral("backup-initialize-confirm"));
                                     },
                                     quiet});
    dialogStates.emplace(QStringLiteral("backup-error"),
                         RenderState{{1360, 720},
                                     {},
                                     [](UiDriver &d) {
                                         useRenderFileDialogs(d, sampleBackupFile());
                                         d.click(QStringLiteral("data-backup-button"));
                                         d.click(QStringLiteral("backup-import-tab"));
                                         d.click(QStringLiteral("backup-file-chooser"));
                                         d.require(QStringLiteral("backup-recognized"));
                                         // The file is locked with "render pass", so this one
                                         // fails to unlock it and the error required below appears
                                         // in place of the preview.
                                         d.typeText(QStringLiteral("backup-import-passphrase"),
                                                    QStringLiteral("wrong pass"));
                                         d.click(QStringLiteral("save-modal"));
                                         d.require(QStringLiteral("backup-error"));
                                     },
                                     quiet});
    // The save chooser over the backup dialog on a desktop without a chooser of its own: the
    // host's real file dialogs, opening in the documents folder of a home made for the picture;
    // then the question before a file is replaced.
    const auto openSaveChooser = [](UiDriver &d) {
        static QTemporaryDir home;
        // Qt finds the documents folder through HOME, and through the user directories file in the
        // configuration folder. Both are pointed at the temporary home before the chooser is made,
        // so neither the real home nor its settings show in the picture, and both come back when
        // the driver ends.
        putEnvironment(d, "HOME", QFile::encodeName(home.path()));
        putEnvironment(d, "XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        const QDir documents(home.filePath(QStringLiteral("Documents")));
        // Makes the documents folder itself along with its first subfolder. The files below depend
        // on it, since opening a file for writing does not make its folder.
        for (const char *folder : {"Archive", "Clients", "Demo scripts"})
            documents.mkpath(QString::fromLatin1(folder));
        // Opening each file for writing is enough to create it empty. The replace state relies on
        // team-onboarding.vntrel being among them.
        for (const char *file :
             {"vantrel-backup-20261102.vntrel", "team-onboarding.vntrel", "notes.txt"})
            QFile(documents.filePath(QString::fromLatin1(file))).open(QIODevice::WriteOnly);
        // Made for this driver's window, hence registered through the helper that puts the former
        // dialogs back before another start can find these.
        useFileDialogs(d, std::make_shared<vantrel::host::QuickFileDialogs>(d.window()));
        d.click(QStringLiteral("data-backup-button"));
        d.typeText(QStringLiteral("backup-export-passphrase"), QStringLiteral("correct horse"));
        d.typeText(QStringLiteral("backup-export-repeat"), QStringLiteral("correct horse"));
        d.click(QStringLiteral("save-modal"));
        d.require(QStringLiteral("file-chooser-name"));
    };
    dialogStates.emplace(QStringLiteral("backup-save-chooser"),
                         RenderState{{1360, 900}, {}, openSaveChooser, quiet});
    dialogStates.emplace(
        QStringLiteral("backup-save-replace"),
        RenderState{{1360, 900},
                    {},
                    [openSaveChooser](UiDriver &d) {
                        // Goes on from the open chooser, whose name field has already been
                        // required, so the keys below have a field to go to.
                        openSaveChooser(d);
                        // The field has the focus: the name typed over it.
                        QTest::keyClick(d.window(), Qt::Key_A, Qt::ControlModifier);
                        // The characters go to the window one by one, as text without a key code.
                        // The name has no extension while the existing file is
                        // team-onboarding.vntrel, so the question required below depends on the
                        // chooser adding the extension before it looks for a file of that name.
                        for (const QChar key : QStringLiteral("team-onboarding"))
                            QTest::sendKeyEvent(QTest::KeyAction::Click, d.window(),
                                                Qt::Key_unknown, key, Qt::NoModifier);
                        QTest::keyClick(d.window(), Qt::Key_Return);
                        d.require(QStringLiteral("file-chooser-replace"));
                    },
                    quiet});
    // The template dialogs of both kinds, the accounts one after a download.
    dialogStates.emplace(QStringLiteral("template-accounts"),
                         RenderState{{1360, 900},
                                     {},
                                     [](UiDriver &d) {
                                         static QTemporaryDir folder;
                                         useRenderFileDialogs(d, folder.filePath(QStringLiteral(
                                                                     "vantrel-accounts.json")));
                                         d.click(QStringLiteral("nav-accounts"));
                                         d.click(QStringLiteral("account-template-button"));
                                         d.click(QStringLiteral("template-download-button"));
                                         d.require(QStringLiteral("template-notice"));
                                     },
                                     quiet});
    dialogStates.emplace(QStringLiteral("template-scenarios"),
                         RenderState{{1360, 900},
                                     {},
                                     [](UiDriver &d) {
                                         // The templates page is the one shown at start, so no
                                         // navigation comes first, unlike the accounts state
                                         // above.
                                         d.click(QStringLiteral("scenario-template-button"));
                                         // Only chooses the mode that replaces; no file is
                                         // imported, so the templates stay.
                                         d.click(QStringLiteral("template-mode-replace"));
                                     },
                                     quiet});
    // The template editor over a project with ten accounts, the template using three of them:
    // the whole list scrolls with the dialog.
    dialogStates.emplace(QStringLiteral("scenario-editor-ten-accounts"),
                         RenderState{{1360, 900},
                                     {},
                                     [](UiDriver &d) {
                                         d.root().screenState->editing()->editScenarioById(
                                             QStringLiteral("walkthrough"));
                                         // The last of the ten accounts is required, so the whole
                                         // list has been built before the picture, including the
                                         // rows below the visible part.
                                         d.require(QStringLiteral("scenario-account-account-10"));
                                     },
                                     accountCatalogBytes({.accounts = 10})});
    for (const auto &[name, state] : dialogStates) {
        allStates.emplace(name + QStringLiteral("-en"), state);
        RenderState chinese = state;
        // The original function is captured by value, because this assignment overwrites the one
        // in the copy. It must not be empty, as it is called without a check; "stop-confirmation"
        // thus becomes "stop-confirmation-en" with the function as it is and
        // "stop-confirmation-zh" with this one around it.
        chinese.prepare = [english = state.prepare](UiDriver &d) {
            // The language comes first, so the dialogs that follow are opened in it and texts
            // fixed at opening are translated too.
            showInChinese(d);
            english(d);
        };
        allStates.emplace(name + QStringLiteral("-zh"), chinese);
    }
    return allStates;
}

} // namespace

const std::map<QString, RenderState> &renderStates() {
    // Built on the first call and never changed afterwards, so references to its entries stay
    // valid until the program exits.
    static const std::map<QString, RenderState> states = allRenderStates();
    return states;
}

void showStatesIn(std::optional<QString> languageCode) {
    // No language puts the default back. A driver already running does not change; the choice
    // counts from the next start, and for "-zh" states from their next change of language.
    statesLanguage() = std::move(languageCode);
}

std::unique_ptr<UiDriver> startInRenderState(const RenderState &state, bool failOnWarnings,
                                             Settling settling) {
    UiDriver::Options options;
    options.size = state.size;
    options.catalogFixture = state.catalog;
    options.catalogBytes = state.catalogBytes;
    options.secureStore = state.secureStore;
    // No state starts a real browser.
    auto runner = std::make_shared<FakeBrowserRunner>();
    // Set before the driver gets the runner, so a launch begun by the prepare function already
    // finds it.
    runner->holdLaunches = state.holdLaunches;
    options.browserRunner = runner;
    options.failOnWarnings = failOnWarnings;
    auto driver = std::make_unique<UiDriver>(options);
    // The screen state may not exist yet when the window has just been made, so the pointer is
    // tested before it is asked whether the catalog has loaded.
    driver->waitUntil(
        [&] { return driver->root().screenState && driver->root().screenState->loaded(); });
    // Changed before the first settling, so the prepare function finds the interface already laid
    // out in the chosen language.
    if (statesLanguage())
        driver->root().appState->changeLocale(*statesLanguage());
    settle(*driver, settling);
    if (state.prepare)
        state.prepare(*driver);
    // Settles again, because the prepare function may have opened a dialog or moved the pointer as
    // its last step.
    settle(*driver, settling);
    // The caller owns the driver and with it the window. Dialogs that the prepare function left in
    // statics point into that window, so they are of use only while the driver lives.
    return driver;
}

} // namespace vantrel::test
