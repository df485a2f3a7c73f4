#pragma once
// Putting a scene on screen.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/atlas.h"
#include "platform/render/atlas_textures.h"
#include "platform/render/image.h"
#include "platform/render/overlay.h"
#include "platform/render/post_process.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_placements.h"

namespace ka {

class Scene;
class Camera;
class RenderTarget;
class Texture;
class DrawRegistry;
class Object;
class SpriteMask;
struct Sprite;

/// Draws every enabled camera of a scene once a frame, in depth order (older first at equal depth). A host makes one
/// when it has a GL context; it joins the scene's drawing phase and leaves it when destroyed, so it must not outlive
/// the scene. The simulation never depends on it: pixels live in textures on the CPU, and a scene without a renderer
/// plays the same.
///
/// A camera draws into the screen or into its target texture, whose CPU pixels are then refreshed from the GPU so
/// that the game can read them (straight alpha, as every Image). Screen cameras draw into one frame image that is
/// copied to the window at the end, so screenshot() can be taken at any time; one with a transparent background
/// draws over the cameras before it instead of clearing. Each camera draws the enabled sprite and shape renderers of
/// active objects that it sees (its world rectangle and culling mask), by sorting order, then depth far first (larger z
/// is farther), then age; a sorting group puts its whole subtree at its own place in that order. Line renderers and
/// particle systems join the same sort and the same batch, so all particles of all systems on one atlas page share
/// draw calls. Pictures are placed in shared atlas pages on first use and sent again when they change, so sprites
/// of different textures and material values share draw calls.
///
/// Sprite masks mark the stencil before anything else is drawn, and sprites that opt in show only inside or only
/// outside the marks. A camera that sees lights, or a post-process volume with bloom or vignette on, draws its scene
/// into a target of its own and lays the effects over it on the way to its real target (PostProcess), the same
/// for the screen and for a target texture.
class Renderer {
public:
    explicit Renderer(Scene& scene);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// One frame of drawing. The scene's drawing phase calls it; tests and tools may too.
    void draw();

    /// Makes a program available to materials by name (Material::shader). "sprite" is built in; a material that
    /// names an unknown program draws with it, and the log says so once. A program named like another plus ".light"
    /// is that one's part in the light buffer: sprites of the first that glow (material glow above 0) draw with it
    /// into the light buffer too, so that what they give off is not darkened by a dim light.
    void addShader(const std::string& name, ShaderProgram program);

    /// Sets what is drawn over the screen cameras each frame, in screen pixels (the interface). It is asked for its
    /// quads before any camera draws and they go on top of every screen camera, on a black screen when none drew.
    void setOverlay(OverlayFill fill) { overlayFill_ = std::move(fill); }

    /// Whether the scene's frames draw (the driver steps without drawing unless asked).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    /// Draw calls of the last frame, all cameras together.
    int lastDrawCalls() const { return lastDrawCalls_; }
    /// Milliseconds the last frame took to draw, up to the end of glFinish.
    double lastMilliseconds() const { return lastMilliseconds_; }
    /// The last frame the screen cameras drew, row 0 at the bottom; empty before the first.
    Image screenshot() const;

    /// Textures currently placed in the atlas.
    size_t placedTextures() const { return placements_.placed(); }

private:
    /// Where a drawable, or a sorting group, falls in the drawing order.
    struct SortKey {
        int order = 0;
        float depth = 0;
        uint64_t age = 0;  // unique among drawables and groups, so equal ages mean the same thing
    };
    struct Drawable {
        glm::vec4 bounds;  // world rectangle: min x, min y, max x, max y
        uint32_t layerBit = 0;
        SortKey key;
        int groupPath = -1;  // index into groupPaths_: the sorting groups around it, outermost first
        int part = 0;        // among the runs of one renderer: a shape's edge strip over its fill
        size_t firstQuad = 0, quadCount = 0;
        int picturePage = -1, maskPage = -1;
        const ShaderProgram* shader = nullptr;
        const ShaderProgram* lightShader = nullptr;  // what it adds to the light buffer, when emissive; else `shader`
        StencilMode stencil = StencilMode::Off;      // Mark for sprite masks, which draw before the rest
        bool emissive = false;  // adds itself to the light buffer too, so that no dim light darkens it
    };
    struct LightSource {
        glm::vec2 position;
        glm::vec3 colour;
        Rgba8 tint;  // the colour as the light shader gets it
        float intensity = 1, radius = 1, falloff = 1;
        bool global = false;
        uint32_t layerBit = 0;
    };
    struct CameraTarget {
        std::weak_ptr<Texture> texture;
        std::unique_ptr<RenderTarget> target;
    };

    void gather(const DrawRegistry& registry);
    void gatherOverlay();
    void drawOverlay(glm::ivec2 screen, bool firstOnScreen);
    void gatherSprites(const DrawRegistry& registry);
    void gatherParticles();
    void gatherLines(const DrawRegistry& registry);
    void gatherMasks(const DrawRegistry& registry);
    void gatherShapeMask(const SpriteMask& mask, const ShaderProgram* shader);
    void gatherLights(const DrawRegistry& registry);
    void finishDrawable(Drawable& drawable, const Object& object, const SortKey& key);
    int groupPathOf(const Object& object);
    bool drawsBefore(const Drawable& a, const Drawable& b) const;
    AtlasRegion pictureOf(const std::shared_ptr<Sprite>& sprite, UvRect& uv, int& page);

    void gatherShapes(const DrawRegistry& registry);
    std::vector<Camera*> camerasInOrder(const DrawRegistry& registry) const;
    CameraEffects effectsFor(const Camera& camera, const DrawRegistry& registry) const;
    void drawCamera(const Camera& camera, const RenderTarget& target, const CameraEffects& effects);
    void drawScene(const Camera& camera);
    std::vector<size_t> batchedVisible() const;
    void drawLights(const Camera& camera);
    const RenderTarget* targetFor(const Camera& camera, bool& firstOnScreen);
    const ShaderProgram* shaderNamed(const std::string& name);
    const ShaderProgram* lightShaderOf(const std::string& name) const;
    void refreshTargetTexture(const Camera& camera, const RenderTarget& target);

    Scene& scene_;
    int systemKey_ = 0;
    bool enabled_ = true;
    Atlas atlas_;
    TexturePlacements placements_{atlas_};
    AtlasTextures pageTextures_;
    SpriteBatch batch_;
    std::map<std::string, ShaderProgram> shaders_;
    std::set<std::string> warnedShaders_;
    AtlasRegion white_;  // one opaque texel: textureless sprites share the atlas's draw calls

    std::unique_ptr<RenderTarget> frame_;
    std::unique_ptr<PostProcess> postProcess_;  // made when a camera first needs it
    std::vector<CameraTarget> cameraTargets_;

    std::vector<Drawable> drawables_;
    std::vector<Quad> quads_;
    std::vector<size_t> visible_;
    std::vector<LightSource> lights_;
    bool hasSortingGroups_ = false;
    std::vector<std::vector<SortKey>> groupPaths_;
    std::map<const Object*, int> groupPathOfObject_;  // this frame's look-ups, so that siblings share one walk
    int fullScreenPasses_ = 0;

    struct OverlayDrawable {
        int page = -1;
        Quad quad;
    };
    OverlayFill overlayFill_;
    OverlayList overlay_;
    std::vector<OverlayDrawable> overlayDrawables_;

    int lastDrawCalls_ = 0;
    double lastMilliseconds_ = 0;
};

}  // namespace ka
