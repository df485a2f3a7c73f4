#pragma once
// Blades that stab. When the tip's trigger meets a body while the blade moves point first (or the body moves onto a
// resting point), the blade is pulled into it; a soft body (wood, flesh, fruit) is impaled on a slider along the
// blade, with a little friction, so it can slide along it, and the blade passes into it. Where the blade touches an
// impaled body part it wounds it. When the body leaves the tip it is let go.
//
// The joints live on the host: the blade's root when the blade hangs under a body of its own (a spear in a hand),
// else the blade itself. Whatever puts a joint there also takes it away from there.
//
// `Syringe` is a blade that injects its effect message into the body part it pierces instead of wounding it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/physics/contact.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

namespace ka {

class AudioSource;
class Collider;
class Joint;
class Properties;
class RigidBody;
class SoundController;
class SpriteRenderer;

class BladeScript : public Component {
public:
    static constexpr float pointFirst = 0.4f;  // cosine between the stab direction and the motion
    static constexpr float pull = 200;         // force drawing blade and victim together at a stab
    static constexpr float sliderFriction = 5;

    std::vector<Ref<RigidBody>> hitObjects;  // impaled bodies
    Ref<Object> hitPos;                      // at the tip; its angle gives the stab direction
    std::vector<Ref<Collider>> blades;       // the solid colliders of the blade
    Ref<Collider> trigger;                   // the tip's trigger, when the blade names one
    Ref<SoundController> soundController;
    Ref<AudioSource> source;
    glm::vec2 velocity{0};  // the tip's last step, backwards
    float damage = 100;
    float rotation = 0;  // degrees added to the tip's angle
    glm::vec2 lastPos{0};
    Ref<Properties> propertiesBlade;

    static void describe(Describe<BladeScript>& d);
    void awake();
    void start();
    void update();
    void step();
    void triggerEnter(Collider& other);
    void triggerExit(Collider& other);
    void contactBegin(const Contact& contact);

    /// Impales the collider's body on a slider along the blade, when it is soft.
    void AddSlider(Ref<Collider> collider);

    /// The stab direction in the world: the tip's angle plus 90 degrees plus `rotation`.
    glm::vec2 stabDirection() const;
    /// The object that carries the impaling joints.
    Object& host() const;

protected:
    template <class T>
    static void describeShared(Describe<T>& d) {
        d.field("hitObjects", &T::hitObjects)
            .field("hitPos", &T::hitPos)
            .field("blades", &T::blades)
            .field("trigger", &T::trigger)
            .field("soundController", &T::soundController)
            .field("source", &T::source)
            .field("velocity", &T::velocity)
            .field("damage", &T::damage)
            .field("rotation", &T::rotation)
            .field("lastPos", &T::lastPos)
            .field("propertiesBlade", &T::propertiesBlade);
        d.method("AddSlider", &T::AddSlider);
    }
    /// The `Properties` that keeps the blade's ignored pairs.
    virtual Properties* pairs() const;
    /// What touching an impaled body does at its contact points.
    virtual void pierce(const Contact& contact);

    /// The tip's world position.
    glm::vec2 tip() const;

private:
    bool holds(const RigidBody* body) const;
};

class Syringe : public BladeScript {
public:
    std::string effectName;             // the effect message sent to the pierced part
    Ref<SpriteRenderer> fluidRenderer;  // the liquid in the barrel, drawn as it is
    Ref<Properties> properties;

    static void describe(Describe<Syringe>& d);
    void start();

protected:
    Properties* pairs() const override;
    void pierce(const Contact& contact) override;
};

}  // namespace ka
