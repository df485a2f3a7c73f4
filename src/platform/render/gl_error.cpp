/*
 * Reads GL's error state and throws the first error found, with the caller's label in front.
 */
#include "platform/render/gl_error.h"

#include <GLES3/gl3.h>

namespace ka {

namespace {

const char* errorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "invalid enum";
        case GL_INVALID_VALUE:
            return "invalid value";
        case GL_INVALID_OPERATION:
            return "invalid operation";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "invalid framebuffer operation";
        case GL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

}  // namespace

void checkGl(const std::string& where) {
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) return;
    // GL may hold several error flags at once; clearing them all keeps a later check from blaming
    // its own calls for old errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    throw GlError(where + ": GL " + errorName(first));
}

}  // namespace ka
