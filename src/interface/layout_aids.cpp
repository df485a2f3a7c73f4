/*
 * Sizes and places interface rectangles from measurements of a parent, a child, a picture or the
 * camera. Components with both start and update look up their references in start and call update
 * at once, so the first result does not wait for a frame. Those with start alone do their work a
 * single time. Work is skipped while a needed rectangle, image or camera is missing.
 */
#include "interface/layout_aids.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_image.h"

namespace ka {

namespace {

/// The pixels per unit that ImageScale counts as 1.
constexpr float referencePixelsPerUnit = 50;
/// The real seconds UseParentScale lets the parent's layout settle.
constexpr double parentLayoutDelay = 0.01;
/// The largest spacing VerticalLayoutGroupUpdate gives its group.
constexpr float invisibleSpacing = 0.000001f;

// An object without a parent gives an empty reference, which callers test for.
Ref<Rect> parentRect(const Object& o) {
    const Object* parent = o.parentPtr();
    return parent ? parent->get<Rect>() : Ref<Rect>();
}

/// A rectangle's position with y set so that it hangs half its height below its anchor.
void hangBelowAnchor(Rect& rect) { rect.setAnchoredPosition({rect.anchoredPosition().x, -0.5f * rect.size().y}); }

// Recurses through active children: an inactive child is skipped with its whole subtree, while one
// without a rectangle is still passed through to its own children.
void setWidth(Object& o, float width) {
    if (auto rect = o.get<Rect>()) rect->setSize({width, rect->size().y});
    for (Object* child : o.childPtrs())
        if (child->activeSelf()) setWidth(*child, width);
}

}  // namespace

void SizeFitterClamped::describe(Describe<SizeFitterClamped>& d) {
    d.field("viewPort", &SizeFitterClamped::viewPort);
    d.field("container", &SizeFitterClamped::container);
    d.field("verticalSize", &SizeFitterClamped::verticalSize);
    d.field("horizontalSize", &SizeFitterClamped::horizontalSize);
}

void SizeFitterClamped::start() {
    rectTransform_ = get<Rect>();
    // The first child is looked up only here, so a list that becomes first later is not followed.
    if (const Ref<Object> first = object().child(0)) childsRectTransform_ = first->get<Rect>();
    update();
}

void SizeFitterClamped::update() {
    if (!rectTransform_ || !childsRectTransform_ || !viewPort) return;
    const glm::vec2 own = rectTransform_->size();
    const glm::vec2 child = childsRectTransform_->size();
    const glm::vec2 view = viewPort->size();
    // In a viewport 300 high, a list of 120 gives 120 and one of 900 gives 300. An axis that is
    // not fitted is given its present size again.
    verticalValue_ = verticalSize ? std::clamp(child.y, 0.0f, view.y) : own.y;
    horizontalValue_ = horizontalSize ? std::clamp(child.x, 0.0f, view.x) : own.x;
    rectTransform_->setSize({horizontalValue_, verticalValue_});
    // Must follow setSize, because the offset is taken from the new height: 300 high puts y at
    // -150.
    hangBelowAnchor(*rectTransform_);
}

void BackGroundScaler::describe(Describe<BackGroundScaler>& d) {
    d.field("backGroundTiling", &BackGroundScaler::backGroundTiling);
}

void BackGroundScaler::start() {
    const Ref<Rect> parent = parentRect(object());
    const Ref<UiImage> image = get<UiImage>();
    if (!parent || !image) return;
    // A parent of 800 x 600 with a factor of 0.5 gives a tiling of 400 x 300.
    image->tiling = parent->size() * backGroundTiling;
}

void ChangeChildrenWidth::start() {
    if (auto rect = get<Rect>()) setWidth(object(), rect->size().x);
}

void ContainerAutoPosition::update() {
    if (auto rect = get<Rect>()) hangBelowAnchor(*rect);
}

void ImageScale::describe(Describe<ImageScale>& d) {
    d.field("factor", &ImageScale::factor);
    d.field("multiplier", &ImageScale::multiplier);
}

void ImageScale::start() {
    rectTransform_ = get<Rect>();
    image_ = get<UiImage>();
    update();
}

void ImageScale::update() {
    if (!rectTransform_ || !image_ || !image_->sprite) return;
    const Sprite& picture = *image_->sprite;
    const glm::vec2 pixels(picture.rect.z, picture.rect.w);
    // Keeps normalize from dividing by a zero length, which would put NaN into the rectangle's
    // size.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    factor = glm::normalize(pixels);
    // A 300 x 400 picture has the factor (0.6, 0.8); at 50 pixels per unit and a multiplier of 700
    // the rectangle becomes 420 x 560.
    rectTransform_->setSize(multiplier * factor * picture.pixelsPerUnit / referencePixelsPerUnit);
}

void UseParentScale::start() {
    parent_ = parentRect(object());
    thisRect_ = get<Rect>();
    startRoutine(fit());
}

Routine UseParentScale::fit() {
    co_await wait::realSeconds(parentLayoutDelay);
    // Tested after the wait, since either rectangle may have gone in the meantime.
    if (!parent_ || !thisRect_) co_return;
    glm::vec3 position = object().position();
    // Uses the height from before setSize; with the steps swapped, the object would move by twice
    // its parent's height.
    position.y += 2 * thisRect_->size().y;
    object().setPosition(position);
    thisRect_->setSize({thisRect_->size().x, parent_->size().y});
}

void VerticalLayoutGroupUpdate::start() {
    verticalLayoutGroup_ = get<VerticalLayoutGroup>();
    update();
}

void VerticalLayoutGroupUpdate::update() {
    // A fresh random value is drawn because a constant spacing would give the group no change to
    // react to.
    if (verticalLayoutGroup_) verticalLayoutGroup_->spacing = random().range(0.0f, invisibleSpacing);
}

void WorldCanvasToCamera::start() {
    rectTransform_ = get<Rect>();
    update();
}

void WorldCanvasToCamera::update() {
    const Camera* camera = Camera::main();
    if (!rectTransform_ || !camera) return;
    const glm::ivec2 pixels = camera->pixelSize();
    if (pixels.y <= 0) return;
    // A picture of 1920 x 1080 gives a canvas about 738 wide and 415 high.
    rectTransform_->setSize({height * float(pixels.x) / float(pixels.y), height});
}

}  // namespace ka
