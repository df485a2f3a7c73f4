#include "control/interface_copy.h"

#include "platform/ui/rect.h"

namespace ka {

namespace {

/// Top down, so that each rectangle is placed inside its parent's final rectangle.
void placeLike(Object& copy, const Object& original) {
    const auto from = original.get<Rect>();
    if (const auto to = copy.get<Rect>(); from && to) to->setAnchoredPosition(from->anchoredPosition());
    const size_t n = std::min(copy.childCount(), original.childCount());
    for (size_t i = 0; i < n; ++i) placeLike(*copy.child(i), *original.child(i));
}

}  // namespace

Object& instantiateControl(Scene& scene, const Object& original, Ref<Object> parent) {
    Object& copy = scene.instantiate(original, parent);
    placeLike(copy, original);
    return copy;
}

}  // namespace ka
