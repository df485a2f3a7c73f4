// How a body part takes damage: the hit forms of weapons, blunt impacts, fire, water and blowing apart.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/human_parts.h"
#include "humans/pixel.h"
#include "interface/settings_data.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/late_bound.h"
#include "world/material_codes.h"
#include "world/properties.h"

namespace ka {

namespace {

constexpr const char* ragdollTag = "Ragdoll";
constexpr const char* bulletTag = "Bullet";
constexpr const char* waterTag = "Water";
constexpr const char* bladeType = "BladeScript";  // blades cut through their own hit, not by impact

// Blood marks
constexpr float markSpeed = 10;      // relative speed above which a bleeding part leaves a mark on what it hits
// Radius of the overlap query in PaintCloseObjects, so only colliders within this reach of the hit
// point receive a decal.
constexpr float paintRadius = 0.2f;  // world units around a hit
constexpr float paintScale = 0.3f;   // decal scale
constexpr float paintAlphaRaise = 0.3f;

// Hit(pos, damage): blasts and crushing
constexpr float blastMultiplyPer = 40000;   // damage for +1 damageMultiply
// A divisor: an infected part other than the head loses 10 health to a blast of 200, where a
// healthy one would lose all 100.
constexpr float infectedShareDivisor = 20;  // an infected limb takes this much less
constexpr float blastIntegrityShare = 0.6f;
constexpr float blastPowerPer = 120;
constexpr float blastRadiusPer = 10;
constexpr float blastThickness = 2;
constexpr float blastNoise = 0.8f;

// Hit(pos, damage, ang): gunshots
constexpr float puffTurn = 90;  // degrees: the blood burst leaves across the shot
constexpr float puffCooldown = 0.1f;
constexpr float shotMultiplyPer = 120000;
constexpr float shotHealthShare = 3;           // a part of a human with a head
constexpr float shotHealthShareInfected = 60;  // ... infected
// A factor, unlike the other health shares of a gunshot, which are divisors. A shot of 80 costs a
// healthy headless part 10 health.
constexpr float shotHealthShareHeadless = 0.125f;
constexpr float shotHealthShareHeadlessInfected = 160;
constexpr float shotIntegrityShare = 10;
constexpr float shotPaintDamageAtLeast = 200;  // the hit part and those below are painted as if hit this hard
constexpr float shotPowerPer = 180;
constexpr float shotRadiusPer = 30;
constexpr float shotParentRadiusPer = 40;
constexpr float shotThickness = 2;

// Hit(pos, damage, ang, bloodPuff): blades
constexpr float cutMultiplyPer = 40000;
constexpr float cutIntegrityShare = 10;
constexpr float cutPowerPer = 100;
constexpr float cutPowerMin = 0.5f, cutPowerMax = 1.1f;
constexpr float cutRadiusPer = 15;
constexpr float cutThickness = 2;

// Blunt impacts
constexpr float bluntThreshold = 10;  // hitPower at or below this does no harm
constexpr float bluntMultiplyPer = 400;
constexpr float bluntHealthShare = 5;
constexpr float bluntTickerShare = 100;
constexpr float bluntPowerMax = 1.3f;
constexpr float bluntRadiusShare = 3;

// Fire
constexpr float burnMultiply = 0.1f;
constexpr float burnHarm = 8;  // health and blood
constexpr float burnCharShare = 0.3f;

// Water
constexpr float waterHarmlessSpeed = 10;  // speed up to which water does nothing
// Counted on top of waterHarmlessSpeed, so harm starts above a speed of 15. At 16 the harm is 6,
// not 1, because the margin is only tested and never subtracted.
constexpr float waterHarmMargin = 5;      // the first units past it do nothing either
constexpr float waterMultiplyPer = 10000;
constexpr float waterIntegrityMax = 2000;
constexpr float waterPowerPer = 50;
constexpr float waterRadius = 100;
constexpr float waterThickness = 50;
constexpr float waterNoise = 0.01f;
constexpr float waterCooldown = 0.05f;

// Blowing apart
constexpr float splatVolume = 0.3f;

float clampHealth(float v) { return std::clamp(v, 0.0f, HumanController::fullHealth); }

// Reads the setting at the moment of the call, while the other hit forms use the part's own
// isGoreOn. Without a settings object it falls back to the default of SettingsData.
bool liveGore() {
    const SettingsData* settings = GlobalSetting::settings.get();
    return settings ? settings->Gore : SettingsData{}.Gore;
}

}  // namespace

// ---- shared pieces --------------------------------------------------------------------------------------------

void HumanController::painTwitch() { restRotationAddition = float(random().range(-painScaler, painScaler)); }

float HumanController::infectedShare(float damage, float divisor) const {
    return infected && !isHead ? damage / divisor : damage;
}

// The clamp makes a lethal loss land on exactly 0, which killBelow relies on when it compares for
// equality.
void HumanController::loseHealth(float amount) { health = clampHealth(health - amount); }

float HumanController::temperature() const {
    // A part without object state is taken to be at the world's temperature.
    return properties ? properties->temperature : GlobalSetting::envorimentTemperature;
}

bool HumanController::bleeds() const { return blood > 0 && isGoreOn && temperature() > 0; }

// Called at the end of each hit form, once the health loss is final. A part at 0 takes every part
// below it down as well, while parts above are left alone.
void HumanController::killBelow() {
    if (health != 0) return;
    for (const Ref<HumanController>& part : partsBelow())
        if (part) part->health = 0;
}

// The template bodies are defined in this source, so calls from another source would find no
// definition to instantiate.
template <class Paint>
void HumanController::paintBelow(Paint&& paint) const {
    for (const Ref<Pixel>& picture : object().getAllInChildren<Pixel>())
        if (picture) paint(*picture);
}

template <class Paint>
void HumanController::paintParent(Paint&& paint) const {
    if (const Object* parent = object().parentPtr())
        if (Ref<Pixel> picture = parent->get<Pixel>()) paint(*picture);
}

void HumanController::paintBlood(Ref<Object> target, glm::vec2 at) const {
    DecalManager* decals = GlobalSetting::decalManager.get();
    if (!decals) return;
    const glm::vec4 colour = bloodColor() + glm::vec4(0, 0, 0, paintAlphaRaise);
    decals->AddDecal(std::move(target), DecalManager::paintAndBlood, glm::vec3(at, 0), glm::vec3(paintScale), colour);
}

// The decal manager is tested before the query so that no overlap search runs when nothing could
// record the marks. Body parts are skipped by tag, and each decal goes to the collider's point
// nearest the hit instead of the hit point itself.
void HumanController::PaintCloseObjects(glm::vec2 pos) {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics || !GlobalSetting::decalManager) return;
    // Triggers (water, sensors) take no blood.
    for (const Ref<Collider>& c : physics->overlapCircle(pos, paintRadius, QueryFilter::of(kAllLayers, false))) {
        if (!c || c->object().dying() || c->object().hasTag(ragdollTag)) continue;
        paintBlood(c->objectRef(), c->closestPoint(pos));
    }
}

