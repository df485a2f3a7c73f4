// Clothes: an item of pieces dropped on or spawned over a human dresses it piece by piece, a piece whose part hangs
// in another piece of the body crumbles, and taking off one piece removes the whole item.
#include <gtest/gtest.h>

#include "humans/human_fixture.h"
#include "humans/wear.h"
#include "platform/particles/particle_system.h"
#include "world/auto_mass.h"

namespace ka::test {
namespace {

// Builds loose items from the layout of a fixture human and counts the scraps that crumbled pieces
// leave behind.
struct WearTest : HumanTest {
    static constexpr int vestId = 27;
    static constexpr float pieceMass = 0.5f;

    void SetUp() override {
        HumanTest::SetUp();
        Object& scraps = scene.createTemplate("Scraps");
        scraps.add<ParticleSystem>().playOnAwake = false;
        scrapsTemplate = Template{scraps.ref()};
    }

    /// A loose item whose pieces lie where the human's parts of their kinds would be with the human's soles at `at`.
    Object& item(glm::vec2 at, std::initializer_list<std::pair<const char*, int>> pieces) {
        Object& root = scene.create("Vest");
        root.setPosition(glm::vec3(at, 0));
        // Stands at x = -50, away from where the tests work. That offset is taken off again for
        // each piece: a part at (-50, 1.3) would put its piece at (10, 1.3) when `at` is (10, 0).
        Object& reference = human({-50, 0});  // only to read the layout from
        for (const auto& [partName, kind] : pieces) {
            const Object& like = part(reference, partName);
            Object& p = scene.create(std::string(partName) + " Piece", root.ref());
            p.setPosition(glm::vec3(at + like.position2() - glm::vec2(-50, 0), 0));
            p.add<RigidBody>().setMass(pieceMass);
            // Reaches 0.02 past the part's box on each side.
            p.add<BoxCollider>().setSize(like.get<BoxCollider>()->size() + 0.04f);
            p.add<SpriteRenderer>().sprite = picture({14, 16});
            p.add<Properties>().objectId = vestId;
            Wear& wear = p.add<Wear>();
            wear.wearIndex = kind;
            // The same figure as the loose body's mass, so a dressed part should gain just what
            // the piece weighed.
            wear.massAddition = pieceMass;
            wear.PartBreak = scrapsTemplate;
        }
        reference.destroy();
        return root;
    }

    int scrapsInScene() const {
        int n = 0;
        // A copy made from a template carries the suffix (Clone), which leaves the template itself
        // out. Copies already dying do not count either.
        for (const auto& o : scene.roots()) n += o->name == "Scraps(Clone)" && !o->dying();
        return n;
    }

