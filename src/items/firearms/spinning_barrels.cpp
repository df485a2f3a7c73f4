/*
 * Turns drawn barrels by scrolling a material's offset, and copies the gun's heat glow onto them.
 * Both components take their own material copy in `start`, which must run before they can draw a
 * turn. `MinigunSpinning` keeps its position in the material itself and adds speed times frame
 * time to it. `MaterialSpin` keeps its rotation in a field and eases it between two ends that
 * `Spin` sets.
 */
#include "items/firearms/spinning_barrels.h"

#include <algorithm>
#include <cmath>

#include "items/firearms/gun.h"
#include "items/firearms/item_thrower.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {

/// The own copy of `source` that `renderer` draws with.
std::shared_ptr<Material> ownCopy(const std::shared_ptr<Material>& source, const Ref<SpriteRenderer>& renderer) {
    // Scrolling the shared source would turn every picture drawn with it. A missing source still
    // gives an empty material, so the result is not null.
    std::shared_ptr<Material> copy = source ? source->instance() : std::make_shared<Material>();
    if (renderer) renderer->material = copy;
    return copy;
}

/// The heat glow of `main`'s object material.
float glowOf(const Ref<Object>& main) {
    if (!main) return 0;
    const Ref<Properties> properties = main->get<Properties>();
    return properties && properties->thisMaterial ? properties->thisMaterial->getFloat(material_key::glow) : 0;
}

/// A barrel lies in line within a tenth of a barrel of a whole turn.
bool atBarrelEdge(float y) {
    // 3.95 gives 9.5 and 4.05 gives 0.5, both in line; 3.5 gives 5 and is not.
    const float tenths = std::fmod(y * 10, 10.0f);
    return tenths < 1 || tenths > 9;
}

}  // namespace

void MinigunSpinning::describe(Describe<MinigunSpinning>& d) {
    d.field("gunScript", &MinigunSpinning::gunScript)
        .field("spinMaterial", &MinigunSpinning::spinMaterial)
        .field("main", &MinigunSpinning::main)
        .field("loopSource", &MinigunSpinning::loopSource)
        .field("stopSource", &MinigunSpinning::stopSource)
        .field("thisMaterial", &MinigunSpinning::thisMaterial)
        .field("spriteRenderer", &MinigunSpinning::spriteRenderer)
        .field("spinSpeed", &MinigunSpinning::spinSpeed)
        .field("isShoting", &MinigunSpinning::isShoting);
}

void MinigunSpinning::start() { thisMaterial = ownCopy(spinMaterial, spriteRenderer); }

float MinigunSpinning::offset() const { return thisMaterial ? thisMaterial->getVector(barrel_key::offset).y : 0; }

void MinigunSpinning::setOffset(float y) {
    if (thisMaterial) thisMaterial->setVector(barrel_key::offset, {0, y, 0, 0});
}

void MinigunSpinning::update() {
    if (!thisMaterial) return;
    const float dt = time().deltaTime;
    thisMaterial->setFloat(material_key::glow, glowOf(main));
    for (const Ref<AudioSource>& source : {loopSource, stopSource})
        if (source) source->pitch = time().timeScale;

    if (gunScript && gunScript->isShooting) {
        // `isShoting` remembers the previous frame, so the loop sound starts once per burst.
        if (!isShoting) {
            if (loopSource) loopSource->Play();
            isShoting = true;
        }
        // There is no run-up: the first firing frame already turns at full speed.
        setOffset(offset() + fullSpeed * dt);
        spinSpeed = fullSpeed;
        return;
    }
    if (!(spinSpeed > 0)) return;
    // The first frame after firing, when `spinSpeed` is still full: the loop gives way to the
    // wind-down sound, once.
    if (isShoting) {
        if (loopSource) loopSource->Stop();
        if (stopSource && stopSource->clip) stopSource->PlayOneShot(stopSource->clip, 1);
        isShoting = false;
    }
    // Run down between two edges, the barrels would rest askew: the last of the run crawls on to the next edge.
    setOffset(offset() + std::max(spinSpeed, settleSpeed) * dt);
    // The floor of 0.05 keeps the speed above 0, or the test above would end the run before an
    // edge is reached. It lies below `restingSpeed`, so the resting check can pass. From 30 the
    // slowing takes about 1.5 s.
    spinSpeed = std::max(spinSpeed - slowing * dt, restingSpeed / 2);
    if (spinSpeed < restingSpeed && atBarrelEdge(offset())) {
        spinSpeed = 0;
        // Moves the picture by no more than about a tenth of a barrel from a whole turn, and
        // starts the next burst from 0.
        thisMaterial->setVector(barrel_key::offset, glm::vec4(0));
    }
}

void MaterialSpin::describe(Describe<MaterialSpin>& d) {
    d.field("gun", &MaterialSpin::gun)
        .field("thrower", &MaterialSpin::thrower)
        .field("spinMaterial", &MaterialSpin::spinMaterial)
        .field("main", &MaterialSpin::main)
        .field("animator", &MaterialSpin::animator)
        .field("rotationAddition", &MaterialSpin::rotationAddition)
        .field("lerpTime", &MaterialSpin::lerpTime)
        .field("thisMaterial", &MaterialSpin::thisMaterial)
        .field("spriteRenderer", &MaterialSpin::spriteRenderer)
        .field("thisRotation", &MaterialSpin::thisRotation)
        .field("startLerp", &MaterialSpin::startLerp)
        .field("endLerp", &MaterialSpin::endLerp)
        .field("timeStartedLerping", &MaterialSpin::timeStartedLerping);
    d.method("Spin", &MaterialSpin::Spin).method("StopAnimation", &MaterialSpin::StopAnimation);
}

void MaterialSpin::start() { thisMaterial = ownCopy(spinMaterial, spriteRenderer); }

void MaterialSpin::Spin() {
    // Starts from the rotation as it stands, so a `Spin` during a turn causes no jump.
    startLerp = thisRotation;
    endLerp = thisRotation + rotationAddition;
    timeStartedLerping = float(time().time);
}

void MaterialSpin::step() {
    // With a `lerpTime` of 0.3, 0.075 s after `Spin` the share is 0.25. A time of 0 skips the
    // division and goes straight to the end.
    const float share = lerpTime > 0 ? (float(time().time) - timeStartedLerping) / lerpTime : 1.0f;
    thisRotation = lerp(startLerp, endLerp, smoothStep01(share));
    // The rotation is worked out first, so it keeps up even without a material to show it.
    if (!thisMaterial) return;
    thisMaterial->setFloat(material_key::glow, glowOf(main));
    thisMaterial->setVector(barrel_key::offset, {0, thisRotation, 0, 0});
}

void MaterialSpin::StopAnimation() {
    // `ItemThrower::Active` tests this same flag name, so a thrower sharing this animator can
    // launch again only once it is cleared.
    if (animator) animator->SetBool("Shoot", false);
}

}  // namespace ka
