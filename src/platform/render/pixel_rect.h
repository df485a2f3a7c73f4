#pragma once
// Rectangles of pixels and of texture coordinates, both with the origin at the bottom left.
#include <algorithm>

#include <glm/vec2.hpp>

namespace ka {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int top() const { return y + height; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;

    /// The smallest rectangle holding both; an empty side is ignored.
    static PixelRect united(const PixelRect& a, const PixelRect& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
        return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
    }
};

struct UvRect {
    glm::vec2 min{0};
    glm::vec2 max{1};

    /// The part from `from` to `to`, given as fractions of this rectangle's width and height.
    UvRect part(glm::vec2 from, glm::vec2 to) const {
        const glm::vec2 span = max - min;
        return {min + span * from, min + span * to};
    }
    /// The point at `fraction` of this rectangle's width and height.
    glm::vec2 at(glm::vec2 fraction) const { return min + (max - min) * fraction; }
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

}  // namespace ka
