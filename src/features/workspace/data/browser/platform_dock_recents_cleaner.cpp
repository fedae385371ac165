/*
 * Forwards each public call through invoke as one named message on the channel, with the run id
 * attached where there is one, and finishes once the reply has come back.
 */
#include "platform_dock_recents_cleaner.h"

#include <QVariantMap>

namespace vantrel {

PlatformDockRecentsCleaner::PlatformDockRecentsCleaner(NamedChannel channel)
    : m_channel(std::move(channel)) {}

QCoro::Task<void> PlatformDockRecentsCleaner::markRunStarted(QString runId) const {
    return invoke(QStringLiteral("markRunStarted"), std::move(runId));
}

QCoro::Task<void> PlatformDockRecentsCleaner::removeChromeRecents(QString runId) const {
    return invoke(QStringLiteral("removeChromeRecents"), std::move(runId));
}

QCoro::Task<void> PlatformDockRecentsCleaner::removeAllChromeRecents() const {
    return invoke(QStringLiteral("removeAllChromeRecents"), std::nullopt);
}

QCoro::Task<void> PlatformDockRecentsCleaner::invoke(QString method,
                                                     std::optional<QString> runId) const {
    // Without a run id this stays an invalid QVariant, so no argument map is sent at all. The test
    // is for presence: an empty id still goes out as a map.
    QVariant arguments;
    if (runId)
        arguments = QVariantMap{{QStringLiteral("runId"), *runId}};
    // Every outcome, success or not, lets the caller go on; nothing is reported.
    const ChannelReply reply = co_await m_channel.invokeMethod(std::move(method), arguments);
    Q_UNUSED(reply);
}

} // namespace vantrel
