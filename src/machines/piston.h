#pragma once
// A piston: its head rides out of the cylinder while on and back in while off, at `speed`, between its shortest and
// longest stroke (both grow with the piston's height). It hisses while the head moves.
#include "machines/mechanic.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace ka {

class Piston : public Mechanic {
public:
    float speed = 1;
    float maxDist = 0.26f;         // longest stroke at scale 1
    float startDist = 0.02f;       // shortest stroke at scale 1
    Ref<DistanceJoint> distJoint;  // its length is the stroke
    Ref<RigidBody> rigbody;        // nudged while moving, so that it never falls asleep
    Ref<AudioSource> audioSource;  // plays while moving
    float lastDist = 0;

    static void describe(Describe<Piston>& d);
    void step();

private:
    static constexpr float nudge = 0.001f;
};

}  // namespace ka
