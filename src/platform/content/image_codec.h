#pragma once
// Reading and writing pictures as PNG and JPEG files.
//
// Players trade pictures in saves and mods, so every decoder treats its bytes as hostile: the size is read from the
// header and checked against the caller's limits before any pixel memory is allocated, and truncated or corrupt data
// gives an error, never a crash or a half-filled image. Every decoded picture comes out as RGBA8 with row 0 at the
// bottom, whatever the file's colour type, bit depth or interlacing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace ka {

/// Writes an RGBA8 PNG of the image into `out` (replacing what was there). False only for an empty image or when
/// memory runs out.
bool encodePng(const Image& image, std::vector<uint8_t>& out);

/// Decodes any valid PNG: palette, grey, grey with alpha, RGB, RGBA, 1 to 16 bits, interlaced, tRNS transparency.
/// Refuses pictures wider than maxWidth, taller than maxHeight or of zero size; on failure `why`, when given, says why.
std::optional<Image> decodePng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, std::string* why);

/// Decodes a baseline or progressive JPEG (grey, YCbCr, CMYK) under the same limits. A JPEG is always opaque.
std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, std::string* why);

/// Decodes a PNG or a JPEG, told apart by their signatures rather than by file names, which players can change.
std::optional<Image> decodePicture(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, std::string* why);

}  // namespace ka
