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
#include <vector>

#include "platform/content/content_errors.h"

namespace ka {

/// Loads every sound under content/sounds/ and its subfolders: <name>.yaml is a recipe (see sound_recipe.h), and a
/// <name>.wav takes the place of the recipe of the same name or stands alone. Each becomes an AudioClip asset named
/// after its file. A sound that fails is reported and skipped; false when any did.
///
/// Recordings are read and recipes checked at once, but a recipe's samples are baked only when first needed, or in
/// the background once startSoundBakes() is called: a clip's takeCount(), length() and samples() wait for its bake.
/// A mix that would clip shows only when baked; its clip is then silent and the mistake goes to takeSoundMistakes().
bool loadSounds(const std::filesystem::path& contentFolder, ContentErrors& errors);

/// Where baked samples are kept between runs (see sound_cache.h); empty, as it starts, keeps none. Sounds loaded
/// after the call use it.
void setSoundCacheFolder(std::filesystem::path folder);

/// Starts baking the loaded sounds on a few worker threads, in name order.
void startSoundBakes();
/// Stops the workers and waits for them: a bake under way gives up within a few milliseconds (a cache file being
/// written is finished first, so none is left half made), and every sound not baked is baked when first needed.
/// Loading sounds again stops them too.
void stopSoundBakes();
/// Bakes every sound not yet baked, side by side, and waits; false, with them in `errors`, when any bake found a
/// mistake.
bool finishSoundBakes(ContentErrors& errors);
/// The mistakes bakes have found since the last call, for the log.
std::vector<ContentError> takeSoundMistakes();

/// Rebuilds the game's mixer and the mixer-group assets from content/audio/mixer.yaml; false on a mistake.
bool loadMixer(const std::filesystem::path& contentFolder, ContentErrors& errors);

}  // namespace ka
