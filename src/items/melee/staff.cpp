/*
 * Turns a hard strike into frost: a contact above strikeSpeed spawns the effect and sets the
 * temperature of nearby objects that have Properties.
 */
#include "items/melee/staff.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/properties.h"

namespace ka {

void Staff::describe(Describe<Staff>& d) { d.field("freezeEffect", &Staff::freezeEffect); }

void Staff::contactBegin(const Contact& contact) {
    // A strike at exactly 8 does nothing.
    if (glm::length(contact.relativeVelocity) <= strikeSpeed) return;
    if (freezeEffect) scene().instantiate(freezeEffect, object().position(), 0);
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    for (const Ref<Collider>& near : physics->overlapCircle(object().position2(), reach)) {
        // The circle also finds the staff's own collider, which must not freeze it.
        if (!near || &near->object() == &object()) continue;
        if (const Ref<Properties> state = near->object().get<Properties>()) state->temperature = frozen;
    }
}

}  // namespace ka
