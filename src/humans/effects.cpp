/*
 * Runs an acid wave and a contact burn on a body part from one repeating tick. Each harm keeps its
 * progress in a multiplier, which also tells whether it is running and how far its marks reach.
 * Acid and Burn only record a position and raise that multiplier; the loss of blood, health and
 * head integrity comes with the next SlowUpdate. Late in its course the acid wave calls Acid on
 * neighbouring parts, which then tick through waves of their own.
 */
#include "humans/effects.h"

#include <algorithm>

#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/pixel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/sound_controller.h"

namespace ka {

namespace {

constexpr float tickPeriod = 0.1f;  // seconds of game time between two ticks

// The acid wave. One injection starts it at 0.1; each tick adds 0.5, so it spreads at 10.1 and 10.6 and ends after 40
// ticks, once past 20.
constexpr float acidPerInjection = 0.1f;
constexpr float acidPerTick = 0.5f;
constexpr float acidSpreadFrom = 10, acidSpreadTo = 10.6f;
constexpr float acidEnd = 20;
constexpr float acidIntegrityLoss = 100;
constexpr float acidHealthLoss = 10;
constexpr float acidBloodLoss = 10;
constexpr float acidFurtherBloodLoss = 14;  // while blood is left
constexpr float acidThickness = 0.3f;

// The contact burn. 2 is at rest; each contact adds 0.1 and each tick 1, so one contact burns for three ticks.
constexpr float burnIdle = 2;
constexpr float burnPerContact = 0.1f;
constexpr float burnPerTick = 1;
constexpr float burnEnd = 5;
constexpr float burnIntegrityLoss = 20;
constexpr float burnHealthLoss = 2;
constexpr float burnBloodLoss = 2;
constexpr float burnPowerScale = 0.5f, burnPowerOffset = 1;
constexpr float burnRadiusScale = 1.5f;
constexpr float burnThickness = 0.3f;

float clampPart(float value) { return std::clamp(value, 0.0f, HumanController::fullHealth); }

}  // namespace

void Effects::describe(Describe<Effects>& d) {
    d.field("smokeEffect", &Effects::smokeEffect)
        .field("controller", &Effects::controller)
        .field("acidPositions", &Effects::acidPositions)
        .field("burnPositions", &Effects::burnPositions)
        .field("originTransform", &Effects::originTransform)
        .field("acidMultiply", &Effects::acidMultiply)
        .field("burnMultiply", &Effects::burnMultiply);
    d.method("SlowUpdate", &Effects::SlowUpdate);
    // Acid is overloaded, so the casts are needed to pick which of the two functions each address
    // means.
    d.method("Acid", static_cast<void (Effects::*)(glm::vec2)>(&Effects::Acid));
    d.method("Acid", static_cast<void (Effects::*)(glm::vec2, Ref<Object>)>(&Effects::Acid));
    d.method("Burn", &Effects::Burn);
}

void Effects::start() {
    controller = get<HumanController>();
    invokeRepeating("SlowUpdate", tickPeriod, tickPeriod);
}

void Effects::Acid(glm::vec2 pos) { Acid(pos, {}); }

// During a running wave this joins the new position to it and moves it on by 0.1; all positions
// share one multiplier. The latest origin replaces the earlier one.
void Effects::Acid(glm::vec2 pos, Ref<Object> origin) {
    acidPositions.push_back(pos);
    originTransform = origin;
    acidMultiply += acidPerInjection;
}

void Effects::Burn(glm::vec2 pos) {
    const glm::vec3 at = object().position();
    if (smokeEffect) scene().instantiate(smokeEffect, at, 0);
    // Exact comparison works because burnTick resets to this very constant. Further contacts
    // during a burn add smoke but no second sizzle.
    if (burnMultiply == burnIdle) playSizzle();
    burnPositions.push_back(pos);
    originTransform = {};
    burnMultiply += burnPerContact;
}

void Effects::playSizzle() {
    if (!GlobalSetting::soundEmmiter || !GlobalSetting::mainCamera) return;
    Ref<SoundController> bank = GlobalSetting::mainCamera->object().get<SoundController>();
    // Checked before the emitter is created, so that no silent emitter is left in the scene and
    // randomClip has a clip to choose from.
    if (!bank || bank->fastBurn.empty()) return;
    Object& emitter = scene().instantiate(GlobalSetting::soundEmmiter, object().position(), 0);
    if (auto source = emitter.get<AudioSource>()) {
        source->clip = randomClip(bank->fastBurn);
        // The pitch takes the time scale at this moment, so a sizzle begun in slow motion plays
        // lower and slower.
        source->pitch = scene().timeScale();
        source->Play();
    }
}

void Effects::SlowUpdate() {
    HumanController* part = controller.get();
    if (!part) return;
    acidTick(*part);
    burnTick(*part);
}

void Effects::changeIntegrity(HumanController& part, float by) {
    // Integrity belongs to the head, so harm to any part that knows its head lowers the same
    // value; a part without one loses only blood and health.
    if (Head* head = part.headScript.get())
        head->integrity = std::clamp(head->integrity + by, 0.0f, Head::fullIntegrity);
}

void Effects::acidTick(HumanController& part) {
    // Immortality holds the wave without ending it: the multiplier and positions stay, and the
    // wave goes on if immortality is lifted.
    if (acidMultiply == 0 || part.isImmortal) {
        part.isOnEffect = false;
        return;
    }
    part.isOnEffect = true;
    // Positions are kept local and converted on each tick, so the marks follow a moving part. The
    // band passed is one unit wide and moves by 0.5, from 2.1 to 3.1 on one tick and 2.6 to 3.6 on
    // the next, so neighbouring bands overlap.
    if (Ref<Pixel> pixel = get<Pixel>())
        for (glm::vec2 p : acidPositions)
            pixel->Hit(object().transformPoint(p), acidMultiply - 1, acidMultiply, acidThickness);

    changeIntegrity(part, -acidIntegrityLoss);
    part.blood = clampPart(part.blood - acidBloodLoss);
    part.health = clampPart(part.health - acidHealthLoss);
    // Tests the blood left after the first loss. While some remains, the tick takes 24 in all; a
    // part with 8 left falls to 0 and skips the second loss.
    if (part.blood > 0) part.blood = clampPart(part.blood - acidFurtherBloodLoss);

    acidMultiply += acidPerTick;
    // Tested after the advance, so the spread depends on the new value. The window is wider than
    // one step, which leaves room for more than one spread in a wave.
    if (acidMultiply >= acidSpreadFrom && acidMultiply <= acidSpreadTo) spreadAcid();
    if (acidMultiply > acidEnd) {
        originTransform = {};
        acidPositions.clear();
        acidMultiply = 0;
    }
}

void Effects::spreadAcid() {
    const glm::vec2 from = object().position2();
    const Ref<Object> self = objectRef();
    auto reach = [&](Object& neighbour) {
        // An injection from outside has no origin, so the wave may go both up to the parent and
        // down to the children.
        if (originTransform == neighbour.ref()) return;  // the acid never flows back where it came from
        Ref<Collider> collider = neighbour.get<Collider>();
        Ref<Effects> effects = neighbour.get<Effects>();
        if (!collider || !effects) return;
        // The acid enters at the point of the neighbour's collider nearest this part, in the
        // neighbour's space, and names this part as its origin.
        effects->Acid(neighbour.inverseTransformPoint(collider->closestPoint(from)), self);
    };
    // The parent part, then the parts that hang below this one.
    std::vector<Ref<Object>> neighbours;
    if (Ref<Object> parent = object().parent()) neighbours.push_back(parent);
    for (const Ref<Object>& child : object().children()) neighbours.push_back(child);
    for (const Ref<Object>& n : neighbours)
        if (n) reach(*n);
}

void Effects::burnTick(HumanController& part) {
    if (burnMultiply <= burnIdle || part.isImmortal) {
        part.isOnEffect = false;
        return;
    }
    part.isOnEffect = true;
    // Power and radius grow with the multiplier: after one contact the ticks run at 2.1, 3.1 and
    // 4.1, giving powers of 0.05, 0.55 and 1.05 and radii of 3.15, 4.65 and 6.15.
    if (Ref<Pixel> pixel = get<Pixel>())
        for (glm::vec2 p : burnPositions)
            pixel->PointBurn(p, burnMultiply * burnPowerScale - burnPowerOffset, burnMultiply * burnRadiusScale,
                             burnThickness);

    changeIntegrity(part, -burnIntegrityLoss);
    part.blood = clampPart(part.blood - burnBloodLoss);
    part.health = clampPart(part.health - burnHealthLoss);

    burnMultiply += burnPerTick;
    // Back to exactly the idle value, which Burn relies on to recognise the start of a new burn.
    if (burnMultiply > burnEnd) {
        originTransform = {};
        burnPositions.clear();
        burnMultiply = burnIdle;
    }
}

}  // namespace ka
