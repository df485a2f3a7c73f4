#pragma once
// Places rectangles on one atlas page.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace ka {

/// A shelf packer for a page of fixed size: rectangles sit in rows ("shelves") stacked from the bottom, each row
/// as tall as the first rectangle that opened it. Freed space returns to its shelf and is merged with neighbours;
/// empty shelves at the top are taken down, so a page that is emptied is as good as new. Sizes given here already
/// include any padding the caller wants.
class ShelfPacker {
public:
    ShelfPacker(int width, int height);

    /// The bottom-left corner of a free w x h area, or nothing when the page has no room.
    std::optional<glm::ivec2> allocate(int w, int h);
    /// Gives back an area returned by allocate, with the same size.
    void free(glm::ivec2 corner, int w, int h);

    bool empty() const { return shelves.empty(); }

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // sorted by x, never touching
    };

    // A shelf may hold rectangles this much shorter than itself before a new shelf is preferred.
    static constexpr float acceptableWaste = 0.5f;

    std::optional<glm::ivec2> takeFrom(Shelf& shelf, int w);
    void takeDownEmptyTopShelves();
    int top() const { return shelves.empty() ? 0 : shelves.back().y + shelves.back().height; }

    int width, height;
    std::vector<Shelf> shelves;  // bottom to top
};

}  // namespace ka
