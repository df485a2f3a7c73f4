// The way through the game's scenes by touch, as a player takes it: from the menu's map card into the playground
// on that map, pausing there, and back to the menu, which must run at full speed again.
#include <gtest/gtest.h>

#include "control/map_loader.h"
#include "control/scenes_transition_variables.h"
#include "game/register.h"
#include "platform/host/engine.h"
#include "support/temp_folder.h"
#include "tools/driver/protocol.h"
#include "world/global_setting.h"

namespace ka {
namespace {

/// The game under the driver's protocol, without a window: commands in, parsed answers out.
class DrivenGame {
public:
    DrivenGame() {
        registerAllComponents(componentTypes());
        EngineOptions options;
        options.window = false;
        options.drawing = false;
        options.sound = SoundOutput::None;
        options.seed = 1;
        options.dataFolder = data_.path().string();
        engine_ = std::make_unique<Engine>(options);
        loaded_ = engine_->loadContent();
        DriverOptions driverOptions;
        driverOptions.dataFolder = options.dataFolder;
        driver_ = std::make_unique<Driver>(*engine_, driverOptions);
    }
    ~DrivenGame() {
        driver_.reset();
        engine_.reset();
        ScenesTransitionVariables::mapName.clear();
        GlobalSetting::restoreClassDefaults();  // its shared handles named objects of the game's scenes
    }

    bool loaded() const { return loaded_; }
    Engine& engine() { return *engine_; }

    Value run(const std::string& line) {
        Value answer;
        std::string error;
        EXPECT_TRUE(parseJson(driver_->handle(line), answer, &error)) << error;
        EXPECT_TRUE(answer.find("ok") && answer.find("ok")->asBool()) << line << " -> " << toJson(answer);
        return answer;
    }
    void step(int frames) { run(R"({"do":"step","frames":)" + std::to_string(frames) + "}"); }
    Value stats() { return run(R"({"do":"stats"})"); }

    /// Taps the control of that name that a finger can reach now, at the centre of its rectangle.
    void tap(const std::string& name) {
        const Value ui = run(R"({"do":"ui"})");
        for (const Value& control : ui.find("controls")->items()) {
            if (control.find("name")->asString() != name) continue;
            const Value& r = *control.find("rect");
            const std::string at = "[" + std::to_string(r[0].asFloat() + r[2].asFloat() / 2) + "," +
                                   std::to_string(r[1].asFloat() + r[3].asFloat() / 2) + "]";
            run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
            step(2);
            run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
            step(1);
            return;
        }
        ADD_FAILURE() << "no control '" << name << "' within reach: " << toJson(ui);
    }

private:
    testing::TempFolder data_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Driver> driver_;
    bool loaded_ = false;
};

TEST(MenuRoundTrip, AMapCardOpensItsMapAndHomeLeavesAPausedPlaygroundForAMenuAtFullSpeed) {
    DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Menu"})");
    game.step(30);

    game.tap("Tiny");
    EXPECT_EQ(game.stats().find("scene")->asString(), "Menu") << "the curtain closes first";
    game.step(40);
    ASSERT_EQ(game.stats().find("scene")->asString(), "Playground");
    const MapLoader* loader = game.engine().scene().findFirst<MapLoader>().get();
    ASSERT_TRUE(loader && loader->lastLoadedMap);
    EXPECT_EQ(loader->lastLoadedMap->name, "Tiny(Clone)");

    game.step(30);
    game.tap("Pause");
    game.step(70);  // the ease takes a second of real time
    EXPECT_EQ(game.stats().find("timeScale")->asFloat(), 0.0f);

    game.tap("Home");
    game.step(40);
    const Value menu = game.stats();
    ASSERT_EQ(menu.find("scene")->asString(), "Menu") << "a paused game still leaves";
    EXPECT_EQ(menu.find("timeScale")->asFloat(), 1.0f);
    const double before = menu.find("time")->asFloat();
    game.step(60);
    EXPECT_NEAR(game.stats().find("time")->asFloat() - before, 1.0, 0.02) << "game time runs in the menu";
}

}  // namespace
}  // namespace ka
