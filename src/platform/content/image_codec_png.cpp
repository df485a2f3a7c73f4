// PNG reading and writing over libpng.
//
// libpng reports errors by longjmp. Each setjmp below sits in a function whose locals are all trivially destructible;
// everything that owns memory (the libpng structs, the image, the row table) lives in a state object owned by the
// caller, so a jump skips no destructor and leaks nothing.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/content/image_codec.h"

namespace ka {

namespace {

static_assert(sizeof(Rgba8) == 4, "pixels are handed to libpng as packed RGBA rows");

constexpr png_alloc_size_t maxAncillaryChunkBytes = 8u << 20;  // text and colour profiles; pixels are not chunks
constexpr size_t messageCapacity = 200;

struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};

struct ErrorSink {
    char message[messageCapacity] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, messageCapacity, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // ancillary damage is dropped by libpng; the picture still loads

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset) png_error(png, "the file ends early");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

struct DecodeState {
    ErrorSink errors;
    MemoryReader reader;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    std::vector<png_bytep> rows;

    DecodeState() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~DecodeState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Asks libpng for RGBA8 whatever the file holds.
void requestRgba8(png_structp png) {
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to an alpha channel
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where there is no alpha yet
    png_set_interlace_handling(png);
}

bool runDecode(DecodeState& s, int maxWidth, int maxHeight) {
    if (setjmp(png_jmpbuf(s.png))) return false;

    png_set_read_fn(s.png, &s.reader, readFromMemory);
    png_set_chunk_malloc_max(s.png, maxAncillaryChunkBytes);
    png_read_info(s.png, s.info);

    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    if (width == 0 || height == 0 || width > png_uint_32(maxWidth) || height > png_uint_32(maxHeight)) {
        std::snprintf(s.errors.message, messageCapacity, "the picture is %u x %u pixels, the limit is %d x %d",
                      unsigned(width), unsigned(height), maxWidth, maxHeight);
        return false;
    }

    requestRgba8(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != size_t(width) * sizeof(Rgba8)) png_error(s.png, "unsupported pixel layout");

    s.image = Image(int(width), int(height));
    s.rows.resize(height);
    for (png_uint_32 row = 0; row < height; ++row) {  // the file lists rows top first
        s.rows[row] = reinterpret_cast<png_bytep>(&s.image.at(0, int(height - 1 - row)));
    }
    png_read_image(s.png, s.rows.data());
    png_read_end(s.png, nullptr);
    return true;
}

struct EncodeState {
    ErrorSink errors;
    std::vector<uint8_t>* out = nullptr;
    bool outOfMemory = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;

    EncodeState() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~EncodeState() { png_destroy_write_struct(&png, &info); }
};

void writeToMemory(png_structp png, png_bytep data, size_t count) {
    auto* s = static_cast<EncodeState*>(png_get_io_ptr(png));
    if (s->outOfMemory) return;
    try {
        s->out->insert(s->out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        s->outOfMemory = true;  // no longjmp out of a catch block: the failure is reported after writing
    }
}

void flushMemory(png_structp) {}

bool runEncode(EncodeState& s, const Image& image) {
    if (setjmp(png_jmpbuf(s.png))) return false;

    png_set_write_fn(s.png, &s, writeToMemory, flushMemory);
    png_set_IHDR(s.png, s.info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return !s.outOfMemory;
}

}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, std::string* why) {
    auto fail = [why](const char* message) -> std::optional<Image> {
        if (why) *why = message;
        return std::nullopt;
    };
    if (maxWidth <= 0 || maxHeight <= 0) return fail("no picture size is allowed here");
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG file");

    try {
        DecodeState state;
        if (!state.png || !state.info) return fail("out of memory");
        state.reader = {bytes.data(), bytes.size(), 0};
        if (!runDecode(state, maxWidth, maxHeight)) return fail(state.errors.message);
        return std::move(state.image);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

bool encodePng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height)) return false;
    try {
        EncodeState state;
        if (!state.png || !state.info) return false;
        state.out = &out;
        state.rows.resize(size_t(image.height));
        for (int row = 0; row < image.height; ++row) {  // top row first in the file
            const Rgba8* source = &image.at(0, image.height - 1 - row);
            state.rows[size_t(row)] = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(source));
        }
        if (runEncode(state, image)) return true;
    } catch (const std::bad_alloc&) {
    }
    out.clear();
    return false;
}

}  // namespace ka
