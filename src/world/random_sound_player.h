#pragma once
// Plays one of its clips, chosen at random, when an interface or animation event calls Play.
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "world/sound_pack.h"

namespace ka {

class RandomSoundPlayer : public Component {
public:
    Ref<AudioSource> source;
    ClipList sounds;

    static void describe(Describe<RandomSoundPlayer>& d) {
        d.field("source", &RandomSoundPlayer::source).field("sounds", &RandomSoundPlayer::sounds);
        d.method("Play", &RandomSoundPlayer::Play);
    }
    void Play() {
        if (!source) return;
        if (auto clip = randomClip(sounds)) source->clip = std::move(clip);
        source->Play();
    }
};

}  // namespace ka
