#pragma once
// What keeps a human standing and what decides its condition, on the head part: the blood colour, `integrity` (1500
// unhurt, dead at 0), `oxygen` and drowning, the upright balance forces while the feet are on the ground, and blinding.
#include <glm/glm.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace ka {

class HumanController;
class IsOnGround;
class Properties;
class Splash;

class Head : public Component {
public:
    static constexpr float fullIntegrity = 1500;
    static constexpr float fullOxygen = 100;

    Ref<HumanController> humanController;
    Ref<Object> lowerBody;
    Ref<Splash> mouth;
    glm::vec4 color{0.55f, 0.03f, 0.03f, 1};
    glm::vec4 originalColor{0.55f, 0.03f, 0.03f, 1};
    bool isFlashed = false;
    bool canBreathUnderWater = false;
    float integrity = fullIntegrity;
    float oxygen = fullOxygen;
    Ref<RigidBody> rb;
    Ref<IsOnGround> grounded, grounded2;
    Ref<Properties> properties;
    int controllersCount = 14;

    static void describe(Describe<Head>& d);
    void start();
    void update();
    void step();

    void ChangeBloodColorOnStart(glm::vec4 colorToChange);
    void CountOfControllers();
    void Flash();

private:
    bool balancing() const;
    bool immortal() const;
    void balance(float dt);
    void breathe(float dt);
    void killBody();

    bool originalSet_ = false;  // originalColor holds the template's colour
};

}  // namespace ka
