// The renderer's first pass each frame: every enabled sprite and shape renderer becomes quads in world space, once for
// all cameras.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/render/draw_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_quads.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

constexpr const char* defaultShader = "sprite";

uint8_t channel(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }

Rgba8 tintOf(glm::vec4 colour) { return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)}; }

MaterialParameters parametersOf(const Material* material) {
    if (!material) return {};
    return {material->getFloat(material_key::burn), material->getFloat(material_key::freeze),
            material->getFloat(material_key::glow), material->getFloat(material_key::seed)};
}

// The sprite's rectangle as a part of its texture, so that a region of the whole texture maps onto it.
UvRect spritePart(const Sprite& sprite, const UvRect& textureUv) {
    const glm::vec2 textureSize(sprite.texture->width(), sprite.texture->height());
    const glm::vec2 from = glm::vec2(sprite.rect.x, sprite.rect.y) / textureSize;
    const glm::vec2 to = glm::vec2(sprite.rect.x + sprite.rect.z, sprite.rect.y + sprite.rect.w) / textureSize;
    return textureUv.part(from, to);
}

glm::vec4 boundsOf(const Quad* quads, size_t count) {
    glm::vec2 min(quads[0].corners[0]), max(min);
    for (size_t i = 0; i < count; ++i)
        for (const glm::vec2& corner : quads[i].corners) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
    return {min, max};
}

}  // namespace

void Renderer::gather(const DrawRegistry& registry) {
    drawables_.clear();
    quads_.clear();
    for (const Ref<SpriteRenderer>& ref : registry.sprites()) {
        const SpriteRenderer* renderer = registry.resolve(ref);
        if (!renderer || !renderer->sprite) continue;
        const Sprite& sprite = *renderer->sprite;
        const Material* material = renderer->material.get();

        SpriteLook look;
        Drawable drawable;
        if (sprite.texture) {
            const AtlasRegion region = placements_.place(sprite.texture);
            if (!region) continue;
            look.picture = spritePart(sprite, atlas_.uv(region));
            drawable.picturePage = atlas_.pageOf(region);
        } else {
            const UvRect texel = atlas_.uv(white_);
            const glm::vec2 centre = (texel.min + texel.max) * 0.5f;
            look.picture = {centre, centre};
            drawable.picturePage = atlas_.pageOf(white_);
        }
        if (material) {
            if (const AtlasRegion mask = placements_.place(material->getTexture(material_key::meltMap))) {
                look.mask = sprite.texture ? spritePart(sprite, atlas_.uv(mask)) : atlas_.uv(mask);
                drawable.maskPage = atlas_.pageOf(mask);
            }
        }
        look.tint = tintOf(renderer->color);
        look.material = parametersOf(material);

        drawable.firstQuad = quads_.size();
        appendSpriteQuads(*renderer, look, quads_);
        drawable.quadCount = quads_.size() - drawable.firstQuad;
        if (drawable.quadCount == 0) continue;

        const Object& object = renderer->object();
        drawable.bounds = boundsOf(&quads_[drawable.firstQuad], drawable.quadCount);
        drawable.layerBit = 1u << unsigned(object.layer());
        drawable.sortingOrder = renderer->sortingOrder;
        drawable.depth = object.position().z;
        drawable.age = renderer->age();
        drawable.shader = shaderNamed(material ? material->shader : defaultShader);
        drawables_.push_back(drawable);
    }
    gatherShapes(registry);
}

// Each run of a shape is a drawable of its own, so that a camera culls what of a long stretch of ground it cannot see.
void Renderer::gatherShapes(const DrawRegistry& registry) {
    for (const Ref<ShapeRenderer>& ref : registry.shapes()) {
        const ShapeRenderer* renderer = registry.resolve(ref);
        if (!renderer) continue;
        const ShapeRenderer::Geometry& geometry = renderer->geometry();
        const Material* material = renderer->material.get();
        const Object& object = renderer->object();
        auto addRuns = [&](const std::shared_ptr<Sprite>& sprite, const std::vector<ShapeRun>& runs, int part) {
            if (!sprite || !sprite->texture || runs.empty()) return;
            const AtlasRegion region = placements_.place(sprite->texture);
            if (!region) return;
            const UvRect picture = spritePart(*sprite, atlas_.uv(region));
            for (const ShapeRun& run : runs) {
                Drawable drawable;
                drawable.picturePage = atlas_.pageOf(region);
                drawable.firstQuad = quads_.size();
                for (Quad quad : run.quads) {
                    for (glm::vec2& uv : *quad.cornerUv) uv = picture.at(uv);
                    quad.tint = tintOf(renderer->color);
                    quad.material = parametersOf(material);
                    quads_.push_back(quad);
                }
                drawable.quadCount = run.quads.size();
                drawable.bounds = run.bounds;
                drawable.layerBit = 1u << unsigned(object.layer());
                drawable.sortingOrder = renderer->sortingOrder;
                drawable.depth = object.position().z;
                drawable.age = renderer->age();
                drawable.part = part;
                drawable.shader = shaderNamed(material ? material->shader : defaultShader);
                drawables_.push_back(drawable);
            }
        };
        addRuns(renderer->sprite, geometry.fill, 0);
        addRuns(renderer->edgeSprite, geometry.edge, 1);
    }
}

const ShaderProgram* Renderer::shaderNamed(const std::string& name) {
    auto it = shaders_.find(name);
    if (it != shaders_.end()) return &it->second;
    if (warnedShaders_.insert(name).second)
        logWarning("no shader named '" + name + "'; drawing with '" + defaultShader + "' instead");
    return &shaders_.at(defaultShader);
}

}  // namespace ka
