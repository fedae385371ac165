#include "keychain_secure_store.h"

#include "off_thread.h"

#include <QCoroSignal>
#include <QObject>
#include <QtGlobal>

#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#endif

#include <qt6keychain/keychain.h>

#include <memory>

namespace vantrel {

namespace {

#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
const QString kSecretServiceName = QStringLiteral("org.freedesktop.secrets");

// The session bus daemon, when there is a bus to ask. Questions to it never reach the Secret
// Service, so nothing is activated, unlocked or prompted for.
QDBusConnectionInterface *busDaemon(QDBusConnection &bus) {
    return bus.isConnected() ? bus.interface() : nullptr;
}

bool isSecretServiceRegistered(QDBusConnectionInterface *daemon) {
    const QDBusReply<bool> registered = daemon->isServiceRegistered(kSecretServiceName);
    return registered.isValid() && registered.value();
}

// The question behind isAvailable on Linux, synchronous: it blocks on the session bus.
bool isSecretServiceReachable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *daemon = busDaemon(bus);
    if (daemon == nullptr)
        return false;
    if (isSecretServiceRegistered(daemon))
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kSecretServiceName);
}

// The question behind isUnlocked on Linux, synchronous. The Secret Service keeps items in the
// collection behind the alias "default"; its "Locked" property is read like any D-Bus property,
// which the service answers without a prompt. A service that is not running is not started.
bool isDefaultCollectionUnlocked() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *daemon = busDaemon(bus);
    if (daemon == nullptr || !isSecretServiceRegistered(daemon))
        return false;
    QDBusMessage question = QDBusMessage::createMethodCall(
        kSecretServiceName, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    question << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    constexpr int kAnswerTimeoutMs = 5000;
    const QDBusReply<QDBusVariant> locked = bus.call(question, QDBus::Block, kAnswerTimeoutMs);
    if (!locked.isValid())
        return false;
    const QVariant value = locked.value().variant();
    return value.typeId() == QMetaType::Bool && !value.toBool();
}
#endif

// A job is deleted only after it finished: the keychain's executor still refers to a job that
// is queued or running.
struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};
template <typename JobType> using JobPointer = std::unique_ptr<JobType, JobDeleter>;

template <typename JobType>
JobPointer<JobType> makeJob(const QString &serviceName, const QString &key) {
    JobPointer<JobType> job(new JobType(serviceName));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and completes when it has finished. The job may finish inside start() (for
// example when there is no backend), so the flag is checked before waiting for the signal.
QCoro::Task<void> runJob(QKeychain::Job *job) {
    bool finished = false;
    const QMetaObject::Connection connection =
        QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    job->start();
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
    QObject::disconnect(connection);
}

[[noreturn]] void raiseJobError(const QKeychain::Job &job, const char *operation) {
    const SecureStoreError error =
        job.error() == QKeychain::AccessDenied || job.error() == QKeychain::AccessDeniedByUser
            ? SecureStoreError::accessDenied
            : SecureStoreError::failure;
    throw SecureStoreException(error, std::string("secure store ") + operation + " failed (" +
                                          std::to_string(int(job.error())) +
                                          "): " + job.errorString().toStdString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString serviceName)
    : m_serviceName(std::move(serviceName)) {}

QCoro::Task<bool> KeychainSecureStore::isAvailable() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    co_return true;
#else
    auto work = [] { return isSecretServiceReachable(); };
    const bool reachable = co_await runOffThread(std::move(work));
    co_return reachable;
#endif
}

QCoro::Task<bool> KeychainSecureStore::isUnlocked() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    co_return true;
#else
    auto work = [] { return isDefaultCollectionUnlocked(); };
    const bool unlocked = co_await runOffThread(std::move(work));
    co_return unlocked;
#endif
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_serviceName, key);
    co_await runJob(job.get());
    switch (job->error()) {
    case QKeychain::NoError:
        co_return job->textData();
    case QKeychain::EntryNotFound:
    case QKeychain::NoBackendAvailable:
        co_return std::nullopt;
    default:
        raiseJobError(*job, "read");
    }
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value) {
    auto job = makeJob<QKeychain::WritePasswordJob>(m_serviceName, key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        raiseJobError(*job, "write");
}

QCoro::Task<void> KeychainSecureStore::remove(QString key) {
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_serviceName, key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        raiseJobError(*job, "delete");
}

} // namespace vantrel
