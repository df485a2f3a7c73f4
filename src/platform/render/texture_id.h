#pragma once
// A GL texture name, passed around without the GL headers. 0 means "none": the sprite batch draws it as plain white.
#include <cstdint>

namespace ka {

using TextureId = uint32_t;

}  // namespace ka
