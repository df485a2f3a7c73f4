/*
 * Threads share one counter of items, each taking the next index until none are left; the first
 * exception caught is kept and rethrown to the caller at the end.
 */
#include "platform/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ka {

void parallelFor(size_t count, const std::function<void(size_t)>& work, unsigned maxThreads) {
    if (count == 0) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // 3 items on 8 cores with a limit of 6 give 3 threads: two helpers and the caller.
    const size_t threads = std::min<size_t>({count, std::max(1u, maxThreads), cores});
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
    run();
    // The helpers use this function's locals by reference, so they must end before it is left.
    for (auto& h : helpers) h.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace ka
