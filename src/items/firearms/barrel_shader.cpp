#include "items/firearms/barrel_shader.h"

#include <string>

#include "platform/render/renderer.h"

namespace ka {

namespace {

// The batch sends each quad as four corners in a row, counter-clockwise from the picture's bottom left, so the
// corner's number gives each fragment its place across the picture, whatever part of the atlas holds it.
const char* const barrelVertexSource = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 3) in vec4 a_tint;
layout(location = 4) in vec4 a_material;
uniform mat4 u_viewProjection;
out highp vec2 v_uv;
out highp vec2 v_local;
out vec4 v_tint;
out vec4 v_material;
void main() {
    int corner = gl_VertexID % 4;
    v_local = vec2(corner == 1 || corner == 2 ? 1.0 : 0.0, corner >= 2 ? 1.0 : 0.0);
    v_uv = a_uv;
    v_tint = a_tint;
    v_material = a_material;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

// material: x the offset in barrels, z the glow (0..3), w how many barrels the picture shows.
const char* const commonSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
in highp vec2 v_uv;
in highp vec2 v_local;
in vec4 v_tint;
in vec4 v_material;
out vec4 o_colour;
// The picture's height in the atlas: the picture coordinate runs across the quad as the place does, so their rates
// of change on the screen give it, however the sprite is turned.
float pictureHeight() {
    vec2 l = vec2(dFdx(v_local.y), dFdy(v_local.y));
    vec2 u = vec2(dFdx(v_uv.y), dFdy(v_uv.y));
    return dot(u, l) / max(dot(l, l), 1e-12);
}
float pictureRows(float height) { return max(1.0, floor(abs(height) * float(textureSize(u_picture, 0).y) + 0.5)); }
// The texel that has scrolled into this fragment's place, sampled at its centre so that the pixels stay crisp.
vec4 scrolled() {
    float height = pictureHeight();
    float rows = pictureRows(height);
    float barrels = max(v_material.w, 1.0);
    float bottom = v_uv.y - v_local.y * height;
    float place = fract(v_local.y + v_material.x / barrels);
    float row = min(floor(place * rows), rows - 1.0);
    return texture(u_picture, vec2(v_uv.x, bottom + (row + 0.5) / rows * height));
}
// Red, orange, yellow, white as the glow rises from 0 to 3.
vec3 heat(float g) {
    float t = clamp(g / 3.0, 0.0, 1.0);
    vec3 red = vec3(0.75, 0.06, 0.01), orange = vec3(1.0, 0.42, 0.05), yellow = vec3(1.0, 0.82, 0.35);
    vec3 c = mix(red, orange, smoothstep(0.0, 0.4, t));
    c = mix(c, yellow, smoothstep(0.35, 0.75, t));
    return mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.7, 1.0, t));
}
)";

// The round of the barrels stays still while the picture turns under it: lit from the top, shadowed at the bottom, row
// by row. The steel keeps that shading under the glow, so the barrels still read as they turn.
const char* const barrelFragmentSource = R"(
void main() {
    vec4 picture = scrolled();
    float rows = pictureRows(pictureHeight());
    float y = (floor(v_local.y * rows) + 0.5) / rows;
    float shade = 0.78 + 0.34 * smoothstep(0.0, 0.75, y) - 0.12 * smoothstep(0.8, 1.0, y);
    vec4 colour = vec4(picture.rgb * shade, picture.a) * v_tint;
    float glow = max(v_material.z, 0.0);
    if (glow > 0.0) {
        float lum = dot(picture.rgb, vec3(0.3, 0.55, 0.15)) * shade;
        vec3 hot = heat(glow) * mix(0.45 + 0.9 * lum, 1.0, smoothstep(1.8, 3.0, glow));
        // Thin steel shows its heat sooner than a thick body does.
        colour.rgb = mix(colour.rgb * (1.0 - 0.35 * min(glow, 1.0)), hot, clamp(glow * 0.8, 0.0, 0.92));
        colour.rgb += hot * max(glow - 1.2, 0.0) * 0.35;
    }
    o_colour = vec4(colour.rgb * colour.a, colour.a);
}
)";

// Into the light buffer: only the glow.
const char* const barrelLightFragmentSource = R"(
void main() {
    float alpha = scrolled().a * v_tint.a;
    float glow = max(v_material.z, 0.0);
    o_colour = vec4(heat(glow) * min(glow, 1.5) * 0.4 * alpha, 0.0);
}
)";

std::string withCommon(const char* body) { return std::string(commonSource) + body; }

}  // namespace

void addBarrelShaders(Renderer& renderer) {
    renderer.addShader(barrelShaderName,
                       ShaderProgram(barrelShaderName, barrelVertexSource, withCommon(barrelFragmentSource)));
    const std::string light = std::string(barrelShaderName) + ".light";
    renderer.addShader(light, ShaderProgram(light, barrelVertexSource, withCommon(barrelLightFragmentSource)));
}

}  // namespace ka
