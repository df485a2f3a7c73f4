/*
 * Lowers the sprite's colour and alpha on each update until alpha reaches 0, then finish() winds
 * the object up.
 */
#include "world/desintegrate.h"

#include <algorithm>

#include "platform/particles/particle_system.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr const char* particleTag = "Particle";

void stopParticles(Object& o) {
    if (o.hasTag(particleTag))
        if (auto system = o.get<ParticleSystem>()) system->stop();
    for (Object* child : o.childPtrs()) stopParticles(*child);
}
}  // namespace

void Desintegrate::start() {
    spriteRenderer = get<SpriteRenderer>();
    // With no picture to fade, only this component goes; the object stays.
    if (!spriteRenderer) object().removeComponent(*this);
}

void Desintegrate::update() {
    if (!spriteRenderer) return;
    glm::vec4& c = spriteRenderer->color;
    if (c.a > 0) {
        const float dt = time().deltaTime;
        c.r = std::clamp(c.r - dt, 0.0f, 1.0f);
        c.g = std::clamp(c.g - dt, 0.0f, 1.0f);
        c.b = std::clamp(c.b - dt, 0.0f, 1.0f);
        // From full alpha this takes about 1.11 seconds, so the picture is black shortly before it
        // vanishes.
        c.a = std::clamp(c.a - alphaRate * dt, 0.0f, 1.0f);
    }
    if (c.a <= 0) finish();
}

void Desintegrate::finish() {
    Object& o = object();
    stopParticles(o);
    const Ref<Object> parent = o.parent();
    // Handed over before the destroy, so that they are no longer below the object when it goes.
    for (const Ref<Object>& child : o.children())
        if (child) child->setParent(parent);
    o.destroy();
}

}  // namespace ka
