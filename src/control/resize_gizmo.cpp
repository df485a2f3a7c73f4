/*
 * Runs a screen gizmo that scales a world object by its arms. The root eases its size open,
 * follows the object through the main camera and destroys itself after shrinking to zero; the arms
 * read the object and the closing flag from that root every frame. A drag records the starting
 * pointer, length and scale, and later scales are computed from those starting values, so errors
 * do not add up between frames. Both animations run on unscaled time.
 */
#include "control/resize_gizmo.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect.h"
#include "world/auto_mass.h"

namespace ka {

namespace {

// Eases with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625. The clamp holds the
// result at 1 once the time is over.
float smoothStep(float c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

glm::vec2 screenPixels() {
    const Camera* cam = Camera::main();
    return cam ? glm::vec2(cam->pixelSize()) : glm::vec2(Camera::screenSize);
}

glm::vec2 toWorld(glm::vec2 screen) {
    const Camera* cam = Camera::main();
    return cam ? cam->screenToWorld(screen) : screen;
}

}  // namespace

// ---------------------------------------------------------------- the gizmo's root

void SetUIObjectPos::describe(Describe<SetUIObjectPos>& d) {
    d.field("trgObject", &SetUIObjectPos::trgObject);
    d.field("lerpTime", &SetUIObjectPos::lerpTime);
    d.field("isDetroying", &SetUIObjectPos::isDetroying);
    d.field("rectTrasform", &SetUIObjectPos::rectTrasform);
    d.field("timeStartedLerping", &SetUIObjectPos::timeStartedLerping);
    d.field("target", &SetUIObjectPos::target);
    d.field("start", &SetUIObjectPos::start);
}

void SetUIObjectPos::begin() {
    begun_ = true;
    timeStartedLerping = float(time().unscaledTime);
    rectTrasform = get<Rect>();
    if (Rect* rect = rectTrasform.get()) rect->setSize({0, 0});
}

void SetUIObjectPos::update() {
    if (!begun_) begin();
    const float now = float(time().unscaledTime);
    // Entered once per closing, since target is 0 afterwards. The clock restarts so that the
    // shrink gets a full lerpTime of its own.
    if (isDetroying && target != 0) {
        start = target;
        target = 0;
        timeStartedLerping = now;
    }
    Rect* rect = rectTrasform.get();
    if (rect && rect->size().x != target) {
        const float side = lerp(start, target, smoothStep((now - timeStartedLerping) / lerpTime));
        rect->setSize({side, side});
    }
    const Object* trg = trgObject.get();
    if (trg && !trg->dying()) {
        if (const Camera* cam = Camera::main())
            object().setPosition(glm::vec3(cam->worldToScreen(trg->position2()), object().position().z));
        if (Object* arms = object().child(0).get()) arms->setAngle(trg->angle());
    } else {
        // The flag is tested at the top of update, so the shrink begins on the next frame.
        isDetroying = true;
    }
    // The size alone is not enough: it is also 0 when the gizmo has just begun to open. At the end
    // of the shrink the lerp gives start + (0 - start), exactly 0, so the equality test is met.
    if (rect && rect->size().x == 0 && target == 0) object().destroy();
}

// ---------------------------------------------------------------- an arm

void SizerStretch::describe(Describe<SizerStretch>& d) {
    d.field("mainRect", &SizerStretch::mainRect);
    d.field("trgObject", &SizerStretch::trgObject);
    d.field("mainObject", &SizerStretch::mainObject);
    d.field("lerpTime", &SizerStretch::lerpTime);
    d.field("vertical", &SizerStretch::vertical);
    d.field("bothSides", &SizerStretch::bothSides);
    d.field("pointAnchor", &SizerStretch::pointAnchor);
    d.field("mainRectStartPos", &SizerStretch::mainRectStartPos);
    d.field("startDist", &SizerStretch::startDist);
    d.field("startObjectDist", &SizerStretch::startObjectDist);
    d.field("isStreching", &SizerStretch::isStreching);
    d.field("inverse", &SizerStretch::inverse);
    d.field("timeStartedLerping", &SizerStretch::timeStartedLerping);
    d.field("target", &SizerStretch::target);
    d.field("start", &SizerStretch::start);
    d.method("Close", &SizerStretch::Close);
    d.method("OnStretchStart", &SizerStretch::OnStretchStart);
    d.method("OnStretch", &SizerStretch::OnStretch);
    d.method("OnStretchEnd", &SizerStretch::OnStretchEnd);
}

void SizerStretch::begin() {
    begun_ = true;
    if (!mainRect) mainRect = get<Rect>();
    timeStartedLerping = float(time().unscaledTime);
    if (!bothSides) setLength(0);
}

bool SizerStretch::closing() const {
    const Object* root = mainObject.get();
    const auto pos = root ? root->get<SetUIObjectPos>() : Ref<SetUIObjectPos>();
    return pos && pos->isDetroying;
}

void SizerStretch::update() {
    if (!begun_) begin();
    const Object* root = mainObject.get();
    const auto pos = root ? root->get<SetUIObjectPos>() : Ref<SetUIObjectPos>();
    // Read anew every frame, so an arm whose root is gone also loses its object and a new drag
    // does nothing.
    trgObject = pos ? pos->trgObject : Ref<Object>();
    const float now = float(time().unscaledTime);
    if (closing() && target != 0 && !bothSides) {
        start = target;
        target = 0;
        timeStartedLerping = now;
    }
    // During a drag the length belongs to OnStretch, and easing it here would pull against the
    // finger. A corner handle keeps its size throughout.
    if (isStreching || bothSides) return;
    if (length() != target) setLength(lerp(start, target, smoothStep((now - timeStartedLerping) / lerpTime)));
}

void SizerStretch::Close() {
    if (bothSides) return;
    start = target;
    target = 0;
    timeStartedLerping = float(time().unscaledTime);
}

void SizerStretch::OnStretchStart() {
    Object* trg = trgObject.get();
    if (!trg) return;
    isStreching = true;
    if (Object* old = pointAnchor.get()) old->destroy();
    pointAnchor = scene().create("Point Anchor", trg->ref()).ref();
    mainRectStartPos = pointer_;
    startDist = length();
    startObjectDist = vertical ? trg->localScale().y : std::abs(trg->localScale().x);
    // The drag works with the size of x alone and puts the sign back at the end: a mirrored object
    // at -2 that is stretched to 3 ends at -3.
    inverse = trg->localScale().x < 0;
}

void SizerStretch::OnStretch() {
    Object* trg = trgObject.get();
    const Camera* cam = Camera::main();
    if (!trg || !cam || !isStreching) return;
    const glm::vec2 viewport = (pointer_ - mainRectStartPos) / screenPixels();
    const glm::vec2 canvas = canvasSize();
    const float cameraSize = cam->size;
    glm::vec3 scale = trg->localScale();
    if (bothSides) {
        const float stretched = startDist + viewport.x * canvas.x / screenShare;
        // With a canvas 1200 wide, a drag over a tenth of the screen gives 0.1 * 1200 / 6 = 20 arm
        // units; at camera size 5 that adds 20 / 50 * 5 = 2 to the scale.
        const float s = startObjectDist + (stretched - startDist) / armUnitsPerScale * cameraSize;
        scale = {s, s, 0};
    } else {
        const glm::vec2 finger = toWorld(pointer_);
        if (Object* anchor = pointAnchor.get()) anchor->setPosition(glm::vec3(finger, 0));
        const glm::vec2 a = trg->inverseTransformPoint(finger);
        const glm::vec2 b = trg->inverseTransformPoint(toWorld(mainRectStartPos));
        const float along = vertical ? a.y - b.y : a.x - b.x;
        const float sign = along < 0 ? -1.0f : 1.0f;  // along the object's own axis, away from where it began
        const glm::vec2 axis = glm::normalize(vertical ? trg->up() : trg->right());
        // The product is taken per component and its length has no direction, so sign has to
        // supply it. For the axis (1, 0), a viewport move of (0.1, 0.3) counts as 0.1.
        const float m = glm::length(viewport * axis);
        const float span = vertical ? canvas.y : canvas.x;
        // Limiting the arm also limits what one drag can do: from the rest length 70 it can change
        // by 45 either way, which is 0.9 camera sizes of scale.
        const float stretched = glm::clamp(startDist + m * sign * span / screenShare, shortest, longest);
        setLength(stretched);
        const float s = startObjectDist + (stretched - startDist) / armUnitsPerScale * cameraSize;
        scale = vertical ? glm::vec3(scale.x, s, 0) : glm::vec3(s, scale.y, 0);
    }
    scale = {glm::clamp(std::abs(scale.x), smallestScale, largestScale),
             glm::clamp(scale.y, smallestScale, largestScale), 0};
    if (inverse) scale.x = -scale.x;
    trg->setLocalScale(scale);
}

void SizerStretch::OnStretchEnd() {
    if (Object* trg = trgObject.get())
        if (auto mass = trg->get<AutoMass>()) mass->CalculateMass();
    inverse = isStreching = false;
    timeStartedLerping = float(time().unscaledTime);
    // The easing restarts from the length the finger left, say 115, and update brings it back to
    // target.
    start = length();
    if (Object* anchor = pointAnchor.get()) anchor->destroy();
    pointAnchor = {};
}

void SizerStretch::beginDrag(const PointerEvent& e) {
    // Has to be stored before OnStretchStart, which takes it as the drag's starting point.
    pointer_ = e.position;
    OnStretchStart();
}

void SizerStretch::drag(const PointerEvent& e) {
    pointer_ = e.position;
    OnStretch();
}

void SizerStretch::endDrag(const PointerEvent& e) {
    pointer_ = e.position;
    OnStretchEnd();
}

float SizerStretch::length() const {
    const Rect* rect = mainRect.get();
    if (!rect) return 0;
    return vertical ? rect->size().y : rect->size().x;
}

void SizerStretch::setLength(float value) {
    Rect* rect = mainRect.get();
    if (!rect) return;
    const glm::vec2 size = rect->size();
    rect->setSize(vertical ? glm::vec2(size.x, value) : glm::vec2(value, size.y));
}

glm::vec2 SizerStretch::canvasSize() const {
    // The screen canvas: the parent of the gizmo's root.
    const Object* root = mainObject ? mainObject.get() : &object();
    const Object* canvas = root->parentPtr();
    const Rect* rect = canvas ? canvas->get<Rect>().get() : nullptr;
    return rect ? rect->size() : screenPixels();
}

}  // namespace ka
