// Saved humans in the state a fight leaves them: torn, blown apart, headless, patched up, holding a gun. Each comes
// back as it was, piece by piece, at another place and mirrored.
#include <cmath>
#include <functional>
#include <map>

#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "platform/physics/joint.h"
#include "platform/render/sprite_renderer.h"
#include "save_fixture.h"

namespace ka::test {
namespace {

/// What a body part looks like from the outside: where it hangs, which piece it is in, its numbers and its picture.
struct PartLook {
    // The parent's name, or "(root)" for a part directly under the human, whose own name may
    // differ between copies.
    std::string parent;
    // The place among the human's children of the topmost ancestor, so parts that still hang
    // together share one number and a severed part gets another.
    int piece = 0;
    int rootIndex = 0;
    glm::vec3 local{0};
    float health = 0, blood = 0;
    size_t clothes = 0;
    bool useLimits = false;
    glm::vec2 limits{0};
    size_t joints = 0;
    size_t picture = 0;
    std::string holds;
};

// Folds each pixel, packed into 32 bits, into a running hash, so both the colours and their order
// count. A pixel of r 1, g 2, b 0, a 255 is packed as 0xFF000201. Zero stands for a part without a
// picture, so a picture lost in loading shows up as a difference.
size_t pictureHash(const HumanController& hc) {
    const auto sprite = hc.object().get<SpriteRenderer>();
    if (!sprite || !sprite->sprite || !sprite->sprite->texture) return 0;
    size_t h = 1469598103934665603ull;
    for (const Rgba8& p : sprite->sprite->texture->image().pixels)
        h = (h ^ (size_t(p.r) | size_t(p.g) << 8 | size_t(p.b) << 16 | size_t(p.a) << 24)) * 1099511628211ull;
    return h;
}

// Takes plain copies of the values, keyed by part name, so the result can still be compared after
// the human is destroyed. Names must be unique within one human: a second part of the same name
// would replace the first.
std::map<std::string, PartLook> lookOf(const Object& human) {
    std::map<std::string, PartLook> out;
    for (const auto& hc : human.getAllInChildren<HumanController>()) {
        const Object& o = hc->object();
        PartLook l;
        l.parent = o.parentPtr() == &human ? "(root)" : o.parentPtr()->name;
        // Climbs until the next parent is the human itself. A foot under a leg that is the human's
        // child 2 gets piece 2, as the leg does. The part must lie below the human, not be the
        // human, or the climb would run past the top.
        const Object* top = &o;
        while (top->parentPtr() != &human) top = top->parentPtr();
        l.piece = top->siblingIndex();
        l.rootIndex = hc->rootIndex;
        l.local = o.localPosition();
        l.health = hc->health;
        l.blood = hc->blood;
        l.clothes = hc->clothesIds.size();
        if (hc->hinge) {
            l.useLimits = hc->hinge->useLimits;
            l.limits = {hc->hinge->lowerAngle, hc->hinge->upperAngle};
        }
        for (const auto& j : o.getAll<Joint>())
            if (j) ++l.joints;
        l.picture = pictureHash(*hc);
        l.holds = hc->takenObj ? hc->takenObj->name : "";
        out[o.name] = l;
    }
    return out;
}

struct SaveHumansTest : SaveSystemTest {
    HumanController& part(Object& human, const std::string& name) {
        // A missing name is reported as a failure, but a reference still has to be returned, so
        // the caller goes on with whichever part comes first.
        for (const auto& hc : human.getAllInChildren<HumanController>())
            if (hc->object().name == name) return *hc;
        ADD_FAILURE() << "no body part " << name;
        return *human.getInChildren<HumanController>();
    }
    // Removes the joints that belong to this limb's own object. Joints that sit on other parts and
    // connect to it are left alone. The two frames let the body react before its look is taken.
    void sever(HumanController& limb) {
        for (const auto& j : limb.object().getAll<Joint>()) limb.object().removeComponent(*j);
        frames(2);
    }
    // The blow of 30000 at the part's own centre is far beyond the 40 and 25 that the wounds case
    // deals, which are meant to leave the parts in place.
    void blowApart(HumanController& p) {
        p.Hit(p.object().position2(), 30000, 0);
        frames(2);
    }
};

TEST_F(SaveHumansTest, AHumanInAnyStateComesBackAsItWasAtAnotherPlaceAndMirrored) {
    // Each case gets a fresh human and pistol. The lambdas capture nothing and reach the helpers
    // through the fixture passed to them, and whatever they do must have settled when they return,
    // because the look is taken at once.
    const struct {
        const char* what;
        std::function<void(SaveHumansTest&, Object& human, Object& pistol)> doTo;
    } cases[] = {
        {"an arm torn off", [](SaveHumansTest& t, Object& h, Object&) { t.sever(t.part(h, "UpperArmFront")); }},
        {"a leg blown apart, the foot torn off too",
         [](SaveHumansTest& t, Object& h, Object&) {
             t.blowApart(t.part(h, "LowerLegBack"));
             t.sever(t.part(h, "FootFront"));
         }},
        {"the upper arm blown apart: the lower arm loose, its siblings moved up",
         [](SaveHumansTest& t, Object& h, Object&) { t.blowApart(t.part(h, "UpperArmFront")); }},
        {"no head", [](SaveHumansTest& t, Object& h, Object&) { t.blowApart(t.part(h, "Head")); }},
        {"wounds and painted damage",
         [](SaveHumansTest& t, Object& h, Object&) {
             HumanController& body = t.part(h, "MiddleBody");
             body.Hit(body.object().position2(), 40, 0);
             HumanController& leg = t.part(h, "UpperLegFront");
             leg.Hit(leg.object().position2() + glm::vec2(0.02f, 0), 25, 90);
             t.frames(3);
         }},
        {"two bandages on one limb, a splint on another",
         [](SaveHumansTest& t, Object& h, Object&) {
             // Both bandages go on the same limb, so an entry dropped as a duplicate would show in
             // the number of clothes, which is what gets compared.
             for (int i = 0; i < 2; ++i)
                 t.place("Bandage", {0, 3.0f + float(i)})
                     .get<Bandage>()
                     ->WearToObj(t.part(h, "LowerLegFront").object().ref(), false);
             t.place("Splint", {0, 5}).get<Splint>()->WearToObj(t.part(h, "UpperArmBack").object().ref(), false);
             t.frames(1);
         }},
        {"a healed bone",
         [](SaveHumansTest& t, Object& h, Object&) {
             HumanController& arm = t.part(h, "LowerArmBack");
             arm.BreakBone();
             arm.HealBone();
             t.frames(3);
         }},
        {"holding a pistol",
         [](SaveHumansTest& t, Object& h, Object& pistol) {
             HumanController& hand = t.part(h, "LowerArmFront");
             // The pistol is brought within 0.1 of the hand before it is taken, since it was
             // placed three units away.
             pistol.setPosition(glm::vec3(hand.object().position2() + glm::vec2(0.1f, 0), 0));
             hand.TakeObject(pistol.ref());
             t.frames(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object& human = place("Human", {0, 0});
        Object& pistol = place("Pistol", {3, 0});
        pistol.get<Properties>()->Freeze();  // still, so the hand's hold is all that moves it
        frames(2);
        c.doTo(*this, human, pistol);
        const auto before = lookOf(human);
        // The order of the selection matters: the human comes back as made[0] and the pistol as
        // made[1]. The originals are destroyed afterwards, so nothing in the loaded copy can lean
        // on them.
        ASSERT_TRUE(saves().SaveSelection({human.ref(), pistol.ref()}, "Patient"));
        human.destroy();
        pistol.destroy();
        frames(1);
        // One saved file is loaded twice, plain and then mirrored, so the mirroring happens at
        // loading and not in the file.
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(flipped ? "mirrored" : "as saved");
            const auto made = loadInto("Patient.zuvsave", {20, 5}, flipped);
            ASSERT_EQ(made.size(), 2u);
            const auto after = lookOf(*made[0]);
            ASSERT_EQ(after.size(), before.size());
            for (const auto& [name, was] : before) {
                SCOPED_TRACE(name);
                ASSERT_TRUE(after.count(name));
                const PartLook& now = after.at(name);
                EXPECT_EQ(now.parent, was.parent);
                EXPECT_EQ(now.piece, was.piece);
                EXPECT_EQ(now.rootIndex, now.piece) << "each loose piece is named by its place";
                // The ragdoll hangs on for a frame after loading, and a wound bleeds on a little.
                EXPECT_NEAR(glm::distance(now.local, was.local), 0, 0.1f);
                EXPECT_NEAR(now.health, was.health, 0.5f);
                EXPECT_NEAR(now.blood, was.blood, 0.5f);
                EXPECT_EQ(now.clothes, was.clothes);
                EXPECT_EQ(now.useLimits, was.useLimits);
                // Mirroring reverses the sense of a rotation: limits of -10 to 30 would read -30
                // to 10 seen the other way round. The numbers are therefore compared on the plain
                // copy, while whether limits are in use is compared on both.
                if (!flipped) {
                    EXPECT_NEAR(now.limits.x, was.limits.x, 1e-3f);
                    EXPECT_NEAR(now.limits.y, was.limits.y, 1e-3f);
                }
                EXPECT_EQ(now.joints, was.joints);
                EXPECT_EQ(now.picture, was.picture);
                EXPECT_EQ(now.holds.empty(), was.holds.empty());
                if (!was.holds.empty()) {
                    // Holding something is not enough: it has to be the pistol loaded along with
                    // this human.
                    EXPECT_EQ(part(*made[0], name).takenObj, made[1]);
                }
            }
            frames(30);  // and it lives on without touching anything that is gone
            // An object may have gone during the 30 frames, in which case its reference tests
            // false and is skipped.
            for (const auto& o : made)
                if (o) o->destroy();
            frames(1);
        }
        for (const auto& line : log->lines())
            if (line.level == LogLevel::Error || line.level == LogLevel::Exception) ADD_FAILURE() << line.text;
        // Cleared after each case, so that an error is reported under the case that caused it and
        // not again under the next.
        log->clear();
    }
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// A stranger's file may list a worn item where it cannot go; loading it for a preview must leave nothing lying about.
TEST_F(SaveHumansTest, AWornItemThatDoesNotFitItsPartIsNotLeftLyingAbout) {
    Object& human = place("Human", {0, 0});
    frames(1);
    // Builds the saved form in memory, where the test can alter it before it is loaded.
    auto file = saves().Build({human.ref()});
    human.destroy();
    frames(1);
    // Catalogue items are known by their index in the list, and that index is what a worn item is
    // saved as. A missing splint gives -1, which the assertion below stops on.
    const int splint = [&] {
        for (size_t i = 0; i < saves().objectsIDs.size(); ++i)
            if (saves().objectsIDs[i] && saves().objectsIDs[i].object->name == "Splint") return int(i);
        return -1;
    }();
    ASSERT_GE(splint, 0);
    auto& head = file.saveObjectContainers.at(0).saveObjectChildren.at(0);
    // The edit below goes by position, so this makes sure that the first child really is the head.
    ASSERT_EQ(head.childName, "Head");
    head.humanData.at(0).clothesIds = {splint};
    // Counted once the original human is gone and before anything is loaded, so the count must
    // come back to this same number.
    const size_t roots = rootCount();
    const Ref<Object> container = saves().LoadContainer(file, true, {5, 5, 0}, false);
    ASSERT_TRUE(container);
    // Unlike loadInto, this load passes true as its second argument, and dissolving the container
    // must then leave no new top-level object: neither the human nor the splint that its head
    // could not wear.
    container->get<SelfDestroyOnEnable>()->SelfDestroy();
    frames(2);
    EXPECT_EQ(rootCount(), roots);
}

}  // namespace
}  // namespace ka::test
