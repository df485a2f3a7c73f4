/*
 * Creates decals, keeps the scene-wide list of them and takes them away again. AddDecal() checks
 * the target, clears decals close to the spot, makes the new one, lists it and then either hands
 * it to the target's Properties or masks a plain target itself. RemoveDecal() fades a decal and
 * KillDecal() destroys it at once, both dropping its list entry first. Listed objects may die by
 * other means, so entries are tested with alive() before use.
 */
#include "world/decal_manager.h"

#include "platform/render/shape_renderer.h"

#include <algorithm>

#include "interface/settings_data.h"
#include "platform/core/random.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/decal_destroyer.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {

bool alive(const Ref<Object>& o) { return o && !o->dying(); }

float distanceTo(const Object& decal, glm::vec2 position) { return glm::distance(decal.position2(), position); }

}  // namespace

void DecalManager::describe(Describe<DecalManager>& d) {
    d.field("decalGameObjects", &DecalManager::decalGameObjects);
    d.field("defaultGameObject", &DecalManager::defaultGameObject);
    d.field("decals", &DecalManager::decals);
    d.method("AddDecal", &DecalManager::AddDecal);
    d.method("RemoveDecal", &DecalManager::RemoveDecal);
    d.method("KillDecal", &DecalManager::KillDecal);
    d.method("KillDecals", &DecalManager::KillDecals);
}

int DecalManager::decalsLimit() {
    // Looked up on each call, so a changed limit applies from the next decal on.
    const SettingsData* settings = GlobalSetting::settings.get();
    return settings ? int(settings->DecalsLimit) : defaultDecalsLimit;
}

void DecalManager::AddDecal(Ref<Object> objectToPaint, int index, glm::vec3 position, glm::vec3 scale,
                            glm::vec4 color) {
    Object* target = objectToPaint.get();
    if (!target || target->dying() || target->hasTag(bulletTag)) return;
    if (!target->get<SpriteRenderer>() && !target->get<ShapeRenderer>()) return;
    // A kind without pictures is refused here because the code below takes its first and a random
    // picture without checking again.
    if (index < 0 || index >= int(decals.size()) || decals[size_t(index)].sprites.empty() || !defaultGameObject) return;
    Ref<Properties> properties = target->get<Properties>();
    // Objects with Properties do their own search for close decals; for plain ones the children
    // are searched here.
    if (properties) {
        if (properties->ignoreDecals) return;
        properties->CheckCloseDecals(position);
    } else {
        killCloseDecalsOfPlainObject(*target, index, glm::vec2(position));
    }

    const auto& sprites = decals[size_t(index)].sprites;
    Object& decal = scene().instantiate(defaultGameObject, position, random().range(0.0f, fullTurn));
    decal.setLocalScale(scale == glm::vec3(0) ? glm::vec3(1) : scale);
    if (auto renderer = decal.get<SpriteRenderer>())
        renderer->sprite = sprites[size_t(random().range(0, int(sprites.size())))];
    if (auto destroyer = decal.get<DecalDestroyer>()) destroyer->setColor(color);

    decalGameObjects.push_back(decal.ref());
    keepWithinSceneLimit();

    if (properties) {
        properties->Paint(decal.ref());
    } else {
        maskPlainObject(*target);
        // Replaces the random turn given at creation, which is only of use on the Properties path.
        decal.setAngle(0);
    }
    decal.setParent(objectToPaint, true);
}

void DecalManager::keepWithinSceneLimit() {
    if (int(decalGameObjects.size()) <= decalsLimit()) return;
    // A copy, because a reference to the front element would name the next decal after the erase.
    const Ref<Object> oldest = decalGameObjects.front();
    decalGameObjects.erase(decalGameObjects.begin());
    if (!alive(oldest)) return;
    // The entry is already gone while the decal still fades, so fading decals do not count towards
    // the limit.
    if (auto destroyer = oldest->get<DecalDestroyer>()) destroyer->DestroyDecal();
}

void DecalManager::killCloseDecalsOfPlainObject(const Object& target, int index, glm::vec2 position) {
    // Of the close decals the first stays; later ones go when they are at least as fine as the kind's first picture.
    const float finePixels = decals[size_t(index)].sprites.front()->pixelsPerUnit;
    // First means first in child order, not nearest to the new spot.
    bool firstSeen = false;
    for (const Ref<Object>& child : target.children()) {
        if (!alive(child) || !child->hasTag(decalTag) || distanceTo(*child, position) >= closeDistance) continue;
        if (!firstSeen) {
            firstSeen = true;
            continue;
        }
        auto renderer = child->get<SpriteRenderer>();
        // If the kind's first picture has 100 pixels per unit, later close decals at 100 or 200
        // are killed and one at 50 stays.
        if (renderer && renderer->sprite && renderer->sprite->pixelsPerUnit >= finePixels) KillDecal(child);
    }
}

void DecalManager::maskPlainObject(Object& target) {
    if (auto renderer = target.get<SpriteRenderer>()) {
        // Mask and group are added only where missing, so further decals on the same target reuse
        // them. The group takes the renderer's own sorting order.
        if (!target.get<SpriteMask>()) target.add<SpriteMask>().sprite = renderer->sprite;
        if (!target.get<SortingGroup>()) target.add<SortingGroup>().sortingOrder = renderer->sortingOrder;
        return;
    }
    // Map ground: the marks keep to the ground's own outline.
    auto shape = target.get<ShapeRenderer>();
    if (!shape) return;
    if (!target.get<SpriteMask>()) target.add<SpriteMask>().fromShape = true;
    if (!target.get<SortingGroup>()) target.add<SortingGroup>().sortingOrder = shape->sortingOrder;
}

void DecalManager::RemoveDecal(Ref<Object> decalObject) {
    // The argument is held by value, so it stays valid even if the caller passed an element of
    // this list. An object that is not listed is still faded or destroyed below.
    std::erase(decalGameObjects, decalObject);
    if (!alive(decalObject)) return;
    if (auto destroyer = decalObject->get<DecalDestroyer>()) {
        destroyer->DestroyDecal();
    } else {
        decalObject->destroy();
    }
}

void DecalManager::KillDecal(Ref<Object> decalObject) {
    std::erase(decalGameObjects, decalObject);
    if (alive(decalObject)) decalObject->destroy();
}

void DecalManager::KillDecals() {
    // Destroys directly instead of through KillDecal(), which would erase from the list while this
    // loop walks it.
    for (const Ref<Object>& decal : decalGameObjects)
        if (alive(decal)) decal->destroy();
    decalGameObjects.clear();
}

}  // namespace ka
