/*
 * Pads page content that is shorter than its parent view, after a short wait. Showing the page and
 * ResolveScale start the same routine, and wasEnabled makes a finished page skip it until
 * ResolveScale clears the flag.
 */
#include "control/catalogue_filler.h"

#include "platform/ui/rect.h"

namespace ka {

void SpawnContainerScaler::describe(Describe<SpawnContainerScaler>& d) {
    d.field("empty", &SpawnContainerScaler::empty);
    d.field("thisEmpty", &SpawnContainerScaler::thisEmpty);
    d.field("mainHeight", &SpawnContainerScaler::mainHeight);
    d.field("thisHeight", &SpawnContainerScaler::thisHeight);
    d.field("wasEnabled", &SpawnContainerScaler::wasEnabled);
    d.method("ResolveScale", &SpawnContainerScaler::ResolveScale);
}

void SpawnContainerScaler::onEnable() { startRoutine(fillOut()); }

void SpawnContainerScaler::ResolveScale() {
    wasEnabled = false;
    startRoutine(fillOut());
}

Routine SpawnContainerScaler::fillOut() {
    co_await wait::realSeconds(settleSeconds);
    // Checked after the wait, so of two routines pending together the later one stops here.
    if (wasEnabled) co_return;
    const auto own = get<Rect>();
    const Object* parent = object().parentPtr();
    const auto view = parent ? parent->get<Rect>() : Ref<Rect>();
    // Leaves wasEnabled false, so the next showing tries again.
    if (!own || !view || !empty) co_return;
    mainHeight = view->size().y;
    thisHeight = own->size().y;
    if (thisHeight < mainHeight) {
        if (thisEmpty) {
            // The content's height includes the old filler, which is taken off before measuring.
            // With a view of 600, content of 500 and an old filler of 200, the entries take 300,
            // so the new filler is 300 high and sits at -300.
            if (auto r = thisEmpty->get<Rect>()) thisHeight -= r->size().y;
            thisEmpty->destroy();
        }
        Object& filler = scene().instantiate(*empty.object, objectRef());
        if (auto r = filler.get<Rect>()) {
            r->setSize({fillerWidth, mainHeight - thisHeight});
            r->setAnchoredPosition({r->anchoredPosition().x, -thisHeight});
        }
        own->setSize({own->size().x, mainHeight});
        thisEmpty = filler.ref();
    }
    wasEnabled = true;
}

void SpawnContainerScalerTrigger::describe(Describe<SpawnContainerScalerTrigger>& d) {
    d.method("Send", &SpawnContainerScalerTrigger::Send);
}

void SpawnContainerScalerTrigger::Send() {
    for (const auto& scaler : object().root()->getAllInChildren<SpawnContainerScaler>()) scaler->ResolveScale();
}

}  // namespace ka
