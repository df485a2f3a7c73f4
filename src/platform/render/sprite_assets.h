#pragma once
// The content stage for pictures.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/content_errors.h"

namespace ka {

class Palette;

/// Bakes every picture under a folder (see picture.h) into a Texture and a Sprite of the whole texture, both added to
/// the asset libraries under the picture's name (its file name without the extension), with the picture's pivot and
/// pixels per unit. A picture that fails, or whose name another picture already took, is skipped with a message in
/// `errors` naming the file; the rest still load. Returns whether every picture loaded.
bool loadSprites(const std::filesystem::path& picturesDir, const Palette& palette, std::vector<std::string>& errors);

/// The content stage for pictures: the palette of pictures/palette.yaml, then every picture under pictures/ painted
/// with it (loadSprites); mistakes name the file. False on any mistake.
bool loadPictures(const std::filesystem::path& contentFolder, ContentErrors& errors);

/// Starts the baking half of loadPictures on threads of its own, for the next loadPictures of the same folder to
/// take if no file under pictures/ has changed since: the game bakes its pictures while its window opens.
void bakePicturesAhead(const std::filesystem::path& contentFolder);
/// Waits for pictures being baked ahead, and drops them.
void dropPicturesAhead();

}  // namespace ka
