/*
 * Moves a content rectangle behind a viewport by finger, wheel, glide or code. Pointer events are
 * turned into the content's units and end in moveContentTo, which notes that something moved;
 * lateUpdate later reports it, once a frame at most. While a finger holds the list, lateUpdate
 * just measures its speed; after release the same speed drives the glide, or the spring pulls the
 * content back. The ends are not stored: bounds and overshoot work them out from the live
 * rectangles, so content must be moved before they are asked.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"

namespace ka {

namespace {
constexpr float restingSpeed = 1;       // canvas units a second below which a glide stops
constexpr float stretchFactor = 0.55f;  // how hard an elastic end resists a drag past it
constexpr float velocityBlend = 0.5f;   // weight of the latest frame in the drag's speed

/// An elastic end's give: a drag `overshoot` past it shows as less, never more than the viewport's size.
float stretched(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the overshoot and flattens out towards viewSize. With a view of
    // 100, an overshoot of 100 shows as (1 - 1 / 1.55) * 100, about 35.5, and one of 1000 as about
    // 84.6.
    return (1 - 1 / (std::abs(overshoot) * stretchFactor / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollView::describe(Describe<ScrollView>& d) {
    d.field("content", &ScrollView::content);
    d.field("viewport", &ScrollView::viewport);
    d.field("horizontal", &ScrollView::horizontal);
    d.field("vertical", &ScrollView::vertical);
    d.field("ends", &ScrollView::ends);
    d.field("elasticity", &ScrollView::elasticity);
    d.field("inertia", &ScrollView::inertia);
    d.field("decelerationRate", &ScrollView::decelerationRate);
    d.field("wheelStep", &ScrollView::wheelStep);
    d.property("normalizedPosition", &ScrollView::normalizedPosition, &ScrollView::setNormalizedPosition);
}

// May return null when no viewport is named and the object has no Rect, so callers check.
Rect* ScrollView::viewRect() const {
    if (Rect* v = viewport.get()) return v;
    return get<Rect>().get();
}

ScrollView::Bounds ScrollView::bounds() const {
    Bounds b;
    Rect* view = viewRect();
    Rect* c = content.get();
    // All-zero bounds read as content that fits: overshoot gives zero and normalizedPosition gives
    // (0, 1).
    if (!view || !c) return b;
    const Rect::Box box = view->localBox();
    b.viewMin = box.min;
    b.viewMax = box.max;
    bool first = true;
    // Both boxes are compared in the viewport's local space, so scaled or turned content is
    // measured by its upright box there. The first corner seeds the box, as starting from zero
    // would stretch it to the origin.
    for (const glm::vec2& corner : c->worldCorners()) {
        const glm::vec2 p = view->object().inverseTransformPoint(corner);
        b.contentMin = first ? p : glm::min(b.contentMin, p);
        b.contentMax = first ? p : glm::max(b.contentMax, p);
        first = false;
    }
    return b;
}

glm::vec2 ScrollView::overshoot(const Bounds& b) const {
    glm::vec2 out(0);
    const glm::vec2 viewSize = b.viewMax - b.viewMin, contentSize = b.contentMax - b.contentMin;
    for (int axis = 0; axis < 2; ++axis) {
        if (axes()[axis] == 0) continue;
        const bool topFirst = axis == 1;  // a short list sits at the top, or at the left
        // With a view of 0 to 100 and content from 0 to 40, the vertical result is 60, which lifts
        // the content's top edge to 100.
        if (contentSize[axis] <= viewSize[axis]) {
            out[axis] = topFirst ? b.viewMax[axis] - b.contentMax[axis] : b.viewMin[axis] - b.contentMin[axis];
        } else if (b.contentMin[axis] > b.viewMin[axis]) {
            out[axis] = b.viewMin[axis] - b.contentMin[axis];
        } else if (b.contentMax[axis] < b.viewMax[axis]) {
            // Content from -150 to 50 in a view of 0 to 100 leaves a gap of 50 above it, so it has
            // to move by +50.
            out[axis] = b.viewMax[axis] - b.contentMax[axis];
        }
    }
    return out;
}

glm::vec2 ScrollView::toContentUnits(glm::vec2 screenDelta) const {
    Rect* c = content.get();
    auto canvas = getInParent<Canvas>();
    if (!c || !canvas) return screenDelta;
    // The 2 x 2 part drops the translation, so this converts movements, not points. The drag code
    // passes whole positions, which works because it uses just the difference between two of them.
    const glm::vec2 world = glm::inverse(glm::mat2(canvas->toScreen())) * screenDelta;
    const Object* parent = c->object().parentPtr();
    return parent ? parent->inverseTransformVector(world) : world;
}

glm::vec2 ScrollView::normalizedPosition() const {
    const Bounds b = bounds();
    glm::vec2 out(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // The range is how far the content can travel. A view of 0 to 100 over content from -150
        // to 150 has a range of 200 and gives 150 / 200 = 0.75. Content that fits has no range and
        // counts as left and top.
        out[axis] = range <= 0 ? (axis == 1 ? 1.0f : 0.0f) : (b.viewMin[axis] - b.contentMin[axis]) / range;
    }
    return out;
}

void ScrollView::setNormalizedPosition(glm::vec2 position) {
    Rect* c = content.get();
    if (!c) return;
    const Bounds b = bounds();
    glm::vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (range <= 0 || axes()[axis] == 0) continue;
        // The reverse of normalizedPosition: 0.75 of a range of 200 puts the content's lower edge
        // 150 below the view's.
        const float wantedMin = b.viewMin[axis] - clamp01(position[axis]) * range;
        shift[axis] = wantedMin - b.contentMin[axis];
    }
    // A glide still running would carry the content away from the place just set.
    velocity_ = glm::vec2(0);
    moveContentTo(c->anchoredPosition() + shift);  // the content is a child of the viewport
}

void ScrollView::moveContentTo(glm::vec2 anchored) {
    Rect* c = content.get();
    // An unchanged position leaves moved_ alone, so no event follows from it.
    if (!c || anchored == c->anchoredPosition()) return;
    c->setAnchoredPosition(anchored);
    moved_ = true;
}

bool ScrollView::leavesSideways(const PointerEvent& e, bool starting) const {
    // With both axes on, or neither, there is no sideways direction to leave by.
    if (horizontal == vertical) return false;
    const int across = vertical ? 0 : 1;
    if (starting) {
        const glm::vec2 travel = e.position - e.pressPosition;
        // A tie stays with the list.
        return std::abs(travel[across]) > std::abs(travel[1 - across]);
    }
    Rect* view = viewRect();
    auto canvas = getInParent<Canvas>();
    if (!view || !canvas) return false;
    const glm::vec2 world = glm::vec2(glm::inverse(canvas->toScreen()) * glm::vec3(e.position, 1));
    const glm::vec2 local = view->object().inverseTransformPoint(world);
    const Rect::Box box = view->localBox();
    // Leaving through an end of the scrolling axis does not count, so the finger can keep pulling
    // beyond it.
    return local[across] < box.min[across] || local[across] > box.max[across];
}

void ScrollView::beginDrag(const PointerEvent& e) {
    if (!isActiveAndEnabled() || dragging() || !content) return;
    // dragFinger_ is not set on this path, so the list does not take hold of the finger it hands
    // out.
    if (leavesSideways(e, true)) {
        dragLeft.raise(e);
        return;
    }
    dragFinger_ = e.fingerId;
    velocity_ = glm::vec2(0);
    dragStartContent_ = content->anchoredPosition();
    // The drag starts from where the finger went down, so the movement the stationary radius held back is kept.
    dragStartPointer_ = toContentUnits(e.pressPosition);
    pointer_ = toContentUnits(e.position);
    drag(e);
}

void ScrollView::drag(const PointerEvent& e) {
    if (e.fingerId != dragFinger_ || !content) return;
    if (leavesSideways(e, false)) {
        dragFinger_ = noFinger;
        velocity_ = glm::vec2(0);  // it stays where the finger left it
        dragLeft.raise(e);
        return;
    }
    pointer_ = toContentUnits(e.position);
    // Measured from the start of the drag and not added up per event, so the elastic give shown
    // below does not feed into the next event.
    const glm::vec2 wanted = dragStartContent_ + (pointer_ - dragStartPointer_) * axes();
    // This move has to come first, because bounds reads the content where it now lies.
    moveContentTo(wanted);
    if (ends == ScrollEnds::Unrestricted) return;
    const Bounds b = bounds();
    const glm::vec2 over = overshoot(b);
    if (over == glm::vec2(0)) return;
    // Adding the overshoot puts the content exactly at its end; the elastic case then gives part
    // of it back. For 100 past the end of a view of 100, about 35.5 stays visible.
    glm::vec2 shown = wanted + over;  // clamped
    if (ends == ScrollEnds::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (over[axis] != 0) shown[axis] -= stretched(over[axis], b.viewMax[axis] - b.viewMin[axis]);
    moveContentTo(shown);
}

void ScrollView::endDrag(const PointerEvent& e) {
    // velocity_ is kept, and lateUpdate glides on with it.
    if (e.fingerId == dragFinger_) dragFinger_ = noFinger;
}

void ScrollView::scroll(const PointerEvent& e) {
    if (!isActiveAndEnabled() || !content) return;
    // Away from the user shows what is above (or to the left): the content moves down (or right).
    const float notches = e.scroll.y != 0 ? e.scroll.y : -e.scroll.x;
    // A list with one axis takes either wheel direction, so an ordinary wheel also moves a
    // horizontal list.
    glm::vec2 step = vertical ? glm::vec2(0, -notches * wheelStep) : glm::vec2(notches * wheelStep, 0);
    if (vertical && horizontal) step = glm::vec2(-e.scroll.x, -e.scroll.y) * wheelStep;
    velocity_ = glm::vec2(0);
    moveContentTo(content->anchoredPosition() + step * axes());
    // The wheel stops at the ends even when they are elastic.
    if (ends != ScrollEnds::Unrestricted) moveContentTo(content->anchoredPosition() + overshoot(bounds()));
}

void ScrollView::lateUpdate() {
    Rect* c = content.get();
    if (!c) return;
    const float dt = time().unscaledDeltaTime;
    // Guards the division by dt below. moved_ stays set, so the event waits for a frame in which
    // time passes.
    if (dt <= 0) return;
    const glm::vec2 position = c->anchoredPosition();
    if (dragging()) {
        // Half old speed, half new: 100 followed by a frame at 300 gives 200. A finger held still
        // halves the speed each frame, so a pause before letting go ends in little or no glide.
        velocity_ = lerp(velocity_, (position - lastPosition_) / dt, velocityBlend);
    } else {
        const glm::vec2 over = ends == ScrollEnds::Unrestricted ? glm::vec2(0) : overshoot(bounds());
        glm::vec2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            if (axes()[axis] == 0) {
                velocity_[axis] = 0;
            } else if (over[axis] != 0 && ends == ScrollEnds::Clamped) {
                next[axis] += over[axis];
                velocity_[axis] = 0;
            } else if (over[axis] != 0) {
                // Springs back; a glide into the end is soaked up on the way.
                const float pull = 1 - std::exp(-dt / std::max(elasticity, 1e-3f) * 3);
                // The share covered depends on dt, so the spring behaves alike at any frame rate.
                // After `elasticity` seconds it has covered 1 - exp(-3), about 95 percent.
                next[axis] += over[axis] * pull;
                velocity_[axis] = 0;
                // The curve alone would not quite arrive, so the last half unit is taken in one
                // step.
                if (std::abs(over[axis] * (1 - pull)) < 0.5f) next[axis] = position[axis] + over[axis];
            } else if (inertia && velocity_[axis] != 0) {
                // Raising the rate to dt keeps the loss per second the same at any frame rate:
                // 0.135 leaves about 0.37 of the speed after half a second.
                velocity_[axis] *= std::pow(clamp01(decelerationRate), dt);
                if (std::abs(velocity_[axis]) < restingSpeed) velocity_[axis] = 0;
                next[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        moveContentTo(next);
    }
    // Read again after the move, so the next frame's difference starts from where the content
    // really is.
    lastPosition_ = c->anchoredPosition();
    // The flag is cleared before the event goes out, so a handler that moves the content gets
    // another event next frame.
    if (std::exchange(moved_, false)) scrolled.raise(normalizedPosition());
}

}  // namespace ka
