#include "control/map_preview.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/host/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_image.h"

namespace ka {

void MapPreview::describe(Describe<MapPreview>& d) {
    d.field("map", &MapPreview::map)
        .field("viewCentre", &MapPreview::viewCentre)
        .field("viewSize", &MapPreview::viewSize)
        .field("pictureSize", &MapPreview::pictureSize)
        .field("backgroundColor", &MapPreview::backgroundColor);
}

void MapPreview::start() {
    Engine* engine = Engine::current();
    if (!map || !engine || !engine->renderer() || !get<UiImage>()) return;
    startRoutine(photograph());
}

int MapPreview::placeAmongPreviews() const {
    const auto previews = scene().findAll<MapPreview>();
    const auto self = std::find(previews.begin(), previews.end(), ref<MapPreview>());
    return int(self - previews.begin());
}

Routine MapPreview::photograph() {
    // One card a frame, after the menu's own first frame: the menu shows at once and the cards fill in behind it.
    const int place = placeAmongPreviews();
    for (int i = 0; i <= place; ++i) co_await wait::nextFrame();
    const glm::ivec2 pixels = glm::max(glm::ivec2(pictureSize), glm::ivec2(1));
    auto texture = std::make_shared<Texture>(Image(pixels.x, pixels.y));
    texture->name = object().name + " preview";

    const glm::vec2 origin = studio + glm::vec2(studioSpacing * float(place), 0);
    Object& copy = scene().instantiate(map, glm::vec3(origin, 0), 0);
    for (const auto& sound : copy.getAllInChildren<AudioSource>(true)) sound->setEnabled(false);
    Object& cameraObject = scene().create(object().name + " Camera");
    cameraObject.setPosition(glm::vec3(origin + viewCentre, cameraDepth));
    Camera& camera = cameraObject.add<Camera>();
    camera.size = viewSize;
    camera.backgroundColor = backgroundColor;
    camera.depth = -1;
    camera.targetTexture = texture;
    const Ref<Object> copyRef = copy.ref(), cameraRef = cameraObject.ref();

    // The renderer refreshes the texture's pixels after it drew into it; frames that draw nothing do not count.
    // The frame keeps the texture alive; the condition only looks at it.
    const Texture* drawn = texture.get();
    const uint64_t blank = texture->version();
    co_await wait::until([drawn, blank] { return drawn->version() != blank; });

    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->texture = texture;
    sprite->rect = {0, 0, pixels.x, pixels.y};
    sprite->pixelsPerUnit = 1;
    if (auto image = get<UiImage>()) {
        image->sprite = sprite;
        image->color = glm::vec4(1);
    }
    if (copyRef) copyRef->destroy();
    if (cameraRef) cameraRef->destroy();
}

}  // namespace ka
