#pragma once
// Text inside a control's rectangle.
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace ka {

class Font;

/// Text laid out in its object's Rect: font by name, size in canvas units, alignment, wrapping and ellipsis. Glyphs
/// are rasterised at the pixel size the text is actually drawn at and placed on whole pixels, so text is crisp at
/// every scale factor. It does not catch fingers unless asked (`raycastTarget`).
class UiText : public UiGraphic {
public:
    std::string text;
    std::string font = "Inter";
    float fontSize = 20;  // canvas units
    TextAlign alignment = TextAlign::Left;
    bool wrap = false;
    bool ellipsis = true;
    float lineSpacing = 1;

    UiText() { raycastTarget = false; }
    static void describe(Describe<UiText>& d);
    void paint(UiPainter& painter) const override;

    /// The width the text needs on one line, in canvas units (for layouts).
    float preferredWidth() const;

private:
    struct Cache {
        std::string text, font;
        glm::ivec2 box{0};
        TextStyle style;
        TextLayout layout;
    };
    const TextLayout* layoutFor(Font& font, glm::ivec2 box, const TextStyle& style) const;
    mutable Cache cache_;
    mutable bool cached_ = false;
};

}  // namespace ka
