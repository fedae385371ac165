/*
 * Limits malloc to one arena through mallopt where __GLIBC__ is defined.
 */
#include "memory_arena.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantrel {

void useOneMemoryArena() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace vantrel
