/*
 * Answers from the platform alone on macOS and Windows; elsewhere it puts up to two blocking
 * questions to the session bus on another thread and awaits the result.
 */
#include "credential_store_availability.h"

#include "off_thread.h"

#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#endif

namespace vantrel {

namespace {
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
bool secretServiceReachable() {
    const QString service = QStringLiteral("org.freedesktop.secrets");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // An error reply counts as not registered and leads on to the second question.
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(service);
    if (registered.isValid() && registered.value())
        return true;
    // A service that is installed but not running is missing from the registered names, yet the
    // bus can start it on demand.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}
#endif
} // namespace

QCoro::Task<bool> systemCredentialStoreAvailable() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    co_return true;
#else
    auto work = [] { return secretServiceReachable(); };
    const bool reachable = co_await runOffThread(std::move(work));
    co_return reachable;
#endif
}

} // namespace vantrel
