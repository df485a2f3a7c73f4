// The menu and the playground's interface frame on the screens players have, from 4:3 to 21:9: every control a
// finger can reach is on the screen, clear of every other, and at least 44 pixels of a 720-pixel-high screen.
#include <gtest/gtest.h>

#include "support/driven_game.h"

namespace ka {
namespace {

struct Box {
    float x, y, w, h;
};

Box boxOf(const Value& control) {
    const Value& r = *control.find("rect");
    return {r[0].asFloat(), r[1].asFloat(), r[2].asFloat(), r[3].asFloat()};
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Checks the controls in reach now; `expected` of them at least.
void checkControls(testing::DrivenGame& game, glm::ivec2 screen, size_t expected) {
    constexpr float smallestTarget = 44;  // pixels at a height of 720
    const float least = smallestTarget * float(screen.y) / 720.0f - 0.5f;
    const std::vector<Value> controls = game.controls();
    EXPECT_GE(controls.size(), expected);
    for (size_t i = 0; i < controls.size(); ++i) {
        const std::string name = controls[i].find("name")->asString();
        const Box a = boxOf(controls[i]);
        EXPECT_GE(a.w, least) << name;
        EXPECT_GE(a.h, least) << name;
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= float(screen.x) && a.y + a.h <= float(screen.y))
            << name << " leaves the screen";
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(a, boxOf(controls[j]))) << name << " and " << controls[j].find("name")->asString();
    }
}

TEST(InterfaceLayout, MenuAndPlaygroundControlsFitEveryScreenFromFourByThreeToTwentyOneByNine) {
    const glm::ivec2 screens[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2520, 1080}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        testing::DrivenGame game(screen);
        ASSERT_TRUE(game.loaded());

        game.run(R"({"do":"scene","name":"Menu"})");
        game.step(30);
        checkControls(game, screen, 9);  // seven map cards, exit and settings

        game.run(R"({"do":"scene","name":"Playground"})");
        game.step(30);
        checkControls(game, screen, 9);  // the time menu, the tools, home and settings
        game.tap("Clear");
        game.step(30);
        checkControls(game, screen, 14);  // and the five clears
    }
}

}  // namespace
}  // namespace ka
