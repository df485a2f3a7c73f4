#pragma once
// How controls put quads on the screen.
#include <array>
#include <memory>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/overlay.h"

namespace ka {

class Object;

/// Turns a canvas's world-space quads into screen quads on the overlay. On a screen canvas, quads that stay upright
/// have their corners snapped to whole pixels, so that edges and text are crisp. While a clip rectangle is set (a
/// RectMask above), upright quads are cut to it with their picture, and turned quads wholly outside it are dropped.
class UiPainter {
public:
    UiPainter(OverlayList& list, const glm::mat3& toScreen);

    glm::vec2 toScreen(glm::vec2 world) const;
    /// Screen pixels per unit of an object's own space (along its x axis).
    float pixelsPerUnit(const Object& object) const;
    /// Whether an object's own axes stay upright on screen (nothing turned).
    bool upright(const Object& object) const;

    /// A quad given by its world corners (counter-clockwise from the bottom left); uv is a part of the texture.
    void quad(const std::shared_ptr<Texture>& texture, UvRect uv, const std::array<glm::vec2, 4>& world,
              glm::vec4 colour, bool snap);
    /// An upright quad already in screen pixels.
    void screenQuad(const std::shared_ptr<Texture>& texture, UvRect uv, glm::vec2 min, glm::vec2 max, glm::vec4 colour);

    /// The screen rectangle (min, max) quads are cut to, or none.
    const std::optional<std::pair<glm::vec2, glm::vec2>>& clip() const { return clip_; }
    void setClip(std::optional<std::pair<glm::vec2, glm::vec2>> clip) { clip_ = clip; }

private:
    OverlayList& list_;
    glm::mat3 toScreen_;
    std::optional<std::pair<glm::vec2, glm::vec2>> clip_;

    void emit(const std::shared_ptr<Texture>& texture, Quad q);
};

Rgba8 rgba8(glm::vec4 colour);

}  // namespace ka
