#include "control/catalogue_icon.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

constexpr int iconMargin = 2;  // texels left clear around the picture
constexpr float worldPixelsPerUnit = 50;
constexpr float wholeTolerance = 1e-3f;  // a picture that fits exactly twice is enlarged twice despite rounding

struct Layer {
    const SpriteRenderer* renderer;
    int order;
    size_t sequence;  // hierarchy order breaks ties, as drawing does by age
};

/// Whether the renderer shows when its root does: no object between them is switched off by its own flag (a lamp
/// that lights only while its machine runs). A template's dormancy, or a root that is off, does not count.
bool showsWithRoot(const SpriteRenderer& r, const Object& root) {
    for (const Object* o = &r.object(); o && o != &root; o = o->parentPtr())
        if (!o->activeSelf()) return false;
    return true;
}

std::vector<Layer> layersOf(std::span<const Object* const> roots) {
    std::vector<Layer> layers;
    for (const Object* root : roots)
        for (const auto& r : root->getAllInChildren<SpriteRenderer>(true))
            if (r->sprite && r->sprite->texture && showsWithRoot(*r, *root))
                layers.push_back({r.get(), r->sortingOrder, layers.size()});
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return layers;
}

/// The texel of a renderer's picture under a world point, or nothing (alpha 0) outside it.
Rgba8 sampleAt(const SpriteRenderer& r, glm::vec2 world) {
    const glm::vec2 local = r.object().inverseTransformPoint(world);
    const glm::vec4 box = r.localRect();
    const glm::vec2 span(box.z - box.x, box.w - box.y);
    if (span.x <= 0 || span.y <= 0) return {};
    glm::vec2 f = (local - glm::vec2(box.x, box.y)) / span;
    if (f.x < 0 || f.y < 0 || f.x >= 1 || f.y >= 1) return {};
    if (r.flipX) f.x = 1 - f.x;
    if (r.flipY) f.y = 1 - f.y;
    const Sprite& s = *r.sprite;
    glm::ivec2 texel;
    if (r.drawMode == SpriteDrawMode::Tiled) {
        const glm::vec2 units = f * span * s.pixelsPerUnit;
        texel = glm::ivec2(int(std::fmod(units.x, float(s.rect.z))), int(std::fmod(units.y, float(s.rect.w))));
    } else {
        texel = glm::ivec2(f * glm::vec2(s.rect.z, s.rect.w));
    }
    texel = glm::clamp(texel, glm::ivec2(0), glm::ivec2(s.rect.z - 1, s.rect.w - 1));
    const Image& image = s.texture->image();
    const glm::ivec2 at(s.rect.x + texel.x, s.rect.y + texel.y);
    if (!image.contains(at.x, at.y)) return {};
    Rgba8 c = image.at(at.x, at.y);
    c.r = uint8_t(std::lround(c.r * std::clamp(r.color.r, 0.0f, 1.0f)));
    c.g = uint8_t(std::lround(c.g * std::clamp(r.color.g, 0.0f, 1.0f)));
    c.b = uint8_t(std::lround(c.b * std::clamp(r.color.b, 0.0f, 1.0f)));
    c.a = uint8_t(std::lround(c.a * std::clamp(r.color.a, 0.0f, 1.0f)));
    return c;
}

Rgba8 over(Rgba8 top, Rgba8 below) {
    const float a = top.a / 255.0f, b = below.a / 255.0f;
    const float out = a + b * (1 - a);
    if (out <= 0) return {};
    auto mix = [&](uint8_t t, uint8_t u) { return uint8_t(std::lround((t * a + u * b * (1 - a)) / out)); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), uint8_t(std::lround(out * 255))};
}

}  // namespace

Image drawCatalogueIcon(const Object& root) {
    const Object* const one[] = {&root};
    return drawCatalogueIcon(one);
}

Image drawCatalogueIcon(std::span<const Object* const> roots) {
    Image icon(catalogueIconSize, catalogueIconSize);
    const std::vector<Layer> layers = layersOf(roots);
    if (layers.empty()) return icon;

    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const Layer& l : layers)
        for (glm::vec2 corner : l.renderer->worldCorners()) lo = glm::min(lo, corner), hi = glm::max(hi, corner);
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1 / worldPixelsPerUnit));

    // Texels of the icon per world pixel: a whole factor up, or whatever fits down.
    const float room = float(catalogueIconSize - 2 * iconMargin);
    const float fit = room / (std::max(extent.x, extent.y) * worldPixelsPerUnit);
    const float zoom = fit >= 1 ? std::floor(fit + wholeTolerance) : fit;
    const float unitsPerTexel = 1 / (zoom * worldPixelsPerUnit);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 origin = centre - glm::vec2(catalogueIconSize * 0.5f) * unitsPerTexel;

    for (int y = 0; y < catalogueIconSize; ++y)
        for (int x = 0; x < catalogueIconSize; ++x) {
            const glm::vec2 world = origin + (glm::vec2(x, y) + 0.5f) * unitsPerTexel;
            Rgba8 c{};
            for (const Layer& l : layers) {
                const Rgba8 s = sampleAt(*l.renderer, world);
                if (s.a > 0) c = over(s, c);
            }
            icon.at(x, y) = c;
        }
    return icon;
}

std::shared_ptr<Sprite> catalogueIcon(const Object& root) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "icon of " + root.name;
    sprite->texture = std::make_shared<Texture>(drawCatalogueIcon(root));
    sprite->texture->name = sprite->name;
    sprite->rect = {0, 0, catalogueIconSize, catalogueIconSize};
    sprite->pivot = glm::vec2(catalogueIconSize * 0.5f);
    sprite->pixelsPerUnit = catalogueIconSize;
    return sprite;
}

}  // namespace ka
