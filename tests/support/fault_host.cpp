// The application under a crash test. The campaign (fault_campaign_test) prepares a workspace
// with it, lets it do a scripted piece of work in the real window against the real stores (the
// Secret Service of the session, the local password file) and the browser wrapper, kills it
// with SIGKILL at a step of that work, and starts it once more to see what the crash left.
//
//   fault_host prepare <support directory> <layout> <port>
//       Writes a fresh workspace: the catalog and its passwords, each in the store the catalog
//       places it in. Layouts: "system" and "local" (the global store; the project "harbour"
//       follows it, the project "quay" uses the other store), "workload" (the global store is
//       the system one and both projects follow it).
//   fault_host run <support directory> <scenario> <port> [<stop at step>]
//       Starts the app, waits for its start-up clean-up, then does the scenario through the
//       window. With a step number, it stops at that step (before doing it) until it is killed.
//       Scenarios: global-to-local, global-to-system (the global store changes from the
//       project editor), project-to-local, project-to-system (the editor of "harbour"), and
//       workload (edits, a launch, notes and moves one after the other).
//   fault_host check <support directory>
//       Starts the app on the workspace, waits for its start-up clean-up, and reports every
//       configured account of the catalog on disk: the store the catalog names, what that store
//       and the other one hold.
//
// Lines on stdout: "step <n> <what>" for every step of the work on passwords and the catalog
// (counted from the start of the scenario), "pending <ref> <password>" before the window is
// asked to store a password, "ack <ref> <password>" once the app has acknowledged it (the
// account shows it and the catalog on disk holds the account), "prepared <ref> <password>",
// "done", and for check one line "report <JSON>". Errors go to stderr with status 2.

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_data_directory.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/data/storage/workspace_password_storage.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "platform/atomic_file.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "platform/step_trace.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/secret_service_items.h"
#include "support/ui_driver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace vantrel;

