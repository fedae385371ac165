/*
 * Takes the lock file of a data directory through QLockFile and ties it to the lifetime of a
 * WorkspaceDataLock, so the caller must keep Outcome::lock as long as it uses the directory. A
 * refusal by another holder gives neither a lock nor an error text.
 */
#include "workspace_data_lock.h"

#include <QLockFile>

namespace vantrel {

WorkspaceDataLock::WorkspaceDataLock(std::unique_ptr<QLockFile> file, QString path)
    : m_file(std::move(file))
    , m_path(std::move(path)) {}

WorkspaceDataLock::~WorkspaceDataLock() {
    if (m_file)
        m_file->unlock();
}

QString WorkspaceDataLock::filePath() const {
    return m_path;
}

WorkspaceDataLock::Outcome WorkspaceDataLock::acquire(const QString &dataDirectory) {
    Outcome outcome;
    const QString path = dataDirectory + QLatin1Char('/') + QLatin1String(kDataLockFileName);
    auto file = std::make_unique<QLockFile>(path);
    // A lock is stale only when its process is gone, never because it is old: the app may run
    // for days.
    file->setStaleLockTime(0);
    // A timeout of 0 means one attempt without waiting.
    if (file->tryLock(0)) {
        // The constructor is private, so std::make_unique cannot call it.
        outcome.lock.reset(new WorkspaceDataLock(std::move(file), path));
        return outcome;
    }
    switch (file->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString hostname;
        QString application;
        // The lock information may be unreadable, for example when the holder has just let go; the
        // process id then stays 0.
        if (file->getLockInfo(&pid, &hostname, &application))
            outcome.holderProcessId = pid;
        break;
    }
    case QLockFile::PermissionError:
        outcome.error = QStringLiteral("The lock file cannot be created in ") + dataDirectory;
        break;
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        outcome.error = QStringLiteral("The lock file could not be taken: ") + path;
        break;
    }
    return outcome;
}

} // namespace vantrel
