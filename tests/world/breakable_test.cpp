// The rules of breaking, on objects built in code: what breaks an object and what does not, what happens to its
// children, and what its pieces inherit and do afterwards.
#include <gtest/gtest.h>

#include "tests/world/world_fixture.h"
#include "world/breakable.h"
#include "world/gibs.h"
#include "world/rigid_body_data.h"

namespace ka {
namespace {

// Every test starts from two templates, the breakable box and the gibs it names as its container.
// The tests then count breaks through the callback and find the outcome through pieces(), so a
// break without pieces and pieces without a break both show.
struct BreakTest : test::WorldTest {
    void SetUp() override {
        test::WorldTest::SetUp();
        Object& gibs = scene.createTemplate("Gibs");
        // Centres at -0.15 and 0.15 with a width of 0.3 cover -0.3 to 0.3, the full width of the
        // 0.6 box below.
        for (float x : {-0.15f, 0.15f}) {
            Object& piece = scene.create("Piece", gibs.ref());
            piece.setLocalPosition({x, 0, 0});
            piece.add<RigidBody>();
            piece.add<BoxCollider>().setSize({0.3f, 0.6f});
            piece.add<Properties>();
            piece.add<GibsDisableCollision>();
        }
        Object& t = boxTemplate("Breakable Box", {0.6f, 0.6f}, "DL Wood");
        t.add<Breakable>().gibsContainer = Template{gibs.ref()};
        breakable = &t;
    }
    /// A copy of the breakable box that counts its breaks.
    Object& spawnBreakable(glm::vec2 at) {
        Object& o = spawn(*breakable, at);
        // The count lives in the fixture, so it outlasts the object that broke, and all copies
        // spawned in one test add to the same sum.
        o.get<Breakable>()->addOnBreak([this] { ++breaks; });
        return o;
    }
    // Looks at roots only: the pieces inside the Gibs template are its children, so they are not
    // counted, while those a break has released are.
    std::vector<Ref<Object>> pieces() const {
        std::vector<Ref<Object>> out;
        for (const auto& o : scene.roots())
            if (o->name == "Piece") out.push_back(o);
        return out;
    }
    Object* breakable = nullptr;
    int breaks = 0;
};

TEST_F(BreakTest, ImpactsAboveTheBreakForceBreakButNotBulletsOrSoftOnes) {
    floor(0);
    // The first two cases differ only in speed, the last two only in tag, so each pair tests one
    // condition by itself.
    const struct {
        float speed;
        const char* tag;
        bool breaks;
    } cases[] = {{40, "", false}, {60, "", true}, {60, "Bullet", false}};
    float x = -15;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + c.tag);
        // x moves on before it is used, so the targets stand at -7, 1 and 9, and the hitter on the
        // next line starts above the same place. The spacing keeps one case's debris away from the
        // next target.
        Object& target = spawnBreakable({x += 8, 0.31f});
        Object& hitter = box({x, 3}, {0.1f, 0.1f}, 50);
        hitter.tag = c.tag;
        hitter.get<RigidBody>()->setVelocity({0, -c.speed});
        // Unlike the plain reference, this one can still be asked after the steps: it turns null
        // once the object is gone.
        const Ref<Object> t = target.ref();
        steps(10);
        EXPECT_EQ(!t, c.breaks);
    }
    EXPECT_EQ(breaks, 1);
}

TEST_F(BreakTest, TwoObjectsThatBreakOnEachOtherBothBreak) {
    Object& a = spawnBreakable({-1, 5});
    Object& b = spawnBreakable({1, 5});
    // Without gravity both keep their height and meet face to face. The faces start 1.4 apart and
    // close at 80, so they touch after 0.0175 seconds.
    for (Object* o : {&a, &b}) o->get<RigidBody>()->setGravityScale(0);
    a.get<RigidBody>()->setVelocity({40, 0});
    b.get<RigidBody>()->setVelocity({-40, 0});
    steps(10);
    EXPECT_EQ(breaks, 2);
    // Two pieces from each box; a box that broke without releasing its gibs would leave only two.
    EXPECT_EQ(pieces().size(), 4u);
}

