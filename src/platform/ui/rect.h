#pragma once
// Where a control sits inside its parent's rectangle.
#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace ka {

/// The rectangle of an interface object, laid out inside its parent's rectangle. The anchors (fractions of the
/// parent's rectangle, 0..1 on each axis) give the corners the rectangle follows; `sizeDelta` is what the size adds
/// to the anchors' span (the whole size when both anchors agree); the pivot (fractions of the own rectangle) is the
/// point that sits at the object's position, and the anchored position is that point relative to the anchors'
/// reference point (the point of the anchors' rectangle at the pivot).
///
/// The object's local position is the truth, so world and anchored position agree at all times: setting the
/// anchored position moves the object at once, moving the object changes the anchored position, and when the
/// parent's rectangle changes every rectangle below it keeps its anchored position. Changing the pivot keeps the
/// anchored position too (the rectangle moves around its pivot). A rectangle whose parent has none lays out in an
/// empty rectangle at the parent's origin; a canvas sets its own size. A copy of a template keeps the anchored
/// positions the template gave it and everything below it once it is under its parent and its creation code runs
/// (controls are placed by anchored position, so a pose given to such a copy does not hold).
class Rect : public Component {
public:
    struct Box {
        glm::vec2 min{0}, max{0};
        glm::vec2 size() const { return max - min; }
        glm::vec2 centre() const { return (min + max) * 0.5f; }
    };

    static void describe(Describe<Rect>& d);
    void awake();

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;

    void setAnchorMin(glm::vec2 anchor);
    void setAnchorMax(glm::vec2 anchor);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 pivot);
    void setSizeDelta(glm::vec2 sizeDelta);
    void setAnchoredPosition(glm::vec2 position);
    /// Sets sizeDelta so that the rectangle has this size under its current anchors.
    void setSize(glm::vec2 size);

    /// The rectangle's size in its own units.
    glm::vec2 size() const;
    /// The rectangle in the object's own space (the pivot at the origin).
    Box localBox() const;
    /// Its corners in world space, counter-clockwise from the bottom left.
    std::array<glm::vec2, 4> worldCorners() const;
    /// Whether a world point lies inside the rectangle.
    bool contains(glm::vec2 world) const;
    /// A world point as a fraction of the rectangle (0..1 inside it on each axis).
    glm::vec2 normalizedPoint(glm::vec2 world) const;

private:
    template <class Change>
    void reshape(Change change);
    Box parentBox() const;
    glm::vec2 anchorReference() const;
    void place(glm::vec2 anchoredPosition);

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100, 100};
    // The anchored position given before creation code ran (by a template, a copy or content), given again then:
    // a copy is built before it is put under its parent, whose rectangle is only known from then on.
    std::optional<glm::vec2> authored_;
};

}  // namespace ka
