/*
 * Hands out blocks in multiples of 64 bytes, sorted into size classes under one mutex. allocate()
 * takes the block freed last in its class, else cuts one from the newest chunk, else gets a new
 * chunk; release() puts the block back on its list. Sizes above kLargest go to the aligned heap,
 * as does everything when KA_POOL_BYPASS is defined.
 */
#include "platform/core/pool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KA_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KA_POOL_BYPASS 1
#endif
#endif

namespace ka::pool {

namespace {

constexpr std::size_t kLine = 64;

#ifndef KA_POOL_BYPASS
constexpr std::size_t kLargest = 4096;  // bigger blocks come from the heap
constexpr std::size_t kClasses = kLargest / kLine;
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link lies in the freed block's own first bytes, so the lists need no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes;
    std::vector<void*> chunks;  // kept for the life of the program: freed blocks return to their class
};

Pools& pools() {
    static Pools* p = new Pools;  // never destroyed: blocks may be released by static destructors after main
    return *p;
}

// Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63. Size 0 would wrap around, which is why
// callers raise it to 1 first.
std::size_t classOf(std::size_t size) { return (size + kLine - 1) / kLine - 1; }
#endif

}  // namespace

void* allocate(std::size_t size) {
#ifdef KA_POOL_BYPASS
    return ::operator new(size, std::align_val_t(kLine));
#else
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size, std::align_val_t(kLine));
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[classOf(size)];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    const std::size_t block = (classOf(size) + 1) * kLine;
    if (c.next == nullptr || std::size_t(c.end - c.next) < block) {
        const std::size_t bytes = std::max(kChunkBytes, block * 8);
        char* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t(kLine)));
        p.chunks.push_back(chunk);
        c.next = chunk;
        // Cut to whole blocks: for 192 bytes, 65536 / 192 is 341 blocks, so end lies 65472 bytes
        // in.
        c.end = chunk + bytes / block * block;
    }
    void* b = c.next;
    c.next += block;
    return b;
#endif
}

// The size must fall in the same class as the one given to allocate(), since the block carries no
// record of it.
void release(void* block, std::size_t size) noexcept {
    if (!block) return;
#ifdef KA_POOL_BYPASS
    (void)size;
    ::operator delete(block, std::align_val_t(kLine));
#else
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block, std::align_val_t(kLine));
        return;
    }
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[classOf(size)];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
#endif
}

bool pooled() {
#ifdef KA_POOL_BYPASS
    return false;
#else
    return true;
#endif
}

}  // namespace ka::pool
