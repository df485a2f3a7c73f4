#pragma once
// Lines of text placed in a box: alignment, wrapping and ellipsis.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace ka {

class Font;

/// Where text sits in its box: a row (top, middle, bottom) and a column (left, centre, right).
enum class TextAlign : uint8_t {
    TopLeft = 0,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

struct TextStyle {
    int pixelSize = 16;
    TextAlign align = TextAlign::Left;
    bool wrap = false;      // break lines at spaces to fit the box's width
    bool ellipsis = true;   // text that does not fit ends in "…"
    float lineSpacing = 1;  // times the font's line height
};

/// A glyph's pen position: whole pixels from the box's bottom left, on the baseline.
struct PlacedGlyph {
    uint32_t glyph = 0;
    glm::ivec2 pen{0};
};

struct TextLayout {
    std::vector<std::string> lines;  // as shown, ellipses included
    std::vector<PlacedGlyph> glyphs;
    glm::ivec2 size{0};  // the text's own extent in pixels: widest line, and lines times line height
};

/// Lays text out in a box of `box` pixels (a side of 0 or less is unbounded). "\n" starts a new line. Every pen
/// position is a whole pixel, so that glyphs drawn there are crisp.
TextLayout layoutText(Font& font, std::string_view text, glm::ivec2 box, const TextStyle& style);

}  // namespace ka
