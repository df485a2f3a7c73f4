/*
 * Fades one decal in and out with routines that keep no progress of their own: each step reads the
 * scale back from the material, moves it and passes it to show(), which also sets the renderer's
 * alpha. awake() has to come first, since it makes the material; without one, fadeOut() destroys
 * the decal at once.
 */
#include "world/decal_destroyer.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace ka {

void DecalDestroyer::describe(Describe<DecalDestroyer>& d) { d.method("DestroyDecal", &DecalDestroyer::DestroyDecal); }

void DecalDestroyer::awake() {
    spriteRenderer = get<SpriteRenderer>();
    if (!spriteRenderer) return;
    // Every decal fades on its own, so it draws with its own copy of the decal material.
    const auto& shared = spriteRenderer->material;
    material = shared ? shared->instance() : std::make_shared<Material>();
    spriteRenderer->material = material;
    fullColor = spriteRenderer->color;
    show(appearScale());
}

void DecalDestroyer::start() {
    // A fade-out requested before the first start must not be fought by a fade-in.
    if (material && !fadingOut) startRoutine(fadeIn());
}

void DecalDestroyer::setColor(glm::vec4 color) {
    fullColor = color;
    // Redrawn at the current scale, so a colour set in mid-fade causes no jump: alpha 0.8 at scale
    // 0.5 draws at 0.4.
    show(appearScale());
}

void DecalDestroyer::fadeOut(float perStep) {
    if (!material) {
        object().destroy();
        return;
    }
    fadingOut = true;
    stopRoutines();  // a fade-in still running gives way
    startRoutine(fade(perStep));
}

Routine DecalDestroyer::fadeIn() {
    while (appearScale() < 1) {
        co_await wait::seconds(stepWait);
        show(std::min(appearScale() + fadeInStep, 1.0f));
    }
}

Routine DecalDestroyer::fade(float perStep) {
    while (appearScale() > 0) {
        co_await wait::seconds(stepWait);
        show(std::max(appearScale() - perStep, 0.0f));
    }
    object().destroy();
}

void DecalDestroyer::show(float appear) {
    if (!material) return;
    material->setFloat(appearScaleParameter, appear);
    if (spriteRenderer) spriteRenderer->color = glm::vec4(glm::vec3(fullColor), fullColor.a * appear);
}

}  // namespace ka
