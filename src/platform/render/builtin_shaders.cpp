/*
 * Holds the GLSL sources and pairs them into programs. Sprites, particles, masks and lights share
 * one vertex stage and differ in how their fragment stage reads the material; solid shapes have a
 * vertex stage of their own. Attribute locations are fixed in the sources, so vertex buffers must
 * follow them.
 */
#include "platform/render/builtin_shaders.h"

namespace ka {

// A fragment stage may leave out the outputs it does not need, but one it declares must match in
// name and type or the program fails to link.
const char* const spriteVertexSource = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_maskUv;
layout(location = 3) in vec4 a_tint;
layout(location = 4) in vec4 a_material;
uniform mat4 u_viewProjection;
out highp vec2 v_uv;
out highp vec2 v_maskUv;
out vec4 v_tint;
out vec4 v_material;
void main() {
    v_uv = a_uv;
    v_maskUv = a_maskUv;
    v_tint = a_tint;
    v_material = a_material;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

namespace {

// An opaque red texel with tint (1, 1, 1, 0.5) leaves as (0.5, 0, 0, 0.5), already premultiplied.
const char* const spriteFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
in highp vec2 v_uv;
in vec4 v_tint;
out vec4 o_colour;
void main() {
    vec4 colour = texture(u_picture, v_uv) * v_tint;
    o_colour = vec4(colour.rgb * colour.a, colour.a);
}
)";

// Location 1 is the colour here but the uv in the sprite stage, so the two need different vertex
// layouts.
const char* const solidVertexSource = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_colour;
uniform mat4 u_viewProjection;
out vec4 v_colour;
void main() {
    v_colour = a_colour;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

const char* const solidFragmentSource = R"(#version 300 es
precision mediump float;
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = vec4(v_colour.rgb * v_colour.a, v_colour.a); }
)";

// material: x = how much of the particle adds light instead of covering (0..1), z = brightness.
const char* const particleFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
in highp vec2 v_uv;
in vec4 v_tint;
in vec4 v_material;
out vec4 o_colour;
void main() {
    vec4 colour = texture(u_picture, v_uv) * v_tint;
    o_colour = vec4(colour.rgb * colour.a * v_material.z, colour.a * (1.0 - clamp(v_material.x, 0.0, 1.0)));
}
)";

// material: x = alpha cutoff. Only the stencil is written.
const char* const maskFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
in highp vec2 v_uv;
in vec4 v_tint;
in vec4 v_material;
out vec4 o_colour;
void main() {
    if (texture(u_picture, v_uv).a * v_tint.a <= v_material.x) discard;
    o_colour = vec4(0.0);
}
)";

// uv runs from -1 to 1 across the light; material: x = falloff, y = intensity. The light buffer holds half the
// light, so that a light can double a picture's brightness in eight bits.
const char* const lightFragmentSource = R"(#version 300 es
precision highp float;
in highp vec2 v_uv;
in vec4 v_tint;
in vec4 v_material;
out vec4 o_colour;
void main() {
    float reach = pow(clamp(1.0 - length(v_uv), 0.0, 1.0), max(v_material.x, 0.01));
    o_colour = vec4(v_tint.rgb * v_tint.a * v_material.y * reach * 0.5, 0.0);
}
)";

}  // namespace

// With material x at 1 the alpha written is 0, so the blend keeps the whole target and adds the
// colour. With x at 0.5, a pixel of alpha 0.8 writes alpha 0.4 and hides 40% of what lies behind.
ShaderProgram makeParticleShader() { return ShaderProgram("particle", spriteVertexSource, particleFragmentSource); }

// The discard test includes equality, so a cutoff of 0 still drops fully transparent pixels.
// Discarded pixels leave the stencil untouched; the stencil operation itself is set by the caller.
ShaderProgram makeMaskShader() { return ShaderProgram("mask", spriteVertexSource, maskFragmentSource); }

// Halfway out with falloff 2 the reach is 0.5 squared, 0.25, so a white light of intensity 1
// writes 0.125 after halving. The quad's corners lie beyond length 1 and clamp to no light. The
// exponent stays at 0.01 or more because GLSL leaves pow(0, 0) undefined.
ShaderProgram makeLightShader() { return ShaderProgram("light", spriteVertexSource, lightFragmentSource); }

ShaderProgram makeSpriteShader() { return ShaderProgram("sprite", spriteVertexSource, spriteFragmentSource); }

ShaderProgram makeSolidShader() { return ShaderProgram("solid", solidVertexSource, solidFragmentSource); }

}  // namespace ka