// ---- the hit forms --------------------------------------------------------------------------------------------

void HumanController::Hit(glm::vec2 pos, float damage) {
    if (isImmortal) return;
    PaintCloseObjects(pos);
    painTwitch();
    // Raised before the painting below reads it, so this hit already digs deeper by its own share,
    // and later hits build on the sum. A blast of 4000 adds 0.1.
    damageMultiply += damage / blastMultiplyPer;
    loseHealth(infectedShare(damage, infectedShareDivisor));
    // The ticker takes the full damage even for an infected limb whose health loss was divided.
    // Blows add up: two blasts of 12000 in quick succession pass gibDamage although neither does
    // alone.
    damageTicker += damage;
    CheckDamageScale();
    if (inHeadsPiece()) changeIntegrity(-blastIntegrityShare * damage);
    if (pixel && isGoreOn) {
        const float power = damage / blastPowerPer * damageMultiply, radius = damage / blastRadiusPer;
        auto paint = [&](Pixel& p) { p.AreaHit(pos, power, radius, blastThickness, blastNoise); };
        paintBelow(paint);
        paintParent(paint);
    }
    killBelow();
}

void HumanController::Hit(glm::vec2 pos, float damage, float ang) {
    if (isImmortal) return;
    PaintCloseObjects(pos);
    painTwitch();
    damageTicker += damage;
    CheckDamageScale();
    // Tested before this shot lowers any health. A frozen or bloodless part gets no bleeding
    // effect, but the wound is still counted and its position stored below.
    if (bleeds()) {
        addBleedingEffect(pos, ang);
        // The test is for exactly 0, so whatever counts the ticker down must stop at 0 and not
        // pass below it. Rapid shots within the cooldown add bleeding effects without a new burst.
        if (particleSpawnTicker == 0) {
            playEffect(BloodPuff, pos, ang + puffTurn, bloodColor());
            particleSpawnTicker += puffCooldown;
        }
    }
    ++woundCount;
    // Stored in the part's local space, so the wound stays at the same spot on the part while the
    // ragdoll moves and turns.
    woundsPositions.push_back(object().inverseTransformPoint(pos));
    damageMultiply += damage / shotMultiplyPer;
    const bool weak = infected && !isHead;
    // With the human's head present, a shot of 90 takes 30 health, or 1.5 from an infected limb.
    // With the head gone it takes 11.25, or about 0.56 when infected.
    if (head)
        loseHealth(weak ? damage / shotHealthShareInfected : damage / shotHealthShare);
    else
        loseHealth(weak ? damage / shotHealthShareHeadlessInfected : damage * shotHealthShareHeadless);
    if (inHeadsPiece()) changeIntegrity(-damage / shotIntegrityShare);
    if (pixel && isGoreOn && !isImmortal) {
        // The floor applies to this part and those below, not to the parent. At a multiplier of 1,
        // a shot of 60 paints here as 200, with power 1.11 and radius 6.7, while the parent gets
        // power 0.33 and radius 1.5.
        const float d = std::max(damage, shotPaintDamageAtLeast);
        const float power = d / shotPowerPer * damageMultiply, radius = d / shotRadiusPer;
        paintBelow([&](Pixel& p) { p.DirectHit(pos, power, radius, shotThickness); });
        const float parentPower = damage / shotPowerPer * damageMultiply, parentRadius = damage / shotParentRadiusPer;
        paintParent([&](Pixel& p) { p.DirectHit(pos, parentPower, parentRadius, shotThickness); });
    }
    killBelow();
}

