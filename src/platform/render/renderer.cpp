/*
 * Turns one frame's gathered lists into pictures on screen. draw() has the lists filled and the
 * atlas pages uploaded, then takes the cameras in order: targetFor picks and clears a target,
 * effectsFor weighs lights and volumes, and drawCamera culls, sorts and draws, straight into the
 * target or by way of PostProcess. visible_ holds indices into drawables_, and each drawable
 * indexes quads_, so neither list may change between gathering and the last camera. drawScene and
 * drawLights both read the visible_ that drawCamera has just built for the same camera.
 */
#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/render/batch_order.h"
#include "platform/render/builtin_shaders.h"
#include "platform/render/draw_registry.h"
#include "platform/render/light.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/view_projection.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

constexpr const char* spriteShaderName = "sprite";

glm::vec4 premultiplied(glm::vec4 colour) { return {glm::vec3(colour) * colour.a, colour.a}; }

// Render targets hold premultiplied colour; Image holds straight alpha.
void unpremultiply(Image& image) {
    for (Rgba8& p : image.pixels) {
        if (p.a == 0) {
            // Nothing of the colour can be recovered at alpha 0, and the division below would
            // fail, so the pixel becomes transparent black.
            p = {};
        } else if (p.a < 255) {
            // Adding half the alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Additive drawing can leave a colour above its alpha; 200 at alpha 100 comes to
            // 510, which would wrap in a byte without the min.
            auto straight = [&](uint8_t c) { return uint8_t(std::min(255, (c * 255 + p.a / 2) / p.a)); };
            p = {straight(p.r), straight(p.g), straight(p.b), p.a};
        }
    }
}

// The world rectangle a camera sees, widened to hold its whole view when the camera is turned.
glm::vec4 viewBounds(const Camera& camera) {
    const glm::vec4 upright = camera.worldRect();
    const glm::vec2 centre = (glm::vec2(upright.x, upright.y) + glm::vec2(upright.z, upright.w)) * 0.5f;
    const glm::vec2 half = glm::vec2(upright.z, upright.w) - centre;
    const float radians = camera.object().angle() * kDegToRad;
    const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // Half the size of the upright box around the turned view. A half size of (8, 4.5) becomes
    // (4.5, 8) at 90 degrees and about (8.84, 8.84) at 45. The absolute sine and cosine keep it
    // positive for every angle.
    const glm::vec2 turned(c * half.x + s * half.y, s * half.x + c * half.y);
    return {centre - turned, centre + turned};
}

// Rectangles are (min x, min y, max x, max y). Edges that just touch count as overlapping, so
// culling errs towards drawing.
bool overlaps(const glm::vec4& a, const glm::vec4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

}  // namespace

Renderer::Renderer(Scene& scene) : scene_(scene) {
    shaders_.emplace(spriteShaderName, makeSpriteShader());
    shaders_.emplace("particle", makeParticleShader());
    shaders_.emplace("mask", makeMaskShader());
    shaders_.emplace("light", makeLightShader());
    white_ = atlas_.allocate(1, 1);
    atlas_.write(white_, Image(1, 1, Rgba8{255, 255, 255, 255}));
    systemKey_ = scene_.addFrameSystem(FramePhase::Draw, [this] {
        if (!enabled_) return;
        // A frame that throws is logged and dropped here instead of ending the scene's step; the
        // statistics then keep the values of the last frame that finished. A direct call to draw()
        // lets the exception through.
        try {
            draw();
        } catch (const std::exception& e) {
            logError(std::string("drawing failed: ") + e.what());
        }
    });
}

// The registered lambda captures this, so it must leave the scene before the members it uses are
// destroyed.
Renderer::~Renderer() { scene_.removeFrameSystem(systemKey_); }

// Replacing a program assigns into the same map node, so the pointers that shaderNamed hands out
// keep pointing at a live program.
void Renderer::addShader(const std::string& name, ShaderProgram program) {
    shaders_.insert_or_assign(name, std::move(program));
    warnedShaders_.erase(name);
}

Image Renderer::screenshot() const { return frame_ ? frame_->read() : Image(); }

