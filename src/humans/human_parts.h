#pragma once
// The small companions of a human: its sound lists, the list of its renderers and parts kept in the template, the
// random size it is born with, and the rule that its own parts do not collide with each other.
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "world/sound_pack.h"

namespace ka {

class HumanController;

/// The human's sound lists, referenced by every part.
class HumanAudio : public Component {
public:
    ClipList breakSounds;  // bone breaks
    ClipList splatSounds;  // a part torn or blown apart
    static void describe(Describe<HumanAudio>& d);
};

/// The human's renderers and parts, as the template lists them; nothing reads them.
class HumanSaveLinks : public Component {
public:
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    std::vector<Ref<HumanController>> humanControllers;
    static void describe(Describe<HumanSaveLinks>& d);
};

/// A human spawned at scale 1 is born a little smaller or larger.
class HumanRandomizer : public Component {
public:
    static constexpr float smallest = 0.95f, largest = 1.03f;
    static void describe(Describe<HumanRandomizer>&) {}
    void start();
};

/// The body's own colliders do not collide with each other.
class RagdollCollisions : public Component {
public:
    static void describe(Describe<RagdollCollisions>&) {}
    void start();
};

}  // namespace ka
