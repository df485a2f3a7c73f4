#pragma once
// The picture on a map card of the menu: the map itself, photographed once.
#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

/// Photographs a map for its card when the menu starts: a silent copy of the map is built far below the menu, a
/// camera of its own draws it once into a texture of `pictureSize` pixels, and both go again. The picture becomes
/// the sprite of the UiImage on the same object, shown untinted, so the card always shows the map as it is built.
/// The cards photograph one a frame, after the menu's first frame; without drawing there is nothing to photograph, and
/// the card keeps its colour.
class MapPreview : public Component {
public:
    Template map;
    glm::vec2 viewCentre{0};          // the map's point at the picture's centre, world units from the map's origin
    float viewSize = 8;               // half the picture's height, world units
    glm::vec2 pictureSize{320, 180};  // pixels
    glm::vec4 backgroundColor{0.357f, 0.557f, 0.761f, 1};

    static void describe(Describe<MapPreview>& d);
    void start();

private:
    static constexpr glm::vec2 studio{0, -4000};  // where the copies are built, far from anything the menu shows
    static constexpr float studioSpacing = 1000;  // between siblings' copies, wider than any map and its scenery
    static constexpr float cameraDepth = -10;

    /// This preview's place among the scene's previews, so that each builds its copy at a place of its own.
    int placeAmongPreviews() const;
    Routine photograph();
};

}  // namespace ka