void Renderer::draw() {
    const auto started = std::chrono::steady_clock::now();
    batch_.newFrame();
    fullScreenPasses_ = 0;
    placements_.releaseUnused();

    const DrawRegistry* registry = DrawRegistry::find(scene_);
    // gather clears this too, but without a registry it does not run, and last frame's drawables
    // would stay.
    drawables_.clear();
    if (registry) gather(*registry);
    gatherOverlay();
    // Gathering places pictures in the atlas, so the upload has to follow both gather calls and
    // come before any camera asks for a page's texture.
    pageTextures_.upload(atlas_);

    const glm::ivec2 screen = Camera::screenSize;
    bool drewScreen = false;
    if (registry) {
        for (Camera* camera : camerasInOrder(*registry)) {
            // Only the first screen camera wipes the frame image. A camera with a target texture
            // neither counts as first nor uses up the turn.
            bool firstOnScreen = !camera->targetTexture && !drewScreen;
            const RenderTarget* target = targetFor(*camera, firstOnScreen);
            if (!target) continue;
            drawCamera(*camera, *target, effectsFor(*camera, *registry));
            if (camera->targetTexture) {
                refreshTargetTexture(*camera, *target);
            } else {
                drewScreen = true;
            }
        }
    }
    if (!overlayDrawables_.empty()) {
        drawOverlay(screen, !drewScreen);
        drewScreen = true;
    }
    // drewScreen is set only once a screen target exists, so frame_ is not null here. When nothing
    // drew, the frame image keeps its earlier picture and the window gets no copy.
    if (drewScreen) frame_->copyToDefault();
    RenderTarget::bindDefault(screen.x, screen.y);

    // Waits until the GPU has finished, so that the time below includes its work and not just the
    // sending of commands.
    glFinish();
    lastDrawCalls_ = batch_.frameStats().drawCalls + fullScreenPasses_;
    lastMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

std::vector<Camera*> Renderer::camerasInOrder(const DrawRegistry& registry) const {
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& ref : registry.cameras())
        if (Camera* camera = registry.resolve(ref)) cameras.push_back(camera);
    // std::sort does not keep equal elements in place, so age settles equal depths and the order
    // holds from frame to frame.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->age() < b->age();
    });
    return cameras;
}

// Returns null for a camera without pixels, which draw() then skips. The target stays owned by the
// renderer and is made anew only when the camera's pixel size differs from it.
const RenderTarget* Renderer::targetFor(const Camera& camera, bool& firstOnScreen) {
    const glm::ivec2 pixels = camera.pixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return nullptr;
    auto fits = [&](const std::unique_ptr<RenderTarget>& t) {
        return t && t->width() == pixels.x && t->height() == pixels.y;
    };

    if (!camera.targetTexture) {
        if (!fits(frame_)) frame_ = std::make_unique<RenderTarget>(pixels.x, pixels.y);
        if (firstOnScreen) frame_->clear();
        // A transparent background leaves what the cameras before drew.
        if (camera.backgroundColor.a > 0) frame_->clear(premultiplied(camera.backgroundColor));
        frame_->bind();
        return frame_.get();
    }

    // Targets go once their texture is gone, which frees their framebuffers. The pointer returned
    // below is to the heap object, so growth of the vector does not move it.
    std::erase_if(cameraTargets_, [](const CameraTarget& t) { return t.texture.expired(); });
    auto it = std::find_if(cameraTargets_.begin(), cameraTargets_.end(),
                           [&](const CameraTarget& t) { return t.texture.lock() == camera.targetTexture; });
    if (it == cameraTargets_.end()) it = cameraTargets_.insert(cameraTargets_.end(), {camera.targetTexture, nullptr});
    if (!fits(it->target)) it->target = std::make_unique<RenderTarget>(pixels.x, pixels.y);
    // Unlike the shared frame image, a target texture starts afresh for each camera, even with a
    // transparent background.
    it->target->clear(premultiplied(camera.backgroundColor));
    return it->target.get();
}

