#pragma once
// A trigger area that selects what enters it.
#include "platform/scene/component.h"

namespace ka {

class Camera;
class Collider;

/// While a collider is inside its trigger area, that collider's sprite is green and the touch controller's selection
/// is that collider's object alone; leaving turns the sprite white again.
class ZoneSelect : public Component {
public:
    static constexpr glm::vec4 insideTint{0, 1, 0, 1};

    Ref<Camera> mainCamera;

    static void describe(Describe<ZoneSelect>& d);
    void start();
    void triggerEnter(Collider& other);
    void triggerExit(Collider& other);
};

}  // namespace ka
