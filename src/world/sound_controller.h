#pragma once
// The sound bank of the scene, on the main camera: the clips that objects play through one-shot emitters. For now it
// holds the sizzles of hot things meeting water; the impact packs of the materials join it with the object sounds.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace ka {

class SoundController : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> fastBurn;  // sizzles; the first three are used

    static void describe(Describe<SoundController>& d) { d.field("fastBurn", &SoundController::fastBurn); }
};

}  // namespace ka
