#pragma once
// The switchable items that are not machines: the rotation lock (`Gyro`), which holds its body's rotation while
// locked; the timed relay (`DelayActivate`), which sends "Active" to its object after a delay, once or over and over;
// and `ActivationCue`, which shows and sounds each "Active" an item receives.
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace ka {

class Gyro : public Component {
public:
    bool toggle = false;  // rotation locked
    Ref<RigidBody> rb;

    static void describe(Describe<Gyro>& d);
    void start();
    void update();
    /// Locks or frees the rotation.
    void Active();

private:
    bool locked_ = false;  // this lock froze the rotation, so freeing it is ours to do
};

class DelayActivate : public Component {
public:
    Ref<Object> obj;  // the object activated
    float delay = 1;  // seconds of game time
    bool repeat = false;

    static void describe(Describe<DelayActivate>& d);
    void start();
    /// Sends "Active" to `obj`, which must answer it.
    void Active();

private:
    Routine once();
    bool sending_ = false;  // an object that relays straight back here is not sent to again
};

class ActivationCue : public Component {
public:
    Ref<AudioSource> sound;  // played at each "Active"
    Ref<Object> lamp;        // shown and hidden in turn
    Ref<Object> hand;        // turned by `handStep` degrees
    float handStep = 0;

    static void describe(Describe<ActivationCue>& d);
    void Active();
};

}  // namespace ka
