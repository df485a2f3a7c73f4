#pragma once
// What a gun fires. `Bullet` pays a penetration budget for every material it passes and wounds a body part where it
// enters and again where it leaves; `ProtoBullet` curves onto the point its muzzle ray found; `Laser` burns into the
// first surface it meets without a bleeding wound. The gun sets `damage` and `angle` (and a bullet's `penetration`)
// right after the copy; from then on a projectile flies on its own.
//
// Velocity is set before every physics step as well as every frame, so that what a projectile passes and whom it
// wounds is the same at any frame rate and in slow motion.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

namespace projectile {
constexpr const char* bulletTag = "Bullet";
constexpr const char* waterTag = "Water";
constexpr float minSpeed = 0.3f;     // slower than this a projectile is gone
constexpr float degToRad = 0.0175f;  // the flight direction's factor, as the guns are tuned to it
constexpr float farOutside = 2000;   // world units from the origin: lost for good
/// The material code of a collider: the first character of its physics material's name, 0 without one.
char materialCode(const Collider& c);
/// The velocity of a flight at `angle` degrees.
glm::vec2 flight(float angle, float speed);
}  // namespace projectile

class Bullet : public Component {
public:
    float damage = 40;
    float penetration = 10;  // handed by the gun; also what water's drag is divided by
    float angle = 0;         // degrees
    float speed = 10;        // world units a second
    float maxAngle = 95;
    Template MetalSpark;
    Template WoodGib;
    Template HitSmoke;
    Template DefaultHit;
    Ref<ParticleSystem> particle;  // bubbles in water
    float thisPenetration = 0;     // what is left of the budget
    glm::vec3 lastPos{0};          // where the current contact began
    Ref<RigidBody> rigbody;

    static void describe(Describe<Bullet>& d);
    void start();
    void update();
    void step();
    void contactBegin(const Contact& contact);
    void contactEnd(const Contact& contact);
    void triggerEnter(Collider& other);
    void triggerExit(Collider& other);

    /// Charges the budget for `distance` world units of the material called `name`.
    void hitPenetration(std::string_view name, float distance);
    /// The surface effect where the bullet enters a collider, or leaves it when `reversed`.
    void ImpactEffect(const Contact& contact, bool reversed);
    /// Starts the short wait after which the bubble trail begins.
    void effectDelay();

private:
    static constexpr float entryCost = 0.005f;  // world units charged on touching a surface
    static constexpr float budgetDivisor = 20;
    static constexpr float waterDrag = 150;
    static constexpr float bubbleWait = 0.005f;  // game seconds

    void fly();
    void gone();
    /// A collider the bullet went into. The engine may tell the contact's end before the bullet has crossed it (in
    /// the very step that began it, since the pair is ignored at once), and side by side the bullet enters the next
    /// collider before it is told it left the one before; so each entry keeps its own point, and a told end is
    /// charged only once the bullet is out beyond it.
    struct Entry {
        Ref<Collider> collider;
        glm::vec2 point{0};
        bool ended = false;
    };
    std::vector<Entry> entries;
    /// Charges the path through every collider whose end was told and that the bullet has now come out of.
    void settle();
    int inWater = 0;
    float bubbleTicker = -1;  // counting down to the bubbles; below 0 when none are due
};

class ProtoBullet : public Component {
public:
    float damage = 40;
    float angle = 0;
    float speed = 100;
    float maxAngle = 95;
    glm::vec3 targetPosition{0};
    glm::vec3 lastDirection{0};
    float reversed = 0;  // side and strength of the weave, -1 to 1
    bool stopGoToTarget = false;
    Ref<RigidBody> rigbody;

    static void describe(Describe<ProtoBullet>& d);
    void start();
    void update();
    void step();
    void contactBegin(const Contact& contact);
    void triggerEnter(Collider& other);
    void ImpactEffect(const Contact& contact, bool reversed);

    static constexpr int maxCasts = 32;  // past as many other projectiles, then it flies straight on

private:
    static constexpr float arrival = 0.2f;  // closer than this it coasts
    static constexpr float maxWeave = 10;
    static constexpr float castStep = 0.1f;
    static constexpr float castLength = 1000;
    void fly();
};

class Laser : public Component {
public:
    float damage = 40;
    float angle = 0;
    float speed = 10;
    float maxAngle = 95;
    Template HitEffectSpark;
    Ref<RigidBody> rigbody;

    static void describe(Describe<Laser>& d);
    void start();
    void update();
    void step();
    void contactBegin(const Contact& contact);
    void triggerEnter(Collider& other);
    void ImpactEffect(const Contact& contact, bool reversed);

private:
    void fly();
};

}  // namespace ka
