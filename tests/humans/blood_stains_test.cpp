#include "humans/blood_stains.h"

#include "support/human_stand_in.h"
#include "tests/world/decal_fixture.h"

namespace ka {
namespace {

struct BloodStainsTest : test::DecalTest {
    static void SetUpTestSuite() {
        DecalTest::SetUpTestSuite();
        testing::registerHumanStandIn();
    }

    /// Drops falling from above onto `target`, each let out 0.2 s after the one before.
    void drip(Object& target) {
        target.add<BoxCollider>().setSize({20, 20});
        Object& wound = scene.create("Bleeding");
        wound.setPosition(glm::vec3(32, 45, 0));
        wound.setAngle(180);  // pointing down
        ParticleSystem& drops = wound.add<ParticleSystem>();
        drops.simulationSpace = SimulationSpace::World;
        drops.angle = 0;
        drops.radius = 8;  // spread, so that no stain replaces the one before
        drops.rateOverTime = 5;
        drops.startSpeed = FloatRange{20};
        drops.startLifetime = FloatRange{3};
        drops.collision = true;
        drops.lifetimeLoss = 1;
        drops.startColor.min = drops.startColor.max = {0.5f, 0, 0.4f, 1};
        wound.add<BloodStains>().interval = 0.5f;
        frames(150);  // the first drop lands after 0.75 s; nine more follow
    }

    static int stains(const Object& o) {
        int n = 0;
        for (const auto& c : o.children())
            if (c->hasTag(DecalManager::decalTag) && !c->dying()) ++n;
        return n;
    }
};

TEST_F(BloodStainsTest, DropsStainWhatTheyLandOnButNotBodies) {
    Object& crate = paintable({32, 20});
    drip(crate);
    EXPECT_GE(stains(crate), 3);
    EXPECT_LE(stains(crate), 4);  // one stain a half second, however many drops land
}

TEST_F(BloodStainsTest, BodyPartsShowTheirWoundsInTheirOwnPicture) {
    Object& arm = paintable({32, 20});
    arm.tag = "Ragdoll";
    drip(arm);
    EXPECT_EQ(stains(arm), 0);
}

}  // namespace
}  // namespace ka
