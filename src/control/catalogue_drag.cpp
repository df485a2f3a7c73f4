/*
 * Follows one finger from the moment a scroll page gives up its drag until that finger is lifted,
 * cancelled or lost. A watched page calls begin, which stores the pressed button's preview and
 * spawner; update then moves the pointer and sends each ending through finish. The stored finger
 * id doubles as the state, so a second drag is ignored while one is being followed.
 */
#include "control/catalogue_drag.h"

#include "control/catalogue_menu.h"
#include "control/drag_preview.h"
#include "control/pointer.h"
#include "control/spawner.h"
#include "platform/input/touch_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"

namespace ka {

namespace {

/// The catalogue button at or above an interface object: the one whose drag child carries the preview.
Ref<Object> buttonAbove(Ref<Object> hit) {
    for (Object* o = hit.get(); o; o = o->parentPtr()) {
        const Ref<Object> first = o->child(0);
        if (first && first->get<GhostRenderer>()) return o->ref();
    }
    return {};
}

}  // namespace

void CatalogueDragOut::watch(ScrollView& page) {
    // The page is a child of the menu, so the subscription never outlives this component.
    page.dragLeft.subscribe([this](const PointerEvent& e) { begin(e); });
}

void CatalogueDragOut::begin(const PointerEvent& e) {
    if (dragging()) return;
    const UiSystem* ui = UiSystem::find(scene());
    // Looks under the press position, since the finger may have left the entry by now.
    const Ref<Object> button = buttonAbove(ui ? ui->hit(e.pressPosition) : e.hit);
    if (!button) return;
    const CatalogueButtonParts parts = partsOf(*button);
    preview_ = parts.dragChild->get<GhostRenderer>();
    spawner_ = parts.icon ? parts.icon->get<Spawner>() : Ref<Spawner>();
    fingerId_ = e.fingerId;
    setPointerScreen(e.position);
    preview_->OnDrag();
}

void CatalogueDragOut::update() {
    if (!dragging()) return;
    const Touch* touch = touchInput().find(fingerId_);
    if (!touch) return finish(false);
    // Set before the phase is checked, so Spawn runs with the pointer at the lifting position.
    setPointerScreen(touch->position);
    if (touch->phase == TouchPhase::Cancelled) return finish(false);
    if (touch->phase == TouchPhase::Ended) return finish(!isPointerOverUi(touch->position));
}

void CatalogueDragOut::finish(bool spawn) {
    fingerId_ = noFinger;
    if (preview_) preview_->EndDrag();
    if (spawn && spawner_) spawner_->Spawn();
    preview_ = {};
    spawner_ = {};
}

void CatalogueDragOut::onDestroy() {
    // Covers destruction in mid-drag; after a normal ending preview_ is already empty.
    if (preview_) preview_->EndDrag();
}

}  // namespace ka
