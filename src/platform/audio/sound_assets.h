#pragma once
// The content stages for sound: the clips of content/sounds/ and the mixer of content/audio/mixer.yaml.
//
// mixer.yaml lists groups, parents before children, and the parameters exposed by name:
//
//   groups:
//     - {name: Master}
//     - {name: Effects, parent: Master, volume: 0, lowpass: 22000}   # dB, Hz
//   parameters:
//     - {name: EffectsVolume, group: Effects, controls: volume}      # or lowpass
#include <filesystem>

#include "platform/content/content_errors.h"

namespace ka {

/// Bakes every sound under content/sounds/ and its subfolders: <name>.yaml is a recipe (see sound_recipe.h), and a
/// <name>.wav takes the place of the recipe of the same name or stands alone. Each becomes an AudioClip asset named
/// after its file. A sound that fails is reported and skipped; false when any did.
bool loadSounds(const std::filesystem::path& contentFolder, ContentErrors& errors);

/// Rebuilds the game's mixer and the mixer-group assets from content/audio/mixer.yaml; false on a mistake.
bool loadMixer(const std::filesystem::path& contentFolder, ContentErrors& errors);

}  // namespace ka
