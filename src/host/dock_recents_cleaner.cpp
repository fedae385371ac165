/*
 * Turns channel calls about demo runs into edits of the Dock's recent list. DockRecentsCleaner
 * posts each call to a worker on its own thread, which remembers the active runs and decides
 * whether a removal is due. A removal reads the list from the store, filters it with the static
 * helpers, writes back the surviving positions and restarts the Dock. The answer to the call is
 * then queued back to the cleaner's thread.
 */
#include "dock_recents_cleaner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace vantrel::host {

namespace {

const QSet<QString> &chromeBundleIdentifiers() {
    static const QSet<QString> identifiers{QStringLiteral("com.google.Chrome"),
                                           QStringLiteral("org.chromium.Chromium")};
    return identifiers;
}

// A reply that is still owed when the queued work is dropped (the cleaner went away first)
// becomes success with no value. Shared by the queued steps; the last one answers.
class OwedReply {
public:
    explicit OwedReply(ChannelResponder responder)
        : m_responder(std::move(responder)) {}
    OwedReply(const OwedReply &) = delete;
    OwedReply &operator=(const OwedReply &) = delete;
    ~OwedReply() {
        if (!m_responder.hasReplied())
            m_responder.success();
    }
    const ChannelResponder &responder() const { return m_responder; }

private:
    ChannelResponder m_responder;
};

} // namespace

// Lives on the cleaner's thread; everything it holds is touched only there.
class DockRecentsWorker : public QObject {
public:
    DockRecentsWorker(std::unique_ptr<DockRecentsStore> store, std::chrono::milliseconds delay)
        : m_store(std::move(store))
        , m_secondPassDelay(delay) {}

    ChannelReply handle(const ChannelCall &call) {
        const std::optional<QString> runId = DockRecentsCleaner::runID(call.arguments);
        if (call.method == QLatin1String("markRunStarted")) {
            if (!runId)
                return ChannelReply::error(QStringLiteral("invalid_run_id"),
                                           QStringLiteral("A runId is required."));
            m_activeRunIds.insert(*runId);
            return ChannelReply::success();
        }
        if (call.method == QLatin1String("removeChromeRecents")) {
            // remove() is true only for a run that was marked and not yet removed. With A and B
            // marked, removing A cleans the Dock although B is still active; removing A again
            // cleans nothing, yet reports success. A missing run id also ends in success here,
            // unlike in markRunStarted.
            if (runId && m_activeRunIds.remove(*runId))
                removeChromeRecentsNowAndAgain();
            return ChannelReply::success();
        }
        if (call.method == QLatin1String("removeAllChromeRecents")) {
            // However many runs are marked, one pair of passes covers them; with none marked, the
            // Dock is left alone.
            if (!m_activeRunIds.isEmpty()) {
                m_activeRunIds.clear();
                removeChromeRecentsNowAndAgain();
            }
            return ChannelReply::success();
        }
        return ChannelReply::notImplemented();
    }

    void cleanupOnTermination() {
        if (m_activeRunIds.isEmpty())
            return;
        m_activeRunIds.clear();
        removeChromeRecents();
    }

private:
    // An entry that appears after the first pass is caught by the second, 2500 ms later by
    // default. The wait is a timer, so the queue goes on handling calls meanwhile.
    void removeChromeRecentsNowAndAgain() {
        removeChromeRecents();
        // The timer belongs to this object: if the worker is gone by then, nothing happens.
        QTimer::singleShot(m_secondPassDelay, Qt::PreciseTimer, this,
                           [this] { removeChromeRecents(); });
    }

    void removeChromeRecents() {
        const QList<QVariantMap> entries =
            DockRecentsCleaner::recentAppsFrom(m_store->readRecentApps());
        const QList<qsizetype> kept =
            DockRecentsCleaner::positionsAfterRemovingChromeRecents(entries);
        // Equal sizes mean nothing was filtered out, which includes the empty list given for
        // unreadable data. Returning here avoids a needless write and Dock restart, also when the
        // second pass finds nothing new.
        if (kept.size() == entries.size())
            return;
        if (!m_store->writeRecentApps(kept))
            return;
        m_store->refreshDock();
    }

    std::unique_ptr<DockRecentsStore> m_store;
    std::chrono::milliseconds m_secondPassDelay;
    QSet<QString> m_activeRunIds;
};