void Renderer::drawCamera(const Camera& camera, const RenderTarget& target, const CameraEffects& effects) {
    const glm::vec4 seen = viewBounds(camera);
    visible_.clear();
    for (size_t i = 0; i < drawables_.size(); ++i) {
        const Drawable& d = drawables_[i];
        // Both tests are needed: a drawable on layer 3 has layerBit 8 and passes only if the
        // camera's mask has that bit, and its bounds must meet the camera's box.
        if ((d.layerBit & camera.cullingMask) && overlaps(d.bounds, seen)) visible_.push_back(i);
    }
    std::sort(visible_.begin(), visible_.end(),
              [&](size_t a, size_t b) { return drawsBefore(drawables_[a], drawables_[b]); });

    if (!effects.any()) {
        target.bind();
        drawScene(camera);
        return;
    }
    if (!postProcess_) postProcess_ = std::make_unique<PostProcess>();
    // The scene goes into PostProcess's own buffer first, then the lights into theirs, and compose
    // joins them into the target. The order of these calls matters, as drawScene and drawLights
    // draw into whatever is bound.
    postProcess_->beginScene({target.width(), target.height()}, premultiplied(camera.backgroundColor));
    drawScene(camera);
    if (effects.lit) {
        postProcess_->beginLights(effects.ambient);
        drawLights(camera);
    }
    fullScreenPasses_ += postProcess_->compose(target, effects);
}

void Renderer::drawScene(const Camera& camera) {
    const Object& eye = camera.object();
    batch_.begin(orthographicViewProjection(eye.position2(), camera.size, camera.aspect(), eye.angle()));
    // A camera drawing over another's picture must not meet that camera's masks.
    glStencilMask(0xff);
    // glClear obeys the stencil write mask, which is why it is opened fully first; with bits
    // masked off, old marks would survive the clear.
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    auto send = [&](const Drawable& d) {
        const TextureId picture = pageTextures_.texture(d.picturePage);
        const TextureId mask = d.maskPage >= 0 ? pageTextures_.texture(d.maskPage) : 0;
        batch_.setState({BlendMode::Premultiplied, d.stencil});
        for (size_t q = 0; q < d.quadCount; ++q) batch_.draw(*d.shader, picture, quads_[d.firstQuad + q], mask);
    };
    // Masks first, whatever their order, so that every sprite that opts in meets all of them.
    for (size_t index : visible_)
        if (drawables_[index].stencil == StencilMode::Mark) send(drawables_[index]);
    // The reordered list still contains the masks, so they are skipped here and not drawn twice.
    for (size_t index : batchedVisible())
        if (drawables_[index].stencil != StencilMode::Mark) send(drawables_[index]);
    batch_.end();
}

// The visible drawables in an order that shares more draw calls and draws the same picture (batch_order.h). Two
// drawables may share a call when they have the same program, picture page, mask page and stencil mode.
std::vector<size_t> Renderer::batchedVisible() const {
    // Material values and tint are missing on purpose: they travel with each quad and do not split
    // a draw call.
    struct State {
        const ShaderProgram* shader;
        int picturePage, maskPage;
        StencilMode stencil;
        bool operator==(const State&) const = default;
    };
    std::vector<State> states;
    std::vector<BatchItem> items;
    items.reserve(visible_.size());
    for (size_t index : visible_) {
        const Drawable& d = drawables_[index];
        const State state{d.shader, d.picturePage, d.maskPage, d.stencil};
        auto it = std::find(states.begin(), states.end(), state);
        if (it == states.end()) it = states.insert(states.end(), state);
        // The id is the place where the state first turned up, so states A, B, A give 0, 1, 0.
        // Bounds go along so that overlapping items can keep their order.
        items.push_back({uint64_t(it - states.begin()), d.bounds});
    }
    std::vector<size_t> order = batchOrder(items);
    // batchOrder answers with positions in items, which are turned back into indices of
    // drawables_. With visible_ {4, 7, 9}, an order of {0, 2, 1} becomes {4, 9, 7}.
    for (size_t& i : order) i = visible_[i];
    return order;
}

