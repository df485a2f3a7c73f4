/*
 * Handles a human's breathing and balance, with integrity as the link between them. Each frame
 * breathe moves the oxygen, drains integrity once it is out, and has killBody zero the health of
 * the body's parts when nothing is left. Each fixed step balancing decides whether the human can
 * stand, and balance then pushes the head towards its place above the lower body. Lower integrity
 * weakens the corrections for position, so harm to the head also shows in how it stands.
 */
#include "humans/head.h"

#include "humans/animation_controller.h"
#include "humans/human_controller.h"
#include "humans/is_on_ground.h"
#include "humans/pixel.h"
#include "platform/animation/animator.h"
#include "world/properties.h"
#include "world/splash.h"

#include <algorithm>
#include <cmath>

namespace ka {

void Head::describe(Describe<Head>& d) {
    d.field("humanController", &Head::humanController)
        .field("lowerBody", &Head::lowerBody)
        .field("mouth", &Head::mouth)
        .field("color", &Head::color)
        .field("originalColor", &Head::originalColor)
        .field("isFlashed", &Head::isFlashed)
        .field("canBreathUnderWater", &Head::canBreathUnderWater)
        .field("integrity", &Head::integrity)
        .field("oxygen", &Head::oxygen)
        .field("rb", &Head::rb)
        .field("grounded", &Head::grounded)
        .field("grounded2", &Head::grounded2)
        .field("properties", &Head::properties)
        .field("controllersCount", &Head::controllersCount);
    d.method("ChangeBloodColorOnStart", &Head::ChangeBloodColorOnStart)
        .method("CountOfControllers", &Head::CountOfControllers)
        .method("Flash", &Head::Flash);
}

namespace {

constexpr float maxBalanceIntegrity = 1000;
constexpr float horizontalGain = 32, verticalGain = 32;      // per unit of offset and of integrity
constexpr float horizontalLimit = 5735;                      // times the step time
constexpr float verticalLift = 30500, verticalLimit = 7716;  // times the step time
constexpr float damping = 2500;                              // per unit of speed, times the step time
constexpr float offCentreMin = 0.01f, offCentreMax = 0.15f;  // head beside the lower body, world units
constexpr float headHeightAboveLowerBody = 0.22f;            // plus the head's scale
constexpr float secondFootMaxRise = 5;                       // upward speed above which the second foot does not count
constexpr float coldHead = -20;                              // degrees: too cold to balance
constexpr float oxygenLoss = 5, oxygenGain = 30;             // a second
constexpr float drowningIntegrityLoss = 250;                 // a second, once the oxygen is out
constexpr const char* sitClip = "Sit";
constexpr int wholeBody = 14;

}  // namespace

void Head::start() {
    // The count is a snapshot: after parts are lost or added, CountOfControllers has to run again
    // before balance sees the change.
    CountOfControllers();
    if (humanController) {
        rb = humanController->rb ? humanController->rb : humanController->object().get<RigidBody>();
        grounded = humanController->grounded;
        grounded2 = humanController->grounded2;
    }
    properties = get<Properties>();
    // Skipped when ChangeBloodColorOnStart came first, because color then holds the changed colour
    // and no longer the template's.
    if (!originalSet_) originalColor = color;
    originalSet_ = true;
}

void Head::update() { breathe(time().deltaTime); }

bool Head::immortal() const { return humanController && humanController->isImmortal; }

void Head::breathe(float dt) {
    if (canBreathUnderWater || immortal()) oxygen = fullOxygen;
    const bool underWater = mouth && mouth->isUnderWater && !canBreathUnderWater && !immortal();
    Ref<Animator> animator = humanController ? humanController->animator : Ref<Animator>();
    if (!underWater) {
        if (animator) animator->SetBool("IsDrowning", false);
        // The cap is applied by the next frame's test, so oxygen may stand slightly above full for
        // one frame. It returns six times as fast as it is lost.
        if (oxygen >= fullOxygen)
            oxygen = fullOxygen;
        else
            oxygen += oxygenGain * dt;
    } else {
        if (animator) animator->SetBool("IsDrowning", true);
        if (oxygen > 0) oxygen -= oxygenLoss * dt;
    }
    if (oxygen <= 0) {
        // At 250 a second, 1000 integrity lasts four seconds. The last subtraction may pass below
        // 0, and killBody follows on the next frame if the oxygen is still out.
        if (integrity > 0)
            integrity -= drowningIntegrityLoss * dt;
        else
            killBody();
    }
    // The clamps in step and in Effects::changeIntegrity stop at exactly 0, which is why an
    // equality test catches those losses.
    if (integrity == 0) {
        if (humanController) humanController->health = 0;
        killBody();
    }
}

void Head::killBody() {
    for (const Ref<HumanController>& part : object().getAllInChildren<HumanController>(true)) part->health = 0;
}

bool Head::balancing() const {
    if (!lowerBody || !humanController) return false;
    const Ref<Animator> animator = humanController->animator;
    const Ref<AnimationController> feed = humanController->animController;
    const bool debug = feed && feed->animationDebug;
    const bool playing = animator && animator->isActiveAndEnabled() && !animator->stateName().empty();
    const bool notSitting = playing && animator->stateName() != sitClip;
    const bool warmEnough = !properties || (!properties->isOnFire && properties->temperature > coldHead);
    // The debug flag stands in for the animator and temperature tests, but only on a body with all
    // 14 parts. The tests below still apply to it.
    if (!((notSitting && warmEnough) || (debug && controllersCount == wholeBody))) return false;
    const Ref<HumanController> lower = lowerBody->get<HumanController>();
    // Differing root indices mean the head and lower body are no longer joined, so there is
    // nothing to balance over.
    if (!lower || lower->rootIndex != humanController->rootIndex || isFlashed) return false;
    const float vy = rb ? rb->velocity().y : 0;
    // A body rising fast, as in a jump, can still have its second foot marked as grounded; the
    // speed limit discounts that foot but not the first.
    return (grounded && grounded->isGrounded) || (grounded2 && grounded2->isGrounded && vy < secondFootMaxRise);
}

void Head::step() {
    const float dt = Clock::fixedDeltaTime;
    if (rb && balancing()) balance(dt);
    // Cold costs up to 1 integrity per fixed step, without scaling by time: -0.3 degrees takes
    // 0.3, and -40 takes 1.
    if (properties && properties->temperature < 0)
        integrity = std::clamp<float>(integrity + std::clamp<float>(properties->temperature, -1, 0), 0, fullIntegrity);
}

void Head::balance(float dt) {
    const float strength = std::clamp<float>(integrity, 0, maxBalanceIntegrity);
    // The fourth power makes damping fade quickly as parts are lost: 14 parts give 1, while 7 give
    // about 0.06. The corrections for position are not scaled by it.
    const float w = std::pow(float(controllersCount) / float(wholeBody), 4.0f);
    const glm::vec2 h = object().position2();
    const glm::vec2 l = lowerBody->position2();
    const glm::vec2 v = rb->velocity();
    const float dx = h.x - l.x;
    const float off = std::fabs(dx);
    // Nearly centred heads need no push, and beyond 0.15 the body is left to fall. At full
    // strength an offset of 0.1 gives 3200 times the step time, directed back towards the centre.
    if (off > offCentreMin && off < offCentreMax) {
        const float push =
            std::clamp<float>(-dx * horizontalGain * strength * dt, -horizontalLimit * dt, horizontalLimit * dt);
        rb->addForce(glm::vec2(push - damping * v.x * dt * w, 0));
    }
    const float sy = object().localScale().y;
    // The lift shrinks as the head rises and never pulls down. At full strength, a head 0.8 above
    // its reference height gets 30500 - 25600 = 4900 times the step time; at about 0.71 or lower
    // the cap applies, and from about 0.95 there is none.
    const float lift = std::clamp<float>(
        verticalLift * dt - (h.y - l.y - sy - headHeightAboveLowerBody) * verticalGain * strength * dt, 0,
        verticalLimit * dt);
    rb->addForce(glm::vec2(0, lift - damping * v.y * dt * w));
}
void Head::ChangeBloodColorOnStart(glm::vec4 colorToChange) {
    // The template's colour stays the one that healing returns to, also when the head has not started yet.
    if (!originalSet_) originalColor = color;
    originalSet_ = true;
    color = colorToChange;
}
void Head::CountOfControllers() { controllersCount = int(object().getAllInChildren<HumanController>(true).size()); }

void Head::Flash() {
    // While this is set balancing fails, so a flashed human is no longer held upright.
    isFlashed = true;
    if (Ref<Pixel> pixel = get<Pixel>()) pixel->Blind();
}

}  // namespace ka
