// The renderer's first pass each frame: every enabled sprite renderer, shape renderer, particle system, line renderer
// and sprite mask becomes quads in world space, and every light a light source, once for all cameras.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_world.h"
#include "platform/render/draw_registry.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_quads.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

// These names must match the keys the Renderer constructor registers. shaderNamed falls back to
// this one and throws if it is missing.
constexpr const char* defaultShader = "sprite";
constexpr const char* particleShader = "particle";
constexpr const char* maskShader = "mask";

// Values outside 0 to 1 are clamped before the cast, and adding 0.5 rounds to nearest: 0.5 becomes
// 127.5 + 0.5 = 128.
uint8_t channel(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }

Rgba8 tintOf(glm::vec4 colour) { return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)}; }

MaterialParameters parametersOf(const Material* material) {
    if (!material) return {};
    // The order of the names decides which slot of the quad's parameters a value lands in, so it
    // has to agree with what the shaders read.
    const auto& names = material->vertexFloats;
    return {material->vertexFloat(names[0]), material->vertexFloat(names[1]), material->vertexFloat(names[2]),
            material->vertexFloat(names[3])};
}

// The sprite's rectangle as a part of its texture, so that a region of the whole texture maps onto it.
UvRect spritePart(const Sprite& sprite, const UvRect& textureUv) {
    // The rectangle is x, y, width, height in texture pixels. One of (32, 0, 16, 16) in a 64 by 64
    // texture gives (0.5, 0) to (0.75, 0.25), which is then taken as a part of the atlas region.
    // The sprite must have a texture; callers check that first.
    const glm::vec2 textureSize(sprite.texture->width(), sprite.texture->height());
    const glm::vec2 from = glm::vec2(sprite.rect.x, sprite.rect.y) / textureSize;
    const glm::vec2 to = glm::vec2(sprite.rect.x + sprite.rect.z, sprite.rect.y + sprite.rect.w) / textureSize;
    return textureUv.part(from, to);
}

// Needs at least one quad, as it starts from the first corner; finishDrawable returns early when
// there is none.
glm::vec4 boundsOf(const Quad* quads, size_t count) {
    glm::vec2 min(quads[0].corners[0]), max(min);
    for (size_t i = 0; i < count; ++i)
        for (const glm::vec2& corner : quads[i].corners) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
    return {min, max};
}

// Any other value means that the sprite ignores masks.
StencilMode stencilFor(SpriteMaskInteraction interaction) {
    switch (interaction) {
        case SpriteMaskInteraction::VisibleInsideMask:
            return StencilMode::Inside;
        case SpriteMaskInteraction::VisibleOutsideMask:
            return StencilMode::Outside;
        default:
            return StencilMode::Off;
    }
}

}  // namespace

// Clearing keeps the vectors' memory for the next frame. The path look-up is keyed by object
// address and has to be emptied, since a destroyed object's address may be used again.
// hasSortingGroups_ must be set before the first gather call, because finishDrawable reads it.
void Renderer::gather(const DrawRegistry& registry) {
    drawables_.clear();
    quads_.clear();
    lights_.clear();
    groupPaths_.clear();
    groupPathOfObject_.clear();
    hasSortingGroups_ = !registry.all<SortingGroup>().empty();
    gatherSprites(registry);
    gatherParticles();
    gatherLines(registry);
    gatherMasks(registry);
    gatherLights(registry);
}

// Fills uv and page and returns the region, or returns an empty region and leaves both untouched
// when the texture found no place; callers then skip the drawable for this frame.
AtlasRegion Renderer::pictureOf(const std::shared_ptr<Sprite>& sprite, UvRect& uv, int& page) {
    if (sprite && sprite->texture) {
        const AtlasRegion region = placements_.place(sprite->texture);
        if (!region) return {};
        uv = spritePart(*sprite, atlas_.uv(region));
        page = atlas_.pageOf(region);
        return region;
    }
    // A flat colour samples the one white texel, so it shares the atlas's draw calls.
    const UvRect texel = atlas_.uv(white_);
    // Both corners of the rectangle are the texel's centre, so every point of a quad samples the
    // same spot and never a neighbour in the atlas.
    const glm::vec2 centre = (texel.min + texel.max) * 0.5f;
    uv = {centre, centre};
    page = atlas_.pageOf(white_);
    return white_;
}

// Closes a drawable. The caller notes firstQuad, appends its quads to the end of quads_ and calls
// this before anything else appends: with firstQuad 10 and 13 quads now, the drawable owns 3.
// Indices are used because quads_ may move in memory as it grows.
void Renderer::finishDrawable(Drawable& drawable, const Object& object, const SortKey& key) {
    drawable.quadCount = quads_.size() - drawable.firstQuad;
    // A drawable without quads is dropped, so callers need not check whether they added any.
    if (drawable.quadCount == 0) return;
    drawable.bounds = boundsOf(&quads_[drawable.firstQuad], drawable.quadCount);
    drawable.layerBit = 1u << unsigned(object.layer());
    drawable.key = key;
    // Without any sorting group in the scene the walk up the parents is spared.
    drawable.groupPath = hasSortingGroups_ ? groupPathOf(object) : -1;
    drawables_.push_back(drawable);
}

