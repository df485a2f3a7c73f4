// Properties: boxes and polygons stay inset by colliderMargin world units at any scale. Every fit starts from the
// un-inset base sizes, so fitting again at one scale gives the same colliders.
#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {
/// The thinnest an inset box side may become, in world units.
constexpr float smallestBoxSide = 0.003f;

/// Moves each point toward the collider's origin (sign -1) or away from it (sign 1) by the margin in world units.
std::vector<glm::vec2> shiftPoints(const std::vector<glm::vec2>& points, glm::vec2 margin, float sign) {
    std::vector<glm::vec2> out;
    out.reserve(points.size());
    for (glm::vec2 p : points) out.push_back(p + sign * normalizedOrZero(p) * margin);
    return out;
}
}  // namespace

ColliderSet Properties::colliderSet() const {
    return collectColliderSet(object(), collidersInChildrenWithoutProperties);
}

void Properties::GetOriginalSizes() {
    const ColliderSet set = colliderSet();
    originalBoxCollidersSizes.clear();
    originalPolygonCollidersPoints.clear();
    for (const auto& box : set.boxes) originalBoxCollidersSizes.push_back(box->size());
    for (const auto& polygon : set.polygons) originalPolygonCollidersPoints.push_back(polygon->points());
}

void Properties::SetOriginalColliderSize() {
    originalBoxCollidersSizes.clear();
    originalPolygonCollidersPoints.clear();
    const ColliderSet set = colliderSet();
    const glm::vec3 s = object().lossyScale();
    const glm::vec2 margin{marginAlong(s.x), marginAlong(s.y)};
    for (const auto& box : set.boxes) originalBoxCollidersSizes.push_back(box->size() + margin);
    for (const auto& polygon : set.polygons)
        originalPolygonCollidersPoints.push_back(shiftPoints(polygon->points(), margin, 1));
    lastLossyScale = Abs(s);
}

void Properties::ResizeColliders() {
    const ColliderSet set = colliderSet();
    const glm::vec3 s = object().lossyScale();
    const glm::vec2 margin{marginAlong(s.x), marginAlong(s.y)};
    const glm::vec2 smallest{safeDivide(smallestBoxSide, std::fabs(s.x)), safeDivide(smallestBoxSide, std::fabs(s.y))};

    if (!set.boxes.empty() && originalBoxCollidersSizes.empty()) GetOriginalSizes();
    // A set with more colliders than the base lists is inconsistent; the extra ones are left as they are.
    for (size_t i = 0; i < set.boxes.size() && i < originalBoxCollidersSizes.size(); ++i) {
        const glm::vec2 o = originalBoxCollidersSizes[i];
        set.boxes[i]->setSize(
            {clampLowFirst(o.x - margin.x, smallest.x, o.x), clampLowFirst(o.y - margin.y, smallest.y, o.y)});
    }

    if (!set.polygons.empty() && originalPolygonCollidersPoints.empty()) GetOriginalSizes();
    for (size_t i = 0; i < set.polygons.size() && i < originalPolygonCollidersPoints.size(); ++i) {
        const std::vector<glm::vec2>& base = originalPolygonCollidersPoints[i];
        const size_t count = std::min(set.polygons[i]->points().size(), base.size());
        set.polygons[i]->setPath(0, shiftPoints({base.begin(), base.begin() + long(count)}, margin, -1));
    }

    lastLossyScale = Abs(s);
}

}  // namespace ka
