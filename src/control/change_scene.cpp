/*
 * Stores the chosen map outside any component, where it does not depend on the menu's objects, and
 * runs the delayed scene change as a routine.
 */
#include "control/change_scene.h"

#include "control/scenes_transition_variables.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/scene/object.h"

namespace ka {

void ChangeGameScene::describe(Describe<ChangeGameScene>& d) {
    d.method("ChangeSceneType", &ChangeGameScene::ChangeSceneType);
}

void ChangeGameScene::ChangeSceneType(std::string name) { ScenesTransitionVariables::mapName = std::move(name); }

void ChangeScene::describe(Describe<ChangeScene>& d) {
    d.field("sceneName", &ChangeScene::sceneName)
        .field("transition", &ChangeScene::transition)
        .field("transitionTime", &ChangeScene::transitionTime)
        .method("Change", &ChangeScene::Change);
}

void ChangeScene::Change() { startRoutine(loadScene()); }

Routine ChangeScene::loadScene() {
    // The trigger goes out before the wait, which gives the animation its time to play.
    if (transition) transition->sendMessage("SetTrigger", {Value(startTrigger)});
    co_await wait::realSeconds(transitionTime);
    // The engine is looked up only after the wait; without one, the current scene stays and a
    // warning is logged.
    if (Engine* engine = Engine::current()) {
        engine->requestScene(sceneName);
    } else {
        logWarning("no engine to load the scene '" + sceneName + "'");
    }
}

}  // namespace ka
