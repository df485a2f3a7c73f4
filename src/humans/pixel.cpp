#include "humans/pixel.h"

#include <algorithm>
#include <cmath>

#include "humans/human_controller.h"
#include "platform/core/random.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {

namespace {

constexpr uint8_t skinAlpha = 255;   // intact or bruised skin
constexpr uint8_t woundAlpha = 252;  // an open wound, flesh or bone showing
constexpr float blinkPeriod = 0.3f;  // seconds of game time between blink ticks
constexpr float charred = 0.4f;      // burnt flesh and bone keep this share of their colour
constexpr int blinkChance = 40;      // an open eye closes on one tick in this many
constexpr Rgba8 black{0, 0, 0, 255};
constexpr Rgba8 white{255, 255, 255, 255};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
glm::vec3 rgbOf(Rgba8 c) { return glm::vec3(c.r, c.g, c.b) / 255.0f; }
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }
Rgba8 toPixel(glm::vec3 rgb, uint8_t alpha) { return {toByte(rgb.r), toByte(rgb.g), toByte(rgb.b), alpha}; }
Rgba8 toPixel(glm::vec4 colour) { return toPixel(glm::vec3(colour), toByte(colour.a)); }
bool sameRgb(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
/// From `from` toward `to` by `amount` (0 stays, 1 arrives).
glm::vec3 toward(glm::vec3 from, glm::vec3 to, float amount) { return from - (from - to) * amount; }

/// A copy of the pixels that a sprite shows: its rectangle of its texture.
Image spriteToImage(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->texture) return {};
    const Image& source = sprite->texture->image();
    Image copy(std::max(sprite->rect.z, 0), std::max(sprite->rect.w, 0));
    for (int y = 0; y < copy.height; ++y) {
        for (int x = 0; x < copy.width; ++x) {
            const int sx = sprite->rect.x + x, sy = sprite->rect.y + y;
            if (source.contains(sx, sy)) copy.at(x, y) = source.at(sx, sy);
        }
    }
    return copy;
}

/// The purple of infected flesh, as bright as the colour it replaces.
glm::vec3 infectedTint(glm::vec3 c) {
    const float m = (c.r + c.g + c.b) / 3;
    return {m * 0.568f, m * 0.078f, m * 0.818f};
}

}  // namespace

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
    d.method("blinkTick", &Pixel::Blink);
}

void Pixel::start() {
    renderer_ = get<SpriteRenderer>();
    if (renderer_ && GlobalSetting::isFoolDay && foolSprite) renderer_->sprite = foolSprite;
    // The picture shown now is where painting starts: a loaded part shows its saved picture here.
    Image picture = spriteToImage(renderer_ && renderer_->sprite ? renderer_->sprite : firstSprite);
    skin_ = spriteToImage(firstSprite);
    flesh_ = spriteToImage(secondSprite);
    bone_ = spriteToImage(thirdSprite);
    if (!picture.empty()) {
        texture = std::make_shared<Texture>(std::move(picture));
        texture->name = object().name + " (painted)";
        Apply();
    }
    controller = get<HumanController>();
    // Only a head's eye blinks; the other parts need no timer.
    if (controller && controller->isHead) invokeRepeating("blinkTick", blinkPeriod, blinkPeriod);
    if (texture && controller && controller->isHead && headAlive()) {
        const glm::ivec2 eye(targetPixel);
        if (texture->image().contains(eye.x, eye.y)) {
            texture->edit().at(eye.x, eye.y) = black;
            Apply();
        }
        opened = true;
    }
}

void Pixel::Apply() {
    if (!texture) return;
    texture->edit();
    if (!shown_) shown_ = std::make_shared<Sprite>();
    shown_->name = texture->name;
    shown_->texture = texture;
    shown_->rect = {0, 0, texture->width(), texture->height()};
    shown_->pivot = glm::vec2(texture->width(), texture->height()) * 0.5f;
    shown_->pixelsPerUnit = float(std::max(pixelPerUnit, 1));
    if (renderer_) renderer_->sprite = shown_;
}

glm::vec2 Pixel::toPicture(glm::vec2 pos) const {
    glm::vec2 local = object().inverseTransformPoint(pos);
    if (renderer_ && renderer_->flipX) local.x = -local.x;
    if (renderer_ && renderer_->flipY) local.y = -local.y;
    const float perUnit = float(std::max(pixelPerUnit, 1));
    return glm::vec2(texture->width(), texture->height()) * 0.5f + local * perUnit;
}

