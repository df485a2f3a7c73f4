/*
 * Works out where sprites lie and how camera views map to the world, and keeps both kinds of
 * component in the draw registry while they are enabled. A sprite's rectangle is found in object
 * space first and then put through the object's transform. Camera conversions go through viewport
 * fractions, built on the target's pixel size, its aspect and the half extents, so a change to one
 * of those reaches them all. Camera::main() searches the current scene's registry.
 */
#include "platform/render/sprite_renderer.h"

#include <tuple>
#include <utility>

#include "platform/core/math.h"
#include "platform/render/draw_registry.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

constexpr const char* mainCameraTag = "MainCamera";

// Where the pivot sits within the picture, as fractions of its width and height.
glm::vec2 pivotFraction(const Sprite& sprite) {
    // A pivot 8 pixels into a 32-pixel width gives 0.25. An empty side gives 0 instead of a
    // division by zero.
    return {sprite.rect.z > 0 ? sprite.pivot.x / float(sprite.rect.z) : 0.0f,
            sprite.rect.w > 0 ? sprite.pivot.y / float(sprite.rect.w) : 0.0f};
}

}  // namespace

// ---- SpriteRenderer -------------------------------------------------------------------------------------------------

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size)
        .field("material", &SpriteRenderer::material)
        .field("maskInteraction", &SpriteRenderer::maskInteraction);
}

void SpriteRenderer::onEnable() {
    // The age is taken once and survives disabling, so switching a sprite off and on does not lift
    // it above its equals.
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    DrawRegistry::add(*this);
}

void SpriteRenderer::onDisable() { DrawRegistry::remove(*this); }

glm::vec4 SpriteRenderer::localRect() const {
    if (!sprite) return glm::vec4(0);
    glm::vec2 min = sprite->bottomLeft(), extent = sprite->size();
    if (drawMode == SpriteDrawMode::Tiled) {
        // A negative size counts as zero, which leaves an empty rectangle that appendSpriteQuads()
        // skips.
        extent = glm::max(size, glm::vec2(0));
        min = -pivotFraction(*sprite) * extent;
    }
    glm::vec2 max = min + extent;
    // Flipping mirrors about the pivot, which is the origin here: -1 to 3 becomes -3 to 1, still
    // with min below max. The pair holds copies of both values, so writing min.x does not spoil
    // the new max.x. appendSpriteQuads() undoes this same mirroring to find the unflipped
    // rectangle, so the two must change together.
    if (flipX) std::tie(min.x, max.x) = std::pair(-max.x, -min.x);
    if (flipY) std::tie(min.y, max.y) = std::pair(-max.y, -min.y);
    return {min, max};
}

std::array<glm::vec2, 4> SpriteRenderer::worldCorners() const {
    const glm::vec4 r = localRect();
    const Object& o = object();
    return {o.transformPoint({r.x, r.y}), o.transformPoint({r.z, r.y}), o.transformPoint({r.z, r.w}),
            o.transformPoint({r.x, r.w})};
}

// ---- Camera ---------------------------------------------------------------------------------------------------------

glm::ivec2 Camera::screenSize{1280, 720};

void Camera::describe(Describe<Camera>& d) {
    d.field("size", &Camera::size)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture);
}

void Camera::onEnable() {
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    DrawRegistry::add(*this);
}

void Camera::onDisable() { DrawRegistry::remove(*this); }

Camera* Camera::main() {
    const Scene* scene = Scene::current();
    const DrawRegistry* registry = scene ? DrawRegistry::find(*scene) : nullptr;
    if (!registry) return nullptr;
    Camera *tagged = nullptr, *any = nullptr;
    // One pass keeps the oldest camera of all and the oldest tagged one. With an untagged camera
    // of age 3 and a tagged one of age 5, the tagged one wins; without the tag, age 3 does. Ages
    // outlast disabling, so a camera enabled again gets back its old rank.
    for (const Ref<Camera>& r : registry->cameras()) {
        Camera* c = registry->resolve(r);
        if (!c) continue;
        auto older = [&](Camera* best) { return !best || c->age_ < best->age_; };
        if (older(any)) any = c;
        if (c->object().hasTag(mainCameraTag) && older(tagged)) tagged = c;
    }
    return tagged ? tagged : any;
}

glm::ivec2 Camera::pixelSize() const {
    // A target texture sets the size, so screen points for such a camera are pixels of that
    // texture and not of the window.
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return screenSize;
}

float Camera::aspect() const {
    const glm::ivec2 pixels = pixelSize();
    // An empty target counts as square, which avoids dividing by zero. At 1280 by 720 the aspect
    // is about 1.78, so a size of 5 sees about 8.89 units to each side.
    return pixels.x > 0 && pixels.y > 0 ? float(pixels.x) / float(pixels.y) : 1.0f;
}

glm::vec2 Camera::halfExtents() const { return {size * aspect(), size}; }

glm::vec2 Camera::worldToViewport(glm::vec2 world) const {
    // Turning by the opposite angle undoes the camera's rotation, so the offset lies along the
    // view's own axes. The right edge, local.x = half.x, then maps to 0.5 + 0.5 = 1. Points
    // outside the view are not clamped and fall outside 0 to 1.
    const glm::vec2 local = rotateDeg(world - object().position2(), -object().angle());
    const glm::vec2 half = halfExtents();
    return {safeDivide(local.x, 2 * half.x) + 0.5f, safeDivide(local.y, 2 * half.y) + 0.5f};
}

glm::vec2 Camera::viewportToWorld(glm::vec2 viewport) const {
    // The steps of worldToViewport() in reverse: scale along the view's axes first, then rotate,
    // then move to the camera.
    const glm::vec2 local = (viewport - 0.5f) * 2.0f * halfExtents();
    return object().position2() + rotateDeg(local, object().angle());
}

glm::vec2 Camera::worldToScreen(glm::vec2 world) const { return worldToViewport(world) * glm::vec2(pixelSize()); }

glm::vec2 Camera::screenToWorld(glm::vec2 screen) const {
    const glm::vec2 pixels = pixelSize();
    return viewportToWorld({safeDivide(screen.x, pixels.x), safeDivide(screen.y, pixels.y)});
}

glm::vec4 Camera::worldRect() const {
    const glm::vec2 centre = object().position2(), half = halfExtents();
    return {centre - half, centre + half};
}

void registerRenderComponents(ComponentTypes& types) {
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<Camera>("Camera");
    types.add<LineRenderer>("LineRenderer");
    types.add<SpriteMask>("SpriteMask");
    types.add<SortingGroup>("SortingGroup");
    types.add<Light>("Light");
    types.add<PostProcessVolume>("PostProcessVolume");
    types.add<ShapeRenderer>("ShapeRenderer");
}

}  // namespace ka
