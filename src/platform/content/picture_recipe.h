#pragma once
// The drawing steps of a picture recipe, for pictures too large or too regular to draw pixel by pixel.
//
// Each step is a one-key map naming what it does, run in order over the canvas:
//   fill: colour                                     the whole picture
//   rect: {at: [x, y], size: [w, h], colour, filled: true}
//   line: {from: [x, y], to: [x, y], colour}         both ends included
//   circle: {centre: [x, y], radius, colour, filled: true}
//   bevel: {at, size, light, dark, width: 1}          top and left edges lit, bottom and right in shadow
//   noise: {colours: [dark, ..., light], scale, seed, at, size, on, dither: false}   mottling, a band per colour
//   speckle: {colour, density, seed, at, size, on}   single scattered pixels
//   outline: colour                                  the outermost pixels of everything drawn so far
// Coordinates are pixels from the top left; `on` limits a step to pixels that already hold one of the given colours.
// Colours are palette names, or "clear" for a transparent pixel.
#include <yaml-cpp/yaml.h>

#include "platform/content/palette.h"
#include "platform/content/picture_canvas.h"

namespace ka {

/// Runs the steps on the canvas. Throws AuthoringError on any mistake, naming its line.
void drawRecipe(const YAML::Node& steps, const Palette& palette, Canvas& canvas);

/// Reads a palette colour name (or "clear"); an unknown name is an error.
Rgba8 readPaletteColour(const YAML::Node& node, const Palette& palette, std::string_view what);

}  // namespace ka