namespace {

// Seeds a workspace, drives the app's window through a scripted scenario and inspects what is
// left, with one function for each command that main accepts. The listener that StepListener puts
// on StepTrace links the parts: it prints and counts the steps the app reports, blocks at the
// chosen one, and tells the scenarios when a catalog save has happened. Window wraps the UI driver
// with waits that end the process on a timeout, and Scenarios builds its clicks on those waits.
// The commands share only the support directory and the keyring, so prepare has to come first, and
// run needs the port that prepare wrote into the catalog. Failed waits and standard exceptions
// that reach main end in fail.
const QByteArray kLoginPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>login</title></head><body>"
    "<form onsubmit=\"return false;\"><input name=\"username\" type=\"text\">"
    "<input name=\"password\" type=\"password\"><button>Sign in</button></form></body></html>";

// Flushes after every line. Stdout is block-buffered when it goes to a pipe, and SIGKILL gives the
// process no chance to write out its buffer, so an unflushed "ack" or "step" line would be lost
// with it.
void say(const QString &line) {
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The window being driven, for a picture of it when the host gives up.
test::UiDriver *shownWindow = nullptr;

// Marked noreturn because callers such as accountWithId and main end with it instead of a return
// value. It may be called from deep inside a scenario, while the window is still open.
[[noreturn]] void fail(const QString &why) {
    const QString picture = qEnvironmentVariable("VANTREL_FAULT_PICTURE");
    // The picture is taken only while a Window exists and the variable names a file. Failures in
    // prepare or in the argument checks have no window to show.
    if (shownWindow && !picture.isEmpty())
        shownWindow->grab().save(picture);
    std::fprintf(stderr, "fault_host: %s\n", why.toUtf8().constData());
    std::fflush(stderr);
    // Ends the process without running destructors or exit handlers, so the app gets no orderly
    // shutdown that could still change the workspace. That is also why stderr is flushed by hand
    // just before.
    std::_Exit(2);
}

// Runs a coroutine to its end from ordinary code by spinning a nested event loop, and returns its
// value or rethrows its exception. Other events are delivered while it waits.
template <typename T> T awaitTask(QCoro::Task<T> task) {
    // For a void task the optional holds a bool, so that "finished" can be told from "still
    // running" in the same way for every T.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    QEventLoop loop;
    // The closure is a named local on purpose: a lambda coroutine reaches its captures through the
    // closure object, so a temporary would be gone when the coroutine resumes after a suspension.
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            // Kept and rethrown after the loop has ended, so that the caller sees the failure as
            // if it had made a plain call.
            error = std::current_exception();
        }
        loop.quit();
    };
    QCoro::Task<void> running = runner();
    // A task that never suspends has finished by now, and its quit() came before the loop was
    // started and had no effect. Entering exec() then would wait for a quit that does not come
    // again.
    if (!result && !error)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Only the two ids are kept; the username, the reference and the first password are derived from
// them, so the catalog and the stores agree without a second table.
struct FixtureAccount {
    QString project;
    QString id;
};

// The order matters: the first account of each project becomes the single role of its template, so
// "harbour" launches "clerk" and "quay" launches "agent".
const QList<FixtureAccount> kFixtureAccounts{{QStringLiteral("harbour"), QStringLiteral("clerk")},
                                             {QStringLiteral("harbour"), QStringLiteral("director")},
                                             {QStringLiteral("quay"), QStringLiteral("agent")}};

// Used both for the catalog entry and for the stored password, which is what ties the two
// together. The clerk of "harbour" gets "vantrel/fault/harbour/clerk".
QString referenceOf(const FixtureAccount &account) {
    return QStringLiteral("vantrel/fault/%1/%2").arg(account.project, account.id);
}

// Builds the catalog in memory only; prepare stores the passwords and writes the file. A layout
// name other than "local" and "workload" gives the same result as "system".
WorkspaceCatalogSnapshot fixtureCatalog(const QString &layout, quint16 port) {
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage =
        layout == QLatin1String("local") ? PasswordStorageMode::local : PasswordStorageMode::system;
    // In the "system" and "local" layouts "quay" names the store opposite to the global one, so
    // both stores hold passwords from the start. With "local", for example, the two accounts of
    // "harbour" are in the local store and "agent" is in the system one.
    const auto quayPreference =
        layout == QLatin1String("workload") ? ProjectPasswordStoragePreference::followGlobal
        : layout == QLatin1String("local")  ? ProjectPasswordStoragePreference::system
                                            : ProjectPasswordStoragePreference::local;
    for (const QString &projectId : {QStringLiteral("harbour"), QStringLiteral("quay")}) {
        QList<WorkspaceAccount> accounts;
        WorkspaceScenario scenario;
        scenario.id = projectId + QStringLiteral("-review");
        scenario.name = QStringLiteral("Review");
        for (const FixtureAccount &fixture : kFixtureAccounts) {
            if (fixture.project != projectId)
                continue;
            WorkspaceAccount account;
            account.id = fixture.id;
            account.role = fixture.id;
            account.displayName = fixture.id + QStringLiteral(" one");
            account.department = QStringLiteral("Office");
            account.entryPath = QStringLiteral("/login");
            account.username = QStringLiteral("user-") + fixture.id;
            // Set together with secretRef, because acknowledge accepts an account on disk only
            // when it has both.
            account.credentialConfigured = true;
            account.secretRef = referenceOf(fixture);
            accounts.append(account);
            // One role: a launch of the workload starts one browser.
            if (scenario.roles.isEmpty())
                scenario.roles.append({fixture.id, true, std::nullopt});
        }
        // The address carries the port given to prepare. The run command serves the login page on
        // its own port argument, so a launch reaches that page only if both were given the same
        // number.
        const WorkspaceEnvironment environment{
            QStringLiteral("env"), QStringLiteral("Local"), EnvironmentKind::local,
            QStringLiteral("http://127.0.0.1:%1").arg(port), QStringLiteral("/login")};
        catalog.projects.append(WorkspaceProject(
            projectId, projectId, QString(), {environment}, accounts, {scenario}, environment.id,
            projectId == QLatin1String("quay") ? quayPreference
                                               : ProjectPasswordStoragePreference::followGlobal));
    }
    return catalog;
}

// Points the process-wide services at the workspace under test and at the keyring service name the
// app's window also uses. The directory is captured by value, since the provider can be called
// after the argument has gone.
void registerStores(const QString &support) {
    PlatformServices::setApplicationSupportDirectoryProvider([support] { return support; });
    PlatformServices::setSecureStore(
        std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName)));
}

