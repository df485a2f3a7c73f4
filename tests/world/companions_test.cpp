/*
 * Tests small helper components on objects built in code, either by calling them directly or by
 * letting frames and physics steps run them. Removal shows in two stages: flags on the object
 * change at once, and references turn null when the scene carries the destruction out. Tests that
 * look past that point therefore hold a Ref taken beforehand.
 */
#include "tests/world/world_fixture.h"
#include "world/bound_scaler.h"
#include "world/custom_mass_center.h"
#include "world/remove_with_no_children.h"
#include "world/rigid_body_data.h"
#include "world/self_destroy_on_enable.h"

namespace ka {
namespace {

using test::WorldTest;

TEST_F(WorldTest, SelfDestroyFreesTheChildrenUnlessTheyMustGoToo) {
    for (bool mustBeDestroyed : {false, true}) {
        SCOPED_TRACE(mustBeDestroyed ? "must be destroyed" : "children freed");
        Object& container = scene.create("Container");
        Object& first = scene.create("First", container.ref());
        Object& second = scene.create("Second", container.ref());
        Object& helper = scene.create("Helper");
        auto& releaser = container.add<SelfDestroyOnEnable>();
        releaser.removeObjects = {helper.ref()};
        releaser.mustBeDestroyed = mustBeDestroyed;

        releaser.SelfDestroy();
        EXPECT_TRUE(container.destroyed());
        EXPECT_TRUE(helper.destroyed());
        // Still before the flush, so the children can be read directly whichever way the round
        // went.
        EXPECT_EQ(first.dying(), mustBeDestroyed);
        EXPECT_EQ(second.dying(), mustBeDestroyed);
        if (!mustBeDestroyed) {
            EXPECT_FALSE(first.parent());
            EXPECT_FALSE(second.parent());
            EXPECT_LT(first.siblingIndex(), second.siblingIndex()) << "children keep their order";
        }
        // Taken before the flush, after which `first` may no longer name a living object.
        const Ref<Object> kept = first.ref();
        scene.flushDestruction();
        EXPECT_EQ(bool(kept), !mustBeDestroyed);
    }
}

TEST_F(WorldTest, AHolderGoesOnceNoObjectStateIsLeftInIt) {
    Object& holder = scene.create("Holder");
    holder.add<RemoveWithNoChildren>();
    Object& item = scene.instantiate(boxTemplate("Box", {1, 1}), holder.ref());
    frames(2);
    EXPECT_FALSE(holder.destroyed());
    const Ref<Object> held = holder.ref();
    // The item stays a child of the holder, so a plain count of children would keep the holder
    // alive.
    item.setActive(false);  // only active descendants count
    frames(1);
    EXPECT_FALSE(held) << "removed at the end of the frame";
}

TEST_F(WorldTest, ACustomCentreOfMassIsSetAtStartAndBodyDataRemembersTheBody) {
    Object& t = scene.createTemplate("Hammer");
    t.add<RigidBody>().setMass(3);
    t.add<BoxCollider>().setSize({0.2f, 1});
    // The checks below read x and y only; the 7 is a third component that must not disturb them.
    t.add<CustomMassCenter>().mass = {0.1f, 0.4f, 7};
    Object& hammer = scene.instantiate(t);
    steps(1);  // the body reads its centre back from the engine, which takes the change at the next step
    EXPECT_FLOAT_EQ(hammer.get<RigidBody>()->centerOfMass().x, 0.1f);
    EXPECT_FLOAT_EQ(hammer.get<RigidBody>()->centerOfMass().y, 0.4f);

    // Added after the step, so that Remember() finds the custom centre already on the body.
    auto& data = hammer.add<RigidBodyData>();
    data.Remember();
    EXPECT_FLOAT_EQ(data.mass, 3);
    EXPECT_FLOAT_EQ(data.centreOfMass.y, 0.4f);
}

TEST_F(WorldTest, BoundScalerShrinksBoxesOnceBySignedScale) {
    // The expected sizes fit a cut of 0.01 divided by the scale: at scale 2 that is 0.005, so 1
    // becomes 0.995. A size of 0.005 at scale 1 would fall below zero and ends at 0.003 instead.
    struct Case {
        glm::vec3 scale;
        glm::vec2 authored;
        glm::vec2 expected;
    } cases[] = {
        {{2, 2, 1}, {1, 1}, {0.995f, 0.995f}},
        {{1, 1, 1}, {0.005f, 1}, {0.003f, 0.99f}},
        {{-1, 1, 1}, {1, 1}, {1, 0.99f}},  // a mirrored axis is not shrunk
    };
    for (const auto& c : cases) {
        Object& t = scene.createTemplate("Bound");
        t.add<BoxCollider>().setSize(c.authored);
        t.add<BoundScaler>();
        t.setLocalScale(c.scale);
        Object& bound = scene.instantiate(t);
        // The second frame would expose a repeated shrink, which would take 0.99 down to 0.98.
        frames(2);
        EXPECT_NEAR(bound.get<BoxCollider>()->size().x, c.expected.x, 1e-6f);
        EXPECT_NEAR(bound.get<BoxCollider>()->size().y, c.expected.y, 1e-6f);
    }
}

}  // namespace
}  // namespace ka
