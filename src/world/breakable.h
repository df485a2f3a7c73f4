#pragma once
// Breaks an object into its pieces, the gibs: when a contact begins faster than `breakForce`, when hits take its
// `health` to zero, when something calls Break, or when the object is fully charred. A break tells its listeners
// first, lets go of the object's loose children, plays a break sound and effect, and puts a copy of the gibs template
// in the object's place whose pieces fly on with its velocity, temperature and char.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "world/properties.h"
#include "world/sound_pack.h"

namespace ka {

class Breakable : public Component {
public:
    static constexpr float defaultHealth = 50;
    static constexpr float defaultBreakForce = 50;  // relative contact speed, world units a second

    Template gibsContainer;  // a container whose children are the pieces
    Template soundEmitter;   // replaced at start by the world's one-shot emitter
    Template onDestroyEffect;
    ClipList breakSounds;
    float health = defaultHealth;
    float breakForce = defaultBreakForce;
    bool paintOnBreak = false;
    glm::vec4 paintColor{1};
    /// World units a second that push the pieces apart from the object's centre, with a little spin: 0 lets them
    /// only carry on with the object's velocity, which leaves a break that has stopped looking whole.
    float scatter = 0;

    static void describe(Describe<Breakable>& d);
    void start();
    void update();
    void contactBegin(const Contact& contact);

    /// Takes damage; at 0 health or less the object breaks.
    void Hit(float damage);
    /// Breaks the object now; nothing happens when it has broken already or has no rigid body.
    void Break();
    bool broken() const { return breaked; }
    /// Paints every collider within 0.2 units of the position, bodies excepted, with `paintColor`.
    void PaintCloseObjects(glm::vec2 position);

    /// Listeners of the break, called first, in the order they subscribed. Returns a key for removeOnBreak.
    int addOnBreak(std::function<void()> listener) { return OnBreak.subscribe(std::move(listener)); }
    void removeOnBreak(int key) { OnBreak.unsubscribe(key); }

private:
    static constexpr float fullChar = 1;                                    // "_BurnScale" of a fully charred object
    static constexpr float minScatterShare = 0.5f, maxScatterShare = 1.5f;  // of `scatter`, each piece at random
    static constexpr float spinPerScatter = 120;                            // degrees a second per unit of scatter

    glm::vec2 scatterOf(glm::vec2 fromCentre) const;

    void releaseChildren();
    void playBreakSound();
    void playBreakEffect();
    void spawnGibs();

    Event<> OnBreak;
    Ref<RigidBody> rigbody;
    bool spawned = false;
    bool breaked = false;
    glm::vec3 lastVelocity{0};
    Ref<Properties> properties;
};

}  // namespace ka
