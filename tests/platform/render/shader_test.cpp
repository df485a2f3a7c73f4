/*
 * Builds shader programs from source and checks the text of the errors thrown for bad ones. The
 * failure tests go through buildError(), and each test opens the GL window first because compiling
 * needs a current context.
 */
#include "platform/render/shader.h"

#include <gtest/gtest.h>

#include "platform/render/builtin_shaders.h"
#include "support/gl_context.h"

namespace ka {
namespace {

const char* const fragment = R"(#version 300 es
precision mediump float;
out vec4 o_colour;
void main() { o_colour = vec4(1.0); }
)";

// Returns an empty string when the program builds, so an unexpected success fails the callers'
// searches. Exceptions other than ShaderError pass through.
std::string buildError(const char* vertex, const char* fragmentSource) {
    try {
        ShaderProgram program("broken", vertex, fragmentSource);
    } catch (const ShaderError& error) {
        return error.what();
    }
    return "";
}

TEST(ShaderProgram, CompileErrorsNameTheStageAndQuoteTheLine) {
    testing::glWindow();
    const char* vertex = R"(#version 300 es
void main() {
    gl_Position = vec4(undeclaredThing, 0.0, 1.0);
}
)";
    std::string message = buildError(vertex, fragment);
    EXPECT_NE(message.find("\"broken\""), std::string::npos) << message;
    EXPECT_NE(message.find("vertex stage"), std::string::npos) << message;
    EXPECT_NE(message.find("3 |     gl_Position = vec4(undeclaredThing"), std::string::npos) << message;
}

TEST(ShaderProgram, LinkErrorsAreReported) {
    testing::glWindow();
    const char* vertex = R"(#version 300 es
void main() { gl_Position = vec4(0.0); }
)";
    // Each stage compiles alone; only linking finds that no vertex output feeds v_missing.
    const char* needsInput = R"(#version 300 es
precision mediump float;
in vec4 v_missing;
out vec4 o_colour;
void main() { o_colour = v_missing; }
)";
    std::string message = buildError(vertex, needsInput);
    EXPECT_NE(message.find("do not link"), std::string::npos) << message;
}

TEST(ShaderProgram, BuiltInShadersBuild) {
    testing::glWindow();
    EXPECT_NE(makeSpriteShader().id(), 0u);
    EXPECT_NE(makeSolidShader().id(), 0u);
}

}  // namespace
}  // namespace ka
