#include "platform/render/draw_registry.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

// Keyed by address only while a scene has enabled drawables: an empty registry is erased, so a later scene at the
// same address starts afresh.
std::map<const Scene*, std::unique_ptr<DrawRegistry>>& registries() {
    static std::map<const Scene*, std::unique_ptr<DrawRegistry>> all;
    return all;
}

}  // namespace

// Each component remembers its place in the list, so that leaving it costs the same however many there are.
template <class T>
void DrawRegistry::addTo(std::vector<Ref<T>>& list, T& component) {
    if (component.drawSlot_ >= 0) return;
    component.drawSlot_ = int(list.size());
    list.push_back(component.template ref<T>());
}

template <class T>
void DrawRegistry::removeFrom(std::vector<Ref<T>>& list, T& component) {
    const int slot = component.drawSlot_;
    if (slot < 0 || slot >= int(list.size())) return;
    component.drawSlot_ = -1;
    list[size_t(slot)] = list.back();  // order is not kept: the renderer sorts
    list.pop_back();
    if (slot < int(list.size())) {
        Ref<T> moved = list[size_t(slot)];
        if (auto* c = static_cast<T*>(scene_->componentAt(moved.rawIndex(), moved.rawGeneration())))
            c->drawSlot_ = slot;
    }
}

DrawRegistry* DrawRegistry::find(const Scene& scene) {
    auto it = registries().find(&scene);
    return it == registries().end() ? nullptr : it->second.get();
}

DrawRegistry& DrawRegistry::of(Scene& scene) {
    std::unique_ptr<DrawRegistry>& slot = registries()[&scene];
    if (!slot) slot.reset(new DrawRegistry(scene));
    return *slot;
}

void DrawRegistry::dropIfEmpty(const Scene& scene) {
    auto it = registries().find(&scene);
    if (it != registries().end() && it->second->sprites_.empty() && it->second->cameras_.empty() &&
        it->second->shapes_.empty())
        registries().erase(it);
}

void DrawRegistry::add(SpriteRenderer& renderer) {
    DrawRegistry& r = of(renderer.scene());
    r.addTo(r.sprites_, renderer);
}

void DrawRegistry::add(Camera& camera) {
    DrawRegistry& r = of(camera.scene());
    r.addTo(r.cameras_, camera);
}

void DrawRegistry::remove(SpriteRenderer& renderer) {
    if (DrawRegistry* r = find(renderer.scene())) r->removeFrom(r->sprites_, renderer);
    dropIfEmpty(renderer.scene());
}

void DrawRegistry::remove(Camera& camera) {
    if (DrawRegistry* r = find(camera.scene())) r->removeFrom(r->cameras_, camera);
    dropIfEmpty(camera.scene());
}

void DrawRegistry::add(ShapeRenderer& renderer) {
    DrawRegistry& r = of(renderer.scene());
    r.addTo(r.shapes_, renderer);
}

void DrawRegistry::remove(ShapeRenderer& renderer) {
    if (DrawRegistry* r = find(renderer.scene())) r->removeFrom(r->shapes_, renderer);
    dropIfEmpty(renderer.scene());
}

ShapeRenderer* DrawRegistry::resolve(Ref<ShapeRenderer> r) const {
    return static_cast<ShapeRenderer*>(scene_->componentAt(r.rawIndex(), r.rawGeneration()));
}

SpriteRenderer* DrawRegistry::resolve(Ref<SpriteRenderer> r) const {
    return static_cast<SpriteRenderer*>(scene_->componentAt(r.rawIndex(), r.rawGeneration()));
}

Camera* DrawRegistry::resolve(Ref<Camera> r) const {
    return static_cast<Camera*>(scene_->componentAt(r.rawIndex(), r.rawGeneration()));
}

uint64_t DrawRegistry::nextAge() {
    static uint64_t age = 0;
    return ++age;
}

}  // namespace ka
