/*
 * Sizes flow up and positions flow down. measure() stores what a group needs on both axes, which a
 * parent group then reads through layoutSizesOf; arrange() compares a signature of all inputs with
 * the one kept from the last placing and calls place() only on a difference. The linear and grid
 * groups supply measureAxis, place and addSettings, and both position children through setChild,
 * in coordinates that run down from the top left corner.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "platform/ui/rect.h"

namespace ka {

// ---- the shared part ----------------------------------------------------------------------------------------------

std::vector<Object*> LayoutGroup::members() const {
    std::vector<Object*> list;
    for (Object* child : object().childPtrs())
        if (takesPartInLayout(*child)) list.push_back(child);
    return list;
}

// A nested group contributes the sizes it stored earlier, so it has to be measured before the
// group that holds it.
void LayoutGroup::measure() {
    const std::vector<Object*> children = members();
    for (int axis = 0; axis < 2; ++axis) sizes_[axis] = measureAxis(children, axis);
}

// Flattens the inputs into one list compared value for value. The ids make a reordering, or a swap
// for another child of equal size, count as a change.
std::vector<float> LayoutGroup::signature(const std::vector<Object*>& children, glm::vec2 size) const {
    std::vector<float> out{size.x, size.y, padding.x, padding.y, padding.z, padding.w, float(childAlignment)};
    addSettings(out);
    for (const Object* child : children) {
        const auto rect = child->get<Rect>();
        const glm::vec2 own = rect->size(), pivot = rect->pivot();
        out.insert(out.end(), {float(child->id()), own.x, own.y, pivot.x, pivot.y});
        for (int axis = 0; axis < 2; ++axis) {
            const LayoutSizes s = layoutSizesOf(*child, axis);
            out.insert(out.end(), {s.min, s.preferred, s.flexible});
        }
    }
    return out;
}

void LayoutGroup::arrange() {
    auto rect = get<Rect>();
    if (!rect) return;
    const std::vector<Object*> children = members();
    if (signature(children, rect->size()) == placed_) return;
    place(children, rect->size());
    // Read again as placed (the children's sizes are part of it), so that the next pass finds nothing changed.
    placed_ = signature(children, rect->size());
}

// Pins both anchors to the parent's top left corner, so sizeDelta is the whole size, and turns the
// downward y into the upward one of Rect. Position (10, 20) with size (100, 40) and a centred
// pivot gives the anchored position (60, -40).
void LayoutGroup::setChild(Object& child, glm::vec2 position, glm::vec2 size) {
    auto rect = child.get<Rect>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setSizeDelta(size);
    const glm::vec2 pivot = rect->pivot();
    rect->setAnchoredPosition({position.x + pivot.x * size.x, -(position.y + (1 - pivot.y) * size.y)});
}

// The alignment's value is read as row times 3 plus column: 5 gives column 2 and row 1, so 1
// across and 0.5 down.
float LayoutGroup::alignment(int axis) const {
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// ---- rows and columns ---------------------------------------------------------------------------------------------

LayoutSizes LinearLayoutGroup::childSizes(const Object& child, int axis) const {
    LayoutSizes s = layoutSizesOf(child, axis);
    // With min equal to preferred, squeezing cannot shrink the slot of a child whose size the
    // group leaves alone.
    if (!controls(axis)) s.min = s.preferred = child.get<Rect>()->size()[axis];
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LinearLayoutGroup::measureAxis(const std::vector<Object*>& children, int axis) const {
    LayoutSizes total;
    for (const Object* child : children) {
        const LayoutSizes s = childSizes(*child, axis);
        if (axis == axis_) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            // Across the axis the children lie side by side, so the most demanding one decides.
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty case is kept apart because size() is unsigned and size() - 1 would wrap round.
    const float gaps = axis == axis_ && !children.empty() ? spacing * float(children.size() - 1) : 0;
    total.min += paddingTotal(axis) + gaps;
    total.preferred += paddingTotal(axis) + gaps;
    return total;
}

void LinearLayoutGroup::place(const std::vector<Object*>& children, glm::vec2 size) {
    const int along = axis_, across = 1 - axis_;
    const LayoutSizes total = measureAxis(children, along);
    const float available = size[along] - paddingTotal(along);
    const float gaps = children.empty() ? 0 : spacing * float(children.size() - 1);
    // The gaps stay inside both totals, as they do in the available length, so the three compare
    // directly.
    const float totalMin = total.min - paddingTotal(along), totalPreferred = total.preferred - paddingTotal(along);
    // Short of room, every child gives up the same part of what it wanted above its least; with room over, the
    // flexible ones share it.
    const float squeeze = available >= totalPreferred || totalPreferred <= totalMin
                              ? 1.0f
                              : clamp01((available - totalMin) / (totalPreferred - totalMin));
    const float spare = std::max(0.0f, available - totalPreferred);

    struct Slot {
        // The slot is the length reserved along the axis, the size what the child really gets.
        // They differ only for a child whose size is not controlled, which is then aligned within
        // its slot.
        float slot, size;
    };
    std::vector<Slot> slots;
    float used = gaps;
    for (const Object* child : children) {
        const LayoutSizes s = childSizes(*child, along);
        const float share = total.flexible > 0 ? spare * s.flexible / total.flexible : 0;
        // For example, minimums 20 and 20, preferred sizes 60 and 100, spacing 10 and 110
        // available: the totals are 50 and 170, squeeze is 0.5, and the slots become 40 and 60,
        // which with the gap fill 110.
        const float wanted = lerp(s.min, s.preferred, squeeze);
        const float slot = wanted + share;
        slots.push_back({slot, controls(along) ? slot : child->get<Rect>()->size()[along]});
        used += slot;
    }

    // Alignment moves the whole run only if room is left unused, which is when no child is
    // flexible. A run that is too long begins at the start padding whatever the alignment.
    float cursor = paddingStart(along) + std::max(0.0f, available - used) * alignment(along);
    const float room = size[across] - paddingTotal(across);
    for (size_t i = 0; i < children.size(); ++i) {
        Object& child = *children[i];
        // Across the axis a flexible child fills the room but keeps its minimum; another gets the
        // room held between its minimum and preferred size. With 20 and 50, a room of 200 gives 50
        // and a room of 10 gives 20.
        const LayoutSizes c = childSizes(child, across);
        float crossSize = child.get<Rect>()->size()[across];
        if (controls(across))
            crossSize = c.flexible > 0 ? std::max(room, c.min) : std::clamp(room, c.min, std::max(c.min, c.preferred));
        glm::vec2 position, childSize;
        position[along] = cursor + (slots[i].slot - slots[i].size) * alignment(along);
        position[across] = paddingStart(across) + (room - crossSize) * alignment(across);
        childSize[along] = slots[i].size;
        childSize[across] = crossSize;
        setChild(child, position, childSize);
        cursor += slots[i].slot + spacing;
    }
}

// A setting that place() uses must be listed here, or changing it would not trigger a new
// arrangement.
void LinearLayoutGroup::addSettings(std::vector<float>& signature) const {
    signature.insert(signature.end(), {spacing, float(controlChildWidth), float(controlChildHeight),
                                       float(childForceExpandWidth), float(childForceExpandHeight)});
}

// ---- grids --------------------------------------------------------------------------------------------------------

void GridLayoutGroup::describe(Describe<GridLayoutGroup>& d) {
    describeGroup(d);
    d.field("cellSize", &GridLayoutGroup::cellSize);
    d.field("spacing", &GridLayoutGroup::spacing);
    d.field("constraint", &GridLayoutGroup::constraint);
    d.field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::columnsFor(int count, float width) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumns:
            return fixed;
        case GridConstraint::FixedRows:
            // Rounds up: 7 children in 3 rows need 3 columns.
            return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible:
            break;
    }
    // A row of n cells has n - 1 gaps, so one extra spacing lets the width be divided by cell plus
    // spacing. Width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    // The small term added before floor keeps rounding error from losing a column that fits
    // exactly.
    const float room = width - paddingTotal(0) + spacing.x;
    return std::max(1, int(std::floor(room / std::max(1.0f, cellSize.x + spacing.x) + 1e-4f)));
}

LayoutSizes GridLayoutGroup::measureAxis(const std::vector<Object*>& children, int axis) const {
    const int count = int(children.size());
    auto rect = get<Rect>();
    const int columns = columnsFor(count, rect ? rect->size().x : 0);
    // An empty grid still asks for the width of one cell, but for no rows.
    const int cells = axis == 0 ? std::min(columns, std::max(count, 1)) : (count + columns - 1) / columns;
    const float extent =
        paddingTotal(axis) + float(cells) * cellSize[axis] + float(std::max(0, cells - 1)) * spacing[axis];
    LayoutSizes s;
    s.preferred = extent;
    // A flexible grid can wrap down to a single column, so one cell is its least width; with a
    // fixed constraint the full extent is needed.
    s.min = axis == 0 && constraint == GridConstraint::Flexible ? paddingTotal(0) + cellSize.x : extent;
    return s;
}

void GridLayoutGroup::place(const std::vector<Object*>& children, glm::vec2 size) {
    const int count = int(children.size());
    // Leaves early because the block size below counts one gap fewer than its cells.
    if (count == 0) return;
    const int columns = columnsFor(count, size.x);
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block{
        float(std::min(columns, count)) * cellSize.x + float(std::min(columns, count) - 1) * spacing.x,
        float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    glm::vec2 start;
    for (int axis = 0; axis < 2; ++axis)
        start[axis] = paddingStart(axis) + (size[axis] - paddingTotal(axis) - block[axis]) * alignment(axis);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 5 lands in column 2 of row 1, both counted from 0.
        const glm::vec2 cell{float(i % columns), float(i / columns)};
        setChild(*children[size_t(i)], start + cell * (cellSize + spacing), cellSize);
    }
}

void GridLayoutGroup::addSettings(std::vector<float>& signature) const {
    signature.insert(signature.end(),
                     {cellSize.x, cellSize.y, spacing.x, spacing.y, float(constraint), float(constraintCount)});
}

}  // namespace ka
