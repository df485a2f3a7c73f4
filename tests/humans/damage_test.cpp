// How a body part takes damage: the hit forms, blunt impacts, fire, water and blowing apart.
#include "tests/humans/small_human.h"

namespace ka::test {
namespace {

// Calls the damage methods of a small human's parts directly and reads back what they leave
// behind: health, integrity, wounds, tickers and decals. Integrity is kept in the head's state, so
// a blow to a limb shows there as well. Blows struck with no frame between them fall in the same
// moment, so their tickers still hold when the next one lands. Frames are run where a destroyed
// object has to be really gone or where physics has to bring things together.
struct Damage : SmallHumanTest {
    int decalsOn(const Object& o) const {
        int n = 0;
        // A destroyed decal can still be among the children until a later frame removes it, so
        // dying ones are left out. Grandchildren are not searched.
        for (const Object* child : o.childPtrs())
            if (!child->dying() && child->hasTag(DecalManager::decalTag)) ++n;
        return n;
    }
    Object& wall(glm::vec2 at, const char* tag = "", glm::vec2 size = {0.4f, 4}) {
        Object& w = paintable(at);
        w.tag = tag;
        w.add<BoxCollider>().setSize(size);
        return w;
    }
    float integrity(const Human& h) const { return h.headState->integrity; }
};

TEST_F(Damage, ABlastHurtsWithoutAWoundMarksWhatIsCloseAndKillsTheLimbsBelowADeadPart) {
    Human h = human();
    // The wall's centre ends up 0.15 from the blast point (0.25 - 0.1), and with a half width of
    // 0.2 its collider covers the point, so it is well within reach of the blood.
    Object& close = wall(h.arm->object().position2() + glm::vec2(0.25f, 0));
    const glm::vec2 at = h.arm->object().position2() + glm::vec2(0.1f, 0);

    // With no angle given this is the blast form: it takes its full 60 from health and six tenths
    // of that, 36, from integrity.
    h.arm->Hit(at, 60);
    EXPECT_FLOAT_EQ(h.arm->health, 40);
    EXPECT_FLOAT_EQ(integrity(h), 1500 - 36);
    EXPECT_FLOAT_EQ(h.arm->damageTicker, 60);
    EXPECT_FLOAT_EQ(h.arm->damageMultiply, 1 + 60 / 40000.0f);
    EXPECT_EQ(h.arm->woundCount, 0);
    EXPECT_TRUE(h.arm->woundsPositions.empty());
    EXPECT_GE(h.arm->restRotationAddition, -35);
    EXPECT_LT(h.arm->restRotationAddition, 35);
    EXPECT_EQ(decalsOn(close), 1) << "blood on what lies within 0.2 of the blast";
    for (HumanController* p : parts(h)) EXPECT_EQ(decalsOn(p->object()), 0) << "bodies take no blood decal";
    EXPECT_FLOAT_EQ(h.hand->health, 100);

    // The arm has 40 left, so the same blast would bring it to -20; health stops at 0 instead.
    // Death then passes down to the hand but not up to the body.
    h.arm->Hit(at, 60);
    EXPECT_FLOAT_EQ(h.arm->health, 0);
    EXPECT_FLOAT_EQ(h.hand->health, 0) << "what hangs on a dead part dies with it";
    EXPECT_FLOAT_EQ(h.body->health, 100) << "the part above does not";
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(Damage, AShotOpensAWoundThatBleedsAndPuffsBloodOnceATenthOfASecond) {
    for (bool gore : {true, false}) {
        SCOPED_TRACE(gore ? "gore on" : "gore off");
        // The human of the first pass is not removed, so the second one is made 10 units further
        // on, clear of it.
        Human h = human({10.0f + (gore ? 0 : 10), 10});
        h.hand->bloodEffect = effect("Bleeding");
        h.hand->BloodPuff = effect("Blood Puff");
        h.hand->isGoreOn = gore;
        const glm::vec2 at = h.hand->object().position2();
        // Counted anew in each pass, because the effects of the pass before may still be in the
        // scene.
        const size_t before = scene.findWithTag("Particle").size();

        // A shot takes a third of its damage from health and a tenth from integrity, so two shots
        // of 30 cost 20 and 6. No frame runs between them, so the ticker set by the first puff
        // holds back a second one.
        h.hand->Hit(at, 30, 45);
        h.hand->Hit(at, 30, 45);
        EXPECT_EQ(h.hand->woundCount, 2);
        ASSERT_EQ(h.hand->woundsPositions.size(), 2u);
        EXPECT_NEAR(h.hand->woundsPositions[0].x, 0, 1e-4f) << "wounds are kept in the part's own space";
        EXPECT_FLOAT_EQ(h.hand->health, 80);
        EXPECT_FLOAT_EQ(integrity(h), 1494);
        EXPECT_FLOAT_EQ(h.hand->damageMultiply, 1 + 60 / 120000.0f);
        // Two bleeding effects and a single puff with gore; nothing without.
        EXPECT_EQ(scene.findWithTag("Particle").size() - before, gore ? 3u : 0u);
        // The ticker is armed by a puff that was really made; without gore it stays at 0.
        EXPECT_FLOAT_EQ(h.hand->particleSpawnTicker, gore ? 0.1f : 0);
    }
    EXPECT_EQ(exceptions(), 0);
}

// An infected limb shrugs most damage off; an infected head does not.
TEST_F(Damage, InfectedLimbsTakeAShareOfTheDamageAndTheInfectedHeadAllOfIt) {
    Human h = human();
    // The head serves as the control: infected in the same way, it still loses the full amount of
    // each form.
    h.head->infected = h.arm->infected = true;
    struct Case {
        const char* form;
        void (*hit)(HumanController&);
        float armLoss, headLoss;
    } cases[] = {
        {"blade 100", [](HumanController& p) { p.Hit(p.object().position2(), 100, 0, false); }, 5, 100},
        {"shot 60", [](HumanController& p) { p.Hit(p.object().position2(), 60, 0); }, 1, 20},
        {"blast 40", [](HumanController& p) { p.Hit(p.object().position2(), 40); }, 2, 40},
        {"laser 40", [](HumanController& p) { p.HitCustomColor(p.object().position2(), 40, glm::vec4(1)); }, 2, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The blade takes the head down to 0, so both parts are put back to 100 before each form;
        // otherwise a loss would be cut short by what health is left.
        h.arm->health = h.head->health = 100;
        // The arm's share is a twentieth of the form's usual loss. A shot of 60 normally costs 60
        // / 3 = 20, so the arm loses 1; a blast of 40 costs it 2.
        c.hit(*h.arm);
        EXPECT_FLOAT_EQ(100 - h.arm->health, c.armLoss);
        c.hit(*h.head);
        EXPECT_FLOAT_EQ(100 - h.head->health, c.headLoss);
    }
}

TEST_F(Damage, AShotHurtsAPartOfAHeadlessHumanByAnEighth) {
    Human h = human();
    // Only the hand's link to the head is cleared. The head itself stays in the scene, so its
    // integrity can still be read below.
    h.hand->head = {};
    // With a head this shot would cost 80 / 3, about 26.7; without one it costs 80 / 8 = 10.
    h.hand->Hit(h.hand->object().position2(), 80, 0);
    EXPECT_FLOAT_EQ(h.hand->health, 90);
    EXPECT_FLOAT_EQ(integrity(h), 1500) << "without a head no integrity is lost";
}

TEST_F(Damage, ALaserBurnsThroughIntegrityWithoutWoundsAndFireBurnsBloodBelowZeroForAMoment) {
    Human h = human();
    // The damage is chosen above the 20000 at which a shot or a blast blows a part apart, to show
    // that this form has no such limit. Integrity stops at 0 rather than going far below it.
    h.hand->HitCustomColor(h.hand->object().position2(), 25000, glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(h.hand->health, 0);
    EXPECT_FLOAT_EQ(integrity(h), 0);
    EXPECT_EQ(h.hand->woundCount, 0);
    EXPECT_FALSE(h.hand->object().dying()) << "a laser never blows a part apart";

    h.body->blood = 5;
    // Burning takes 8 from health and 8 from blood and adds 0.1 to the multiplier. Blood is not
    // clamped here, so 5 becomes -3.
    h.body->Burn();
    EXPECT_FLOAT_EQ(h.body->health, 92);
    EXPECT_FLOAT_EQ(h.body->blood, -3);
    EXPECT_FLOAT_EQ(h.body->damageMultiply, 1.1f);

    h.arm->isImmortal = true;
    h.arm->Burn();
    h.arm->Hit(h.arm->object().position2(), 50);
    h.arm->Hit(h.arm->object().position2(), 50, 0);
    h.arm->Hit(h.arm->object().position2(), 50, 0, false);
    h.arm->HitCustomColor(h.arm->object().position2(), 50, glm::vec4(1));
    EXPECT_FLOAT_EQ(h.arm->health, 100);
    EXPECT_EQ(h.arm->woundCount, 0);
}

TEST_F(Damage, ABleedingPartMarksWhatItHitsFasterThanTenButNotAnotherBody) {
    const struct {
        const char* what;
        const char* tag;
        float speed;
        int marks;
    } cases[] = {{"wall at 12", "", 12, 1}, {"wall at 9", "", 9, 0}, {"another human at 12", "Ragdoll", 12, 0}};
    // Humans of earlier cases stay in the scene and keep flying, so each new one starts 10 units
    // away.
    float x = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Human h = human({x, 10});
        // Only the head reaches the low wall; the whole body flies at it, so that no joint slows the head down.
        Object& target = wall(h.head->object().position2() + glm::vec2(0.6f, 0), c.tag, {0.4f, 0.2f});
        for (HumanController* p : parts(h)) p->object().get<RigidBody>()->setVelocity({c.speed, 0});
        // The wall's near face is 0.4 from the head's centre. At ticks of 0.01 s, ten steps cover
        // 1.2 units at speed 12 and 0.9 at speed 9, so the slow head gets there too and it is
        // speed alone that decides about the mark.
        steps(10);
        EXPECT_EQ(decalsOn(target), c.marks);
        x += 10;
    }
    EXPECT_EQ(exceptions(), 0);
}

// The blunt hit of a contact: the strength is the square root of the speed times the impulse, and only flesh that
// is not met by a bullet or a blade takes it.
TEST_F(Damage, ABluntImpactHurtsFleshBySpeedAndImpulse) {
    Human h = human();
    Object& plain = wall({30, 10});
    Object& bullet = wall({30, 20}, "Bullet");
    // Builds the contact by hand and passes it straight to the part, so that speed and impulse are
    // exact instead of whatever a simulated collision would give.
    auto contact = [&](HumanController& p, Object& other, float speed, float impulse) {
        Contact c;
        c.collider = p.object().get<Collider>();
        c.otherCollider = other.get<Collider>();
        c.otherObject = other.ref();
        c.relativeVelocity = {0, speed};
        c.normalImpulse = impulse;
        c.points = {{p.object().position2(), {0, 1}, impulse, 0}};
        p.contactBegin(c);
    };
    const struct {
        const char* what;
        Object* other;
        bool infected;
        float impulse;
        float hitPower, health;
    } cases[] = {
        {"soft: 10 or less does nothing", &plain, false, 2.5f, 10, 100},
        {"hard", &plain, false, 3, 12, 40},
        {"hard on an infected arm: a twentieth", &plain, true, 3, 0.6f, 97},
        {"a bullet", &bullet, false, 3, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.arm->health = 100;
        h.arm->hitPower = 0;
        h.arm->infected = c.infected;
        // The speed of 16 has the root 4, so an impulse of 2.5 gives a power of 10 and an impulse
        // of 3 gives 12. Health loses five times the power: 12 costs 60. The infected arm keeps 12
        // / 20 = 0.6 and loses 3, so the threshold of 10 is tested before the share is taken.
        contact(*h.arm, *c.other, 16, c.impulse);
        EXPECT_FLOAT_EQ(h.arm->hitPower, c.hitPower);
        EXPECT_FLOAT_EQ(h.arm->health, c.health);
    }
    // Each blow adds a hundred times its power: 12 gives 1200 and 0.6 gives 60. The soft blow and
    // the bullet add nothing, and no frame has run to wear the sum down.
    EXPECT_FLOAT_EQ(h.arm->damageTicker, 1200 + 60);

    // Flesh only: a part whose own collider is of another material takes no blow.
    h.arm->object().get<Collider>()->setMaterial(material("DL Wood"));
    // On flesh this would be a power of 10 * 10 = 100, far over the threshold, so only the
    // material can explain the unchanged health.
    contact(*h.arm, plain, 100, 10);
    EXPECT_FLOAT_EQ(h.arm->health, 100);

    h.hand->object().get<Collider>()->setMaterial(material(flesh));
    // The power is 5 * 100 = 500, which adds 50000 to the damage ticker and so passes the limit of
    // 20000.
    contact(*h.hand, plain, 25, 100);
    EXPECT_FLOAT_EQ(h.hand->health, 0);
    EXPECT_TRUE(h.hand->object().dying()) << "a blow of 500 blows the hand apart";
}

TEST_F(Damage, PastTwentyThousandAPartIsBlownApartAndTheLimbsBelowBecomePiecesOfTheirOwn) {
    for (bool gore : {true, false}) {
        SCOPED_TRACE(gore ? "gore on" : "gore off");
        Human h = human({gore ? 10.0f : 20.0f, 10});
        // The names differ between the passes, so the search by name in the second cannot find a
        // burst left over from the first.
        const std::string flesh = gore ? "Flesh" : "Flesh 2", pieces = gore ? "Part Break" : "Part Break 2";
        h.body->Flesh = effect(flesh.c_str());
        h.body->PartBreak = effect(pieces.c_str());
        h.body->isGoreOn = gore;
        h.body->color = {0.2f, 0.6f, 0.1f, 1};
        const glm::vec2 at = h.body->object().position2();

        h.body->Hit(at, 20000, 0);
        EXPECT_FALSE(h.body->object().dying()) << "20000 is not past the limit";
        // Clears the 20000 just added. Without this the first blast alone would pass the limit,
        // and the test would not show that 12000 + 12000 does.
        h.body->damageTicker = 0;
        h.body->Hit(at, 12000);
        h.body->Hit(at, 12000);
        EXPECT_TRUE(h.body->object().dying()) << "two blows within the same moment add up";
        const Ref<Object> burst = scene.findByName((gore ? flesh : pieces) + "(Clone)");
        ASSERT_TRUE(burst);
        EXPECT_FALSE(scene.findByName((gore ? pieces : flesh) + "(Clone)"));
        if (!gore) {
            const auto system = burst->get<ParticleSystem>();
            EXPECT_EQ(system->shape, ParticleShape::Sprite) << "the pieces fly from the part's own picture";
            EXPECT_EQ(system->shapeSprite, h.body->object().get<SpriteRenderer>());
        }
        // Checked before any frame runs: the arm is moved to the root during the blow itself,
        // while the body is only dying. The hand stays below the arm and takes over its new index,
        // 1.
        EXPECT_EQ(h.arm->object().parent(), h.root->ref());
        EXPECT_EQ(h.arm->rootIndex, 1);
        EXPECT_EQ(h.hand->rootIndex, 1);
        EXPECT_EQ(h.hand->object().parent(), h.arm->objectRef());

        frames(1);
        EXPECT_TRUE(h.arm->object().activeInHierarchy()) << "the loose arm outlives the part it hung on";
    }
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(Damage, AnImmortalPartIsNeverBlownApart) {
    Human h = human();
    h.body->isImmortal = true;
    // The contact passed below is blank, so the strength of the blow is put in place beforehand.
    h.body->hitPower = 5000;
    h.body->Hit(h.body->object().position2(), 30000, 0);
    h.body->contactBegin(Contact{});
    EXPECT_FALSE(h.body->object().dying());
}

TEST_F(Damage, WaterHurtsAPartThatHitsItFasterThanFifteen) {
    Human h = human();
    Object& sea = scene.create("Sea");
    sea.tag = "Water";
    auto& surface = sea.add<BoxCollider>();
    surface.setTrigger(true);
    const struct {
        float speed;
        float loss;
        float integrityLoss;
    } cases[] = {{15, 0, 0}, {16, 6, 16}, {40, 30, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        h.hand->health = h.hand->blood = 100;
        h.headState->integrity = 1500;
        h.hand->waterTicker = 0;
        h.hand->object().get<RigidBody>()->setVelocity({0, -c.speed});
        // The trigger is handed over directly, so the hand need not overlap the sea; what counts
        // is the speed its body has at this moment.
        h.hand->triggerStay(surface);
        // Above 15, health and blood each lose the speed less 10, and integrity loses the whole
        // speed: 16 costs 6, 6 and 16.
        EXPECT_FLOAT_EQ(100 - h.hand->health, c.loss);
        EXPECT_FLOAT_EQ(100 - h.hand->blood, c.loss);
        EXPECT_FLOAT_EQ(1500 - integrity(h), c.integrityLoss);
        EXPECT_FLOAT_EQ(h.hand->waterTicker, c.loss > 0 ? 0.05f : 0);
        h.hand->triggerStay(surface);
        EXPECT_FLOAT_EQ(100 - h.hand->health, c.loss) << "the next report falls within the cool-down";
    }
    // The hand still has the speed of 40 from the last case, so 1990 becomes 1950; a ceiling of
    // 1500 would have cut it to 1500.
    h.headState->integrity = 1990;
    h.hand->waterTicker = 0;
    h.hand->triggerStay(surface);
    EXPECT_FLOAT_EQ(integrity(h), 1950) << "water clamps integrity to 2000, not 1500";
}

// Once the head is blown apart the other parts hold dead handles to it; nothing they do may use one.
TEST_F(Damage, WithTheHeadBlownApartTheRestOfTheBodyCarriesOn) {
    Human h = human();
    // Copied while the head still exists, to compare with what the remaining parts report once it
    // is gone.
    const glm::vec4 blood = h.headState->color;
    for (HumanController* p : parts(h)) {
        p->bloodEffect = effect("Bleeding");
        p->BloodPuff = effect("Blood Puff");
        p->Flesh = effect("Flesh");
    }
    Object& crate = paintable(h.hand->object().position2() + glm::vec2(0.5f, 0));
    crate.add<RigidBody>().setMass(1);
    crate.add<BoxCollider>().setSize({0.2f, 0.2f});
    crate.get<Properties>()->canBeTaken = true;
    Object& sea = scene.create("Sea");
    sea.tag = "Water";
    sea.add<BoxCollider>().setTrigger(true);

    // This handle turns empty when the head is destroyed, whereas the plain pointer in h.head
    // would go on pointing at it. After the frame below, h.head must not be used.
    const Ref<HumanController> head = h.head->ref<HumanController>();
    h.head->Hit(h.head->object().position2(), 30000, 0);
    frames(1);
    ASSERT_FALSE(head) << "the head is gone";
    // Names the three remaining parts instead of calling parts(h), whose list would include the
    // destroyed head.
    for (HumanController* p : {h.body, h.arm, h.hand}) {
        SCOPED_TRACE(p->object().name);
        EXPECT_EQ(p->bloodColor(), blood);
        Object& o = p->object();
        const Value at = point(o.position2());
        o.sendMessage("Hit", {at, 10.0f});
        o.sendMessage("Hit", {at, 10.0f, 30.0f});
        o.sendMessage("Hit", {at, 10.0f, 30.0f, false});
        o.sendMessage("HitCustomColor", {at, 10.0f, Value(Value::Array{1.0f, 0.0f, 0.0f, 1.0f})});
        o.sendMessage("Burn");
        o.sendMessage("HealPx", {point({0, 0})});
        o.sendMessage("InfectPx", {point({0, 0})});
        o.sendMessage("Regen", {point({0, 0})});
        o.sendMessage("MakeFireProof");
        o.sendMessage("UnderWaterBreath");
        o.sendMessage("Active");
        o.sendMessage("Active");
        o.sendMessage("MakeImmortal");
        // Immortality would turn damage away, so it is taken back to leave the part open to harm
        // in what follows.
        p->isImmortal = false;
        p->waterTicker = 0;
        o.get<RigidBody>()->setVelocity({0, -30});
        scene.call(*p, Entry::TriggerStay, sea.get<Collider>().get());
    }
    // Sends the hand towards the crate half a unit to its right, so that contacts and ordinary
    // updates also run without a head.
    h.hand->object().get<RigidBody>()->setVelocity({30, 0});
    frames(20);
    EXPECT_EQ(exceptions(), 0);
}

// Painting is seen in the pictures: each stroke writes the working texture once, so its version counts strokes.
struct Painting : Damage {
    static const Texture& picture(const HumanController& p) { return *p.object().get<Pixel>()->texture; }
    static std::vector<uint64_t> versions(const Human& h) {
        std::vector<uint64_t> v;
        for (HumanController* p : parts(h)) v.push_back(picture(*p).version());
        return v;
    }
    /// The versions one stroke adds, measured on a part the test leaves alone otherwise.
    static uint64_t strokeOn(HumanController& p) {
        // A stroke's cost in versions is measured rather than assumed. A result of 0 means that
        // nothing gets painted, and the tests then skip themselves. The measuring stroke is itself
        // a change, so the versions to compare with are taken after it.
        const uint64_t before = picture(p).version();
        p.object().get<Pixel>()->AreaHit(p.object().position2(), 0.5f, 3, 2, 0.8f);
        return picture(p).version() - before;
    }
    static std::vector<uint64_t> since(const Human& h, const std::vector<uint64_t>& before) {
        std::vector<uint64_t> now = versions(h);
        // Entries are matched by position, which works as long as the human has the same parts in
        // the same order at both readings: head, body, arm, hand.
        for (size_t i = 0; i < now.size(); ++i) now[i] -= before[i];
        return now;
    }
};

TEST_F(Painting, ABlastPaintsThePartThoseBelowAndTheParentOnceEach) {
    Human h = human();
    const uint64_t stroke = strokeOn(*h.hand);
    if (stroke == 0) GTEST_SKIP() << "this build paints no pictures";
    const auto before = versions(h);
    h.body->Hit(h.body->object().position2(), 100);
    EXPECT_EQ(since(h, before), (std::vector<uint64_t>{stroke, stroke, stroke, stroke}))
        << "head (the parent), chest, arm and hand";

    // Gore is switched off on the body alone, yet its neighbours stay unpainted too: the part that
    // is struck decides for them. Blast, shot and blunt contact are tried in turn.
    h.body->isGoreOn = false;
    const auto quiet = versions(h);
    h.body->Hit(h.body->object().position2(), 100);
    h.body->Hit(h.body->object().position2(), 100, 0);
    h.body->hitPower = 50;
    h.body->contactBegin(Contact{});
    EXPECT_EQ(since(h, quiet), (std::vector<uint64_t>{0, 0, 0, 0})) << "without gore nothing is painted";
}

TEST_F(Painting, AWeakBulletWoundsThePartAndThoseBelowAsIfItHitHardButLeavesTheParentAlone) {
    Human h = human();
    const uint64_t stroke = strokeOn(*h.head);
    if (stroke == 0) GTEST_SKIP() << "this build paints no pictures";
    // A copy of the picture, because the shot is about to change the original.
    const Image intact = picture(*h.arm).image();
    const auto before = versions(h);
    const glm::vec2 at = h.arm->object().position2();
    h.arm->Hit(at, 50, 0);
    // The parent's stroke would reach 50 / 40 = 1.25 pixels, inside its own rim of 2: it paints nothing.
    EXPECT_EQ(since(h, before), (std::vector<uint64_t>{0, 0, stroke, stroke}));

    // As if the damage were 200: a wound reaching 200 / 30 = 6.7 pixels from where the bullet went in.
    const Image& now = picture(*h.arm).image();
    const glm::ivec2 centre(now.width / 2, now.height / 2);
    int farChanged = 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const glm::vec2 d = glm::vec2(x, y) + 0.5f - glm::vec2(centre);
            // The bullet enters at the picture's middle. A reach worked out from the real damage
            // would be 50 / 30 = 1.7 pixels, so a change 3 or more pixels away shows that the
            // raised value was used.
            if (glm::length(d) >= 3 && now.at(x, y) != intact.at(x, y)) ++farChanged;
        }
    EXPECT_GT(farChanged, 0);
}

}  // namespace
}  // namespace ka::test
