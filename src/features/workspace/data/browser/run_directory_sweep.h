#pragma once

// The run directories that a copy of the app leaves when it ends without stopping its runs
// (killed, crashed, the machine switched off) hold the profiles of the run's accounts in shared
// use, sessions and cookies included. Nothing else ever removes them, so the next start does.
// Only what the runner itself made goes: a directory under "<data directory>/runs" that carries
// its run's marker. A symbolic link is never followed, out of the runs folder or inside a run
// directory.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantrel {

struct RunDirectoryEntry {
    // The directory's name under the runs folder.
    QString name;
    // The run id its marker holds.
    QString runId;

    bool operator==(const RunDirectoryEntry &) const = default;
};

// The directories under "<data directory>/runs" that are their own run's: a directory (not a
// link to one) whose marker (kRunOwnershipMarkerName, a regular file) holds a run id that
// LocalBrowserRunner::safePathComponent turns into the directory's name. A directory that a
// live browser still runs on (one of its profiles locked by that browser) is left out. In the
// order the folder lists them; none when the runs folder is missing or a link.
QList<RunDirectoryEntry> findOwnedRunDirectories(const QString &dataDirectory);

// Removes the run directory, when it still carries the marker of its run, and everything in it;
// a link in it goes, never what it points at. The marker goes last, so that a directory that
// could not be removed whole is found again by the next start. True when it is gone.
bool removeRunDirectory(const QString &dataDirectory, const RunDirectoryEntry &directory);

// Finds the run directories off the calling thread; asks inUse on the calling thread, once
// they are found, about each run, so that a run begun during the search is kept; removes the
// others off the calling thread. Gives the run ids whose directories went.
QCoro::Task<QStringList> sweepRunDirectories(QString dataDirectory,
                                             std::function<bool(const QString &runId)> inUse);

} // namespace vantrel
