#pragma once
// The shared base of controls a finger presses.
#include <glm/vec4.hpp>

#include "platform/scene/object.h"  // the field traits of handles
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace ka {

/// A control that fingers press: it tints its target graphic (its own object's graphic unless one is named) by its
/// state, normal, hovered (a finger over it), pressed, or disabled while not interactable. Subclasses react to
/// clicks and drags.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;
    glm::vec4 normalTint{1, 1, 1, 1};
    glm::vec4 hoverTint{0.92f, 0.92f, 0.92f, 1};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    template <class D>
    static void describeSelectable(Describe<D>& d) {
        d.field("interactable", &Selectable::interactable);
        d.field("targetGraphic", &Selectable::targetGraphic);
        d.field("normalTint", &Selectable::normalTint);
        d.field("hoverTint", &Selectable::hoverTint);
        d.field("pressedTint", &Selectable::pressedTint);
        d.field("disabledTint", &Selectable::disabledTint);
    }

    void lateUpdate();
    void onDisable();

    bool pressed() const { return pressedBy_ > 0; }
    bool hovered() const { return overBy_ > 0; }

    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override;
    void pointerEnter(const PointerEvent&) override;
    void pointerExit(const PointerEvent&) override;

protected:
    Ref<UiGraphic> graphic() const;
    /// Whether a finger event should do anything: interactable, active and enabled.
    bool usable() const { return interactable && isActiveAndEnabled(); }

private:
    void showState();
    int pressedBy_ = 0;  // fingers holding it down
    int overBy_ = 0;     // fingers that pressed it and are over it
};

}  // namespace ka
