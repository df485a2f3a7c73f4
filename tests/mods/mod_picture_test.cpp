// A mod's pictures come from any program, so every kind of valid PNG must load: palette (with transparency), grey
// of every depth, grey with alpha, 16-bit, interlaced. The files are written here with libpng, as another program
// would.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <vector>

#include "mods/mod_file.h"

namespace ka {
namespace {

// One row of the test's table. writePng() encodes a picture from it and expected() derives the
// pixels to look for, so both must read the fields in the same way.
struct PngSpec {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    // Affects palette pictures alone: entry 0 becomes fully transparent and the other three stay
    // opaque.
    bool transparentPalette = false;
};

// libpng hands over the encoded bytes piece by piece. The io pointer is the vector given to
// png_set_write_fn, so each piece goes at its end and the vector ends up holding the whole file.
void append(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// An empty function rather than null: given null, libpng falls back to its own flush, which takes
// the io pointer for a FILE.
void noFlush(png_structp) {}

// The expected pixel (x, y) of the 5 x 3 test picture, y from the top as the file stores it.
Rgba8 expected(const PngSpec& s, int x, int y) {
    // The pattern shifts by one from row to row: row 0 holds 0 1 2 3 0, row 1 starts at 1 and row
    // 2 at 2. A swapped axis or a flipped picture therefore shows up as wrong pixels.
    const int level = (x + y * 5) % 4;  // 0..3, which every depth can hold exactly
    const uint8_t grey = uint8_t(level * 85);
    switch (s.colorType) {
        case PNG_COLOR_TYPE_GRAY:
            return {grey, grey, grey, 255};
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {grey, grey, grey, uint8_t(255 - grey)};
        case PNG_COLOR_TYPE_PALETTE:
            // Must agree with the table writePng() stores: level 3 is (180, 80, 30) in both.
            return {uint8_t(level * 60), uint8_t(200 - level * 40), 30,
                    uint8_t(s.transparentPalette && level == 0 ? 0 : 255)};
        case PNG_COLOR_TYPE_RGB:
            return {grey, uint8_t(255 - grey), 40, 255};
        default:
            return {grey, uint8_t(255 - grey), 40, uint8_t(level == 3 ? 0 : 255)};
    }
}

bool writePng(const PngSpec& s, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::vector<uint8_t>> rows(3);
    // With no error handlers given, a libpng error jumps back to here. The write structs are freed
    // and the false result fails the test's assertion.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append, noFlush);
    png_set_IHDR(png, info, 5, 3, s.bitDepth, s.colorType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (s.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4];
        for (int i = 0; i < 4; ++i) palette[i] = {png_byte(i * 60), png_byte(200 - i * 40), 30};
        png_set_PLTE(png, info, palette, 4);
        if (s.transparentPalette) {
            // One alpha value covers entry 0; the format treats palette entries without one as
            // opaque.
            png_byte alpha[1] = {0};
            png_set_tRNS(png, info, alpha, 1, nullptr);
        }
    }
    // Writes everything that precedes the pixels, so the palette and its transparency have to be
    // set before this call.
    png_write_info(png, info);
    const int channels = s.colorType == PNG_COLOR_TYPE_GRAY || s.colorType == PNG_COLOR_TYPE_PALETTE ? 1
                         : s.colorType == PNG_COLOR_TYPE_GRAY_ALPHA                                  ? 2
                         : s.colorType == PNG_COLOR_TYPE_RGB                                         ? 3
                                                                                                     : 4;
    for (int y = 0; y < 3; ++y) {
        // Samples at full scale for the depth, packed big-endian as the format wants.
        std::vector<int> samples;
        for (int x = 0; x < 5; ++x) {
            const Rgba8 e = expected(s, x, y);
            const int level = (x + y * 5) % 4;
            const int max = (1 << s.bitDepth) - 1;
            // Exact for the values used: grey 85 becomes 1 at 2 bits, 5 at 4 bits and 21845
            // (0x5555) at 16 bits. At 16 bits both bytes equal the 8-bit value, so a reader that
            // drops the low byte and one that rescales get the same result.
            const auto scale = [&](uint8_t v) { return int(v) * max / 255; };
            // A palette picture stores the index itself, which must not be scaled to the depth.
            if (s.colorType == PNG_COLOR_TYPE_PALETTE) samples.push_back(level);
            if (s.colorType == PNG_COLOR_TYPE_GRAY || s.colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
                samples.push_back(scale(e.r));
            if (s.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) samples.push_back(scale(e.a));
            if (channels >= 3) {
                samples.push_back(scale(e.r));
                samples.push_back(scale(e.g));
                samples.push_back(scale(e.b));
            }
            if (channels == 4) samples.push_back(scale(e.a));
        }
        std::vector<uint8_t>& row = rows[size_t(y)];
        // Rounded up to whole bytes: five 2-bit samples are 10 bits and take 2 bytes. The zero
        // fill matters because small samples are OR-ed in below.
        row.assign((samples.size() * size_t(s.bitDepth) + 7) / 8, 0);
        for (size_t i = 0; i < samples.size(); ++i) {
            if (s.bitDepth == 16) {
                row[2 * i] = uint8_t(samples[i] >> 8);
                row[2 * i + 1] = uint8_t(samples[i]);
            } else {
                const size_t bit = i * size_t(s.bitDepth);
                // The leftmost sample takes the highest bits. At 2 bits, sample 1 starts at bit 2
                // and shifts left by 4; sample 4 starts at bit 8, so it opens byte 1 with a shift
                // of 6.
                row[bit / 8] |= uint8_t(samples[i] << (8 - s.bitDepth - int(bit % 8)));
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // Takes all rows at once because libpng goes through them once per pass for an interlaced
    // picture; the rows are given at full width either way.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Encodes each kind, decodes it and compares every pixel, then tries three shortened copies.
// Keeping 8 bytes leaves just the PNG signature. Dropping 13 removes the 12-byte end chunk and the
// last byte of the chunk before it, so nearly all the pixel data is still there and the copy must
// be refused all the same.
TEST(ModPictures, EveryKindOfPngLoads) {
    const PngSpec kinds[] = {
        {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette 8-bit with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16},
        {"RGBA 8-bit", PNG_COLOR_TYPE_RGBA, 8},
        {"RGBA 16-bit interlaced", PNG_COLOR_TYPE_RGBA, 16, true},
        {"palette 4-bit interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true},
        {"grey 8-bit interlaced", PNG_COLOR_TYPE_GRAY, 8, true},
    };
    for (const PngSpec& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<uint8_t> file;
        ASSERT_TRUE(writePng(kind, file));
        std::string why;
        const auto image = decodeModPicture(file, 5, 3, &why);
        ASSERT_TRUE(image) << why;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const Rgba8 want = expected(kind, x, y), got = image->at(x, 2 - y);  // row 0 is the bottom one
                EXPECT_EQ(got.a, want.a) << x << "," << y;
                // The colour under a fully transparent pixel is left open, since it cannot be
                // seen; the alpha itself is checked for every pixel.
                if (want.a != 0) {
                    EXPECT_EQ(got.r, want.r) << x << "," << y;
                    EXPECT_EQ(got.g, want.g) << x << "," << y;
                    EXPECT_EQ(got.b, want.b) << x << "," << y;
                }
            }
        // Cut short anywhere, the same file is refused rather than half read.
        for (const size_t keep : {size_t(8), file.size() / 2, file.size() - 13})
            EXPECT_FALSE(
                decodeModPicture(std::vector<uint8_t>(file.begin(), file.begin() + long(keep)), 5, 3, nullptr));
    }
}

}  // namespace
}  // namespace ka
