#include "local_browser_runner.h"

#include "features/workspace/data/browser/browser_credential_delivery.h"
#include "features/workspace/data/browser/browser_profile_preparation.h"
#include "features/workspace/data/browser/browser_run_errors.h"
#include "features/workspace/data/browser/browser_session_script.h"
#include "features/workspace/data/browser/browser_window_grid.h"
#include "features/workspace/data/browser/chrome_devtools_client.h"
#include "features/workspace/data/browser/profile_lock.h"
#include "features/workspace/data/storage/workspace_data_directory.h"
#include "features/workspace/domain/web_address.h"
#include "platform/atomic_file.h"
#include "platform/crash_dump_protection.h"
#include "platform/off_thread.h"
#include "platform/one_shot_signal.h"
#include "platform/platform_services.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>

#include <algorithm>

namespace vantrel {

using namespace std::chrono_literals;

namespace {

const char *const kBrowserNotFound = "Google Chrome or Chromium was not found.";
const char *const kExitedBeforePort = "Chrome exited before its DevTools port was ready.";
const char *const kPortTimedOut = "Chrome DevTools did not become ready.";
const char *const kExitedBeforeTarget = "Chrome exited before a page target was ready.";
const char *const kTargetTimedOut = "Chrome page target did not become ready.";
const char *const kNoSupportDirectory = "The application support directory is not available.";
const char *const kLaunchCancelled = "The launch was cancelled because every run is stopping.";
const char *const kEntryNotWebAddress = "A role's entry URL is not an http or https address.";

// Between two looks the wait grows from the first to the last of these; a change in the
// profile folder or the end of the browser cuts it short. The longest is the old fixed rhythm,
// so a folder whose changes are not reported is still looked at as often as before.
constexpr auto kFirstLook = 4ms;
constexpr auto kPortLastLook = 150ms;
constexpr auto kTargetLastLook = 200ms;
constexpr int kTargetConnectTimeoutMs = 1000;
constexpr auto kTermGrace = 4s;
constexpr auto kKillGrace = 2s;
constexpr auto kStartTimeout = 30s;

// Waits until the process ends, the watched paths change, or the time passes; true when
// something happened before the time was up.
QCoro::Task<bool> waitForChange(std::shared_ptr<QProcess> process, QFileSystemWatcher *watcher,
                                std::chrono::milliseconds timeout) {
    if (process->state() == QProcess::NotRunning)
        co_return true;
    auto changed = std::make_shared<OneShotSignal>();
    QList<QMetaObject::Connection> connections{
        QObject::connect(process.get(), &QProcess::finished, changed.get(),
                         [changed] { changed->fire(); }),
        // A process that never started ends without "finished".
        QObject::connect(process.get(), &QProcess::stateChanged, changed.get(),
                         [changed](QProcess::ProcessState state) {
                             if (state == QProcess::NotRunning)
                                 changed->fire();
                         }),
    };
    if (watcher) {
        connections.append(QObject::connect(watcher, &QFileSystemWatcher::directoryChanged,
                                            changed.get(), [changed] { changed->fire(); }));
        connections.append(QObject::connect(watcher, &QFileSystemWatcher::fileChanged,
                                            changed.get(), [changed] { changed->fire(); }));
    }
    const bool fired = co_await changed->wait(timeout);
    for (const auto &connection : connections)
        QObject::disconnect(connection);
    co_return fired;
}

// True when the process has ended, waiting at most the time-out for it.
QCoro::Task<bool> waitForProcessEnd(std::shared_ptr<QProcess> process,
                                    std::chrono::milliseconds timeout) {
    co_await waitForChange(process, nullptr, timeout);
    co_return process->state() == QProcess::NotRunning;
}

QCoro::Task<void> waitForProcessStarted(std::shared_ptr<QProcess> process) {
    if (process->state() == QProcess::Starting) {
        auto settled = std::make_shared<OneShotSignal>();
        const QList<QMetaObject::Connection> connections{
            QObject::connect(process.get(), &QProcess::started, settled.get(),
                             [settled] { settled->fire(); }),
            QObject::connect(process.get(), &QProcess::errorOccurred, settled.get(),
                             [settled] { settled->fire(); }),
        };
        co_await settled->wait(kStartTimeout);
        for (const auto &connection : connections)
            QObject::disconnect(connection);
    }
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)
        throw BrowserLaunchError(BrowserRunFailure::browserNotStarted,
                                 process->errorString().toStdString());
}

// The failure a launch ends with: the runner's own errors name theirs; files that could not be
// written are the working directory's; anything else went wrong on the DevTools connection.
BrowserLaunchError launchErrorFrom(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const BrowserLaunchError &launchError) {
        return launchError;
    } catch (const FileOperationException &fileError) {
        return {BrowserRunFailure::workingDirectory, fileError.what()};
    } catch (const std::exception &other) {
        return {BrowserRunFailure::devToolsFailed, other.what()};
    } catch (...) {
        return {BrowserRunFailure::devToolsFailed, "The DevTools connection failed."};
    }
}