QString catalogPath(const QString &support) {
    return support + QLatin1Char('/') + QLatin1String(kDataDirectoryName) + QLatin1Char('/') +
           QLatin1String(kCatalogFileName);
}

// A missing file and one that does not parse both give nullopt. Polling callers can therefore try
// again, and check can report an unreadable catalog instead of ending with an error.
std::optional<WorkspaceCatalogSnapshot> catalogOnDisk(const QString &support) {
    QFile file(catalogPath(support));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return WorkspaceCatalogStore::parse(file.readAll());
    } catch (...) {
        return std::nullopt;
    }
}

// Starts from nothing in both stores: the data directory is removed and made again, and the
// keyring items of the service are deleted. Passwords go in first and the catalog last, so a
// catalog on disk means that its passwords were written.
int prepare(const QString &support, const QString &layout, quint16 port) {
    QDir(support + QLatin1Char('/') + QLatin1String(kDataDirectoryName)).removeRecursively();
    ensurePrivateDirectory(support + QLatin1Char('/') + QLatin1String(kDataDirectoryName));
    registerStores(support);
    // The keyring starts empty too: no item of an earlier round (an account added by the
    // workload) stays behind.
    qDBusRegisterMetaType<test::SecretAttributes>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    test::deleteSecretServiceItemsWith(QString::fromLatin1(kCredentialServiceName));
    const WorkspaceCatalogSnapshot catalog = fixtureCatalog(layout, port);
    // The app's own placement rules decide where each password goes, so the fixture follows the
    // catalog's preferences without repeating them here.
    WorkspacePasswordStorage storage;
    const PasswordPlacements placements =
        WorkspacePasswordStorage::placementsOf(catalog.projects, catalog.defaultPasswordStorage);
    for (const FixtureAccount &fixture : kFixtureAccounts) {
        const QString reference = referenceOf(fixture);
        // The number at the end tells the writes apart: "pw-clerk-0" comes from here, while the
        // workload later stores "pw-clerk-1" and "pw-clerk-2". A password found after a crash thus
        // shows which write it came from.
        const QString password = QStringLiteral("pw-%1-0").arg(fixture.id);
        // A reference that is not placed in the system store is taken to belong to the local one.
        const PasswordStorageMode mode = placements.system.contains(reference)
                                             ? PasswordStorageMode::system
                                             : PasswordStorageMode::local;
        awaitTask(storage.writePassword(mode, reference, password));
        say(QStringLiteral("prepared %1 %2").arg(reference, password));
    }
    writeFileAtomically(catalogPath(support), WorkspaceCatalogStore::serialize(catalog));
    say(QStringLiteral("done"));
    return 0;
}

// Counts the steps of the work once the scenario begins and stops at the chosen one.
class StepListener {
public:
    // The registered callback captures this, so the object must stay where it is while it listens.
    // A stopAt of 0 never stops the app, because the first counted step is number 1.
    explicit StepListener(int stopAt)
        : m_stopAt(stopAt) {
        StepTrace::setListener([this](const QString &step) { noted(step); });
    }
    // Takes the callback away before the object is gone; a step reported later would otherwise
    // call into a destroyed listener.
    ~StepListener() { StepTrace::setListener({}); }

    // Called once the start-up clean-up is over, so that step 1 is the first step noted after that
    // point and the numbers do not depend on how much the clean-up had to do.
    void begin() { m_counting = true; }
    bool cleanedUp() const { return m_cleanedUp; }
    int catalogSaves() const { return m_catalogSaves; }
    int heals() const { return m_heals; }

private:
    // The clean-up flag and the two totals are updated before the check on m_counting, so they
    // cover start-up as well. Only the numbering waits for begin(); until then steps are printed
    // as "start" lines.
    void noted(const QString &step) {
        if (step == QLatin1String("clean-up done"))
            m_cleanedUp = true;
        if (step.startsWith(QLatin1String("heal ")))
            ++m_heals;
        if (step == QLatin1String("after save catalog"))
            ++m_catalogSaves;
        if (!m_counting) {
            say(QStringLiteral("start %1").arg(step));
            return;
        }
        ++m_count;
        // Printed before the hold below, so that the campaign can read that the step was reached
        // and knows when to kill.
        say(QStringLiteral("step %1 %2").arg(m_count).arg(step));
        // Held here, before the step is taken, until the campaign kills the process.
        if (m_count == m_stopAt) {
            // pause() returns after a signal handler has run, hence the endless loop. It blocks
            // the thread that reported the step, so the code behind that step does not go on.
            for (;;)
                ::pause();
        }
    }