// The unnamed flag only selects this overload; its value is ignored.
void HumanController::Hit(glm::vec2 pos, float damage, float ang, bool /*bloodPuff*/) {
    if (isImmortal) return;
    PaintCloseObjects(pos);
    // Reduced up front, so for an infected limb the ticker, multiplier, integrity loss and
    // painting all shrink along with the health loss. In the blast and gunshot forms only the
    // health loss does.
    damage = infectedShare(damage, infectedShareDivisor);
    painTwitch();
    damageTicker += damage;
    CheckDamageScale();
    if (bleeds()) addBleedingEffect(pos, ang);
    ++woundCount;
    woundsPositions.push_back(object().inverseTransformPoint(pos));
    damageMultiply += damage / cutMultiplyPer;
    loseHealth(damage);
    if (inHeadsPiece()) changeIntegrity(-damage / cutIntegrityShare);
    if (pixel && isGoreOn && !isImmortal) {
        // Keeps light cuts visible and heavy ones shallow. At a multiplier of 1, damage 30 gives
        // 0.3 and is raised to 0.5, while 300 gives 3 and is held at 1.1. The radius has no such
        // bounds.
        const float power = std::clamp(damage / cutPowerPer * damageMultiply, cutPowerMin, cutPowerMax);
        const float radius = damage / cutRadiusPer;
        auto paint = [&](Pixel& p) { p.DirectHit(pos, power, radius, cutThickness); };
        paintBelow(paint);
        paintParent(paint);
    }
    killBelow();
}

// The colour is ignored. This form adds no wound, bleeding or blood marks, and takes the whole
// damage from the head's integrity instead of a tenth. It does not call CheckDamageScale itself,
// but its damage stays in the ticker and counts when a later hit does.
void HumanController::HitCustomColor(glm::vec2 pos, float damage, glm::vec4 /*colorMain*/) {
    if (isImmortal) return;
    damage = infectedShare(damage, infectedShareDivisor);
    painTwitch();
    damageTicker += damage;  // a burn-through never blows a part apart
    damageMultiply += damage / shotMultiplyPer;
    loseHealth(damage);
    if (inHeadsPiece()) changeIntegrity(-damage);
    if (pixel && isGoreOn && !isImmortal) {
        const float power = damage / shotPowerPer * damageMultiply, radius = damage / shotParentRadiusPer;
        auto paint = [&](Pixel& p) { p.DirectHit(pos, power, radius, shotThickness); };
        paintBelow(paint);
        paintParent(paint);
    }
    killBelow();
}

void HumanController::Burn() {
    if (isImmortal) return;
    // Each call strengthens the next: starting from a multiplier of 1, the char amounts are 0.33,
    // then 0.36, then 0.39.
    damageMultiply += burnMultiply;
    loseHealth(burnHarm);
    blood -= burnHarm;  // below 0 for a moment: the next bleeding step brings it back
    if (pixel && liveGore()) pixel->Burn(damageMultiply * burnCharShare);
}

// ---- contacts and water ---------------------------------------------------------------------------------------

void HumanController::contactBegin(const Contact& contact) {
    const Collider* other = contact.otherCollider.get();
    // The empty test must come before points.back(), which is undefined on an empty list.
    if (!other || contact.points.empty()) return;
    const float speed = glm::length(contact.relativeVelocity);
    const ContactPoint& last = contact.points.back();
    // Stands before the bullet, blade and material tests, so a fast bleeding part marks whatever
    // it strikes, even when the contact does no blunt harm.
    if (speed > markSpeed && blood > 0 && !other->object().hasTag(ragdollTag))
        paintBlood(other->objectRef(), last.point);

    const Collider* own = contact.collider.get();
    if (other->object().hasTag(bulletTag) || findComponentByTypeName(other->object(), bladeType)) return;
    if (!own || materialCode(own->material()) != MaterialCode::Flesh) return;
    // Impulse counts in full but speed only by its root: speed 9 with impulse 4 gives 12, just
    // past the threshold in bluntHit.
    hitPower = std::sqrt(speed) * contact.normalImpulse;
    bluntHit(last.point);
}

