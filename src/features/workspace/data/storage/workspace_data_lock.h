#pragma once

// The data directory has one owner at a time. Each copy of the app keeps the catalog and the
// local password file in memory and writes them whole, so two copies on one directory would
// overwrite each other's work; the first copy takes a lock file in the directory before it
// reads anything, and a second copy that cannot take it touches nothing and leaves.

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace vantrel {

inline constexpr const char *kDataLockFileName = "workspace.lock";

class WorkspaceDataLock {
public:
    // How taking the lock went: held, or refused because another live process holds it.
    struct Outcome {
        std::unique_ptr<WorkspaceDataLock> lock;
        // The process that holds the lock when it was refused; 0 when unknown.
        qint64 holderProcessId = 0;
        // Why the lock could not be had for another reason (no data directory, a file error).
        QString error;
    };

    // Takes the lock in the data directory. A lock left by a process that no longer runs is
    // taken over; a lock a live process holds is refused without waiting.
    static Outcome acquire(const QString &dataDirectory);

    ~WorkspaceDataLock();
    WorkspaceDataLock(const WorkspaceDataLock &) = delete;
    WorkspaceDataLock &operator=(const WorkspaceDataLock &) = delete;

    QString filePath() const;

private:
    explicit WorkspaceDataLock(std::unique_ptr<QLockFile> file, QString path);

    std::unique_ptr<QLockFile> m_file;
    QString m_path;
};

} // namespace vantrel
