#pragma once
// Sounds as authored: a recipe of layers of noise and tones, each filtered and shaped by an envelope, mixed and baked
// into samples when content loads. A file content/sounds/<name>.yaml reads:
//
//   length: 0.3                 # seconds
//   gain: -3                    # dB, the whole mix
//   loop: 0.5                   # optional: a seamless loop, its ends cross-faded over this many seconds
//   variants:                   # optional: one take each; one take of seed 1 when left out
//     - {seed: 1, pitch: 1, gain: 0}   # pitch scales every frequency and cut-off; gain in dB
//   layers:
//     - noise: pink             # white, pink or brown; or
//       oscillator: sine        # sine, square, saw or triangle, with a frequency:
//       frequency: {from: 240, to: 180, time: 0.1}   # Hz; a number, or an exponential sweep that then holds
//       filter: {type: bandpass, cutoff: {from: 2000, to: 900}, q: 2}   # lowpass, highpass or bandpass; or a list
//       envelope: {attack: 0.002, hold: 0, decay: 0.1, sustain: 0, release: 0, exponential: true}
//       gain: -6                # dB
//       delay: 0.01             # seconds before the layer starts
//       length: 0.2             # seconds the layer lasts; to the end of the sound when left out
//
// A sweep's `time` defaults to the layer's length. Every sound starts and ends at silence (a loop excepted, which
// joins itself instead), and a mix that would clip is a mistake to fix in its gains.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace ka {

constexpr int recipeSampleRate = 48000;
constexpr float maxSoundSeconds = 30;

struct RecipeMistake {
    int line = 0;  // 1-based; 0 when no one line is to blame
    std::string message;
};

/// Goes up with every change to what the same recipe bakes into, so that samples kept from an older baker are not
/// taken for the new one's.
constexpr int synthesiserVersion = 1;

/// A recipe read and checked, ready to bake.
struct SoundRecipe;

/// Reads a recipe's text, or says what is wrong with it and where. Everything but clipping is found here.
std::shared_ptr<const SoundRecipe> readSoundRecipe(std::string_view text, RecipeMistake* mistake);
/// Bakes a read recipe into a clip; nothing, with the mistake, when a take would clip. A bake in the background gives
/// up (and returns nothing with no mistake) soon after `giveUp` is set.
std::optional<AudioClip> bakeSoundRecipe(const SoundRecipe& recipe, RecipeMistake* mistake,
                                         const std::atomic<bool>* giveUp = nullptr);
/// Both: bakes a recipe's text into a clip, or says what is wrong with it and where.
std::optional<AudioClip> bakeSoundRecipe(std::string_view text, RecipeMistake* mistake);

}  // namespace ka
