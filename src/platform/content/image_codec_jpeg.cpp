// JPEG reading over libjpeg-turbo.
//
// libjpeg reports fatal errors through error_exit, which here longjmps back to a frame whose locals are all trivially
// destructible, as in the PNG reader. A file that ends early only draws a warning from libjpeg, which would pad the
// picture with grey; that warning is treated as an error, since a truncated file is a damaged one.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/content/image_codec.h"

namespace ka {

namespace {

constexpr long maxWorkingMemory = 64l << 20;  // libjpeg's own buffers, beside the picture itself
constexpr int maxScans = 256;                 // a progressive file with thousands of tiny scans is an attack
constexpr size_t messageCapacity = JMSG_LENGTH_MAX;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[messageCapacity] = "";
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) onError(info);  // the file ends early
}

void onProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > maxScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(errors->message, messageCapacity, "more than %d scans", maxScans);
        std::longjmp(errors->jump, 1);
    }
}

struct DecodeState {
    ErrorManager errors;
    jpeg_progress_mgr progress{};
    jpeg_decompress_struct info{};
    bool created = false;
    Image image;
    std::vector<uint8_t> row;  // one row of CMYK, when the file holds CMYK

    ~DecodeState() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// Adobe writes CMYK inverted, which is how nearly every CMYK JPEG is found.
Rgba8 fromInvertedCmyk(const uint8_t* cmyk) {
    const unsigned k = cmyk[3];
    return {uint8_t(cmyk[0] * k / 255), uint8_t(cmyk[1] * k / 255), uint8_t(cmyk[2] * k / 255), 255};
}

bool runDecode(DecodeState& s, std::span<const uint8_t> bytes, int maxWidth, int maxHeight) {
    s.info.err = jpeg_std_error(&s.errors.base);
    s.errors.base.error_exit = onError;
    s.errors.base.emit_message = onMessage;
    if (setjmp(s.errors.jump)) return false;

    jpeg_create_decompress(&s.info);
    s.created = true;
    s.info.mem->max_memory_to_use = maxWorkingMemory;
    s.progress.progress_monitor = onProgress;
    s.info.progress = &s.progress;
    jpeg_mem_src(&s.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&s.info, TRUE) != JPEG_HEADER_OK) ERREXIT(&s.info, JERR_NO_IMAGE);

    const JDIMENSION width = s.info.image_width;
    const JDIMENSION height = s.info.image_height;
    if (width == 0 || height == 0 || width > JDIMENSION(maxWidth) || height > JDIMENSION(maxHeight)) {
        std::snprintf(s.errors.message, messageCapacity, "the picture is %u x %u pixels, the limit is %d x %d",
                      unsigned(width), unsigned(height), maxWidth, maxHeight);
        return false;
    }

    const bool cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    s.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&s.info);
    if (s.info.output_width != width || s.info.output_height != height) ERREXIT(&s.info, JERR_BAD_DCTSIZE);

    s.image = Image(int(width), int(height));
    if (cmyk) s.row.resize(size_t(width) * 4);
    while (s.info.output_scanline < height) {
        const int y = int(height - 1 - s.info.output_scanline);  // the file lists rows top first
        JSAMPROW target = cmyk ? s.row.data() : reinterpret_cast<JSAMPROW>(&s.image.at(0, y));
        jpeg_read_scanlines(&s.info, &target, 1);
        if (cmyk) {
            for (JDIMENSION x = 0; x < width; ++x) s.image.at(int(x), y) = fromInvertedCmyk(&s.row[size_t(x) * 4]);
        }
    }
    jpeg_finish_decompress(&s.info);
    return true;
}

}  // namespace

std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, std::string* why) {
    auto fail = [why](const char* message) -> std::optional<Image> {
        if (why) *why = message;
        return std::nullopt;
    };
    if (maxWidth <= 0 || maxHeight <= 0) return fail("no picture size is allowed here");
    if (bytes.size() < 3 || bytes[0] != 0xff || bytes[1] != 0xd8) return fail("not a JPEG file");

    try {
        DecodeState state;
        if (!runDecode(state, bytes, maxWidth, maxHeight)) return fail(state.errors.message);
        return std::move(state.image);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

}  // namespace ka
