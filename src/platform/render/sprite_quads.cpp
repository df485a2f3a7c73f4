#include "platform/render/sprite_quads.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

// A repeat count a hair short of a whole number is that number, not one more sliver of a tile.
constexpr float wholeTileTolerance = 1e-4f;

// Edges of the repeats along one axis: min, min + step, ..., max.
std::vector<float> tileEdges(float min, float max, float step, int count) {
    std::vector<float> edges;
    edges.reserve(size_t(count) + 1);
    for (int i = 0; i < count; ++i) edges.push_back(min + float(i) * step);
    edges.push_back(max);
    return edges;
}

int repeats(float extent, float step) { return std::max(1, int(std::ceil(extent / step - wholeTileTolerance))); }

}  // namespace

void appendSpriteQuads(const SpriteRenderer& renderer, const SpriteLook& look, std::vector<Quad>& out) {
    if (!renderer.sprite) return;
    // Work in the picture's own orientation, then mirror each corner by the flips.
    glm::vec4 rect = renderer.localRect();
    if (renderer.flipX) rect = {-rect.z, rect.y, -rect.x, rect.w};
    if (renderer.flipY) rect = {rect.x, -rect.w, rect.z, -rect.y};
    const glm::vec2 min(rect.x, rect.y), max(rect.z, rect.w);
    if (!(max.x > min.x && max.y > min.y)) return;

    const glm::vec2 mirror(renderer.flipX ? -1.0f : 1.0f, renderer.flipY ? -1.0f : 1.0f);
    const Object& object = renderer.object();
    auto place = [&](glm::vec2 local) { return object.transformPoint(local * mirror); };

    glm::vec2 step = max - min;
    int columns = 1, rows = 1;
    if (renderer.drawMode == SpriteDrawMode::Tiled) {
        step = renderer.sprite->size();
        if (!(step.x > 0 && step.y > 0)) return;
        columns = repeats(max.x - min.x, step.x);
        rows = repeats(max.y - min.y, step.y);
        while (int64_t(columns) * rows > maxTilesPerSprite) {
            step *= 2.0f;
            columns = repeats(max.x - min.x, step.x);
            rows = repeats(max.y - min.y, step.y);
        }
    }
    const std::vector<float> xs = tileEdges(min.x, max.x, step.x, columns);
    const std::vector<float> ys = tileEdges(min.y, max.y, step.y, rows);

    // Corner positions are computed once per grid point, so neighbours get bit-identical shared edges.
    std::vector<glm::vec2> grid;
    grid.reserve(xs.size() * ys.size());
    for (float y : ys)
        for (float x : xs) grid.push_back(place({x, y}));
    auto at = [&](int column, int row) { return grid[size_t(row) * xs.size() + size_t(column)]; };

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const glm::vec2 fill((xs[size_t(column) + 1] - xs[size_t(column)]) / step.x,
                                 (ys[size_t(row) + 1] - ys[size_t(row)]) / step.y);
            Quad quad;
            quad.corners = {at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1)};
            quad.uv = look.picture.part(glm::vec2(0), fill);
            quad.maskUv = look.mask.part(glm::vec2(0), fill);
            quad.tint = look.tint;
            quad.material = look.material;
            out.push_back(quad);
        }
    }
}

}  // namespace ka
