/*
 * Runs one body part of a human. update() turns health, blood, temperature and the state of the
 * joints into consequences for this part, its neighbours and the shared Head; step() turns the
 * part toward the animated pose; SlowUpdate() advances the healing and infection waves that pass
 * from part to part. Parts reach each other through the object tree: a torn-off part is moved
 * under the human's root, and equal rootIndex values mark parts of one connected piece. start()
 * caches the rigid body and the joint anchor that the later calls rely on.
 */
#include "humans/human_controller.h"

#include "humans/animation_controller.h"
#include "humans/head.h"
#include "humans/human_parts.h"
#include "humans/is_on_ground.h"
#include "humans/pixel.h"
#include "interface/settings_data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "world/global_setting.h"
#include "world/particle_color_set.h"
#include "world/properties.h"
#include "world/sound_pack.h"

#include <algorithm>
#include <cmath>

namespace ka {

void HumanController::describe(Describe<HumanController>& d) {
    d.field("partIndex", &HumanController::partIndex)
        .field("health", &HumanController::health)
        .field("blood", &HumanController::blood)
        .field("restRotation", &HumanController::restRotation)
        .field("force", &HumanController::force)
        .field("clothesIds", &HumanController::clothesIds)
        .field("animator", &HumanController::animator)
        .field("hinge", &HumanController::hinge)
        .field("grounded", &HumanController::grounded)
        .field("grounded2", &HumanController::grounded2)
        .field("mainObj", &HumanController::mainObj)
        .field("head", &HumanController::head)
        .field("headScript", &HumanController::headScript)
        .field("BloodPuff", &HumanController::BloodPuff)
        .field("Flesh", &HumanController::Flesh)
        .field("PartBreak", &HumanController::PartBreak)
        .field("BoneBreak", &HumanController::BoneBreak)
        .field("BiteEffect", &HumanController::BiteEffect)
        .field("FreezedBiteEffect", &HumanController::FreezedBiteEffect)
        .field("distJoint", &HumanController::distJoint)
        .field("rememberPos", &HumanController::rememberPos)
        .field("isHead", &HumanController::isHead)
        .field("hand", &HumanController::hand)
        .field("isFlashed", &HumanController::isFlashed)
        .field("isOnEffect", &HumanController::isOnEffect)
        .field("isImmortal", &HumanController::isImmortal)
        .field("infected", &HumanController::infected)
        .field("isBoneBreak", &HumanController::isBoneBreak)
        .field("damageMultiply", &HumanController::damageMultiply)
        .field("healMultiply", &HumanController::healMultiply)
        .field("onInfectMultiply", &HumanController::onInfectMultiply)
        .field("damageTicker", &HumanController::damageTicker)
        .field("rootIndex", &HumanController::rootIndex)
        .field("boneLimits", &HumanController::boneLimits)
        .field("bloodEffect", &HumanController::bloodEffect)
        .field("takenObj", &HumanController::takenObj)
        .field("grabTransform", &HumanController::grabTransform)
        .field("rb", &HumanController::rb)
        .field("fxAudio", &HumanController::fxAudio)
        .field("animController", &HumanController::animController)
        .field("properties", &HumanController::properties)
        .field("takenHinge2", &HumanController::takenHinge2)
        .field("takenHinge1", &HumanController::takenHinge1)
        .field("frictionJoint", &HumanController::frictionJoint)
        .field("originTransform", &HumanController::originTransform)
        .field("healPositions", &HumanController::healPositions)
        .field("woundsPositions", &HumanController::woundsPositions)
        .field("woundsGameObjects", &HumanController::woundsGameObjects)
        .field("lastTakenObjects", &HumanController::lastTakenObjects)
        .field("pixel", &HumanController::pixel)
        .field("color", &HumanController::color)
        .field("localDistJointPos", &HumanController::localDistJointPos)
        .field("restRotationAddition", &HumanController::restRotationAddition)
        .field("hitPower", &HumanController::hitPower)
        .field("infectedWounds", &HumanController::infectedWounds)
        .field("isGoreOn", &HumanController::isGoreOn)
        .field("boneIsHealing", &HumanController::boneIsHealing)
        .field("woundsStopped", &HumanController::woundsStopped)
        .field("painScaler", &HumanController::painScaler)
        .field("lastHealth", &HumanController::lastHealth)
        .field("lastTemperature", &HumanController::lastTemperature)
        .field("particleSpawnTicker", &HumanController::particleSpawnTicker)
        .field("woundCount", &HumanController::woundCount)
        .field("waterTicker", &HumanController::waterTicker);
    // SlowUpdate must stay listed under the string that start() hands to invokeRepeating. The
    // casts pick one overload for each entry.
    d.method("ResolveBones", &HumanController::ResolveBones)
        .method("HealBone", &HumanController::HealBone)
        .method("StopBleeding", &HumanController::StopBleeding)
        .method("BreakBone", &HumanController::BreakBone)
        .method("SlowUpdate", &HumanController::SlowUpdate)
        .method("Hit", static_cast<void (HumanController::*)(glm::vec2, float)>(&HumanController::Hit))
        .method("Hit", static_cast<void (HumanController::*)(glm::vec2, float, float)>(&HumanController::Hit))
        .method("Hit", static_cast<void (HumanController::*)(glm::vec2, float, float, bool)>(&HumanController::Hit))
        .method("HitCustomColor", &HumanController::HitCustomColor)
        .method("Burn", &HumanController::Burn)
        .method("Active", &HumanController::Active)
        .method("TakeObject", &HumanController::TakeObject)
        .method("HealPx", static_cast<void (HumanController::*)(glm::vec2)>(&HumanController::HealPx))
        .method("InfectPx", static_cast<void (HumanController::*)(glm::vec2)>(&HumanController::InfectPx))
        .method("Regen", &HumanController::Regen)
        .method("MakeImmortal", &HumanController::MakeImmortal)
        .method("MakeFireProof", &HumanController::MakeFireProof)
        .method("UnderWaterBreath", &HumanController::UnderWaterBreath);
}

namespace {

constexpr const char* particleTag = "Particle";
constexpr const char* standClip = "Stand";
constexpr const char* sitClip = "Sit";
constexpr float rememberedRate = 0.1f;  // share of the pose-following rate in "Stand" and "Sit" for rememberPos parts
constexpr float boneSoundVolume = 0.3f;
constexpr float splatVolume = 0.3f;
constexpr float bloodPuffCooldown = 0.1f;  // seconds
constexpr float frozenTorquePerDegree = -0.25f;
constexpr float healStep = 0.7f, infectionStep = 0.4f;
// The spread window is 1 wide and both steps above are smaller, so a wave growing through it lands
// inside at least once. A step larger than 1 could jump over it, and the wave would end in the
// part where it began.
constexpr float waveSpreadFrom = 10, waveSpreadTo = 11, waveEnd = 30;
constexpr float wavePaintThickness = 0.3f;
constexpr float waveHealth = 14, waveBlood = 14, waveIntegrity = 32;  // a tick
constexpr float boneBreakIntegrity = 300;
constexpr float tornPartHit = 10, tornParentHit = 200;
constexpr float rotWoundPower = 4, rotWoundRadius = 10, rotWoundThickness = 2;
constexpr float rotWoundWaitMin = 1, rotWoundWaitMax = 3;  // seconds of game time
constexpr float tornBurstAngle = -90;                      // degrees: the spurt points along the torn edge

/// Unity-style interpolation of angles along the shorter arc.
float lerpAngle(float from, float to, float t) {
    // fmod keeps the sign, so the two corrections bring the difference into the shorter arc. From
    // 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which becomes
    // -20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    // The result continues from the start angle and is not wrapped: 350 to 10 at t = 1 ends at
    // 370.
    return from + delta * std::clamp<float>(t, 0, 1);
}

/// An angle brought into (-180, 180].
float wrapAngle(float a) {
    // For example 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

/// The registry's contact filter as a query filter.
QueryFilter heldFilter() {
    const ContactFilter& f = GlobalSetting::contactFilter;
    return QueryFilter::of(f.useLayerMask ? f.layerMask : kAllLayers, f.useTriggers);
}

// With no settings object, gore counts as switched on.
bool goreSetting() { return !GlobalSetting::settings || GlobalSetting::settings->Gore; }

}  // namespace

// ---------------------------------------------------------------- start

void HumanController::start() {
    if (headScript) color = headScript->color;
    properties = get<Properties>();
    // The anchor is copied because jointBreak() and tearOffWhenHingeGone() need the place of the
    // tear when the joint itself may no longer exist.
    if (distJoint) localDistJointPos = distJoint->anchor();
    isGoreOn = goreSetting();
    rb = get<RigidBody>();
    ResolveBones();
    invokeRepeating("SlowUpdate", tickPeriod, tickPeriod);
    pixel = get<Pixel>();
    // Starting from the present health keeps a head that begins dead from being counted as a kill
    // in the first frame.
    lastHealth = health;
    refreshRootIndex();
}

void HumanController::onEnable() { ResolveBones(); }

void HumanController::ResolveBones() {
    if (isHead || !hinge) return;
    const bool on = hinge->useLimits;  // a broken bone stays broken
    // A mirrored human bends the other way, so the limits change sign and swap places to keep the
    // lower one first: boneLimits of (-10, 40) become (-40, 10).
    if (object().lossyScale().x < 0)
        hinge->setLimits(-boneLimits.y, -boneLimits.x);
    else
        hinge->setLimits(boneLimits.x, boneLimits.y);
    // update() derives isBoneBreak from useLimits, so a hinge that came in with its limits off has
    // to leave with them off.
    if (!on) hinge->setUseLimits(false);
}

// ---------------------------------------------------------------- each frame

void HumanController::update() {
    const float dt = time().deltaTime;
    refreshRootIndex();
    if (headScript) color = headScript->color;
    // The refill comes before countKill() and the death checks, so damage taken since the last
    // frame cannot kill an immortal part there.
    if (isImmortal) {
        health = fullHealth;
        blood = fullBlood;
        if (headScript) headScript->integrity = Head::fullIntegrity;
    }
    countKill();
    if (properties && lastTemperature != properties->temperature) temperatureRule();
    // The friction joint stiffens a frozen limb against the body the hinge held it to. Once the
    // hinge is gone it is removed too, or it would still tie the torn part to its old neighbour.
    if (hinge)
        isBoneBreak = !hinge->useLimits;
    else if (frictionJoint)
        frictionJoint->object().removeComponent(*frictionJoint);
    // A dead part hanging directly on the head drains the head's health over time. When that
    // reaches zero, the head's own update() begins to drain integrity.
    if (Ref<HumanController> parent = parentPart(); parent && parent->isHead && health == 0)
        parent->health = std::clamp<float>(parent->health - deadPartDrain * dt, 0, fullHealth);
    damageTicker = std::max(0.0f, damageTicker - damageTickerDecay * dt);
    if (!isHead) {
        if (!hinge)
            tearOffWhenHingeGone();
        else
            checkBone();
    } else if (health == 0 && headScript) {
        headScript->integrity -= headDeathIntegrityDrain * dt;
        if (headScript->integrity <= 0) headScript->integrity = 0;
    }
    bleed();
    releaseDroppedObjects();
    lastHealth = health;
    if (properties) lastTemperature = properties->temperature;
}

void HumanController::countKill() {
    // Only a head whose health was above zero at the end of the last frame counts, so dead limbs
    // and a head that stays dead add nothing.
    if (health != 0 || lastHealth == 0 || !isHead) return;
    if (!GlobalSetting::settings) return;
    ++GlobalSetting::settings->KillCount;
    logInfo("Kills: " + std::to_string(GlobalSetting::settings->KillCount));
}

void HumanController::checkBone() {
    // An already broken bone must not reach BreakBone() again, as every call costs the head
    // integrity.
    if (isBoneBreak || scene().timeScale() == 0) return;
    const float angle = hinge->jointAngle();
    // The limits give way by breakMargin on either side before the bone breaks, so a limb merely
    // pressed against its limit survives.
    if (angle - breakMargin > hinge->upperAngle || angle + breakMargin < hinge->lowerAngle) BreakBone();
}

void HumanController::tearOffWhenHingeGone() {
    for (const Ref<HumanController>& part : partsBelow()) part->health = 0;
    const Ref<HumanController> parent = parentPart();
    // The wounds are dealt while the part still hangs on a parent part. moveUnderRoot() ends that,
    // so later frames without a hinge come through here without hitting again.
    if (rootIndex == 0 && parent) {
        if (Ref<Collider> parentCollider = parent->object().get<Collider>()) {
            // The remembered anchor is carried to world space and moved to the nearest point of
            // the parent's collider, so both hits land at the place of the tear.
            const glm::vec2 p = parentCollider->closestPoint(object().transformPoint(localDistJointPos));
            Hit(p, tornPartHit);
            if (parent) parent->Hit(p, tornParentHit, object().angle() - 90);
        }
    }
    moveUnderRoot();
}

void HumanController::bleed() {
    // Each wound costs one unit of blood a second: with three wounds, 30 units last ten seconds.
    blood = std::clamp<float>(blood - time().deltaTime * float(woundCount), 0, fullBlood);
    if (blood != 0) return;
    // An empty part empties its direct neighbours. They pass it on from their own bleed(), so the
    // loss runs through the connected piece over the following frames.
    if (Ref<HumanController> parent = parentPart()) parent->blood = 0;
    for (Object* child : object().childPtrs())
        if (Ref<HumanController> part = child->get<HumanController>()) part->blood = 0;
    health = 0;
    // The top part of the piece is emptied directly as well, without waiting for the loss to climb
    // to it. The index is kept from going negative before the conversion to an unsigned position.
    if (Ref<Object> root = humanRoot())
        if (Ref<Object> top = root->child(size_t(std::max(rootIndex, 0))))
            if (Ref<HumanController> part = top->get<HumanController>()) part->blood = 0;
    stopParticleChildren(false);
}

void HumanController::releaseDroppedObjects() {
    if (lastTakenObjects.empty()) return;
    PhysicsWorld* physics = PhysicsWorld::current();
    const Ref<Object> root = humanRoot();
    std::vector<Ref<Object>> released;
    for (const Ref<Object>& held : lastTakenObjects) {
        // An object still in the hand keeps its ignored pairs. Empty references are skipped here
        // and swept out at the end.
        if (!held || held == takenObj) continue;
        bool overlaps = false;
        const auto colliders = held->getAllInChildren<Collider>(true);
        if (physics && root)
            for (const Ref<Collider>& c : colliders) {
                for (const Ref<Collider>& other : physics->overlapCollider(*c, heldFilter()))
                    if (other && other->object().isDescendantOf(*root)) overlaps = true;
                if (overlaps) break;
            }
        // While the object still touches the human its pairs stay ignored, since restoring the
        // collision inside the body would make the solver push the two apart. It is tried again
        // next frame.
        if (overlaps) continue;
        // The pairs were added on the held object's state, so they are taken off there.
        if (Ref<Properties> heldProperties = held->get<Properties>(); heldProperties && root)
            for (const Ref<Collider>& c : colliders)
                for (const Ref<Collider>& own : root->getAllInChildren<Collider>(true))
                    heldProperties->RemoveCollidersIgnore(c, own);
        released.push_back(held);
    }
    std::erase_if(lastTakenObjects, [&](const Ref<Object>& o) {
        return !o || std::find(released.begin(), released.end(), o) != released.end();
    });
}

// ---------------------------------------------------------------- temperature

void HumanController::temperatureRule() {
    const float temperature = properties->temperature;
    if (temperature < 0) {
        // The flag makes the freeze stop the bleeding once, however often the temperature changes
        // below zero. woundsPositions is kept on purpose here, as thawing rebuilds the wounds from
        // it.
        if (!woundsStopped) {
            stopParticleChildren(true);
            woundCount = 0;
            woundsGameObjects.clear();
            woundsStopped = true;
        }
        if (frictionJoint) {
            // The colder the part, the stiffer the limb: -20 gives a maximum torque of 5 and -40
            // gives 10.
            frictionJoint->setMaxTorque(temperature * frozenTorquePerDegree);
        } else if (hinge) {
            FrictionJoint& stiff = object().add<FrictionJoint>();
            stiff.setConnectedBody(hinge->connectedBody());
            // With no force allowed, the joint resists only turning and leaves holding the parts
            // together to the hinge.
            stiff.maxForce = 0;
            stiff.setMaxTorque(temperature * frozenTorquePerDegree);
            frictionJoint = stiff.ref<FrictionJoint>();
        }
        return;
    }
    if (woundsStopped) {
        reopenWounds();
        woundsStopped = false;
        // Set after reopening, because the caps applied there may shorten the list and write
        // woundCount themselves.
        woundCount = int(woundsPositions.size());
    }
    if (frictionJoint) object().removeComponent(*frictionJoint);
}

void HumanController::reopenWounds() {
    // The caps shorten the list of positions while wounds reopen, so a copy is walked.
    const std::vector<glm::vec2> positions = woundsPositions;
    // Wounds are stored in the part's local space, so they reopen at the same place on the limb
    // wherever it has moved since.
    for (glm::vec2 local : positions) addBleedingEffect(object().transformPoint(local), 0);
}

// ---------------------------------------------------------------- wounds

void HumanController::addBleedingEffect(glm::vec2 pos, float angle) {
    const Ref<Object> effect = playEffect(bloodEffect, pos, angle, bloodColor());
    if (!effect) return;
    // Only the effect is recorded here. The position and the count are the caller's business,
    // which lets reopenWounds() use this for wounds that are already listed.
    woundsGameObjects.push_back(effect);
    effect->setParent(objectRef());
    CheckWoundsAndPossitionsCount();
}

void HumanController::CheckWoundsAndPossitionsCount() {
    if (woundsPositions.size() > size_t(maxWounds)) {
        woundsPositions.erase(woundsPositions.begin());
        woundCount = maxWounds;
    }
    // References to effects that no longer exist are dropped first, so that the front entry is a
    // live one whose particles can be stopped. The effect's object is not removed here, only its
    // emission ended.
    if (woundsGameObjects.size() >= size_t(maxWounds + 1)) {
        std::erase_if(woundsGameObjects, [](const Ref<Object>& o) { return !o; });
        if (!woundsGameObjects.empty()) {
            for (const Ref<ParticleSystem>& ps : woundsGameObjects.front()->getAllInChildren<ParticleSystem>(true))
                ps->stop();
            woundsGameObjects.erase(woundsGameObjects.begin());
        }
        woundCount = maxWounds;
    }
}

// Forgets the wounds but leaves their particles running, unlike StopBleeding(), which stops the
// tagged effects on direct children and sets woundsStopped.
void HumanController::closeWounds() {
    woundCount = 0;
    woundsPositions.clear();
    woundsGameObjects.clear();
}

void HumanController::StopBleeding() {
    stopParticleChildren(false);
    woundCount = 0;
    woundsStopped = true;
    woundsGameObjects.clear();
    woundsPositions.clear();
}

void HumanController::stopParticleChildren(bool wholeSubtree) {
    auto stopIn = [](Object& o) {
        if (!o.hasTag(particleTag)) return;
        for (const Ref<ParticleSystem>& ps : o.getAllInChildren<ParticleSystem>(true)) ps->stop();
    };
    if (!wholeSubtree) {
        for (Object* child : object().childPtrs()) stopIn(*child);
        return;
    }
    // The walk uses its own stack and starts from the children, so it covers every level below
    // this part but not the part itself. Only objects with the particle tag are acted on; the
    // others are merely passed through.
    std::vector<Object*> open(object().childPtrs().begin(), object().childPtrs().end());
    while (!open.empty()) {
        Object* o = open.back();
        open.pop_back();
        stopIn(*o);
        open.insert(open.end(), o->childPtrs().begin(), o->childPtrs().end());
    }
}

// ---------------------------------------------------------------- bones

void HumanController::BreakBone() {
    if (!hinge || isImmortal) return;
    if (isGoreOn) {
        playEffect(BoneBreak, object().position2(), 0, bloodColor());
        if (fxAudio) PlaySound(randomClip(fxAudio->breakSounds), boneSoundVolume);
    }
    // The hinge stays in place and still holds the limb, which now swings freely; the switched-off
    // limits are themselves the record of the break.
    hinge->setUseLimits(false);
    health = 0;
    // The integrity belongs to the whole human, so five breaks of 300 take an unhurt head from
    // 1500 to 0 if nothing heals in between.
    changeIntegrity(-boneBreakIntegrity);
    isBoneBreak = true;
}

void HumanController::HealBone() {
    // Limits that are on mean an unbroken bone. boneIsHealing keeps a second call from starting
    // another routine while one is still waiting for the limb to bend back.
    if (!hinge || hinge->useLimits || boneIsHealing) return;
    boneIsHealing = true;
    startRoutine(BoneHeal());
}

Routine HumanController::BoneHeal() {
    co_await wait::endOfFrame();
    while (boneIsHealing) {
        // The limb can be torn off between two frames of waiting, so the hinge is checked again on
        // each pass.
        if (!hinge) {
            boneIsHealing = false;
            co_return;
        }
        // The bone mends once the limb is bent back within its range; the hinge keeps its own reference, so the
        // mended bone has the range it had before, mirrored too.
        const float s = object().lossyScale().x < 0 ? -1.0f : 1.0f;
        // Mirroring reverses the order of the limits, hence min and max: (-10, 40) times -1 gives
        // 10 and -40, sorted to -40 and 10.
        const float lo = std::min(boneLimits.x * s, boneLimits.y * s);
        const float hi = std::max(boneLimits.x * s, boneLimits.y * s);
        // Full turns are taken out first, so a limb that has spun to 370 degrees counts as being
        // at 10.
        const float angle = wrapAngle(hinge->jointAngle());
        if (angle > lo && angle < hi) {
            hinge->setUseLimits(false);
            hinge->setLimits(lo, hi);
            boneIsHealing = false;
            isBoneBreak = false;
            co_return;
        }
        co_await wait::nextFrame();
    }
}

// ---------------------------------------------------------------- the 0.01 s tick

void HumanController::SlowUpdate() {
    healWaveTick();
    infectionWaveTick();
    // The count goes up at once and not after the routine's wait of one to three seconds;
    // otherwise every tick during that wait would start another wound. From a count of 0, two
    // routines are started.
    if (infected && infectedWounds <= 1 && isGoreOn) {
        startRoutine(InfectWound());
        ++infectedWounds;
    }
    // The jerk that InfectWound() adds to the pose therefore lasts until the next tick at most.
    restRotationAddition = 0;
}

void HumanController::healWaveTick() {
    // Zero means that no healing wave is running; a running wave carries its progress in this
    // value.
    if (healMultiply == 0) {
        isOnEffect = false;
        return;
    }
    damageMultiply = 1;
    isOnEffect = true;
    // The band given to Heal() is 1 wide and moves on by 0.7 a tick, for example 4 to 5 and then
    // 4.7 to 5.7, so successive bands overlap and leave no gap.
    if (pixel && isGoreOn)
        for (glm::vec2 local : healPositions)
            pixel->Heal(object().transformPoint(local), healMultiply - 1, healMultiply, wavePaintThickness);
    if (health < fullHealth) health = std::clamp<float>(health + waveHealth, 0, fullHealth);
    // The parts share one Head, so waves running in several parts add up: a single part would need
    // 47 ticks to bring integrity from 0 to 1500, two together about half as many.
    if (headScript && headScript->integrity < Head::fullIntegrity) changeIntegrity(waveIntegrity);
    if (blood < fullBlood) blood = std::clamp<float>(blood + waveBlood, 0, fullBlood);
    healMultiply += healStep;
    // Growing by 0.7, the wave lands in the window once or twice: from 9.5 it goes to 10.2 and
    // 10.9, both inside, and then to 11.6.
    if (healMultiply >= waveSpreadFrom && healMultiply <= waveSpreadTo) spreadWave(true);
    // The end of the wave resets everything it used, so that the next one can enter from any side
    // and start from fresh positions.
    if (healMultiply > waveEnd) {
        HealBone();
        originTransform = {};
        healPositions.clear();
        healMultiply = 0;
    }
}

void HumanController::infectionWaveTick() {
    if (onInfectMultiply == 0) {
        isOnEffect = false;
        return;
    }
    damageMultiply = 1;
    isOnEffect = true;
    // The part cannot die or break a bone while the infection passes through it; update() also
    // refills health, blood and integrity in every frame meanwhile.
    isImmortal = true;
    if (pixel && isGoreOn)
        for (glm::vec2 local : healPositions)
            pixel->Heal(object().transformPoint(local), onInfectMultiply - 1, onInfectMultiply, wavePaintThickness);
    if (health < fullHealth) health = std::clamp<float>(health + waveHealth, 0, fullHealth);
    if (headScript && headScript->integrity < Head::fullIntegrity) changeIntegrity(waveIntegrity);
    if (blood < fullBlood) blood = std::clamp<float>(blood + waveBlood, 0, fullBlood);
    onInfectMultiply += infectionStep;
    if (onInfectMultiply >= waveSpreadFrom && onInfectMultiply <= waveSpreadTo) spreadWave(false);
    if (onInfectMultiply > waveEnd) {
        HealBone();
        originTransform = {};
        restRotationAddition = 0;
        healPositions.clear();
        onInfectMultiply = 0;
        isImmortal = false;
        // Set only when the wave has finished, so the wounds that SlowUpdate() starts for an
        // infected part come after it.
        infected = true;
    }
}

void HumanController::spreadWave(bool heal) {
    const glm::vec2 here = object().position2();
    auto pass = [&](Object& neighbour) {
        const Ref<HumanController> part = neighbour.get<HumanController>();
        const Ref<Collider> collider = neighbour.get<Collider>();
        if (!part || !collider) return;
        // The wave enters the neighbour at the point of its collider nearest to this part, given
        // in the neighbour's own space because wave positions are stored locally.
        const glm::vec2 p = neighbour.inverseTransformPoint(collider->closestPoint(here));
        if (heal)
            part->HealPx(p, objectRef());
        else
            part->InfectPx(p, objectRef());
    };
    // Each call hands over this part as the origin, and the part a wave came from is left out here
    // and among the children, so a wave does not run straight back.
    if (Object* parent = object().parentPtr();
        parent && parent->ref() != originTransform && parent->get<HumanController>())
        pass(*parent);
    // The loop walks a copy of the list, so a change to the children during a call cannot
    // invalidate it.
    for (Object* child : std::vector<Object*>(object().childPtrs())) {
        const Ref<HumanController> part = child->get<HumanController>();
        if (!part || part->isOnEffect || child->ref() == originTransform) continue;
        pass(*child);
    }
}

Routine HumanController::InfectWound() {
    co_await wait::seconds(random().range(rotWoundWaitMin, rotWoundWaitMax));
    // The infection may have ended during the wait, and then no wound appears.
    if (!infected) co_return;
    restRotationAddition = float(random().range(-painScaler, painScaler));
    glm::vec2 dir(random().range(-1.0f, 1.0f), random().range(-1.0f, 1.0f));
    // A vector of length zero cannot be normalised, so that rare draw falls back to a fixed
    // direction.
    dir = glm::length(dir) > 0 ? glm::normalize(dir) : glm::vec2(1, 0);
    const glm::vec2 p = closestPointOfOwnCollider(object().transformPoint(dir));
    if (pixel) pixel->DirectHit(p, rotWoundPower, rotWoundRadius, rotWoundThickness);
    const bool frozen = properties && properties->temperature <= 0;
    playEffect(frozen ? FreezedBiteEffect : BiteEffect, p, 0, bloodColor());
}

// ---------------------------------------------------------------- each physics step: the pose

void HumanController::step() {
    const float dt = Clock::fixedDeltaTime;
    // The cooldown of the blood puff runs before the health check, so it also expires on a dead
    // part.
    particleSpawnTicker = std::max(0.0f, particleSpawnTicker - dt);
    // A dead part gets no pose correction and hangs limp, moved by physics alone.
    if (health <= 0) return;
    // A flash on any living part is handed to the head. The head's own flag makes sure that it is
    // blinded once, not at every step.
    if (headScript && !headScript->isFlashed && isFlashed) {
        headScript->isFlashed = true;
        if (Ref<Pixel> headPixel = headScript->object().get<Pixel>()) headPixel->Blind();
    }
    if (scene().timeScale() == 0 || !rb) return;
    if ((grounded && grounded->isGrounded) || (grounded2 && grounded2->isGrounded))
        rb->addForce(glm::vec2(-rb->velocity().x / 10, 0));
    followPose(dt);
}

void HumanController::followPose(float dt) {
    if (!mainObj || !animator || !animator->isActiveAndEnabled()) return;
    // The component lookup is repeated only when mainObj changes, since this runs at every physics
    // step.
    if (mainOf_ != mainObj) {
        mainOf_ = mainObj;
        mainPart_ = mainObj->get<HumanController>();
    }
    // A torn-off part has another rootIndex than the main part, and so it stops following the
    // animation.
    if (!mainPart_ || mainPart_->rootIndex != rootIndex) return;
    const std::string clip = animator->stateName();
    if (clip.empty()) return;
    const bool debug = animController && animController->animationDebug;
    const float rate = ((clip == standClip || clip == sitClip) && rememberPos && !debug) ? rememberedRate : 1.0f;
    const float mainAngle = mainObj->angle();
    const float sign = object().lossyScale().x < 0 ? -1.0f : 1.0f;
    // The rest angle turns with the mirroring: a main angle of 10 and a rest angle of 30 aim at
    // 40, or at -20 when the human faces the other way.
    const float target = mainAngle + restRotation * sign;
    // Each step covers a share of the remaining angle. With a force of 5 and a step of 0.02 s that
    // share is a tenth, or a hundredth at the remembered rate; the share is capped at 1, so a
    // large force cannot overshoot.
    const float angle = lerpAngle(object().angle(), target, rate * force * dt);
    rb->turnToward(angle + restRotationAddition);
}

// ---------------------------------------------------------------- tearing off

void HumanController::jointBreak(Joint& joint) {
    // Other joints on the part may break too; only the loss of distJoint counts as tearing off.
    if (!distJoint || &joint != distJoint.get()) return;
    if (blood > 0 && isGoreOn) {
        const glm::vec2 p = closestPointOfOwnCollider(object().transformPoint(localDistJointPos));
        if (fxAudio) PlaySound(randomClip(fxAudio->splatSounds), splatVolume);
        if (properties && properties->temperature > 0) {
            addBleedingEffect(p, tornBurstAngle);
            if (particleSpawnTicker == 0) {
                if (const Ref<Object> puff = playEffect(BloodPuff, p, tornBurstAngle, bloodColor()))
                    puff->setParent(objectRef());
                particleSpawnTicker += bloodPuffCooldown;
            }
        }
        // The wound is recorded even when the part is too cold for a spurt, so reopenWounds() can
        // find its place later.
        ++woundCount;
        woundsPositions.push_back(object().inverseTransformPoint(p));
    }
    health = 0;
    // The parent has to be reached before moveUnderRoot(), which takes this part away from it.
    if (Ref<HumanController> parent = parentPart()) parent->health = 0;
    moveUnderRoot();
    if (headScript) headScript->CountOfControllers();
    // Without the hinge the next update() goes to tearOffWhenHingeGone(). As the part already
    // hangs under the root by then, it has no parent part left to wound a second time.
    if (hinge) hinge->object().removeComponent(*hinge);
}

// ---------------------------------------------------------------- pieces and the human

Ref<HumanController> HumanController::parentPart() const {
    Object* parent = object().parentPtr();
    const Ref<Object> parentRef = parent ? parent->ref() : Ref<Object>();
    // The parent's component is looked up only when the parent object changes, which matters
    // because every frame asks for it. The const_cast lets this const method fill that cache.
    if (parentRef != parentOf_) {
        auto& self = const_cast<HumanController&>(*this);
        self.parentOf_ = parentRef;
        self.parentPart_ = parent ? parent->get<HumanController>() : Ref<HumanController>();
    }
    return parentPart_;
}

Ref<Object> HumanController::humanRoot() const {
    Object* o = &object();
    while (o->parentPtr() && o->parentPtr()->get<HumanController>()) o = o->parentPtr();
    // The root is the first ancestor without a HumanController. The result is empty when the
    // topmost part has no parent at all, and callers must allow for that.
    return o->parentPtr() ? o->parentPtr()->ref() : Ref<Object>();
}

/// The piece is the child of the human's root that holds this part: its position among the root's children.
void HumanController::refreshRootIndex() {
    // The root is kept once found; tearing off moves a part below the same root, so it stays
    // valid.
    if (!root_) root_ = humanRoot();
    const Object* root = root_.get();
    if (!root) return;
    const Object* o = &object();
    while (o->parentPtr() && o->parentPtr() != root) o = o->parentPtr();
    // A part that no longer hangs below the remembered root keeps its last index.
    if (o->parentPtr() == root) rootIndex = o->siblingIndex();
}

void HumanController::moveUnderRoot() {
    const Ref<Object> root = humanRoot();
    if (!root || object().parentPtr() == root.get()) return;
    object().setParent(root);
    // The parts that came along now belong to a new piece. Their indices are refreshed at once, so
    // that code running before their next update() does not take them for the old one.
    for (const Ref<HumanController>& part : partsBelow()) part->refreshRootIndex();
}

void HumanController::setRootIndexBelow(int index) {
    for (const Ref<HumanController>& part : partsBelow()) part->rootIndex = index;
}

std::vector<Ref<HumanController>> HumanController::allParts() const {
    const Ref<Object> root = humanRoot();
    // Parts without a common root can answer only for their own subtree.
    if (!root) return partsBelow();
    return root->getAllInChildren<HumanController>(true);
}

std::vector<Ref<HumanController>> HumanController::partsBelow() const {
    return object().getAllInChildren<HumanController>(true);
}

bool HumanController::inHeadsPiece() const {
    if (!head || !headScript) return false;
    const Ref<HumanController> headPart = head->get<HumanController>();
    // Equal indices mean that both hang below the same child of the root, so a torn-off limb gives
    // false even though it still refers to its head.
    return headPart && headPart->rootIndex == rootIndex;
}

glm::vec4 HumanController::bloodColor() const { return headScript ? headScript->color : color; }

void HumanController::changeIntegrity(float by) {
    // The clamp keeps the shared value within 0 and fullIntegrity whichever part changes it, and a
    // part without a head changes nothing.
    if (headScript) headScript->integrity = std::clamp<float>(headScript->integrity + by, 0, Head::fullIntegrity);
}

glm::vec2 HumanController::closestPointOfOwnCollider(glm::vec2 world) const {
    const Ref<Collider> collider = object().get<Collider>();
    // Without a collider the given point is returned unchanged, so callers always have a usable
    // position.
    return collider ? collider->closestPoint(world) : world;
}

Ref<Object> HumanController::playEffect(const Template& effect, glm::vec2 at, float angle, glm::vec4 tint) {
    // A template that is not set gives an empty reference, which callers must check before
    // attaching the effect to anything.
    if (!effect) return {};
    Object& copy = scene().instantiate(effect, glm::vec3(at, object().position().z), angle);
    if (Ref<ParticleColorSet> colours = copy.get<ParticleColorSet>()) {
        // The tint is applied before the systems are played below, so the first particles already
        // have this human's blood colour.
        colours->color = tint;
        colours->Set();
    }
    for (const Ref<ParticleSystem>& ps : copy.getAllInChildren<ParticleSystem>(true)) ps->play();
    return copy.ref();
}

void HumanController::PlaySound(std::shared_ptr<AudioClip> clip, float volume) {
    if (!clip || !GlobalSetting::soundEmmiter) return;
    Object& emitter = scene().instantiate(GlobalSetting::soundEmmiter, object().position(), 0, objectRef());
    const Ref<AudioSource> source = emitter.get<AudioSource>();
    if (!source) return;
    source->clip = std::move(clip);
    source->volume = volume;
    if (auto group = audioMixer().group(GlobalSetting::effectsAudioMixerGroup)) source->mixerGroup = group;
    // The pitch follows the time scale, so the sound slows down together with the game.
    source->pitch = scene().timeScale();
    source->Play();
}

}  // namespace ka
