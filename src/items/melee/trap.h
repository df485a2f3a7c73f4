#pragma once
// The bear trap: armed while its first jaw lies open at the trap's own angle, it snaps shut on the first body that
// steps into its trigger, wounds it (a body part also has its bone broken), and holds it on a fixed joint. "Active"
// opens it again once its cool-down is over; the body is let go at once and meets the jaws again 0.4 s later.
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

namespace ka {

class Animator;
class AudioClip;
class Collider;
class FixedJoint;

class Trap : public Component {
public:
    static constexpr float coolDown = 2;
    static constexpr float snapPush = 1000;
    static constexpr float releaseDelay = 0.4f;
    static constexpr float armedWithin = 0.5f;  // degrees between the first jaw and the trap that count as open

    Ref<Object> part1, part2;  // the jaws, each with a collider
    Ref<Animator> animator;
    Ref<Collider> thisCollider;
    float damage = 130;
    std::shared_ptr<AudioClip> closeSound;
    Ref<FixedJoint> fixedJoint;
    float ticker = coolDown;
    bool activated = false;
    bool trapped = false;

    static void describe(Describe<Trap>& d);
    void update();
    void triggerEnter(Collider& other);

    /// Opens the jaws, once the cool-down is over, and lets go of what they hold.
    void Active();
    Routine IgnoreCollision();

private:
    /// The trap's own colliders that a caught body stops meeting.
    void ignoreWith(const Ref<Collider>& theirs, bool ignore);
};

}  // namespace ka
