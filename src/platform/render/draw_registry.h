#pragma once
// The enabled sprite renderers, shape renderers and cameras of each scene.
#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Scene;
class SpriteRenderer;
class ShapeRenderer;
class Camera;

/// What a scene has to draw, kept up to date by the components' own onEnable and onDisable, so that drawing never
/// searches the scene. Every enable is paired with a disable before a component is freed (destruction and scene
/// teardown included), so a scene's registry empties itself and is dropped with it. Handles resolve through the
/// registry's own scene, not the current one.
class DrawRegistry {
public:
    /// The registry of a scene, or nullptr when nothing in it is enabled for drawing.
    static DrawRegistry* find(const Scene& scene);

    static void add(SpriteRenderer& renderer);
    static void remove(SpriteRenderer& renderer);
    static void add(Camera& camera);
    static void remove(Camera& camera);
    static void add(ShapeRenderer& renderer);
    static void remove(ShapeRenderer& renderer);

    /// In no particular order; the renderer sorts what it draws.
    const std::vector<Ref<SpriteRenderer>>& sprites() const { return sprites_; }
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
    const std::vector<Ref<ShapeRenderer>>& shapes() const { return shapes_; }

    SpriteRenderer* resolve(Ref<SpriteRenderer> r) const;
    Camera* resolve(Ref<Camera> r) const;
    ShapeRenderer* resolve(Ref<ShapeRenderer> r) const;

    /// A fresh number for each enabled component's draw order: older ones draw first at equal order and depth.
    static uint64_t nextAge();

private:
    explicit DrawRegistry(Scene& scene) : scene_(&scene) {}
    static DrawRegistry& of(Scene& scene);
    static void dropIfEmpty(const Scene& scene);
    template <class T>
    void addTo(std::vector<Ref<T>>& list, T& component);
    template <class T>
    void removeFrom(std::vector<Ref<T>>& list, T& component);

    Scene* scene_;
    std::vector<Ref<SpriteRenderer>> sprites_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<ShapeRenderer>> shapes_;
};

}  // namespace ka
