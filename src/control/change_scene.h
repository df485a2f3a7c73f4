#pragma once
// Moving between scenes: choosing the map for the playground, and changing scene behind a transition.
#include <string>

#include "platform/scene/component.h"

namespace ka {

/// A map button of the menu: remembers the map the playground is to build.
class ChangeGameScene : public Component {
public:
    static void describe(Describe<ChangeGameScene>& d);
    void ChangeSceneType(std::string name);
};

/// An interface button's way to another scene: starts the transition animation, waits `transitionTime` seconds of
/// real time (so a paused game still leaves) and then loads `sceneName`. The transition is any object that takes the
/// message "SetTrigger" with "Start"; without one the wait still runs.
class ChangeScene : public Component {
public:
    std::string sceneName;
    Ref<Object> transition;
    float transitionTime = 1;  // seconds of real time

    static void describe(Describe<ChangeScene>& d);
    void Change();

private:
    static constexpr const char* startTrigger = "Start";
    Routine loadScene();
};

}  // namespace ka
