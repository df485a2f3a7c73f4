#pragma once
// The enabled drawing components and cameras of each scene.
#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Scene;
class Component;
class SpriteRenderer;
class ShapeRenderer;
class Camera;
class LineRenderer;
class SpriteMask;
class SortingGroup;
class Light;
class PostProcessVolume;

/// What a scene has to draw, kept up to date by the components' own onEnable and onDisable, so that drawing never
/// searches the scene. Every enable is paired with a disable before a component is freed (destruction and scene
/// teardown included), so a scene's registry empties itself and is dropped with it. Handles resolve through the
/// registry's own scene, not the current one. Each listed class has an `int drawSlot_` and befriends this class.
class DrawRegistry {
public:
    /// The registry of a scene, or nullptr when nothing in it is enabled for drawing.
    static DrawRegistry* find(const Scene& scene);

    /// For each of SpriteRenderer, Camera, ShapeRenderer, LineRenderer, SpriteMask, SortingGroup, Light and
    /// PostProcessVolume.
    template <class T>
    static void add(T& component);
    template <class T>
    static void remove(T& component);
    /// In no particular order; the renderer sorts what it draws.
    template <class T>
    const std::vector<Ref<T>>& all() const;

    const std::vector<Ref<SpriteRenderer>>& sprites() const { return sprites_; }
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
    const std::vector<Ref<ShapeRenderer>>& shapes() const { return shapes_; }

    template <class T>
    T* resolve(Ref<T> r) const {
        return static_cast<T*>(componentAt(r.rawIndex(), r.rawGeneration()));
    }

    /// A fresh number for each enabled component's draw order: older ones draw first at equal order and depth.
    static uint64_t nextAge();

private:
    explicit DrawRegistry(Scene& scene) : scene_(&scene) {}
    static DrawRegistry& of(Scene& scene);
    static void dropIfEmpty(const Scene& scene);
    Component* componentAt(uint32_t index, uint32_t generation) const;
    template <class T>
    std::vector<Ref<T>>& list();
    template <class T>
    void addTo(std::vector<Ref<T>>& list, T& component);
    template <class T>
    void removeFrom(std::vector<Ref<T>>& list, T& component);

    Scene* scene_;
    std::vector<Ref<SpriteRenderer>> sprites_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<LineRenderer>> lines_;
    std::vector<Ref<SpriteMask>> masks_;
    std::vector<Ref<SortingGroup>> groups_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<PostProcessVolume>> volumes_;
    std::vector<Ref<ShapeRenderer>> shapes_;
};

}  // namespace ka
