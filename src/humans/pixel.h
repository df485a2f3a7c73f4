#pragma once
// The picture of a body part that damage paints into, pixel by pixel. It keeps a writable copy of the part's picture
// (the working texture) and three layers of the same size: skin (the intact look), flesh and bone. Hits bruise the
// skin toward the flesh colour and open wounds that show flesh and then bone; where the bone layer is empty a wound
// becomes a hole. The alpha of the working texture records each pixel's state: 255 skin, 252 open wound, 0 nothing.
// On the head part it also blinks the eye, and turns it white when the human is blinded.
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

class HumanController;

class Pixel : public Component {
public:
    std::shared_ptr<Sprite> firstSprite;   // skin
    std::shared_ptr<Sprite> secondSprite;  // flesh
    std::shared_ptr<Sprite> thirdSprite;   // bone; transparent where a wound goes right through
    std::shared_ptr<Sprite> foolSprite;    // shown instead of the part's own picture on 1 April
    int pixelPerUnit = 100;
    glm::vec2 hitPos{0};               // the last painting centre, in pixels
    std::shared_ptr<Texture> texture;  // the working texture
    glm::vec4 targetColor{0};          // the eyelid
    glm::vec2 targetPixel{0};          // the eye pixel (head part only)
    Ref<HumanController> controller;
    bool opened = true;

    static void describe(Describe<Pixel>& d);
    void start();

    // Positions are world positions; radius and thickness are in pixels.
    void Heal(glm::vec2 pos, float power, float radius, float thickness);
    void Hit(glm::vec2 pos, float power, float radius, float thickness);
    void DirectHit(glm::vec2 pos, float power, float radius, float thickness);
    void AreaHit(glm::vec2 pos, float power, float radius, float thickness, float noiseScale);
    void PointBurn(glm::vec2 pos, float power, float radius, float thickness);
    void Burn(float power);
    void Blind();
    void Blink();
    void Apply();

private:
    enum class Strike { Hit, Area, Direct, PointBurn, Burn };
    void paint(Strike strike, glm::vec2 pos, float power, float radius, float thickness, float noiseScale);
    /// Takes a world point into the picture: pixels from its bottom left, as `hitPos`.
    glm::vec2 toPicture(glm::vec2 pos) const;
    glm::vec4 fleshAt(int x, int y) const;  // the flesh layer through the infection tint
    bool headAlive() const;
    void paintEye(Rgba8 colour);

    Image skin_, flesh_, bone_;      // the three layers, as their sprites give them
    std::shared_ptr<Sprite> shown_;  // the sprite over the working texture, made once
    Ref<SpriteRenderer> renderer_;
};

}  // namespace ka
