#pragma once
// What the interface needs of sound, kept narrow so that the interface does not depend on how sound is made: setting
// a mixer parameter by name and playing an object's interface clip once. The sound module fills it in at start-up;
// until then (and in tests that do not care) both do nothing.
#include <functional>
#include <string_view>

namespace ka {

class Object;

struct InterfaceAudio {
    /// Sets an exposed mixer parameter ("MasterVolume", "UIVolume", ...) in decibels.
    std::function<void(std::string_view parameter, float decibels)> setParameter;
    /// Plays the clip of the audio source on this object once.
    std::function<void(Object& source)> playOnce;

    void set(std::string_view parameter, float decibels) const {
        if (setParameter) setParameter(parameter, decibels);
    }
    void play(Object& source) const {
        if (playOnce) playOnce(source);
    }
};

InterfaceAudio& interfaceAudio();

/// The mixer level of a settings volume: 0..100 becomes -80..0 decibels (0.8 dB a step).
constexpr float volumeToMixerLevel(float volume) {
    constexpr float decibelsPerStep = 0.8f;
    constexpr float silence = -80;
    return volume * decibelsPerStep + silence;
}

}  // namespace ka
