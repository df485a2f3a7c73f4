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
#include "platform/render/shader.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_placements.h"

namespace ka {

class Scene;
class Camera;
class RenderTarget;
class Texture;
class DrawRegistry;

/// Draws every enabled camera of a scene once a frame, in depth order (older first at equal depth). A host makes one
/// when it has a GL context; it joins the scene's drawing phase and leaves it when destroyed, so it must not outlive
/// the scene. The simulation never depends on it: pixels live in textures on the CPU, and a scene without a renderer
/// plays the same.
///
/// A camera draws into the screen or into its target texture, whose CPU pixels are then refreshed from the GPU so
/// that the game can read them (straight alpha, as every Image). Screen cameras draw into one frame image that is
/// copied to the window at the end, so screenshot() can be taken at any time; one with a transparent background
/// draws over the cameras before it instead of clearing. Each camera draws the enabled sprite and shape renderers of
/// active objects that it sees (its world rectangle and culling mask), by sorting order, then depth far first (larger
/// z is farther), then age. Pictures are placed in shared atlas pages on first use and sent again when they change, so
/// sprites of different textures and material values share draw calls.
class Renderer {
public:
    explicit Renderer(Scene& scene);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// One frame of drawing. The scene's drawing phase calls it; tests and tools may too.
    void draw();

    /// Makes a program available to materials by name (Material::shader). "sprite" is built in; a material that
    /// names an unknown program draws with it, and the log says so once.
    void addShader(const std::string& name, ShaderProgram program);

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
    struct Drawable {
        glm::vec4 bounds;  // world rectangle: min x, min y, max x, max y
        uint32_t layerBit = 0;
        int sortingOrder = 0;
        float depth = 0;
        uint64_t age = 0;
        int part = 0;  // among the runs of one renderer of the same age: a shape's edge strip over its fill
        size_t firstQuad = 0, quadCount = 0;
        int picturePage = -1, maskPage = -1;
        const ShaderProgram* shader = nullptr;
    };
    struct CameraTarget {
        std::weak_ptr<Texture> texture;
        std::unique_ptr<RenderTarget> target;
    };

    void gather(const DrawRegistry& registry);
    void gatherShapes(const DrawRegistry& registry);
    std::vector<Camera*> camerasInOrder(const DrawRegistry& registry) const;
    void drawCamera(const Camera& camera);
    const RenderTarget* targetFor(const Camera& camera, bool& firstOnScreen);
    const ShaderProgram* shaderNamed(const std::string& name);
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
    std::vector<CameraTarget> cameraTargets_;

    std::vector<Drawable> drawables_;
    std::vector<Quad> quads_;
    std::vector<size_t> visible_;

    int lastDrawCalls_ = 0;
    double lastMilliseconds_ = 0;
};

}  // namespace ka
