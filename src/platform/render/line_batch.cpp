/*
 * Queues line endpoints on the CPU and sends them to the GPU as one GL_LINES call. The constructor
 * records the vertex layout once; add() only grows the vector, and draw() uploads it, draws it and
 * empties it, so a line has to be added again for each draw it should appear in.
 */
#include "platform/render/line_batch.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/builtin_shaders.h"

namespace ka {

LineBatch::LineBatch() : shader(makeSolidShader()) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(positionAttribute);
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(colourAttribute);
    // GL_TRUE normalises the bytes: a channel of 255 reaches the shader as 1.0.
    glVertexAttribPointer(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
}

LineBatch::~LineBatch() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void LineBatch::add(glm::vec2 from, glm::vec2 to, Rgba8 colour) {
    vertices.push_back({from, colour});
    vertices.push_back({to, colour});
}

void LineBatch::draw(const glm::mat4& viewProjection) {
    if (vertices.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(shader.id());
    glUniformMatrix4fv(shader.uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vertexArray);
    // A vertex array does not record the GL_ARRAY_BUFFER binding, so the upload below needs its
    // own bind.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, GLsizei(vertices.size()));
    glBindVertexArray(0);
    calls += 1;
    vertices.clear();
}

}  // namespace ka
