#include "world/object_shader.h"

#include <string>

#include "platform/render/builtin_shaders.h"
#include "platform/render/renderer.h"

namespace ka {

namespace {

// The parts both programs share: the glow colour, and pixel-sized value noise in the picture's own texels, so that
// char and frost stay on the object as it moves and keep to the pixel grid. material: x char, y frost, z glow (0..3),
// w the object's random seed (0..1000).
const char* const commonSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
uniform sampler2D u_mask;
in highp vec2 v_uv;
in highp vec2 v_maskUv;
in vec4 v_tint;
in vec4 v_material;
out vec4 o_colour;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1)), f.x), f.y);
}
float cloud(vec2 p) { return 0.55 * noise(p) + 0.3 * noise(p * 2.03 + 17.0) + 0.15 * noise(p * 4.1 + 5.0); }
// Red, orange, yellow, white as the glow rises from 0 to 3.
vec3 heat(float g) {
    float t = clamp(g / 3.0, 0.0, 1.0);
    vec3 red = vec3(0.75, 0.06, 0.01), orange = vec3(1.0, 0.42, 0.05), yellow = vec3(1.0, 0.82, 0.35);
    vec3 c = mix(red, orange, smoothstep(0.0, 0.4, t));
    c = mix(c, yellow, smoothstep(0.35, 0.75, t));
    return mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.7, 1.0, t));
}
float glowMask() { vec4 m = texture(u_mask, v_maskUv); return dot(m.rgb, vec3(0.333)) * m.a; }
)";

// Char creeps in as the noise falls below the char level, through a scorched brown edge; frost whitens the picture
// from its silhouette inward, deeper the colder, with icy specks; heat glows through the mask, bright enough at its
// top to spill into bloom.
const char* const objectFragmentSource = R"(
const int frostReach = 7;  // texels from the silhouette that full frost reaches
float edgeDistance(vec2 texel) {
    // The first transparent texel along eight rays: the atlas keeps a transparent texel around every picture, so a
    // ray always leaves through it before it could reach a neighbour.
    vec2 dirs[8] = vec2[8](vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1), vec2(1, 1), vec2(-1, 1), vec2(1, -1),
                           vec2(-1, -1));
    float nearest = float(frostReach + 1);
    for (int d = 0; d < 8; ++d) {
        for (int k = 1; k <= frostReach; ++k) {
            if (float(k) >= nearest) break;
            if (texture(u_picture, v_uv + dirs[d] * texel * float(k)).a < 0.5) {
                nearest = float(k) * length(dirs[d]);
                break;
            }
        }
    }
    return nearest;
}
void main() {
    vec4 picture = texture(u_picture, v_uv);
    vec4 colour = picture * v_tint;
    vec2 size = vec2(textureSize(u_picture, 0));
    vec2 texel = floor(v_uv * size);
    vec2 seed = vec2(mod(v_material.w, 97.0) * 13.1, mod(v_material.w * 0.37, 89.0) * 7.7);

    float charring = clamp(v_material.x, 0.0, 1.0);
    if (charring > 0.0) {
        float n = cloud((texel + seed) / 9.0);
        float level = charring * 1.25;
        float burnt = 1.0 - smoothstep(level - 0.16, level, n);
        float scorched = 1.0 - smoothstep(level, level + 0.12, n);
        vec3 luminance = vec3(dot(colour.rgb, vec3(0.3, 0.55, 0.15)));
        vec3 brown = mix(colour.rgb, vec3(0.32, 0.19, 0.1) * (0.6 + luminance), 0.6);
        vec3 coal = vec3(0.07, 0.055, 0.05) + luminance * 0.08 + hash(texel + seed) * 0.03;
        colour.rgb = mix(colour.rgb, brown, scorched * min(1.0, charring * 4.0));
        colour.rgb = mix(colour.rgb, coal, burnt);
    }

    float frost = clamp(v_material.y, 0.0, 1.0);
    if (frost > 0.0) {
        float d = edgeDistance(1.0 / size);
        float reach = 1.0 + frost * float(frostReach - 1);
        float crystals = hash(texel + seed * 3.0);
        float rim = 1.0 - smoothstep(reach * 0.5, reach + 0.5, d + crystals * 1.5);
        vec3 ice = vec3(0.86, 0.94, 1.0);
        colour.rgb = mix(colour.rgb, colour.rgb * vec3(0.8, 0.9, 1.05) + vec3(0.06, 0.1, 0.16), frost * 0.7);
        colour.rgb = mix(colour.rgb, ice, rim * (0.55 + 0.4 * frost));
        colour.rgb = mix(colour.rgb, vec3(1.0), step(0.985 - frost * 0.03, crystals) * frost * 0.8);
    }

    float glow = max(v_material.z, 0.0) * glowMask();
    // Charred parts glow only in their cracks, like embers.
    glow *= 1.0 - 0.75 * charring * smoothstep(0.35, 0.6, cloud((texel + seed) / 4.0));
    if (glow > 0.0) {
        // The picture's light and dark stay readable through the glow until it is white hot.
        float shade = dot(picture.rgb, vec3(0.3, 0.55, 0.15));
        float mottle = 0.88 + 0.12 * cloud((texel + seed) / 6.0);
        vec3 hot = heat(glow * mottle) * mix(0.45 + 0.9 * shade, 1.0, smoothstep(1.8, 3.0, glow));
        colour.rgb = mix(colour.rgb * (1.0 - 0.3 * min(glow, 1.0)), hot, clamp(glow * 0.55, 0.0, 0.9));
        colour.rgb += hot * max(glow - 1.5, 0.0) * 0.35;
    }
    o_colour = vec4(colour.rgb * colour.a, colour.a);
}
)";

// Into the light buffer: only the glow, so that a hot object shines in a dark hall while the rest of it stays lit by
// the hall (the buffer holds half the light).
const char* const objectLightFragmentSource = R"(
void main() {
    float alpha = texture(u_picture, v_uv).a * v_tint.a;
    float glow = max(v_material.z, 0.0) * glowMask();
    o_colour = vec4(heat(glow) * min(glow, 1.5) * 0.4 * alpha, 0.0);
}
)";

std::string withCommon(const char* body) { return std::string(commonSource) + body; }

}  // namespace

void addObjectShaders(Renderer& renderer) {
    renderer.addShader(objectShaderName,
                       ShaderProgram(objectShaderName, spriteVertexSource, withCommon(objectFragmentSource)));
    renderer.addShader(objectLightShaderName,
                       ShaderProgram(objectLightShaderName, spriteVertexSource, withCommon(objectLightFragmentSource)));
}

}  // namespace ka
