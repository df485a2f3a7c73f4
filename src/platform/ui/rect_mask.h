#pragma once
// Clipping a subtree of controls to a rectangle.
#include "platform/scene/component.h"

namespace ka {

/// Cuts everything drawn below its object to the object's Rect (on screen, as an upright rectangle), and keeps
/// fingers from hitting anything below it outside that rectangle. Its own object's graphics are not cut. Masks
/// nest: the inner one cuts within the outer one. A scroll view's viewport carries one.
class RectMask : public Component {
public:
    static void describe(Describe<RectMask>&) {}
};

}  // namespace ka