DockRecentsCleaner::DockRecentsCleaner(std::unique_ptr<DockRecentsStore> store,
                                       std::chrono::milliseconds secondPassDelay, QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new DockRecentsWorker(std::move(store), secondPassDelay)) {
    m_thread->setObjectName(QStringLiteral("com.orbelund.vantrel.dock-recents"));
    // The worker has no parent, because Qt does not move an object that has one to another thread.
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

DockRecentsCleaner::~DockRecentsCleaner() {
    // The worker is deleted on its own thread; work still queued is dropped and its callers
    // get success.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { delete worker; }, Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

DockRecentsCleaner &DockRecentsCleaner::shared() {
    // Allocated and not deleted, so the destructor does not run at exit. The thread of the first
    // caller owns the object and therefore gets the replies.
    static DockRecentsCleaner *cleaner = new DockRecentsCleaner(createPlatformDockRecentsStore());
    return *cleaner;
}

void DockRecentsCleaner::handle(const ChannelCall &call, ChannelResponder responder) {
    QPointer<DockRecentsCleaner> self(this);
    auto owed = std::make_shared<OwedReply>(std::move(responder));
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, call, owed, self] {
            ChannelReply reply = worker->handle(call);
            if (!self) {
                owed->responder().success();
                return;
            }
            // The cleaner is the context object, so the reply runs on its thread. If it is
            // destroyed before that, Qt drops the queued call and the last reference to owed
            // answers instead.
            QMetaObject::invokeMethod(
                self.data(), [owed, reply] { owed->responder().reply(reply); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void DockRecentsCleaner::cleanupOnApplicationTermination() {
    // A blocking queued call from the worker's own thread would deadlock waiting for itself, so
    // there the work runs directly.
    if (QThread::currentThread() == m_thread) {
        m_worker->cleanupOnTermination();
        return;
    }
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->cleanupOnTermination(); },
        Qt::BlockingQueuedConnection);
}

std::optional<QString> DockRecentsCleaner::runID(const QVariant &arguments) {
    // Types are compared exactly, with no conversion: a runId holding the number 7 gives none, not
    // "7".
    if (arguments.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant runId = arguments.toMap().value(QStringLiteral("runId"));
    if (runId.typeId() != QMetaType::QString)
        return std::nullopt;
    return runId.toString();
}

std::optional<QString> DockRecentsCleaner::bundleIdentifier(const QVariantMap &entry) {
    const QString key = QStringLiteral("bundle-identifier");
    // The entry's own identifier wins, even when empty; the one under tile-data counts only when
    // the outer one is missing or not text.
    const QVariant own = entry.value(key);
    if (own.typeId() == QMetaType::QString)
        return own.toString();
    const QVariant tileData = entry.value(QStringLiteral("tile-data"));
    if (tileData.typeId() == QMetaType::QVariantMap) {
        const QVariant nested = tileData.toMap().value(key);
        if (nested.typeId() == QMetaType::QString)
            return nested.toString();
    }
    return std::nullopt;
}

QString DockRecentsCleaner::describeEntry(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QStringList members;
        const QVariantMap map = value.toMap();
        // The two-argument arg() fills both places in one pass, so a %2 inside a key stays as it
        // is. A nested label comes out as { "tile-data" = { "label" = "Chromium"; }; }.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.append(QStringLiteral("\"%1\" = %2;").arg(it.key(), describeEntry(it.value())));
        return QStringLiteral("{ %1 }").arg(members.join(QLatin1Char(' ')));
    }
    case QMetaType::QVariantList: {
        QStringList elements;
        for (const QVariant &element : value.toList())
            elements.append(describeEntry(element));
        return QStringLiteral("( %1 )").arg(elements.join(QStringLiteral(", ")));
    }
    case QMetaType::QByteArray:
        return QStringLiteral("<%1>").arg(QString::fromLatin1(value.toByteArray().toHex()));
    case QMetaType::QString:
        return QStringLiteral("\"%1\"").arg(value.toString());
    default:
        return value.toString();
    }
}

bool DockRecentsCleaner::countsAsChrome(const QVariantMap &entry) {
    const std::optional<QString> identifier = bundleIdentifier(entry);
    if (identifier && chromeBundleIdentifiers().contains(*identifier))
        return true;
    // Searches the whole entry, keys included, so an app with another identifier also counts when,
    // say, its label is "Chromium Beta".
    const QString description = describeEntry(entry).toLower();
    return description.contains(QLatin1String("google chrome")) ||
           description.contains(QLatin1String("chromium"));
}

QList<qsizetype>
DockRecentsCleaner::positionsAfterRemovingChromeRecents(const QList<QVariantMap> &entries) {
    // Four entries of which the first and third count as Chrome give 1 and 3.
    QList<qsizetype> kept;
    for (qsizetype position = 0; position < entries.size(); ++position) {
        if (!countsAsChrome(entries.at(position)))
            kept.append(position);
    }
    return kept;
}

QList<QVariantMap>
DockRecentsCleaner::entriesAfterRemovingChromeRecents(const QList<QVariantMap> &entries) {
    QList<QVariantMap> kept;
    for (qsizetype position : positionsAfterRemovingChromeRecents(entries))
        kept.append(entries.at(position));
    return kept;
}

QList<QVariantMap> DockRecentsCleaner::recentAppsFrom(const QVariant &stored) {
    if (stored.typeId() != QMetaType::QVariantList)
        return {};
    QList<QVariantMap> entries;
    for (const QVariant &element : stored.toList()) {
        // An unreadable list is never rewritten.
        if (element.typeId() != QMetaType::QVariantMap)
            return {};
        // No element is skipped, so an index here is also the index in the stored array, which
        // writeRecentApps relies on.
        entries.append(element.toMap());
    }
    return entries;
}

} // namespace vantrel::host
