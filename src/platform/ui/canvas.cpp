/*
 * Keeps a canvas registered with UiSystem while it is enabled and works out how its units map to
 * screen pixels. In Screen mode, fit resizes and rescales the object for a given screen, using
 * scaleFactorFor, so world units already are pixels and toScreen is the identity. In World mode
 * fit does nothing and toScreen follows the main camera.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_system.h"

namespace ka {

namespace {
uint64_t nextCanvasAge = 1;
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("mode", &Canvas::mode);
    d.field("referenceResolution", &Canvas::referenceResolution);
    d.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    d.field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::awake() {
    if (!get<Rect>()) object().add<Rect>();
}

void Canvas::onEnable() {
    // A fresh number on each enable: a canvas that is disabled and enabled again counts as the
    // newest among equals.
    age_ = nextCanvasAge++;
    UiSystem::add(*this);
}

void Canvas::onDisable() { UiSystem::remove(*this); }

// Blends in log2 so that doubling one side and halving the other cancel out. With a 1280x720
// reference, a 2560x720 screen and a match of 0.5, the logs are 1 and 0, the blend is 0.5 and the
// scale is about 1.41.
float Canvas::scaleFactorFor(glm::ivec2 screen) const {
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1));
    const float byWidth = std::log2(std::max(1, screen.x) / reference.x);
    const float byHeight = std::log2(std::max(1, screen.y) / reference.y);
    const float blend = clamp01(matchWidthOrHeight);
    return std::exp2(byWidth + (byHeight - byWidth) * blend);
}

void Canvas::fit(glm::ivec2 screen) {
    if (mode != CanvasMode::Screen) return;
    const float scale = scaleFactorFor(screen);
    Object& o = object();
    if (o.localScale() != glm::vec3(scale, scale, 1)) o.setLocalScale({scale, scale, 1});
    if (o.localAngle() != 0) o.setLocalAngle(0);
    auto rect = get<Rect>();
    if (!rect) return;
    rect->setAnchors({0, 0}, {0, 0});
    rect->setPivot({0, 0});
    // Size times scale gives back the screen: 2560x1440 at scale 2 is a 1280x720 rectangle.
    rect->setSizeDelta(glm::vec2(screen) / scale);
    if (!o.parentPtr()) {
        rect->setAnchoredPosition({0, 0});
        return;
    }
    // A screen canvas under another object (the main camera) still lies over the screen, wherever its parent goes.
    const glm::vec3 p = o.position();
    if (p.x != 0 || p.y != 0) o.setPosition(glm::vec3(0, 0, p.z));
    if (o.angle() != 0) o.setAngle(0);
}

glm::mat3 Canvas::toScreen() const {
    if (mode == CanvasMode::Screen) return glm::mat3(1);
    const Camera* camera = Camera::main();
    if (!camera) return glm::mat3(1);
    // Projecting the origin and both unit points gives the columns of the matrix. If they land on
    // (640, 360), (740, 360) and (640, 460), world (2, 1) maps to (840, 460).
    const glm::vec2 origin = camera->worldToScreen({0, 0});
    const glm::vec2 x = camera->worldToScreen({1, 0}) - origin;
    const glm::vec2 y = camera->worldToScreen({0, 1}) - origin;
    return glm::mat3(glm::vec3(x, 0), glm::vec3(y, 0), glm::vec3(origin, 1));
}

}  // namespace ka