void deleteProcess(QProcess *process) {
    process->disconnect();
    // Deleting a QProcess whose child still runs would kill it and block until it ends. That
    // only happens for a browser that outlived SIGKILL, or for runs still open when the runner
    // goes away, whose browsers stay open: such a handle is let go without being deleted.
    if (process->state() != QProcess::NotRunning)
        return;
    process->deleteLater();
}

std::optional<int> readDevToolsPort(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // The browser writes the file after it opened it empty, so an empty file means "not yet".
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    bool ok = false;
    const int port = firstLine.toInt(&ok, 10);
    if (!ok || port <= 0 || port > 65535)
        return std::nullopt;
    return port;
}

// Moves the page's window to the tile. A maximised or full-screen window is made normal first:
// the browser takes a position and a size only for a normal window.
QCoro::Task<void> placeWindow(std::shared_ptr<ChromeDevToolsClient> client, QRect tile) {
    try {
        const Json window = co_await client->send(QStringLiteral("Browser.getWindowForTarget"));
        const Json &result = window.at("result");
        const auto windowId = result.at("windowId").get<qint64>();
        const std::string state = result.value("bounds", Json::object()).value("windowState", "");
        if (state != "normal") {
            Json bounds = Json::object();
            bounds["windowState"] = "normal";
            Json normal = Json::object();
            normal["windowId"] = windowId;
            normal["bounds"] = bounds;
            co_await client->send(QStringLiteral("Browser.setWindowBounds"), std::move(normal));
        }
        Json bounds = Json::object();
        bounds["left"] = tile.left();
        bounds["top"] = tile.top();
        bounds["width"] = tile.width();
        bounds["height"] = tile.height();
        Json place = Json::object();
        place["windowId"] = windowId;
        place["bounds"] = bounds;
        co_await client->send(QStringLiteral("Browser.setWindowBounds"), std::move(place));
    } catch (const std::exception &) {
        // A window the browser would not move (closed meanwhile, no window manager) stays put.
    }
}

// Hands one session world the credentials. A world whose document went meanwhile makes the
// browser refuse the call, and nothing is handed over; so does a client closed meanwhile.
QCoro::Task<void> deliverCredentials(std::weak_ptr<ChromeDevToolsClient> weakClient, Json params) {
    const std::shared_ptr<ChromeDevToolsClient> client = weakClient.lock();
    if (!client || client->isClosed())
        co_return;
    try {
        co_await client->send(QStringLiteral("Runtime.callFunctionOn"), std::move(params));
    } catch (const std::exception &) {
        // The document is gone, or the connection is: the next document is handed its own.
    }
}

} // namespace

