/*
 * Keeps one registry per scene, created by the first component added and erased when its last list
 * empties. Adding appends a handle and stores its position in the component; removing uses that
 * position to swap the last handle into the gap. The stored slot and the list must therefore
 * change together. A pointer from find() must not be kept across a remove, which may destroy the
 * registry.
 */
#include "platform/render/draw_registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <type_traits>

#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

// Keyed by address only while a scene has enabled drawables: an empty registry is erased, so a later scene at the
// same address starts afresh.
std::map<const Scene*, std::unique_ptr<DrawRegistry>>& registries() {
    // A local static is built on first use, so it does not depend on the order in which globals
    // are initialised.
    static std::map<const Scene*, std::unique_ptr<DrawRegistry>> all;
    return all;
}

}  // namespace

template <class T>
std::vector<Ref<T>>& DrawRegistry::list() {
    // One branch survives for each listed type; any other type would reach the end without a
    // return.
    if constexpr (std::is_same_v<T, SpriteRenderer>) return sprites_;
    if constexpr (std::is_same_v<T, Camera>) return cameras_;
    if constexpr (std::is_same_v<T, ShapeRenderer>) return shapes_;
    if constexpr (std::is_same_v<T, LineRenderer>) return lines_;
    if constexpr (std::is_same_v<T, SpriteMask>) return masks_;
    if constexpr (std::is_same_v<T, SortingGroup>) return groups_;
    if constexpr (std::is_same_v<T, Light>) return lights_;
    if constexpr (std::is_same_v<T, PostProcessVolume>) return volumes_;
}

template <class T>
const std::vector<Ref<T>>& DrawRegistry::all() const {
    // The cast is harmless because list() only selects a member, and the result goes out as const.
    return const_cast<DrawRegistry*>(this)->list<T>();
}

// Each component remembers its place in the list, so that leaving it costs the same however many there are.
template <class T>
void DrawRegistry::addTo(std::vector<Ref<T>>& list, T& component) {
    // A slot of -1 means not listed, so adding twice leaves a single entry.
    if (component.drawSlot_ >= 0) return;
    component.drawSlot_ = int(list.size());
    list.push_back(component.template ref<T>());
}

template <class T>
void DrawRegistry::removeFrom(std::vector<Ref<T>>& list, T& component) {
    const int slot = component.drawSlot_;
    if (slot < 0 || slot >= int(list.size())) return;
    component.drawSlot_ = -1;
    // Removing slot 1 from [A, B, C, D] gives [A, D, C], and D's slot must then change from 3 to
    // 1.
    list[size_t(slot)] = list.back();  // order is not kept: the renderer sorts
    list.pop_back();
    // When the removed entry was the last one, nothing moved and no slot needs correcting.
    if (slot < int(list.size())) {
        Ref<T> moved = list[size_t(slot)];
        if (auto* c = static_cast<T*>(scene_->componentAt(moved.rawIndex(), moved.rawGeneration())))
            c->drawSlot_ = slot;
    }
}

template <class T>
void DrawRegistry::add(T& component) {
    DrawRegistry& r = of(component.scene());
    r.addTo(r.list<T>(), component);
}

template <class T>
void DrawRegistry::remove(T& component) {
    if (DrawRegistry* r = find(component.scene())) r->removeFrom(r->list<T>(), component);
    dropIfEmpty(component.scene());
}

// The template bodies are visible only here, so other sources link against these instantiations. A
// new drawable type needs a line below, a vector, a branch in list() and a test in dropIfEmpty().
#define KA_DRAW_REGISTRY_TYPE(T)               \
    template void DrawRegistry::add<T>(T&);    \
    template void DrawRegistry::remove<T>(T&); \
    template const std::vector<Ref<T>>& DrawRegistry::all<T>() const;
KA_DRAW_REGISTRY_TYPE(SpriteRenderer)
KA_DRAW_REGISTRY_TYPE(Camera)
KA_DRAW_REGISTRY_TYPE(ShapeRenderer)
KA_DRAW_REGISTRY_TYPE(LineRenderer)
KA_DRAW_REGISTRY_TYPE(SpriteMask)
KA_DRAW_REGISTRY_TYPE(SortingGroup)
KA_DRAW_REGISTRY_TYPE(Light)
KA_DRAW_REGISTRY_TYPE(PostProcessVolume)
#undef KA_DRAW_REGISTRY_TYPE

DrawRegistry* DrawRegistry::find(const Scene& scene) {
    auto it = registries().find(&scene);
    return it == registries().end() ? nullptr : it->second.get();
}

DrawRegistry& DrawRegistry::of(Scene& scene) {
    std::unique_ptr<DrawRegistry>& slot = registries()[&scene];
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new DrawRegistry(scene));
    return *slot;
}

void DrawRegistry::dropIfEmpty(const Scene& scene) {
    auto it = registries().find(&scene);
    if (it == registries().end()) return;
    const DrawRegistry& r = *it->second;
    // Each list has to be tested: a registry erased with entries left would strand components
    // whose slots still say they are listed.
    if (r.sprites_.empty() && r.cameras_.empty() && r.lines_.empty() && r.masks_.empty() && r.groups_.empty() &&
        r.lights_.empty() && r.volumes_.empty() && r.shapes_.empty())
        registries().erase(it);
}

Component* DrawRegistry::componentAt(uint32_t index, uint32_t generation) const {
    return scene_->componentAt(index, generation);
}

// Counts from 1 across all scenes, which leaves 0 free to mean that no age has been given.
uint64_t DrawRegistry::nextAge() {
    static uint64_t age = 0;
    return ++age;
}

}  // namespace ka
