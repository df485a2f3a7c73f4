/*
 * Chooses the picture decoder from the first bytes of the data and passes the size limits and the
 * error string on to it unchanged.
 */
#include "platform/content/image_codec.h"

#include <algorithm>
#include <array>

namespace ka {

namespace {

constexpr std::array<uint8_t, 8> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<uint8_t, 3> jpegSignature = {0xff, 0xd8, 0xff};  // start of image, then any marker

template <size_t N>
bool startsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& signature) {
    // The length must be tested first, because std::equal reads N bytes from the data; input that
    // is too short simply does not match.
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

std::optional<Image> decodePicture(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, std::string* why) {
    if (startsWith(bytes, pngSignature)) return decodePng(bytes, maxWidth, maxHeight, why);
    if (startsWith(bytes, jpegSignature)) return decodeJpeg(bytes, maxWidth, maxHeight, why);
    if (why) *why = "not a PNG or JPEG picture";
    return std::nullopt;
}

}  // namespace ka