std::optional<QUrl> pageTargetFromList(const QByteArray &body) {
    const Json list = Json::parse(body.cbegin(), body.cend(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return std::nullopt;
    for (const Json &target : list) {
        if (!target.is_object())
            continue;
        const auto type = target.find("type");
        if (type == target.end() || !type->is_string() || type->get<std::string>() != "page")
            continue;
        const auto url = target.find("webSocketDebuggerUrl");
        if (url == target.end() || url->is_null())
            continue;
        if (!url->is_string())
            return std::nullopt; // a malformed list counts as a failed attempt
        return QUrl(fromUtf8(url->get<std::string>()));
    }
    return std::nullopt;
}

struct LocalBrowserRunner::Browser {
    std::shared_ptr<QProcess> process;
    QString profileDirectory;
};

struct LocalBrowserRunner::RunLaunch {
    QString runId;
    QString runDirectory;
    // In the order the processes were started.
    QList<Browser> browsers;
    QList<std::shared_ptr<ChromeDevToolsClient>> clients;
    // The same clients by role, in role order; a role not attached yet has none.
    QList<std::shared_ptr<ChromeDevToolsClient>> roleClients;
    std::exception_ptr firstError;
    // Set when the runner stops everything while this launch is under way: no further browser
    // starts, and the launch ends as a failure once its roles have settled.
    bool cancelled = false;
    // Raised when start() has finished with this launch, recorded or torn down.
    std::shared_ptr<OneShotSignal> settled = std::make_shared<OneShotSignal>();

    QList<std::shared_ptr<QProcess>> processes() const {
        QList<std::shared_ptr<QProcess>> result;
        for (const Browser &browser : browsers)
            result.append(browser.process);
        return result;
    }
};

QStringList LocalBrowserRunner::launchSwitches() {
    // The address bar's suggestions are drawn by the browser's own views instead of two
    // interface pages the browser otherwise builds and keeps ready in every window (about a
    // quarter of a second of processor time per window at start); they open as before when
    // the presenter types.
    // Nor does the browser keep a spare page process started ahead and idle, for a page of a
    // site not yet open: the role's page gets its process as it opens, and a page of another
    // site opened later gets one then, as it does whenever no spare is ready. One process
    // fewer to start and set up per window at start, while all the windows share the
    // processor (about a tenth of the launch time of six); the pages, their isolation from
    // each other and the sandbox stay as they are.
    // The browser reads only the last list of features to leave off: all are in this one.
    return {QStringLiteral("--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,"
                           "SpareRendererForSitePerProcess")};
}

QStringList LocalBrowserRunner::browserArguments(const QString &profileDirectory,
                                                 const QString &address) {
    QStringList arguments{
        QStringLiteral("--user-data-dir=") + profileDirectory,
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--remote-debugging-address=127.0.0.1"),
        QStringLiteral("--remote-debugging-port=0"),
        QStringLiteral("--new-window"),
    };
    arguments.append(launchSwitches());
    arguments.append(address);
    return arguments;
}

QStringList LocalBrowserRunner::defaultBrowserCandidates() {
#ifdef __APPLE__
    return {QStringLiteral("/Applications/Google Chrome.app/Contents/MacOS/Google Chrome"),
            QStringLiteral("/Applications/Chromium.app/Contents/MacOS/Chromium")};
#else
    return {QStringLiteral("/opt/google/chrome/chrome"),
            QStringLiteral("/usr/bin/google-chrome-stable"),
            QStringLiteral("/usr/bin/google-chrome"), QStringLiteral("/usr/bin/chromium"),
            QStringLiteral("/usr/bin/chromium-browser")};
#endif
}

LocalBrowserRunner::LocalBrowserRunner(QStringList browserCandidates,
                                       SupportDirectoryProvider supportDirectory,
                                       PlatformDockRecentsCleaner dockRecentsCleaner)
    : m_browserCandidates(std::move(browserCandidates))
    , m_supportDirectory(std::move(supportDirectory))
    , m_dockRecentsCleaner(std::move(dockRecentsCleaner)) {
    if (!m_supportDirectory)
        m_supportDirectory = [] { return PlatformServices::applicationSupportDirectory(); };
}

LocalBrowserRunner::~LocalBrowserRunner() = default;

std::optional<QString> LocalBrowserRunner::findBrowserExecutable() const {
    for (const QString &candidate : m_browserCandidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return std::nullopt;
}

bool LocalBrowserRunner::holdsRun(const QString &runId) const {
    return std::any_of(m_recorded.cbegin(), m_recorded.cend(),
                       [&runId](const auto &launch) { return launch->runId == runId; });
}

QString LocalBrowserRunner::supportDirectory() const {
    const QString directory = m_supportDirectory();
    // The data directory is made (owner-only) before any run or profile goes into it.
    if (directory.isEmpty() || !WorkspaceDataDirectory([directory] { return directory; }).path())
        throw BrowserLaunchError(BrowserRunFailure::workingDirectory, kNoSupportDirectory);
    return directory;
}

QString LocalBrowserRunner::safePathComponent(const QString &id) {
    const bool plain = !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..") &&
                       !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
                       !id.contains(QChar(0)) && !id.startsWith(QLatin1Char('%'));
    if (plain)
        return id;
    return QLatin1Char('%') +
           QString::fromLatin1(id.toUtf8().toPercentEncoding(QByteArray(), QByteArray(".~")));
}

QString LocalBrowserRunner::runDirectory(const QString &supportDirectory, const QString &runId) {
    return WorkspaceDataDirectory::pathUnder(supportDirectory) + QLatin1String("/runs/") +
           safePathComponent(runId);
}

QString LocalBrowserRunner::profileDirectory(const QString &supportDirectory,
                                             const QString &projectId, const QString &environmentId,
                                             const QString &accountId) {
    return WorkspaceDataDirectory::pathUnder(supportDirectory) + QLatin1String("/profiles/") +
           safePathComponent(projectId) + QLatin1Char('/') + safePathComponent(environmentId) +
           QLatin1Char('/') + safePathComponent(accountId);
}

QString LocalBrowserRunner::resolveEntryUrl(const QString &baseUrl, const QString &entryPath) {
    return resolvedEntryAddress(baseUrl, entryPath);
}

bool LocalBrowserRunner::profileHeldByLiveBrowser(const QString &profileDirectory) const {
    for (const auto &launch : m_launches) {
        for (const Browser &browser : std::as_const(launch->browsers)) {
            if (browser.profileDirectory == profileDirectory &&
                browser.process->state() != QProcess::NotRunning)
                return true;
        }
    }
    return false;
}

QList<std::pair<QString, QString>>
LocalBrowserRunner::ownProfilesNotInUse(const QList<WorkspaceAccount> &accounts,
                                        const QString &environmentId,
                                        const QString &projectId) const {
    const QString support = supportDirectory();
    QList<std::pair<QString, QString>> result;
    for (const WorkspaceAccount &account : accounts) {
        const QString profile = profileDirectory(support, projectId, environmentId, account.id);
        // A profile this runner's own browser holds is shared use, served by a fresh profile.
        if (!profileHeldByLiveBrowser(profile))
            result.append({account.id, profile});
    }
    return result;
}

void LocalBrowserRunner::forget(const std::shared_ptr<RunLaunch> &launch) {
    m_launches.erase(std::remove(m_launches.begin(), m_launches.end(), launch), m_launches.end());
    m_recorded.erase(std::remove(m_recorded.begin(), m_recorded.end(), launch), m_recorded.end());
}

QCoro::Task<BrowserRunResult> LocalBrowserRunner::start(QList<WorkspaceAccount> accounts,
                                                        WorkspaceEnvironment environment,
                                                        QHash<QString, QString> passwords,
                                                        QString projectId, QString runId) {
    const std::optional<QString> executable = findBrowserExecutable();
    if (!executable)
        throw BrowserLaunchError(BrowserRunFailure::browserNotFound, kBrowserNotFound);

    // A role window opens web pages only: an entry URL of another kind (a catalog written
    // before addresses were checked) ends the launch before any browser starts.
    for (const WorkspaceAccount &account : std::as_const(accounts)) {
        if (!isWebAddress(resolveEntryUrl(environment.baseUrl, account.entryPath)))
            throw NonWebEntryError(account.id, kEntryNotWebAddress);
    }

    const QString support = supportDirectory();
    // A browser left open by an earlier start would take the new window's address and exit
    // the new one; the user decides about it before anything of this launch starts.
    QStringList leftovers;
    const QList<std::pair<QString, QString>> ownProfiles =
        ownProfilesNotInUse(accounts, environment.id, projectId);
    for (const std::pair<QString, QString> &own : ownProfiles) {
        if (findProfileHolder(own.second))
            leftovers.append(own.first);
    }
    if (!leftovers.isEmpty())
        throw LeftoverBrowserError(leftovers);

    auto launch = std::make_shared<RunLaunch>();
    launch->runId = runId;
    launch->runDirectory = runDirectory(support, runId);
    if (!QDir().mkpath(launch->runDirectory))
        throw FileOperationException("Cannot create the run directory " +
                                     launch->runDirectory.toStdString());
    writeFileAtomically(launch->runDirectory + QLatin1Char('/') +
                            QLatin1String(kRunOwnershipMarkerName),
                        runId.toUtf8(), 0600);

    launch->roleClients.resize(accounts.size());
    m_launches.push_back(launch);
    QList<WorkspaceRoleSession> sessions;
    std::exception_ptr failure;
    try {
        co_await m_dockRecentsCleaner.markRunStarted(runId);
        // Every role starts at once; each runs until its first wait before the next begins.
        std::vector<QCoro::Task<std::optional<WorkspaceRoleSession>>> roles;
        for (int index = 0; index < accounts.size(); ++index) {
            const WorkspaceAccount &account = accounts.at(index);
            std::optional<QString> password;
            if (const auto found = passwords.constFind(account.id);
                found != passwords.cend() && !found->isEmpty())
                password = *found;
            roles.push_back(launchRoleGuarded(launch, *executable, account, environment, password,
                                              projectId, index));
        }
        // Waits for every role, also after one has failed, so that a role still starting is
        // part of the teardown.
        for (auto &role : roles) {
            std::optional<WorkspaceRoleSession> session = co_await role;
            if (session)
                sessions.append(*session);
        }
        if (launch->firstError)
            std::rethrow_exception(launch->firstError);
    } catch (...) {
        failure = std::current_exception();
    }

    // A launch cancelled meanwhile is torn down even when every role came up.
    if (launch->cancelled)
        failure = std::make_exception_ptr(
            BrowserLaunchError(BrowserRunFailure::cancelled, kLaunchCancelled));
    if (failure) {
        co_await shutDown(launch->clients, launch->processes());
        forget(launch);
        co_await m_dockRecentsCleaner.removeChromeRecents(runId);
        co_await cleanupRunDirectory(runId);
        launch->settled->fire();
        throw launchErrorFrom(failure);
    }

    m_recorded.push_back(launch);
    launch->settled->fire();
    BrowserRunResult result;
    if (!launch->browsers.isEmpty())
        result.processId = launch->browsers.first().process->processId();
    result.sessions = sessions;
    co_return result;
}

QCoro::Task<std::optional<WorkspaceRoleSession>>
LocalBrowserRunner::launchRoleGuarded(std::shared_ptr<RunLaunch> launch, QString executable,
                                      WorkspaceAccount account, WorkspaceEnvironment environment,
                                      std::optional<QString> password, QString projectId,
                                      int roleIndex) {
    std::optional<WorkspaceRoleSession> session;
    try {
        WorkspaceRoleSession started = co_await launchRole(launch, executable, account, environment,
                                                           password, projectId, roleIndex);
        session = started;
    } catch (...) {
        // The error of the role that failed first in time is the launch's error.
        if (!launch->firstError)
            launch->firstError = std::current_exception();
    }
    co_return session;
}

QCoro::Task<WorkspaceRoleSession>
LocalBrowserRunner::launchRole(std::shared_ptr<RunLaunch> launch, QString executable,
                               WorkspaceAccount account, WorkspaceEnvironment environment,
                               std::optional<QString> password, QString projectId, int roleIndex) {
    const QString support = supportDirectory();
    QString profile = profileDirectory(support, projectId, environment.id, account.id);
    // A second browser on a profile in use would hand its address to the first one and exit,
    // so an account in shared use gets a fresh profile that lives and dies with this run.
    if (profileHeldByLiveBrowser(profile))
        profile = launch->runDirectory + QLatin1String("/profiles/") + QString::number(roleIndex) +
                  QLatin1Char('-') + safePathComponent(account.id);
    if (!QDir().mkpath(profile))
        throw FileOperationException("Cannot create the profile directory " +
                                     profile.toStdString());
    const QString portFile = profile + QLatin1Char('/') + QLatin1String(kDevToolsActivePortName);
    // A port file left by an earlier browser would point at a port nobody serves any more.
    if (QFileInfo::exists(portFile) && !QFile::remove(portFile))
        throw FileOperationException("Cannot remove the stale file " + portFile.toStdString());
    // No browser runs on the profile now: the leftover check and the shared-use rule above saw
    // to that.
    prepareBrowserProfile(profile);

    const QString entryUrl = resolveEntryUrl(environment.baseUrl, account.entryPath);

    std::shared_ptr<QProcess> process(new QProcess(), deleteProcess);
    process->setProgram(executable);
    process->setArguments(browserArguments(profile, entryUrl));
    // Output is discarded at the source, so a chatty browser never blocks on a full pipe.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // The browser is the user's own program: it gets the core file limit Vantrel started with,
    // not the one Vantrel keeps for itself.
    process->setChildProcessModifier(&restoreCoreDumpLimitInChild);
#endif
    // Everything is stopping: no new browser.
    if (launch->cancelled)
        throw BrowserLaunchError(BrowserRunFailure::cancelled, kLaunchCancelled);
    launch->browsers.append(Browser{process, profile});
    process->start();
    co_await waitForProcessStarted(process);

    const QStringList allowedOrigins =
        browserSessionAllowedOrigins({environment.baseUrl, environment.loginUrl, entryUrl});
    std::shared_ptr<ChromeDevToolsClient> client =
        co_await attachDevTools(account, password, allowedOrigins, process, profile);
    launch->clients.append(client);
    launch->roleClients[roleIndex] = client;

    WorkspaceRoleSession session;
    session.id = launch->runId + QLatin1Char('-') + account.id;
    session.accountId = account.id;
    session.status = QStringLiteral("running");
    session.url = entryUrl;
    co_return session;
}

QCoro::Task<std::shared_ptr<ChromeDevToolsClient>>
LocalBrowserRunner::attachDevTools(WorkspaceAccount account, std::optional<QString> password,
                                   QStringList allowedOrigins, std::shared_ptr<QProcess> process,
                                   QString profileDirectory) {
    const int port = co_await waitForDevToolsPort(process, profileDirectory, m_waits.portLimit);
    const QUrl pageUrl = co_await waitForPageTarget(process, port, m_waits.targetLimit);
    std::shared_ptr<ChromeDevToolsClient> client =
        co_await ChromeDevToolsClient::connect(pageUrl, m_waits.commandLimit);

    // The credentials stay with the runner for the life of the run: every new document of the
    // role's sites is handed them once the browser has reported it on one of those sites.
    auto delivery = std::make_shared<BrowserCredentialDelivery>(
        QString::fromLatin1(kBrowserSessionWorldName), allowedOrigins);
    const std::weak_ptr<ChromeDevToolsClient> weakClient = client;
    client->setEventHandler([delivery, weakClient, username = account.username,
                             secret = password.value_or(QString())](const std::string &method,
                                                                    const Json &params) {
        for (const std::string &world : delivery->takeEvent(method, params))
            deliverCredentials(
                weakClient, BrowserCredentialDelivery::deliveryParameters(world, username, secret));
    });

    const QString script = buildBrowserSessionInitScript(account, allowedOrigins);
    // The script runs in a world of its own in every document of the page from now on, and at
    // once in the document already loading.
    Json addScript = Json::object();
    addScript["source"] = toUtf8(script);
    addScript["worldName"] = kBrowserSessionWorldName;
    addScript["runImmediately"] = true;
    const QString runtimeEnable = QStringLiteral("Runtime.enable");
    const QString pageEnable = QStringLiteral("Page.enable");
    const QString addScriptMethod = QStringLiteral("Page.addScriptToEvaluateOnNewDocument");
    // The three commands go out at once, in this order on the wire, so that no reply waits for
    // another's round trip; every reply is still checked, the first failure in order counts.
    // The contexts the page has already are reported as the first one is answered, before the
    // script's world exists in them.
    // The first reply waits for the page's renderer to come up, which may take longer than a
    // command; the page answers the others right behind it. Sent one after the other, each
    // command had its time-out from the previous reply; sent at once, each has as long as all
    // the commands up to it had together, so a page slow to answer fails no sooner than before.
    const std::chrono::milliseconds step = client->commandTimeout();
    const std::chrono::milliseconds first = std::max(step, m_waits.firstAnswerLimit);
    Json noParameters = Json::object();
    Json alsoNoParameters = Json::object();
    std::vector<QCoro::Task<Json>> commands;
    commands.push_back(client->send(runtimeEnable, std::move(noParameters), first));
    commands.push_back(client->send(pageEnable, std::move(alsoNoParameters), first + step));
    commands.push_back(client->send(addScriptMethod, std::move(addScript), first + 2 * step));
    std::exception_ptr failure;
    for (auto &command : commands) {
        try {
            co_await command;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure) {
        co_await client->close();
        std::rethrow_exception(failure);
    }
    co_return client;
}

QCoro::Task<int> LocalBrowserRunner::waitForDevToolsPort(std::shared_ptr<QProcess> process,
                                                         QString profileDirectory,
                                                         std::chrono::milliseconds limit) {
    const QString portFile =
        profileDirectory + QLatin1Char('/') + QLatin1String(kDevToolsActivePortName);
    // The browser writes the port file once it serves DevTools; the folder's changes say when.
    QFileSystemWatcher watcher({profileDirectory});
    QElapsedTimer clock;
    clock.start();
    std::chrono::milliseconds pause = kFirstLook;
    while (true) {
        if (QFileInfo::exists(portFile)) {
            if (const std::optional<int> port = readDevToolsPort(portFile))
                co_return *port;
            // Written but not complete yet: its own changes say when it is.
            if (!watcher.files().contains(portFile))
                watcher.addPath(portFile);
        }
        if (process->state() == QProcess::NotRunning)
            throw BrowserLaunchError(BrowserRunFailure::exitedBeforeDevTools, kExitedBeforePort);
        if (std::chrono::milliseconds(clock.elapsed()) >= limit)
            throw BrowserLaunchError(BrowserRunFailure::devToolsNotReady, kPortTimedOut);
        const bool changed = co_await waitForChange(process, &watcher, pause);
        pause = changed ? kFirstLook : std::min<std::chrono::milliseconds>(2 * pause, kPortLastLook);
    }
}

QCoro::Task<QUrl> LocalBrowserRunner::waitForPageTarget(std::shared_ptr<QProcess> process,
                                                        int port,
                                                        std::chrono::milliseconds limit) {
    const QUrl listUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port));
    // One client for all the looks: its connection to the browser stays open between them.
    QNetworkAccessManager client;
    // The loopback address is never reached through a proxy.
    client.setProxy(QNetworkProxy::NoProxy);
    client.setTransferTimeout(kTargetConnectTimeoutMs);
    QElapsedTimer clock;
    clock.start();
    std::chrono::milliseconds pause = kFirstLook;
    while (true) {
        std::optional<QUrl> target;
        {
            QNetworkRequest request(listUrl);
            std::unique_ptr<QNetworkReply> reply(client.get(request));
            co_await qCoro(reply.get()).waitForFinished();
            if (reply->error() == QNetworkReply::NoError)
                target = pageTargetFromList(reply->readAll());
            reply->abort();
        }
        if (target)
            co_return *target;
        if (process->state() == QProcess::NotRunning)
            throw BrowserLaunchError(BrowserRunFailure::noPageTarget, kExitedBeforeTarget);
        if (std::chrono::milliseconds(clock.elapsed()) >= limit)
            throw BrowserLaunchError(BrowserRunFailure::noPageTarget, kTargetTimedOut);
        co_await waitForChange(process, nullptr, pause);
        pause = std::min<std::chrono::milliseconds>(2 * pause, kTargetLastLook);
    }
}

QCoro::Task<void> LocalBrowserRunner::shutDown(QList<std::shared_ptr<ChromeDevToolsClient>> clients,
                                               QList<std::shared_ptr<QProcess>> processes) {
    std::vector<QCoro::Task<void>> closing;
    for (const auto &client : std::as_const(clients))
        closing.push_back(client->close());
    for (auto &task : closing)
        co_await task;
    for (const auto &process : std::as_const(processes)) {
        if (process->state() != QProcess::NotRunning)
            process->terminate();
    }
    co_await waitForExit(processes);
}

QCoro::Task<void> LocalBrowserRunner::waitForExit(QList<std::shared_ptr<QProcess>> processes) {
    std::vector<QCoro::Task<bool>> terms;
    for (const auto &process : std::as_const(processes))
        terms.push_back(waitForProcessEnd(process, kTermGrace));
    std::vector<QCoro::Task<bool>> kills;
    for (int index = 0; index < processes.size(); ++index) {
        if (co_await terms[std::size_t(index)])
            continue;
        processes.at(index)->kill();
        kills.push_back(waitForProcessEnd(processes.at(index), kKillGrace));
    }
    // A process that outlives SIGKILL is given up on silently.
    for (auto &task : kills)
        co_await task;
}

QCoro::Task<void> LocalBrowserRunner::arrangeWindows(QString runId, QRect area) {
    const auto found =
        std::find_if(m_recorded.cbegin(), m_recorded.cend(),
                     [&runId](const auto &launch) { return launch->runId == runId; });
    if (found == m_recorded.cend())
        co_return;
    const QList<std::shared_ptr<ChromeDevToolsClient>> clients = (*found)->roleClients;
    const QList<QRect> tiles = browserWindowGrid(area, int(clients.size()));
    std::vector<QCoro::Task<void>> placing;
    for (qsizetype index = 0; index < tiles.size(); ++index) {
        std::shared_ptr<ChromeDevToolsClient> client = clients.at(index);
        QRect tile = tiles.at(index);
        placing.push_back(placeWindow(client, tile));
    }
    for (auto &task : placing)
        co_await task;
}

QCoro::Task<void> LocalBrowserRunner::closeLeftoverBrowsers(QList<WorkspaceAccount> accounts,
                                                           WorkspaceEnvironment environment,
                                                           QString projectId) {
    const QList<std::pair<QString, QString>> ownProfiles =
        ownProfilesNotInUse(accounts, environment.id, projectId);
    std::vector<QCoro::Task<bool>> ending;
    for (const std::pair<QString, QString> &own : ownProfiles) {
        QString profile = own.second;
        ending.push_back(endProfileHolder(profile, m_waits.leftoverTermGrace,
                                          m_waits.leftoverKillGrace));
    }
    // A browser that outlives SIGKILL is found again by the next start.
    for (auto &task : ending)
        co_await task;
}

QCoro::Task<void> LocalBrowserRunner::stop(QString runId) {
    const auto found =
        std::find_if(m_recorded.cbegin(), m_recorded.cend(),
                     [&runId](const auto &launch) { return launch->runId == runId; });
    if (found == m_recorded.cend())
        co_return;
    const std::shared_ptr<RunLaunch> launch = *found;
    m_recorded.erase(found);
    co_await shutDown(launch->clients, launch->processes());
    forget(launch);
    co_await m_dockRecentsCleaner.removeChromeRecents(runId);
    co_await cleanupRunDirectory(runId);
}

QCoro::Task<void> LocalBrowserRunner::stopAll() {
    // Launches under way are cancelled: their browsers are told to end now, and each launch
    // tears itself down and fails. They are waited for, within the time a stop may take.
    std::vector<std::shared_ptr<RunLaunch>> starting;
    for (const auto &launch : m_launches) {
        if (std::find(m_recorded.cbegin(), m_recorded.cend(), launch) != m_recorded.cend())
            continue;
        launch->cancelled = true;
        for (const auto &process : launch->processes()) {
            if (process->state() != QProcess::NotRunning)
                process->terminate();
        }
        starting.push_back(launch);
    }
    std::vector<std::shared_ptr<RunLaunch>> runs;
    runs.swap(m_recorded);
    QList<std::shared_ptr<ChromeDevToolsClient>> clients;
    QList<std::shared_ptr<QProcess>> processes;
    for (const auto &launch : runs) {
        clients.append(launch->clients);
        processes.append(launch->processes());
    }
    co_await shutDown(clients, processes);
    for (const auto &launch : runs)
        forget(launch);
    co_await m_dockRecentsCleaner.removeAllChromeRecents();
    for (const auto &launch : runs)
        co_await cleanupRunDirectory(launch->runId);
    for (const auto &launch : starting) {
        const std::shared_ptr<OneShotSignal> settled = launch->settled;
        co_await settled->wait(kTermGrace + kKillGrace + m_waits.commandLimit);
    }
}

QCoro::Task<void> LocalBrowserRunner::cleanupRunDirectory(QString runId) const {
    const QString directory = runDirectory(supportDirectory(), runId);
    auto work = [directory, runId] {
        // Only a directory that carries this run's own marker is ever deleted.
        QFile marker(directory + QLatin1Char('/') + QLatin1String(kRunOwnershipMarkerName));
        if (!marker.open(QIODevice::ReadOnly))
            return;
        const QString content = QString::fromUtf8(marker.readAll());
        marker.close();
        if (content != runId)
            return;
        QDir(directory).removeRecursively();
    };
    co_await runOffThread(std::move(work));
}

} // namespace vantrel
