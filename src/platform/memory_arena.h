#pragma once

namespace vantrel {

// Large documents (a catalog or a backup of tens of megabytes) are built on worker threads.
// The C library gives each worker thread a memory arena of its own whose heaps cannot hold
// blocks that large, so every such block is mapped afresh and its pages faulted in one by one,
// which made an export on a worker take twice as long as the same work on the main thread.
// With one arena for the process, a worker reuses memory the process already holds. Call it
// first thing in main, before any thread starts. Does nothing where the C library has no such
// setting.
void useOneMemoryArena();

} // namespace vantrel
