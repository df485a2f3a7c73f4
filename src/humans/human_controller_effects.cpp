// The effect messages of syringes and bites: heal and infection waves, regeneration, immortality, fireproofing, gills.
#include <limits>

#include "humans/effects.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr float waveStart = 0.1f;                          // a message starts a wave, or pushes a running one on
constexpr glm::vec4 infectedBlood{0.1764f, 0, 0.349f, 1};  // the purple of rot
constexpr float unbreakable = std::numeric_limits<float>::infinity();
}  // namespace

void HumanController::clearWoundsForEffect() {
    stopParticleChildren(false);
    closeWounds();
}

// The flash flag is kept on both the part and its head script, so they are lowered together.
// Effects is optional: a part without it has no acid to reset.
void HumanController::clearFlashAndAcid() {
    isFlashed = false;
    if (headScript) headScript->isFlashed = false;
    if (Ref<Effects> effects = get<Effects>()) effects->acidMultiply = 0;
}

void HumanController::resetChar() {
    if (properties && properties->thisMaterial) properties->thisMaterial->setFloat(material_key::burn, 0);
}

// Only this form gives the head its original colour back. The empty origin it passes on also
// clears the originTransform of an earlier wave.
void HumanController::HealPx(glm::vec2 pos) {
    if (headScript) headScript->color = headScript->originalColor;
    HealPx(pos, Ref<Object>());
}

// Adds to healMultiply instead of setting it: two messages in a row from 0 reach 0.2, and both
// positions wait in healPositions. Clearing infected lets a later InfectPx take hold again.
void HumanController::HealPx(glm::vec2 pos, Ref<Object> origin) {
    clearWoundsForEffect();
    clearFlashAndAcid();
    resetChar();
    infectedWounds = 0;
    healPositions.push_back(pos);
    originTransform = origin;
    infected = false;
    healMultiply += waveStart;
}

// Tested here too, ahead of the tint, so a dose on an infected part leaves the head's colour
// alone.
void HumanController::InfectPx(glm::vec2 pos) {
    if (infected) return;
    if (headScript) headScript->color = infectedBlood;
    InfectPx(pos, Ref<Object>());
}

void HumanController::InfectPx(glm::vec2 pos, Ref<Object> origin) {
    // A part already rotting takes no second infection; it becomes infected only when its wave ends.
    if (infected) return;
    clearWoundsForEffect();
    clearFlashAndAcid();
    resetChar();
    damageMultiply = 1;
    infectedWounds = 0;
    healPositions.push_back(pos);
    originTransform = origin;
    onInfectMultiply += waveStart;
}

// Ignores the position and restores the listed parts whatever their rootIndex; MakeImmortal is
// limited to those that share it.
void HumanController::Regen(glm::vec2) {
    for (const Ref<HumanController>& part : allParts()) {
        if (!part) continue;
        part->health = fullHealth;
        part->blood = fullBlood;
        part->clearWoundsForEffect();
    }
    if (headScript) headScript->integrity = Head::fullIntegrity;
    originTransform = {};
    clearFlashAndAcid();
}

// The own flag goes up first, so the loop passes over this part, and its joint, health and blood
// are set afterwards.
void HumanController::MakeImmortal() {
    isImmortal = true;
    for (const Ref<HumanController>& part : allParts()) {
        if (!part || part->rootIndex != rootIndex || part->isImmortal) continue;
        part->isImmortal = true;
        // It can no longer be torn off.
        if (part->distJoint) part->distJoint->setBreakForce(unbreakable);
    }
    if (distJoint) distJoint->setBreakForce(unbreakable);
    health = fullHealth;
    blood = fullBlood;
    if (headScript) headScript->integrity = Head::fullIntegrity;
    MakeFireProof();
}

// Forbids burning on the parts that share this rootIndex, but calls Extinguish for this part
// alone.
void HumanController::MakeFireProof() {
    for (const Ref<HumanController>& part : allParts())
        if (part && part->rootIndex == rootIndex && part->properties) part->properties->canBurn = false;
    if (properties) {
        properties->canBurn = false;
        properties->Extinguish();
    }
}

void HumanController::UnderWaterBreath() {
    if (inHeadsPiece() && headScript) headScript->canBreathUnderWater = true;
}

}  // namespace ka
