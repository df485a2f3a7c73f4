/*
 * Drives a panel's animator through its type, method and field names. The component is looked up
 * once, at construction; each query reads its fields afresh and judges by the goal, so a panel
 * still sliding already counts as open or closed.
 */
#include "control/slide_panel.h"

#include "control/late_calls.h"

namespace ka {

namespace {
constexpr std::string_view slideType = "UISmoothSlide";

glm::vec2 vectorField(const Component& c, std::string_view field) {
    const auto v = readVector(c, field);
    return v ? glm::vec2(*v) : glm::vec2(0);
}
}  // namespace

SlidePanel::SlidePanel(const Object* object) {
    for (const Object* o = object; o && !slide_; o = o->parentPtr()) slide_ = lateComponent(*o, slideType);
}

void SlidePanel::open() const {
    if (slide_) callMethod(*slide_, "Open");
}

void SlidePanel::close() const {
    if (slide_) callMethod(*slide_, "Close");
}

bool SlidePanel::moving() const { return slide_ && readNumber(*slide_, "isMoving").value_or(0) > 0.5f; }

bool SlidePanel::closedOrClosing() const {
    if (!slide_) return false;
    const glm::vec2 d = vectorField(*slide_, "target") - vectorField(*slide_, "startPos");
    return glm::dot(d, d) < sameSquaredDistance;
}

// `targetPos` is an offset from home: startPos (0, 5) and targetPos (0, -3) give the open goal (0,
// 2).
bool SlidePanel::openOrOpening() const {
    if (!slide_) return false;
    const glm::vec2 open = vectorField(*slide_, "startPos") + vectorField(*slide_, "targetPos");
    const glm::vec2 d = vectorField(*slide_, "target") - open;
    return glm::dot(d, d) < sameSquaredDistance;
}

}  // namespace ka
