#include "humans/heart_shader.h"

#include "platform/render/builtin_shaders.h"
#include "platform/render/renderer.h"

namespace ka {

namespace {

// material: x speed, y game time. A beat falls where sin(time x speed - 3) crosses zero, as the monitor beeps; the
// pulse then dies away over the half period. The rim (picture alpha below 0.9) shows only near the pulse's top.
const char* const heartFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
in highp vec2 v_uv;
in vec4 v_tint;
in vec4 v_material;
out vec4 o_colour;
const float halfTurn = 3.14159265;
void main() {
    vec4 picture = texture(u_picture, v_uv);
    float speed = v_material.x;
    float phase = mod(v_material.y * speed - 3.0, halfTurn) / halfTurn;
    float pulse = speed > 0.001 ? exp(-phase * 6.0) : 0.0;
    float alpha = picture.a;
    if (alpha > 0.0 && alpha < 0.9) alpha = pulse > 0.4 ? 1.0 : 0.0;
    vec3 colour = picture.rgb * v_tint.rgb * (0.85 + 0.45 * pulse);
    alpha *= v_tint.a;
    o_colour = vec4(colour * alpha, alpha);
}
)";

}  // namespace

void addHeartShader(Renderer& renderer) {
    renderer.addShader(heartShaderName, ShaderProgram(heartShaderName, spriteVertexSource, heartFragmentSource));
}

}  // namespace ka
