/*
 * Builds the clearing menu's buttons from their records and carries out what they run. The clears
 * that remove objects share one sweep over the scene's roots and differ only in the test they pass
 * to it; decals go through their manager instead. A test judges the root, and the whole object
 * below it goes or stays with it.
 */
#include "control/clear_buttons.h"

#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_text.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/late_bound.h"

namespace ka {

namespace {

namespace tag {
constexpr std::string_view bound = "Bound";
constexpr std::string_view easterEgg = "EasterEgg";
constexpr std::string_view ragdoll = "Ragdoll";
constexpr std::string_view container = "Container";
constexpr std::string_view gib = "Gib";
}  // namespace tag

// These two names are matched as text at run time. Renaming the type or its field elsewhere would
// still compile, but isCorpse would then find nothing.
constexpr std::string_view humanControllerType = "HumanController";
constexpr std::string_view healthField = "health";

bool isSpawned(const Object& root) {
    // The exclusions come first, so a bound or easter egg stays even if it has a rigid body.
    if (root.hasTag(tag::bound) || root.hasTag(tag::easterEgg)) return false;
    return root.get<RigidBody>() || root.hasTag(tag::ragdoll) || root.hasTag(tag::container);
}

/// A human whose first body part, the head, has no health left. The body part is read through its declared
/// `health`, so that the clearing menu needs nothing more of the humans than that.
bool isCorpse(const Object& root) {
    if (!root.hasTag(tag::ragdoll) || root.childCount() == 0) return false;
    const Ref<Component> head = findComponentByTypeName(*root.child(0), humanControllerType);
    if (!head) return false;
    const FieldInfo* health = head->type().field(healthField);
    // Only a health of exactly 0 counts, so 0.01 is still alive. A missing field, or one that is
    // not a float, means no corpse.
    return health && health->floatRef && *health->floatRef(head->type().self(head.get())) == 0;
}

}  // namespace

void ClearButton::describe(Describe<ClearButton>& d) {
    d.field("name", &ClearButton::name).field("func", &ClearButton::func);
}

void ClearButtons::describe(Describe<ClearButtons>& d) {
    d.field("buttons", &ClearButtons::buttons)
        .field("buttonPreset", &ClearButtons::buttonPreset)
        .method("ClearEverything", &ClearButtons::ClearEverything)
        .method("ClearDecals", &ClearButtons::ClearDecals)
        .method("ClearLiving", &ClearButtons::ClearLiving)
        .method("ClearGibs", &ClearButtons::ClearGibs)
        .method("ClearCorpses", &ClearButtons::ClearCorpses);
}

void ClearButtons::start() {
    if (buttonPreset)
        for (const ClearButton& entry : buttons) buildButton(entry);
    startRoutine(hangBelow());
}

void ClearButtons::buildButton(const ClearButton& entry) {
    const Object& preset = *buttonPreset.object;
    Object& made = scene().instantiate(preset);
    made.setParent(objectRef(), true);
    made.setLocalScale(glm::vec3(1));
    made.name = entry.name;
    // The label must sit on the preset's first child; deeper ones are not searched.
    if (made.childCount() > 0)
        if (auto label = made.child(0)->get<UiText>()) label->text = entry.name;
    if (auto button = made.get<Button>()) button->onClick = entry.func;
}

Routine ClearButtons::hangBelow() {
    // The height is read after this wait, so that it includes the buttons just added.
    co_await wait::realSeconds(settleTime);
    // The height is scaled to world units before the move: 200 at scale 0.5 moves the menu down by
    // 100.
    if (auto rect = get<Rect>())
        object().setPosition(object().position2() - glm::vec2(0, rect->size().y * object().lossyScale().y));
}

template <class Pick>
void ClearButtons::removeRoots(Pick remove) {
    // A root destroyed earlier in the same frame may still be listed, so it is skipped.
    for (const Ref<Object>& root : scene().roots())
        if (root->activeInHierarchy() && !root->destroyed() && remove(*root)) root->destroy();
}

void ClearButtons::ClearEverything() {
    // The message goes out before the removal, and the clear runs even when there is no camera.
    if (const auto& camera = GlobalSetting::mainCamera) camera->object().sendMessage("ShowAd");
    removeRoots(isSpawned);
    ClearDecals();
}

void ClearButtons::ClearDecals() {
    if (GlobalSetting::decalManager) GlobalSetting::decalManager->KillDecals();
}

void ClearButtons::ClearLiving() {
    // The tag alone decides and health is not read, so corpses go as well.
    removeRoots([](const Object& root) { return root.hasTag(tag::ragdoll); });
}

void ClearButtons::ClearGibs() {
    removeRoots([](const Object& root) { return root.hasTag(tag::gib); });
}

void ClearButtons::ClearCorpses() { removeRoots(isCorpse); }

}  // namespace ka