TEST_F(BreakTest, FiveHitsOfTenBreakOnTheFifthAndTwoBreaksInAFrameBreakOnce) {
    Object& o = spawnBreakable({0, 5});
    steps(1);
    Breakable& b = *o.get<Breakable>();
    // Four hits of 10 add up to 40 and the box holds; the fifth brings the sum to 50.
    for (int hit = 1; hit <= 4; ++hit) b.Hit(10);
    EXPECT_FALSE(b.broken());
    b.Hit(10);
    EXPECT_TRUE(b.broken());
    // No frame has run since the break, so the object is still there to be called. Neither call
    // may count again or release a second pair of pieces.
    b.Break();
    b.Hit(10);
    EXPECT_EQ(breaks, 1);
    frames(1);
    EXPECT_EQ(pieces().size(), 2u);
}

TEST_F(BreakTest, WithoutARigidBodyNothingBreaks) {
    Object& o = scene.create("Fixed");
    o.add<BoxCollider>();
    auto& b = o.add<Breakable>();
    // The container is set, so missing gibs cannot be the reason that no pieces appear.
    b.gibsContainer = Template{scene.findTemplate("Gibs")};
    frames(1);
    b.Break();
    frames(1);
    EXPECT_FALSE(b.broken());
    EXPECT_TRUE(pieces().empty());
}

TEST_F(BreakTest, AFullyCharredObjectBreaksWithinAFrameIntoHotCharredPiecesThatFlyOn) {
    Object& o = spawnBreakable({0, 5});
    frames(1);
    Properties& state = *o.get<Properties>();
    if (!state.thisMaterial) state.thisMaterial = std::make_shared<Material>();
    // Just short of fully charred: the frame below must pass without a break, which shows that
    // heat and near-complete burning are not enough.
    state.thisMaterial->setFloat(material_key::burn, 0.99f);
    state.temperature = 400;
    o.get<RigidBody>()->setVelocity({3, 1});
    frames(1);
    EXPECT_EQ(breaks, 0);
    state.thisMaterial->setFloat(material_key::burn, 1);
    frames(1);
    ASSERT_EQ(breaks, 1);
    const auto p = pieces();
    ASSERT_EQ(p.size(), 2u);
    for (const auto& piece : p) {
        const Properties& s = *piece->get<Properties>();
        EXPECT_NEAR(s.temperature, 400, 1) << "as hot as the object was (it cools a little a frame)";
        ASSERT_TRUE(s.thisMaterial);
        EXPECT_FLOAT_EQ(s.thisMaterial->getFloat(material_key::burn), 1);
        // Only x is compared, because gravity changes y between the break and this check.
        EXPECT_NEAR(piece->get<RigidBody>()->velocity().x, 3, 0.01f);
    }
}

TEST_F(BreakTest, ParentedAndEffectChildrenGoWithTheObjectAndLooseOnesFallFree) {
    Object& o = spawnBreakable({0, 5});
    const auto child = [&](const char* name, const char* tag) {
        Object& c = scene.create(name, o.ref());
        c.tag = tag;
        return c.ref();
    };
    const Ref<Object> loose = child("Loose", "");
    const Ref<Object> blood = child("Blood", "Particle");
    const Ref<Object> handle = child("Handle", "Editor");
    const Ref<Object> decal = child("Paint", "Decal");
    const Ref<Object> parented = child("Parented", "");
    // Parented has the same empty tag as Loose, so this component is what makes it go with the
    // object instead of falling free.
    parented->add<RigidBodyData>();
    frames(1);
    o.get<Breakable>()->Break();
    frames(1);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(loose->parent());
    EXPECT_FALSE(blood);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(decal) << "a decal would hang in the air where the object was";
    EXPECT_FALSE(parented);
}

TEST_F(BreakTest, PiecesIgnoreEachOtherAndLeaveForTheNoCollideLayerAfterAFifthOfASecondOfGameTime) {
    Object& o = spawnBreakable({0, 5});
    frames(1);
    o.get<Breakable>()->Break();
    frames(1);
    const auto p = pieces();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(physics.isIgnoring(*p[0]->get<Collider>(), *p[1]->get<Collider>()));
    // Frames go on while game time stands still, so a delay counted in frames or real time would
    // run out here and fail the next check.
    scene.setTimeScale(0);
    frames(60);
    EXPECT_EQ(p[0]->layer(), 0) << "stopped time: the pieces wait";
    scene.setTimeScale(1);
    // Nine steps end just before the fifth of a second and eleven just after it, which leaves a
    // step of slack on either side for rounding.
    steps(9);
    EXPECT_EQ(p[0]->layer(), 0);
    steps(2);
    EXPECT_EQ(p[0]->layer(), GibsDisableCollision::noCollideLayer);
    EXPECT_EQ(p[1]->layer(), GibsDisableCollision::noCollideLayer);
}

}  // namespace
}  // namespace ka
