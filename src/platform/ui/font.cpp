/*
 * Loads typefaces, shapes UTF-8 text into positioned glyphs and rasterises glyphs into texture
 * pages. Font::named caches fonts by name; within a font, HarfBuzz and FreeType share one face,
 * whose current pixel size is state that setSize changes. Each public call that takes a pixel size
 * therefore sets it before using the face. glyph caches what rasterise draws, and rasterise packs
 * the bitmaps into pages, adding a page when none has room.
 */
#include "platform/ui/font.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/log.h"

namespace ka {

namespace {

constexpr float fixed26 = 64.0f;  // FreeType's and HarfBuzz's 26.6 fixed point
constexpr int glyphPadding = 1;   // transparent texels between glyphs in a page

struct FontFile {
    const char* name;
    const char* file;
};
constexpr FontFile fontFiles[] = {
    {"Inter", "Inter-Regular.otf"},   {"Inter Medium", "Inter-Medium.otf"},   {"Inter SemiBold", "Inter-SemiBold.otf"},
    {"Inter Bold", "Inter-Bold.otf"}, {"Icons", "MaterialIcons-Regular.ttf"},
};

FT_Library library() {
    // Started on first use and never shut down, so fonts held in the static cache can still
    // release their faces at exit.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType would not start");
        return l;
    }();
    return lib;
}

// To the nearest whole pixel: 100 / 64 is 1.56 and gives 2.
int round26(FT_Pos v) { return int(std::lround(float(v) / fixed26)); }

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
};

std::filesystem::path Font::folder() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        // SDL hands over ownership of this string, so it is copied into `base` and then freed.
        SDL_free(p);
    } else {
        base = std::filesystem::current_path();
    }
    return base / "fonts";
}

std::shared_ptr<Font> Font::named(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<Font> font;
    const char* file = nullptr;
    for (const FontFile& f : fontFiles)
        if (name == f.name) file = f.file;
    if (!file) {
        logError("no font named '" + std::string(name) + "'");
    } else {
        try {
            font = std::make_shared<Font>(folder() / file);
        } catch (const std::exception& e) {
            logError(e.what());
        }
    }
    // A failure is stored too, as a null pointer: later requests for the same name return null
    // without trying the file or logging again.
    loaded.emplace(std::string(name), font);
    return font;
}

Font::Font(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
    if (FT_New_Face(library(), file.c_str(), 0, &impl_->face) != 0)
        throw std::runtime_error("could not read the font " + file.string());
    // A size is set before the shaper is created, because HarfBuzz takes its scale from the face
    // at that moment.
    setSize(16);
    impl_->shaper = hb_ft_font_create_referenced(impl_->face);
    impl_->buffer = hb_buffer_create();
}

Font::~Font() {
    hb_buffer_destroy(impl_->buffer);
    hb_font_destroy(impl_->shaper);
    FT_Done_Face(impl_->face);
}

void Font::setSize(int pixelSize) {
    if (pixelSize == currentSize_) return;
    currentSize_ = pixelSize;
    FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelSize));
    // HarfBuzz keeps its own copy of the scale and must be told when the face changes, or advances
    // would stay at the old size. The shaper is still null during the constructor's call.
    if (impl_->shaper) hb_ft_font_changed(impl_->shaper);
}

FontMetrics Font::metrics(int pixelSize) {
    setSize(pixelSize);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    return {round26(m.ascender), round26(m.descender), round26(m.height)};
}

std::vector<ShapedGlyph> Font::shape(std::string_view utf8, int pixelSize) {
    setSize(pixelSize);
    hb_buffer_t* buffer = impl_->buffer;
    // One buffer is reused for every run; without the reset, the previous text would be shaped
    // again with the new.
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl_->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Sized by the glyph count after shaping, which can differ from the number of characters: a
    // ligature turns several into one. From here `codepoint` holds a glyph index in this font, not
    // a Unicode value.
    std::vector<ShapedGlyph> out(count);
    for (unsigned i = 0; i < count; ++i)
        out[i] = {info[i].codepoint,
                  float(pos[i].x_advance) / fixed26,
                  {float(pos[i].x_offset) / fixed26, float(pos[i].y_offset) / fixed26}};
    return out;
}

float Font::width(std::string_view utf8, int pixelSize) {
    float total = 0;
    for (const ShapedGlyph& g : shape(utf8, pixelSize)) total += g.advance;
    return total;
}

const GlyphImage& Font::glyph(uint32_t glyph, int pixelSize) {
    const auto key = std::make_pair(pixelSize, glyph);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    setSize(pixelSize);
    // The returned reference stays valid as more glyphs are added, since map entries do not move.
    // Glyphs that came out empty are cached as well.
    return glyphs_.emplace(key, rasterise(glyph)).first->second;
}

GlyphImage Font::rasterise(uint32_t glyph) {
    GlyphImage image;
    FT_Face face = impl_->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return image;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    image.size = {int(bitmap.width), int(bitmap.rows)};
    image.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
    // Blank glyphs and those that cannot fit a page, over 511 texels on a side, come back with
    // their size and bearing but no page.
    if (image.size.x == 0 || image.size.y == 0 || image.size.x + glyphPadding > pageSize ||
        image.size.y + glyphPadding > pageSize)
        return image;

    std::optional<glm::ivec2> corner;
    size_t page = 0;
    for (; page < packers_.size() && !corner; ++page)
        corner = packers_[page].allocate(image.size.x + glyphPadding, image.size.y + glyphPadding);
    if (corner) {
        // The loop steps once more after the page that had room, so step back to it.
        --page;
    } else {
        // `packers_` and `pages_` grow together, so that one index names both the free space and
        // the texture. The size check above ensures that the glyph fits an empty page.
        packers_.emplace_back(pageSize, pageSize);
        pages_.push_back(std::make_shared<Texture>(Image(pageSize, pageSize)));
        pages_.back()->name = "glyphs";
        page = pages_.size() - 1;
        corner = packers_[page].allocate(image.size.x + glyphPadding, image.size.y + glyphPadding);
    }
    Image& pixels = pages_[page]->edit();
    // FreeType's rows run top down; images run bottom up.
    for (int y = 0; y < image.size.y; ++y)
        for (int x = 0; x < image.size.x; ++x) {
            // Rows are stepped by pitch, not width, because FreeType may pad them.
            const uint8_t coverage = bitmap.buffer[size_t(y) * size_t(std::abs(bitmap.pitch)) + size_t(x)];
            // In a glyph 10 rows tall, source row 0 lands at corner y + 9 and row 9 at corner y.
            pixels.at(corner->x + x, corner->y + image.size.y - 1 - y) = {255, 255, 255, coverage};
        }
    image.page = pages_[page];
    const glm::vec2 min = glm::vec2(*corner) / float(pageSize);
    // The padding is left out of the coordinates: a glyph 64 wide at x 128 spans 0.25 to 0.375.
    const glm::vec2 max = glm::vec2(*corner + image.size) / float(pageSize);
    image.uv = {min, max};
    return image;
}

}  // namespace ka
