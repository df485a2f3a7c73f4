#pragma once
// The engine's own shaders: enough to draw pictures and debug lines before any content is loaded.
//
// Blending is premultiplied throughout: pictures and tints hold straight alpha (as Image does), the fragment
// shader multiplies colour by alpha, and the blend is (ONE, ONE_MINUS_SRC_ALPHA). So a render target holds
// premultiplied pixels, composites correctly over anything, and a glow can add light with alpha 0.
#include "platform/render/shader.h"

namespace ka {

/// The vertex stage every sprite shader may share: it passes uv, mask uv, tint and material parameters through as
/// v_uv, v_maskUv, v_tint and v_material.
extern const char* const spriteVertexSource;

/// picture x tint.
ShaderProgram makeSpriteShader();
/// Flat colour per vertex, for lines and solid shapes.
ShaderProgram makeSolidShader();
/// picture x tint, brightened by material z, adding light instead of covering by material x.
ShaderProgram makeParticleShader();
/// Marks the stencil where picture x tint is more opaque than material x; draws no colour.
ShaderProgram makeMaskShader();
/// A round light over a quad whose uv runs from -1 to 1: tint x material y, fading by the power material x.
ShaderProgram makeLightShader();

}  // namespace ka
