#pragma once
// What is drawn over the screen cameras: the interface's pass.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/sprite_vertex.h"
#include "platform/render/texture.h"

namespace ka {

/// One quad over the screen, in screen pixels from the bottom left. Its uv is a part of the texture's own 0..1
/// range; without a texture it is a flat tint.
struct OverlayQuad {
    std::shared_ptr<Texture> texture;
    Quad quad;
};

/// The overlay quads of one frame, in drawing order (later on top). Whoever fills it each frame (the interface)
/// decides the order; the renderer keeps it.
class OverlayList {
public:
    void add(std::shared_ptr<Texture> texture, const Quad& quad) { quads_.push_back({std::move(texture), quad}); }
    void clear() { quads_.clear(); }
    bool empty() const { return quads_.empty(); }
    const std::vector<OverlayQuad>& quads() const { return quads_; }

private:
    std::vector<OverlayQuad> quads_;
};

using OverlayFill = std::function<void(OverlayList&)>;

}  // namespace ka
