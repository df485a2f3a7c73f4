#pragma once
// Pictures as authored: text files that a person can read, diff and replace, baked into pixels when loaded.
//
// A picture file <name>.yaml gives its size in pixels, optionally a pivot and pixels per unit, and then either a
// palette-indexed grid, one character per pixel, or a recipe of drawing steps (see picture_recipe.h):
//
//   size: [20, 20]
//   pivot: [10, 10]        # pixels from the top left, as the grid reads; the centre when left out
//   colours: {o: rubber.outline, r: rubber.base, h: rubber.highlight}
//   grid: |
//     ..oooo..
//     .ohrrro.
//
// Grid rows run top to bottom as a person reads them, and '.' is transparent. A recipe instead has `steps:` and may
// say `tile: true`, so that its strokes and noise wrap around the edges. A PNG named <name>.png beside the file takes
// the place of the drawing; a PNG of another size keeps the picture's size in the world and its pivot.
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/palette.h"
#include "platform/render/image.h"

namespace ka {

struct Picture {
    Image image;
    glm::vec2 pivot{0, 0};  // pixels from the bottom left corner, where the texture's origin is
    float pixelsPerUnit = 50;
};

constexpr int maxPictureSide = 4096;  // pixels, for authored and replacement pictures alike
constexpr const char* paletteFileName = "palette.yaml";

/// Loads a picture file (.yaml, or a .png standing alone). On failure `error` names the file, the line and the fault.
std::optional<Picture> loadPicture(const std::filesystem::path& file, const Palette& palette, std::string* error);

/// Bakes a picture from the text of a picture file; `file` is only used in error messages.
std::optional<Picture> parsePicture(std::string_view text, const std::filesystem::path& file, const Palette& palette,
                                    std::string* error);

/// Every picture under a folder and its subfolders, one file per picture (the .yaml where both exist), in name order.
std::vector<std::filesystem::path> listPictures(const std::filesystem::path& folder);

}  // namespace ka
