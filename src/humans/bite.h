#pragma once
// The mouth of an infected human: a trigger that passes the infection on to the body parts of others it touches,
// with a little burst and the sound of the bite.
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"

namespace ka {

class Head;

class Bite : public Component {
public:
    Ref<AudioSource> source;  // the bite's sound
    Ref<Head> head;           // of this human, found at start

    static void describe(Describe<Bite>& d);
    void start();
    void triggerEnter(Collider& other);

private:
    static constexpr const char* ragdollTag = "Ragdoll";
};

}  // namespace ka
