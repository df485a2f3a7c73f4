#pragma once
// Drawing many quads with few draw calls.
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/shader.h"
#include "platform/render/sprite_vertex.h"
#include "platform/render/texture_id.h"

namespace ka {

enum class BlendMode { Premultiplied, Additive };
/// How quads meet the stencil buffer: ignore it, mark it where they are opaque (drawing no colour), or show only
/// where it is marked or only where it is not.
enum class StencilMode { Off, Mark, Inside, Outside };

struct DrawState {
    BlendMode blend = BlendMode::Premultiplied;
    StencilMode stencil = StencilMode::Off;
    friend bool operator==(const DrawState&, const DrawState&) = default;
};

/// Collects quads in submission order and draws them in as few calls as the order allows: a call is issued only
/// when the picture texture, the mask texture, the shader or the draw state changes, or at end(). Texture 0 samples as
/// opaque white, so a quad without a picture is a flat tint. Shaders get the view-projection as u_viewProjection, the
/// picture on unit 0 (u_picture) and the mask on unit 1 (u_mask). Blending is premultiplied (builtin_shaders.h).
/// Needs a current GL context.
class SpriteBatch {
public:
    static constexpr int maxQuadsPerCall = 16384;  // 65,536 vertices: the most 16-bit indices reach

    struct FrameStats {
        int drawCalls = 0;
        int quads = 0;
    };

    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Starts drawing into whatever framebuffer is bound, with this camera.
    void begin(const glm::mat4& viewProjection);
    void draw(const ShaderProgram& shader, TextureId picture, const Quad& quad, TextureId mask = 0);
    /// Blending and stencil for the quads drawn after it; premultiplied without stencil at begin().
    void setState(DrawState state);
    /// Draws what is pending.
    void end();

    /// Counts since the last newFrame().
    const FrameStats& frameStats() const { return stats; }
    void newFrame() { stats = {}; }

private:
    void flush();

    uint32_t vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, white = 0;
    glm::mat4 viewProjection{1};
    const ShaderProgram* shader = nullptr;
    TextureId picture = 0, mask = 0;
    DrawState state;
    std::vector<SpriteVertex> vertices;
    FrameStats stats;
};

}  // namespace ka
