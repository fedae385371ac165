#include "crash_dump_protection.h"

#include <sys/resource.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace vantrel {

namespace {

// Written once at start, before any thread or child exists; only read afterwards.
struct rlimit g_startLimit {};
bool g_protected = false;

} // namespace

void protectFromCrashDumps() {
    struct rlimit limit {};
    // A second call keeps the limit found by the first.
    if (!g_protected && ::getrlimit(RLIMIT_CORE, &limit) == 0) {
        g_startLimit = limit;
        g_protected = true;
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &limit);
    }
#if defined(__linux__)
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

void restoreCoreDumpLimitInChild() noexcept {
    if (g_protected)
        ::setrlimit(RLIMIT_CORE, &g_startLimit);
}

} // namespace vantrel
