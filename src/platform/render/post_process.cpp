/*
 * Combines a camera's scene, its lights, bloom and vignette through full-screen passes.
 * beginScene() has to come first, since it creates the targets that beginLights() and compose()
 * use; a lit camera also needs beginLights() and its lights drawn before compose(). The light
 * buffer holds half values, which the shaders double again. Bloom passes back and forth between
 * two small targets and ends in bright_, where the last pass reads it.
 */
#include "platform/render/post_process.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/common.hpp>

namespace ka {

namespace {

// brightFragment has this 4 written into its texel origin and loop bounds, so they must change
// together. It scales the sum of 16 texels by 0.25: one white texel among black ones still gives a
// quarter of full brightness.
constexpr int bloomDivisor = 4;  // bloom works at a quarter of the width and height
constexpr int lightDivisor = 2;  // light is smooth: half the width and height is plenty
// The factor 2.0 in the bright and compose shaders undoes this, so they must change together. A
// light of 1.5 is stored as 0.75, and anything above 2 is cut off.
constexpr float lightBufferScale = 0.5f;

// One triangle over the whole target; v_uv runs from 0 to 1 across it.
const char* const fullScreenVertex = R"(#version 300 es
out highp vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each bloom texel sums the bright part of the 4 x 4 scene texels under it, so a single bright pixel still counts;
// brightness from the threshold up to full fades the part in.
const char* const brightFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_scene;
uniform sampler2D u_light;
uniform float u_lit;
uniform float u_threshold;
uniform ivec2 u_sourceSize;
out vec4 o_colour;
void main() {
    ivec2 base = ivec2(gl_FragCoord.xy) * 4;
    vec3 sum = vec3(0.0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ivec2 texel = min(base + ivec2(x, y), u_sourceSize - 1);
            vec3 colour = texelFetch(u_scene, texel, 0).rgb;
            if (u_lit > 0.5) colour *= texture(u_light, (vec2(texel) + 0.5) / vec2(u_sourceSize)).rgb * 2.0;
            float brightness = max(colour.r, max(colour.g, colour.b));
            sum += colour * clamp((brightness - u_threshold) / max(1.0 - u_threshold, 1e-4), 0.0, 1.0);
        }
    }
    o_colour = vec4(sum * 0.25, 1.0);
}
)";

// Nine taps of a Gaussian in five samples, each between two texels.
const char* const blurFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_source;
uniform vec2 u_step;
in highp vec2 v_uv;
out vec4 o_colour;
void main() {
    vec3 sum = texture(u_source, v_uv).rgb * 0.2270270;
    sum += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
    sum += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
    sum += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
    sum += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
    o_colour = vec4(sum, 1.0);
}
)";

// The distance from the centre is scaled to reach 1 in the corners; the middle of an edge lies at
// 0.71. With a smoothness of 0.6 the darkening starts at 0.4. Alpha comes from the scene alone, so
// under premultiplied blending bloom over transparent parts simply adds to what is behind.
const char* const composeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_scene;
uniform sampler2D u_light;
uniform sampler2D u_bloom;
uniform float u_lit;
uniform float u_bloomIntensity;
uniform float u_vignette;
uniform float u_smoothness;
in highp vec2 v_uv;
out vec4 o_colour;
void main() {
    vec4 scene = texture(u_scene, v_uv);
    vec3 colour = scene.rgb;
    if (u_lit > 0.5) colour *= texture(u_light, v_uv).rgb * 2.0;
    colour += texture(u_bloom, v_uv).rgb * u_bloomIntensity;
    float fromCentre = length(v_uv - 0.5) * 1.4142136;
    colour *= 1.0 - u_vignette * smoothstep(1.0 - u_smoothness, 1.0, fromCentre);
    o_colour = vec4(colour, scene.a);
}
)";

// The chosen unit stays active, so later texture binds land on it.
void bindTexture(int unit, uint32_t texture) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

PostProcess::PostProcess()
    : brightPass_("bloom threshold", fullScreenVertex, brightFragment),
      blurPass_("bloom blur", fullScreenVertex, blurFragment),
      composePass_("camera effects", fullScreenVertex, composeFragment) {
    glGenVertexArrays(1, &emptyVertexArray_);
}

