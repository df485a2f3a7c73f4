/*
 * Keeps the physical state of one object and drives it through the component's life cycle. awake
 * gathers the renderer, body, colliders and material and sets the starting temperature; update
 * then limits the temperature, refits colliders, checks the material, applies gravity and prunes
 * contact partners before it works out the heat. The contact callbacks maintain that partner list,
 * and step derives the velocity from positions. Some methods are also reached by name, so the
 * strings in describe matter to other code.
 */
#include "world/properties.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/late_bound.h"

namespace ka {

namespace {
// Components of later parts of the game, found by name until their classes exist.
constexpr const char* humanControllerType = "HumanController";
constexpr const char* wearType = "Wear";
// The joint tool's live rotate handle, and the object that handle turns.
constexpr const char* rotateHandleField = "thisBall";
constexpr const char* rotateTargetField = "trg";
// Shader parameters of the object's own material.
constexpr const char* meltMapParameter = "_MeltMap";
constexpr const char* randomSeedParameter = "_RandomSeed";
}  // namespace

void Properties::describe(Describe<Properties>& d) {
    d.field("collidersPairs", &Properties::collidersPairs);
    d.field("materialIgnoreList", &Properties::materialIgnoreList);
    d.field("constraints", &Properties::constraints);
    d.field("decals", &Properties::decals);
    d.field("saveIndex", &Properties::saveIndex);
    d.field("joints", &Properties::joints);
    d.field("humanController", &Properties::humanController);
    d.field("spriteRenderer", &Properties::spriteRenderer);
    d.field("sortingGroup", &Properties::sortingGroup);
    d.field("spriteMask", &Properties::spriteMask);
    d.field("takenBy", &Properties::takenBy);
    d.field("grabTransform", &Properties::grabTransform);
    d.field("thisMaterial", &Properties::thisMaterial);
    d.field("meltMap", &Properties::meltMap);
    d.field("decalMask", &Properties::decalMask);
    d.field("lastVelocity", &Properties::lastVelocity);
    d.field("velocity", &Properties::velocity);
    d.field("decalsCount", &Properties::decalsCount);
    d.field("objectId", &Properties::objectId);
    d.field("childName", &Properties::childName);
    d.field("temperatureAddition", &Properties::temperatureAddition);
    d.field("temperature", &Properties::temperature);
    d.field("fireTicker", &Properties::fireTicker);
    d.field("ignoreDecals", &Properties::ignoreDecals);
    d.field("canBeActivated", &Properties::canBeActivated);
    d.field("canBeTaken", &Properties::canBeTaken);
    d.field("wasPainted", &Properties::wasPainted);
    d.field("isOnFire", &Properties::isOnFire);
    d.field("levitate", &Properties::levitate);
    d.field("canGlow", &Properties::canGlow);
    d.field("canBurn", &Properties::canBurn);
    d.field("gravity", &Properties::gravity);
    d.field("freezed", &Properties::freezed);
    d.field("collidersInChildrenWithoutProperties", &Properties::collidersInChildrenWithoutProperties);
    d.method("Freeze", &Properties::Freeze);
    d.method("Unfreeze", &Properties::Unfreeze);
    d.method("GetLayer", &Properties::GetLayer);
    d.method("GetRigidBody", &Properties::GetRigidBody);
    d.method("GetJoints", &Properties::GetJoints);
    d.method("UpdateIgnores", &Properties::UpdateIgnores);
    d.method("ResetCollidersIgnores", &Properties::ResetCollidersIgnores);
    d.method("GetOriginalSizes", &Properties::GetOriginalSizes);
    d.method("SetOriginalColliderSize", &Properties::SetOriginalColliderSize);
    d.method("ResizeColliders", &Properties::ResizeColliders);
    // ParticleEffect sends "Ignite" and "Extinguish" as messages, so these two names have to stay
    // equal to its constants.
    d.method("Ignite", &Properties::Ignite);
    d.method("Extinguish", &Properties::Extinguish);
    d.method("Burn", &Properties::Burn);
    d.method("SetGlowMap", &Properties::SetGlowMap);
    // awake schedules this method by the same string; a rename has to change both.
    d.method("SlowUpdate", &Properties::SlowUpdate);
    d.method("Paint", &Properties::Paint);
    d.method("CheckDecals", &Properties::CheckDecals);
    d.method("CheckCloseDecals", &Properties::CheckCloseDecals);
    d.method("ClearDecals", &Properties::ClearDecals);
}

// ---- life cycle -------------------------------------------------------------------------------------------------

void Properties::awake() {
    // A joint list that is already filled is kept; only an empty one is collected here.
    if (joints.empty()) GetJoints();
    GetCollidersInChildrenWithoutProperties();
    // Has to come before SetMaterial, which puts the new material on this renderer.
    spriteRenderer = get<SpriteRenderer>();
    if (!grabTransform) grabTransform = objectRef();
    // Replaces whatever value the field held before, so an object begins at the ambient
    // temperature.
    temperature = GlobalSetting::envorimentTemperature;
    SetMaterial();
    humanController = findComponentByTypeName(object(), humanControllerType);
    invokeRepeating("SlowUpdate", slowUpdatePeriod, slowUpdatePeriod);
    wearScript = findComponentByTypeName(object(), wearType);
    // Has to precede the freeze choice below, because Freeze and Unfreeze both return at once
    // without a body.
    rb = get<RigidBody>();
    if (rb) rb->continuous = false;
    GetOriginalSizes();  // the colliders as authored are the un-inset base
    // Here the flag is an input: it picks the call that brings the body's locks into line with it.
    if (freezed) {
        Freeze();
    } else {
        Unfreeze();
    }
}

void Properties::onEnable() { ResetCollidersIgnores(); }

void Properties::start() { GetLayer(); }

void Properties::update() {
    // Applied before the heat update, so that a large cooling since the last frame cannot carry a
    // value below the floor into it.
    temperature = std::max(temperature, absoluteZero);
    if (scaleChanged() && mayRefit()) ResizeColliders();
    if (!thisMaterial) SetMaterial();
    if (rb) applyGravityAndLevitation();
    // Partners can vanish while still touching, so empty and dying ones are dropped here instead
    // of waiting for contactEnd.
    std::erase_if(propertiesInCollision, [](const Ref<Properties>& p) { return !p || p->object().dying(); });
    updateHeat();
}

void Properties::step() {
    lastVelocity = velocity;
    const glm::vec3 position = object().position();
    // Previous minus current position, in units per step and not per second: moving from x = 2 to
    // x = 5 gives -3. Readers of this field have to allow for that sign.
    velocity = lastPos - position;
    lastPos = position;
}

bool Properties::scaleChanged() const {
    // The signed scale against the absolute one of the last fit: a mirrored object is re-fitted every frame, to the
    // same sizes.
    const glm::vec3 d = object().lossyScale() - lastLossyScale;
    // The squared length is compared, so the tolerance is in squared units: a change of 0.1 on one
    // axis counts as 0.01.
    return glm::dot(d, d) >= scaleTolerance;
}

bool Properties::mayRefit() const {
    // Objects gathered in the selection container are moved or mirrored as one and are re-fitted when released.
    if (object().root()->name == selectionContainerName) return false;
    // An object without a body may be refitted; one with a static body may not.
    return !rb || rb->bodyType != BodyType::Static;
}

void Properties::applyGravityAndLevitation() {
    // Levitation overrides the gravity flag. Both velocities are zeroed every frame, so motion
    // gained in between does not build up.
    if (levitate) {
        rb->setGravityScale(0);
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
        if (!heldByRotateHandle()) levitate = false;  // gravity returns on the next frame
        return;
    }
    // Written every frame, so a gravity scale set on the body elsewhere lasts only until the next
    // update; change the gravity flag instead.
    rb->setGravityScale(gravity ? 1.0f : 0.0f);
}

// Follows two links by field name, from the tool to its handle and from the handle to its target.
// A missing link at any point means the object is not held.
bool Properties::heldByRotateHandle() const {
    Object* tool = GlobalSetting::defaultConstraintController.get();
    if (!tool) return false;
    Ref<Object> handle = readObjectField(*tool, rotateHandleField);
    if (!handle || handle->dying()) return false;
    return readObjectField(*handle, rotateTargetField) == objectRef();
}

// ---- material -----------------------------------------------------------------------------------------------------

void Properties::SetMaterial() {
    const auto& source = GlobalSetting::defaultMaterial;
    // Without a default material a plain one is made, so thisMaterial is set either way and update
    // does not call this again every frame.
    thisMaterial = source ? source->instance() : std::make_shared<Material>();
    // The object's own renderer takes the material here without a look at materialIgnoreList,
    // which is consulted for the renderers collected below.
    if (spriteRenderer) spriteRenderer->material = thisMaterial;
    if (meltMap) thisMaterial->setTexture(meltMapParameter, meltMap);
    // Drawn anew on each call, so rebuilding the material also changes the object's random
    // pattern.
    thisMaterial->setFloat(randomSeedParameter, random().range(0.0f, randomSeedMax));
    spriteRenderersInChildren = object().getAllInChildren<SpriteRenderer>();
    for (const auto& r : spriteRenderersInChildren)
        if (std::find(materialIgnoreList.begin(), materialIgnoreList.end(), r) == materialIgnoreList.end())
            r->material = thisMaterial;
}

glm::vec3 Properties::Abs(glm::vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// ---- freezing, layer and body -----------------------------------------------------------------------------------

void Properties::Freeze() {
    // Without a body nothing happens, and freezed keeps its old value.
    if (!rb) return;
    rb->setFreeze(true, true, true);
    // Clears the motion the body had, so that it is not still stored when the locks are lifted.
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    freezed = true;
}

void Properties::Unfreeze() {
    if (!rb) return;
    rb->setFreeze(false, false, false);
    // awake comes through here for every unfrozen object with a body, so each gets this push once
    // at creation as well.
    rb->addForce({0, wakeForce});
    freezed = false;
}

void Properties::GetLayer() {
    // -1 means not read yet. Once stored, the layer stays as it was, even if the object is later
    // moved to another one.
    if (layer == -1) layer = object().layer();
}

// rb is a stored handle, so call this after the object's body has been added or replaced.
void Properties::GetRigidBody() { rb = get<RigidBody>(); }

// ---- contacts -----------------------------------------------------------------------------------------------------

Ref<Properties> Properties::propertiesOf(const Contact& contact) {
    // The other collider's object, or the body it belongs to when that object has no state of its own.
    if (Object* other = contact.otherObject.get())
        if (auto p = other->get<Properties>()) return p;
    if (RigidBody* body = contact.otherRigidbody.get()) return body->get<Properties>();
    return {};
}

void Properties::contactBegin(const Contact& contact) {
    Ref<Properties> other = propertiesOf(contact);
    // Things without Properties take no part in the list or in the heat exchange.
    if (!other) return;
    if (std::find(propertiesInCollision.begin(), propertiesInCollision.end(), other) != propertiesInCollision.end())
        return;
    // One entry per partner, however many of its colliders touch this object. contactHeat
    // therefore runs when the partner is added and not for further collider pairs while it is
    // listed.
    propertiesInCollision.push_back(other);
    contactHeat(*other, contact);
}

void Properties::contactEnd(const Contact& contact) {
    Ref<Properties> other = propertiesOf(contact);
    if (!other) return;
    auto it = std::find(propertiesInCollision.begin(), propertiesInCollision.end(), other);
    // The partner may already be gone, for example pruned by update, and then there is nothing to
    // erase.
    if (it != propertiesInCollision.end()) propertiesInCollision.erase(it);
}

// Passes the broken joint on as a handle, so that the object's constraint records can be updated.
void Properties::jointBreak(Joint& joint) { RemoveConstraint(joint.ref<Joint>()); }

}  // namespace ka
