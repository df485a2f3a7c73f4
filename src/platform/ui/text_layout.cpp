/*
 * Breaks text into lines, shortens those that do not fit, and gives each glyph a whole-pixel pen
 * position. Lines are split and perhaps wrapped, cut to the box's height, then to its width, and
 * only then shaped, since alignment needs the width of the final line. Vertical positions count
 * upwards from the box's bottom, so later lines have smaller baselines.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font.h"

namespace ka {

namespace {

constexpr std::string_view ellipsisMark = "\xE2\x80\xA6";  // "…"

// Empty parts are kept and there is always at least one: "" gives one part and "a\n" gives two, so
// blank lines keep their height. The parts are views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

/// Greedy breaking at spaces; a word wider than the box stays whole on its own line.
void wrapParagraph(Font& font, std::string_view paragraph, int width, int pixelSize, std::vector<std::string>& out) {
    std::string line;
    for (std::string_view word : split(paragraph, ' ')) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line takes any word, which lets an overlong word through without pushing an
        // empty line ahead of it.
        if (line.empty() || font.width(candidate, pixelSize) <= float(width)) {
            line = std::move(candidate);
        } else {
            out.push_back(std::move(line));
            line = std::string(word);
        }
    }
    out.push_back(std::move(line));
}

// Continuation bytes go first and then the lead byte, so a character of several bytes disappears
// whole and no broken UTF-8 is left.
void dropLastCharacter(std::string& s) {
    while (!s.empty() && (uint8_t(s.back()) & 0xC0) == 0x80) s.pop_back();  // continuation bytes
    if (!s.empty()) s.pop_back();
}

/// Shortens a line until it and an ellipsis fit; `force` adds the ellipsis even when the line fits.
std::string withEllipsis(Font& font, std::string line, int width, int pixelSize, bool force) {
    if (!force && (width <= 0 || font.width(line, pixelSize) <= float(width))) return line;
    while (!line.empty() && width > 0 && font.width(line + std::string(ellipsisMark), pixelSize) > float(width))
        dropLastCharacter(line);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + std::string(ellipsisMark);
}

int column(TextAlign a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAlign a) { return int(a) / 3; }     // 0 top, 1 middle, 2 bottom

}  // namespace

TextLayout layoutText(Font& font, std::string_view text, glm::ivec2 box, const TextStyle& style) {
    TextLayout layout;
    const int px = std::max(1, style.pixelSize);
    for (std::string_view paragraph : split(text, '\n')) {
        if (style.wrap && box.x > 0) {
            wrapParagraph(font, paragraph, box.x, px, layout.lines);
        } else {
            layout.lines.emplace_back(paragraph);
        }
    }

    const FontMetrics m = font.metrics(px);
    const int lineHeight = std::max(1, int(std::lround(float(m.lineHeight) * style.lineSpacing)));
    const int inkHeight = m.ascender - m.descender;
    if (style.ellipsis && box.y > 0) {
        // The last line needs only its ink height, not a full line height: a box 50 high with ink
        // 20 and line height 20 fits 1 + 30 / 20 = 2 lines. One line stays, however low the box.
        const size_t fits = size_t(std::max(1, 1 + (box.y - inkHeight) / lineHeight));
        if (layout.lines.size() > fits) {
            layout.lines.resize(fits);
            // Forced, because text was dropped even where this line itself fits.
            layout.lines.back() = withEllipsis(font, layout.lines.back(), box.x, px, true);
        }
    }
    if (style.ellipsis)
        for (std::string& line : layout.lines) line = withEllipsis(font, line, box.x, px, false);

    const int lines = int(layout.lines.size());
    const int blockHeight = (lines - 1) * lineHeight + inkHeight;
    int top = 0;  // the block's top, from the box's bottom
    switch (row(style.align)) {
        case 0:
            top = box.y;
            break;
        case 1:
            // A box of 40 and a block of 20 give 61 / 2 = 30, so the block covers 10 to 30.
            top = (box.y + blockHeight + 1) / 2;
            break;
        default:
            top = blockHeight;
            break;
    }
    int widest = 0;
    for (int i = 0; i < lines; ++i) {
        const std::vector<ShapedGlyph> shaped = font.shape(layout.lines[size_t(i)], px);
        float width = 0;
        for (const ShapedGlyph& g : shaped) width += g.advance;
        widest = std::max(widest, int(std::ceil(width)));
        float x = 0;
        if (column(style.align) == 1) x = std::round((float(box.x) - width) * 0.5f);
        if (column(style.align) == 2) x = std::round(float(box.x) - width);
        const int baseline = top - m.ascender - i * lineHeight;
        // x stays fractional and each pen is rounded from it, so errors do not add up: advances of
        // 7.4 put pens at 0, 7, 15 and 22.
        for (const ShapedGlyph& g : shaped) {
            layout.glyphs.push_back(
                {g.glyph, {int(std::lround(x + g.offset.x)), baseline + int(std::lround(g.offset.y))}});
            x += g.advance;
        }
    }
    layout.size = {widest, lines * lineHeight};
    return layout;
}

}  // namespace ka
