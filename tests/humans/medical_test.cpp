// Bandages and splints: laid on a body part they become its child, stop meeting the human, treat the part and give
// it 10 health and the head 100 integrity; a splint takes only a part with a bone and leaves the limb's collider as
// it was.
#include <gtest/gtest.h>

#include "humans/human_fixture.h"
#include "humans/medical_item.h"
#include "platform/particles/particle_system.h"

namespace ka::test {
namespace {

struct MedicalTest : HumanTest {
    static constexpr int bandageId = 28, splintId = 29;
    static constexpr glm::ivec2 bandagePicture{16, 14}, splintPicture{6, 18};

    template <class T>
    T& loose(const char* name, glm::vec2 at, glm::ivec2 pictureSize, glm::vec2 box, int id) {
        Object& o = scene.create(name);
        o.setPosition(glm::vec3(at, 0));
        o.add<RigidBody>().setMass(0.2f);
        o.add<BoxCollider>().setSize(box);
        o.add<SpriteRenderer>().sprite = picture(pictureSize);
        o.add<Properties>().objectId = id;
        return o.add<T>();
    }
    Bandage& bandage(glm::vec2 at) {
        Bandage& b = loose<Bandage>("Bandage", at, bandagePicture, {0.1f, 0.08f}, bandageId);
        b.bandageTiles = picture({4, 4});
        return b;
    }
    Splint& splint(glm::vec2 at) { return loose<Splint>("Splint", at, splintPicture, {0.1f, 0.1f}, splintId); }

    /// The human with its back limbs stepped aside, so that an item laid on a front limb meets that limb alone.
    Object& steppedHuman() {
        Object& man = human();
        for (const char* limb : {"UpperLegBack", "UpperArmBack"})
            part(man, limb).setPosition(part(man, limb).position2() + glm::vec2(2, 0));
        return man;
    }
};

TEST_F(MedicalTest, ABandageOnABleedingPartStopsItsBleedingAndRaisesItsHealthFrom95To105) {
    Object& man = steppedHuman();
    HumanController& shin = controller(man, "LowerLegFront");
    shin.health = 95;
    shin.woundCount = 2;
    Object& wound = scene.create("Wound", shin.objectRef());
    wound.tag = "Particle";
    ParticleSystem& blood = wound.add<ParticleSystem>();
    const float touchedAt = 0.1f;  // above the shin's centre, in its local space
    Bandage& b = bandage(shin.object().transformPoint({0, touchedAt}));
    frames(1);

    ASSERT_TRUE(b.weared);
    EXPECT_EQ(b.object().parentPtr(), &shin.object());
    EXPECT_EQ(b.connectedHumanController.get(), &shin);
    EXPECT_FLOAT_EQ(shin.health, 105);
    EXPECT_FLOAT_EQ(shin.headScript->integrity, Head::fullIntegrity + 100);
    EXPECT_EQ(shin.woundCount, 0);
    EXPECT_FALSE(blood.isEmitting());
    EXPECT_EQ(shin.clothesIds, std::vector<int>{bandageId});
    EXPECT_FALSE(b.get<RigidBody>());

    // Wrapped round the shin where it touched, drawn tiled across it, with a thin box of its own.
    EXPECT_NEAR(b.object().localPosition().y, touchedAt, 1e-4f);
    const SpriteRenderer& look = *b.get<SpriteRenderer>();
    EXPECT_EQ(look.sprite, b.bandageTiles);
    EXPECT_EQ(look.drawMode, SpriteDrawMode::Tiled);
    EXPECT_NEAR(look.size.x, 7 / pixels - 0.04f, 1e-5f);
    EXPECT_NEAR(look.size.y, bandagePicture.y / pixels - 0.2f, 1e-5f);
    EXPECT_EQ(look.sortingOrder, shin.get<SpriteRenderer>()->sortingOrder);
    EXPECT_NEAR(b.get<BoxCollider>()->size().x, 7 / pixels - 0.06f - 0.0191855f, 1e-5f);
    EXPECT_NEAR(b.get<BoxCollider>()->size().y, 0.03f - 0.0191855f, 1e-5f);
    for (const auto& theirs : man.getAllInChildren<Collider>()) {
        if (&theirs->object() == &b.object()) continue;
        EXPECT_TRUE(physics.isIgnoring(*b.get<BoxCollider>(), *theirs)) << theirs->object().name;
    }
}

TEST_F(MedicalTest, ASplintDoesNotGoOnTheHeadButBridgesAKneeAndTheLimbKeepsItsColliderSize) {
    Object& man = steppedHuman();
    HumanController& head = controller(man, "Head");
    Splint& onHead = splint(head.object().position2());
    frames(1);
    EXPECT_FALSE(onHead.weared) << "the head has no bone";
    EXPECT_TRUE(onHead.get<RigidBody>());
    EXPECT_TRUE(head.clothesIds.empty());

    HumanController& shin = controller(man, "LowerLegFront");
    const glm::vec2 limbBox = shin.get<BoxCollider>()->size();
    const glm::vec2 knee = shin.hinge->anchor();
    Splint& s = splint(shin.object().transformPoint({0, -0.1f}));
    frames(1);

    ASSERT_TRUE(s.weared);
    EXPECT_EQ(s.connectedHumanController.get(), &shin);
    EXPECT_EQ(shin.get<BoxCollider>()->size(), limbBox);
    EXPECT_NEAR(s.object().localPosition().x, knee.x - 0.015f, 1e-5f);
    EXPECT_NEAR(s.object().localPosition().y, knee.y, 1e-5f);
    EXPECT_NEAR(s.get<SpriteRenderer>()->size.x, 7 / pixels + 0.06f, 1e-5f);
    EXPECT_NEAR(s.get<BoxCollider>()->size().x, 7 / pixels - 0.06f - 0.0191855f, 1e-5f);
    EXPECT_FLOAT_EQ(shin.health, 100 + 10);
    EXPECT_EQ(shin.clothesIds, std::vector<int>{splintId});
}

TEST_F(MedicalTest, TakingOffRemovesTheItemAndWhatCameWithIt) {
    Object& man = steppedHuman();
    HumanController& arm = controller(man, "UpperArmFront");
    Bandage& b = bandage(arm.object().position2());
    Object& tag = scene.create("Label");
    b.otherParts.push_back(tag.ref());
    frames(1);
    ASSERT_TRUE(b.weared);
    const Ref<Object> item = b.objectRef(), extra = tag.ref();
    b.TakeOff();
    frames(1);
    EXPECT_FALSE(item);
    EXPECT_FALSE(extra);
    EXPECT_EQ(arm.clothesIds, std::vector<int>{bandageId});
}

}  // namespace
}  // namespace ka::test
