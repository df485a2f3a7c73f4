/*
 * Sizes rectangles to their contents and runs the layout pass over a tree of objects. layoutTree
 * gathers the active objects that have an enabled group or fitter, measures them from the leaves
 * up, then fits and arranges them from the root down. The two directions matter: a parent's
 * request depends on its children, while a child's place depends on its parent's final size.
 */
#include "platform/ui/content_size_fitter.h"

#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect.h"

namespace ka {

void ContentSizeFitter::describe(Describe<ContentSizeFitter>& d) {
    d.field("horizontalFit", &ContentSizeFitter::horizontalFit);
    d.field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::fit() {
    auto rect = get<Rect>();
    if (!rect) return;
    glm::vec2 size = rect->size();
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes s = layoutSizesOf(object(), axis);
        // Axis 0 is the width and 1 the height; an unconstrained axis keeps the size read above.
        size[axis] = modes[axis] == FitMode::MinSize ? s.min : s.preferred;
    }
    if (size != rect->size()) rect->setSize(size);
}

namespace {

void collect(Object& object, std::vector<Object*>& out) {
    // An inactive or destroyed object drops out with its whole subtree, so laying out a hidden
    // tree does nothing.
    if (!object.activeInHierarchy() || object.destroyed()) return;
    auto group = object.get<LayoutGroup>();
    auto fitter = object.get<ContentSizeFitter>();
    if ((group && group->enabled()) || (fitter && fitter->enabled())) out.push_back(&object);
    for (Object* child : object.childPtrs()) collect(*child, out);
}

}  // namespace

void layoutTree(Object& root) {
    std::vector<Object*> laidOut;  // parents before children
    collect(root, laidOut);
    // Parents were collected first, so walking backwards measures children before the groups that
    // contain them.
    for (auto it = laidOut.rbegin(); it != laidOut.rend(); ++it)
        if (auto group = (*it)->get<LayoutGroup>(); group && group->enabled()) group->measure();
    for (Object* object : laidOut) {
        // The fitter goes before the group on the same object, so that the children are arranged
        // in the new size.
        if (auto fitter = object->get<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit();
        if (auto group = object->get<LayoutGroup>(); group && group->enabled()) group->arrange();
    }
}

}  // namespace ka