void Renderer::drawLights(const Camera& camera) {
    const Object& eye = camera.object();
    const glm::vec4 seen = viewBounds(camera);
    const ShaderProgram& shader = shaders_.at("light");
    batch_.begin(orthographicViewProjection(eye.position2(), camera.size, camera.aspect(), eye.angle()));
    batch_.setState({BlendMode::Additive, StencilMode::Off});
    // At most this many point lights a camera, the strongest kept: a crowd of small fires looks the same with fewer,
    // and each light fills its whole disc.
    constexpr size_t mostLights = 64;
    std::vector<const LightSource*> shown;
    for (const LightSource& light : lights_) {
        // Global lights have no disc to draw; effectsFor has already added them to the ambient
        // colour.
        if (light.global || !(light.layerBit & camera.cullingMask)) continue;
        const glm::vec2 reach(light.radius);
        if (overlaps({light.position - reach, light.position + reach}, seen)) shown.push_back(&light);
    }
    if (shown.size() > mostLights) {
        // Strength is intensity times radius, so intensity 2 with radius 3 beats intensity 1 with
        // radius 5. The stable sort leaves equal lights in gathering order, so the same ones are
        // kept each frame.
        std::stable_sort(shown.begin(), shown.end(), [](const LightSource* a, const LightSource* b) {
            return a->intensity * a->radius > b->intensity * b->radius;
        });
        shown.resize(mostLights);
    }
    for (const LightSource* lit : shown) {
        const LightSource& light = *lit;
        const glm::vec2 reach(light.radius);
        // Texture coordinates run from -1 to 1 across the disc's square, with (0, 0) at the light.
        // Falloff and intensity ride in the quad's material values, so lights of different
        // settings share a batch.
        Quad quad = Quad::rectangle(light.position - reach, light.position + reach, {{-1, -1}, {1, 1}});
        quad.tint = light.tint;
        quad.material = {light.falloff, light.intensity, 0, 0};
        batch_.draw(shader, 0, quad);
    }
    // Whatever gives off light (flames, sparks) lights its own pixels.
    for (size_t index : visible_) {
        const Drawable& d = drawables_[index];
        if (!d.emissive) continue;
        const TextureId picture = pageTextures_.texture(d.picturePage);
        const TextureId mask = d.maskPage >= 0 ? pageTextures_.texture(d.maskPage) : 0;
        const ShaderProgram& shader = d.lightShader ? *d.lightShader : *d.shader;
        for (size_t q = 0; q < d.quadCount; ++q) batch_.draw(shader, picture, quads_[d.firstQuad + q], mask);
    }
    batch_.end();
}

CameraEffects Renderer::effectsFor(const Camera& camera, const DrawRegistry& registry) const {
    CameraEffects effects;
    bool globalLight = false;
    for (const LightSource& light : lights_) {
        if (!(light.layerBit & camera.cullingMask)) continue;
        // Any light on the camera's layers turns lighting on, even one out of view, so the picture
        // does not change its treatment as a light leaves the screen.
        effects.lit = true;
        if (light.global) {
            effects.ambient += light.colour * light.intensity;
            globalLight = true;
        }
    }
    // A scene that sets no light of its own lies in daylight: a fire or a spark brightens it, never darkens it.
    if (effects.lit && !globalLight) effects.ambient = glm::vec3(1);
    const PostProcessVolume* chosen = nullptr;
    for (const Ref<PostProcessVolume>& ref : registry.all<PostProcessVolume>()) {
        const PostProcessVolume* volume = registry.resolve(ref);
        if (!volume || !((1u << unsigned(volume->object().layer())) & camera.cullingMask)) continue;
        // One volume decides everything, the oldest on the camera's layers; settings of several
        // are not blended, even if the oldest has its effects off.
        if (!chosen || volume->age() < chosen->age()) chosen = volume;
    }
    if (chosen) {
        effects.bloom = chosen->bloom && chosen->bloomIntensity > 0;
        effects.bloomThreshold = chosen->bloomThreshold;
        effects.bloomIntensity = chosen->bloomIntensity;
        effects.vignette = chosen->vignette && chosen->vignetteIntensity > 0;
        effects.vignetteIntensity = clamp01(chosen->vignetteIntensity);
        effects.vignetteSmoothness = chosen->vignetteSmoothness;
    }
    return effects;
}

void Renderer::refreshTargetTexture(const Camera& camera, const RenderTarget& target) {
    // Reading back waits for the GPU, so each camera with a target texture adds this cost to every
    // frame.
    Image pixels = target.read();
    unpremultiply(pixels);
    camera.targetTexture->edit() = std::move(pixels);
}

}  // namespace ka
