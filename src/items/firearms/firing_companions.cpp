/*
 * Keeps a weapon's visible firing in step with its shots, by way of messages, an animator flag and
 * a subscription. The flash is a countdown that a shot restarts and `update` runs down. The
 * animation relays only pass events on to the weapon object, and the railgun effect hooks into the
 * gun's own shot event for as long as it lives.
 */
#include "items/firearms/firing_companions.h"

#include "items/firearms/gun.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr const char* shootParameter = "Shoot";
}

void MuzzleFlashRandomizer::describe(Describe<MuzzleFlashRandomizer>& d) {
    d.field("muzzleFlash", &MuzzleFlashRandomizer::muzzleFlash)
        .field("duration", &MuzzleFlashRandomizer::duration)
        .field("ticker", &MuzzleFlashRandomizer::ticker);
    d.method("Shot", &MuzzleFlashRandomizer::Shot);
}

void MuzzleFlashRandomizer::Shot() {
    // A shot during a flash restarts the full time rather than adding to it.
    ticker = duration;
    const Ref<SpriteRenderer> picture = get<SpriteRenderer>();
    if (picture && !muzzleFlash.empty())
        picture->sprite = muzzleFlash[size_t(random().range(0, int(muzzleFlash.size())))];
}

void MuzzleFlashRandomizer::update() {
    // The update that takes the ticker to 0 or below still returns, so the picture goes one update
    // later: 0.1 s at 0.04 s a frame leaves 0.06, 0.02, -0.02, and the fourth update clears it.
    if (ticker > 0) {
        ticker -= scene().clock().deltaTime;
        return;
    }
    if (const Ref<SpriteRenderer> picture = get<SpriteRenderer>()) picture->sprite.reset();
}

void PistolShootingAnimation::describe(Describe<PistolShootingAnimation>& d) {
    d.field("animator", &PistolShootingAnimation::animator).field("mainObj", &PistolShootingAnimation::mainObj);
    d.method("StartAnimation", &PistolShootingAnimation::StartAnimation)
        .method("Shoot", &PistolShootingAnimation::Shoot)
        .method("StopAnimation", &PistolShootingAnimation::StopAnimation);
}

void PistolShootingAnimation::StartAnimation() {
    if (animator && !animator->GetBool(shootParameter)) animator->SetBool(shootParameter, true);
}

void PistolShootingAnimation::Shoot() {
    if (mainObj) mainObj->sendMessageRequired("Shot");
}

void PistolShootingAnimation::StopAnimation() {
    // `Gun::Active` refuses to fire while this flag is set on its animator.
    if (animator) animator->SetBool(shootParameter, false);
}

void SendShellThrow::describe(Describe<SendShellThrow>& d) {
    d.field("main", &SendShellThrow::main);
    d.method("ThrowShell", &SendShellThrow::ThrowShell);
}

void SendShellThrow::ThrowShell() {
    if (main) main->sendMessageRequired("ThrowShell");
}

void RailgunElectricEffect::describe(Describe<RailgunElectricEffect>& d) {
    d.field("electricEffect", &RailgunElectricEffect::electricEffect).field("gun", &RailgunElectricEffect::gun);
}

void RailgunElectricEffect::start() {
    // Replaces whatever was set in the `gun` field: the gun has to sit on the same object.
    gun = get<Gun>();
    if (gun) subscription = gun->addOnShoot([this] { discharge(); });
}

void RailgunElectricEffect::onDestroy() {
    // The handler holds a bare `this`, so it must leave the gun's event before this component is
    // gone. A key of 0 means it never subscribed.
    if (gun && subscription) gun->removeOnShoot(subscription);
}

void RailgunElectricEffect::discharge() {
    if (!electricEffect || !gun || !gun->muzzleFlashTransform) return;
    const Object& effect = *electricEffect.object;
    scene().instantiate(effect, gun->muzzleFlashTransform);
}

}  // namespace ka