PostProcess::~PostProcess() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void PostProcess::ensure(glm::ivec2 size) {
    // All four targets derive from this one size, so checking the scene's is enough.
    if (scene_ && scene_->width() == size.x && scene_->height() == size.y) return;
    using S = RenderTarget::Sampling;
    scene_ = std::make_unique<RenderTarget>(size.x, size.y, S::Smooth);
    // Rounds up, so odd sizes stay covered: 1281 x 721 gives 641 x 361 here and 321 x 181 for
    // bloom. The last bloom texels can then reach past the scene, which is why the shader clamps
    // its fetches to u_sourceSize - 1.
    const glm::ivec2 half = glm::max((size + lightDivisor - 1) / lightDivisor, glm::ivec2(1));
    light_ = std::make_unique<RenderTarget>(half.x, half.y, S::Smooth);
    const glm::ivec2 small = glm::max((size + bloomDivisor - 1) / bloomDivisor, glm::ivec2(1));
    bright_ = std::make_unique<RenderTarget>(small.x, small.y, S::Smooth);
    blurred_ = std::make_unique<RenderTarget>(small.x, small.y, S::Smooth);
}

void PostProcess::beginScene(glm::ivec2 size, glm::vec4 background) {
    ensure(size);
    scene_->clear(background);
}

void PostProcess::beginLights(glm::vec3 ambient) {
    light_->clear(glm::vec4(glm::min(ambient * lightBufferScale, glm::vec3(1)), 1));
}

void PostProcess::fullScreen(const ShaderProgram& shader) {
    glUseProgram(shader.id());
    glBindVertexArray(emptyVertexArray_);
    // No attributes are needed: gl_VertexID yields the corners (-1, -1), (3, -1) and (-1, 3), a
    // triangle that covers the whole target once clipped.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

int PostProcess::compose(const RenderTarget& into, const CameraEffects& effects) {
    // State left by drawing the scene, such as a stencil test or a colour mask, would otherwise
    // cut holes into these passes.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    int passes = 0;
    const float lit = effects.lit ? 1.0f : 0.0f;

    if (effects.bloom) {
        // The bloom targets are not cleared first, so each pass has to overwrite them.
        glDisable(GL_BLEND);
        bright_->bind();
        bindTexture(0, scene_->texture());
        bindTexture(1, light_->texture());
        glUseProgram(brightPass_.id());
        glUniform1i(brightPass_.uniform("u_scene"), 0);
        glUniform1i(brightPass_.uniform("u_light"), 1);
        glUniform1f(brightPass_.uniform("u_lit"), lit);
        // At a threshold of 0.75, a brightness of 0.875 keeps half its colour: 0.125 / 0.25.
        glUniform1f(brightPass_.uniform("u_threshold"), effects.bloomThreshold);
        glUniform2i(brightPass_.uniform("u_sourceSize"), scene_->width(), scene_->height());
        fullScreen(brightPass_);

        // Blurs along x into blurred_, then along y back into bright_. Two targets are needed
        // because a texture must not be sampled while it is being drawn into.
        glUseProgram(blurPass_.id());
        glUniform1i(blurPass_.uniform("u_source"), 0);
        blurred_->bind();
        bindTexture(0, bright_->texture());
        glUniform2f(blurPass_.uniform("u_step"), 1.0f / float(bright_->width()), 0);
        fullScreen(blurPass_);
        bright_->bind();
        bindTexture(0, blurred_->texture());
        glUniform2f(blurPass_.uniform("u_step"), 0, 1.0f / float(bright_->height()));
        fullScreen(blurPass_);
        passes += 3;
    }

    into.bind();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bindTexture(0, scene_->texture());
    bindTexture(1, light_->texture());
    bindTexture(2, bright_->texture());
    glUseProgram(composePass_.id());
    glUniform1i(composePass_.uniform("u_scene"), 0);
    glUniform1i(composePass_.uniform("u_light"), 1);
    glUniform1i(composePass_.uniform("u_bloom"), 2);
    glUniform1f(composePass_.uniform("u_lit"), lit);
    // Without bloom, bright_ still holds whatever was there before; a zero intensity keeps it out
    // of the picture.
    glUniform1f(composePass_.uniform("u_bloomIntensity"), effects.bloom ? effects.bloomIntensity : 0.0f);
    glUniform1f(composePass_.uniform("u_vignette"), effects.vignette ? effects.vignetteIntensity : 0.0f);
    // smoothstep is undefined when its two edges are equal, which a smoothness of 0 would cause.
    glUniform1f(composePass_.uniform("u_smoothness"), std::clamp(effects.vignetteSmoothness, 0.01f, 1.0f));
    fullScreen(composePass_);
    // Releases the targets so that they are not still bound as textures when next drawn into.
    // Going downwards leaves unit 0 active.
    bindTexture(2, 0);
    bindTexture(1, 0);
    bindTexture(0, 0);
    return passes + 1;
}

}  // namespace ka
