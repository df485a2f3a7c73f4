/*
 * Impales soft bodies on a blade and wounds or injects the parts it touches. triggerEnter judges
 * whether a meeting is a stab and calls AddSlider, which records the body in hitObjects and ties
 * it to the host with a friction and a slider joint. contactBegin acts on recorded bodies alone:
 * it registers ignored collider pairs and passes the contact to pierce, which Syringe overrides.
 * triggerExit undoes joints, pairs and record, and step clears up after bodies that are gone. The
 * record and the joints have to be added and removed together.
 */
#include "items/melee/blade_script.h"

#include <algorithm>
#include <cmath>

#include "humans/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/global_setting.h"
#include "world/material_codes.h"
#include "world/properties.h"
#include "world/sound_controller.h"

namespace ka {

namespace {

constexpr float degrees = 0.017453292f;

bool soft(MaterialCode code) {
    return code == MaterialCode::Wood || code == MaterialCode::Flesh || code == MaterialCode::Fruit;
}

// Soft materials and cloth make the wet sound of a blade going in.
bool soundsOfStab(MaterialCode code) { return soft(code) || code == MaterialCode::Cloth; }

// A zero vector stays zero instead of dividing by its length, so a body at rest gives a dot
// product of 0 and fails both direction tests in triggerEnter.
glm::vec2 normalised(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : glm::vec2(0);
}

// A bank on the main camera's object wins; the shared current one is the fallback and may itself
// be empty, which triggerEnter checks before playing.
Ref<SoundController> soundBank() {
    if (GlobalSetting::mainCamera)
        if (Ref<SoundController> bank = GlobalSetting::mainCamera->object().get<SoundController>()) return bank;
    return SoundController::current;
}

template <class J>
Ref<J> firstJointTo(const Object& owner, const RigidBody* body) {
    for (const Ref<J>& joint : owner.getAll<J>())
        if (joint->connectedBody().get() == body) return joint;
    return {};
}

}  // namespace

void BladeScript::describe(Describe<BladeScript>& d) { describeShared(d); }

void BladeScript::awake() { propertiesBlade = get<Properties>(); }

void BladeScript::start() {
    if (!soundController) soundController = soundBank();
}

glm::vec2 BladeScript::tip() const { return hitPos ? hitPos->position2() : object().position2(); }

glm::vec2 BladeScript::stabDirection() const {
    const float tipAngle = hitPos ? hitPos->angle() : object().angle();
    // With a tip angle and rotation of 0 this is 90 degrees, so the blade stabs along (0, 1), its
    // own up.
    const float theta = (tipAngle + 90 + rotation) * degrees;
    return {std::cos(theta), std::sin(theta)};
}

Object& BladeScript::host() const {
    // The root carries the joints only if it has a rigid body; under a plain parent the blade
    // keeps them itself.
    if (object().parentPtr()) {
        const Ref<Object> top = object().root();
        if (top && top->get<RigidBody>()) return *top;
    }
    return object();
}

Properties* BladeScript::pairs() const { return propertiesBlade.get(); }

// A null body is never held, so colliders without a rigid body are turned away by contactBegin and
// triggerExit.
bool BladeScript::holds(const RigidBody* body) const {
    return body && std::any_of(hitObjects.begin(), hitObjects.end(),
                               [body](const Ref<RigidBody>& held) { return held.get() == body; });
}

void BladeScript::update() {
    if (source) source->pitch = scene().timeScale();
    lastPos = tip();
}

void BladeScript::step() {
    // lastPos was taken in update, so this is the old position minus the present one: a tip that
    // moved from 1 to 3 along an axis gives -2.
    velocity = lastPos - tip();
    Object& owner = host();
    for (const Ref<FrictionJoint>& joint : owner.getAll<FrictionJoint>())
        if (!joint->connectedBody()) owner.removeComponent(*joint);
    for (const Ref<SliderJoint>& joint : owner.getAll<SliderJoint>()) {
        if (joint->connectedBody()) continue;
        // AddSlider adds one record for each slider, so one empty record goes with each slider
        // whose body has vanished.
        const auto gone =
            std::find_if(hitObjects.begin(), hitObjects.end(), [](const Ref<RigidBody>& b) { return !b; });
        if (gone != hitObjects.end()) hitObjects.erase(gone);
        owner.removeComponent(*joint);
    }
}

void BladeScript::triggerEnter(Collider& other) {
    // Only solid things are stabbed, not water or another item's trigger that the blade passes through.
    if (other.isTrigger()) return;
    const glm::vec2 d = stabDirection();
    const Ref<RigidBody> own = get<RigidBody>();
    const Ref<RigidBody> theirs = other.attachedRigidbody();
    const glm::vec2 v = own ? normalised(own->velocity()) : glm::vec2(0);
    // A cosine above 0.4 allows about 66 degrees between motion and point: a blade moving at 45
    // degrees to its point gives 0.71 and counts, one moving sideways gives 0 and does not.
    bool counts = glm::dot(d, v) > pointFirst;
    if (!counts && theirs) {
        // A body running onto a resting point sticks only on a blade whose whole length stabs (one without a tip
        // trigger of its own, such as a spear): a tip trigger is the first collider of no other object.
        const glm::vec2 w = normalised(theirs->velocity());
        const bool triggerIsTheirs = trigger && other.object().get<Collider>() == trigger;
        counts = glm::dot(d, w) < -pointFirst && (!trigger || triggerIsTheirs);
    }
    if (!counts) return;
    // A body already held is skipped, since a second collider of it entering the tip would
    // otherwise add a second pair of joints.
    if (other.object().hasTag("Bound") || holds(theirs.get())) return;

    if (soundsOfStab(materialCode(other.material())) && source && soundController &&
        !soundController->stabPack.empty()) {
        source->clip = randomClip(soundController->stabPack);
        source->Play();
    }
    AddSlider(other.ref<Collider>());
    // The point and the blade often meet the body within one step, so the blade's touch is not waited for: it goes
    // in where the point is.
    if (holds(theirs.get())) {
        // Reached only if AddSlider has just recorded the body. The contact is built by hand with
        // a single point, the spot on the collider nearest the tip, and must come after AddSlider
        // because contactBegin ignores bodies that are not held.
        Contact touch;
        touch.otherCollider = other.ref<Collider>();
        touch.otherRigidbody = theirs;
        touch.otherObject = other.objectRef();
        touch.points.push_back({other.closestPoint(tip()), -d});
        contactBegin(touch);
    }
    // The two forces are opposite: the victim is drawn back along the blade towards the hilt and
    // the blade is driven forward. Hard bodies get this push too, although they are not impaled.
    if (const Ref<RigidBody> victim = other.object().get<RigidBody>()) victim->addForce(d * -pull, ForceMode::Force);
    if (own) own->addForce(d * pull, ForceMode::Force);
}

void BladeScript::AddSlider(Ref<Collider> collider) {
    if (!collider) return;
    const Ref<RigidBody> body = collider->attachedRigidbody();
    if (!body || !soft(materialCode(collider->material()))) return;
    Object& owner = host();
    // Recorded only after the body and material checks, so each record has its two joints.
    hitObjects.push_back(body);

    FrictionJoint& friction = owner.add<FrictionJoint>();
    friction.maxForce = sliderFriction;
    // Collision between joined bodies stays on so that the blade can still touch the body and
    // contactBegin can act on it.
    friction.setEnableCollision(true);
    friction.setConnectedBody(body);

    SliderJoint& slider = owner.add<SliderJoint>();
    slider.angle = rotation - 90;
    slider.setEnableCollision(true);
    slider.setConnectedBody(body);
    // A point one unit ahead of the blade, in the blade's own space: with rotation 0 it is (0, 1).
    // It goes through world space into the body's space, because the connected anchor belongs to
    // the body. The slider's angle of rotation - 90 lies on the same line, pointing the other way.
    const float along = (rotation + 90) * degrees;
    const glm::vec2 ahead = object().transformPoint({std::cos(along), std::sin(along)});
    slider.setConnectedAnchor(body->object().inverseTransformPoint(ahead));
}

void BladeScript::contactBegin(const Contact& contact) {
    if (!holds(contact.otherRigidbody.get()) || !contact.otherCollider) return;
    // From here on the solid blade passes through this collider instead of being pushed out of it.
    // Without a keeper the contact still pierces.
    if (Properties* keeper = pairs())
        for (const Ref<Collider>& blade : blades)
            if (blade) keeper->AddCollidersIgnore(blade, contact.otherCollider);
    pierce(contact);
}

void BladeScript::pierce(const Contact& contact) {
    if (!contact.otherObject || !contact.otherObject->hasTag("Ragdoll")) return;
    const Ref<HumanController> part = contact.otherObject->get<HumanController>();
    // Each contact point is a separate hit, so a touch at two points deals the damage twice.
    for (const ContactPoint& point : contact.points)
        if (part) part->Hit(point.point, damage, object().angle(), false);
}

void BladeScript::triggerExit(Collider& other) {
    const Ref<RigidBody> body = other.attachedRigidbody();
    if (!holds(body.get())) return;
    Object& owner = host();
    if (const Ref<FrictionJoint> friction = firstJointTo<FrictionJoint>(owner, body.get()))
        owner.removeComponent(*friction);
    const Ref<SliderJoint> slider = firstJointTo<SliderJoint>(owner, body.get());
    if (!slider) return;

    Properties* keeper = pairs();
    if (keeper) {
        // Pairs were registered for whichever collider the blade touched, which need not be the
        // one now leaving, so for a body part every collider under the victim's root is paired
        // again.
        if (other.object().hasTag("Ragdoll"))
            if (const Ref<Object> victim = other.object().root())
                for (const Ref<Collider>& theirs : victim->getAllInChildren<Collider>(true))
                    for (const Ref<Collider>& blade : blades) keeper->RemoveCollidersIgnore(blade, theirs);
        if (const Ref<Collider> first = other.object().get<Collider>())
            for (const Ref<Collider>& blade : blades) keeper->RemoveCollidersIgnore(blade, first);
    }
    // The search cannot come up empty, because holds was true above; erasing the end iterator
    // would be undefined.
    hitObjects.erase(
        std::find_if(hitObjects.begin(), hitObjects.end(), [&](const Ref<RigidBody>& held) { return held == body; }));
    owner.removeComponent(*slider);
}

// ---- syringe ----

void Syringe::describe(Describe<Syringe>& d) {
    describeShared(d);
    d.field("effectName", &Syringe::effectName)
        .field("fluidRenderer", &Syringe::fluidRenderer)
        .field("properties", &Syringe::properties);
}

void Syringe::start() {
    BladeScript::start();
    properties = get<Properties>();
}

// contactBegin and triggerExit reach the keeper through this override, so a syringe uses the
// reference set in start rather than the one from awake.
Properties* Syringe::pairs() const { return properties.get(); }

void Syringe::pierce(const Contact& contact) {
    if (!contact.otherObject || !contact.otherObject->hasTag("Ragdoll") || effectName.empty()) return;
    Object& part = *contact.otherObject;
    for (size_t i = 0; i < contact.points.size(); ++i) {
        const Ref<HumanController> human = part.get<HumanController>();
        // Checked again for each point, so once the part is on an effect the remaining points send
        // nothing.
        if (!human || human->isOnEffect) return;
        // The tip in the part's own space, so the place stays right as the part moves.
        const glm::vec2 at = part.inverseTransformPoint(tip());
        // Effects that act where the needle went in take the place; the others take nothing.
        if (part.sendMessage(effectName, {Value(Value::Array{Value(at.x), Value(at.y)})}) == 0)
            part.sendMessageRequired(effectName);
    }
}

}  // namespace ka
