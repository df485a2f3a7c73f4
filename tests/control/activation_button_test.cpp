// The activation button of the playground, by touch: holding a machine slides it in, a second finger on it switches
// the held machine on without letting go, and letting go slides it away again.
#include <gtest/gtest.h>

#include <string>

#include "machines/thruster.h"
#include "support/driven_game.h"

namespace ka {
namespace {

std::string point(float x, float y) { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; }

std::string centreOf(const Value& control) {
    const Value& r = *control.find("rect");
    return point(r[0].asFloat() + r[2].asFloat() / 2, r[1].asFloat() + r[3].asFloat() / 2);
}

/// The control of that name when a finger can reach it on the screen now, else a null value.
Value reachable(testing::DrivenGame& game, const std::string& name) {
    for (const Value& c : game.controls())
        if (c.find("name")->asString() == name) return c;
    return Value();
}

void touch(testing::DrivenGame& game, int finger, const char* phase, const std::string& at) {
    game.run(R"({"do":"touch","finger":)" + std::to_string(finger) + R"(,"phase":")" + phase + R"(","at":)" + at + "}");
}

TEST(ActivationButton, HoldingAMachineOffersTheSwitchToASecondFinger) {
    testing::DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Playground"})");
    game.step(10);
    const int jet = int(game.run(R"({"do":"spawn","entry":"Thruster","at":[10,0.6]})").find("ids")->items()[0].asInt());
    game.step(60);
    for (int i = 0; i < 4 && reachable(game, "Close").find("rect"); ++i) {  // the first spawn's tutorial
        game.tap("Close");
        game.step(40);
    }
    EXPECT_FALSE(reachable(game, "Activate").find("rect")) << "nothing held, no switch";

    const Value object = game.run(R"({"do":"object","id":)" + std::to_string(jet) + "}");
    const Value& screen = *object.find("screen");
    const std::string at = point(screen[0].asFloat(), screen[1].asFloat());
    touch(game, 0, "down", at);
    game.step(40);
    const Value button = reachable(game, "Activate");
    ASSERT_TRUE(button.find("rect")) << "holding a machine slides the switch in";
    EXPECT_EQ(
        game.run(R"({"do":"get","id":)" + std::to_string(jet) + R"(,"component":"Thruster","field":"activationInput"})")
            .find("value")
            ->asFloat(),
        0);

    touch(game, 1, "down", centreOf(button));
    game.step(2);
    touch(game, 1, "up", centreOf(button));
    game.step(2);
    EXPECT_EQ(
        game.run(R"({"do":"get","id":)" + std::to_string(jet) + R"(,"component":"Thruster","field":"activationInput"})")
            .find("value")
            ->asFloat(),
        1)
        << "the held machine is switched on";

    touch(game, 0, "up", at);
    game.step(40);
    EXPECT_FALSE(reachable(game, "Activate").find("rect")) << "letting go slides it away";
}

}  // namespace
}  // namespace ka
