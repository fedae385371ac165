#pragma once

// A browser runner for tests that start no browser: each launch is recorded and completes when
// the test says so (or at once), with the result or the failure the test chose.

#include "features/workspace/data/browser/browser_runner.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QObject>
#include <QSet>

#include <optional>

namespace vantrel::test {

class FakeBrowserRunner final : public QObject, public BrowserRunner {
    Q_OBJECT
public:
    struct Launch {
        QList<WorkspaceAccount> accounts;
        WorkspaceEnvironment environment;
        QHash<QString, QString> passwords;
        QString projectId;
        QString runId;
    };

    QList<Launch> launches;
    QStringList stopped;
    int stopAllCalls = 0;
    // Each arrangement asked for: the run and the area.
    QList<std::pair<QString, QRect>> arrangements;
    // When set, launches wait for release(); otherwise they complete at once.
    bool holdLaunches = false;
    // When set, stops wait for releaseStops(); otherwise they complete at once.
    bool holdStops = false;
    // The run ids of the launches that stopAll cancelled.
    QStringList cancelled;
    // The failure of the next launches; none for success.
    std::optional<BrowserRunFailure> failure;
    // When set, the next launches fail as the local runner does for an account whose entry URL
    // is not a web address.
    std::optional<QString> nonWebEntryAccountId;
    qint64 processId = 4242;
    // Accounts whose profiles a browser of an earlier start holds: a launch with any of them
    // fails with LeftoverBrowserError until closeLeftoverBrowsers is called for them.
    QStringList leftoverAccountIds;
    // When set, the leftover browsers outlive closeLeftoverBrowsers.
    bool leftoversSurviveClosing = false;
    // The account ids of each closeLeftoverBrowsers call.
    QList<QStringList> closedLeftovers;

    QCoro::Task<BrowserRunResult> start(QList<WorkspaceAccount> accounts,
                                        WorkspaceEnvironment environment,
                                        QHash<QString, QString> passwords, QString projectId,
                                        QString runId) override {
        launches.append({accounts, environment, passwords, projectId, runId});
        QStringList held;
        for (const WorkspaceAccount &account : accounts) {
            if (leftoverAccountIds.contains(account.id))
                held.append(account.id);
        }
        if (!held.isEmpty())
            throw LeftoverBrowserError(held);
        if (holdLaunches) {
            const int generation = m_stopAllGeneration;
            co_await qCoro(this, &FakeBrowserRunner::released);
            // Stopping everything cancels the launches under way, as the local runner does.
            if (generation != m_stopAllGeneration) {
                cancelled.append(runId);
                throw BrowserLaunchError(BrowserRunFailure::cancelled, "cancelled by stopAll");
            }
        }
        if (nonWebEntryAccountId)
            throw NonWebEntryError(*nonWebEntryAccountId, "injected entry failure");
        if (failure)
            throw BrowserLaunchError(*failure, "injected launch failure");
        BrowserRunResult result;
        result.processId = processId;
        for (const WorkspaceAccount &account : accounts) {
            WorkspaceRoleSession session;
            session.id = runId + QLatin1Char('-') + account.id;
            session.accountId = account.id;
            session.status = QStringLiteral("running");
            session.url = environment.baseUrl;
            result.sessions.append(session);
        }
        m_held.insert(runId);
        co_return result;
    }
    QCoro::Task<void> closeLeftoverBrowsers(QList<WorkspaceAccount> accounts, WorkspaceEnvironment,
                                            QString) override {
        QStringList ids;
        for (const WorkspaceAccount &account : accounts)
            ids.append(account.id);
        closedLeftovers.append(ids);
        if (!leftoversSurviveClosing) {
            for (const QString &id : std::as_const(ids))
                leftoverAccountIds.removeAll(id);
        }
        co_return;
    }
    QCoro::Task<void> stop(QString runId) override {
        if (!m_held.contains(runId))
            co_return;
        stopped.append(runId);
        if (holdStops)
            co_await qCoro(this, &FakeBrowserRunner::stopsReleased);
        m_held.remove(runId);
        co_return;
    }
    QCoro::Task<void> stopAll() override {
        ++stopAllCalls;
        ++m_stopAllGeneration;
        // The launches under way end later, from the event loop, as browsers that were told
        // to end do.
        QMetaObject::invokeMethod(this, [this] { emit released(); }, Qt::QueuedConnection);
        for (const QString &runId : std::as_const(m_held))
            stopped.append(runId);
        m_held.clear();
        co_return;
    }
    bool holdsRun(const QString &runId) const override { return m_held.contains(runId); }
    QCoro::Task<void> arrangeWindows(QString runId, QRect area) override {
        arrangements.append({runId, area});
        co_return;
    }

    // Completes every launch that waits.
    void release() {
        emit released();
        QCoreApplication::sendPostedEvents();
    }
    // Completes every stop that waits.
    void releaseStops() {
        emit stopsReleased();
        QCoreApplication::sendPostedEvents();
    }

signals:
    void released();
    void stopsReleased();

private:
    QSet<QString> m_held;
    int m_stopAllGeneration = 0;
};

} // namespace vantrel::test
