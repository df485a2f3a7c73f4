#include "humans/human_controller.h"

#include "humans/animation_controller.h"
#include "humans/head.h"
#include "humans/human_parts.h"
#include "humans/is_on_ground.h"
#include "humans/pixel.h"
#include "platform/animation/animator.h"
#include "world/properties.h"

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

void HumanController::start() {}
void HumanController::onEnable() {}
void HumanController::update() {}
void HumanController::step() {}
void HumanController::jointBreak(Joint&) {}
void HumanController::ResolveBones() {}
void HumanController::HealBone() {}
void HumanController::StopBleeding() {}
void HumanController::BreakBone() {}
void HumanController::PlaySound(std::shared_ptr<AudioClip>, float) {}
void HumanController::SlowUpdate() {}
Ref<Object> HumanController::humanRoot() const { return {}; }
std::vector<Ref<HumanController>> HumanController::allParts() const { return {}; }
std::vector<Ref<HumanController>> HumanController::partsBelow() const { return {}; }
bool HumanController::inHeadsPiece() const { return false; }
glm::vec4 HumanController::bloodColor() const { return color; }

}  // namespace ka
