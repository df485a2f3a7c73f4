#pragma once
// Reorders drawables that are already in drawing order so that more of them share draw calls, without changing a
// single pixel: two drawables swap places only when their world rectangles do not overlap, so whichever comes first
// cannot show through the other. A field of burning, painted crates (each crate, its decals, its fire) then draws in a
// handful of calls instead of three per crate.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ka {

/// What a drawable needs to share a draw call with another: the same key (program, pages, draw state folded into
/// one number by the caller, equal only for drawables that can share a call) and its world rectangle.
struct BatchItem {
    uint64_t key = 0;
    glm::vec4 bounds{0};  // min x, min y, max x, max y
};

/// The order in which to draw `items` (given in drawing order): each item joins the latest run of its key that it
/// may move back to, past runs of other keys whose items it does not overlap; otherwise it starts a run of its own.
/// Items of one key keep their order, and so does every overlapping pair. The search looks back over at most
/// `maxRunsBack` runs and `maxItemsChecked` items per item, so its cost stays linear in the number of items.
std::vector<size_t> batchOrder(const std::vector<BatchItem>& items, size_t maxRunsBack = 24,
                               size_t maxItemsChecked = 512);

}  // namespace ka
