#pragma once
// Typefaces: shaping and crisp glyphs at the pixel size actually drawn.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/pixel_rect.h"
#include "platform/render/shelf_packer.h"
#include "platform/render/texture.h"

namespace ka {

/// A glyph rasterised at one pixel size, in a page of the font's glyph atlas. Sizes are whole pixels, so a glyph
/// placed at a whole pixel maps texel for texel onto the screen.
struct GlyphImage {
    std::shared_ptr<Texture> page;  // empty for a glyph without pixels (a space)
    UvRect uv;
    glm::ivec2 size{0};     // pixels
    glm::ivec2 bearing{0};  // from the pen on the baseline to the bitmap's left edge and top row
};

/// A glyph as shaping placed it, in pixels along the line.
struct ShapedGlyph {
    uint32_t glyph = 0;
    float advance = 0;
    glm::vec2 offset{0};
};

struct FontMetrics {
    int ascender = 0;   // pixels above the baseline
    int descender = 0;  // pixels below it (negative)
    int lineHeight = 0;
};

/// One typeface file, shaped by HarfBuzz (kerning and ligatures, which the icon font uses to turn names such as
/// "check" into icons) and rasterised by FreeType with light hinting at each pixel size asked for, never scaled.
/// Glyphs are cached in pages of 512 x 512 texels (white, coverage in alpha) that the renderer places in its atlas.
class Font {
public:
    static constexpr int pageSize = 512;

    /// A font by its name ("Inter", "Inter Medium", "Inter SemiBold", "Inter Bold", "Icons"), loaded from the fonts
    /// folder beside the program on first use; nullptr (and one log line) when it cannot be had.
    static std::shared_ptr<Font> named(std::string_view name);
    /// The folder fonts are read from.
    static std::filesystem::path folder();

    explicit Font(const std::filesystem::path& file);  // throws std::runtime_error when the file is no font
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontMetrics metrics(int pixelSize);
    std::vector<ShapedGlyph> shape(std::string_view utf8, int pixelSize);
    /// The advance of a whole line of text, in pixels.
    float width(std::string_view utf8, int pixelSize);
    const GlyphImage& glyph(uint32_t glyph, int pixelSize);

    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

private:
    struct Impl;
    void setSize(int pixelSize);
    GlyphImage rasterise(uint32_t glyph);

    std::unique_ptr<Impl> impl_;
    int currentSize_ = 0;
    std::map<std::pair<int, uint32_t>, GlyphImage> glyphs_;  // by pixel size and glyph index
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<ShelfPacker> packers_;
};

}  // namespace ka
