#pragma once
// The picture inside the point preview: what lies under the finger, drawn by the touch controller's point camera.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace ka {

class Camera;
class UiImage;

/// Gives the point camera a picture of `pictureSize` pixels to draw into and shows that picture in `view`, so the
/// preview that rises above a finger holding something shows the spot the finger covers, enlarged. The touch
/// controller moves the camera and shows or hides both.
class PointPreviewPicture : public Component {
public:
    Ref<Camera> pointCamera;
    Ref<UiImage> view;
    glm::vec2 pictureSize{144, 144};

    static void describe(Describe<PointPreviewPicture>& d);
    void awake();
};

}  // namespace ka
