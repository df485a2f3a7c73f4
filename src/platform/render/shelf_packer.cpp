/*
 * Hands out space on a page by keeping, for each shelf, a list of free horizontal spans. allocate
 * chooses a shelf and takeFrom cuts the area from a span's left end; free puts the span back,
 * merges it and then drops empty shelves from the top. Rectangles in use are not recorded, so free
 * relies on getting back the corner and width that were handed out.
 */
#include "platform/render/shelf_packer.h"

#include <algorithm>

namespace ka {

ShelfPacker::ShelfPacker(int width, int height) : width(width), height(height) {}

std::optional<glm::ivec2> ShelfPacker::takeFrom(Shelf& shelf, int w) {
    // Best fit: the narrowest span that holds it, so wide gaps stay wide.
    auto best = shelf.free.end();
    for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
        if (span->width >= w && (best == shelf.free.end() || span->width < best->width)) best = span;
    }
    if (best == shelf.free.end()) return std::nullopt;
    glm::ivec2 corner{best->x, shelf.y};
    best->x += w;
    best->width -= w;
    // Spans of zero width are never kept, so a full shelf has an empty list.
    if (best->width == 0) shelf.free.erase(best);
    return corner;
}

std::optional<glm::ivec2> ShelfPacker::allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > width || h > height) return std::nullopt;

    // The best-fitting shelf that wastes little height, else a new shelf, else any shelf tall enough.
    Shelf* snug = nullptr;
    for (Shelf& shelf : shelves) {
        // With half the height as the limit, a shelf of 20 takes a height of 10 (10 wasted) but
        // not 9 (11 wasted).
        bool fits = shelf.height >= h && float(shelf.height - h) <= acceptableWaste * float(shelf.height);
        if (fits && (!snug || shelf.height < snug->height)) {
            if (std::any_of(shelf.free.begin(), shelf.free.end(), [w](const Span& s) { return s.width >= w; })) {
                snug = &shelf;
            }
        }
    }
    if (snug) return takeFrom(*snug, w);

    if (top() + h <= height) {
        shelves.push_back({top(), h, {{0, width}}});
        return takeFrom(shelves.back(), w);
    }
    // The page has no height left for a new shelf, so wasting height now beats failing.
    for (Shelf& shelf : shelves) {
        if (shelf.height >= h) {
            if (auto corner = takeFrom(shelf, w)) return corner;
        }
    }
    return std::nullopt;
}

void ShelfPacker::free(glm::ivec2 corner, int w, int /*h*/) {
    // Shelves are at least 1 high, so y alone identifies one.
    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.y == corner.y; });
    if (shelf == shelves.end()) return;
    auto& spans = shelf->free;
    auto next = std::lower_bound(spans.begin(), spans.end(), corner.x, [](const Span& s, int x) { return s.x < x; });
    next = spans.insert(next, {corner.x, w});
    // Merge with the right neighbour, then the left.
    if (next + 1 != spans.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        spans.erase(next + 1);
    }
    if (next != spans.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        spans.erase(next);
    }
    takeDownEmptyTopShelves();
}

void ShelfPacker::takeDownEmptyTopShelves() {
    while (!shelves.empty()) {
        const Shelf& last = shelves.back();
        // This test depends on free having merged touching spans: two halves side by side would
        // not count as empty. An empty shelf below a used one stays, since removing it would leave
        // a gap in the stack.
        bool empty = last.free.size() == 1 && last.free[0].x == 0 && last.free[0].width == width;
        if (!empty) break;
        shelves.pop_back();
    }
}

}  // namespace ka
