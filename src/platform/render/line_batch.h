#pragma once
// Debug lines: colliders, joints, rays.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/render/image.h"
#include "platform/render/shader.h"

namespace ka {

/// Collects one-pixel lines in world units and draws them all in one call, with its own flat-colour shader and
/// premultiplied blending. Needs a current GL context.
class LineBatch {
public:
    LineBatch();
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(glm::vec2 from, glm::vec2 to, Rgba8 colour);
    /// Draws and forgets the lines added since the last draw.
    void draw(const glm::mat4& viewProjection);

    int drawCalls() const { return calls; }

private:
    struct Vertex {
        glm::vec2 position;
        Rgba8 colour;
    };

    static constexpr int positionAttribute = 0;
    static constexpr int colourAttribute = 1;

    ShaderProgram shader;
    uint32_t vertexArray = 0, vertexBuffer = 0;
    std::vector<Vertex> vertices;
    int calls = 0;
};

}  // namespace ka
