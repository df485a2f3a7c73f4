#include <cmath>

#include "tests/world/world_fixture.h"
#include "world/fluid_renderer.h"

namespace ka {
namespace {

using test::WorldTest;

struct FluidRendererTest : WorldTest {
    FluidRenderer& jar(float fullness) {
        Object& container = scene.create("Jar");
        container.setPosition(glm::vec3(5, 2, 0));
        Object& surface = scene.create("Surface");
        FluidRenderer& fluid = container.add<FluidRenderer>();
        fluid.liquidTransform = surface.ref();
        fluid.fullness = fullness;
        return fluid;
    }
    static float tilt(const FluidRenderer& f) {
        const float a = std::fmod(f.liquidTransform->angle() + 540.0f, 360.0f) - 180.0f;
        return a;  // -180 to 180, 0 level
    }
};

TEST_F(FluidRendererTest, TheSurfaceSitsByFullnessAndStaysLevelAtRest) {
    for (const float fullness : {0.0f, 0.5f, 1.0f}) {
        FluidRenderer& fluid = jar(fullness);
        steps(30);
        EXPECT_NEAR(fluid.liquidTransform->position().y, 2 + fullness * 0.7f - 0.09f, 1e-5f);
        EXPECT_NEAR(fluid.liquidTransform->position().x, 5, 1e-5f);
        EXPECT_NEAR(tilt(fluid), 0, 0.05f);  // a shiver of the fixed push, too small to see
    }
}

TEST_F(FluidRendererTest, ASidewaysJoltTiltsTheSurfaceAgainstItAndItSwingsBack) {
    FluidRenderer& fluid = jar(0.5f);
    steps(2);
    Object& container = fluid.object();
    container.setPosition(container.position() + glm::vec3(0.1f, 0, 0));  // a step to the right
    steps(1);
    // 0.1 units of sideways change in a step, times -15, with the push; then damped by 1 - 0.15 x 3 as the surface
    // tips past level.
    EXPECT_NEAR(fluid.sloshing(), (-0.03f - 1.5f) * 0.55f, 1e-4f);
    EXPECT_LT(tilt(fluid), 0);  // the liquid lags: its left side rises
    steps(1);                   // and the jar stops: the push the other way
    EXPECT_GT(fluid.sloshing(), 0);
    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        largest = std::max(largest, std::fabs(tilt(fluid)));
    }
    EXPECT_LT(largest, 10);             // it swings about level, never over
    EXPECT_NEAR(tilt(fluid), 0, 0.1f);  // and settles
}

}  // namespace
}  // namespace ka
