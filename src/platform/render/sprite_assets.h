#pragma once
// The content stage for pictures.
#include <filesystem>
#include <string>
#include <vector>

namespace ka {

class Palette;

/// Bakes every picture under a folder (see picture.h) into a Texture and a Sprite of the whole texture, both added to
/// the asset libraries under the picture's name (its file name without the extension), with the picture's pivot and
/// pixels per unit. A picture that fails, or whose name another picture already took, is skipped with a message in
/// `errors` naming the file; the rest still load. Returns whether every picture loaded.
bool loadSprites(const std::filesystem::path& picturesDir, const Palette& palette, std::vector<std::string>& errors);

}  // namespace ka
