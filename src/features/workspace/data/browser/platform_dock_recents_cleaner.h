#pragma once

// Tells the host over the dock channel when runs start and end, so that it can keep the
// browser out of the list of recently used applications. Stateless.

#include "platform/named_channel.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vantrel {

class PlatformDockRecentsCleaner {
public:
    explicit PlatformDockRecentsCleaner(
        NamedChannel channel = NamedChannel(QString::fromLatin1(kDockChannelName)));

    QCoro::Task<void> markRunStarted(QString runId) const;
    QCoro::Task<void> removeChromeRecents(QString runId) const;
    // Sent without any arguments at all.
    QCoro::Task<void> removeAllChromeRecents() const;

private:
    // A host without a handler, or a handler that answers with an error, is not a failure:
    // the runs go on as if it had succeeded. The reply value is ignored.
    QCoro::Task<void> invoke(QString method, std::optional<QString> runId) const;

    NamedChannel m_channel;
};

} // namespace vantrel
