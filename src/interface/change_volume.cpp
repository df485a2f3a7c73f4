/*
 * Converts a slider's value to decibels and writes it to one mixer group; 50 becomes -40 dB.
 */
#include "interface/change_volume.h"

#include "platform/audio/audio_mixer.h"

namespace ka {

void ChangeVolume::describe(Describe<ChangeVolume>& d) {
    d.field("group", &ChangeVolume::group);
    d.method("ChangeGroupVolume", &ChangeVolume::ChangeGroupVolume);
}

void ChangeVolume::ChangeGroupVolume(float value) {
    audioMixer().setParameter(group + "Volume", volumeToMixerLevel(value));
}

}  // namespace ka
