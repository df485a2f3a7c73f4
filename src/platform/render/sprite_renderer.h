#pragma once
// Draws a sprite at its object's pose. Order is sorting order, then depth (far first), then age. Tiled sprites repeat
// their picture over `size` world units.
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/content/assets.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };
/// Whether a sprite is cut by the sprite masks: not at all, shown only inside them, or only outside.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1, 1};                // world units at scale 1, for tiled drawing
    std::shared_ptr<Material> material;  // empty: the default sprite material
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    static void describe(Describe<SpriteRenderer>& d);
    void onEnable();
    void onDisable();

    /// The drawn rectangle in the object's own space, flips applied: min x, min y, max x, max y. Simple sprites
    /// span the picture around its pivot; tiled ones span `size`, placed around the pivot in the same proportion.
    /// All zero without a sprite.
    glm::vec4 localRect() const;
    /// The corners of the drawn quad in world space (bottom left, bottom right, top right, top left).
    std::array<glm::vec2, 4> worldCorners() const;
    /// Age order among renderers; later ones draw on top of earlier ones at equal order and depth.
    uint64_t age() const { return age_; }

private:
    friend class DrawRegistry;
    uint64_t age_ = 0;
    int drawSlot_ = -1;  // place in the scene's draw registry while enabled
};

/// An orthographic camera. `size` is half the view's height in world units. A camera with a target texture draws into
/// it (with a transparent background when its colour's alpha is 0) instead of the screen.
class Camera : public Component {
public:
    float size = 5;
    glm::vec4 backgroundColor{0.1f, 0.11f, 0.13f, 1};
    int depth = 0;               // cameras draw in depth order
    uint32_t cullingMask = ~0u;  // layers it sees
    std::shared_ptr<Texture> targetTexture;

    static void describe(Describe<Camera>& d);
    void onEnable();
    void onDisable();

    /// The main camera: the first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    /// Screen pixels from the bottom left of the target (the screen, or the target texture).
    glm::vec2 worldToScreen(glm::vec2 world) const;
    glm::vec2 screenToWorld(glm::vec2 screen) const;
    /// Viewport points: fractions of the target's width and height.
    glm::vec2 worldToViewport(glm::vec2 world) const;
    glm::vec2 viewportToWorld(glm::vec2 viewport) const;
    glm::ivec2 pixelSize() const;
    float aspect() const;
    /// The view's world rectangle: min x, min y, max x, max y (ignoring the camera's angle).
    glm::vec4 worldRect() const;

    /// The size of the screen, set by the host (or the driver) every frame.
    static glm::ivec2 screenSize;

    /// Order among cameras of equal depth, and among candidates for main(): older first.
    uint64_t age() const { return age_; }

private:
    friend class DrawRegistry;
    glm::vec2 halfExtents() const;
    uint64_t age_ = 0;
    int drawSlot_ = -1;
};

class ComponentTypes;
/// Adds the drawing components (SpriteRenderer, Camera, ShapeRenderer, LineRenderer, SpriteMask, SortingGroup, Light,
/// PostProcessVolume) to the list of factories.
void registerRenderComponents(ComponentTypes& types);

}  // namespace ka