    Template scrapsTemplate;
};

// Checks the whole state of a worn piece: a direct child of the part, without a body of its own,
// at the part's x and y but one lower in z, with the same sorting order.
void expectWornOn(const Wear& piece, const Object& part, const Object& human, PhysicsWorld& physics) {
    EXPECT_TRUE(piece.weared);
    EXPECT_EQ(piece.object().parentPtr(), &part);
    EXPECT_EQ(piece.trgObject.get(), &part);
    EXPECT_FALSE(piece.object().get<RigidBody>()) << "worn pieces ride on the part's body";
    EXPECT_NEAR(piece.object().position().x, part.position().x, 1e-4f);
    EXPECT_NEAR(piece.object().position().y, part.position().y, 1e-4f);
    EXPECT_NEAR(piece.object().position().z, part.position().z - 1, 1e-4f);
    EXPECT_EQ(piece.get<SpriteRenderer>()->sortingOrder, part.get<SpriteRenderer>()->sortingOrder);
    const Collider& own = *piece.get<BoxCollider>();
    for (const auto& theirs : human.getAllInChildren<Collider>()) {
        // The worn piece is itself below the human now, so its own collider turns up in the
        // search. Other pieces on the same human are still checked.
        if (&theirs->object() == &piece.object()) continue;
        EXPECT_TRUE(physics.isIgnoring(own, *theirs)) << theirs->object().name;
    }
}

TEST_F(WearTest, ATwoPieceItemDressesBothPartsWhetherSpawnedOverOrThrownOnAndItsRootGoes) {
    for (bool thrown : {false, true}) {
        SCOPED_TRACE(thrown ? "thrown on" : "spawned over");
        // The first human stays in the scene, so the second pass takes place ten units away. The
        // thrown item starts 1.5 units to the right and at 15 units a second needs about a tenth
        // of a second to arrive.
        Object& man = human({thrown ? 10.0f : 0.0f, 0});
        Object& vest = item({thrown ? 11.5f : 0.0f, 0}, {{"UpperBody", 1}, {"MiddleBody", 2}});
        const Ref<Object> vestRoot = vest.ref();
        // Taken while the pieces are still children of the root, in the order of the list above;
        // dressing breaks that link.
        const Ref<Wear> chest = vest.child(0)->get<Wear>(), belly = vest.child(1)->get<Wear>();
        if (thrown)
            for (const auto& body : vest.getAllInChildren<RigidBody>()) body->setVelocity({-15, 0});
        const float chestMass = part(man, "UpperBody").get<RigidBody>()->mass();
        frames(thrown ? 20 : 1);

        ASSERT_TRUE(chest && belly);
        expectWornOn(*chest, part(man, "UpperBody"), man, physics);
        expectWornOn(*belly, part(man, "MiddleBody"), man, physics);
        EXPECT_FALSE(vestRoot) << "the item's root goes once it is worn";
        EXPECT_EQ(controller(man, "UpperBody").clothesIds, std::vector<int>{vestId});
        EXPECT_EQ(controller(man, "MiddleBody").clothesIds, std::vector<int>{vestId});
        EXPECT_TRUE(controller(man, "Head").clothesIds.empty());
        EXPECT_NEAR(part(man, "UpperBody").get<RigidBody>()->mass(), chestMass + pieceMass, 1e-4f);
        EXPECT_EQ(scrapsInScene(), 0);
    }
}

TEST_F(WearTest, APartWithAutoMassWeighsItselfAgainWithThePiece) {
    Object& man = human();
    Object& chest = part(man, "UpperBody");
    AutoMass& autoMass = chest.add<AutoMass>();
    // Lets AutoMass set the body's mass first, so that `bare` is the weight without clothes.
    frames(1);
    const float bare = chest.get<RigidBody>()->mass();
    item({0, 0}, {{"UpperBody", 1}});
    frames(1);
    EXPECT_FLOAT_EQ(autoMass.massAddition, pieceMass);
    EXPECT_GT(chest.get<RigidBody>()->mass(), bare);
    // The body weighs what AutoMass holds for the part plus 0.5, so the piece is counted once.
    EXPECT_NEAR(chest.get<RigidBody>()->mass(), autoMass.mass + pieceMass, 1e-4f);
}

TEST_F(WearTest, ThePieceForACutOffArmCrumblesWhileTheChestIsDressed) {
    Object& man = human();
    Object& arm = part(man, "UpperArmFront");
    // Cuts the arm by hand: no hinge, hung directly on the human's root, and one rootIndex for
    // both arm parts so that they count as the same piece of the body.
    arm.get<HingeJoint>()->object().removeComponent(*arm.get<HingeJoint>());
    arm.setParent(man.ref());
    arm.get<HumanController>()->rootIndex = 1;
    part(man, "LowerArmFront").get<HumanController>()->rootIndex = 1;
    arm.setPosition(glm::vec2(3, 0));  // lying on the ground, away from the item

    Object& jacket = item({0, 0}, {{"UpperBody", 1}, {"UpperArmFront", 10}});
    const Ref<Wear> chest = jacket.child(0)->get<Wear>(), sleeve = jacket.child(1)->get<Wear>();
    frames(1);

    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->weared);
    EXPECT_FALSE(sleeve) << "the sleeve goes with the item's root";
    EXPECT_TRUE(arm.get<HumanController>()->clothesIds.empty());
    EXPECT_EQ(scrapsInScene(), 1);
}

TEST_F(WearTest, TakingOffAnyPieceRemovesTheWholeItemAndTheIdsStay) {
    for (const int takenOff : {0, 1}) {  // the piece that dressed the human, and one moved onto it after
        SCOPED_TRACE(takenOff);
        Object& man = human();
        Object& vest = item({0, 0}, {{"UpperBody", 1}, {"MiddleBody", 2}});
        const Ref<Wear> chest = vest.child(0)->get<Wear>(), belly = vest.child(1)->get<Wear>();
        frames(1);
        ASSERT_TRUE(chest && chest->weared && belly && belly->weared);

        // The middle part carries the belly piece as a child, yet the message does not travel down
        // to it.
        EXPECT_EQ(part(man, "MiddleBody").sendMessage("TakeOff"), 0) << "body parts do not answer for their clothes";
        (takenOff == 0 ? chest : belly)->object().sendMessage("TakeOff");
        frames(1);
        EXPECT_FALSE(chest);
        EXPECT_FALSE(belly);
        EXPECT_EQ(controller(man, "UpperBody").clothesIds, std::vector<int>{vestId});
        EXPECT_EQ(controller(man, "MiddleBody").clothesIds, std::vector<int>{vestId});
        // The next pass builds its human and item at the same spot, so this one has to be gone
        // first.
        man.destroy();
        frames(1);
    }
}

TEST_F(WearTest, APieceFallsApartWhenItsPartLosesItsBody) {
    Object& man = human();
    Object& vest = item({0, 0}, {{"UpperBody", 1}});
    const Ref<Wear> chest = vest.child(0)->get<Wear>();
    frames(1);
    ASSERT_TRUE(chest && chest->weared);
    Object& upper = part(man, "UpperBody");
    // The part object stays and only its body goes, which is enough to make the piece crumble
    // within two frames.
    upper.removeComponent(*upper.get<RigidBody>());
    frames(2);
    EXPECT_FALSE(chest);
    EXPECT_EQ(scrapsInScene(), 1);
}

TEST_F(WearTest, AnItemOverAPartOfAnotherKindStaysLoose) {
    Object& man = human();
    // Raised by 0.9, a foot piece of kind 6 lies over the chest, which takes kind 1: being over a
    // part is not enough, the kinds have to match.
    Object& boots = item({0, 0.9f}, {{"FootFront", 6}});  // lifted to the chest
    const Ref<Wear> boot = boots.child(0)->get<Wear>();
    frames(1);
    ASSERT_TRUE(boot);
    EXPECT_FALSE(boot->weared);
    EXPECT_TRUE(boot->object().get<RigidBody>());
    EXPECT_TRUE(controller(man, "UpperBody").clothesIds.empty());
}

}  // namespace
}  // namespace ka::test
