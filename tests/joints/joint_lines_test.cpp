// The shapes the joint lines draw and the joint tool's grid, as numbers.
#include <gtest/gtest.h>

#include "joints/constraint_controller.h"
#include "joints/constraint_lines.h"

namespace ka {
namespace {

// The sag is one side of a right triangle with the rest length as its long side and the span as
// its base: rest 5 over span 3 gives sqrt(25 - 9) = 4. Once the span reaches or passes the rest
// length, as with 2 over 3, the sag is 0.
TEST(JointLines, ARopeSagsAsFarAsItsLengthAllowsAndHangsStraightWhenStretched) {
    struct Case {
        float rest, span, sag;
    } cases[] = {{5, 3, 4}, {1, 1, 0}, {2, 3, 0}, {0.5f, 0, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RopeRender::sag(c.rest, c.span), c.sag) << c.rest << " over " << c.span;
}

// Twelve steps make thirteen points, so index 6 is the middle, where a quadratic curve gives the
// sag point half the weight: 0.5 * -2 = -1.
TEST(JointLines, ARopeCurveRunsFromEndToEndThroughAllItsPoints) {
    const auto points = RopeRender::curve({0, 0, 0}, {1, -2, 0}, {2, 0, 0}, 12);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points.front(), glm::vec2(0, 0));
    EXPECT_EQ(points.back(), glm::vec2(2, 0));
    EXPECT_FLOAT_EQ(points[6].x, 1);
    EXPECT_FLOAT_EQ(points[6].y, -1) << "the lowest point lies halfway down to the sag point";
}

TEST(JointLines, ASpringKeepsItsTurnsAsItStretches) {
    const auto rest = FixedSpringRender::coil({0, 0}, {1, 0}, 8, 0.1f);
    const auto pulled = FixedSpringRender::coil({0, 0}, {3, 0}, 8, 0.1f);
    EXPECT_EQ(rest.size(), pulled.size());
    EXPECT_EQ(rest.front(), glm::vec2(0, 0));
    EXPECT_EQ(pulled.back(), glm::vec2(3, 0));
    float widest = 0;
    for (const auto& p : pulled) widest = std::max(widest, std::abs(p.y));
    EXPECT_FLOAT_EQ(widest, 0.1f) << "the coil keeps its width";
}

// snapScale multiplies before the rounding and divides after it: at 0.1, 14.9 becomes 1.49, rounds
// to 1 and comes back as 10, while -25 becomes -2.5, goes to the even -2 and comes back as -20.
TEST(JointLines, SnappingGoesToTheGridWithHalvesToEven) {
    ConstraintController tool;
    tool.snapScale = 0.1f;
    EXPECT_EQ(tool.Snap(glm::vec2(14.9f, -25)), glm::vec2(10, -20));
    EXPECT_EQ(tool.Snap(glm::vec2(15, 35)), glm::vec2(20, 40));
    tool.snapScale = 1;
    EXPECT_EQ(tool.Snap(glm::vec3(2.5f, 3.5f, -2.5f)), glm::vec3(2, 4, -2));
    tool.snapScale = 10;
    EXPECT_NEAR(tool.Snap(glm::vec2(0.234f, -0.26f)).x, 0.2f, 1e-6f);
    EXPECT_NEAR(tool.Snap(glm::vec2(0.234f, -0.26f)).y, -0.3f, 1e-6f);
}

}  // namespace
}  // namespace ka
