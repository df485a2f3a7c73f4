#pragma once
// The menu's live backgrounds: little scenes of the game's own objects that change behind a sliding curtain.
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

class Camera;
class UISmoothSlide;

/// Every 5 s the curtain slides over the menu's world, the scene playing there is taken away with everything it
/// threw about, and another is copied in front of the camera; then the curtain slides off. A cycle shows each scene
/// once, in random order. A scene is a template whose ground stays with it; what moves in it (anything with a body of
/// its own, and the humans) goes out into the world to play, and goes with the next change.
class ChangeMenuSkins : public Component {
public:
    static constexpr float changeEvery = 5;  // seconds

    std::vector<Template> scenes;
    Ref<UISmoothSlide> image;  // the curtain
    Ref<Camera> cam;
    std::vector<int> playedScenes;
    Ref<Object> thisScene;

    static void describe(Describe<ChangeMenuSkins>& d);
    void start();

    void ChangeScene();
    void ClearEverything();
    Routine Delay(float delay);

private:
    int pickScene();
    void stage(const Template& source);
};

}  // namespace ka
