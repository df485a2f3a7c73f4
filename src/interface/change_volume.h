#pragma once
// A slider that sets one mixer group's volume.
#include <string>

#include "platform/scene/object.h"

namespace ka {

/// The mixer level of a settings volume: 0..100 becomes -80..0 decibels, 0.8 dB a step (silence at 0).
constexpr float volumeToMixerLevel(float volume) {
    constexpr float decibelsPerStep = 0.8f;
    constexpr float silence = -80;
    return volume * decibelsPerStep + silence;
}

/// Bound to a volume slider: sets the mixer parameter named `group` + "Volume" to the slider's 0..100 as decibels.
class ChangeVolume : public Component {
public:
    std::string group;  // the mixer group's name ("UI", "Ambient", "Effects")

    static void describe(Describe<ChangeVolume>& d);
    void ChangeGroupVolume(float value);
};

}  // namespace ka
