/*
 * Draws a string as glyph quads inside its object's Rect. Each paint converts font size and box
 * from canvas units to whole screen pixels, gets a layout for them from layoutFor, and sends the
 * glyphs to the painter at whole-pixel positions. The layout is kept between paints;
 * preferredWidth runs its own and leaves the kept one alone.
 */
#include "platform/ui/ui_text.h"

#include <cmath>

#include "platform/scene/object.h"
#include "platform/ui/font.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_painter.h"

namespace ka {

void UiText::describe(Describe<UiText>& d) {
    describeGraphic(d);
    d.field("text", &UiText::text);
    d.field("font", &UiText::font);
    d.field("fontSize", &UiText::fontSize);
    d.field("alignment", &UiText::alignment);
    d.field("wrap", &UiText::wrap);
    d.field("ellipsis", &UiText::ellipsis);
    d.field("lineSpacing", &UiText::lineSpacing);
}

// The key holds what layoutText is given, so moving or recolouring the text needs no new layout.
// The returned pointer refers to the single cache entry, which the next differing call overwrites.
const TextLayout* UiText::layoutFor(Font& f, glm::ivec2 box, const TextStyle& style) const {
    const bool same = cached_ && cache_.text == text && cache_.font == font && cache_.box == box &&
                      cache_.style.pixelSize == style.pixelSize && cache_.style.align == style.align &&
                      cache_.style.wrap == style.wrap && cache_.style.ellipsis == style.ellipsis &&
                      cache_.style.lineSpacing == style.lineSpacing;
    if (!same) {
        cache_ = {text, font, box, style, layoutText(f, text, box, style)};
        cached_ = true;
    }
    return &cache_.layout;
}

void UiText::paint(UiPainter& painter) const {
    if (text.empty()) return;
    auto rect = get<Rect>();
    std::shared_ptr<Font> f = Font::named(font);
    if (!rect || !f) return;
    const float pixelsPerUnit = painter.pixelsPerUnit(object());
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(fontSize * pixelsPerUnit)));
    style.align = alignment;
    style.wrap = wrap;
    style.ellipsis = ellipsis;
    style.lineSpacing = lineSpacing;
    const Rect::Box local = rect->localBox();
    const glm::ivec2 box = glm::ivec2(glm::round(local.size() * pixelsPerUnit));
    const TextLayout* layout = layoutFor(*f, box, style);

    const glm::vec2 origin = glm::round(painter.toScreen(object().transformPoint(local.min)));
    const glm::vec4 colour = drawnColour();
    for (const PlacedGlyph& placed : layout->glyphs) {
        const GlyphImage& g = f->glyph(placed.glyph, style.pixelSize);
        if (!g.page) continue;
        // The bearing's y runs from the pen up to the glyph's top, so subtracting the height gives
        // its bottom: bearing 12 and height 15 put that 3 pixels below the pen.
        const glm::vec2 min = origin + glm::vec2(placed.pen + glm::ivec2(g.bearing.x, g.bearing.y - g.size.y));
        painter.screenQuad(g.page, g.uv, min, min + glm::vec2(g.size), colour);
    }
}

float UiText::preferredWidth() const {
    std::shared_ptr<Font> f = Font::named(font);
    if (!f || text.empty()) return 0;
    // Measured at one pixel per canvas unit, so the laid out width needs no conversion back.
    const int px = std::max(1, int(std::lround(fontSize)));
    return float(layoutText(*f, text, {0, 0}, {px, alignment, false, false, lineSpacing}).size.x);
}

}  // namespace ka
