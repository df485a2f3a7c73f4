#pragma once
// What sets a bomb off besides "Active", and how a grenade shows that it is armed.
#include <memory>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class Detonator;
class Properties;

/// Explodes the bomb at once, without its fuse, on a contact faster than `detonateForce`.
class DetonateOnImpact : public Component {
public:
    Ref<Detonator> detonator;
    float detonateForce = 0;  // relative contact speed, world units a second

    static void describe(Describe<DetonateOnImpact>& d);
    void contactBegin(const Contact& contact);
};

/// Arms the bomb once its own object catches fire: a fuel drum that is set alight burns for its fuse and then bursts.
class DetonateOnFire : public Component {
public:
    Ref<Detonator> detonator;

    static void describe(Describe<DetonateOnFire>& d);
    void start();
    void update();

private:
    Ref<Properties> properties;
};

/// Arms its own bomb when anything but water enters its trigger.
class LandMineDetonate : public Component {
public:
    static constexpr const char* waterTag = "Water";

    static void describe(Describe<LandMineDetonate>& d);
    void triggerEnter(Collider& other);
};

/// A grenade's arming: the pin is gone from its picture and its fuse starts to smoke.
class GranadeActivation : public Component {
public:
    std::shared_ptr<Sprite> mainGranade;  // shown once armed
    std::vector<Ref<ParticleSystem>> particles;

    static void describe(Describe<GranadeActivation>& d);
    void Activate();

private:
    bool activated = false;
};

}  // namespace ka
