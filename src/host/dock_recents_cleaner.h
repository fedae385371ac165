#pragma once

// Keeps Google Chrome and Chromium out of the Dock's list of recently used applications while
// demo browsers come and go. The application reports run starts and ends over the dock
// channel; every call is handled on the cleaner's own serial queue (a worker thread), one at a
// time in arrival order, and answered on the main thread.

#include "platform/named_channel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

class QThread;

namespace vantrel::host {

// Where the recent-applications list lives. On macOS it is the array under "recent-apps" in
// the Dock's user defaults; elsewhere there is no Dock and the list is always empty. Called
// on the cleaner's queue only.
class DockRecentsStore {
public:
    virtual ~DockRecentsStore() = default;
    // The raw value stored under "recent-apps": an invalid QVariant when the defaults or the
    // key are missing. Arrays are QVariantList, dictionaries with text keys QVariantMap; any
    // other kind of element arrives as something else and makes the list unreadable.
    virtual QVariant readRecentApps() = 0;
    // Stores the elements of the list last read at the given positions, in that order, and
    // synchronises; false when the defaults cannot be opened. Working by position keeps every
    // element exactly as the Dock wrote it.
    virtual bool writeRecentApps(const QList<qsizetype> &keptPositions) = 0;
    // Restarts the Dock so that it rereads the list; failures are ignored.
    virtual void refreshDock() = 0;
};

std::unique_ptr<DockRecentsStore> createPlatformDockRecentsStore();

class DockRecentsWorker;

class DockRecentsCleaner : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSecondPassDelay{2500};

    explicit DockRecentsCleaner(std::unique_ptr<DockRecentsStore> store,
                                std::chrono::milliseconds secondPassDelay = kSecondPassDelay,
                                QObject *parent = nullptr);
    ~DockRecentsCleaner() override;

    // The instance the host's dock channel uses, with the platform's store; created on first
    // use and kept until the process ends.
    static DockRecentsCleaner &shared();

    // Entry point of the dock channel: the work moves to the queue, the reply comes back on
    // the thread that owns the cleaner.
    void handle(const ChannelCall &call, ChannelResponder responder);
    // Runs on the queue after any work already queued while the caller waits: when runs are
    // still marked active, forget them and clean the Dock once (no second pass).
    void cleanupOnApplicationTermination();

    // The "runId" text of a call's arguments (any text, also empty), or none.
    static std::optional<QString> runID(const QVariant &arguments);
    static std::optional<QString> bundleIdentifier(const QVariantMap &entry);
    // The entries in order without those that count as Chrome, and their positions.
    static QList<QVariantMap> entriesAfterRemovingChromeRecents(const QList<QVariantMap> &entries);
    static QList<qsizetype> positionsAfterRemovingChromeRecents(const QList<QVariantMap> &entries);
    static bool countsAsChrome(const QVariantMap &entry);
    // The whole entry as text, nested keys and values included.
    static QString describeEntry(const QVariant &value);
    // The list when it is an array of dictionaries with text keys; otherwise empty.
    static QList<QVariantMap> recentAppsFrom(const QVariant &stored);

private:
    QThread *m_thread = nullptr;
    DockRecentsWorker *m_worker = nullptr;
};

} // namespace vantrel::host
