#include "profile_lock.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace vantrel {

using namespace std::chrono_literals;

namespace {

const char *const kLockName = "SingletonLock";
const char *const kCompanionNames[] = {"SingletonCookie", "SingletonSocket"};
constexpr auto kEndCheck = 50ms;

QString userDataArgument(const QString &profileDirectory) {
    return QStringLiteral("--user-data-dir=") + profileDirectory;
}

// The target of a symbolic link as it is written, or none when the path is no link.
std::optional<QString> linkTarget(const QString &path) {
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(encoded.constData(), buffer.data(), buffer.size());
    if (length < 0 || length >= buffer.size())
        return std::nullopt;
    buffer.truncate(length);
    return QFile::decodeName(buffer);
}

#ifndef __linux__
bool processAlive(qint64 processId) {
    if (processId <= 0)
        return false;
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}
#endif

// The processes whose command line holds the profile; empty where command lines cannot be read.
QList<qint64> processesHoldingProfile(const QString &profileDirectory) {
    QList<qint64> found;
#ifdef __linux__
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 processId = entry.toLongLong(&numeric);
        if (numeric && processHoldsProfile(processId, profileDirectory))
            found.append(processId);
    }
#else
    Q_UNUSED(profileDirectory);
#endif
    return found;
}

// True unless the process certainly does not hold the profile: where command lines cannot be
// read, any live process might.
bool processMayHoldProfile(qint64 processId, const QString &profileDirectory) {
#ifdef __linux__
    return processHoldsProfile(processId, profileDirectory);
#else
    Q_UNUSED(profileDirectory);
    return processAlive(processId);
#endif
}

// True once no process holds the profile; false when one still does after the grace period.
QCoro::Task<bool> waitUntilFree(QString profileDirectory, std::chrono::milliseconds grace) {
    for (auto waited = 0ms; !processesHoldingProfile(profileDirectory).isEmpty();
         waited += kEndCheck) {
        if (waited >= grace)
            co_return false;
        co_await QCoro::sleepFor(kEndCheck);
    }
    co_return true;
}

void removeLockLinks(const QString &profileDirectory) {
    QStringList names{QString::fromLatin1(kLockName)};
    for (const char *companion : kCompanionNames)
        names.append(QString::fromLatin1(companion));
    for (const QString &name : names) {
        // Only the link in the profile goes; what it points to (the socket folder of the other
        // machine's browser, if it exists here at all) is left alone.
        const QString path = profileDirectory + QLatin1Char('/') + name;
        if (linkTarget(path))
            ::unlink(QFile::encodeName(path).constData());
    }
}

} // namespace

std::optional<ProfileLockOwner> parseProfileLockTarget(const QString &target) {
    const qsizetype dash = target.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0 || dash == target.size() - 1)
        return std::nullopt;
    const QString digits = target.mid(dash + 1);
    for (const QChar character : digits) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 processId = digits.toLongLong(&ok, 10);
    if (!ok || processId <= 0)
        return std::nullopt;
    return ProfileLockOwner{target.left(dash), processId};
}

std::optional<ProfileLockOwner> readProfileLock(const QString &profileDirectory) {
    const std::optional<QString> target =
        linkTarget(profileDirectory + QLatin1Char('/') + QLatin1String(kLockName));
    if (!target)
        return std::nullopt;
    return parseProfileLockTarget(*target);
}

bool processHoldsProfile(qint64 processId, const QString &profileDirectory) {
#ifdef __linux__
    if (processId <= 0)
        return false;
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wanted = QFile::encodeName(userDataArgument(profileDirectory));
    // One argument after the other, each ended by a NUL; a process that has ended has none.
    const QList<QByteArray> arguments = file.readAll().split('\0');
    return arguments.contains(wanted);
#else
    Q_UNUSED(processId);
    Q_UNUSED(profileDirectory);
    return false;
#endif
}

std::optional<qint64> findProfileHolder(const QString &profileDirectory) {
    const std::optional<ProfileLockOwner> owner = readProfileLock(profileDirectory);
    if (!owner)
        return std::nullopt;
    if (owner->hostName != QSysInfo::machineHostName()) {
        // The lock names a process on another machine, which cannot be ours; the same number
        // here is some other process, unless it runs on this very profile (the host was renamed
        // while the browser ran).
        if (!processMayHoldProfile(owner->processId, profileDirectory)) {
            removeLockLinks(profileDirectory);
            return std::nullopt;
        }
    }
    if (processHoldsProfile(owner->processId, profileDirectory))
        return owner->processId;
    return std::nullopt;
}

QCoro::Task<bool> endProfileHolder(QString profileDirectory, std::chrono::milliseconds termGrace,
                                   std::chrono::milliseconds killGrace) {
    if (const std::optional<qint64> holder = findProfileHolder(profileDirectory))
        ::kill(pid_t(*holder), SIGTERM);
    if (co_await waitUntilFree(profileDirectory, termGrace))
        co_return true;
    // Checked again right before each signal, so a process id taken over by another program
    // in the meantime is never hit.
    for (const qint64 processId : processesHoldingProfile(profileDirectory)) {
        if (processHoldsProfile(processId, profileDirectory))
            ::kill(pid_t(processId), SIGKILL);
    }
    co_return co_await waitUntilFree(profileDirectory, killGrace);
}

} // namespace vantrel
