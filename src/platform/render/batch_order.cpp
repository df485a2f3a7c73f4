/*
 * Greedily groups items into runs of equal key, then writes the runs out one after another as
 * indices into the input. An item looks back from the newest run and stops at a matching key, at
 * an overlap or at a search limit.
 */
#include "platform/render/batch_order.h"

#include <algorithm>

namespace ka {

namespace {

// Touching edges share no pixel, so only rectangles that cross overlap.
bool cross(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

glm::vec4 unite(const glm::vec4& a, const glm::vec4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

struct Run {
    uint64_t key;
    glm::vec4 bounds;  // of all its items
    std::vector<size_t> items;
};

}  // namespace

// For keys A, B, A with the two A items clear of B, the runs are {0, 2} and {1}, giving the order
// 0, 2, 1. If item 2 crosses item 1, it starts a third run and the order stays 0, 1, 2.
std::vector<size_t> batchOrder(const std::vector<BatchItem>& items, size_t maxRunsBack, size_t maxItemsChecked) {
    std::vector<Run> runs;
    for (size_t i = 0; i < items.size(); ++i) {
        const BatchItem& item = items[i];
        Run* joined = nullptr;
        size_t checked = 0;
        for (size_t back = 0; back < runs.size() && back < maxRunsBack; ++back) {
            Run& run = runs[runs.size() - 1 - back];
            if (run.key == item.key) {
                // No overlap test is needed against the run being joined: the item goes at its end
                // and still draws after its members.
                joined = &run;
                break;
            }
            // Moving past this run is allowed only when the item overlaps none of its items.
            if (!cross(run.bounds, item.bounds)) continue;
            bool blocked = false;
            for (size_t other : run.items) {
                // The count carries over from run to run for one item. Running out counts as
                // blocked, which may cost a draw call but never the order.
                if (++checked > maxItemsChecked || cross(items[other].bounds, item.bounds)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) break;
        }
        if (!joined) {
            runs.push_back({item.key, item.bounds, {}});
            // Taken after the push, which may move the runs in memory.
            joined = &runs.back();
        }
        joined->items.push_back(i);
        joined->bounds = unite(joined->bounds, item.bounds);
    }
    std::vector<size_t> order;
    order.reserve(items.size());
    for (const Run& run : runs) order.insert(order.end(), run.items.begin(), run.items.end());
    return order;
}

}  // namespace ka