glm::vec4 Pixel::fleshAt(int x, int y) const {
    const Rgba8 f = flesh_.at(x, y);
    const glm::vec3 rgb = rgbOf(f);
    return glm::vec4(controller && controller->infected ? infectedTint(rgb) : rgb, 1);
}

bool Pixel::headAlive() const {
    if (!controller) return false;
    if (controller->isHead) return controller->health > 0;
    if (!controller->head) return false;
    const Ref<HumanController> head = controller->head->get<HumanController>();
    return head && head->health > 0;
}

// The shared painting rule. Every pixel of the picture that can still change is either bruised (skin stays skin,
// moving toward the flesh colour) or wounded (moving from flesh toward bone; a hole where there is no bone). Distances
// are measured from the pixels' centres, so a hit paints the pixel it landed on.
void Pixel::paint(Strike strike, glm::vec2 pos, float power, float radius, float thickness, float noiseScale) {
    if (!texture) return;
    const bool everywhere = strike == Strike::Burn;
    if (!everywhere) {
        hitPos = toPicture(pos);
        if (!(radius > 0)) return;
        if (strike == Strike::Direct && radius <= thickness) return;  // no pixel lies within its reach
    }
    const float P = power;
    const float charScale = strike == Strike::PointBurn || strike == Strike::Burn ? charred : 1.0f;
    Random& rng = random();
    Image& image = texture->edit();
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            Rgba8& pixel = image.at(x, y);
            if (pixel.a == 0) continue;
            if (!flesh_.contains(x, y) || !bone_.contains(x, y)) continue;
            const Rgba8 bone = bone_.at(x, y);
            if (sameRgb(pixel, bone)) continue;  // already at bone

            float f = 1, k = 1;
            bool rim = false;
            if (everywhere) {
                if (rng.range(0, 4) != 0) continue;
            } else {
                const float d = glm::distance(glm::vec2(x + 0.5f, y + 0.5f), hitPos);
                f = (radius - d) / radius;
                k = clamp01((radius - (d + thickness)) / radius);
                if (strike == Strike::Direct ? !(k > 0) : !(d < radius)) continue;
                rim = d > thickness;
            }
            const float reach = std::clamp(f, 0.0f, 2.0f);

            // How hard the pixel is struck decides between a bruise and a wound; each draws its own amount.
            float strength = 0;
            float noise = 0;
            switch (strike) {
                case Strike::Hit:
                case Strike::PointBurn:
                    strength = reach * P;
                    break;
                case Strike::Area:
                    noise = rng.range(-noiseScale, noiseScale);
                    strength = (noise + P) * reach;
                    break;
                case Strike::Direct:
                    strength = reach * (rim ? P / 3 : P);
                    break;
                case Strike::Burn:
                    noise = rng.range(-0.1f, 0.1f);
                    strength = noise + P;
                    break;
            }
            const bool skin = pixel.a == skinAlpha;
            const glm::vec3 colour = rgbOf(pixel);
            const glm::vec3 flesh = glm::vec3(fleshAt(x, y));
            if (strength <= 1 && skin) {
                float amount = 0;
                switch (strike) {
                    case Strike::Area:
                    case Strike::Burn:
                        amount = clamp01(noise + P);
                        break;
                    case Strike::Direct:
                        amount = rim ? clamp01(P / 3 + rng.range(-0.8f, 0.8f)) : clamp01(rng.range(-0.8f, 0.8f) + P);
                        break;
                    default:
                        amount = clamp01(rng.range(-0.8f, 0.8f) + P);
                        break;
                }
                pixel = toPixel(toward(colour, flesh * charScale, amount * k), skinAlpha);
            } else {
                float amount = 0;
                if (strike == Strike::Direct) {
                    amount = clamp01(std::clamp(P / 3, 1.0f, 2.0f) - 1 + rng.range(-0.3f, 0.3f));
                    if (!rim) amount = 1 - (1 - amount) * (1 - amount) * (1 - amount);
                } else {
                    amount = clamp01(std::clamp(P, 1.0f, 2.0f) - 1 + rng.range(-0.3f, 0.3f));
                }
                const glm::vec3 base = skin ? flesh : colour;
                pixel = toPixel(toward(base, rgbOf(bone) * charScale, amount * k), bone.a > 0 ? woundAlpha : 0);
            }
        }
    }
    Apply();
}

