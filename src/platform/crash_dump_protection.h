#pragma once

namespace vantrel {

// Passwords pass through this process's memory, so a crash must not write that memory to a
// core file. The soft limit on core files goes to 0 (the hard limit stays, so that a child can
// be given its limit back without privileges), and on Linux the process is marked not
// dumpable: no core file at all, whatever the limit, and no other process of the same user may
// read its memory or trace it. Call it first thing in main. The limit found at that moment is
// kept for restoreCoreDumpLimitInChild.
void protectFromCrashDumps();

// For a child process between fork and exec (QProcess::setChildProcessModifier): gives the
// child the core file limit the process had before protectFromCrashDumps, since the limit is
// inherited across exec. Does only what is safe there: one setrlimit with the values kept at
// start. Does nothing when the process was never protected. The dumpable mark needs no undoing:
// exec clears it.
void restoreCoreDumpLimitInChild() noexcept;

} // namespace vantrel
