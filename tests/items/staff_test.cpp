// The frost staff as the content makes it: struck hard against a block it bursts with frost and freezes what lies
// within two units of it, itself excepted; a strike of exactly 8 units a second does nothing.
#include "items/melee/staff.h"
#include "items/melee_fixture.h"

namespace ka::test {
namespace {

using Staves = MeleeTest;

TEST_F(Staves, AHardStrikeFreezesEverythingWithinTwoUnitsAndAStrikeOfEightDoesNothing) {
    Object& block = spawn("Metal Block", {31, 3});
    Object& near = spawn("Plank", {30, 4.2f});
    Object& far = spawn("Plank", {30, 6});
    Object& staff = spawn("Frost Staff", {29.6f, 3}, 0);
    frames(1);
    auto temperatureOf = [](const Object& o) { return o.get<Properties>()->temperature; };
    const float before = temperatureOf(near);

    Contact gentle;
    gentle.relativeVelocity = {8, 0};
    gentle.otherObject = block.ref();
    staff.get<Staff>()->contactBegin(gentle);
    EXPECT_EQ(temperatureOf(near), before);
    EXPECT_FALSE(scene.findByName("Frost Burst(Clone)"));

    staff.get<RigidBody>()->setVelocity({12, 0});
    frames(3);
    EXPECT_TRUE(scene.findByName("Frost Burst(Clone)"));
    EXPECT_LT(temperatureOf(block), -100);
    EXPECT_LT(temperatureOf(near), -100);
    EXPECT_GT(temperatureOf(far), -1);
    EXPECT_GT(temperatureOf(staff), -1);
    noFaults();
}

}  // namespace
}  // namespace ka::test
