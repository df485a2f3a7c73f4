#pragma once
// Textures and sprites. A texture's pixels live on the CPU and are the truth: the game runs the same with drawing
// switched off. The renderer places textures in shared atlas pages and uploads changed ones once a frame.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace ka {

class Texture {
public:
    static constexpr const char* assetKind = "texture";
    std::string name;

    explicit Texture(Image image) : image_(std::move(image)) {}
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    /// Writable access marks the texture changed; the renderer uploads it before the next draw.
    Image& edit() {
        ++version_;
        return image_;
    }
    uint64_t version() const { return version_; }
    /// Renderer-owned placement in an atlas page; -1 until placed.
    int atlasSlot = -1;
    uint64_t uploadedVersion = 0;

private:
    Image image_;
    uint64_t version_ = 1;
};

/// A region of a texture drawn in the world: its pixel rectangle, pivot (pixels from the rectangle's bottom left) and
/// how many pixels make a world unit.
struct Sprite {
    static constexpr const char* assetKind = "sprite";
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::ivec4 rect{0};  // x, y, width, height in pixels, y from the bottom
    glm::vec2 pivot{0};  // pixels from the rect's bottom left
    float pixelsPerUnit = 50;

    /// Size in world units at scale 1.
    glm::vec2 size() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    /// The rectangle's bottom-left corner relative to the pivot, in world units.
    glm::vec2 bottomLeft() const { return -pivot / pixelsPerUnit; }
};

}  // namespace ka