void Renderer::gatherSprites(const DrawRegistry& registry) {
    for (const Ref<SpriteRenderer>& ref : registry.sprites()) {
        const SpriteRenderer* renderer = registry.resolve(ref);
        if (!renderer || !renderer->sprite) continue;
        const Material* material = renderer->material.get();

        SpriteLook look;
        Drawable drawable;
        if (!pictureOf(renderer->sprite, look.picture, drawable.picturePage)) continue;
        if (material) {
            // If no region comes back, maskPage stays -1, and the drawing code then passes 0 for
            // the mask texture.
            if (const AtlasRegion mask = placements_.place(material->getTexture(material_key::meltMap))) {
                // The mask is cut with the same fractions as the picture, so that a sprite from a
                // sheet reads the matching part of a mask laid out like that sheet.
                look.mask =
                    renderer->sprite->texture ? spritePart(*renderer->sprite, atlas_.uv(mask)) : atlas_.uv(mask);
                drawable.maskPage = atlas_.pageOf(mask);
            }
        }
        look.tint = tintOf(material ? renderer->color * material->getColor(material_key::color) : renderer->color);
        look.material = parametersOf(material);

        drawable.firstQuad = quads_.size();
        appendSpriteQuads(*renderer, look, quads_);
        drawable.shader = shaderNamed(material ? material->shader : defaultShader);
        // A sprite glows only if its shader also has a part for the light buffer. Without one it
        // is drawn in the scene alone, unlike a particle, which falls back to its own shader.
        if (material && look.material.glow > 0) {
            drawable.lightShader = lightShaderOf(material->shader);
            drawable.emissive = drawable.lightShader != nullptr;
        }
        drawable.stencil = stencilFor(renderer->maskInteraction);
        const Object& object = renderer->object();
        finishDrawable(drawable, object, {renderer->sortingOrder, object.position().z, renderer->age()});
    }
    // Shapes are gathered from here, which is why gather() does not call for them itself.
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
            // A shape needs a textured sprite: there is no fall-back to the white texel here, and
            // an edge without a sprite is left out.
            if (!sprite || !sprite->texture || runs.empty()) return;
            const AtlasRegion region = placements_.place(sprite->texture);
            if (!region) return;
            const UvRect picture = spritePart(*sprite, atlas_.uv(region));
            for (const ShapeRun& run : runs) {
                Drawable drawable;
                drawable.picturePage = atlas_.pageOf(region);
                drawable.firstQuad = quads_.size();
                // Each quad is copied because the renderer keeps its geometry, and the next lines
                // write this frame's atlas coordinates into it. The quads must carry corner
                // coordinates, which are fractions of the sprite's picture.
                for (Quad quad : run.quads) {
                    for (glm::vec2& uv : *quad.cornerUv) uv = picture.at(uv);
                    quad.tint = tintOf(renderer->color);
                    quad.material = parametersOf(material);
                    quads_.push_back(quad);
                }
                // Fill and edge share the renderer's order, depth and age, so drawsBefore needs
                // this number to put the edge on top.
                drawable.part = part;
                drawable.shader = shaderNamed(material ? material->shader : defaultShader);
                finishDrawable(drawable, object, {renderer->sortingOrder, object.position().z, renderer->age()});
            }
        };
        addRuns(renderer->sprite, geometry.fill, 0);
        addRuns(renderer->edgeSprite, geometry.edge, 1);
    }
}

