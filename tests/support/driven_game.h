#pragma once
// The whole game under the driver's protocol, without a window, for tests that play it as a player would: commands
// in, parsed answers out, fingers on the controls the interface offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/scenes_transition_variables.h"
#include "game/register.h"
#include "platform/host/engine.h"
#include "support/headless_engine.h"
#include "support/temp_folder.h"
#include "tools/driver/protocol.h"
#include "world/global_setting.h"

namespace ka::testing {

/// The game under the driver's protocol, without a window: commands in, parsed answers out.
class DrivenGame {
public:
    explicit DrivenGame(glm::ivec2 screen = {1280, 720}) {
        registerAllComponents(componentTypes());
        EngineOptions options = headlessOptions(data_);
        options.width = screen.x;
        options.height = screen.y;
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

    /// The controls a finger can reach now: name, kind, text and screen rectangle.
    std::vector<Value> controls() { return run(R"({"do":"ui"})").find("controls")->items(); }
    /// The reachable control of that name; a null value, and a failure, when there is none.
    Value control(const std::string& name) {
        for (const Value& c : controls())
            if (c.find("name")->asString() == name) return c;
        ADD_FAILURE() << "no control '" << name << "' within reach";
        return Value();
    }
    /// Taps the control of that name at the centre of its rectangle.
    void tap(const std::string& name) {
        const Value c = control(name);
        if (!c.find("rect")) return;
        const Value& r = *c.find("rect");
        const std::string at = "[" + std::to_string(r[0].asFloat() + r[2].asFloat() / 2) + "," +
                               std::to_string(r[1].asFloat() + r[3].asFloat() / 2) + "]";
        run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
        step(2);
        run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
        step(1);
    }

private:
    TempFolder data_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Driver> driver_;
    bool loaded_ = false;
};

}  // namespace ka::testing
