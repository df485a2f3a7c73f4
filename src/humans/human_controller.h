#pragma once
// One body part of a ragdoll human: its health, blood and open wounds, its bone (a limited hinge to the parent part)
// and the breakable joint that tears it off, the heal and infection waves that travel from part to part, the following
// of the animated pose, the hand that holds objects, and death. The head part also carries `Head`.
//
// A human's root object carries the animator; the head part is its first child and the other thirteen parts hang below
// the head, each under the part it is attached to. A part that is torn or cut off becomes a further child of the root,
// and it and every part below it take that child's position as their `rootIndex` (0 is the intact body).
//
// Sources by theme: human_controller.cpp (state, bleeding, bones, waves, pose), human_controller_damage.cpp (the hit
// forms, blunt impacts, fire, water, blowing apart), human_controller_hand.cpp (grabbing), human_controller_effects.cpp
// (the effect messages of syringes and bites).
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Animator;
class AnimationController;
class Head;
class HumanAudio;
class IsOnGround;
class Pixel;
class Properties;
class AudioClip;

class alignas(64) HumanController : public Component {
    Ref<Object> root_;  // the human's root, found at start
    // Look-ups remembered between frames, checked against the object they were made for.
    Ref<Object> parentOf_;
    Ref<HumanController> parentPart_;
    Ref<Object> mainOf_;
    Ref<HumanController> mainPart_;

public:
    static constexpr float fullHealth = 100;
    static constexpr float fullBlood = 100;

    // Read by every frame, step and slow tick of a standing part: together, after the component's header.
    int partIndex = 0;
    float health = fullHealth;
    float blood = fullBlood;
    float restRotation = 0;  // degrees, relative to mainObj
    float force = 0.2f;
    Ref<Animator> animator;
    Ref<HingeJoint> hinge;
    Ref<IsOnGround> grounded, grounded2;
    Ref<Object> mainObj;
    Ref<Head> headScript;
    bool rememberPos = false;
    bool isHead = false;
    bool isFlashed = false;
    bool isOnEffect = false;
    bool isImmortal = false;
    bool infected = false;
    bool isBoneBreak = false;
    bool isGoreOn = true;
    float damageMultiply = 1;
    float healMultiply = 0;
    float onInfectMultiply = 0;
    float damageTicker = 0;
    int rootIndex = 0;
    int infectedWounds = 2;
    Ref<RigidBody> rb;
    Ref<AnimationController> animController;
    Ref<Properties> properties;
    Ref<FrictionJoint> frictionJoint;
    Ref<Pixel> pixel;
    std::vector<Ref<Object>> lastTakenObjects;
    glm::vec4 color{1};
    float restRotationAddition = 0;
    float lastHealth = fullHealth;
    float lastTemperature = 0;
    float particleSpawnTicker = 0;
    int woundCount = 0;
    // The rest: effects, wounds, the hand, what the damage code reaches for.
    std::vector<int> clothesIds;
    Ref<Object> head;
    Template BloodPuff;
    Template Flesh;
    Template PartBreak;
    Template BoneBreak;
    Template BiteEffect;
    Template FreezedBiteEffect;
    Ref<DistanceJoint> distJoint;
    bool hand = false;
    glm::vec2 boneLimits{0};  // lower, upper, degrees, for an unmirrored human
    Template bloodEffect;
    Ref<Object> takenObj;
    Ref<Object> grabTransform;
    Ref<HumanAudio> fxAudio;
    Ref<HingeJoint> takenHinge2, takenHinge1;
    Ref<Object> originTransform;
    std::vector<glm::vec2> healPositions;    // local
    std::vector<glm::vec2> woundsPositions;  // local
    std::vector<Ref<Object>> woundsGameObjects;
    glm::vec2 localDistJointPos{0};
    float hitPower = 0;
    bool boneIsHealing = false;
    bool woundsStopped = false;
    int painScaler = 35;
    float waterTicker = 0.05f;

    static void describe(Describe<HumanController>& d);
    void start();
    void onEnable();
    void update();
    void step();
    void contactBegin(const Contact& contact);
    void triggerStay(Collider& other);
    void jointBreak(Joint& joint);

    // ---- state (human_controller.cpp) ----
    void ResolveBones();
    void HealBone();
    void StopBleeding();
    void BreakBone();
    void PlaySound(std::shared_ptr<AudioClip> clip, float volume);
    void SlowUpdate();