    int m_stopAt;
    bool m_counting = false;
    bool m_cleanedUp = false;
    int m_count = 0;
    int m_heals = 0;
    // Counts finished saves, as only the "after" step raises it. changePassword compares two
    // readings of it to notice a new save.
    int m_catalogSaves = 0;
};

// The window of the app, driven by the keys of its items.
class Window {
public:
    // Returns only when the workspace has loaded. If the app made no screen state, the constructor
    // gives up at once, since state() dereferences that pointer.
    Window(const QString &support, std::shared_ptr<BrowserRunner> runner) {
        test::UiDriver::Options options;
        options.size = QSize(1500, 900);
        options.failOnWarnings = false;
        options.supportDirectory = support;
        options.secureStore =
            std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName));
        options.browserRunner = std::move(runner);
        m_driver = std::make_unique<test::UiDriver>(options);
        // Set before the first check that can fail, so that a refused start or a load that times
        // out can be pictured too.
        shownWindow = m_driver.get();
        if (!m_driver->root().screenState)
            fail(QStringLiteral("the app refused to start"));
        waitFor([&] { return state().loaded(); }, QStringLiteral("the workspace to load"));
    }

    // The body runs before m_driver is destroyed, so fail never sees a pointer to a driver that is
    // gone.
    ~Window() { shownWindow = nullptr; }

    WorkspaceScreenState &state() const { return *m_driver->root().screenState; }
    test::UiDriver &driver() { return *m_driver; }

    // Lets the driver run until the condition holds and ends the whole process on a timeout. Code
    // after a call may therefore rely on the condition having been met.
    void waitFor(const std::function<bool()> &condition, const QString &what,
                 int timeoutMs = 20000) {
        if (!m_driver->waitUntil(condition, timeoutMs))
            fail(QStringLiteral("gave up waiting for %1").arg(what));
    }
    // Clicks the item with the key on the dialog on top.
    void click(const QString &key) {
        // The item may appear only after an earlier click has taken effect, so each click waits
        // for its target first; the key doubles as the description if the wait fails.
        waitFor([&] { return !m_driver->findAll(key).isEmpty(); }, key);
        m_driver->clickItem(m_driver->findAll(key).last());
    }
    void replaceText(const QString &key, const QString &text) {
        waitFor([&] { return m_driver->find(key) != nullptr; }, key);
        // The old text is cleared through the property and the new text is then typed, so the
        // field ends up with just the new text, entered the way a user would enter it.
        m_driver->find(key)->setProperty("text", QString());
        m_driver->typeText(key, text);
    }
    // Closes nothing itself: it waits for the dialog to go after the caller has clicked save or
    // cancel.
    void closeDialog() {
        waitFor([&] { return m_driver->find(QStringLiteral("workspace-modal")) == nullptr; },
                QStringLiteral("the dialog to close"));
    }

private:
    std::unique_ptr<test::UiDriver> m_driver;
};

// Looks the account up by its display name, because the id of an account added through the window
// is not known to the scenario. Returns nullopt while the catalog cannot be read or does not hold
// the account.
std::optional<WorkspaceAccount> accountOnDisk(const QString &support, const QString &projectId,
                                              const QString &displayName) {
    const std::optional<WorkspaceCatalogSnapshot> catalog = catalogOnDisk(support);
    if (!catalog)
        return std::nullopt;
    for (const WorkspaceProject &project : catalog->projects) {
        if (project.id() != projectId)
            continue;
        for (const WorkspaceAccount &account : project.accounts()) {
            if (account.displayName == displayName)
                return account;
        }
    }
    return std::nullopt;
}

