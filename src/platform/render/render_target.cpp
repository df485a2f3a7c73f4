/*
 * Owns an offscreen framebuffer with an RGBA8 colour texture and a depth-stencil renderbuffer, and
 * moves its pixels to an Image or to the screen. The methods differ in what they leave bound:
 * bind() and clear() leave this target, read() restores the earlier read binding, and
 * copyToDefault() and bindDefault() leave the default framebuffer.
 */
#include "platform/render/render_target.h"

#include <GLES3/gl3.h>

#include <string>

#include "platform/render/gl_error.h"

namespace ka {

namespace {

// glReadPixels fills rows bottom first, which is Image's order already.
Image readBound(int width, int height) {
    Image picture(width, height);
    // RGBA rows are a multiple of 4 bytes at every width, so no padding gets between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    checkGl("reading pixels");
    return picture;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, Sampling sampling) : targetWidth(width), targetHeight(height) {
    const GLint filter = sampling == Sampling::Smooth ? GL_LINEAR : GL_NEAREST;
    glGenTextures(1, &colourTexture);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The storage is immutable, so another size needs a new RenderTarget. It has a single level,
    // which is why the filters above use no mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    // Has to be asked while the framebuffer is still bound; afterwards the answer would be about
    // the default one.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws never runs its destructor, so the GL objects have to be
        // deleted here.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
        glDeleteTextures(1, &colourTexture);
        throw GlError("render target of " + std::to_string(width) + " x " + std::to_string(height) + " is incomplete");
    }
    checkGl("creating a render target");
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
    glDeleteTextures(1, &colourTexture);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport belongs to the context and not to the framebuffer, so it has to follow each
    // change of target.
    glViewport(0, 0, targetWidth, targetHeight);
}

void RenderTarget::clear(glm::vec4 colour) const {
    bind();
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    // glClear obeys the write masks, so a mask left by earlier drawing would keep old colour or
    // stencil values.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Image RenderTarget::read() const {
    GLint previous = 0;
    // Only the read binding is touched and put back, so reading does not disturb the target being
    // drawn into.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    Image picture = readBound(targetWidth, targetHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    return picture;
}

void RenderTarget::copyToDefault() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Resets both the read and the draw binding; the viewport stays as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::bindDefault(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

Image readDefaultFramebuffer(int width, int height) {
    // Unlike RenderTarget::read(), this does not restore the earlier read binding.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return readBound(width, height);
}

}  // namespace ka
