/*
 * Connects a camera to a UI image through one shared texture: awake creates it, the camera draws
 * into it and the image shows it as a sprite.
 */
#include "control/point_preview.h"

#include <memory>

#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_image.h"

namespace ka {

void PointPreviewPicture::describe(Describe<PointPreviewPicture>& d) {
    d.field("pointCamera", &PointPreviewPicture::pointCamera)
        .field("view", &PointPreviewPicture::view)
        .field("pictureSize", &PointPreviewPicture::pictureSize);
}

void PointPreviewPicture::awake() {
    Camera* camera = pointCamera.get();
    UiImage* image = view.get();
    if (!camera || !image) return;
    // Each side is held to at least one pixel, so a pictureSize of {0, 144} still gives a 1 by 144
    // texture.
    const glm::ivec2 pixels = glm::max(glm::ivec2(pictureSize), glm::ivec2(1));
    auto texture = std::make_shared<Texture>(Image(pixels.x, pixels.y));
    texture->name = "point preview";
    camera->targetTexture = texture;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->texture = texture;
    sprite->rect = {0, 0, pixels.x, pixels.y};
    sprite->pixelsPerUnit = 1;
    image->sprite = sprite;
}

}  // namespace ka
