#include "interface/change_volume.h"

#include "interface/interface_audio.h"

namespace ka {

void ChangeVolume::describe(Describe<ChangeVolume>& d) {
    d.field("group", &ChangeVolume::group);
    d.method("ChangeGroupVolume", &ChangeVolume::ChangeGroupVolume);
}

void ChangeVolume::ChangeGroupVolume(float value) { interfaceAudio().set(group + "Volume", volumeToMixerLevel(value)); }

}  // namespace ka
