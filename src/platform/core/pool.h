#pragma once
// Memory for the scene's objects and components. Each size (rounded up to a cache line) has its own chunks, handed
// out in order and reused as they are freed, so that the objects and components made one after another (a template's
// parts, a crowd of humans) lie side by side, each starting on a line of its own: a pass of the frame over one kind
// walks memory forward instead of jumping about the heap. Under the address sanitizer every block comes from the
// ordinary heap, so that a use after free is still caught.
#include <cstddef>

namespace ka::pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

/// Whether blocks come from the pools (false under the address sanitizer).
bool pooled();

}  // namespace ka::pool