void Pixel::Hit(glm::vec2 pos, float power, float radius, float thickness) {
    paint(Strike::Hit, pos, power, radius, thickness, 0);
}

void Pixel::DirectHit(glm::vec2 pos, float power, float radius, float thickness) {
    paint(Strike::Direct, pos, power, radius, thickness, 0);
}

void Pixel::AreaHit(glm::vec2 pos, float power, float radius, float thickness, float noiseScale) {
    paint(Strike::Area, pos, power, radius, thickness, noiseScale);
}

void Pixel::PointBurn(glm::vec2 pos, float power, float radius, float thickness) {
    paint(Strike::PointBurn, pos, power, radius, thickness, 0);
}

void Pixel::Burn(float power) { paint(Strike::Burn, {}, power, 0, 0, 0); }

// A heal wave paints the skin back inside its ring and a flesh-coloured band at the ring itself, filling holes.
void Pixel::Heal(glm::vec2 pos, float power, float radius, float thickness) {
    if (!texture) return;
    hitPos = toPicture(pos);
    if (!(radius > 0)) return;
    const float P = power;
    Random& rng = random();
    Image& image = texture->edit();
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if (!skin_.contains(x, y) || !flesh_.contains(x, y)) continue;
            const Rgba8 skin = skin_.at(x, y);
            Rgba8& pixel = image.at(x, y);
            if (skin.a == 0 || pixel == skin) continue;
            const float d = glm::distance(glm::vec2(x + 0.5f, y + 0.5f), hitPos);
            if (!(d < radius)) continue;
            const float f = (radius - d) / radius;
            const float k = clamp01((radius - (d + thickness)) / radius);
            const glm::vec3 colour = rgbOf(pixel), flesh = glm::vec3(fleshAt(x, y)), intact = rgbOf(skin);
            glm::vec3 healed;
            if (std::clamp(f, 0.0f, 2.0f) * P <= 1) {
                const float amount = clamp01(std::clamp(P, 1.0f, 2.0f) - 1 + rng.range(-0.3f, 0.3f)) * k;
                healed = pixel.a > 0 ? toward(colour, flesh, amount) : toward(flesh, intact, amount);
            } else {
                healed = toward(colour, intact, clamp01(rng.range(-0.8f, 0.8f) + P) * k);
            }
            pixel = toPixel(healed, skinAlpha);
        }
    }
    Apply();
}

void Pixel::paintEye(Rgba8 colour) {
    const glm::ivec2 eye(targetPixel);
    Image& image = texture->edit();
    if (image.contains(eye.x, eye.y)) image.at(eye.x, eye.y) = colour;
    // On 1 April the face gets a second eye, mirrored across the picture.
    if (GlobalSetting::isFoolDay) {
        const glm::ivec2 second(image.width - 1 - eye.x, image.height - eye.y);
        if (image.contains(second.x, second.y)) image.at(second.x, second.y) = colour;
    }
    Apply();
}

void Pixel::Blink() {
    if (!texture || !controller || !controller->isHead) return;
    const glm::ivec2 eye(targetPixel);
    if (!texture->image().contains(eye.x, eye.y)) return;
    const Rgba8 seen = texture->image().at(eye.x, eye.y);
    const float darkness = glm::length(rgbOf(seen));  // distance from black
    const Rgba8 lid = toPixel(targetColor);
    if (headAlive()) {
        // A damaged or blinded eye is left as it is.
        if (darkness > 0.6f && seen != lid) return;
        if (!opened) {
            paintEye(black);
            opened = true;
        } else if (random().range(0, blinkChance) == 5) {
            paintEye(lid);
            opened = false;
        }
    } else if (opened && darkness <= 0.2f) {
        paintEye(lid);  // a dead human's eye closes for good
        opened = false;
    }
}

void Pixel::Blind() {
    if (!texture || !controller || !(controller->isHead || controller->head)) return;
    const glm::ivec2 eye(targetPixel);
    if (!texture->image().contains(eye.x, eye.y)) return;
    if (texture->image().at(eye.x, eye.y) == black) paintEye(white);
}

}  // namespace ka
