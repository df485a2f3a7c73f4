#pragma once
// Backdrop layers that drift with the camera.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace ka {

/// A layer of scenery that moves along x with the main camera by a share of the camera's own movement, so that far
/// layers seem to pass slowly. Each frame its world x moves by (previous camera x - current camera x) x
/// `paralaxEffect`: -1 keeps the layer fixed on screen, 0 leaves it in the world, and values in between make it seem
/// farther the closer they are to -1. Height and depth stay.
class Paralax : public Component {
public:
    float paralaxEffect = 0;

    static void describe(Describe<Paralax>& d);
    void start();
    void lateUpdate();

private:
    glm::vec3 lastPos{0};  // the main camera's position in the previous frame
};

}  // namespace ka
