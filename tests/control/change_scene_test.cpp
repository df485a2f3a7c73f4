// Changing scene behind the transition: the map button's choice reaches the next playground, and the change waits
// for real time, so that it goes ahead while the game is paused.
#include <gtest/gtest.h>

#include "control/change_scene.h"
#include "control/map_loader.h"
#include "control/scenes_transition_variables.h"
#include "game/register.h"
#include "platform/host/engine.h"
#include "platform/scene/object.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

/// Stands in for the transition's animator: remembers the triggers it was given.
class TriggerRecorder : public Component {
public:
    std::vector<std::string> triggers;
    static void describe(Describe<TriggerRecorder>& d) { d.method("SetTrigger", &TriggerRecorder::SetTrigger); }
    void SetTrigger(std::string name) { triggers.push_back(std::move(name)); }
};

TEST(ChangeScene, StartsTheTransitionAndLoadsTheSceneAfterRealTimeEvenWhenPaused) {
    registerAllComponents(componentTypes());
    if (!ComponentTypes::of<TriggerRecorder>()) componentTypes().add<TriggerRecorder>("TriggerRecorder");
    testing::TempFolder data;
    EngineOptions options;
    options.window = false;
    options.drawing = false;
    options.seed = 1;
    options.dataFolder = data.path().string();
    Engine engine(options);
    ASSERT_TRUE(engine.loadContent());
    ASSERT_TRUE(engine.loadScene("Bench"));
    Scene& scene = engine.scene();

    Object& button = scene.create("Tiny Button");
    button.add<ChangeGameScene>().ChangeSceneType("Tiny");
    Object& transition = scene.create("Transition");
    TriggerRecorder& animator = transition.add<TriggerRecorder>();
    ChangeScene& change = button.add<ChangeScene>();
    change.sceneName = "Playground";
    change.transition = transition.ref();
    change.transitionTime = 1;

    scene.setTimeScale(0);
    change.Change();
    EXPECT_EQ(animator.triggers, std::vector<std::string>{"Start"});
    for (int i = 0; i < 9; ++i) engine.frame(0.1f, false);
    EXPECT_EQ(engine.sceneName(), "Bench") << "still waiting after 0.9 s";
    for (int i = 0; i < 2; ++i) engine.frame(0.1f, false);
    ASSERT_EQ(engine.sceneName(), "Playground");
    MapLoader& loader = *engine.scene().findFirst<MapLoader>();
    ASSERT_TRUE(loader.lastLoadedMap);
    EXPECT_EQ(loader.lastLoadedMap->name, "Tiny(Clone)");
    ScenesTransitionVariables::mapName.clear();
}

}  // namespace
}  // namespace ka
