#pragma once

// Turns one launch of a demo template into running browsers: one browser process per role,
// each with its own profile and DevTools on the loopback address, each page carrying the
// session script. Keeps the processes and DevTools connections of every run it started until
// the run is stopped, and removes the run's working directory.

#include "features/workspace/data/browser/browser_runner.h"
#include "features/workspace/data/browser/platform_dock_recents_cleaner.h"
#include "features/workspace/domain/workspace_models.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QProcess;

namespace vantrel {

class ChromeDevToolsClient;

inline constexpr const char *kRunOwnershipMarkerName = ".vantrel-owned";
inline constexpr const char *kDevToolsActivePortName = "DevToolsActivePort";

// The WebSocket address of the first page target in the browser's "/json/list" answer; none
// while it lists no page, or when the list is malformed.
std::optional<QUrl> pageTargetFromList(const QByteArray &body);

class LocalBrowserRunner final : public BrowserRunner {
public:
    // Gives the application support directory ("Vantrel" is appended); empty when the
    // platform cannot name one. Defaults to the one the host registered.
    using SupportDirectoryProvider = std::function<QString()>;

    // The browser executables looked for on this platform, in order.
    static QStringList defaultBrowserCandidates();
    // What a role browser leaves off at start because a demo window does not need it before
    // the presenter uses it; nothing the presenter or the client sees or uses changes.
    static QStringList launchSwitches();
    // A role browser's arguments: its profile, the DevTools endpoint on the loopback address,
    // a new window, the switches above, then the address it opens.
    static QStringList browserArguments(const QString &profileDirectory, const QString &address);

    explicit LocalBrowserRunner(
        QStringList browserCandidates = defaultBrowserCandidates(),
        SupportDirectoryProvider supportDirectory = {},
        PlatformDockRecentsCleaner dockRecentsCleaner = PlatformDockRecentsCleaner());
    ~LocalBrowserRunner() override;
    LocalBrowserRunner(const LocalBrowserRunner &) = delete;
    LocalBrowserRunner &operator=(const LocalBrowserRunner &) = delete;

    // How long the runner waits for a browser. Tests shorten the waits to see a browser that
    // never gets ready fail quickly.
    struct WaitLimits {
        // The longest waits for the port file and for a page target.
        std::chrono::milliseconds portLimit{100 * (75 + 75)};
        std::chrono::milliseconds targetLimit{80 * (100 + 100)};
        // A browser of an earlier start gets SIGTERM, then SIGKILL after the first grace.
        std::chrono::milliseconds leftoverTermGrace{4000};
        std::chrono::milliseconds leftoverKillGrace{2000};
        // The longest wait for the reply to one DevTools command.
        std::chrono::milliseconds commandLimit{5000};
        // The longest wait for a page's first reply. The page answers once its renderer is up;
        // with several browsers starting on a busy machine that takes longer than one command
        // may, so it gets as long as the page target did.
        std::chrono::milliseconds firstAnswerLimit{targetLimit};
    };
    void setWaitLimits(WaitLimits limits) { m_waits = limits; }

    // The first candidate that exists as a file, or none.
    std::optional<QString> findBrowserExecutable() const;

    // The error of the role that failed first decides the launch's failure.
    QCoro::Task<BrowserRunResult> start(QList<WorkspaceAccount> accounts,
                                        WorkspaceEnvironment environment,
                                        QHash<QString, QString> passwords, QString projectId,
                                        QString runId) override;
    QCoro::Task<void> closeLeftoverBrowsers(QList<WorkspaceAccount> accounts,
                                            WorkspaceEnvironment environment,
                                            QString projectId) override;
    QCoro::Task<void> stop(QString runId) override;
    QCoro::Task<void> stopAll() override;
    bool holdsRun(const QString &runId) const override;
    QCoro::Task<void> arrangeWindows(QString runId, QRect area) override;

    // Paths below the support directory. Each id becomes exactly one path component.
    static QString runDirectory(const QString &supportDirectory, const QString &runId);
    static QString profileDirectory(const QString &supportDirectory, const QString &projectId,
                                    const QString &environmentId, const QString &accountId);
    // An id as one safe path component: a plain id stays as it is; an id that is empty, "."
    // or "..", holds a path separator or a NUL, or starts with "%" becomes "%" followed by its
    // UTF-8 bytes with everything but letters, digits, "-" and "_" percent-encoded, so that
    // distinct ids stay distinct.
    static QString safePathComponent(const QString &id);
    // The account's entry path resolved against the base URL as a URI reference, fully
    // encoded, so that percent-encoded paths and spaces reach the browser as they were meant.
    static QString resolveEntryUrl(const QString &baseUrl, const QString &entryPath);

private:
    struct Browser;
    struct RunLaunch;

    QString supportDirectory() const;
    bool profileHeldByLiveBrowser(const QString &profileDirectory) const;
    // The accounts' own profiles that this runner does not use itself, each with its account id.
    QList<std::pair<QString, QString>> ownProfilesNotInUse(const QList<WorkspaceAccount> &accounts,
                                                          const QString &environmentId,
                                                          const QString &projectId) const;

    QCoro::Task<std::optional<WorkspaceRoleSession>>
    launchRoleGuarded(std::shared_ptr<RunLaunch> launch, QString executable,
                      WorkspaceAccount account, WorkspaceEnvironment environment,
                      std::optional<QString> password, QString projectId, int roleIndex);
    QCoro::Task<WorkspaceRoleSession> launchRole(std::shared_ptr<RunLaunch> launch,
                                                 QString executable, WorkspaceAccount account,
                                                 WorkspaceEnvironment environment,
                                                 std::optional<QString> password, QString projectId,
                                                 int roleIndex);
    QCoro::Task<std::shared_ptr<ChromeDevToolsClient>>
    attachDevTools(WorkspaceAccount account, std::optional<QString> password,
                   QStringList allowedOrigins, std::shared_ptr<QProcess> process,
                   QString profileDirectory);
    static QCoro::Task<int> waitForDevToolsPort(std::shared_ptr<QProcess> process,
                                                QString profileDirectory,
                                                std::chrono::milliseconds limit);
    static QCoro::Task<QUrl> waitForPageTarget(std::shared_ptr<QProcess> process, int port,
                                               std::chrono::milliseconds limit);
    // Closes the clients, signals the processes and waits for them to end.
    static QCoro::Task<void> shutDown(QList<std::shared_ptr<ChromeDevToolsClient>> clients,
                                      QList<std::shared_ptr<QProcess>> processes);
    static QCoro::Task<void> waitForExit(QList<std::shared_ptr<QProcess>> processes);
    QCoro::Task<void> cleanupRunDirectory(QString runId) const;
    void forget(const std::shared_ptr<RunLaunch> &launch);

    QStringList m_browserCandidates;
    SupportDirectoryProvider m_supportDirectory;
    PlatformDockRecentsCleaner m_dockRecentsCleaner;
    WaitLimits m_waits;
    // Every launch that is starting or recorded, in the order it began. Recorded runs are the
    // processesByRun / devToolsByRun of the runner, in the order they were recorded.
    std::vector<std::shared_ptr<RunLaunch>> m_launches;
    std::vector<std::shared_ptr<RunLaunch>> m_recorded;
};

} // namespace vantrel
