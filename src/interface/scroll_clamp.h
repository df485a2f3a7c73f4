#pragma once
// Keeps a list of buttons from being scrolled past its ends.
#include "platform/scene/object.h"

namespace ka {

class Rect;
class ScrollView;

/// On the content of a scroll view whose children are buttons of one size. The content may move from 0 to
/// m = (children - `maxButtonsCount`) x `buttonsSize` along its axis (downwards from 0 with `inverse`); past either
/// end it is put back, and the scroll view's glide is stopped while it is out. A list that fits (m below 0) stays
/// at 0.
class ScrollClamp : public Component {
public:
    bool vertical = true;
    bool inverse = false;
    float buttonsSize = 130;
    float maxButtonsCount = 3;
    Ref<ScrollView> scrollRect;

    static void describe(Describe<ScrollClamp>& d);
    void start();
    void update();

    /// How far the content may move: never below 0, so a short list has nowhere to go.
    float range() const;

private:
    Ref<Rect> rectTransform_;
    float decelerationRate_ = 0;
};

}  // namespace ka
