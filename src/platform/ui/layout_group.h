#pragma once
// Components that place their children's rectangles.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/layout_element.h"
#include "platform/ui/text_layout.h"

namespace ka {

class Rect;

/// The base of the layout groups: the children that take part (active, with a Rect, not ignoring layout) are
/// placed inside the own rectangle less `padding` (left, right, top, bottom), and the group tells its own parent
/// and fitter the sizes it needs. A group arranges its children only when something it depends on changed (its
/// size, its settings, its children's sizes and number); the interface runs every group once a frame in the layout
/// phase, parents before children.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0};  // left, right, top, bottom
    TextAlign childAlignment = TextAlign::TopLeft;

    template <class D>
    static void describeGroup(Describe<D>& d) {
        d.field("padding", &LayoutGroup::padding);
        d.field("childAlignment", &LayoutGroup::childAlignment);
    }

    /// Works out the sizes the group needs from its children's; called children first.
    void measure();
    LayoutSizes sizes(int axis) const { return sizes_[axis]; }
    /// Places the children if anything changed since the last time.
    void arrange();
    /// Makes the next layout pass place the children whatever it finds.
    void markDirty() { placed_.clear(); }

protected:
    std::vector<Object*> members() const;
    virtual LayoutSizes measureAxis(const std::vector<Object*>& children, int axis) const = 0;
    virtual void place(const std::vector<Object*>& children, glm::vec2 size) = 0;
    virtual void addSettings(std::vector<float>& signature) const = 0;
    /// Puts a child at `position` (from the group's top left corner, y downwards) with this size.
    static void setChild(Object& child, glm::vec2 position, glm::vec2 size);
    /// Where along an axis the alignment puts things: 0 at the start (left or top), 1 at the end.
    float alignment(int axis) const;
    float paddingStart(int axis) const { return axis == 0 ? padding.x : padding.z; }
    float paddingTotal(int axis) const { return axis == 0 ? padding.x + padding.y : padding.z + padding.w; }

private:
    /// What the placing depends on: the own size and settings, and each child's id, size, pivot and layout sizes.
    std::vector<float> signature(const std::vector<Object*>& children, glm::vec2 size) const;
    LayoutSizes sizes_[2];
    std::vector<float> placed_;  // what the last arrangement was made from
};

/// Children in a row (horizontal) or a column (vertical), `spacing` apart. With `controlChildWidth` (or height)
/// the group sets the children's sizes from what they ask; `childForceExpand` makes every child share the room
/// left over (in size when controlled, else in the slot it is aligned in).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false, controlChildHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    template <class D>
    static void describeLinear(Describe<D>& d) {
        describeGroup(d);
        d.field("spacing", &LinearLayoutGroup::spacing);
        d.field("controlChildWidth", &LinearLayoutGroup::controlChildWidth);
        d.field("controlChildHeight", &LinearLayoutGroup::controlChildHeight);
        d.field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth);
        d.field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
    }

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}
    LayoutSizes measureAxis(const std::vector<Object*>& children, int axis) const override;
    void place(const std::vector<Object*>& children, glm::vec2 size) override;
    void addSettings(std::vector<float>& signature) const override;

private:
    bool controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    LayoutSizes childSizes(const Object& child, int axis) const;
    int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void describe(Describe<HorizontalLayoutGroup>& d) { describeLinear(d); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void describe(Describe<VerticalLayoutGroup>& d) { describeLinear(d); }
};

enum class GridConstraint : uint8_t {
    Flexible = 0,      // as many columns as fit the width
    FixedColumns = 1,  // `constraintCount` columns
    FixedRows = 2,     // `constraintCount` rows
};

/// Children in cells of one size, left to right and then downwards, the block of cells aligned in the rectangle.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void describe(Describe<GridLayoutGroup>& d);

protected:
    LayoutSizes measureAxis(const std::vector<Object*>& children, int axis) const override;
    void place(const std::vector<Object*>& children, glm::vec2 size) override;
    void addSettings(std::vector<float>& signature) const override;

private:
    int columnsFor(int count, float width) const;
};

}  // namespace ka
