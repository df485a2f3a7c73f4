/*
 * Checks how Properties shrinks box and polygon colliders by a fixed margin in world units, and
 * how copying and automatic mass deal with the shrunken sizes. Colliders are stored in local
 * units, so the margin is divided by the scale: a box side loses 0.0191855 at scale 1 and half of
 * that at scale 2. The first frame does the fitting, so scales are set before it and sizes read
 * after it.
 */
#include "tests/world/world_fixture.h"

namespace ka {
namespace {

using test::WorldTest;

struct InsetCase {
    const char* what;
    glm::vec3 scale;
    glm::vec2 authored;
    glm::vec2 expectedLocal;
};

TEST_F(WorldTest, BoxesStayInsetByTheMarginInWorldUnitsAtAnyScale) {
    // In the uneven case x loses 0.0191855 / 2 and ends at 0.99040725, while y loses 0.0191855 /
    // 0.5 = 0.038371 and ends at 0.961629. A side keeps at least 0.003 in the world: 0.02 less the
    // margin would leave 0.0008, so 0.003 is used, which is 0.0015 local at scale 2. A mirrored
    // scale counts without its sign.
    const InsetCase cases[] = {
        {"scale 1", {1, 1, 1}, {1, 1}, {0.9808145f, 0.9808145f}},
        {"scale 2", {2, 2, 1}, {1, 1}, {0.99040725f, 0.99040725f}},
        {"uneven scale", {2, 0.5f, 1}, {1, 1}, {0.99040725f, 0.961629f}},
        {"thin side clamped, not negative", {1, 1, 1}, {0.02f, 1}, {0.003f, 0.9808145f}},
        {"thin side at scale 2", {2, 2, 1}, {0.01f, 1}, {0.0015f, 0.99040725f}},
        {"mirrored", {-1, 1, 1}, {1, 1}, {0.9808145f, 0.9808145f}},
        {"mirrored both ways", {-2, -2, 1}, {1, 1}, {0.99040725f, 0.99040725f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object& t = boxTemplate("Box", c.authored);
        Object& o = scene.instantiate(t, glm::vec3(0, 10, 0), 0);
        o.setLocalScale(c.scale);
        frames(1);  // the first frame fits every object nobody fitted before
        frames(1);  // and fitting again gives the same sizes
        const glm::vec2 size = o.get<BoxCollider>()->size();
        EXPECT_NEAR(size.x, c.expectedLocal.x, 1e-6f);
        EXPECT_NEAR(size.y, c.expectedLocal.y, 1e-6f);
        o.destroy();
    }
}

TEST_F(WorldTest, PolygonPointsMoveTowardTheOriginAndCirclesAndCapsulesKeepTheirSize) {
    Object& t = scene.createTemplate("Mixed");
    t.add<RigidBody>();
    t.add<PolygonCollider>().setPaths({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
    t.add<CircleCollider>().setRadius(0.4f);
    t.add<CapsuleCollider>().setSize({0.3f, 0.9f});
    t.add<Properties>();
    Object& o = scene.instantiate(t, glm::vec3(0, 10, 0), 0);
    o.setLocalScale({2, 2, 1});
    frames(1);
    // Each corner moves along its diagonal by the margin in world units: 0.0191855 / 2 local, split over x and y.
    const auto& points = o.get<PolygonCollider>()->points();
    ASSERT_EQ(points.size(), 4u);
    // 0.0191855 / 2 x 0.7071 = 0.006783, taken off 0.5.
    EXPECT_NEAR(points[2].x, 0.49321695f, 1e-6f);
    EXPECT_NEAR(points[2].y, 0.49321695f, 1e-6f);
    EXPECT_NEAR(points[0].x, -0.49321695f, 1e-6f);
    EXPECT_FLOAT_EQ(o.get<CircleCollider>()->radius(), 0.4f);
    EXPECT_FLOAT_EQ(o.get<CapsuleCollider>()->size().x, 0.3f);
    EXPECT_FLOAT_EQ(o.get<CapsuleCollider>()->size().y, 0.9f);
}

TEST_F(WorldTest, APastedCopyIsUnInsetAndInsetAgainToTheSameWorldSize) {
    Object& source = spawn(boxTemplate("Box", {1, 1}), {0, 10}, {2, 2, 1});
    frames(1);
    const glm::vec2 sourceSize = source.get<BoxCollider>()->size();
    ASSERT_NEAR(sourceSize.x, 0.99040725f, 1e-6f);

    Object& copy = scene.instantiate(source, glm::vec3(5, 10, 0), 0);
    auto properties = copy.get<Properties>();
    // The order matters: the copy arrives at 0.99040725, this step adds the margin back to reach
    // 1, and ResizeColliders takes it off once more.
    properties->SetOriginalColliderSize();
    properties->ResizeColliders();
    // Frames after the explicit fit show that they do not take the margin off again.
    frames(2);
    EXPECT_NEAR(copy.get<BoxCollider>()->size().x, 0.99040725f, 1e-6f);
    EXPECT_NEAR(copy.get<BoxCollider>()->size().y, 0.99040725f, 1e-6f);

    // Without the un-inset step the copy takes its inset sizes as authored and loses the margin a second time.
    Object& careless = scene.instantiate(source, glm::vec3(-5, 10, 0), 0);
    frames(1);
    EXPECT_NEAR(careless.get<BoxCollider>()->size().x, 0.9808145f, 1e-6f);
}

TEST_F(WorldTest, AutoMassAddsTheMarginBackAndUsesTheDensityOfTheMaterialCode) {
    struct Case {
        const char* material;
        float expected;
    } cases[] = {{"8A Metal", 31.2f}, {nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material ? c.material : "no material");
        Object& t = boxTemplate("Block", {1, 1}, c.material);
        t.add<AutoMass>();
        Object& o = spawn(t, {0, 10});
        frames(1);
        // Makes sure the collider is already shrunk: its bare area of 0.962 would give a mass near
        // 30.0, so 31.2 shows that the full 1 x 1 was weighed.
        ASSERT_NEAR(o.get<BoxCollider>()->size().x, 0.9808145f, 1e-6f);
        EXPECT_NEAR(o.get<RigidBody>()->mass(), c.expected, 1e-4f);
        o.destroy();
    }
}

}  // namespace
}  // namespace ka
