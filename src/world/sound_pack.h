#pragma once
// The sounds of one sound letter: what an object of that letter sounds like when it knocks into something, when a
// projectile hits it and while it slides. A pack with no clips of a kind is silent for that kind.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/content/assets.h"
#include "platform/scene/describe.h"

namespace ka {

using ClipList = std::vector<std::shared_ptr<AudioClip>>;

struct SoundPack {
    std::string name;  // for people: what the letter stands for
    ClipList softImpact;
    ClipList bulletImpact;
    ClipList friction;

    static void describe(Describe<SoundPack>& d) {
        d.field("name", &SoundPack::name)
            .field("softImpact", &SoundPack::softImpact)
            .field("bulletImpact", &SoundPack::bulletImpact)
            .field("friction", &SoundPack::friction);
    }
};

/// One clip of the list, chosen uniformly; none when the list is empty.
std::shared_ptr<AudioClip> randomClip(const ClipList& clips);

}  // namespace ka
