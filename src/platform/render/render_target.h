#pragma once
// Drawing into a texture, and reading pixels back for tests and screenshots.
#include <glm/vec4.hpp>

#include "platform/render/image.h"
#include "platform/render/texture_id.h"

namespace ka {

/// An off-screen RGBA8 colour target with an 8-bit stencil: a framebuffer object with a texture that can be drawn
/// as a picture afterwards (its contents are premultiplied), point filtered unless asked to blend (the steps of
/// post-processing sample between texels). Needs a current GL context; throws GlError when the driver will not
/// complete the framebuffer.
class RenderTarget {
public:
    enum class Sampling { Point, Smooth };
    RenderTarget(int width, int height, Sampling sampling = Sampling::Point);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Directs drawing here and sets the viewport to the whole target.
    void bind() const;
    /// Clears to a colour (transparent by default) and the stencil to 0; binds the target first.
    void clear(glm::vec4 colour = glm::vec4(0)) const;
    /// The pixels, row 0 at the bottom. A GPU readback: for tests and tools, never for game logic.
    Image read() const;

    TextureId texture() const { return colourTexture; }
    int width() const { return targetWidth; }
    int height() const { return targetHeight; }

    /// Copies the whole target to the window's framebuffer, pixel for pixel from its bottom left.
    void copyToDefault() const;

    /// Directs drawing to the window again.
    static void bindDefault(int width, int height);

private:
    int targetWidth, targetHeight;
    uint32_t framebuffer = 0;
    uint32_t stencil = 0;  // renderbuffer
    TextureId colourTexture = 0;
};

/// Reads the window's back buffer (call before swapping), row 0 at the bottom.
Image readDefaultFramebuffer(int width, int height);

}  // namespace ka
