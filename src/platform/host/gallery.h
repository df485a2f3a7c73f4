#pragma once
// The desktop's gallery: the pictures folder (a setting, by default the user's own Pictures folder), the picture
// files in it and its subfolders, their sizes read from the headers, and small thumbnails of them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/image.h"

namespace ka {

/// The folder the gallery shows.
std::filesystem::path picturesFolder();
/// Points the gallery at another folder (the settings, the driver's test pictures); empty brings back the default.
void setPicturesFolder(std::filesystem::path folder);

/// The PNG and JPEG files (by extension, any case) in a folder and its subfolders, sorted by path; symbolic links
/// to folders are not followed, at most `maxDepth` folders deep and `maxFiles` files. A missing folder has none.
std::vector<std::filesystem::path> listPictureFiles(const std::filesystem::path& folder, int maxDepth = 8,
                                                    size_t maxFiles = 2000);

/// The width and height a PNG or JPEG states in its header, without decoding it; none for anything else.
std::optional<glm::ivec2> pictureSize(std::span<const uint8_t> bytes);

/// The picture shrunk to fit a square of `side` pixels, keeping its proportions; each pixel is the average of the
/// pixels it covers (weighted by their opacity), so a photo's thumbnail does not shimmer. Small pictures keep their
/// size.
Image thumbnail(const Image& picture, int side);

}  // namespace ka
