/*
 * Keeps two counts, fingers pressing and fingers over the control, and turns them and
 * `interactable` into one tint. The pointer handlers change the counts and repaint at once.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace ka {

Ref<UiGraphic> Selectable::graphic() const { return targetGraphic ? targetGraphic : get<UiGraphic>(); }

void Selectable::showState() {
    auto g = graphic();
    if (!g) return;
    if (!interactable) {
        // Disabled wins over any finger still down.
        g->stateTint = disabledTint;
    } else if (pressedBy_ > 0 && overBy_ > 0) {
        // A pressing finger that slides off loses this tint, though it still counts as pressing.
        g->stateTint = pressedTint;
    } else if (overBy_ > 0) {
        g->stateTint = hoverTint;
    } else {
        g->stateTint = normalTint;
    }
}

// Interactable may be switched from anywhere; the tint follows once a frame.
void Selectable::lateUpdate() { showState(); }

void Selectable::onDisable() {
    pressedBy_ = overBy_ = 0;
    showState();
}

void Selectable::pointerDown(const PointerEvent&) {
    ++pressedBy_;
    showState();
}
void Selectable::pointerUp(const PointerEvent&) {
    // onDisable may have zeroed the count while a finger was down; its late release must not make
    // it negative.
    pressedBy_ = std::max(0, pressedBy_ - 1);
    showState();
}
void Selectable::pointerEnter(const PointerEvent&) {
    ++overBy_;
    showState();
}
void Selectable::pointerExit(const PointerEvent&) {
    overBy_ = std::max(0, overBy_ - 1);
    showState();
}

}  // namespace ka
