/*
 * Checks the PNG codec against files from three sources: encodePng's own output, PngFile, which
 * drives libpng directly to get a chosen colour type and depth, and pngClaiming, which assembles
 * chunks by hand so that the header can state a size no pixels back up. File rows and expected
 * lists run from the top, while Image keeps row 0 at the bottom; expectPixels makes that flip for
 * the tests that compare against a list. noiseImage supplies repeatable pixels for the round trip,
 * the cuts and the damage.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/content/image_codec.h"

namespace ka {
namespace {

constexpr int limit = 4096;

// Writes a PNG exactly as described, with libpng itself, so that each colour type and depth is the real thing.
struct PngFile {
    int width = 0, height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    // Alpha by palette index. It may be shorter than the palette: entries past its end are opaque,
    // as blue is in the first case below.
    std::vector<png_byte> paletteAlpha;
    bool hasTransparentColour = false;
    // Written only when hasTransparentColour is set. Its fields are index, red, green, blue and
    // grey, so a grey file uses the last one and an RGB file the middle three.
    png_color_16 transparentColour{};
    std::vector<std::vector<png_byte>> rows;  // packed as the file stores them, top row first

    std::vector<uint8_t> write() const {
        std::vector<uint8_t> out;
        // With no error handlers given and no setjmp, an error inside libpng aborts the process; a
        // wrongly described file therefore stops the run here and never reaches the decoder.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, size_t size) {
                auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
                bytes->insert(bytes->end(), data, data + size);
            },
            nullptr);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colourType,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (!paletteAlpha.empty() || hasTransparentColour) {
            // A tRNS chunk holds either alphas for palette entries or one colour that counts as
            // transparent, depending on the colour type, so the half that is not in use is passed
            // as null or zero.
            png_set_tRNS(png, info, paletteAlpha.empty() ? nullptr : paletteAlpha.data(), int(paletteAlpha.size()),
                         hasTransparentColour ? &transparentColour : nullptr);
        }
        // Writes the header together with the palette and transparency set so far, so those have
        // to be set before this call.
        png_write_info(png, info);
        std::vector<png_bytep> pointers;
        // libpng takes row pointers without const although it only reads them here. rows must hold
        // height entries, since png_write_image takes the count from the header.
        for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
        // Takes the whole picture at once because an interlaced file goes over the rows in several
        // passes, which this call handles by itself.
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return out;
    }
};

// Expected pixels are listed top row first, as the file holds them; the decoded image has row 0 at the bottom.
void expectPixels(const Image& image, int width, const std::vector<Rgba8>& topFirst) {
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(size_t(image.width * image.height), topFirst.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba8 want = topFirst[size_t((image.height - 1 - y) * width + x)];
            const Rgba8 got = image.at(x, y);
            EXPECT_EQ(got, want) << "at " << x << "," << y << ": got " << int(got.r) << " " << int(got.g) << " "
                                 << int(got.b) << " " << int(got.a);
        }
    }
}

// The fixed start value gives the same pixels on every run, so a failure can be repeated. The
// unsigned arithmetic wraps by definition, and alpha varies as well, so a codec that dropped it
// would be noticed.
Image noiseImage(int width, int height) {
    Image image(width, height);
    uint32_t state = 12345;
    for (Rgba8& p : image.pixels) {
        state = state * 1664525u + 1013904223u;
        p = {uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8), uint8_t(state >> 4)};
    }
    return image;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndTheBottomRowAtRowZero) {
    // Width and height differ, so swapping them anywhere on the way would show.
    Image image = noiseImage(7, 5);
    image.at(0, 0) = {1, 2, 3, 4};  // bottom left
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(image, bytes));

    std::string why;
    const std::optional<Image> back = decodePng(bytes, limit, limit, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, image.pixels);

    // A file lists its top row first, so the bottom left pixel is the first pixel of its last row.
    PngFile file{.width = 1, .height = 2, .colourType = PNG_COLOR_TYPE_GRAY, .rows = {{200}, {10}}};
    // The round trip alone would also pass if encoder and decoder both forgot to flip the rows; a
    // file written without encodePng settles which end is row 0.
    const std::optional<Image> twoRows = decodePng(file.write(), limit, limit, &why);
    ASSERT_TRUE(twoRows) << why;
    EXPECT_EQ(twoRows->at(0, 0), (Rgba8{10, 10, 10, 255}));
    EXPECT_EQ(twoRows->at(0, 1), (Rgba8{200, 200, 200, 255}));
}

TEST(PngCodec, EncodingRefusesAnEmptyImage) {
    // Starts with old contents, to show that a refusal also empties the output.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(encodePng(Image(), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(PngCodec, EveryColourTypeAndDepthComesOutAsRgba8) {
    const png_color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    struct Case {
        const char* name;
        PngFile file;
        std::vector<Rgba8> expected;  // top row first
    };
    // Samples narrower than a byte are packed from the high bits: 0b00011000 at 2 bits reads 0, 1,
    // 2 and then padding, and 0b10100000 at 1 bit reads 1, 0, 1. Samples of 16 bits come high byte
    // first and repeat that byte, so 0x8080 gives 128 whether the decoder drops the low byte or
    // scales by 257. A pixel matching the transparent colour keeps its colour and only loses its
    // alpha.
    const std::vector<Case> cases = {
        {"palette with tRNS",
         {.width = 3,
          .height = 2,
          .colourType = PNG_COLOR_TYPE_PALETTE,
          .palette = {red, green, blue},
          .paletteAlpha = {255, 128},
          .rows = {{0, 1, 2}, {2, 1, 0}}},
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {0, 0, 255, 255}, {0, 255, 0, 128}, {255, 0, 0, 255}}},
        {"2-bit palette",
         {.width = 3,
          .height = 2,
          .colourType = PNG_COLOR_TYPE_PALETTE,
          .bitDepth = 2,
          .palette = {red, green, blue},
          .rows = {{0b00011000}, {0b10010000}}},
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}}},
        {"1-bit grey",
         {.width = 3,
          .height = 2,
          .colourType = PNG_COLOR_TYPE_GRAY,
          .bitDepth = 1,
          .rows = {{0b10100000}, {0b01000000}}},
         {{255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255}}},
        {"8-bit grey with tRNS",
         {.width = 3,
          .height = 1,
          .colourType = PNG_COLOR_TYPE_GRAY,
          .hasTransparentColour = true,
          .transparentColour = {0, 0, 0, 0, 128},
          .rows = {{0, 128, 255}}},
         {{0, 0, 0, 255}, {128, 128, 128, 0}, {255, 255, 255, 255}}},
        {"grey and alpha",
         {.width = 2, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {{10, 20, 30, 40}}},
         {{10, 10, 10, 20}, {30, 30, 30, 40}}},
        {"16-bit grey",
         {.width = 3,
          .height = 1,
          .colourType = PNG_COLOR_TYPE_GRAY,
          .bitDepth = 16,
          .rows = {{0xff, 0xff, 0x80, 0x80, 0x00, 0x00}}},
         {{255, 255, 255, 255}, {128, 128, 128, 255}, {0, 0, 0, 255}}},
        {"16-bit RGB with tRNS",
         {.width = 2,
          .height = 1,
          .colourType = PNG_COLOR_TYPE_RGB,
          .bitDepth = 16,
          .hasTransparentColour = true,
          .transparentColour = {0, 0x1111, 0x2222, 0x3333, 0},
          .rows = {{0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}}},
         {{0x11, 0x22, 0x33, 0}, {0x44, 0x55, 0x66, 255}}},
        {"16-bit RGBA",
         {.width = 1,
          .height = 1,
          .colourType = PNG_COLOR_TYPE_RGB_ALPHA,
          .bitDepth = 16,
          .rows = {{0xaa, 0xaa, 0xbb, 0xbb, 0xcc, 0xcc, 0x77, 0x77}}},
         {{0xaa, 0xbb, 0xcc, 0x77}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const std::optional<Image> image = decodePng(c.file.write(), limit, limit, &why);
        ASSERT_TRUE(image) << why;
        expectPixels(*image, c.file.width, c.expected);
    }
}

TEST(PngCodec, InterlacedPicturesLoadWhole) {
    constexpr int side = 11;  // odd, so that every Adam7 pass has ragged edges
    PngFile file{.width = side, .height = side, .colourType = PNG_COLOR_TYPE_RGB_ALPHA, .interlaced = true};
    std::vector<Rgba8> expected;
    for (int y = 0; y < side; ++y) {
        file.rows.emplace_back();
        for (int x = 0; x < side; ++x) {
            // Each channel stays within a byte: x * 20 reaches 200, x * y reaches 100 and alpha
            // falls no lower than 235. Red and green give the position, so a pixel put in the
            // wrong place by a pass cannot match.
            const Rgba8 p{uint8_t(x * 20), uint8_t(y * 20), uint8_t(x * y), uint8_t(255 - x - y)};
            file.rows.back().insert(file.rows.back().end(), {p.r, p.g, p.b, p.a});
            expected.push_back(p);
        }
    }
    std::string why;
    const std::optional<Image> image = decodePng(file.write(), limit, limit, &why);
    ASSERT_TRUE(image) << why;
    expectPixels(*image, side, expected);
}

TEST(PngCodec, TruncatedFilesAreRefusedAtEveryCut) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(noiseImage(24, 16), bytes));
    // The last cuts fall inside the closing IEND chunk, when the image data is already complete;
    // those files must be refused too.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string why;
        EXPECT_FALSE(decodePng(std::span(bytes.data(), cut), limit, limit, &why)) << "cut at " << cut;
        EXPECT_FALSE(why.empty()) << "cut at " << cut;
    }
}

TEST(PngCodec, CorruptBytesNeverCrash) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(noiseImage(12, 12), bytes));
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> damaged = bytes;
        damaged[i] ^= 0x5a;
        // Either outcome is accepted, but an image that does come back must hold as many pixels as
        // its size says. The null pointer also covers callers that want no reason.
        if (const std::optional<Image> image = decodePng(damaged, limit, limit, nullptr)) {
            EXPECT_EQ(image->pixels.size(), size_t(image->width * image->height));
        }
    }
}

// The checksum a PNG chunk ends with, worked out bit by bit. pngClaiming needs it to be right,
// because a header with a bad checksum would be refused for that and the size check would never be
// reached.
uint32_t crc32(const std::vector<uint8_t>& bytes) {
    uint32_t crc = 0xffffffffu;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        // 0u - 1u is all ones and 0u - 0u is zero, so the constant is mixed in only when the bit
        // shifted out was set, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid chunk stream whose header claims the given size, with a few bytes of image data after it.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts the data alone while the checksum covers type and data, hence the separate
    // body. The type must have four characters, since exactly that many are copied.
    auto chunk = [&bytes](const char* type, std::vector<uint8_t> data) {
        const uint32_t size = uint32_t(data.size());
        bytes.insert(bytes.end(), {uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)});
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        bytes.insert(bytes.end(), body.begin(), body.end());
        const uint32_t crc = crc32(body);
        bytes.insert(bytes.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
    };
    // PNG stores numbers high byte first: 100000 becomes 0x00, 0x01, 0x86, 0xa0.
    auto big = [](uint32_t v) {
        return std::vector<uint8_t>{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    };
    std::vector<uint8_t> header = big(width);
    const std::vector<uint8_t> h = big(height);
    header.insert(header.end(), h.begin(), h.end());
    // Completes the 13 bytes of the header: bit depth, colour type, then zero for compression,
    // filter and interlacing.
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk("IEND", {});
    return bytes;
}

TEST(PngCodec, SizesAreCheckedFromTheHeaderBeforeDecoding) {
    std::string why;
    // 100000 x 100000 RGBA would be 40 GB: refusing it must not even try.
    EXPECT_FALSE(decodePng(pngClaiming(100000, 100000), limit, limit, &why));
    // The size in the message shows that the header caused the refusal, not the few bytes of image
    // data.
    EXPECT_NE(why.find("100000 x 100000"), std::string::npos) << why;

    // A zero in either direction is refused, though it is below the limit.
    EXPECT_FALSE(decodePng(pngClaiming(0, 10), limit, limit, &why));
    EXPECT_FALSE(decodePng(pngClaiming(10, 0), limit, limit, &why));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(Image(20, 10), bytes));
    // The limits are inclusive: 20 x 10 passes at exactly 20 and 10 and fails when either is one
    // less. The uneven size would also reveal swapped limits.
    EXPECT_TRUE(decodePng(bytes, 20, 10, &why)) << why;
    EXPECT_FALSE(decodePng(bytes, 19, 10, &why));
    EXPECT_FALSE(decodePng(bytes, 20, 9, &why));
}

}  // namespace
}  // namespace ka