void Renderer::gatherParticles() {
    const ParticleWorld* world = ParticleWorld::find(scene_);
    if (!world) return;
    const ShaderProgram* shader = shaderNamed(particleShader);
    for (const Ref<ParticleSystem>& ref : world->systems()) {
        const ParticleSystem* system = world->resolve(ref);
        if (!system || system->particles().empty() || !system->isActiveAndEnabled()) continue;
        Drawable drawable;
        UvRect picture;
        if (!pictureOf(system->sprite, picture, drawable.picturePage)) continue;
        const MaterialParameters material{system->additive, 0, system->glow, 0};
        // Particles in local space turn with their object; those in world space keep only their
        // own rotation.
        const float turn = system->simulationSpace == SimulationSpace::Local ? system->object().angle() : 0.0f;

        drawable.firstQuad = quads_.size();
        for (const Particle& p : system->particles()) {
            const float half = 0.5f * system->sizeOf(p);
            // Written as a negation so that a size that is not a number is skipped along with zero
            // and negative ones.
            if (!(half > 0)) continue;
            // A particle faded out entirely (smoke as it starts and ends) would cost its pixels and show nothing.
            const Rgba8 tint = tintOf(system->colorOf(p));
            if (tint.a == 0) continue;
            const glm::vec2 centre = system->worldPosition(p);
            glm::vec2 across, up;
            const glm::vec2 velocity = system->worldVelocity(p);
            const float speed = glm::length(velocity);
            // The speed test also guards the divisions below; a particle at rest is drawn by its
            // rotation.
            if (system->stretch > 0 && speed > 0) {
                // A streak along the flight, as wide as the particle and longer the faster it goes.
                across = velocity / speed * (half + 0.5f * speed * system->stretch);
                // With half 0.5, speed 10 and stretch 0.1, across is 0.5 + 0.5 * 10 * 0.1 = 1 long
                // and up stays 0.5, so the streak is twice as long as wide.
                up = glm::vec2(-velocity.y, velocity.x) / speed * half;
            } else {
                const float radians = (p.rotation + turn) * kDegToRad;
                across = glm::vec2(std::cos(radians), std::sin(radians)) * half;
                up = glm::vec2(-across.y, across.x);
            }
            Quad quad;
            // Corners go round from bottom left, the same order that gatherMasks uses.
            quad.corners = {centre - across - up, centre + across - up, centre + across + up, centre - across + up};
            quad.uv = picture;
            quad.tint = tint;
            quad.material = material;
            quads_.push_back(quad);
        }
        drawable.shader = shader;
        // lightShader stays null, so drawLights uses the particle shader itself for the light
        // buffer.
        drawable.emissive = system->additive > 0;
        const Object& object = system->object();
        // A system is one drawable, culled and sorted as a whole. Its bounds enclose the particles
        // that were kept, and if none were, nothing is added.
        finishDrawable(drawable, object, {system->sortingOrder, object.position().z, system->age()});
    }
}

void Renderer::gatherLines(const DrawRegistry& registry) {
    const ShaderProgram* shader = shaderNamed(defaultShader);
    for (const Ref<LineRenderer>& ref : registry.all<LineRenderer>()) {
        const LineRenderer* line = registry.resolve(ref);
        if (!line) continue;
        Drawable drawable;
        UvRect picture;
        if (!pictureOf(line->sprite, picture, drawable.picturePage)) continue;
        drawable.firstQuad = quads_.size();
        // Stencil and emissive keep their defaults, so lines ignore sprite masks and add nothing
        // to the light buffer.
        line->appendQuads(picture, quads_);
        drawable.shader = shader;
        const Object& object = line->object();
        finishDrawable(drawable, object, {line->sortingOrder, object.position().z, line->age()});
    }
}

void Renderer::gatherMasks(const DrawRegistry& registry) {
    const ShaderProgram* shader = shaderNamed(maskShader);
    for (const Ref<SpriteMask>& ref : registry.all<SpriteMask>()) {
        const SpriteMask* mask = registry.resolve(ref);
        if (mask && mask->fromShape) {
            gatherShapeMask(*mask, shader);
            continue;
        }
        if (!mask || !mask->sprite) continue;
        Drawable drawable;
        UvRect picture;
        if (!pictureOf(mask->sprite, picture, drawable.picturePage)) continue;
        const Object& object = mask->object();
        const glm::vec2 min = mask->sprite->bottomLeft(), max = min + mask->sprite->size();
        Quad quad;
        // The corners are transformed one by one, so the mask follows the object's rotation and
        // scale.
        quad.corners = {object.transformPoint(min), object.transformPoint({max.x, min.y}), object.transformPoint(max),
                        object.transformPoint({min.x, max.y})};
        quad.uv = picture;
        quad.material.charring = mask->alphaCutoff;  // the mask shader's cutoff
        drawable.firstQuad = quads_.size();
        quads_.push_back(quad);
        drawable.shader = shader;
        drawable.stencil = StencilMode::Mark;
        // The key is left empty because drawScene sends the marks in a pass of their own, where
        // order among them does not matter.
        finishDrawable(drawable, object, {});
    }
}

void Renderer::gatherShapeMask(const SpriteMask& mask, const ShaderProgram* shader) {
    const Object& object = mask.object();
    const Ref<ShapeRenderer> shape = object.get<ShapeRenderer>();
    // The shape comes from the mask's own object. Without one, or without a textured sprite on it,
    // the mask marks nothing.
    if (!shape || !shape->sprite || !shape->sprite->texture) return;
    const AtlasRegion region = placements_.place(shape->sprite->texture);
    if (!region) return;
    const UvRect picture = spritePart(*shape->sprite, atlas_.uv(region));
    // Only the fill marks the stencil; the edge strip stays outside the mask. As with the shape
    // itself, each run is culled on its own.
    for (const ShapeRun& run : shape->geometry().fill) {
        Drawable drawable;
        drawable.picturePage = atlas_.pageOf(region);
        drawable.firstQuad = quads_.size();
        for (Quad quad : run.quads) {
            for (glm::vec2& uv : *quad.cornerUv) uv = picture.at(uv);
            quad.material.charring = mask.alphaCutoff;  // the mask shader's cutoff
            quads_.push_back(quad);
        }
        drawable.shader = shader;
        drawable.stencil = StencilMode::Mark;
        finishDrawable(drawable, object, {});
    }
}