class Scenarios {
public:
    Scenarios(Window &window, const StepListener &steps, QString support)
        : m_window(window)
        , m_steps(steps)
        , m_support(std::move(support)) {}

    // From the editor of a project that follows the global store.
    void changeGlobalStore(const QString &projectId, PasswordStorageMode to) {
        selectProject(projectId);
        m_window.click(QStringLiteral("project-settings-button"));
        m_window.click(QStringLiteral("change-global-password-storage"));
        m_window.click(to == PasswordStorageMode::local
                           ? QStringLiteral("password-storage-local-option")
                           : QStringLiteral("password-storage-system-option"));
        // Saves the choice of store. confirmMove then clicks the same key again on the
        // confirmation, which works because click takes the last item that has the key.
        m_window.click(QStringLiteral("save-modal"));
        confirmMove(to);
        m_window.waitFor([&] { return m_window.state().globalPasswordStorage() == to; },
                         QStringLiteral("the global store to change"));
        // Back in the project editor, which is left unchanged.
        m_window.click(QStringLiteral("cancel-modal"));
        m_window.closeDialog();
    }

    // Gives the project a store of its own, so the preference waited for is local or system and
    // not followGlobal. Unlike in changeGlobalStore, the editor closes by itself after the move
    // and needs no cancel.
    void changeProjectStore(const QString &projectId, PasswordStorageMode to) {
        selectProject(projectId);
        m_window.click(QStringLiteral("project-settings-button"));
        m_window.click(to == PasswordStorageMode::local ? QStringLiteral("project-storage-local")
                                                        : QStringLiteral("project-storage-system"));
        m_window.click(QStringLiteral("save-modal"));
        confirmMove(to);
        m_window.closeDialog();
        const auto expected = to == PasswordStorageMode::local
                                  ? ProjectPasswordStoragePreference::local
                                  : ProjectPasswordStoragePreference::system;
        m_window.waitFor(
            [&] {
                const auto project = m_window.state().projectOrNull();
                return project && project->passwordStoragePreference() == expected;
            },
            QStringLiteral("the project's store to change"));
    }

    // For an account that already has a password: its reference is dereferenced for the "pending"
    // line. That line goes out before the dialog opens, so a crash at any later step finds the new
    // password announced.
    void changePassword(const QString &projectId, const QString &accountId,
                        const QString &password) {
        selectProject(projectId);
        m_window.click(QStringLiteral("nav-accounts"));
        const WorkspaceAccount account = accountWithId(accountId);
        say(QStringLiteral("pending %1 %2").arg(*account.secretRef, password));
        // Read before the dialog is touched, so a quick save is not missed. The count is needed
        // because the account is already on disk with a password, so acknowledge alone would
        // succeed at once and report the new one too early.
        const int saves = m_steps.catalogSaves();
        m_window.click(QStringLiteral("edit-account-") + accountId);
        m_window.replaceText(QStringLiteral("account-password-field"), password);
        m_window.click(QStringLiteral("save-modal"));
        m_window.closeDialog();
        // The password is stored before the catalog is saved after it.
        m_window.waitFor([&] { return m_steps.catalogSaves() > saves; },
                         QStringLiteral("the save after the password"));
        acknowledge(projectId, account.displayName, password);
    }

    void addAccount(const QString &projectId, const QString &name, const QString &password) {
        selectProject(projectId);
        m_window.click(QStringLiteral("nav-accounts"));
        // The account has no known reference yet, so the line names it as "new:Auditor"; the later
        // "ack" line carries the reference found on disk.
        say(QStringLiteral("pending new:%1 %2").arg(name, password));
        m_window.click(QStringLiteral("new-account-button"));
        m_window.driver().typeText(QStringLiteral("account-department-field"),
                                   QStringLiteral("Office"));
        m_window.driver().typeText(QStringLiteral("account-role-field"), name);
        m_window.driver().typeText(QStringLiteral("account-display-name-field"), name);
        m_window.driver().typeText(QStringLiteral("account-username-field"), name.toLower());
        m_window.driver().typeText(QStringLiteral("account-password-field"), password);
        m_window.click(QStringLiteral("save-modal"));
        m_window.closeDialog();
        // No save count is needed here: the account appears in the catalog on disk only through
        // the save that adds it.
        acknowledge(projectId, name, password);
    }

