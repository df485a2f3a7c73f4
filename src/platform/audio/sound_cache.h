#pragma once
// Baked sounds kept between runs, so that a sound is synthesised once and not at every start. Each sound is a file of
// its own, named after the sound, holding its samples and the key of what they were baked from (the recipe's text and
// the synthesiser's version). A file is used only when its key matches and its checksum holds; anything else (an older
// recipe, an older baker, a torn or tampered file) is baked afresh and written over. Files are written whole under a
// temporary name and renamed, so a run that ends mid-write leaves the old file or none.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace ka {

/// The key of a recipe's samples: its text and the synthesiser's version.
uint64_t soundCacheKey(std::string_view recipeText);

/// The file a sound is kept in within the cache folder.
std::filesystem::path soundCacheFile(const std::filesystem::path& folder, std::string_view soundName);

/// The takes kept in `file` when they were baked from `key` at `sampleRate` and are whole; nothing otherwise.
std::optional<ClipTakes> readCachedSound(const std::filesystem::path& file, uint64_t key, int sampleRate);
/// Keeps the takes in `file` (creating its folder); false when they cannot be written, which costs only a bake.
bool writeCachedSound(const std::filesystem::path& file, uint64_t key, int sampleRate, const ClipTakes& takes);

}  // namespace ka
