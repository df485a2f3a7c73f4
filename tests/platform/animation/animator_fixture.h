#pragma once
// A scene with animators, controllers read from YAML text, and a lamp to animate: a float, a colour, a bool and a
// vector property, and two methods that count the events they hear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller_loader.h"
#include "platform/content/yaml_document.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka::test {

class Lamp : public Component {
public:
    float brightness = 0;
    glm::vec4 tint{1, 1, 1, 1};
    bool lit = false;
    std::string label;
    int rings = 0;
    std::vector<int> knocks;

    static void describe(Describe<Lamp>& d) {
        d.field("brightness", &Lamp::brightness);
        d.field("tint", &Lamp::tint);
        d.field("lit", &Lamp::lit);
        d.field("label", &Lamp::label);
        d.property("size", &Lamp::size, &Lamp::setSize);
        d.method("Ring", &Lamp::Ring);
        d.method("Knock", &Lamp::Knock);
    }
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s) { size_ = s; }
    void Ring() { ++rings; }
    void Knock(int n) { knocks.push_back(n); }

private:
    glm::vec2 size_{1, 1};
};

struct AnimatorTest : ::testing::Test {
    static void SetUpTestSuite() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        registerAnimationComponents(componentTypes());
        componentTypes().add<Lamp>("Lamp");
    }

    /// Reads a controller; every mistake fails the test.
    static std::shared_ptr<AnimatorController> controller(const std::string& yaml) {
        ContentErrors errors;
        auto doc = parseYaml(yaml, "test.yaml", errors);
        std::shared_ptr<AnimatorController> c;
        if (doc) c = readAnimatorController(*doc, "Test", "test.yaml", errors);
        EXPECT_TRUE(errors.empty()) << errors.text();
        return c;
    }

    /// The mistakes a controller document has.
    static std::string mistakes(const std::string& yaml) {
        ContentErrors errors;
        if (auto doc = parseYaml(yaml, "test.yaml", errors)) readAnimatorController(*doc, "Test", "test.yaml", errors);
        return errors.text();
    }

    /// An object with a lamp and an animator playing `yaml`.
    Animator& animated(const std::string& yaml, const char* name = "Fixture") {
        Object& o = scene.create(name);
        lamp = &o.add<Lamp>();
        Animator& a = o.add<Animator>();
        a.controller = controller(yaml);
        return a;
    }

    Scene scene;
    Lamp* lamp = nullptr;
};

}  // namespace ka::test
