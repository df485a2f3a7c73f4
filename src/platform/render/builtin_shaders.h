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

}  // namespace ka
