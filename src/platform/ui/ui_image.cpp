/*
 * Draws a control's rectangle as coloured quads in one of four ways. paint() tests them in order:
 * a rounded panel when there is a radius and no sprite, a nine-part sprite, a repeated sprite, and
 * last a single quad with or without a picture. Corners go through the object's transform, and the
 * painter gets a snap flag that is set when the object stands upright on screen.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/scene/object.h"
#include "platform/ui/rect.h"
#include "platform/ui/rounded_rect.h"
#include "platform/ui/ui_painter.h"

namespace ka {

namespace {

// Turns the sprite's texel rectangle into fractions of its texture: (64, 0, 32, 32) in a 128 by
// 128 texture gives (0.5, 0) to (0.75, 0.25).
UvRect spriteUv(const Sprite& sprite) {
    if (!sprite.texture) return {};
    const glm::vec2 size(sprite.texture->width(), sprite.texture->height());
    return {glm::vec2(sprite.rect.x, sprite.rect.y) / size,
            glm::vec2(sprite.rect.x + sprite.rect.z, sprite.rect.y + sprite.rect.w) / size};
}

}  // namespace

void UiImage::describe(Describe<UiImage>& d) {
    describeGraphic(d);
    d.field("sprite", &UiImage::sprite);
    d.field("type", &UiImage::type);
    d.field("border", &UiImage::border);
    d.field("cornerRadius", &UiImage::cornerRadius);
    d.field("pixelsPerUnit", &UiImage::pixelsPerUnit);
    d.field("tiling", &UiImage::tiling);
}

void UiImage::paint(UiPainter& painter) const {
    auto rect = get<Rect>();
    if (!rect) return;
    const Object& o = object();
    const bool snap = painter.upright(o);
    const float screenPerUnit = painter.pixelsPerUnit(o);
    if (!sprite && cornerRadius > 0 && screenPerUnit > 0) {
        // Rounding the radius in screen pixels and dividing back gives a border a whole number of
        // pixels wide: 8 units at 1.3 pixels a unit is 10.4, so 10 pixels, or about 7.69 units.
        const int radius = std::max(1, int(std::lround(cornerRadius * screenPerUnit)));
        const auto rounded = roundedRectSprite(radius);
        paintSliced(painter, *rounded, glm::vec4(float(radius) / screenPerUnit), snap);
        return;
    }
    if (sprite && type == ImageType::Sliced) {
        paintSliced(painter, *sprite, border / std::max(pixelsPerUnit, 1e-6f), snap);
        return;
    }
    // A sliced sprite has returned by now, so tiling has no effect on it.
    if (sprite && tiling != glm::vec2(1)) {
        paintTiled(painter, snap);
        return;
    }
    const Rect::Box box = rect->localBox();
    const std::array<glm::vec2, 4> corners = {o.transformPoint(box.min), o.transformPoint({box.max.x, box.min.y}),
                                              o.transformPoint(box.max), o.transformPoint({box.min.x, box.max.y})};
    painter.quad(sprite ? sprite->texture : nullptr, sprite ? spriteUv(*sprite) : UvRect{}, corners, drawnColour(),
                 snap);
}

// One quad a tile, the tiles at the top and right cut short, so that a picture from an atlas repeats as well as
// a picture of its own.
void UiImage::paintTiled(UiPainter& painter, bool snap) const {
    constexpr float mostTiles = 64;  // a side; a larger tiling is drawn at this many
    // The lower bound keeps the division below away from zero.
    const glm::vec2 count = glm::clamp(tiling, glm::vec2(1 / mostTiles), glm::vec2(mostTiles));
    const Rect::Box box = get<Rect>()->localBox();
    const glm::vec2 tile = box.size() / count;
    const UvRect uv = spriteUv(*sprite);
    const Object& o = object();
    const glm::vec4 colour = drawnColour();
    for (float y = 0; y < count.y; ++y)
        for (float x = 0; x < count.x; ++x) {
            // The share of this tile that is left: with a tiling of 2.5 over 100 units, tiles are
            // 40 wide and the third has part 0.5, so it is 20 wide and shows the left half of the
            // picture.
            const glm::vec2 part = glm::min(count - glm::vec2(x, y), glm::vec2(1));
            const glm::vec2 min = box.min + tile * glm::vec2(x, y);
            const glm::vec2 max = min + tile * part;
            const std::array<glm::vec2, 4> corners = {o.transformPoint(min), o.transformPoint({max.x, min.y}),
                                                      o.transformPoint(max), o.transformPoint({min.x, max.y})};
            painter.quad(sprite->texture, uv.part(glm::vec2(0), part), corners, colour, snap);
        }
}

// Borders are given in canvas units (left, bottom, right, top); a rectangle smaller than its borders shrinks them
// in proportion.
void UiImage::paintSliced(UiPainter& painter, const Sprite& picture, glm::vec4 borderUnits, bool snap) const {
    const Rect::Box box = get<Rect>()->localBox();
    const glm::vec2 size = box.size();
    glm::vec2 lowBorder(borderUnits.x, borderUnits.y), highBorder(borderUnits.z, borderUnits.w);
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lowBorder[axis] + highBorder[axis];
        // Borders of 30 and 10 on a side of 20 become 15 and 5, so the inner cuts meet rather than
        // cross.
        if (total > size[axis] && total > 0) {
            lowBorder[axis] *= size[axis] / total;
            highBorder[axis] *= size[axis] / total;
        }
    }
    const float xs[4] = {box.min.x, box.min.x + lowBorder.x, box.max.x - highBorder.x, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + lowBorder.y, box.max.y - highBorder.y, box.max.y};

    const UvRect uv = spriteUv(picture);
    const glm::vec2 texels(picture.rect.z, picture.rect.w);
    // Without a sprite the picture is the generated one, whose borders come from its own width: 22
    // texels give 10 a side and leave 2 for the middle.
    const glm::vec4 borderTexels =
        (picture.pixelsPerUnit == 1 && !sprite) ? glm::vec4(float(picture.rect.z - 2) / 2) : border;
    const float us[4] = {0, borderTexels.x / texels.x, 1 - borderTexels.z / texels.x, 1};
    const float vs[4] = {0, borderTexels.y / texels.y, 1 - borderTexels.w / texels.y, 1};

    const Object& o = object();
    const glm::vec4 colour = drawnColour();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Parts without width or height are left out, such as an edge whose border is 0 or a
            // middle the borders have squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const std::array<glm::vec2, 4> corners = {
                o.transformPoint({xs[i], ys[j]}), o.transformPoint({xs[i + 1], ys[j]}),
                o.transformPoint({xs[i + 1], ys[j + 1]}), o.transformPoint({xs[i], ys[j + 1]})};
            painter.quad(picture.texture, uv.part({us[i], vs[j]}, {us[i + 1], vs[j + 1]}), corners, colour, snap);
        }
}

}  // namespace ka
