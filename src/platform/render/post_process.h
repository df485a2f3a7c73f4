#pragma once
// Light buffers, bloom and the vignette: what a camera lays over its scene.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/render_target.h"
#include "platform/render/shader.h"

namespace ka {

/// What one camera lays over its scene this frame.
struct CameraEffects {
    bool lit = false;
    glm::vec3 ambient{0};  // the sum of the global lights
    bool bloom = false;
    float bloomThreshold = 0.75f;
    float bloomIntensity = 1;
    bool vignette = false;
    float vignetteIntensity = 0;
    float vignetteSmoothness = 0.6f;

    bool any() const { return lit || bloom || vignette; }
};

/// The passes between a camera's scene and its target. The scene is drawn into a target of its own, the lights into
/// a light buffer of half its width and height (holding half the light, so that eight bits reach double brightness),
/// and then
/// compose() writes scene x light, plus bloom, times the vignette, over the camera's target with premultiplied
/// blending. Bloom keeps what is brighter than its threshold at a quarter of the size, blurs it both ways and adds
/// it back. Targets are made on first use and kept while their size stays. Needs a current GL context.
class PostProcess {
public:
    PostProcess();
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    /// Binds a cleared scene target of this size for the camera to draw into.
    void beginScene(glm::ivec2 size, glm::vec4 background);
    /// Binds the light buffer, cleared to the ambient light, for the point lights to add into.
    void beginLights(glm::vec3 ambient);
    /// Writes the result over `into`, which is bound afterwards. Returns the full-screen passes it drew.
    int compose(const RenderTarget& into, const CameraEffects& effects);

private:
    void ensure(glm::ivec2 size);
    void fullScreen(const ShaderProgram& shader);

    std::unique_ptr<RenderTarget> scene_, light_, bright_, blurred_;
    ShaderProgram brightPass_, blurPass_, composePass_;
    uint32_t emptyVertexArray_ = 0;
};

}  // namespace ka
