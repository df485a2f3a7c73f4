/*
 * Drops crates made from the shared template into a simulated world and compares their mass and
 * resting place with figures worked out from the crate's side. crateSide therefore has to match
 * the template's box. The tests let a set number of frames pass and measure only at the end.
 */
#include <cmath>

#include "tests/world/world_fixture.h"

namespace ka {
namespace {

using test::WorldTest;

constexpr float crateSide = 0.6f;
constexpr float halfPixel = 0.01f;  // world units

TEST_F(WorldTest, ACrateWeighsItsWoodenArea) {
    Object& crate = spawn(crateTemplate(), {0, 5});
    frames(1);
    // The box covers 0.6 x 0.6 = 0.36 square units, so 4.608 stands for 12.8 of mass per square
    // unit.
    EXPECT_NEAR(crate.get<RigidBody>()->mass(), 4.608f, 1e-4f);
}

TEST_F(WorldTest, ACrateRestsOnTheFloorWithoutAVisibleGapAtAnyScale) {
    floor(0);
    Object& t = crateTemplate();
    for (float scale : {0.3f, 1.0f, -1.0f, 10.0f}) {
        SCOPED_TRACE(scale);
        const float half = crateSide / 2 * std::fabs(scale);
        Object& crate = spawn(t, {0, half + 0.05f}, {scale, std::fabs(scale), 1});
        frames(120);
        EXPECT_NEAR(crate.angle(), 0, 0.1f);
        const float drawnBottom = crate.position().y - half;
        EXPECT_LT(std::fabs(drawnBottom), halfPixel) << "drawn bottom at " << drawnBottom;
        EXPECT_NEAR(crate.get<RigidBody>()->mass(), 4.608f * scale * scale, 1e-3f * scale * scale);
        // Gone before the next round, which drops its crate at the same x.
        crate.destroy();
        frames(1);
    }
}

TEST_F(WorldTest, AStackOfTenCratesStandsForAMinute) {
    floor(0);
    Object& t = crateTemplate();
    std::vector<Ref<Object>> stack;
    for (int i = 0; i < 10; ++i) stack.push_back(spawn(t, {0, crateSide / 2 + crateSide * float(i)}).ref());
    frames(60 * 60);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(stack[i]->position().x, 0, 0.05f);
        EXPECT_NEAR(stack[i]->position().y, crateSide / 2 + crateSide * float(i), 0.05f);
    }
}

}  // namespace
}  // namespace ka
