#include "run_directory_sweep.h"

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/browser/profile_lock.h"
#include "platform/file_descriptor.h"
#include "platform/off_thread.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

// A run id is short; a larger marker is no marker of ours.
constexpr off_t kMarkerLimit = 4096;

// A directory below the one open as parent, never through a symbolic link.
int openDirectoryAt(int parent, const char *name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

QString runsFolder(const QString &dataDirectory) {
    return dataDirectory + QLatin1String("/runs");
}

int openRunsFolder(const QString &dataDirectory) {
    return ::open(QFile::encodeName(runsFolder(dataDirectory)).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in the open directory, without "." and "..".
std::vector<std::string> namesIn(int directory) {
    std::vector<std::string> names;
    const int copy = ::dup(directory);
    if (copy < 0)
        return names;
    DIR *listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return names;
    }
    // The copy shares its position with the original: start from the top.
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

// The run id in the marker of the open run directory, when it has one.
std::optional<QString> markerOf(int runDirectory) {
    FileDescriptor marker(::openat(runDirectory, kRunOwnershipMarkerName,
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (marker.get() < 0 || ::fstat(marker.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMarkerLimit)
        return std::nullopt;
    QByteArray bytes(qsizetype(status.st_size), '\0');
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(marker.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        filled += got;
    }
    return QString::fromUtf8(bytes);
}

// The run id of the open directory when its marker names the run the directory was made for.
std::optional<QString> ownRunOf(int runDirectory, const QString &name) {
    const std::optional<QString> runId = markerOf(runDirectory);
    if (!runId || LocalBrowserRunner::safePathComponent(*runId) != name)
        return std::nullopt;
    return runId;
}

// True when a live browser holds one of the run's profiles through its lock.
bool browserRunsIn(const QString &runDirectory) {
    const QString profiles = runDirectory + QLatin1String("/profiles");
    const QStringList names = QDir(profiles).entryList(QDir::Dirs | QDir::NoSymLinks |
                                                       QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString profile = profiles + QLatin1Char('/') + name;
        const std::optional<ProfileLockOwner> owner = readProfileLock(profile);
        if (!owner)
            continue;
#ifdef __linux__
        if (processHoldsProfile(owner->processId, profile))
            return true;
#else
        // Without the command line, a live process named by a lock of this machine may be it.
        if (owner->hostName == QSysInfo::machineHostName() &&
            (::kill(pid_t(owner->processId), 0) == 0 || errno == EPERM))
            return true;
#endif
    }
    return false;
}

// Removes what is in the open directory, depth first, except the entry named keep; a symbolic
// link is removed as the link it is. True when all of it went.
bool removeContents(int directory, const char *keep = nullptr) {
    bool removed = true;
    for (const std::string &name : namesIn(directory)) {
        if (keep && name == keep)
            continue;
        struct stat status {};
        if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = removed && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            const FileDescriptor inner(openDirectoryAt(directory, name.c_str()));
            if (inner.get() < 0 || !removeContents(inner.get())) {
                removed = false;
                continue;
            }
            if (::unlinkat(directory, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                removed = false;
        } else if (::unlinkat(directory, name.c_str(), 0) != 0 && errno != ENOENT) {
            removed = false;
        }
    }
    return removed;
}

} // namespace

QList<RunDirectoryEntry> findOwnedRunDirectories(const QString &dataDirectory) {
    QList<RunDirectoryEntry> found;
    const FileDescriptor runs(openRunsFolder(dataDirectory));
    if (runs.get() < 0)
        return found;
    for (const std::string &encoded : namesIn(runs.get())) {
        const FileDescriptor directory(openDirectoryAt(runs.get(), encoded.c_str()));
        if (directory.get() < 0)
            continue;
        const QString name = QFile::decodeName(QByteArray::fromStdString(encoded));
        const std::optional<QString> runId = ownRunOf(directory.get(), name);
        if (!runId || browserRunsIn(runsFolder(dataDirectory) + QLatin1Char('/') + name))
            continue;
        found.append({name, *runId});
    }
    return found;
}

bool removeRunDirectory(const QString &dataDirectory, const RunDirectoryEntry &entry) {
    const FileDescriptor runs(openRunsFolder(dataDirectory));
    if (runs.get() < 0)
        return false;
    const QByteArray name = QFile::encodeName(entry.name);
    const FileDescriptor directory(openDirectoryAt(runs.get(), name.constData()));
    if (directory.get() < 0 || ownRunOf(directory.get(), entry.name) != entry.runId)
        return false;
    if (!removeContents(directory.get(), kRunOwnershipMarkerName))
        return false;
    return ::unlinkat(directory.get(), kRunOwnershipMarkerName, 0) == 0 &&
           ::unlinkat(runs.get(), name.constData(), AT_REMOVEDIR) == 0;
}

QCoro::Task<QStringList> sweepRunDirectories(QString dataDirectory,
                                             std::function<bool(const QString &runId)> inUse) {
    // The work is a named local: g++ 12 mishandles temporaries inside co_await expressions.
    auto find = [dataDirectory] { return findOwnedRunDirectories(dataDirectory); };
    const QList<RunDirectoryEntry> found = co_await runOffThread(std::move(find));
    QList<RunDirectoryEntry> leftover;
    for (const RunDirectoryEntry &entry : found) {
        if (!inUse(entry.runId))
            leftover.append(entry);
    }
    if (leftover.isEmpty())
        co_return QStringList();
    auto remove = [dataDirectory, leftover] {
        QStringList removed;
        for (const RunDirectoryEntry &entry : leftover) {
            if (removeRunDirectory(dataDirectory, entry))
                removed.append(entry.runId);
        }
        return removed;
    };
    QStringList removed = co_await runOffThread(std::move(remove));
    co_return removed;
}

} // namespace vantrel
