/*
 * Runs a trap that snaps on a body, holds it and later releases it. update derives activated from
 * the first jaw's angle, triggerEnter closes the jaws and adds the fixed joint, and Active starts
 * IgnoreCollision, the routine that lets go. While trapped is set no second body can be caught.
 * The collider pairs ignored at the catch are restored only after the release delay.
 */
#include "items/melee/trap.h"

#include <cmath>

#include "humans/human_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/breakable.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {

constexpr int projectilesLayer = 7, waterLayer = 4;

// The difference of two angles in degrees, brought into -180..180.
float angleBetween(float a, float b) {
    // fmod leaves a value between -360 and 360, so one turn at most is needed: 350 against 10
    // gives 340, which becomes -20.
    const float d = std::fmod(a - b, 360.0f);
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

std::vector<Ref<Collider>> collidersOf(const Object& victim) {
    std::vector<Ref<Collider>> all;
    // Takes in the whole figure, not just the limb that was caught, so no other part of it is
    // shoved by the jaws. Without a root the victim's own colliders still make up the list.
    if (const Ref<Object> root = victim.root()) all = root->getAllInChildren<Collider>(true);
    for (const Ref<Collider>& own : victim.getAll<Collider>()) all.push_back(own);
    return all;
}

}  // namespace

void Trap::describe(Describe<Trap>& d) {
    d.field("part1", &Trap::part1)
        .field("part2", &Trap::part2)
        .field("animator", &Trap::animator)
        .field("thisCollider", &Trap::thisCollider)
        .field("damage", &Trap::damage)
        .field("closeSound", &Trap::closeSound)
        .field("fixedJoint", &Trap::fixedJoint)
        .field("ticker", &Trap::ticker)
        .field("activated", &Trap::activated)
        .field("trapped", &Trap::trapped);
    d.method("Active", &Trap::Active);
}

void Trap::update() {
    // Compared with a tolerance: an animated jaw seldom lands on the trap's angle to the last bit.
    activated = part1 && std::abs(angleBetween(object().angle(), part1->angle())) <= armedWithin;
    // ticker starts at coolDown, so Active does nothing for the first two seconds either.
    if (ticker > 0) ticker -= time().deltaTime;
    // The held body has gone. Clearing trapped lets the trap catch again without an opening
    // through Active.
    if (fixedJoint && !fixedJoint->connectedBody()) {
        object().removeComponent(*fixedJoint);
        fixedJoint = {};
        trapped = false;
    }
}

void Trap::ignoreWith(const Ref<Collider>& theirs, bool ignore) {
    const Ref<Properties> properties = get<Properties>();
    if (!properties || !theirs) return;
    auto pair = [&](const Ref<Collider>& mine) {
        if (!mine) return;
        if (ignore)
            properties->AddCollidersIgnore(mine, theirs);
        else
            properties->RemoveCollidersIgnore(mine, theirs);
    };
    pair(thisCollider);
    pair(part1 ? part1->get<Collider>() : Ref<Collider>());
    pair(part2 ? part2->get<Collider>() : Ref<Collider>());
}

void Trap::triggerEnter(Collider& other) {
    if (!activated || trapped || other.isTrigger()) return;  // it snaps on solid things only
    Object& victim = other.object();
    if (victim.layer() == projectilesLayer || victim.layer() == waterLayer) return;
    const Ref<RigidBody> body = other.attachedRigidbody();
    // Needs a body the joint can hold and the jaws can move, and never catches another trap.
    if (!body || body->bodyType == BodyType::Kinematic || body->object().get<Trap>()) return;

    if (GlobalSetting::soundEmmiter) {
        Object& emitter = scene().instantiate(GlobalSetting::soundEmmiter, object().position(), 0, objectRef());
        if (const Ref<AudioSource> source = emitter.get<AudioSource>()) {
            source->clip = closeSound;
            source->Play();
        }
    }
    if (const Ref<RigidBody> own = get<RigidBody>()) own->addForce(object().up() * snapPush);
    if (animator) animator->SetTrigger("Close");

    FixedJoint& hold = object().add<FixedJoint>();
    hold.setConnectedBody(body);
    fixedJoint = hold.ref<FixedJoint>();
    // The jaws close into the body the joint now holds; colliding with it they would push against
    // the joint.
    for (const Ref<Collider>& theirs : collidersOf(victim)) ignoreWith(theirs, true);

    if (victim.hasTag("Ragdoll"))
        if (const Ref<HumanController> part = victim.get<HumanController>()) {
            part->Hit(other.closestPoint(object().position2()), damage);
            part->BreakBone();
        }
    if (const Ref<Breakable> breakable = victim.get<Breakable>()) breakable->Hit(damage);
    // update works this flag out afresh from the jaw, so it is trapped that keeps the trap from
    // snapping again while the jaws are still closing.
    activated = false;
    trapped = true;
}

void Trap::Active() {
    if (ticker > 0) return;
    // The cool-down starts even when nothing is held, so repeated calls cannot restart the
    // animation.
    ticker = coolDown;
    if (animator) animator->SetTrigger("Activate");
    if (trapped) startRoutine(IgnoreCollision());
}

Routine Trap::IgnoreCollision() {
    if (!fixedJoint) co_return;
    std::vector<Ref<Collider>> held;
    // Collected before the joint is removed, as the joint is the only link to the caught body.
    if (const Ref<RigidBody> body = fixedJoint->connectedBody()) held = collidersOf(body->object());
    object().removeComponent(*fixedJoint);
    fixedJoint = {};
    // trapped stays true during the wait, so the opening jaws do not snap on the body just
    // released. update leaves it alone, since fixedJoint is already empty.
    co_await wait::seconds(releaseDelay);
    for (const Ref<Collider>& theirs : held)
        if (theirs) ignoreWith(theirs, false);
    activated = true;
    trapped = false;
}

}  // namespace ka
