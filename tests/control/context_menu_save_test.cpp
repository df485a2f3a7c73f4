// The save dialog opened from an object's menu saves through that menu, so the two live and go together: the menu
// stays while the dialog is up, wherever the camera goes, and a menu that closes takes its dialog with it.
#include <gtest/gtest.h>

#include "control/context_menu.h"
#include "control/save_dialog.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "support/driven_game.h"

namespace ka {
namespace {

struct MenuSave : ::testing::Test {
    MenuSave() {
        logKey = logger().subscribe([this](const LogLine& l) {
            if (l.level >= LogLevel::Error) errors.push_back(l.text);
        });
        game.run(R"({"do":"scene","name":"Playground","map":"Flatgrass"})");
        game.step(30);
        crate = game.run(R"({"do":"spawn","entry":"Crate","at":[10,4]})").find("ids")->items().at(0).asInt();
        game.step(60);
        const Value screen = *game.run(R"({"do":"object","id":)" + std::to_string(crate) + "}").find("screen");
        const std::string at =
            "[" + std::to_string(screen[0].asFloat()) + "," + std::to_string(screen[1].asFloat()) + "]";
        game.run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
        game.step(30);
        game.run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
        game.step(20);
        for (const auto& m : game.engine().scene().findAll<ContextMenu>()) menu = m;
    }
    ~MenuSave() override { logger().unsubscribe(logKey); }

    Object* camera() { return game.engine().scene().findByName("Main Camera").get(); }

    testing::DrivenGame game;
    int64_t crate = 0;
    Ref<ContextMenu> menu;
    std::vector<std::string> errors;
    int logKey = 0;
};

TEST_F(MenuSave, TheMenuStaysWhileItsDialogIsUpAndAClosingMenuTakesTheDialogAlong) {
    ASSERT_TRUE(menu) << "a resting finger opened the crate's menu";
    menu->SaveContext();
    game.step(5);
    Object* dialog = menu->saveWindow();
    ASSERT_TRUE(dialog);

    // Two fingers through the dimmed screen, or a followed object, move the camera: the player is still typing.
    ASSERT_TRUE(camera());
    camera()->setPosition(camera()->position2() + glm::vec2(3, 1));
    game.step(30);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isClosing);
    EXPECT_EQ(menu->saveWindow(), dialog);

    // Opening it again replaces the dialog instead of leaving one behind that saves through nothing.
    menu->SaveContext();
    game.step(2);
    EXPECT_NE(menu->saveWindow(), nullptr);
    EXPECT_EQ(game.engine().scene().findAll<SaveDialog>().size(), 1u);

    // The crate goes: the menu closes, and its dialog with it, so no Save button is left that reaches nothing.
    game.engine().scene().findById(uint64_t(crate))->destroy();
    game.step(60);
    EXPECT_TRUE(game.engine().scene().findAll<SaveDialog>().empty());
    EXPECT_TRUE(game.engine().scene().findAll<ContextMenu>().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuSave, AClosingMenuOpensNoDialogAndAMenuThatGoesTakesItsDialogAlong) {
    ASSERT_TRUE(menu);
    menu->Close();
    menu->SaveContext();
    game.step(2);
    EXPECT_TRUE(game.engine().scene().findAll<SaveDialog>().empty()) << "a dialog of a closing menu";

    game.step(60);  // the menu is gone; one opened on the crate again is destroyed while its dialog is up
    const Value screen = *game.run(R"({"do":"object","id":)" + std::to_string(crate) + "}").find("screen");
    const std::string at = "[" + std::to_string(screen[0].asFloat()) + "," + std::to_string(screen[1].asFloat()) + "]";
    game.run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
    game.step(30);
    game.run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
    game.step(20);
    Ref<ContextMenu> again;
    for (const auto& m : game.engine().scene().findAll<ContextMenu>()) again = m;
    ASSERT_TRUE(again);
    again->SaveContext();
    game.step(2);
    ASSERT_EQ(game.engine().scene().findAll<SaveDialog>().size(), 1u);
    again->object().destroy();
    game.step(2);
    EXPECT_TRUE(game.engine().scene().findAll<SaveDialog>().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace ka
