/*
 * Switches a glowing blade on and feeds its shader the hilt's speed. start gives the sprite a
 * private material instance, update brings the blade object in line with isActive and writes the
 * speed, and Active only sets the flag, so the blade appears at the next update.
 */
#include "items/melee/light_saber.h"

#include <algorithm>

#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr float speedScale = 5;  // per unit of displacement a step
}

void LightSaber::describe(Describe<LightSaber>& d) {
    d.field("blade", &LightSaber::blade)
        .field("bladeMaterial", &LightSaber::bladeMaterial)
        .field("bladeCollider", &LightSaber::bladeCollider)
        .field("filter", &LightSaber::filter)
        .field("spriteRenderer", &LightSaber::spriteRenderer)
        .field("loaclBladeMaterial", &LightSaber::loaclBladeMaterial)
        .field("properties", &LightSaber::properties)
        .field("isActive", &LightSaber::isActive);
    d.method("Active", &LightSaber::Active);
}

void LightSaber::start() {
    if (!properties) properties = get<Properties>();
    if (spriteRenderer && bladeMaterial) {
        // Writing "_Speed" to the shared material would change every saber drawn with it.
        loaclBladeMaterial = bladeMaterial->instance();
        spriteRenderer->material = loaclBladeMaterial;
    }
}

void LightSaber::update() {
    if (blade && blade->activeSelf() != isActive) blade->setActive(isActive);
    // Clamped to 0..1: a velocity of length 0.1 gives 0.5, and 0.2 or more gives 1.
    if (loaclBladeMaterial && properties)
        loaclBladeMaterial->setFloat("_Speed", std::clamp(glm::length(properties->velocity) * speedScale, 0.0f, 1.0f));
}

void LightSaber::Active() { isActive = true; }

}  // namespace ka
