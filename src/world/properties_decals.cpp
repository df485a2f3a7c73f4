// Object state: the decals painted on this object, the silhouette that clips them, and the object's own limit.
#include <algorithm>

#include "platform/render/sprite_mask.h"
#include "platform/scene/object.h"
#include "world/decal_destroyer.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr int decalsPerObject = 10;  // a new decal pushes the oldest out beyond this many

// A handle can still lead to an object that is already being destroyed, so a non-empty handle
// alone is not enough.
bool alive(const Ref<Object>& o) { return o && !o->dying(); }

// Counts direct children only. Dying ones can still be listed under the parent, and counting them
// would push a living decal out too early.
int decalChildren(const Object& object) {
    int n = 0;
    for (const Object* child : object.childPtrs())
        if (!child->dying() && child->hasTag(DecalManager::decalTag)) ++n;
    return n;
}
}  // namespace

// A null decal is accepted: it prepares the mask and the sorting group, then stops.
void Properties::Paint(Ref<Object> localDecal) {
    if (!wasPainted) {
        Ref<SpriteMask> mask = spriteMask.as<SpriteMask>();
        if (!mask) {
            SpriteMask& added = object().add<SpriteMask>();
            // The silhouette is decalMask when set, else the object's own sprite, else none.
            added.sprite = decalMask ? decalMask : (spriteRenderer ? spriteRenderer->sprite : nullptr);
            mask = added.ref<SpriteMask>();
            spriteMask = mask;
        }
        Ref<SortingGroup> group = sortingGroup.as<SortingGroup>();
        if (!group) {
            SortingGroup& added = object().add<SortingGroup>();
            added.sortingOrder = spriteRenderer ? spriteRenderer->sortingOrder : 0;
            group = added.ref<SortingGroup>();
            sortingGroup = group;
        }
        // Components kept from an earlier painting may be disabled, since CheckDecals switches
        // them off instead of removing them.
        mask->setEnabled(true);
        group->setEnabled(true);
    }
    if (!localDecal) return;
    ++decalsCount;
    decals.push_back(localDecal);
    CheckDecals();
}

// The count is taken afresh from the children, replacing the increment made in Paint. One call
// retires at most one living decal: with 11 tagged children the front entry goes, with 10 nothing
// does.
void Properties::CheckDecals() {
    decalsCount = decalChildren(object());
    if (decalsCount == 0) {
        if (wasPainted) {
            wasPainted = false;
            if (auto mask = spriteMask.as<SpriteMask>()) mask->setEnabled(false);
            if (auto group = sortingGroup.as<SortingGroup>()) group->setEnabled(false);
        }
        return;
    }
    if (decalsCount <= decalsPerObject) return;
    DecalManager* manager = GlobalSetting::decalManager.get();
    // Dead handles are dropped first so that the front entry is a living decal; those behind a
    // living one stay for now.
    while (!decals.empty() && !alive(decals.front())) {
        if (manager) manager->RemoveDecal(decals.front());
        decals.erase(decals.begin());
        --decalsCount;
    }
    if (decals.empty()) return;
    const Ref<Object> oldest = decals.front();
    if (manager) std::erase(manager->decalGameObjects, oldest);
    if (auto destroyer = oldest->get<DecalDestroyer>()) {
        destroyer->fadeOut(DecalDestroyer::fastFadeOut);
    } else {
        oldest->destroy();
    }
    decals.erase(decals.begin());
    --decalsCount;
}

// Distance is measured in x and y only, and a decal exactly closeDistance away stays.
void Properties::CheckCloseDecals(glm::vec3 position) {
    DecalManager* manager = GlobalSetting::decalManager.get();
    for (const Ref<Object>& decal : decals) {
        if (!alive(decal) || glm::distance(decal->position2(), glm::vec2(position)) >= DecalManager::closeDistance)
            continue;
        if (manager) {
            manager->KillDecal(decal);
        } else {
            decal->destroy();
        }
    }
}

// With a manager, dead handles are passed on too; without one, only living decals with a
// DecalDestroyer are acted on.
void Properties::ClearDecals() {
    DecalManager* manager = GlobalSetting::decalManager.get();
    for (const Ref<Object>& decal : decals) {
        if (manager) {
            manager->RemoveDecal(decal);
        } else if (alive(decal)) {
            if (auto destroyer = decal->get<DecalDestroyer>()) destroyer->DestroyDecal();
        }
    }
    decals.clear();
}

}  // namespace ka
