#pragma once

// The lock a browser keeps in the profile it runs on: the symbolic link "SingletonLock" whose
// target is "<host name>-<process id>", next to its companions "SingletonCookie" and
// "SingletonSocket". It tells whether a browser left open by an earlier start of the app still
// holds a role profile, and which process that is.

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace vantrel {

struct ProfileLockOwner {
    QString hostName;
    qint64 processId = 0;
};

// The owner named by a lock target "<host name>-<process id>"; none for any other text. Host
// names may hold "-", so the process id is what follows the last one.
std::optional<ProfileLockOwner> parseProfileLockTarget(const QString &target);

// The owner named by the profile's lock, or none when there is no readable lock.
std::optional<ProfileLockOwner> readProfileLock(const QString &profileDirectory);

// True when the process is alive on this machine and its command line holds the profile as
// "--user-data-dir=<profile>", one argument of its own. A process that has ended but not yet
// been reaped holds nothing. Only Linux can read another process's command line here; elsewhere
// this is false, so nothing is ever taken for a browser of ours on a guess.
bool processHoldsProfile(qint64 processId, const QString &profileDirectory);

// The live browser on this machine that holds the profile through its lock, or none. A lock
// written under another host name whose process cannot be running here (as in a profile
// restored or copied from another machine, which the browser refuses to open) is removed
// first, with its companion links. A lock written under this host name is left to the
// browser, which takes over a lock whose process has gone.
std::optional<qint64> findProfileHolder(const QString &profileDirectory);

// Ends the browser that holds the profile, if any still does: SIGTERM to it, and after the
// first grace period SIGKILL to every process whose command line holds the profile; waits at
// most the second grace period more. Only processes whose command line holds the profile are
// ever signalled. True when nothing holds the profile any more.
QCoro::Task<bool> endProfileHolder(QString profileDirectory, std::chrono::milliseconds termGrace,
                                   std::chrono::milliseconds killGrace);

} // namespace vantrel
