/*
 * Encodes small JPEG files in memory with libjpeg itself and checks that decodeJpeg turns them
 * back into opaque RGBA images with row 0 at the bottom. The same gradient feeds both sides:
 * writeJpeg encodes it, and the first test computes it again to know what to expect. The other
 * JPEG tests cut, damage or enlarge the files writeJpeg makes, and the last one checks that
 * decodePicture tells PNG from JPEG by the bytes alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/content/image_codec.h"

namespace ka {
namespace {

// Passed as both the widest and the tallest size allowed; far above side, so it refuses only the
// file whose header is patched to 60000.
constexpr int limit = 4096;
constexpr int side = 16;
constexpr int tolerance = 12;  // JPEG is lossy; smooth gradients come back within a few levels

struct JpegKind {
    const char* name;
    J_COLOR_SPACE space;
    int components;
    bool progressive;
};

// The colour at (x, y) from the top left, as RGB; CMYK files store it inverted, as Adobe writes them.
Rgba8 gradient(int x, int y) { return {uint8_t(40 + x * 10), uint8_t(200 - y * 8), uint8_t(120), 255}; }

// Returns a complete JPEG file. libjpeg's standard error handler exits the process on a fatal
// error, so a mistake in the settings ends the test run instead of returning an empty vector.
std::vector<uint8_t> writeJpeg(const JpegKind& kind) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which already reports its own errors through this handler.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory with malloc and replaces it as the
    // file grows, so the caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = side;
    info.image_height = side;
    info.input_components = kind.components;
    info.in_color_space = kind.space;
    // Picks the file's colour space from in_color_space, so that comes first; quality and
    // progression change what this call sets, so they come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (kind.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(side * kind.components));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgba8 c = gradient(x, y);
            JSAMPLE* p = &row[size_t(x * kind.components)];
            if (kind.space == JCS_GRAYSCALE) {
                p[0] = c.r;
            } else if (kind.space == JCS_CMYK) {
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;  // inverted: no ink at all is 255
            } else {
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // buffer and size are final only once jpeg_finish_compress has flushed the last bytes, so the
    // copy waits until here.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The order matters: the damage test takes kinds[1] for its progressive scans, and the size test
// needs kinds[0] because it searches for the baseline frame marker.
const JpegKind kinds[] = {
    {"baseline colour", JCS_RGB, 3, false},
    {"progressive colour", JCS_RGB, 3, true},
    {"grey", JCS_GRAYSCALE, 1, false},
    {"CMYK", JCS_CMYK, 4, false},
};

TEST(JpegCodec, EveryKindDecodesToOpaqueRgba8TheRightWayUp) {
    for (const JpegKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::string why;
        const std::optional<Image> image = decodeJpeg(writeJpeg(kind), limit, limit, &why);
        ASSERT_TRUE(image) << why;
        ASSERT_EQ(image->width, side);
        ASSERT_EQ(image->height, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Scanlines were written top first, so image row 0 is file row 15, where green is
                // 200 - 15 * 8 = 80.
                Rgba8 want = gradient(x, side - 1 - y);
                if (kind.space == JCS_GRAYSCALE) want = {want.r, want.r, want.r, 255};
                const Rgba8 got = image->at(x, y);
                EXPECT_NEAR(got.r, want.r, tolerance) << x << "," << y;
                EXPECT_NEAR(got.g, want.g, tolerance) << x << "," << y;
                EXPECT_NEAR(got.b, want.b, tolerance) << x << "," << y;
                EXPECT_EQ(got.a, 255);
            }
        }
    }
}

TEST(JpegCodec, TruncatedFilesAreRefusedAtEveryCut) {
    for (const JpegKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<uint8_t> bytes = writeJpeg(kind);
        // The longest cut lacks just the final byte, and even that must be refused with a reason.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            std::string why;
            EXPECT_FALSE(decodeJpeg(std::span(bytes.data(), cut), limit, limit, &why)) << "cut at " << cut;
            EXPECT_FALSE(why.empty()) << "cut at " << cut;
        }
    }
}

TEST(JpegCodec, CorruptBytesNeverCrash) {
    const std::vector<uint8_t> bytes = writeJpeg(kinds[1]);
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> damaged = bytes;
        // XOR with a nonzero value is sure to change the byte, so no round tests the intact file.
        damaged[i] ^= 0xa5;
        if (const std::optional<Image> image = decodeJpeg(damaged, limit, limit, nullptr)) {
            EXPECT_EQ(image->pixels.size(), size_t(image->width * image->height));
        }
    }
}

TEST(JpegCodec, SizesAreCheckedFromTheHeaderBeforeDecoding) {
    std::vector<uint8_t> bytes = writeJpeg(kinds[0]);
    size_t frame = 0;  // the start-of-frame marker holds height and then width
    while (frame + 1 < bytes.size() && !(bytes[frame] == 0xff && bytes[frame + 1] == 0xc0)) ++frame;
    ASSERT_LT(frame + 9, bytes.size());
    // After the two marker bytes come two of length and one of precision, which puts the height at
    // +5 and the width at +7, high byte first: 0xea60 = 60000.
    for (size_t i : {frame + 5, frame + 7}) bytes[i] = 0xea, bytes[i + 1] = 0x60;  // 60000

    std::string why;
    EXPECT_FALSE(decodeJpeg(bytes, limit, limit, &why));
    EXPECT_NE(why.find("60000 x 60000"), std::string::npos) << why;
    EXPECT_FALSE(decodeJpeg(writeJpeg(kinds[0]), side - 1, side, &why));
}

TEST(DecodePicture, TellsFormatsApartBySignature) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(Image(3, 2, {9, 8, 7, 6}), png));
    std::string why;
    EXPECT_EQ(decodePicture(png, limit, limit, &why)->width, 3);
    EXPECT_EQ(decodePicture(writeJpeg(kinds[0]), limit, limit, &why)->width, side);

    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_FALSE(decodePicture(gif, limit, limit, &why));
    EXPECT_EQ(why, "not a PNG or JPEG picture");
    EXPECT_FALSE(decodePicture({}, limit, limit, &why));
}

}  // namespace
}  // namespace ka
