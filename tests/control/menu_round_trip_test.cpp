// The way through the game's scenes by touch, as a player takes it: from the menu's map card into the playground
// on that map, pausing there, and back to the menu, which must run at full speed again.
#include <gtest/gtest.h>

#include "control/map_loader.h"
#include "support/driven_game.h"

namespace ka {
namespace {

TEST(MenuRoundTrip, AMapCardOpensItsMapAndHomeLeavesAPausedPlaygroundForAMenuAtFullSpeed) {
    testing::DrivenGame game;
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
    EXPECT_EQ(game.control("Pause").find("text")->asString(), "play_arrow") << "the time menu shows the way back";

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
