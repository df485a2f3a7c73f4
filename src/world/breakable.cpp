/*
 * Turns several triggers into a single break that runs at most once per object. contactBegin, Hit
 * and update only decide when; they and outside callers meet in Break, which runs its steps in a
 * fixed order: listeners, paint, children, sound, effect, gibs, destruction. The helpers read
 * position, scale, velocity and material from the object while it still exists. Sound, effect and
 * gibs are each optional, and an empty template skips its own step without stopping the others.
 */
#include "world/breakable.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/particle_color_set.h"
#include "world/rigid_body_data.h"

namespace ka {

namespace {

constexpr const char* bulletTag = "Bullet";    // projectiles break things through Hit or Break, not by impact
constexpr float fullTurn = 6.2831853f;         // radians
constexpr float atCentre = 1e-4f;              // world units: a piece this close to the centre flies off anywhere
constexpr const char* ragdollTag = "Ragdoll";  // bodies are painted by their own rules
constexpr float paintRadius = 0.2f;            // world units around the break
constexpr float paintScale = 0.3f;
constexpr float paintAlphaRaise = 0.3f;
// Children of these tags belong to the object's look or its editing and go with it: a decal painted on the object
// would otherwise hang in the air where the object was.
constexpr const char* passingTags[] = {"Editor", "Particle", "EffectParticle", DecalManager::decalTag};

bool goesWithObject(const Object& child) {
    for (const char* tag : passingTags)
        if (child.hasTag(tag)) return true;
    return bool(child.get<RigidBodyData>());  // parented by the context menu
}

// Unit vector along `v`. Near zero length the division would blow up or give NaN, so a random
// heading is used instead.
glm::vec2 direction(glm::vec2 v) {
    const float length = glm::length(v);
    if (length > atCentre) return v / length;
    const float a = random().range(0.0f, fullTurn);
    return {std::cos(a), std::sin(a)};
}

// Gives 0 when there are no properties or no material, so spawnGibs can call it without checking.
float charOf(const Properties* p) { return p && p->thisMaterial ? p->thisMaterial->getFloat(material_key::burn) : 0; }

}  // namespace

void Breakable::describe(Describe<Breakable>& d) {
    d.field("gibsContainer", &Breakable::gibsContainer)
        .field("soundEmitter", &Breakable::soundEmitter)
        .field("onDestroyEffect", &Breakable::onDestroyEffect)
        .field("breakSounds", &Breakable::breakSounds)
        .field("health", &Breakable::health)
        .field("breakForce", &Breakable::breakForce)
        .field("paintOnBreak", &Breakable::paintOnBreak)
        .field("paintColor", &Breakable::paintColor)
        .field("scatter", &Breakable::scatter);
    d.method("Hit", &Breakable::Hit).method("Break", &Breakable::Break);
    d.method("broken", &Breakable::broken);
}

void Breakable::start() {
    rigbody = get<RigidBody>();
    properties = get<Properties>();
    if (GlobalSetting::soundEmmiter) soundEmitter = GlobalSetting::soundEmmiter;
}

void Breakable::update() {
    if (properties && properties->thisMaterial && charOf(properties.get()) == fullChar) Break();
}

void Breakable::contactBegin(const Contact& contact) {
    if (spawned || breaked) return;
    // The limit itself does not break the object: with breakForce 50, a contact at exactly 50 is
    // ignored.
    if (glm::length(contact.relativeVelocity) <= breakForce) return;
    if (contact.otherCollider && contact.otherCollider->object().hasTag(bulletTag)) return;
    Break();
}

// Damage adds up across calls: from 50 health, a hit of 30 leaves 20, and another of 20 reaches 0
// and breaks the object.
void Breakable::Hit(float damage) {
    health -= damage;
    if (health <= 0) Break();
}

void Breakable::Break() {
    // Looked up again because Break can be called before start has filled these in.
    if (!rigbody) rigbody = get<RigidBody>();
    if (!properties) properties = get<Properties>();
    if (breaked || !rigbody) return;
    breaked = true;  // before the listeners, so that one that breaks things again cannot come back here
    OnBreak.raise();
    // Must come before releaseChildren: painting leaves out the object's children by asking
    // whether they descend from it, which stops being true once they are let go.
    if (paintOnBreak) PaintCloseObjects(object().position2());
    releaseChildren();
    playBreakSound();
    playBreakEffect();
    spawnGibs();
    spawned = true;
    // Last, because the steps above still read the object's transform, sprite and body.
    object().destroy();
}

void Breakable::PaintCloseObjects(glm::vec2 position) {
    PhysicsWorld* physics = PhysicsWorld::current();
    DecalManager* decals = GlobalSetting::decalManager.get();
    if (!physics || !decals) return;
    // Only the alpha is raised: paint with alpha 0.5 is laid at 0.8.
    const glm::vec4 colour = paintColor + glm::vec4(0, 0, 0, paintAlphaRaise);
    for (const Ref<Collider>& c : physics->overlapCircle(position, paintRadius)) {
        if (!c || c->object().hasTag(ragdollTag) || c->object().isDescendantOf(object()) || &c->object() == &object())
            continue;  // the object itself is about to go
        decals->AddDecal(c->objectRef(), DecalManager::paintAndBlood, glm::vec3(c->closestPoint(position), 0),
                         glm::vec3(paintScale), colour);
    }
}

glm::vec2 Breakable::scatterOf(glm::vec2 fromCentre) const {
    if (scatter <= 0) return glm::vec2(0);
    // The share is drawn anew for each piece, so they do not fly out as an even ring: scatter 4
    // gives speeds from 2 to 6.
    return direction(fromCentre) * scatter * random().range(minScatterShare, maxScatterShare);
}

void Breakable::releaseChildren() {
    for (const Ref<Object>& child : object().children()) {
        if (!child) continue;
        if (goesWithObject(*child))
            child->destroy();
        else
            child->setParent({});
    }
}

void Breakable::playBreakSound() {
    if (!soundEmitter || breakSounds.empty()) return;
    Object& emitter = scene().instantiate(soundEmitter, object().position(), 0);
    Ref<AudioSource> source = emitter.get<AudioSource>();
    if (!source) return;
    source->clip = randomClip(breakSounds);
    if (auto group = audioMixer().group(GlobalSetting::effectsAudioMixerGroup)) source->mixerGroup = group;
    // Sound follows slow motion: a time scale of 0.5 plays the clip at pitch 0.5.
    source->pitch = scene().timeScale();
    source->Play();
}

void Breakable::playBreakEffect() {
    if (!onDestroyEffect) return;
    Object& effect = scene().instantiate(onDestroyEffect, object().position(), object().angle());
    effect.setLocalScale(object().lossyScale());
    const Ref<SpriteRenderer> picture = get<SpriteRenderer>();
    for (const auto& system : effect.getAllInChildren<ParticleSystem>()) {
        if (system->shape == ParticleShape::Sprite) system->shapeSprite = picture;
        system->play();  // its bursts come from the picture, which stays readable until the frame ends
    }
    if (auto colours = effect.get<ParticleColorSet>()) {
        colours->color = paintColor;
        colours->Set();
    }
}

void Breakable::spawnGibs() {
    if (!gibsContainer) return;
    Object& copy = scene().instantiate(gibsContainer, object().position(), object().angle());
    copy.setLocalScale(object().localScale());

    // Visits each pair of piece colliders once (three give 0-1, 0-2 and 1-2) and stops them
    // colliding. Pieces that start out touching or overlapping would otherwise push each other
    // apart, even with scatter at 0.
    const std::vector<Ref<Collider>> colliders = copy.getAllInChildren<Collider>(true);
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            if (properties)
                properties->AddCollidersIgnore(colliders[i], colliders[j]);
            else if (PhysicsWorld* physics = PhysicsWorld::current())
                physics->ignoreCollision(*colliders[i], *colliders[j], true);

    // No null check is needed here, since Break returns early without a rigid body.
    const glm::vec2 velocity = rigbody->velocity();
    const float burn = charOf(properties.get());
    const float temperature = properties ? properties->temperature : GlobalSetting::envorimentTemperature;
    const glm::vec2 centre = object().position2();
    for (const auto& body : copy.getAllInChildren<RigidBody>(true)) {
        // Each piece's offset from the old centre sets its heading, so the pieces must already
        // stand in their places in the copy.
        body->setVelocity(velocity + scatterOf(body->object().position2() - centre));
        // With scatter 2 the spin falls between -240 and 240 degrees a second.
        if (scatter > 0) body->setAngularVelocity(random().range(-1.0f, 1.0f) * scatter * spinPerScatter);
    }
    for (const auto& piece : copy.getAllInChildren<Properties>(true)) {
        piece->temperature = temperature;
        if (piece->thisMaterial) piece->thisMaterial->setFloat(material_key::burn, burn);
    }
    while (copy.childCount() > 0) copy.child(0)->setParent({});
    // The container goes only after its children are detached, or the pieces would be destroyed
    // with it.
    copy.destroy();
}

}  // namespace ka
