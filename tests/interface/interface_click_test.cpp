// The interface's click: every button a finger reaches in the menu and in the playground sounds it once per tap,
// through the one interface source on the interface's mixer group.
#include <gtest/gtest.h>

#include <string>

#include "interface/small_widgets.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "support/driven_game.h"
#include "world/global_setting.h"

namespace ka {
namespace {

std::string pathOf(const Object& o) {
    std::string path = o.name;
    for (Ref<Object> p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

void expectEveryButtonClicks(testing::DrivenGame& game) {
    for (const Ref<Button>& button : game.engine().scene().findAll<Button>())
        EXPECT_TRUE(button->object().get<UIButtonSound>()) << pathOf(button->object()) << " is a silent button";
}

TEST(InterfaceClick, EveryButtonOfTheMenuAndThePlaygroundClicksOncePerTap) {
    testing::DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Menu"})");
    game.step(10);
    expectEveryButtonClicks(game);

    game.run(R"({"do":"scene","name":"Playground"})");
    game.step(10);
    expectEveryButtonClicks(game);
    const Ref<AudioSource> click = GlobalSetting::UISoundSource;
    ASSERT_TRUE(click && click->clip);
    ASSERT_TRUE(click->mixerGroup);
    EXPECT_EQ(click->mixerGroup->name, "UI");
    EXPECT_TRUE(click->playing().empty()) << "nothing clicks before a tap";

    game.tap("Pause");
    EXPECT_EQ(click->playing().size(), 1u);
    game.step(30);
    game.tap("Pause");
    EXPECT_GE(click->playing().size(), 1u);
    game.step(30);
    EXPECT_TRUE(click->playing().empty()) << "a click is short";
}

}  // namespace
}  // namespace ka