    // Launches the project's one-role template, writes notes on its run and leaves it running.
    QString launchWithNotes(const QString &projectId) {
        selectProject(projectId);
        m_window.click(QStringLiteral("nav-scenarios"));
        m_window.click(QStringLiteral("start-scenario-") + projectId + QStringLiteral("-review"));
        // The overlay must be gone as well as the run being "running", since the clicks that
        // follow need the window behind it. The long limit leaves time for a real browser to
        // start.
        m_window.waitFor(
            [&] {
                const QList<WorkspaceRunInstance> runs = m_window.state().runs();
                return !m_window.state().launchOverlayVisible() && !runs.isEmpty() &&
                       runs.first().status == RunInstanceStatus::running;
            },
            QStringLiteral("the launch"), 90000);
        const QString runId = m_window.state().runs().first().id;
        m_window.click(QStringLiteral("nav-runs"));
        m_window.click(QStringLiteral("open-run-notes-") + runId);
        m_window.driver().typeText(QStringLiteral("run-notes-markdown-field"),
                                   QStringLiteral("Client asked for the export."));
        m_window.click(QStringLiteral("account-template-cancel"));
        m_window.waitFor(
            [&] {
                return m_window.driver().find(QStringLiteral("run-notes-markdown-field")) == nullptr;
            },
            QStringLiteral("the notes to close"));
        return runId;
    }

    void stopRun(const QString &runId) {
        m_window.click(QStringLiteral("nav-runs"));
        m_window.click(QStringLiteral("stop-run-") + runId);
        m_window.click(QStringLiteral("save-modal"));
        // A run that is not in the list counts as not stopped, so the wait goes on until the run
        // itself shows the stopped status.
        m_window.waitFor(
            [&] {
                for (const WorkspaceRunInstance &run : m_window.state().runs()) {
                    if (run.id == runId)
                        return run.status == RunInstanceStatus::stopped;
                }
                return false;
            },
            QStringLiteral("the run to stop"), 30000);
    }

private:
    // Switches through the state object rather than by clicks, then waits until the project is
    // really the current one. The lookups and clicks that follow act on the current project.
    void selectProject(const QString &projectId) {
        m_window.state().selectProjectById(projectId);
        m_window.waitFor(
            [&] {
                const auto project = m_window.state().projectOrNull();
                return project && project->id() == projectId;
            },
            QStringLiteral("project ") + projectId);
    }

    // Searches the current project and dereferences it unchecked, so selectProject must have come
    // first.
    WorkspaceAccount accountWithId(const QString &accountId) {
        const auto project = m_window.state().projectOrNull();
        for (const WorkspaceAccount &account : project->accounts()) {
            if (account.id == accountId)
                return account;
        }
        fail(QStringLiteral("no account ") + accountId);
    }

    // Expects the confirmation dialog to be on its way after a save in the store dialog or the
    // project editor. A move to the local store also needs the risk accepted before it is saved.
    void confirmMove(PasswordStorageMode to) {
        m_window.waitFor(
            [&] {
                return m_window.driver().find(QStringLiteral("password-migration-summary")) !=
                       nullptr;
            },
            QStringLiteral("the move's confirmation"));
        if (to == PasswordStorageMode::local)
            m_window.click(QStringLiteral("accept-local-password-risk"));
        m_window.click(QStringLiteral("save-modal"));
        // The success message is the sign that the move is over, and the text has to match
        // exactly.
        m_window.waitFor(
            [&] {
                return m_window.state().message() ==
                       QLatin1String("Password storage has been updated.");
            },
            QStringLiteral("the move"), 30000);
        // Clears the message, because the workload makes three moves: a text left from the first
        // would end the wait for the second before that move was done.
        m_window.state().showMessage(QString());
    }

