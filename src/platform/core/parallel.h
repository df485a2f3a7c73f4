#pragma once
// Work shared out over a few threads. Loading reads and bakes many small independent files; a thread for each would
// cost more than it saves (each new thread grows an allocator arena of its own, and their page faults queue on the
// process's one memory map), so a handful of threads take the items in turn.
#include <cstddef>
#include <functional>

namespace ka {

/// Calls work(i) for every i below `count`, on up to `maxThreads` threads (the caller's among them), and returns once
/// every call has. The calls must not depend on one another; each writes only its own result.
void parallelFor(size_t count, const std::function<void(size_t)>& work, unsigned maxThreads = 6);

}  // namespace ka
