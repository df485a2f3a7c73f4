/*
 * Moves the joint's length a little in each step, outward or inward by the switch, and clamps it
 * to the scaled strokes. A length equal to the last one means the head has stopped, which silences
 * the sound.
 */
#include "machines/piston.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace ka {

void Piston::describe(Describe<Piston>& d) {
    describeMechanic(d);
    d.field("speed", &Piston::speed)
        .field("maxDist", &Piston::maxDist)
        .field("startDist", &Piston::startDist)
        .field("distJoint", &Piston::distJoint)
        .field("rigbody", &Piston::rigbody)
        .field("audioSource", &Piston::audioSource)
        .field("lastDist", &Piston::lastDist);
}

void Piston::step() {
    if (!distJoint) return;
    const float y = object().localScale().y;
    // Speed 1 at scale 1 moves 0.01 a step, so going from 0.02 to 0.26 takes about 24 steps.
    const float move = (on() ? speed : -speed) / 100 * y;
    // Sorted because std::clamp needs its lower bound first, and a negative scale would swap the
    // two.
    const float lo = std::min(startDist * y, maxDist * y), hi = std::max(startDist * y, maxDist * y);
    const float length = std::clamp(distJoint->distance() + move, lo, hi);
    distJoint->setDistance(length);
    if (length == lastDist) {
        if (audioSource && audioSource->isPlaying()) audioSource->Stop();
    } else {
        if (rigbody) rigbody->addForce({random().range(-nudge, nudge), random().range(-nudge, nudge)});
        if (audioSource && !audioSource->isPlaying()) audioSource->Play();
    }
    lastDist = length;
}

}  // namespace ka
