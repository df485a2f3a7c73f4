#pragma once
// Catalogue pictures drawn from a template's own sprites.
#include <memory>
#include <span>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace ka {

class Object;

/// The side of a catalogue icon in texels; an icon is shown at this many canvas units, so pixel art stays crisp.
constexpr int catalogueIconSize = 64;

/// Draws every sprite of an object and its children as it looks in the world (a template as its copies will look:
/// children switched off by their own flag, such as a machine's lamp, are left out),
/// framed in a square of `catalogueIconSize` texels: small pictures are enlarged by a whole factor, large ones
/// shrunk to fit, point sampled. A picture without sprites is fully transparent.
Image drawCatalogueIcon(const Object& root);
/// The same for several objects together, as they stand in the world to each other.
Image drawCatalogueIcon(std::span<const Object* const> roots);
/// The same picture as a sprite for a catalogue button.
std::shared_ptr<Sprite> catalogueIcon(const Object& root);

}  // namespace ka
