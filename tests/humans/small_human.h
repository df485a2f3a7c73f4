#pragma once
// A small human built in code, for the body-part tests: a root tagged "Ragdoll", the head part with `Head`, and below
// it a chest, an upper arm and a forearm with the hand, each hung on its parent by a limited hinge. Every part is
// a flesh box with object state, a painted picture of its own and a `HumanController` wired as the templates wire it.
// The world around it has a decal manager and no gravity, so that nothing moves unless a test moves it.
#include <memory>
#include <string>

#include "game/register.h"
#include "humans/effects.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/pixel.h"
#include "platform/core/log.h"
#include "platform/core/value.h"
#include "tests/world/decal_fixture.h"
#include "world/particle_color_set.h"

namespace ka::test {

struct SmallHumanTest : DecalTest {
    static constexpr const char* flesh = "3F Flesh";
    static constexpr float unit = 50;  // pixels

    static void SetUpTestSuite() {
        DecalTest::SetUpTestSuite();
        registerAllComponents(componentTypes());
    }

    void SetUp() override {
        DecalTest::SetUp();
        assets<PhysicsMaterial>().add(flesh, std::make_shared<PhysicsMaterial>());
        physics.setGravity({0, 0});
        random().reseed(7);
    }

    struct Human {
        Object* root = nullptr;
        HumanController* head = nullptr;
        HumanController* body = nullptr;
        HumanController* arm = nullptr;
        HumanController* hand = nullptr;
        Head* headState = nullptr;
    };

    /// One part: a flesh box of `size` pixels centred at `centre` pixels above the human's feet at `at`.
    HumanController& part(const char* name, Object& parent, glm::vec2 at, glm::vec2 centre, glm::vec2 size) {
        Object& o = scene.create(name, parent.ref());
        o.tag = "Ragdoll";
        o.setPosition(glm::vec3(at + centre / unit, 0));
        o.add<RigidBody>();
        auto& box = o.add<BoxCollider>();
        box.setSize(size / unit);
        box.setMaterial(material(flesh));
        auto layer = [&](Rgba8 colour) {
            auto s = sprite(Image(int(size.x), int(size.y), colour), size / 2.0f);
            s->pixelsPerUnit = unit;
            return s;
        };
        auto skin = layer({200, 150, 120, 255});
        o.add<SpriteRenderer>().sprite = skin;
        auto& c = o.add<HumanController>();
        o.add<Properties>();
        auto& picture = o.add<Pixel>();
        picture.firstSprite = skin;
        picture.secondSprite = layer({150, 20, 20, 255});
        picture.thirdSprite = layer({230, 230, 220, 255});
        picture.pixelPerUnit = int(unit);
        picture.texture = skin->texture;
        o.add<Effects>();
        return c;
    }

    /// Hangs `child` on `parent` by a bone with limits at a hinge `at` pixels above the feet.
    void bone(HumanController& child, HumanController& parent, glm::vec2 feet, glm::vec2 at) {
        HingeJoint& hinge = child.object().add<HingeJoint>();
        hinge.setConnectedBody(parent.object().get<RigidBody>());
        hinge.setAnchor(child.object().inverseTransformPoint(feet + at / unit));
        hinge.useLimits = true;
        hinge.setLimits(-90, 90);
        child.hinge = hinge.ref<HingeJoint>();
        child.boneLimits = {-90, 90};
    }

    Human human(glm::vec2 at = {10, 10}, const char* name = "Human") {
        Human h;
        h.root = &scene.create(name);
        h.root->tag = "Ragdoll";
        h.root->setPosition(glm::vec3(at, 0));
        h.head = &part("Head", *h.root, at, {0, 79}, {12, 12});
        h.head->isHead = true;
        h.headState = &h.head->object().add<Head>();
        h.body = &part("UpperBody", h.head->object(), at, {0, 66}, {12, 14});
        h.arm = &part("UpperArmFront", h.body->object(), at, {0, 63}, {6, 17});
        h.hand = &part("LowerArmFront", h.arm->object(), at, {0, 46}, {5, 20});
        h.hand->hand = true;
        Object& grip = scene.create("Grip", h.hand->objectRef());
        grip.setPosition(glm::vec3(at + glm::vec2(0, 38) / unit, 0));
        h.hand->grabTransform = grip.ref();
        bone(*h.body, *h.head, at, {0, 73});
        bone(*h.arm, *h.body, at, {0, 70});
        bone(*h.hand, *h.arm, at, {0, 55});
        DistanceJoint& tear = h.hand->object().add<DistanceJoint>();
        tear.setConnectedBody(h.arm->object().get<RigidBody>());
        tear.setBreakForce(5000);
        h.hand->distJoint = tear.ref<DistanceJoint>();
        h.headState->humanController = h.head->ref<HumanController>();
        for (HumanController* p : parts(h)) {
            p->head = h.head->objectRef();
            p->headScript = h.headState->ref<Head>();
            p->mainObj = h.body->objectRef();
        }
        frames(1);  // every part starts
        return h;
    }

    static std::vector<HumanController*> parts(const Human& h) { return {h.head, h.body, h.arm, h.hand}; }

    /// Cuts a part off the intact body the way tearing does: it becomes the root's last child, a piece of its own.
    static void sever(const Human& h, HumanController& p) {
        p.object().setParent(h.root->ref());
        const int piece = int(h.root->childCount()) - 1;
        for (const auto& below : p.object().getAllInChildren<HumanController>()) below->rootIndex = piece;
    }

    /// A template of a one-shot effect: a particle system tinted by a colour set, tagged as a body part's effect.
    Template effect(const char* name) {
        Object& t = scene.createTemplate(name);
        t.tag = "Particle";
        auto& system = t.add<ParticleSystem>();
        system.looping = false;
        t.add<ParticleColorSet>().particleSystems = {system.ref<ParticleSystem>()};
        return {t.ref()};
    }

    static Value point(glm::vec2 p) { return Value(Value::Array{Value(p.x), Value(p.y)}); }

    int exceptions() const { return log.count(LogLevel::Exception); }

    LogCapture log;
};

}  // namespace ka::test
