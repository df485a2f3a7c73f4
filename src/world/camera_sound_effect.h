#pragma once
// Muffles effect sounds as the camera zooms out: the mixer's "EffectsLowpass" cut-off follows the inverse of the main
// camera's size, open at size 1 or closer, 11 kHz at size 2, 2.2 kHz at size 10.
#include <string>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class CameraSoundEffect : public Component {
public:
    std::string parameter = "EffectsLowpass";  // the mixer parameter it drives

    static void describe(Describe<CameraSoundEffect>& d);
    void start();
    void update();
    void onDestroy();

    /// The cut-off in hertz for a camera of this size.
    static float cutoffFor(float cameraSize);

private:
    Ref<Camera> mainCamera;
};

}  // namespace ka
