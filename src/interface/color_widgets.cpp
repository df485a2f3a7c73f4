/*
 * Keeps a colour, its sliders, its hexadecimal text and a picture to pick from in agreement.
 * ColorPreview copies the sliders into its colour every frame, so the sliders have the last word.
 * HexToColor and GetPointerColor therefore write the colour and at once call
 * ColorToHex::ChangeColor, which moves the sliders and rewrites the text.
 */
#include "interface/color_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"

namespace ka {

namespace {

constexpr size_t codeLength = 6;

char hexDigit(int value) { return char(value < 10 ? '0' + value : 'A' + value - 10); }

// Knows upper-case letters only; cleanCode raises the case before its result gets here.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

void ColorPreview::describe(Describe<ColorPreview>& d) {
    d.field("color", &ColorPreview::color);
    d.field("redSlider", &ColorPreview::redSlider);
    d.field("greenSlider", &ColorPreview::greenSlider);
    d.field("blueSlider", &ColorPreview::blueSlider);
    d.field("image", &ColorPreview::image);
}

void ColorPreview::start() {
    if (!image) image = get<UiImage>();
}

void ColorPreview::update() {
    if (redSlider) color.r = redSlider->value();
    if (greenSlider) color.g = greenSlider->value();
    if (blueSlider) color.b = blueSlider->value();
    if (image) image->color = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1};
}

void ColorToHex::describe(Describe<ColorToHex>& d) {
    d.field("colorPreview", &ColorToHex::colorPreview);
    d.field("inputField", &ColorToHex::inputField);
    d.field("colorHex", &ColorToHex::colorHex);
    d.field("lastColor", &ColorToHex::lastColor);
    d.method("ChangeColor", &ColorToHex::ChangeColor);
}

void ColorToHex::update() {
    // lastColor starts at -1, which no channel of a 0 to 255 colour equals, so the first update
    // fills in the text.
    if (colorPreview && colorPreview->color != lastColor) ChangeColor();
}

void ColorToHex::ChangeColor() {
    if (!colorPreview) return;
    const glm::vec3 c = colorPreview->color;
    // Fractions are cut off, not rounded: 127.9 is written as 7F.
    colorHex = intToHexPair(int(c.r)) + intToHexPair(int(c.g)) + intToHexPair(int(c.b));
    if (colorPreview->redSlider) colorPreview->redSlider->setValue(c.r);
    if (colorPreview->greenSlider) colorPreview->greenSlider->setValue(c.g);
    if (colorPreview->blueSlider) colorPreview->blueSlider->setValue(c.b);
    lastColor = c;
    // Set without notifying, so that writing the code does not count as the user's edit.
    if (inputField) inputField->setTextWithoutNotify(colorHex);
}

std::string ColorToHex::intToHexPair(int num) {
    num = std::clamp(num, 0, 255);
    // For 200, 200 / 16 is 12 and the remainder is 8, which gives "C8".
    return {hexDigit(num / 16), hexDigit(num % 16)};
}

void HexToColor::describe(Describe<HexToColor>& d) {
    d.field("colorPreview", &HexToColor::colorPreview);
    d.field("colorToHex", &HexToColor::colorToHex);
    d.field("inputField", &HexToColor::inputField);
    d.field("color", &HexToColor::color);
    d.method("Apply", &HexToColor::Apply);
}

std::string HexToColor::cleanCode(std::string_view typed) {
    std::string code;
    for (char raw : typed) {
        // The casts to an unsigned byte matter: toupper is undefined for negative values, and
        // bytes of non-ASCII characters must compare as above 'F', not below '0'.
        const unsigned char c = uint8_t(std::toupper(uint8_t(raw)));
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
            code += char(c);
        } else if (c < '0') {
            code += '0';
        } else if (c > 'F') {
            code += 'F';
        }
    }
    // "g1" becomes "F1" and is filled up to "F10000", which Apply reads as 241, 0, 0. A longer
    // code is not cut here; Apply reads its first six digits.
    if (code.size() < codeLength) code.append(codeLength - code.size(), '0');
    return code;
}

int HexToColor::hexPairToInt(std::string_view hex) {
    if (hex.size() < 2) return 0;
    return digitValue(hex[0]) * 16 + digitValue(hex[1]);
}

void HexToColor::Apply() {
    if (!inputField) return;
    const std::string code = cleanCode(inputField->text());
    inputField->setTextWithoutNotify(code);
    std::string_view view(code);
    color =
        glm::vec3(hexPairToInt(view.substr(0, 2)), hexPairToInt(view.substr(2, 2)), hexPairToInt(view.substr(4, 2)));
    if (colorPreview) colorPreview->color = color;
    // Must follow the new colour straight away. Otherwise the preview's next update would
    // overwrite it with the old slider values.
    if (colorToHex) colorToHex->ChangeColor();
}

void GetPointerColor::describe(Describe<GetPointerColor>& d) {
    d.field("colorPreview", &GetPointerColor::colorPreview);
    d.field("colorToHex", &GetPointerColor::colorToHex);
    d.field("hitPos", &GetPointerColor::hitPos);
    d.method("GetColor", &GetPointerColor::GetColor);
}

void GetPointerColor::pointerDown(const PointerEvent& e) { GetColor(e.position); }
void GetPointerColor::drag(const PointerEvent& e) { GetColor(e.position); }

glm::ivec2 GetPointerColor::pixelAt(glm::vec2 fraction, glm::ivec2 pictureSize) {
    auto axis = [](float f, int size) {
        // A NaN would pass through clamp, and turning it into an int is undefined, so it is read
        // as the middle.
        if (std::isnan(f)) f = 0.5f;
        const float inside = std::clamp(f, 0.0f, 1.0f);
        // A fraction of 1 on 256 pixels gives 256, which is held to 255. The max keeps the upper
        // bound from dropping below 0 when the size is 0.
        return std::clamp(int(std::floor(inside * float(size))), 0, std::max(0, size - 1));
    };
    return {axis(fraction.x, pictureSize.x), axis(fraction.y, pictureSize.y)};
}

void GetPointerColor::GetColor(glm::vec2 screen) {
    auto rect = get<Rect>();
    auto canvas = getInParent<Canvas>();
    auto wheel = get<UiImage>();
    if (!rect || !canvas || !wheel || !wheel->sprite || !wheel->sprite->texture) return;
    const Sprite& picture = *wheel->sprite;
    // The inverse of the canvas's screen transform brings the finger's point into the space the
    // rectangle is measured in.
    const glm::vec2 world = glm::vec2(glm::inverse(canvas->toScreen()) * glm::vec3(screen, 1));
    const glm::ivec2 inSprite = pixelAt(rect->normalizedPoint(world), {picture.rect.z, picture.rect.w});
    hitPos = glm::vec2(inSprite);
    logInfo("Colour wheel pixel " + std::to_string(inSprite.x) + ", " + std::to_string(inSprite.y));
    const Image& image = picture.texture->image();
    // The sprite may be one part of a larger texture, so its corner is added to reach the pixel in
    // the whole image.
    const int x = picture.rect.x + inSprite.x, y = picture.rect.y + inSprite.y;
    if (!image.contains(x, y)) return;
    const Rgba8 pixel = image.at(x, y);
    if (pixel.a == 0) return;
    if (colorPreview) colorPreview->color = glm::vec3(pixel.r, pixel.g, pixel.b);
    if (colorToHex) colorToHex->ChangeColor();
}

}  // namespace ka
