/*
 * Runs a gib piece's two timers: a delayed call that changes its layer, and an age, advanced each
 * update, that drives its fading and removal.
 */
#include "world/gibs.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace ka {

void GibsDisableCollision::describe(Describe<GibsDisableCollision>& d) {
    // start schedules the method by this same string, so the two must match.
    d.method("DisableCollision", &GibsDisableCollision::DisableCollision);
}

void GibsDisableCollision::start() { invoke("DisableCollision", delay); }

void GibsDisableCollision::DisableCollision() { object().setLayer(noCollideLayer); }

void GibFade::describe(Describe<GibFade>& d) {
    d.field("delay", &GibFade::delay).field("duration", &GibFade::duration);
}

float GibFade::alpha() const {
    if (age <= delay) return 1;
    // Without a fade time the piece goes at once, and the division below never meets a zero.
    if (duration <= 0) return 0;
    // At age 8.25 with the default times, 1 - 0.25 / 1 = 0.75.
    return std::clamp(1 - (age - delay) / duration, 0.0f, 1.0f);
}

void GibFade::update() {
    age += time().deltaTime;
    if (age <= delay) return;
    const float a = alpha();
    for (const auto& renderer : object().getAllInChildren<SpriteRenderer>()) renderer->color.a = a;
    if (a <= 0) object().destroy();
}

}  // namespace ka
