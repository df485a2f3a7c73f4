// The point preview by touch: while a finger holds something, the point camera follows the finger and draws into the
// picture that the preview above the finger shows; letting go puts both away.
#include <gtest/gtest.h>

#include <string>

#include "control/point_preview.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "support/driven_game.h"

namespace ka {
namespace {

TEST(PointPreview, TheCameraUnderTheHoldingFingerDrawsIntoThePreviewsPicture) {
    testing::DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Playground"})");
    game.step(10);
    // Spawning answers with a list of ids, of which the first names the crate. The 60 steps after
    // it give the crate time to come to rest before its screen position is read.
    const int crate = int(game.run(R"({"do":"spawn","entry":"Crate","at":[10,0.4]})").find("ids")->items()[0].asInt());
    game.step(60);

    Scene& scene = game.engine().scene();
    const Ref<PointPreviewPicture> picture = scene.findFirst<PointPreviewPicture>();
    ASSERT_FALSE(picture) << "the preview is hidden while nothing is held";

    const Value object = game.run(R"({"do":"object","id":)" + std::to_string(crate) + "}");
    const Value& screen = *object.find("screen");
    // The finger lands 20 pixels to the right of the crate's centre, so a camera that followed the
    // crate instead of the finger would end up off to the left. The same text serves the down,
    // move and up commands.
    const std::string at =
        "[" + std::to_string(screen[0].asFloat() + 20) + "," + std::to_string(screen[1].asFloat()) + "]";
    game.run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
    game.step(3);
    game.run(R"({"do":"touch","finger":0,"phase":"move","at":)" + at + "}");
    game.step(5);

    const Ref<PointPreviewPicture> shown = scene.findFirst<PointPreviewPicture>();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->pointCamera && shown->pointCamera->isActiveAndEnabled()) << "the camera follows the finger";
    ASSERT_TRUE(shown->view && shown->view->sprite);
    EXPECT_EQ(shown->pointCamera->targetTexture, shown->view->sprite->texture) << "it draws what the preview shows";
    EXPECT_EQ(shown->pointCamera->pixelSize(), glm::ivec2(shown->pictureSize));
    // The expected point is worked out with the main camera as it stands now, after the steps,
    // because that is the view under which the finger was last followed.
    const glm::vec2 under = Camera::main()->screenToWorld({screen[0].asFloat() + 20, screen[1].asFloat()});
    EXPECT_NEAR(shown->pointCamera->object().position2().x, under.x, 0.05f);
    EXPECT_NEAR(shown->pointCamera->object().position2().y, under.y, 0.05f);

    // The camera is kept by its own reference because the picture can no longer be found after
    // release. It is read once more then, so it must still exist, merely switched off.
    const Ref<Camera> camera = shown->pointCamera;
    game.run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
    game.step(3);
    EXPECT_FALSE(camera->isActiveAndEnabled()) << "letting go stops the drawing";
    EXPECT_FALSE(scene.findFirst<PointPreviewPicture>());
}

}  // namespace
}  // namespace ka
