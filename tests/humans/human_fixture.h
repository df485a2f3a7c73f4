#pragma once
// A scene with physics and the game's components, and a small human built in code after the fixed layout: fourteen
// boxed body parts nested under the root "Human", each with its hinge to the parent part, a picture of its size, object
// state and its `HumanController`; the head part also carries `Head`. Gravity is off, so that nothing falls apart
// while a test looks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/register.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka::test {

struct HumanTest : ::testing::Test {
    static void SetUpTestSuite() { registerAllComponents(componentTypes()); }
    void SetUp() override {
        GlobalSetting::restoreClassDefaults();
        physics.setGravity({0, 0});
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    struct PartLayout {
        const char* name;
        int partIndex;
        const char* parent;  // nullptr: the root's first child
        glm::ivec2 size, centre;
        std::optional<glm::ivec2> hinge;
    };
    static constexpr float pixels = 50;

    /// A sprite of that many pixels without a texture: enough for sizes and drawing rectangles.
    static std::shared_ptr<Sprite> picture(glm::ivec2 size) {
        auto s = std::make_shared<Sprite>();
        s->rect = {0, 0, size.x, size.y};
        s->pivot = glm::vec2(size) / 2.0f;
        return s;
    }

    /// The human with its soles at `at`.
    Object& human(glm::vec2 at = {0, 0}) {
        static const PartLayout layout[] = {
            {"Head", 0, nullptr, {12, 12}, {0, 79}, {}},
            {"UpperBody", 1, "Head", {12, 14}, {0, 66}, glm::ivec2{0, 73}},
            {"MiddleBody", 2, "UpperBody", {11, 9}, {0, 55}, glm::ivec2{0, 59}},
            {"LowerBody", 3, "MiddleBody", {11, 9}, {0, 47}, glm::ivec2{0, 51}},
            {"UpperLegFront", 4, "LowerBody", {8, 21}, {0, 34}, glm::ivec2{0, 44}},
            {"LowerLegFront", 5, "UpperLegFront", {7, 21}, {0, 14}, glm::ivec2{0, 24}},
            {"FootFront", 6, "LowerLegFront", {13, 4}, {3, 2}, glm::ivec2{0, 4}},
            {"UpperLegBack", 7, "LowerBody", {8, 21}, {0, 34}, glm::ivec2{0, 44}},
            {"LowerLegBack", 8, "UpperLegBack", {7, 21}, {0, 14}, glm::ivec2{0, 24}},
            {"FootBack", 9, "LowerLegBack", {13, 4}, {3, 2}, glm::ivec2{0, 4}},
            {"UpperArmFront", 10, "UpperBody", {6, 17}, {0, 63}, glm::ivec2{0, 70}},
            {"LowerArmFront", 11, "UpperArmFront", {5, 20}, {0, 46}, glm::ivec2{0, 55}},
            {"UpperArmBack", 12, "UpperBody", {6, 17}, {0, 63}, glm::ivec2{0, 70}},
            {"LowerArmBack", 13, "UpperArmBack", {5, 20}, {0, 46}, glm::ivec2{0, 55}},
        };
        Object& root = scene.create("Human");
        root.tag = "Ragdoll";
        root.setPosition(glm::vec3(at, 0));
        Ref<Head> head;
        for (const PartLayout& p : layout) {
            const Ref<Object> parent = p.parent ? root.findChild(pathTo(root, p.parent)) : root.ref();
            Object& part = scene.create(p.name, parent);
            part.tag = "Ragdoll";
            part.setPosition(glm::vec3(at + glm::vec2(p.centre) / pixels, 0));
            part.add<RigidBody>().setMass(1);
            part.add<BoxCollider>().setSize(glm::vec2(p.size) / pixels);
            SpriteRenderer& look = part.add<SpriteRenderer>();
            look.sprite = picture(p.size);
            look.sortingOrder = 10 + p.partIndex;
            part.add<Properties>();
            HumanController& hc = part.add<HumanController>();
            hc.partIndex = p.partIndex;
            if (p.hinge) {
                HingeJoint& bone = part.add<HingeJoint>();
                bone.setConnectedBody(parent->get<RigidBody>());
                bone.setAnchor(glm::vec2(*p.hinge - p.centre) / pixels);
                hc.hinge = bone.ref<HingeJoint>();
            } else {
                head = part.add<Head>().ref<Head>();
                head->humanController = hc.ref<HumanController>();
            }
        }
        for (const auto& hc : root.getAllInChildren<HumanController>()) {
            hc->headScript = head;
            hc->head = head->objectRef();
            hc->isHead = hc->partIndex == 0;
        }
        return root;
    }

    /// The path below the root to a part of the human, through its parents.
    static std::string pathTo(const Object& root, const char* name) {
        for (const auto& o : root.getAllInChildren<HumanController>(true))
            if (o->object().name == name) {
                std::string path = name;
                for (const Object* up = o->object().parentPtr(); up && up != &root; up = up->parentPtr())
                    path = up->name + "/" + path;
                return path;
            }
        return name;
    }
    static Object& part(const Object& human, const char* name) { return *human.findChild(pathTo(human, name)); }
    static HumanController& controller(const Object& human, const char* name) {
        return *part(human, name).get<HumanController>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 50);
    }

    Scene scene;
    PhysicsWorld physics{scene};
};

}  // namespace ka::test