    // Acknowledged: the password is stored and the catalog on disk holds the account with it.
    void acknowledge(const QString &projectId, const QString &displayName,
                     const QString &password) {
        // Filled by each poll, so after the wait it holds the account that met the condition, and
        // its reference can be printed without reading the file again.
        std::optional<WorkspaceAccount> saved;
        m_window.waitFor(
            [&] {
                saved = accountOnDisk(m_support, projectId, displayName);
                return saved && saved->credentialConfigured && saved->secretRef;
            },
            QStringLiteral("the account on disk"));
        say(QStringLiteral("ack %1 %2").arg(*saved->secretRef, password));
    }

    Window &m_window;
    const StepListener &m_steps;
    QString m_support;
};

int run(const QString &support, const QString &scenario, quint16 port, int stopAt) {
    // Created before the window, because the "clean-up done" step can be reported while the app
    // starts. Being declared first, it is also destroyed last and still listens while the window
    // closes.
    StepListener steps(stopAt);
    test::LocalHttpServer site(port);
    site.setPage(QStringLiteral("/login"), kLoginPage);
    Window window(support,
                  std::make_shared<LocalBrowserRunner>(QStringList{test::chromiumWrapper()}));
    window.waitFor([&] { return steps.cleanedUp(); }, QStringLiteral("the start-up clean-up"));
    steps.begin();
    Scenarios scenarios(window, steps, support);
    if (scenario == QLatin1String("global-to-local")) {
        scenarios.changeGlobalStore(QStringLiteral("harbour"), PasswordStorageMode::local);
    } else if (scenario == QLatin1String("global-to-system")) {
        scenarios.changeGlobalStore(QStringLiteral("harbour"), PasswordStorageMode::system);
    } else if (scenario == QLatin1String("project-to-local")) {
        scenarios.changeProjectStore(QStringLiteral("harbour"), PasswordStorageMode::local);
    } else if (scenario == QLatin1String("project-to-system")) {
        scenarios.changeProjectStore(QStringLiteral("harbour"), PasswordStorageMode::system);
    } else if (scenario == QLatin1String("workload")) {
        // Needs the "workload" layout, in which both projects follow the global store. The clerk's
        // first change lands in the system store; "harbour" then moves to the local store while
        // its browser still runs, and the director's password goes there.
        scenarios.changePassword(QStringLiteral("harbour"), QStringLiteral("clerk"),
                                 QStringLiteral("pw-clerk-1"));
        scenarios.addAccount(QStringLiteral("harbour"), QStringLiteral("Auditor"),
                             QStringLiteral("pw-auditor-1"));
        const QString runId = scenarios.launchWithNotes(QStringLiteral("harbour"));
        scenarios.changeProjectStore(QStringLiteral("harbour"), PasswordStorageMode::local);
        scenarios.changePassword(QStringLiteral("harbour"), QStringLiteral("director"),
                                 QStringLiteral("pw-director-1"));
        scenarios.stopRun(runId);
        // Only "quay" still follows the global store here, so this moves its password alone. The
        // project then moves back to the system store on its own, while the clerk's last change
        // goes to the local store.
        scenarios.changeGlobalStore(QStringLiteral("quay"), PasswordStorageMode::local);
        scenarios.changePassword(QStringLiteral("quay"), QStringLiteral("agent"),
                                 QStringLiteral("pw-agent-1"));
        scenarios.changeProjectStore(QStringLiteral("quay"), PasswordStorageMode::system);
        scenarios.changePassword(QStringLiteral("harbour"), QStringLiteral("clerk"),
                                 QStringLiteral("pw-clerk-2"));
    } else {
        fail(QStringLiteral("unknown scenario ") + scenario);
    }
    say(QStringLiteral("heals %1").arg(steps.heals()));
    say(QStringLiteral("done"));
    return 0;
}