    // ---- damage (human_controller_damage.cpp) ----
    void Hit(glm::vec2 pos, float damage);
    void Hit(glm::vec2 pos, float damage, float ang);
    void Hit(glm::vec2 pos, float damage, float ang, bool bloodPuff);
    void HitCustomColor(glm::vec2 pos, float damage, glm::vec4 colorMain);
    void Burn();

    // ---- the hand (human_controller_hand.cpp) ----
    void Active();
    void TakeObject(Ref<Object> obj);

    // ---- effect messages (human_controller_effects.cpp) ----
    void HealPx(glm::vec2 pos);
    void HealPx(glm::vec2 pos, Ref<Object> origin);
    void InfectPx(glm::vec2 pos);
    void InfectPx(glm::vec2 pos, Ref<Object> origin);
    void Regen(glm::vec2 pos);
    void MakeImmortal();
    void MakeFireProof();
    void UnderWaterBreath();

    /// The human's root object (the parent of the first part below it that is not a body part).
    Ref<Object> humanRoot() const;
    /// Every body part of the human, severed pieces included.
    std::vector<Ref<HumanController>> allParts() const;
    /// This part and every body part below it.
    std::vector<Ref<HumanController>> partsBelow() const;
    /// Whether this part lies in the head's piece, so that its hits lower the head's integrity.
    bool inHeadsPiece() const;
    /// The head's blood colour, or the colour the part had when the head is gone.
    glm::vec4 bloodColor() const;

private:
    static constexpr float tickPeriod = 0.01f;              // seconds of game time between SlowUpdate ticks
    static constexpr float breakMargin = 15;                // degrees past a limit before a bone breaks
    static constexpr float deadPartDrain = 10;              // health a second a dead part under the head takes from it
    static constexpr float damageTickerDecay = 700;         // a second
    static constexpr float headDeathIntegrityDrain = 1000;  // a second
    static constexpr int maxWounds = 3;

    // state and bleeding (human_controller.cpp)
    void countKill();
    void checkBone();
    void tearOffWhenHingeGone();
    void bleed();
    void releaseDroppedObjects();
    void temperatureRule();
    void reopenWounds();
    void followPose(float dt);
    void refreshRootIndex();
    void addBleedingEffect(glm::vec2 pos, float angle);
    void CheckWoundsAndPossitionsCount();
    void closeWounds();
    void stopParticleChildren(bool wholeSubtree);
    void moveUnderRoot();
    void setRootIndexBelow(int index);
    Routine BoneHeal();
    Routine InfectWound();
    void healWaveTick();
    void infectionWaveTick();
    void spreadWave(bool heal);
    Ref<Object> playEffect(const Template& effect, glm::vec2 at, float angle, glm::vec4 color);
    float clampIntegrity(float value) const;
    void changeIntegrity(float by);
    Ref<HumanController> parentPart() const;
    glm::vec2 closestPointOfOwnCollider(glm::vec2 world) const;

    // damage (human_controller_damage.cpp)
    static constexpr float gibDamage = 20000;  // damageTicker past this blows the part apart
    void bluntHit(glm::vec2 pos);
    void painTwitch();
    void PaintCloseObjects(glm::vec2 pos);
    void paintBlood(Ref<Object> target, glm::vec2 at) const;
    void CheckDamageScale();
    void killBelow();
    /// Damage scaled down for an infected part other than the head.
    float infectedShare(float damage, float divisor) const;
    void loseHealth(float amount);
    float temperature() const;
    bool bleeds() const;  // has blood, gore on and not frozen: a wound shows a bleeding effect
    /// Paints every picture on this part and the parts below it, or the parent object's picture.
    template <class Paint>
    void paintBelow(Paint&& paint) const;
    template <class Paint>
    void paintParent(Paint&& paint) const;

    // the hand (human_controller_hand.cpp)
    static constexpr float grabReach = 2;    // world units from the hand
    static constexpr float grabMass = 3.5f;  // objects this heavy or heavier are not picked up
    Ref<Object> closestTakeable() const;
    void moveIntoGrip(Object& obj) const;
    void letGo();
    void holdObject(Object& obj, bool hingeTwoFirst);

    // effect messages (human_controller_effects.cpp)
    void clearWoundsForEffect();
    void clearFlashAndAcid();
    void resetChar();
};

}  // namespace ka
