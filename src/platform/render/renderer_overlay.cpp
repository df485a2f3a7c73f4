// The renderer's last pass each frame: the overlay (the interface) in screen pixels, over every screen camera.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/render_target.h"
#include "platform/render/renderer.h"

namespace ka {

void Renderer::gatherOverlay() {
    overlay_.clear();
    overlayDrawables_.clear();
    if (!overlayFill_) return;
    overlayFill_(overlay_);
    // Pictures get their place in the atlas here, so that drawOverlay has just a page and
    // coordinates left to look up.
    for (const OverlayQuad& q : overlay_.quads()) {
        OverlayDrawable drawable;
        drawable.quad = q.quad;
        if (q.texture) {
            const AtlasRegion region = placements_.place(q.texture);
            // A picture that gets no region drops its own quad for this frame; the remaining quads
            // still go through.
            if (!region) continue;
            drawable.page = atlas_.pageOf(region);
            drawable.quad.uv = atlas_.uv(region).part(q.quad.uv.min, q.quad.uv.max);
        } else {
            const UvRect texel = atlas_.uv(white_);
            // Min and max both become the middle of the white region, so the whole quad samples
            // one point, away from whatever borders it on the page.
            const glm::vec2 centre = (texel.min + texel.max) * 0.5f;
            drawable.page = atlas_.pageOf(white_);
            drawable.quad.uv = {centre, centre};
        }
        overlayDrawables_.push_back(drawable);
    }
}

void Renderer::drawOverlay(glm::ivec2 screen, bool firstOnScreen) {
    if (!frame_ || frame_->width() != screen.x || frame_->height() != screen.y)
        frame_ = std::make_unique<RenderTarget>(screen.x, screen.y);
    if (firstOnScreen) {
        frame_->clear(glm::vec4(0, 0, 0, 1));
    } else {
        // Binding without a clear keeps what the cameras have already drawn beneath the overlay.
        frame_->bind();
    }
    const ShaderProgram& shader = shaders_.at("sprite");
    // One unit is one pixel, with the origin at the bottom left and y upwards.
    batch_.begin(glm::ortho(0.0f, float(screen.x), 0.0f, float(screen.y)));
    for (const OverlayDrawable& d : overlayDrawables_) batch_.draw(shader, pageTextures_.texture(d.page), d.quad);
    batch_.end();
}

}  // namespace ka