// Absent becomes JSON null and an empty password stays an empty string, so the report keeps the
// two apart.
QJsonValue valueOrNull(const std::optional<QString> &value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

// Opens the app first, so that its start-up clean-up can repair what the crash left, and only then
// reads the catalog and both stores directly. The report thus shows the state after recovery.
int check(const QString &support) {
    StepListener steps(0);
    QJsonObject report;
    {
        Window window(support, std::make_shared<LocalBrowserRunner>(
                                   QStringList{test::chromiumWrapper()}));
        window.waitFor([&] { return steps.cleanedUp(); },
                       QStringLiteral("the start-up clean-up"));
        // Read after the clean-up has finished, so the number covers the repairs made during this
        // start.
        report[QStringLiteral("heals")] = steps.heals();
    }
    // Done after the block above has closed the window, so the reads below use these stores and
    // the app no longer works on the files.
    registerStores(support);
    const QString directory = support + QLatin1Char('/') + QLatin1String(kDataDirectoryName);
    QJsonArray files;
    // Hidden files are listed as well, so that leftovers with a leading dot show up in the report.
    for (const QString &name : QDir(directory).entryList(QDir::Files | QDir::Hidden))
        files.append(name);
    report[QStringLiteral("files")] = files;
    const std::optional<WorkspaceCatalogSnapshot> catalog = catalogOnDisk(support);
    report[QStringLiteral("catalogReadable")] = catalog.has_value();
    WorkspacePasswordStorage storage;
    QJsonArray accounts;
    // One flag for all accounts, unlike the system store's error, which is kept with each account.
    // It stays true when there is no catalog, as no read is then tried.
    bool localReadable = true;
    if (catalog) {
        const PasswordPlacements placements = WorkspacePasswordStorage::placementsOf(
            catalog->projects, catalog->defaultPasswordStorage);
        for (const WorkspaceProject &project : catalog->projects) {
            for (const QString &reference : WorkspacePasswordStorage::passwordReferences(project)) {
                const bool inSystem = placements.system.contains(reference);
                QJsonObject account;
                account[QStringLiteral("ref")] = reference;
                account[QStringLiteral("store")] =
                    inSystem ? QStringLiteral("system") : QStringLiteral("local");
                std::optional<QString> system;
                std::optional<QString> local;
                // Each store is read in its own try block, so a failure in one still lets the
                // other be reported. The value stays null after a failure, and systemError or
                // localReadable tells that from a password that is absent.
                try {
                    system = awaitTask(storage.readPassword(PasswordStorageMode::system, reference));
                } catch (const std::exception &error) {
                    account[QStringLiteral("systemError")] = QString::fromUtf8(error.what());
                }
                try {
                    local = awaitTask(storage.readPassword(PasswordStorageMode::local, reference));
                } catch (const std::exception &) {
                    localReadable = false;
                }
                // "named" is what the store chosen by the catalog holds, "other" what the second
                // one holds. For an account placed in the system store with "pw-clerk-1" there and
                // nothing in the local one, they are "pw-clerk-1" and null.
                account[QStringLiteral("named")] = valueOrNull(inSystem ? system : local);
                account[QStringLiteral("other")] = valueOrNull(inSystem ? local : system);
                accounts.append(account);
            }
        }
    }
    report[QStringLiteral("localReadable")] = localReadable;
    report[QStringLiteral("accounts")] = accounts;
    say(QStringLiteral("report ") +
        QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact)));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    // Created for every command, since prepare needs an application object for its event loop and
    // D-Bus calls even though it shows no window.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program name counts as an argument, so 3 means a command and a directory. With too few
    // arguments for prepare or run, the matching branch is skipped and the call ends as an unknown
    // command.
    if (arguments.size() < 3)
        fail(QStringLiteral("usage: fault_host prepare|run|check <support directory> …"));
    const QString command = arguments.at(1);
    const QString support = arguments.at(2);
    try {
        if (command == QLatin1String("prepare") && arguments.size() == 5)
            return prepare(support, arguments.at(3), arguments.at(4).toUShort());
        // The stop step is optional: value(5) gives an empty string when it is absent, which
        // converts to 0, and no step has that number.
        if (command == QLatin1String("run") && arguments.size() >= 5)
            return run(support, arguments.at(3), arguments.at(4).toUShort(),
                       arguments.value(5).toInt());
        if (command == QLatin1String("check"))
            return check(support);
    } catch (const std::exception &error) {
        // Exceptions that awaitTask rethrows from the stores arrive here too, so a failed write in
        // prepare ends with a message and status 2.
        fail(QString::fromUtf8(error.what()));
    }
    fail(QStringLiteral("unknown command ") + command);
}
