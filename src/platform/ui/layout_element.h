#pragma once
// What a control asks of the layout group that places it.
#include "platform/scene/component.h"

namespace ka {

class Object;

/// The sizes a layout asks about on one axis: the least a control can take, what it would like, and its share of
/// any room left over (0: none).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

/// Sets the sizes a control gives its layout group, on either axis; a negative value leaves that one to the
/// control (a group's own sums, a text's width), and `ignoreLayout` takes the control out of the group altogether.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    static void describe(Describe<LayoutElement>& d);
};

/// The sizes of an object on an axis (0 width, 1 height): its LayoutElement's where set, else its layout group's,
/// else its text's, else none.
LayoutSizes layoutSizesOf(const Object& object, int axis);
/// Whether a layout group places this object (active, with a Rect, not ignoring layout).
bool takesPartInLayout(const Object& object);

}  // namespace ka