void Renderer::gatherLights(const DrawRegistry& registry) {
    for (const Ref<Light>& ref : registry.all<Light>()) {
        const Light* light = registry.resolve(ref);
        // A light at zero intensity is left out entirely, so it neither turns lighting on in
        // effectsFor nor counts as a global light.
        if (!light || !(light->intensity > 0)) continue;
        const Object& object = light->object();
        LightSource source;
        source.position = object.position2();
        source.colour = glm::vec3(light->color) * light->color.a;
        // The alpha is already multiplied into the colour, so 1 is passed here to keep it from
        // counting twice. The tint is clamped to bytes, while colour keeps its full range for the
        // ambient sum.
        source.tint = tintOf(glm::vec4(source.colour, 1));
        source.intensity = light->intensity;
        source.radius = std::max(light->radius, 0.0f);
        source.falloff = light->falloff;
        source.global = light->lightType == LightType::Global;
        source.layerBit = 1u << unsigned(object.layer());
        lights_.push_back(source);
    }
}

// Returns an index into groupPaths_, or -1 when no enabled group surrounds the object. Both
// answers are remembered, so an object with several drawables is walked once.
int Renderer::groupPathOf(const Object& object) {
    if (auto it = groupPathOfObject_.find(&object); it != groupPathOfObject_.end()) return it->second;
    std::vector<SortKey> path;
    // The walk begins at the object itself, so a group on the same object as the renderer applies
    // to it too.
    for (const Object* o = &object; o; o = o->parentPtr()) {
        const Ref<SortingGroup> group = o->get<SortingGroup>();
        if (group && group->isActiveAndEnabled()) path.push_back({group->sortingOrder, o->position().z, group->age()});
    }
    int index = -1;
    if (!path.empty()) {
        // The walk finds the innermost group first, but drawsBefore compares from the outside in:
        // {inner, outer} is turned into {outer, inner}.
        std::reverse(path.begin(), path.end());
        index = int(groupPaths_.size());
        groupPaths_.push_back(std::move(path));
    }
    groupPathOfObject_.emplace(&object, index);
    return index;
}

// Two drawables compare by the first place where their chains of sorting groups part; below that, by their own keys.
bool Renderer::drawsBefore(const Drawable& a, const Drawable& b) const {
    static const std::vector<SortKey> none;
    const std::vector<SortKey>& pa = a.groupPath >= 0 ? groupPaths_[size_t(a.groupPath)] : none;
    const std::vector<SortKey>& pb = b.groupPath >= 0 ? groupPaths_[size_t(b.groupPath)] : none;
    // Groups are recognised by their age, which is unique, so this counts the outer groups both
    // drawables have in common.
    size_t shared = 0;
    while (shared < pa.size() && shared < pb.size() && pa[shared].age == pb[shared].age) ++shared;
    // Beyond the shared groups, a drawable stands for itself only if no group is left. With a
    // sprite of order 0 in a group of order 5 and a loose sprite of order 3, the comparison is 5
    // against 3, so the loose one draws first.
    const SortKey& ka = shared < pa.size() ? pa[shared] : a.key;
    const SortKey& kb = shared < pb.size() ? pb[shared] : b.key;
    if (ka.order != kb.order) return ka.order < kb.order;
    if (ka.depth != kb.depth) return ka.depth > kb.depth;  // far first
    if (ka.age != kb.age) return ka.age < kb.age;
    // Reached when the ages are equal, as for runs of one renderer. Two runs of the same part give
    // false both ways, as std::sort requires for equal elements.
    return a.part < b.part;
}

const ShaderProgram* Renderer::shaderNamed(const std::string& name) {
    auto it = shaders_.find(name);
    if (it != shaders_.end()) return &it->second;
    // insert reports true only the first time a name is added, which limits the warning to one per
    // name and not one per frame.
    if (warnedShaders_.insert(name).second)
        logWarning("no shader named '" + name + "'; drawing with '" + defaultShader + "' instead");
    return &shaders_.at(defaultShader);
}

// Null means that there is no such part. That is a normal case, so nothing is logged and the
// sprite simply does not glow.
const ShaderProgram* Renderer::lightShaderOf(const std::string& name) const {
    auto it = shaders_.find(name + ".light");
    return it == shaders_.end() ? nullptr : &it->second;
}

}  // namespace ka
