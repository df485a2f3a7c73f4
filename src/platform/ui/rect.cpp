#include "platform/ui/rect.h"

#include <utility>
#include <vector>

#include "platform/scene/object.h"

namespace ka {

namespace {

/// The rectangles below an object, parents before children, with the anchored positions they have now.
void collectRects(const Object& object, std::vector<std::pair<Ref<Rect>, glm::vec2>>& out) {
    for (const Object* child : object.childPtrs()) {
        if (child->destroyed()) continue;
        if (auto rect = child->get<Rect>()) out.emplace_back(rect, rect->anchoredPosition());
        collectRects(*child, out);
    }
}

}  // namespace

void Rect::describe(Describe<Rect>& d) {
    d.property("anchorMin", &Rect::anchorMin, &Rect::setAnchorMin);
    d.property("anchorMax", &Rect::anchorMax, &Rect::setAnchorMax);
    d.property("pivot", &Rect::pivot, &Rect::setPivot);
    d.property("sizeDelta", &Rect::sizeDelta, &Rect::setSizeDelta);
    d.property("anchoredPosition", &Rect::anchoredPosition, &Rect::setAnchoredPosition);
}

Rect::Box Rect::parentBox() const {
    const Object* parent = object().parentPtr();
    if (!parent) return {};
    auto rect = parent->get<Rect>();
    return rect ? rect->localBox() : Box{};
}

glm::vec2 Rect::size() const { return parentBox().size() * (anchorMax_ - anchorMin_) + sizeDelta_; }

Rect::Box Rect::localBox() const {
    const glm::vec2 s = size();
    return {-pivot_ * s, (glm::vec2(1) - pivot_) * s};
}

glm::vec2 Rect::anchorReference() const {
    const Box parent = parentBox();
    const glm::vec2 anchorsMin = parent.min + parent.size() * anchorMin_;
    const glm::vec2 anchorsMax = parent.min + parent.size() * anchorMax_;
    return anchorsMin + (anchorsMax - anchorsMin) * pivot_;
}

// Before creation code runs the authored position is the one that holds: a template's own objects are never
// placed, and a copy of a template made inside another template must carry what was authored, not where it sits.
glm::vec2 Rect::anchoredPosition() const {
    if (authored_) return *authored_;
    return glm::vec2(object().localPosition()) - anchorReference();
}

void Rect::place(glm::vec2 anchoredPosition) {
    const glm::vec3 local = object().localPosition();
    const glm::vec3 wanted(anchorReference() + anchoredPosition, local.z);
    if (wanted != local) object().setLocalPosition(wanted);
}

// Every change of shape keeps the anchored positions of this rectangle and of all below it.
template <class Change>
void Rect::reshape(Change change) {
    std::vector<std::pair<Ref<Rect>, glm::vec2>> kept;
    kept.emplace_back(ref<Rect>(), anchoredPosition());
    collectRects(object(), kept);
    change();
    for (auto& [rect, position] : kept)
        if (Rect* r = rect.get()) r->place(position);
}

void Rect::setAnchorMin(glm::vec2 anchor) {
    if (anchor != anchorMin_) reshape([&] { anchorMin_ = anchor; });
}
void Rect::setAnchorMax(glm::vec2 anchor) {
    if (anchor != anchorMax_) reshape([&] { anchorMax_ = anchor; });
}
void Rect::setAnchors(glm::vec2 min, glm::vec2 max) {
    if (min != anchorMin_ || max != anchorMax_) reshape([&] { anchorMin_ = min, anchorMax_ = max; });
}
void Rect::setPivot(glm::vec2 pivot) {
    if (pivot != pivot_) reshape([&] { pivot_ = pivot; });
}
void Rect::setSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta != sizeDelta_) reshape([&] { sizeDelta_ = sizeDelta; });
}
void Rect::setSize(glm::vec2 size) { setSizeDelta(size - parentBox().size() * (anchorMax_ - anchorMin_)); }

void Rect::setAnchoredPosition(glm::vec2 position) {
    place(position);
    if (!awoken()) authored_ = position;
}

void Rect::awake() {
    if (authored_) place(*authored_);
    authored_.reset();
}

std::array<glm::vec2, 4> Rect::worldCorners() const {
    const Box box = localBox();
    const Object& o = object();
    return {o.transformPoint(box.min), o.transformPoint({box.max.x, box.min.y}), o.transformPoint(box.max),
            o.transformPoint({box.min.x, box.max.y})};
}

glm::vec2 Rect::normalizedPoint(glm::vec2 world) const {
    const Box box = localBox();
    const glm::vec2 local = object().inverseTransformPoint(world);
    const glm::vec2 span = box.size();
    return {span.x != 0 ? (local.x - box.min.x) / span.x : 0.0f, span.y != 0 ? (local.y - box.min.y) / span.y : 0.0f};
}

bool Rect::contains(glm::vec2 world) const {
    // Shrunk to nothing (a pop-up as it grows in), it holds no point; inverting its scale would put every point inside.
    const glm::vec3 scale = object().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Box box = localBox();
    const glm::vec2 local = object().inverseTransformPoint(world);
    return local.x >= box.min.x && local.x <= box.max.x && local.y >= box.min.y && local.y <= box.max.y;
}

}  // namespace ka
