/*
 * Swaps the live scene behind the menu on a repeating timer. ChangeScene sends the curtain over
 * and starts Delay, which waits for the slide to end, removes the old scene, stages the next and
 * lets the curtain go. A staged scene ends up in two places, the copy held in thisScene and the
 * moving parts set loose at the root of the world, so removing it takes both a destroy and a
 * ClearEverything sweep.
 */
#include "interface/change_menu_skins.h"

#include <algorithm>

#include "interface/ui_smooth_slide.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"

namespace ka {

namespace {
constexpr std::string_view particleTag = "Particle";
constexpr std::string_view ragdollTag = "Ragdoll";
constexpr std::string_view boundTag = "Bound";

bool playsOnItsOwn(const Object& o) { return o.get<RigidBody>() || o.hasTag(ragdollTag); }
}  // namespace

void ChangeMenuSkins::describe(Describe<ChangeMenuSkins>& d) {
    d.field("scenes", &ChangeMenuSkins::scenes)
        .field("image", &ChangeMenuSkins::image)
        .field("cam", &ChangeMenuSkins::cam)
        .field("playedScenes", &ChangeMenuSkins::playedScenes)
        .field("thisScene", &ChangeMenuSkins::thisScene)
        .method("ChangeScene", &ChangeMenuSkins::ChangeScene)
        .method("ClearEverything", &ChangeMenuSkins::ClearEverything);
}

void ChangeMenuSkins::start() { invokeRepeating("ChangeScene", 0, changeEvery); }

void ChangeMenuSkins::ChangeScene() {
    if (image) image->Open();
    startRoutine(Delay(image ? image->duration() : 0));
}

Routine ChangeMenuSkins::Delay(float delay) {
    co_await wait::seconds(delay);
    // Null before the first scene is staged, so the first change clears nothing.
    if (thisScene) {
        thisScene->destroy();
        for (const Ref<Object>& o : scene().findWithTag(particleTag)) o->destroy();
        ClearEverything();
    }
    if (!scenes.empty()) {
        const int index = pickScene();
        playedScenes.push_back(index);
        stage(scenes[size_t(index)]);
        // With three scenes the third pick empties the list, so the fourth may be any of them,
        // even the one just shown.
        if (playedScenes.size() >= scenes.size()) playedScenes.clear();
    }
    if (image) image->Close();
}

void ChangeMenuSkins::ClearEverything() {
    for (const Ref<Object>& root : scene().roots())
        if (root->activeInHierarchy() && !root->destroyed() && !root->hasTag(boundTag) && playsOnItsOwn(*root))
            root->destroy();
}

// Draws again until an unplayed index comes up; the size test ends the loop if the list is already
// full. Needs at least one scene, which Delay checks.
int ChangeMenuSkins::pickScene() {
    const int count = int(scenes.size());
    int index = random().range(0, count);
    auto played = [&](int i) { return std::find(playedScenes.begin(), playedScenes.end(), i) != playedScenes.end(); };
    while (played(index) && int(playedScenes.size()) < count) index = random().range(0, count);
    return index;
}

void ChangeMenuSkins::stage(const Template& source) {
    if (!source) return;
    const glm::vec3 at = cam ? cam->object().position() : glm::vec3(0);
    Object& copy = scene().instantiate(source, glm::vec3(at.x, at.y, 0), 0, cam ? cam->objectRef() : Ref<Object>{});
    copy.setParent({});
    // Loose parts must become roots, because ClearEverything looks at roots only.
    for (const Ref<Object>& child : copy.children())
        if (playsOnItsOwn(*child)) child->setParent({});
    thisScene = copy.ref();
}

}  // namespace ka
