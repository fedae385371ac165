#pragma once

// What the screen needs of a browser runner: start the role windows of one launch, stop them,
// stop everything. The local runner is the real one; tests put faults in through their own.

#include "features/workspace/domain/workspace_models.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vantrel {

struct BrowserRunResult {
    // The process id of the first browser process the run started; 0 when there is none.
    qint64 processId = 0;
    // One session per role, in the order of the accounts given to start.
    QList<WorkspaceRoleSession> sessions = {};
};

// Why a launch failed, as the user is told.
enum class BrowserRunFailure {
    browserNotFound,
    browserNotStarted,
    exitedBeforeDevTools,
    devToolsNotReady,
    noPageTarget,
    devToolsFailed,
    workingDirectory,
    // A browser left open by an earlier start of the app still holds a role's profile.
    leftoverBrowser,
    // The app stopped every run (it is quitting) while the launch was under way.
    cancelled,
    // A role's entry URL is not an http or https address; nothing of the launch started.
    entryNotWebAddress,
};

// The one error a failed launch ends with, after everything of it has been torn down. The
// English message is for logs; the screen shows its own text for the failure.
class BrowserLaunchError : public std::runtime_error {
public:
    BrowserLaunchError(BrowserRunFailure failure, const std::string &message)
        : std::runtime_error(message), m_failure(failure) {}
    BrowserRunFailure failure() const { return m_failure; }

private:
    BrowserRunFailure m_failure;
};

// A launch refused before anything of it started: browsers left open by an earlier start of the
// app hold the profiles of these accounts. They can be closed with closeLeftoverBrowsers.
class LeftoverBrowserError : public BrowserLaunchError {
public:
    explicit LeftoverBrowserError(QStringList accountIds)
        : BrowserLaunchError(BrowserRunFailure::leftoverBrowser,
                             "A browser from an earlier start still holds a role's profile.")
        , m_accountIds(std::move(accountIds)) {}
    // In the order of the accounts given to start.
    const QStringList &accountIds() const { return m_accountIds; }

private:
    QStringList m_accountIds;
};

// A launch refused before anything of it started: the entry URL of this account (the first such
// role in role order) is not a web address.
class NonWebEntryError : public BrowserLaunchError {
public:
    NonWebEntryError(QString accountId, const std::string &message)
        : BrowserLaunchError(BrowserRunFailure::entryNotWebAddress, message)
        , m_accountId(std::move(accountId)) {}
    const QString &accountId() const { return m_accountId; }

private:
    QString m_accountId;
};

class BrowserRunner {
public:
    virtual ~BrowserRunner() = default;
    // Starts one browser per account, concurrently. Fails with BrowserLaunchError after
    // everything of the launch has been torn down; with LeftoverBrowserError, before anything
    // started, when browsers of an earlier start hold role profiles; with NonWebEntryError,
    // before anything started, when a role's entry URL is not a web address. passwords holds
    // only accounts with a non-empty password.
    virtual QCoro::Task<BrowserRunResult> start(QList<WorkspaceAccount> accounts,
                                                WorkspaceEnvironment environment,
                                                QHash<QString, QString> passwords,
                                                QString projectId, QString runId) = 0;
    // Ends the browsers left open by an earlier start of the app that hold the profiles these
    // accounts get in the environment; the runner finds them again itself and ends only
    // processes that run on such a profile. Completes when they have ended or were given up
    // on; a later start fails with LeftoverBrowserError again for any still there.
    virtual QCoro::Task<void> closeLeftoverBrowsers(QList<WorkspaceAccount> accounts,
                                                    WorkspaceEnvironment environment,
                                                    QString projectId) = 0;
    // Ends the run's browsers and removes its directory; an unknown run id does nothing.
    virtual QCoro::Task<void> stop(QString runId) = 0;
    // Stops every run the runner holds and cancels the launches under way: their browsers are
    // ended and their start fails with BrowserRunFailure::cancelled. Completes when all of them
    // are gone (or given up on after the kill grace).
    virtual QCoro::Task<void> stopAll() = 0;
    // True while the runner holds the browsers of the run.
    virtual bool holdsRun(const QString &runId) const = 0;
    // Places the run's role windows side by side over the area (screen coordinates), in role
    // order; a run of one role keeps the browser's placement. Only looks: a window that cannot
    // be placed stays where it is, and nothing fails.
    virtual QCoro::Task<void> arrangeWindows(QString runId, QRect area) = 0;
};

} // namespace vantrel
