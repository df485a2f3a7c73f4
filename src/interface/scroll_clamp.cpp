/*
 * Pulls the scrolled content back into its range on every update and switches the scroll view's
 * deceleration rate between 0 and the value remembered at start.
 */
#include "interface/scroll_clamp.h"

#include <algorithm>

#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"

namespace ka {

void ScrollClamp::describe(Describe<ScrollClamp>& d) {
    d.field("vertical", &ScrollClamp::vertical);
    d.field("inverse", &ScrollClamp::inverse);
    d.field("buttonsSize", &ScrollClamp::buttonsSize);
    d.field("maxButtonsCount", &ScrollClamp::maxButtonsCount);
    d.field("scrollRect", &ScrollClamp::scrollRect);
}

void ScrollClamp::start() {
    rectTransform_ = get<Rect>();
    // Must be read before update(), which may set the rate to 0; that 0 would then be remembered
    // as the normal rate.
    if (scrollRect) decelerationRate_ = scrollRect->decelerationRate;
    update();
}

// With 5 children, room for 3 and a size of 130 the range is (5 - 3) x 130 = 260.
float ScrollClamp::range() const {
    return std::max((float(object().childCount()) - maxButtonsCount) * buttonsSize, 0.0f);
}

void ScrollClamp::update() {
    if (!rectTransform_) return;
    const int axis = vertical ? 1 : 0;
    glm::vec2 position = rectTransform_->anchoredPosition();
    // The content's offset along its axis, counted so that scrolling into the list is positive.
    const float offset = inverse ? -position[axis] : position[axis];
    const float clamped = std::clamp(offset, 0.0f, range());
    const bool outside = clamped != offset;
    if (outside) {
        position[axis] = inverse ? -clamped : clamped;
        rectTransform_->setAnchoredPosition(position);
    }
    if (scrollRect) scrollRect->decelerationRate = outside ? 0 : decelerationRate_;
}

}  // namespace ka
