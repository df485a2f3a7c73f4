#pragma once
// The pixels of a picture being baked, addressed as its author reads them: x to the right, y down from the top row.
//
// A tiling canvas wraps every coordinate, so that a stroke over one edge comes back at the other and the picture
// repeats without a seam; any other canvas ignores what falls outside.
#include <utility>

#include "platform/render/image.h"

namespace ka {

class Canvas {
public:
    Canvas(int width, int height, bool tiles) : image_(width, height), tiles_(tiles) {}

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool tiles() const { return tiles_; }

    /// The pixel at (x, y) from the top left, or nullptr outside a canvas that does not tile.
    Rgba8* pixel(int x, int y) {
        if (tiles_) {
            x = wrap(x, image_.width);
            y = wrap(y, image_.height);
        } else if (!image_.contains(x, y)) {
            return nullptr;
        }
        return &image_.at(x, image_.height - 1 - y);
    }
    const Rgba8* pixel(int x, int y) const { return const_cast<Canvas*>(this)->pixel(x, y); }

    void set(int x, int y, Rgba8 colour) {
        if (Rgba8* p = pixel(x, y)) *p = colour;
    }

    Image take() { return std::move(image_); }

private:
    static int wrap(int value, int period) { return ((value % period) + period) % period; }

    Image image_;
    bool tiles_;
};

}  // namespace ka
