/*
 * Turns quads into vertices on the CPU and sends them to OpenGL in batches that share one shader,
 * picture, mask and draw state. begin() takes the camera and empties the batch, setState() and
 * draw() flush pending quads before changing anything those quads depend on, and end() flushes the
 * rest and resets the stencil test and colour mask. Quads are not sorted here, so they draw in
 * submission order. The counters run on across begin() and end() until newFrame().
 */
#include "platform/render/sprite_batch.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

namespace ka {

namespace {

constexpr int verticesPerQuad = 4;
constexpr int indicesPerQuad = 6;
constexpr int pictureUnit = 0;
constexpr int maskUnit = 1;

// The offset is in bytes into the buffer bound to GL_ARRAY_BUFFER, and the bound vertex array
// records both, so the two must be bound before this is called. A normalised byte reaches the
// shader as a fraction: 51 becomes 0.2.
void attribute(int location, int components, GLenum type, bool normalised, size_t offset) {
    glEnableVertexAttribArray(GLuint(location));
    glVertexAttribPointer(GLuint(location), components, type, normalised ? GL_TRUE : GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offset));
}

void applyState(const DrawState& state) {
    glEnable(GL_BLEND);
    // Colours already carry their alpha, so the source factor is one. A premultiplied 0.5 at alpha
    // 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0; additive gives 1.5 before any clamping.
    glBlendFunc(GL_ONE, state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    const bool mark = state.stencil == StencilMode::Mark;
    const GLboolean colour = mark ? GL_FALSE : GL_TRUE;
    // Set before the early return below, so that a batch with stencil off gets colour writes back
    // after a Mark batch.
    glColorMask(colour, colour, colour, colour);
    if (state.stencil == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    constexpr GLint marked = 1;
    switch (state.stencil) {
        case StencilMode::Mark:
            // Each fragment the shader does not discard writes 1, whatever its alpha, so cutting
            // out the shape is the shader's work.
            glStencilFunc(GL_ALWAYS, marked, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            break;
        case StencilMode::Inside:
            glStencilFunc(GL_EQUAL, marked, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        default:
            glStencilFunc(GL_NOTEQUAL, marked, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
    }
}

}  // namespace

SpriteBatch::SpriteBatch() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    attribute(sprite_attribute::position, 2, GL_FLOAT, false, offsetof(SpriteVertex, position));
    attribute(sprite_attribute::uv, 2, GL_FLOAT, false, offsetof(SpriteVertex, uv));
    attribute(sprite_attribute::maskUv, 2, GL_FLOAT, false, offsetof(SpriteVertex, maskUv));
    attribute(sprite_attribute::tint, 4, GL_UNSIGNED_BYTE, true, offsetof(SpriteVertex, tint));
    attribute(sprite_attribute::material, 4, GL_FLOAT, false, offsetof(SpriteVertex, material));

    // Every quad is two triangles over its four corners, so the index buffer never changes.
    std::vector<uint16_t> indices;
    indices.reserve(size_t(maxQuadsPerCall) * indicesPerQuad);
    for (int quad = 0; quad < maxQuadsPerCall; ++quad) {
        // Quad 1 starts at 4 and gives 4, 5, 6 and 6, 7, 4. The last quad, 16383, starts at 65532
        // and ends at 65535, the highest uint16_t.
        auto first = uint16_t(quad * verticesPerQuad);
        for (int corner : {0, 1, 2, 2, 3, 0}) indices.push_back(uint16_t(first + corner));
    }
    // The vertex array stores this binding, so it is made while the array is bound; flush() then
    // gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    const Rgba8 opaqueWhite{255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    // The default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &opaqueWhite);
    glBindTexture(GL_TEXTURE_2D, 0);

    vertices.reserve(size_t(maxQuadsPerCall) * verticesPerQuad);
}

SpriteBatch::~SpriteBatch() {
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void SpriteBatch::begin(const glm::mat4& camera) {
    viewProjection = camera;
    // With no shader set, the first draw() cannot match the old batch, so the old picture and mask
    // need no reset.
    shader = nullptr;
    state = {};
    vertices.clear();
}

void SpriteBatch::setState(DrawState next) {
    if (next == state) return;
    // Pending quads were submitted under the old state and must be drawn before it is replaced.
    flush();
    state = next;
}

void SpriteBatch::draw(const ShaderProgram& quadShader, TextureId quadPicture, const Quad& quad, TextureId quadMask) {
    bool sameState = shader == &quadShader && picture == quadPicture && mask == quadMask;
    if (!sameState || vertices.size() >= size_t(maxQuadsPerCall) * verticesPerQuad) {
        flush();
        // Only the address is kept, so the program must stay alive until these quads are flushed.
        shader = &quadShader;
        picture = quadPicture;
        mask = quadMask;
    }
    const std::array<glm::vec2, 4> uvCorners =
        quad.cornerUv ? *quad.cornerUv
                      : std::array<glm::vec2, 4>{
                            quad.uv.min, {quad.uv.max.x, quad.uv.min.y}, quad.uv.max, {quad.uv.min.x, quad.uv.max.y}};
    const glm::vec2 maskCorners[4] = {quad.maskUv.min,
                                      {quad.maskUv.max.x, quad.maskUv.min.y},
                                      quad.maskUv.max,
                                      {quad.maskUv.min.x, quad.maskUv.max.y}};
    const MaterialParameters& m = quad.material;
    glm::vec4 material(m.charring, m.frost, m.glow, m.seed);
    for (int corner = 0; corner < verticesPerQuad; ++corner) {
        const Rgba8 tint = quad.blendTints ? quad.cornerTints[size_t(corner)] : quad.tint;
        vertices.push_back(
            {quad.corners[size_t(corner)], uvCorners[size_t(corner)], maskCorners[corner], tint, material});
    }
    stats.quads += 1;
}

void SpriteBatch::end() {
    flush();
    glDisable(GL_STENCIL_TEST);
    // A Mark batch leaves colour writes off, which would also stop a later glClear from clearing
    // colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SpriteBatch::flush() {
    if (vertices.empty() || !shader) return;
    applyState(state);
    glDisable(GL_DEPTH_TEST);
    // Mirrored quads wind the other way round, and culling could drop them.
    glDisable(GL_CULL_FACE);

    glUseProgram(shader->id());
    glUniformMatrix4fv(shader->uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(shader->uniform("u_picture"), pictureUnit);
    glUniform1i(shader->uniform("u_mask"), maskUnit);
    glActiveTexture(GL_TEXTURE0 + maskUnit);
    glBindTexture(GL_TEXTURE_2D, mask ? mask : white);
    glActiveTexture(GL_TEXTURE0 + pictureUnit);
    glBindTexture(GL_TEXTURE_2D, picture ? picture : white);

    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(SpriteVertex)), vertices.data(), GL_STREAM_DRAW);
    auto quads = GLsizei(vertices.size() / verticesPerQuad);
    glDrawElements(GL_TRIANGLES, quads * indicesPerQuad, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);

    stats.drawCalls += 1;
    vertices.clear();
}

}  // namespace ka
