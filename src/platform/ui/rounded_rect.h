#pragma once
// The picture behind rounded panels and buttons.
#include <memory>

#include "platform/render/texture.h"

namespace ka {

/// A white rounded square with corners of `radius` pixels, anti-aliased, made once per radius and drawn as a
/// sliced image with borders of `radius`, so that a panel of any size keeps round corners of exactly that many
/// pixels on screen.
std::shared_ptr<Sprite> roundedRectSprite(int radius);

}  // namespace ka
