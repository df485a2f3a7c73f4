#pragma once
// Turning a sprite renderer into quads.
#include <vector>

#include "platform/render/pixel_rect.h"
#include "platform/render/sprite_vertex.h"

namespace ka {

class SpriteRenderer;

/// What the renderer found out about a sprite before building it: where its picture and mask lie in their atlas
/// pages, and what every one of its quads carries.
struct SpriteLook {
    UvRect picture;  // the sprite's rectangle, outer edges
    UvRect mask;
    Rgba8 tint{255, 255, 255, 255};
    MaterialParameters material;
};

/// The most quads one tiled sprite makes; a tiny picture over a huge area repeats at a coarser step instead.
constexpr int maxTilesPerSprite = 16384;

/// Appends the quads of a renderer at its object's pose (scale, mirroring and rotation included): one for a simple
/// sprite; for a tiled one, one per repeat of the picture from the area's bottom left, the last column and row cut
/// short. Neighbouring tiles share their corners exactly, so that no seam can open between them. Nothing without a
/// sprite.
void appendSpriteQuads(const SpriteRenderer& renderer, const SpriteLook& look, std::vector<Quad>& out);

}  // namespace ka
