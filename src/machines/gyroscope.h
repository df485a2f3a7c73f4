#pragma once
// A gyroscope: while on, it damps the spin of its body hard and turns it toward `targetRotation`, so that whatever
// it is fixed to rights itself. Its rotor whirs while it runs.
#include "machines/mechanic.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"

namespace ka {

class Gyroscope : public Mechanic {
public:
    float targetRotation = 0;  // degrees
    Ref<Object> indicator;     // lamp shown while on
    Ref<RigidBody> rigbody;
    Ref<AudioSource> whirSound;  // loops while on

    static void describe(Describe<Gyroscope>& d);
    void awake();
    void update();
    void step();
};

}  // namespace ka
