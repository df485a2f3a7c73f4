#pragma once
// A rectangle that takes the size its contents ask for.
#include "platform/scene/component.h"

namespace ka {

enum class FitMode : uint8_t {
    Unconstrained = 0,  // the size is left alone
    MinSize = 1,
    PreferredSize = 2,
};

/// Sizes its own Rect on either axis to what its layout group (or text) asks: the content of a scroll list grows
/// with its items. It runs in the layout pass, before the object's group places the children.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void describe(Describe<ContentSizeFitter>& d);
    void fit();
};

/// Runs the layout pass over a tree: every group measures (children first), then fitters and groups place
/// (parents first).
void layoutTree(Object& root);

}  // namespace ka
