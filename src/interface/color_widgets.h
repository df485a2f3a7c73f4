#pragma once
// A small colour editor: three sliders with a swatch, a six-digit hexadecimal field that follows the colour and sets
// it when typed into, and a colour wheel that picks the colour under the finger. The colour is three numbers from 0
// to 255 in `ColorPreview::color`.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class Slider;
class TextField;
class UiImage;
class Texture;

/// Each frame the colour is the three sliders' values, and the swatch (its own image) shows it.
class ColorPreview : public Component {
public:
    glm::vec3 color{0};
    Ref<Slider> redSlider, greenSlider, blueSlider;
    Ref<UiImage> image;

    static void describe(Describe<ColorPreview>& d);
    void start();
    void update();
};

/// Writes the colour's code into the field, and moves the sliders to it, whenever the colour changes.
class ColorToHex : public Component {
public:
    Ref<ColorPreview> colorPreview;
    Ref<TextField> inputField;
    std::string colorHex;
    glm::vec3 lastColor{-1};

    static void describe(Describe<ColorToHex>& d);
    void update();
    void ChangeColor();
    /// Two upper-case hexadecimal digits of a number from 0 to 255 (clamped).
    static std::string intToHexPair(int num);
};

/// Reads the code typed into the field when editing ends. Every character counts: digits and A to F stay, anything
/// below '0' reads as 0, anything above 'F' as F, and the few between '9' and 'A' are dropped; a short code is filled
/// with zeros. So no text is refused, and a typed code always gives a colour.
class HexToColor : public Component {
public:
    Ref<ColorPreview> colorPreview;
    Ref<ColorToHex> colorToHex;
    Ref<TextField> inputField;
    glm::vec3 color{0};

    static void describe(Describe<HexToColor>& d);
    void Apply();
    /// The code that a typed text stands for, at least six digits long.
    static std::string cleanCode(std::string_view typed);
    /// The value of two hexadecimal digits (0 for anything else).
    static int hexPairToInt(std::string_view hex);
};

/// The wheel picture: a finger on it (pressing or dragging) takes the colour of the pixel under it. The pixel is
/// kept inside the picture, so a finger dragged past the edge reads the nearest edge pixel; a transparent pixel
/// (outside the painted disc) leaves the colour as it was.
class GetPointerColor : public Component, public PointerHandler, public DragHandler {
public:
    Ref<ColorPreview> colorPreview;
    Ref<ColorToHex> colorToHex;
    glm::vec2 hitPos{0};

    static void describe(Describe<GetPointerColor>& d);
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    /// Takes the colour under a screen point.
    void GetColor(glm::vec2 screen);
    /// The pixel of a picture of this size under a point given as a fraction of the wheel's rectangle.
    static glm::ivec2 pixelAt(glm::vec2 fraction, glm::ivec2 pictureSize);
};

}  // namespace ka
