#include "humans/pixel.h"

#include "humans/human_controller.h"

namespace ka {

// Painting is not drawn yet: every operation leaves the picture as it is.

void Pixel::describe(Describe<Pixel>& d) {
    d.field("firstSprite", &Pixel::firstSprite)
        .field("secondSprite", &Pixel::secondSprite)
        .field("thirdSprite", &Pixel::thirdSprite)
        .field("foolSprite", &Pixel::foolSprite)
        .field("pixelPerUnit", &Pixel::pixelPerUnit)
        .field("hitPos", &Pixel::hitPos)
        .field("targetColor", &Pixel::targetColor)
        .field("targetPixel", &Pixel::targetPixel)
        .field("controller", &Pixel::controller)
        .field("opened", &Pixel::opened);
    d.method("Blind", &Pixel::Blind).method("Blink", &Pixel::Blink).method("Apply", &Pixel::Apply);
}

void Pixel::start() {}
void Pixel::Heal(glm::vec2, float, float, float) {}
void Pixel::Hit(glm::vec2, float, float, float) {}
void Pixel::DirectHit(glm::vec2, float, float, float) {}
void Pixel::AreaHit(glm::vec2, float, float, float, float) {}
void Pixel::PointBurn(glm::vec2, float, float, float) {}
void Pixel::Burn(float) {}
void Pixel::Blind() {}
void Pixel::Blink() {}
void Pixel::Apply() {}

}  // namespace ka
