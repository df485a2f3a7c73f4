/*
 * Keeps one process-wide list of keyed handlers and calls them on the raising thread; each round
 * walks a copy, so a handler removed midway is still called in that round.
 */
#include "platform/host/app_lifecycle.h"

#include <utility>
#include <vector>

namespace ka {

namespace {
struct Handlers {
    std::vector<std::pair<int, std::function<void(AppEvent)>>> list;
    int nextKey = 1;
};
Handlers& handlers() {
    static Handlers h;
    return h;
}
}  // namespace

int addAppLifecycleHandler(std::function<void(AppEvent)> handler) {
    Handlers& h = handlers();
    h.list.emplace_back(h.nextKey, std::move(handler));
    // Keys count up from 1 and are not reused.
    return h.nextKey++;
}

void removeAppLifecycleHandler(int key) {
    std::erase_if(handlers().list, [key](auto& e) { return e.first == key; });
}

void raiseAppLifecycle(AppEvent what) {
    const auto copy = handlers().list;  // a handler may remove itself
    for (const auto& [key, fn] : copy) fn(what);
}

}  // namespace ka
