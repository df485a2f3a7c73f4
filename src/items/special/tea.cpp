/*
 * Tints the water's sprite when the attached Breakable breaks under water. awake subscribes Paint
 * to the break and onDestroy takes the subscription back.
 */
#include "items/special/tea.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/breakable.h"
#include "world/splash.h"

namespace ka {

void Tea::describe(Describe<Tea>& d) {
    d.field("teaColor", &Tea::teaColor).field("breakable", &Tea::breakable).field("splash", &Tea::splash);
    d.method("Paint", &Tea::Paint);
}

void Tea::awake() {
    if (!breakable) breakable = get<Breakable>();
    if (!splash) splash = get<Splash>();
    if (breakable) {
        // The callback holds a handle rather than `this`, so a call after the component is gone
        // does nothing.
        const Ref<Tea> self = ref<Tea>();
        subscription_ = breakable->addOnBreak([self] {
            if (Tea* tea = self.get()) tea->Paint();
        });
    }
}

void Tea::onDestroy() {
    if (breakable && subscription_ >= 0) breakable->removeOnBreak(subscription_);
    subscription_ = -1;
}

void Tea::Paint() {
    if (!splash || !splash->isUnderWater || !splash->water) return;
    // With the default colour, a water red of 0.15 becomes 0.15 + 0.02 * 0.40 = 0.158.
    if (Ref<SpriteRenderer> water = splash->water->get<SpriteRenderer>())
        water->color = glm::mix(water->color, teaColor, tintShare);
}

}  // namespace ka
