// A backdrop layer drifts along x by its share of the main camera's movement, and keeps its height and depth.
#include <gtest/gtest.h>

#include "game/register.h"
#include "interface/paralax.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace ka {
namespace {

TEST(Paralax, MovesByItsShareOfTheCamerasMovementAlongXOnly) {
    registerAllComponents(componentTypes());
    const struct {
        float effect;
        float expectedX;  // after the camera went from x = 4 to 7 and then to 6
    } cases[] = {{-1, 12}, {-0.5f, 11}, {0, 10}, {0.25f, 9.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        Scene scene;
        Object& eye = scene.create("Main Camera");
        eye.tag = "MainCamera";
        eye.add<Camera>();
        eye.setPosition(glm::vec3(4, 1, -10));
        Object& layer = scene.create("Hills");
        layer.setPosition(glm::vec3(10, 3, 5));
        layer.add<Paralax>().paralaxEffect = c.effect;
        scene.frame(1.0f / 60);
        eye.setPosition(glm::vec3(7, 9, -10));
        scene.frame(1.0f / 60);
        eye.setPosition(glm::vec3(6, 2, -10));
        scene.frame(1.0f / 60);
        EXPECT_FLOAT_EQ(layer.position().x, c.expectedX);
        EXPECT_EQ(layer.position().y, 3);
        EXPECT_EQ(layer.position().z, 5);
    }
}

}  // namespace
}  // namespace ka