void HumanController::bluntHit(glm::vec2 pos) {
    // An immortal part takes the blow too; the next frame makes it whole again.
    if (hitPower > bluntThreshold) {
        // The threshold was tested on the unreduced power, so a blow of 12 still reaches an
        // infected limb, as 0.6. That costs it 3 health, where a healthy part loses 60.
        hitPower = infectedShare(hitPower, infectedShareDivisor);
        damageMultiply += hitPower / bluntMultiplyPer;
        loseHealth(bluntHealthShare * hitPower);
        damageTicker += bluntTickerShare * hitPower;
        CheckDamageScale();
        if (inHeadsPiece()) changeIntegrity(-hitPower);
        // Only this part's own picture is marked; parts below and the parent are not. Any blow
        // past the threshold on a healthy part exceeds the cap, so there only the radius grows
        // with its force.
        if (pixel && isGoreOn && !isImmortal)
            pixel->Hit(pos, std::clamp(hitPower * damageMultiply, 0.0f, bluntPowerMax), hitPower / bluntRadiusShare, 0);
    }
    killBelow();
}

void HumanController::triggerStay(Collider& other) {
    if (!other.object().hasTag(waterTag) || isImmortal) return;
    // The call that brings the ticker down to 0 also returns, so harm comes on the following call
    // at the earliest.
    if (waterTicker > 0) {
        waterTicker = std::max(0.0f, waterTicker - time().delta());
        return;
    }
    const float speed = rb ? glm::length(rb->velocity()) : 0;
    const float harm = speed - waterHarmlessSpeed;
    if (harm <= waterHarmMargin) return;
    loseHealth(harm);
    blood = std::clamp(blood - harm, 0.0f, fullBlood);
    damageMultiply += harm / waterMultiplyPer;
    // Integrity falls by the whole speed, not by the harm above the limit: at speed 16, health and
    // blood lose 6 and integrity 16.
    if (headScript) headScript->integrity = std::clamp(headScript->integrity - speed, 0.0f, waterIntegrityMax);
    if (pixel)
        pixel->AreaHit(object().position2(), harm / waterPowerPer * damageMultiply, waterRadius, waterThickness,
                       waterNoise);
    waterTicker = waterCooldown;
}

// ---- blowing apart --------------------------------------------------------------------------------------------

void HumanController::CheckDamageScale() {
    // The dying() test keeps a part that is already being destroyed from bursting again when
    // another hit arrives.
    if (damageTicker <= gibDamage || isImmortal || object().dying()) return;
    stopParticleChildren(true);

    // The limbs below come loose, each a piece of its own.
    if (Ref<Object> root = humanRoot()) {
        for (const Ref<Object>& child : object().children()) {
            if (!child || child->dying()) continue;
            // Only children with a non-kinematic body are freed as limbs; effects and other
            // attachments stay under this part.
            Ref<RigidBody> body = child->get<RigidBody>();
            if (!body || body->bodyType == BodyType::Kinematic) continue;
            Ref<HumanController> part = child->get<HumanController>();
            if (part)
                part->moveUnderRoot();
            else
                child->setParent(root);
            // Relies on the moved child being last in the root's list: if the root then has three
            // children, the new piece gets index 2, which is passed on to all parts below it.
            rootIndex = int(root->childCount()) - 1;
            if (part) part->setRootIndexBelow(rootIndex);
        }
    }

    if (isGoreOn && blood > 0) {
        if (fxAudio) PlaySound(randomClip(fxAudio->splatSounds), splatVolume);
        playEffect(Flesh, object().position2(), 0, color);
    } else if (Ref<Object> burst = playEffect(PartBreak, object().position2(), object().angle(), color)) {
        burst->setLocalScale(object().lossyScale());
        // The shards take the shape of this part's sprite, and the scale set above matches them to
        // its size in the world.
        Ref<SpriteRenderer> look = get<SpriteRenderer>();
        for (const Ref<ParticleSystem>& system : burst->getAllInChildren<ParticleSystem>()) {
            system->shape = ParticleShape::Sprite;
            system->shapeSprite = look;
        }
    }
    // Comes last because the effects above still read the part's position, colour and sprite.
    // Callers also go on using the part after this returns, so they count on destroy() not freeing
    // it at once.
    object().destroy();
}

}  // namespace ka
