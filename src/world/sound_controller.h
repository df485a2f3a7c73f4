#pragma once
// The sound bank of a scene, on its main camera: one pack per sound letter ('A' is position 0), the stabbing sounds
// and the sizzles, and the mixer group every object sound plays through. Sounding objects find the bank of the
// running scene through `current`.
#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"
#include "world/sound_pack.h"

namespace ka {

class Collider;

class SoundController : public Component {
public:
    std::vector<SoundPack> pack;
    ClipList stabPack;
    std::shared_ptr<MixerGroup> group;
    ClipList fastBurn;

    /// The bank of the running scene; empty when there is none.
    static inline Ref<SoundController> current;

    static void describe(Describe<SoundController>& d);
    void awake();
    void onDestroy();

    /// The pack at a position, or none when the position is outside the bank (a name whose second character is no
    /// sound letter, such as "Ground").
    const SoundPack* packAt(int index) const;
};

}  // namespace ka
