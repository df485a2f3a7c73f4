/*
 * Finds picture files in a folder tree, reads their dimensions from header bytes and shrinks
 * decoded pictures. The folder is one path shared by the whole process: setPicturesFolder writes
 * it, and picturesFolder falls back to the environment while it is empty. loadPictureFile takes
 * one file from disk to pixels: a capped read, then pictureSize on the raw bytes, then decoding if
 * the stated size fits the caller's limit. Listing judges by extension alone, so a listed file can
 * still fail to load.
 */
#include "platform/host/gallery.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/content/image_codec.h"
#include "platform/content/read_file.h"
#include "platform/ui/gallery_picker.h"

namespace ka {

namespace {

constexpr size_t maxPictureFileBytes = size_t(64) << 20;

// Returned by reference so that the getter and the setter share one path. It starts empty, which
// means that no folder has been chosen.
std::filesystem::path& chosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

// The first variable that is set and not empty wins. XDG_PICTURES_DIR names the folder itself,
// while the others name a home: HOME=/home/me gives /home/me/Pictures. With none set, the result
// is relative to the working directory.
std::filesystem::path defaultPicturesFolder() {
    for (const char* variable : {"XDG_PICTURES_DIR", "HOME", "USERPROFILE"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::filesystem::path base(value);
        return std::string_view(variable) == "XDG_PICTURES_DIR" ? base : base / "Pictures";
    }
    return "Pictures";
}

bool isPictureName(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The cast matters because std::tolower is undefined for negative values, which a signed char
    // gives for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Most significant byte first: 0x01 0x02 gives (1 << 8) | 2 = 258. The caller must have checked
// that at + count lies within the bytes; a count above 4 would push the leading bytes out.
uint32_t bigEndian(std::span<const uint8_t> b, size_t at, size_t count) {
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i) v = (v << 8) | b[at + i];
    return v;
}

std::optional<glm::ivec2> pngSize(std::span<const uint8_t> b) {
    // Signature, then the header chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    const uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
    // Both values must fit a signed int for the conversion below.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return glm::ivec2(int(w), int(h));
}

// Hops from segment to segment until a frame header states the size. It relies on pictureSize
// having checked the two-byte start marker, which it skips.
std::optional<glm::ivec2> jpegSize(std::span<const uint8_t> b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // the picture's data began with no frame header
        const size_t length = bigEndian(b, at + 2, 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        // 0xc4, 0xc8 and 0xcc lie inside the frame range but are not frame headers, so they are
        // skipped like other segments.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Height sits at offset 5 and width at 7, two bytes each, so nine bytes from the
            // marker must be present.
            if (at + 9 > b.size()) return std::nullopt;
            const int h = int(bigEndian(b, at + 5, 2)), w = int(bigEndian(b, at + 7, 2));
            if (w == 0 || h == 0) return std::nullopt;
            return glm::ivec2(w, h);
        }
        // The 2 is the marker itself: a segment at 2 with length 16 leads to the next marker at
        // 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path picturesFolder() { return chosenFolder().empty() ? defaultPicturesFolder() : chosenFolder(); }

void setPicturesFolder(std::filesystem::path folder) { chosenFolder() = std::move(folder); }

std::vector<std::filesystem::path> listPictureFiles(const std::filesystem::path& folder, int maxDepth,
                                                    size_t maxFiles) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return files;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    const std::filesystem::recursive_directory_iterator end;
    while (!error && it != end && files.size() < maxFiles) {
        const std::filesystem::directory_entry& entry = *it;
        // Direct children have depth 0, so with maxDepth 1 the files one folder down are listed
        // and deeper ones are not.
        if (entry.is_directory(error) && (entry.is_symlink(error) || it.depth() >= maxDepth)) {
            it.disable_recursion_pending();
        } else if (entry.is_regular_file(error) && isPictureName(entry.path())) {
            files.push_back(entry.path());
        }
        // The overload with an error code does not throw on a file system error; the loop ends and
        // the files found so far are kept.
        it.increment(error);
    }
    // Sorting comes after the cap, so in a folder with more than maxFiles pictures the directory
    // order decides which ones are kept.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<glm::ivec2> pictureSize(std::span<const uint8_t> bytes) {
    static constexpr uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::equal(png, png + 8, bytes.begin())) return pngSize(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return jpegSize(bytes);
    return std::nullopt;
}

Image thumbnail(const Image& picture, int side) {
    if (picture.empty() || side <= 0) return {};
    const int longest = std::max(picture.width, picture.height);
    if (longest <= side) return picture;
    const double shrink = double(longest) / double(side);
    // A 4000 x 3000 picture with side 100 shrinks by 40 to 100 x 75. The lower bound of 1 keeps a
    // very thin picture from losing a dimension: 1000 x 2 would come out 0 high.
    const int w = std::max(1, int(picture.width / shrink)), h = std::max(1, int(picture.height / shrink));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const int y0 = int(y * shrink), y1 = std::max(y0 + 1, std::min(picture.height, int((y + 1) * shrink)));
        for (int x = 0; x < w; ++x) {
            // Neighbouring blocks meet without overlapping: 5 columns shrunk to 2 use a step of
            // 2.5, giving columns 0-1 and 2-4.
            const int x0 = int(x * shrink), x1 = std::max(x0 + 1, std::min(picture.width, int((x + 1) * shrink)));
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8 p = picture.at(sx, sy);
                    r += uint64_t(p.r) * p.a;
                    g += uint64_t(p.g) * p.a;
                    b += uint64_t(p.b) * p.a;
                    a += p.a;
                    ++n;
                }
            }
            // Colour is divided by the summed opacity and opacity by the pixel count. An opaque
            // red pixel beside a clear green one gives full red at opacity 127, with no green
            // fringe. The test avoids dividing by zero for a wholly clear block.
            if (a > 0) out.at(x, y) = Rgba8{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n)};
        }
    }
    return out;
}

// The path is set before anything can fail, so a failed pick still names its file. An unreadable,
// unrecognised or undecodable file returns with the result untouched.
PickedPicture loadPictureFile(const std::string& path, int maxSide) {
    PickedPicture pick;
    pick.path = path;
    const std::optional<std::vector<uint8_t>> bytes = readBinaryFile(path, maxPictureFileBytes);
    if (!bytes) return pick;
    const std::optional<glm::ivec2> size = pictureSize(*bytes);
    if (!size) return pick;
    // Checked before decoding, so an oversized picture is reported as such without its pixels
    // being unpacked. A side equal to maxSide passes.
    if (size->x > maxSide || size->y > maxSide) {
        pick.result = PictureLoad::TooLarge;
        return pick;
    }
    std::optional<Image> image = decodePicture(*bytes, maxSide, maxSide, nullptr);
    if (!image) return pick;
    pick.image = std::move(*image);
    pick.result = PictureLoad::Loaded;
    return pick;
}

}  // namespace ka
