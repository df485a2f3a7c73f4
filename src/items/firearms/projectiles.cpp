/*
 * Flies three kinds of projectile and settles what they strike. Each resets its velocity from its
 * own state in every frame and physics step, and each touched collider pair is then ignored, so
 * bodies do not deflect it. A `Bullet` notes its entry in `contactBegin`, has it marked in
 * `contactEnd`, and pays for the path in `settle` once it is out on the far side. The other two
 * end at the first surface with a material that is not another projectile. Material codes, the
 * first letter of a material's name, choose both price and effect.
 */
#include "items/firearms/projectiles.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "humans/human_controller.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "world/breakable.h"

namespace ka {

namespace projectile {

char materialCode(const Collider& c) {
    const auto& material = c.material();
    return material && !material->name.empty() ? material->name[0] : 0;
}

// The factor is slightly larger than pi/180, so 90 degrees is not exactly upright: at speed 10 the
// x part is about -0.04. A speed of 1 gives the unit heading that `settle` and
// `ProtoBullet::start` use.
glm::vec2 flight(float angle, float speed) {
    return glm::vec2(std::cos(angle * degToRad), std::sin(angle * degToRad)) * speed;
}

}  // namespace projectile

namespace {

using namespace projectile;

bool isProjectile(const Object* o) { return o && o->hasTag(bulletTag); }

bool lost(const Object& o) {
    const glm::vec2 p = o.position2();
    return std::abs(p.x) > farOutside || std::abs(p.y) > farOutside;
}

// Both colliders are dereferenced, so both must be set; without a current physics world nothing is
// ignored.
void ignore(const Contact& contact) {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (physics && contact.collider && contact.otherCollider)
        physics->ignoreCollision(*contact.collider, *contact.otherCollider, true);
}

/// Where an effect goes: the collider's point closest to the projectile, which at an exit is where it came out.
glm::vec2 surfacePoint(const Collider& other, const Object& projectile) {
    return other.closestPoint(projectile.position2());
}

void copyAt(Scene& scene, const Template& t, glm::vec2 point, float angle) {
    if (t) scene.instantiate(t, glm::vec3(point, 0), angle);
}

/// Penetration cost of a world unit of each coded material; 0 where the code is not priced.
float costOf(char code) {
    // '4' and '6' are absent because `hitPenetration` handles them before asking here. A code that
    // gets 0 ends the bullet there, so a new material needs a price as well as a case in
    // `Bullet::ImpactEffect`.
    switch (code) {
        case '1':
            return 10;
        case '2':
            return 15;
        case '3':
            return 12;
        case '5':
            return 45;
        case '7':
            return 100;
        case '8':
            return 180;
        case '9':
            return 32;
        case 'A':
            return 18;
        case 'C':
            return 35;
        case 'D':
            return 30;
        case 'F':
            return 145;
        default:
            return 0;
    }
}

}  // namespace

// ---- Bullet ----

void Bullet::describe(Describe<Bullet>& d) {
    d.field("damage", &Bullet::damage)
        .field("penetration", &Bullet::penetration)
        .field("angle", &Bullet::angle)
        .field("speed", &Bullet::speed)
        .field("maxAngle", &Bullet::maxAngle)
        .field("MetalSpark", &Bullet::MetalSpark)
        .field("WoodGib", &Bullet::WoodGib)
        .field("HitSmoke", &Bullet::HitSmoke)
        .field("DefaultHit", &Bullet::DefaultHit)
        .field("particle", &Bullet::particle)
        .field("thisPenetration", &Bullet::thisPenetration)
        .field("lastPos", &Bullet::lastPos)
        .field("rigbody", &Bullet::rigbody);
    d.method("effectDelay", &Bullet::effectDelay);
}

void Bullet::start() {
    // The budget is a separate number because `step` goes on dividing water's drag by the
    // unchanged `penetration`. A penetration of 10 gives a budget of 0.5.
    thisPenetration = penetration / budgetDivisor;
    rigbody = get<RigidBody>();
    fly();
}

void Bullet::fly() {
    // `settle` may have destroyed the bullet just before this call within the same step.
    if (object().destroyed()) return;
    object().setAngle(angle);
    // Writing the whole velocity each time discards whatever gravity or a collision did to it, so
    // the path stays straight along `angle`.
    if (rigbody) rigbody->setVelocity(flight(angle, speed));
    if (speed < minSpeed || lost(object())) gone();
}

void Bullet::gone() { object().destroy(); }

void Bullet::update() {
    if (bubbleTicker >= 0) {
        bubbleTicker -= scene().clock().deltaTime;
        // Passes once per `effectDelay`, since a ticker below 0 fails the outer test from the next
        // frame on. A bullet without a bubble system ends here instead.
        if (bubbleTicker < 0) {
            if (particle)
                particle->play();
            else
                gone();
        }
    }
    fly();
}

void Bullet::step() {
    if (inWater > 0) {
        // Water's drag grows as the penetration falls; a bullet without any stops at once.
        if (speed > 0 && penetration > 0)
            speed += speed * (-waterDrag / penetration) * Clock::fixedDeltaTime;
        else
            speed = 0;
        if (speed < 0) speed = 0;
    }
    // Paths are charged before the velocity is renewed, so a bullet whose budget ran out is not
    // sent on.
    settle();
    fly();
}

void Bullet::contactBegin(const Contact& contact) {
    if (!contact.points.empty()) lastPos = glm::vec3(contact.points.back().point, 0);
    if (contact.otherCollider && contact.otherCollider->material())
        entries.push_back({contact.otherCollider, glm::vec2(lastPos)});
    if (contact.otherCollider && contact.otherCollider->material() && !isProjectile(contact.otherObject.get())) {
        // The effect comes before the charge, so a bullet that ends at the surface still leaves
        // its mark. Code '6' already destroys it in here, hence the check before charging. The
        // breakable takes its damage in either case.
        ImpactEffect(contact, false);
        // With a budget of 0.5, touching code '1' costs 0.005 * 10 = 0.05 and leaves 0.45, while
        // code '8' costs 0.9 and stops the bullet at the surface.
        if (!object().destroyed()) hitPenetration(contact.otherCollider->material()->name, entryCost);
        if (const Ref<Breakable> breakable = contact.otherCollider->object().get<Breakable>()) {
            breakable->health -= damage;
            if (breakable->health <= 0) breakable->Break();
        }
    }
    ignore(contact);  // through it, until the engine tells the contact's end
}

void Bullet::contactEnd(const Contact& contact) {
    if (object().destroyed() || !contact.otherCollider) return;
    if (contact.otherCollider->material()) {
        // Only marked here, because the end can be told while the bullet is still inside; `settle`
        // decides when the path is complete.
        for (Entry& e : entries)
            if (e.collider == contact.otherCollider) e.ended = true;
        settle();
    } else if (!isProjectile(contact.otherObject.get())) {
        // A collider without a material has no entry and no price: the bullet may cross it but
        // ends on leaving it.
        gone();
    }
}

// `i` moves on only past an entry that is kept, because an erase brings the next one into the same
// place. The loop stops as soon as a charge destroys the bullet.
void Bullet::settle() {
    const glm::vec2 at = object().position2(), ahead = flight(angle, 1);
    for (size_t i = 0; i < entries.size() && !object().destroyed();) {
        Entry& e = entries[i];
        // Entries are only made with a collider, so an empty one has lost it since and is dropped
        // without a charge.
        if (!e.collider) {
            entries.erase(entries.begin() + long(i));
            continue;
        }
        const glm::vec2 exit = e.collider->closestPoint(at);
        // An entry stays until its end was told, the bullet is ahead of the entry point, and the
        // closest point differs from its position; an equal point is read as still inside. Heading
        // along x, entered at 2.0, now at 2.6, with the far side at 2.4, the charge is for 0.4 and
        // not 0.6.
        if (!e.ended || glm::dot(at - e.point, ahead) <= 0 || exit == at) {
            ++i;  // not through it yet
            continue;
        }
        // `e` refers into the vector and is no longer valid after the erase, so what is needed
        // from it is copied first.
        const Ref<Collider> through = e.collider;
        const glm::vec2 entry = e.point;
        entries.erase(entries.begin() + long(i));
        hitPenetration(through->material()->name, glm::distance(entry, exit));
        // Only a bullet with budget left comes out and makes an exit effect. The contact is built
        // by hand, since the engine's end may have been told in an earlier step; its points stay
        // empty because `ImpactEffect` finds its own.
        if (thisPenetration > 0 && !object().destroyed()) {
            Contact out;
            out.collider = get<Collider>();
            out.otherCollider = through;
            out.otherObject = through->objectRef();
            out.otherRigidbody = through->attachedRigidbody();
            ImpactEffect(out, true);
        }
    }
}

void Bullet::hitPenetration(std::string_view name, float distance) {
    const char code = name.empty() ? 0 : name[0];
    // Code '4' costs 1 per world unit, which the table does not hold.
    if (code == '4') {
        thisPenetration -= distance;
    } else if (code == '6') {
        gone();
        return;
    } else if (const float cost = costOf(code); cost > 0) {
        // At code '1', a budget of 0.45 pays for 0.045 world units; a path of 0.03 costs 0.3 and
        // leaves 0.15.
        thisPenetration += distance * -cost;
    } else {
        logInfo("No material");
        gone();
        return;
    }
    // A budget of exactly 0 counts as spent, in step with the `> 0` test in `settle`.
    if (thisPenetration <= 0) gone();
}

void Bullet::ImpactEffect(const Contact& contact, bool reversed) {
    if (!contact.otherCollider || !contact.otherCollider->material()) return;
    const Collider& other = *contact.otherCollider;
    // An exit effect is turned to face back along the flight: at an angle of 30 it gets 210.
    const float r = reversed ? angle + 180 : angle;
    // At an exit the effect goes where the bullet came out; the bullet itself flies on from where it is, so
    // nothing that lies just beyond the exit is skipped.
    const glm::vec2 point = surfacePoint(other, object());
    // This choice is separate from the price table. Codes '1', '5' and '7', an unnamed material
    // and unknown codes fall to the default effect, while '2', '4', '9' and 'F' show nothing.
    switch (materialCode(other)) {
        case '2':
        case '4':
        case '9':
        case 'F':
            break;
        case '3':
            if (const Ref<HumanController> human = other.object().get<HumanController>()) human->Hit(point, damage, r);
            break;
        case '6':
            gone();
            break;
        case '8':
            copyAt(scene(), MetalSpark, point, r);
            break;
        case 'A':
            copyAt(scene(), HitSmoke, point, r);
            break;
        case 'C':
        case 'D':
            copyAt(scene(), WoodGib, point, r);
            break;
        default: {
            if (!DefaultHit) break;
            Object& hit = scene().instantiate(DefaultHit, glm::vec3(point, 0), r);
            hit.setLocalScale(object().lossyScale());
            const Ref<SpriteRenderer> picture = other.object().get<SpriteRenderer>();
            // Particles take the struck object's sprite as their shape, set before `play` so that
            // it holds from the start. Without a sprite renderer the template's own shape remains.
            for (const auto& system : hit.getAllInChildren<ParticleSystem>()) {
                if (picture) {
                    system->shape = ParticleShape::Sprite;
                    system->shapeSprite = picture;
                }
                system->play();
            }
        }
    }
}

void Bullet::effectDelay() { bubbleTicker = bubbleWait; }

void Bullet::triggerEnter(Collider& other) {
    if (!other.object().hasTag(waterTag)) return;
    // A count and not a flag, so that leaving one of two overlapping waters keeps the drag on.
    // Each entry also restarts the bubble wait.
    ++inWater;
    effectDelay();
}

void Bullet::triggerExit(Collider& other) {
    if (other.object().hasTag(waterTag) && inWater > 0) --inWater;
}

// ---- ProtoBullet ----

void ProtoBullet::describe(Describe<ProtoBullet>& d) {
    d.field("damage", &ProtoBullet::damage)
        .field("angle", &ProtoBullet::angle)
        .field("speed", &ProtoBullet::speed)
        .field("maxAngle", &ProtoBullet::maxAngle)
        .field("targetPosition", &ProtoBullet::targetPosition)
        .field("lastDirection", &ProtoBullet::lastDirection)
        .field("reversed", &ProtoBullet::reversed)
        .field("stopGoToTarget", &ProtoBullet::stopGoToTarget)
        .field("rigbody", &ProtoBullet::rigbody);
}

void ProtoBullet::start() {
    reversed = random().range(-1.0f, 1.0f);
    rigbody = get<RigidBody>();
    object().setAngle(angle);
    const glm::vec2 ahead = flight(angle, 1);
    // A ray that finds nothing, or only other projectiles for as long as it may look, leaves a straight flight.
    stopGoToTarget = true;
    // Despite its name this is a full velocity, `speed` long, and `fly` hands it to the body as it
    // is.
    lastDirection = glm::vec3(ahead * speed, 0);
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    // The step scales with the projectile's size. It starts the ray ahead of the projectile's own
    // position, and after a hit on another projectile it moves the next ray past that point.
    const float hop = castStep * object().localScale().y;
    glm::vec2 origin = object().position2() + ahead * hop;
    for (int cast = 0; cast < maxCasts; ++cast) {
        const auto hit = physics->raycast(origin, ahead, castLength, QueryFilter::of(kAllLayers, false));
        if (!hit || !hit->collider) return;
        if (!hit->collider->object().hasTag(bulletTag)) {
            // A fixed point: if what the ray found moves away, the projectile still makes for
            // where it was.
            targetPosition = glm::vec3(hit->point, 0);
            stopGoToTarget = false;
            return;
        }
        origin = hit->point + ahead * hop;
    }
}

void ProtoBullet::fly() {
    if (object().destroyed()) return;
    object().setAngle(angle);
    const glm::vec2 d = glm::vec2(targetPosition) - object().position2();
    const float distance = glm::length(d);
    // Past the target (it lies behind the flight) the projectile flies straight on as well.
    if (!stopGoToTarget && glm::dot(d, glm::vec2(lastDirection)) < 0) stopGoToTarget = true;
    if (!stopGoToTarget && distance > 0) {
        // The sideways part shrinks with the distance, so the curve closes on the target. At speed
        // 100 and `reversed` 0.5 it is 5 from a distance of 50, where the clamp holds it, and 2
        // from a distance of 4. The `distance > 0` test guards the division.
        const glm::vec2 v = d / distance * speed + object().up() * reversed * glm::clamp(distance, 0.0f, maxWeave);
        lastDirection = glm::vec3(v, 0);
        logInfo(std::to_string(distance) + " " + std::to_string(d.x / distance) + " " + std::to_string(d.y / distance));
    }
    if (rigbody) rigbody->setVelocity(glm::vec2(lastDirection));
    // Close in, the last velocity is kept; steering on would turn the projectile back each time it
    // overshot. Nothing after `start` clears the flag.
    if (distance < arrival) stopGoToTarget = true;
    if (speed < minSpeed || lost(object())) object().destroy();
}

void ProtoBullet::update() { fly(); }
void ProtoBullet::step() { fly(); }

void ProtoBullet::contactBegin(const Contact& contact) {
    if (contact.otherCollider && contact.otherCollider->material() && !isProjectile(contact.otherObject.get())) {
        // The breakable is hit before `ImpactEffect`, which destroys this projectile. A surface
        // without a material does neither and is flown through, as `ignore` still runs.
        if (const Ref<Breakable> breakable = contact.otherCollider->object().get<Breakable>()) breakable->Hit(damage);
        ImpactEffect(contact, false);
    }
    ignore(contact);
}

void ProtoBullet::ImpactEffect(const Contact& contact, bool reversed) {
    if (!contact.otherCollider || !contact.otherCollider->material()) return;
    const Collider& other = *contact.otherCollider;
    const float r = reversed ? angle + 180 : angle;
    if (materialCode(other) == '3')
        if (const Ref<HumanController> human = other.object().get<HumanController>())
            human->Hit(surfacePoint(other, object()), damage, r);
    // Every material stops it, whatever its code; only '3' also passes on damage.
    object().destroy();
}

void ProtoBullet::triggerEnter(Collider& other) {
    if (other.object().hasTag(waterTag)) object().destroy();
}

// ---- Laser ----

void Laser::describe(Describe<Laser>& d) {
    d.field("damage", &Laser::damage)
        .field("angle", &Laser::angle)
        .field("speed", &Laser::speed)
        .field("maxAngle", &Laser::maxAngle)
        .field("HitEffectSpark", &Laser::HitEffectSpark)
        .field("rigbody", &Laser::rigbody);
}

void Laser::start() {
    rigbody = get<RigidBody>();
    // Gives the body its velocity at once, without waiting for the first `update` or `step`.
    fly();
}

void Laser::fly() {
    if (object().destroyed()) return;
    object().setAngle(angle);
    if (rigbody) rigbody->setVelocity(flight(angle, speed));
    if (speed < minSpeed || lost(object())) object().destroy();
}

void Laser::update() { fly(); }
void Laser::step() { fly(); }

void Laser::contactBegin(const Contact& contact) {
    if (contact.otherCollider && contact.otherCollider->material() && !isProjectile(contact.otherObject.get())) {
        if (const Ref<Breakable> breakable = contact.otherCollider->object().get<Breakable>()) breakable->Hit(damage);
        ImpactEffect(contact, false);
    }
    ignore(contact);
}

// The direction flag goes unused, since the laser ends on entry and never makes an exit.
void Laser::ImpactEffect(const Contact& contact, bool) {
    if (!contact.otherCollider || !contact.otherCollider->material()) return;
    const Collider& other = *contact.otherCollider;
    if (materialCode(other) == '3')
        if (const Ref<HumanController> human = other.object().get<HumanController>())
            human->HitCustomColor(surfacePoint(other, object()), damage, glm::vec4(0, 1, 1, 1));
    // Placed at the laser's own position with angle 0, not at the surface point, and for code '3'
    // as well.
    if (HitEffectSpark) scene().instantiate(HitEffectSpark, object().position(), 0);
    object().destroy();
}

void Laser::triggerEnter(Collider& other) {
    if (other.object().hasTag(waterTag)) object().destroy();
}

}  // namespace ka
