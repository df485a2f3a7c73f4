/*
 * Turns held or toggled firing into launched copies of a template. Each frame `update` either
 * counts `ticker` down to the next `Active`, or, with a delay of 0, only keeps the shot animation
 * requested. `Shot` does the launching, called by `Active` or by name from the animation. The
 * animator's "Shoot" flag links the two routes: it is raised here, and while it stays up `Active`
 * refuses to launch.
 */
#include "items/firearms/item_thrower.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr float degToRad = 0.017453292f;
constexpr const char* shootParameter = "Shoot";
}  // namespace

void ItemThrower::describe(Describe<ItemThrower>& d) {
    d.field("shootingAnimator", &ItemThrower::shootingAnimator)
        .field("obj", &ItemThrower::obj)
        .field("objThrower", &ItemThrower::objThrower)
        .field("shootSound", &ItemThrower::shootSound)
        .field("rotationAddition", &ItemThrower::rotationAddition)
        .field("force", &ItemThrower::force)
        .field("shootingDelay", &ItemThrower::shootingDelay)
        .field("shootingSpread", &ItemThrower::shootingSpread)
        .field("isShooting", &ItemThrower::isShooting)
        .field("toggleActivation", &ItemThrower::toggleActivation)
        .field("ticker", &ItemThrower::ticker)
        .field("properties", &ItemThrower::properties);
    // The animation reaches `Shot` through this name, so a delay of 0 depends on the string
    // staying as it is.
    d.method("Active", &ItemThrower::Active)
        .method("Activate", &ItemThrower::Activate)
        .method("Shot", &ItemThrower::Shot);
}

void ItemThrower::start() { properties = get<Properties>(); }

void ItemThrower::update() {
    if (shootSound) shootSound->pitch = scene().timeScale();
    if (!isShooting && !toggleActivation) return;
    if (shootingDelay == 0) {
        Activate();
        return;
    }
    // If `Active` refuses because the animation still runs, `ticker` goes on falling below 0 and
    // is tried again each frame. While not firing it stands still, so a remaining wait is kept.
    if (ticker <= 0) Active();
    ticker -= scene().clock().deltaTime;
}

void ItemThrower::Active() {
    if (shootingAnimator && shootingAnimator->GetBool(shootParameter)) return;
    // A thrower whose launches come from its animation's "Shot" only starts the animation: launching here as well
    // would throw two copies for one activation.
    if (shootingDelay == 0 && shootingAnimator) {
        Activate();
        return;
    }
    // Set, not added to, so time overdue brings no burst of catch-up launches. With a delay of 1
    // and a frame of 0.02 s, `update` leaves 0.98.
    ticker = shootingDelay;
    if (shootingAnimator) shootingAnimator->SetBool(shootParameter, true);
    Shot();
}

void ItemThrower::Activate() {
    if (shootingAnimator) shootingAnimator->SetBool(shootParameter, true);
}

void ItemThrower::Shot() {
    if (!obj) return;
    const Object& from = objThrower ? *objThrower : object();
    const bool mirrored = object().lossyScale().x < 0;
    Object& copy = scene().instantiate(obj, from.position(), from.angle() + (mirrored ? 180.0f : 0.0f));
    if (shootSound && shootSound->clip) shootSound->PlayOneShot(shootSound->clip, 1);
    if (properties) {
        const auto own = object().getAll<Collider>();
        // `front()` needs at least one collider. The pairs are registered before the push, so the
        // copy is not yet driven when they are set.
        if (!own.empty()) {
            for (const Ref<Collider>& c : copy.getAll<Collider>()) properties->AddCollidersIgnore(c, own.front());
            for (const Ref<Collider>& c : copy.getAllInChildren<Collider>())
                properties->AddCollidersIgnore(c, own.front());
        }
    }
    const float z = from.angle();
    const float m = mirrored ? -1.0f : 1.0f;
    // Two draws, so the spread changes the strength as well as the direction. At a base of 45
    // degrees, draws of -10 and 10 make both factors about 0.82, a push of about 1.16 times
    // `force`.
    const float r1 = random().range(-shootingSpread, shootingSpread);
    const float r2 = random().range(-shootingSpread, shootingSpread);
    const glm::vec2 push(std::cos((z + rotationAddition + r1) * degToRad) * m * force,
                         std::sin((z + rotationAddition + r2) * degToRad) * m * force);
    if (const Ref<RigidBody> body = copy.get<RigidBody>()) body->addForce(push);
}

}  // namespace ka
