/*
 * Runs the interface of a scene: it lays canvases out, paints them, finds what lies under a point
 * and turns touches and scrolling into handler calls. Painting and hit testing walk the same trees
 * under the same masks, with the canvases in opposite order, so what is drawn last is hit first. A
 * touch fixes its press and drag targets when it begins. Handlers may change the interface while
 * they run, so targets are held as references and looked up again between calls.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include <glm/mat3x3.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_painter.h"

namespace ka {

namespace {

std::map<const Scene*, std::unique_ptr<UiSystem>>& systems() {
    static std::map<const Scene*, std::unique_ptr<UiSystem>> all;
    return all;
}

/// The first enabled component of an object that implements an interface.
template <class I>
I* handlerOn(const Object& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<I*>(c.get())) return handler;
    return nullptr;
}

/// The nearest object at or above `from` with such a handler.
template <class I>
Object* nearestWith(Object* from) {
    for (Object* o = from; o; o = o->parentPtr())
        if (handlerOn<I>(*o)) return o;
    return nullptr;
}

// Looks the target up afresh, so a control that an earlier handler destroyed, hid or disabled
// yields null and misses the call. Callers ask again between two calls to the same control for
// this reason.
template <class I>
I* handlerOf(const Ref<Object>& object) {
    const Object* o = object.get();
    return o && o->activeInHierarchy() && !o->destroyed() ? handlerOn<I>(*o) : nullptr;
}

bool hitBy(const Object& object, glm::vec2 point) {
    auto graphic = object.get<UiGraphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->enabled()) return false;
    auto rect = object.get<Rect>();
    return rect && rect->contains(point);
}

using ScreenBox = std::pair<glm::vec2, glm::vec2>;

/// The screen box of an object's rectangle under a canvas transform.
ScreenBox boxOnScreen(const Rect& rect, const glm::mat3& toScreen) {
    // Starting from the extremes lets the first corner replace both. For a turned rectangle the
    // result is the upright box around it.
    glm::vec2 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
    for (const glm::vec2& corner : rect.worldCorners()) {
        const glm::vec2 p = glm::vec2(toScreen * glm::vec3(corner, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return {min, max};
}

/// The clip a mask on this object puts on its subtree, within the clip already in force.
std::optional<ScreenBox> maskedBy(const Object& object, const glm::mat3& toScreen, std::optional<ScreenBox> outer) {
    auto mask = object.get<RectMask>();
    auto rect = object.get<Rect>();
    if (!mask || !mask->enabled() || !rect) return outer;
    ScreenBox box = boxOnScreen(*rect, toScreen);
    if (outer) box = {glm::max(box.first, outer->first), glm::min(box.second, outer->second)};
    // Boxes that do not meet would end up with max below min: 0 to 10 against 20 to 30 gives 20 to
    // 10. Raising max makes an empty box, 20 to 20, and as inside() leaves out the high edge, no
    // point is in it.
    box.second = glm::max(box.first, box.second);
    return box;
}

bool inside(const std::optional<ScreenBox>& clip, glm::vec2 screen) {
    return !clip || (screen.x >= clip->first.x && screen.y >= clip->first.y && screen.x < clip->second.x &&
                     screen.y < clip->second.y);
}

// An object is painted before its children, so children lie over it and later siblings over
// earlier ones.
void paintTree(const Object& object, UiPainter& painter, const glm::mat3& toScreen) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    for (const auto& c : object.components())
        if (c->enabled())
            if (auto* graphic = dynamic_cast<const UiGraphic*>(c.get())) graphic->paint(painter);
    if (object.childPtrs().empty()) return;
    const auto outer = painter.clip();
    // The mask holds for the children alone; the object's own graphics are already painted under
    // the outer clip. Restoring that clip afterwards keeps the mask off the siblings.
    painter.setClip(maskedBy(object, toScreen, outer));
    for (const Object* child : object.childPtrs()) paintTree(*child, painter, toScreen);
    painter.setClip(outer);
}

/// The last-drawn hit object at or below `object` whose point is inside every mask above it.
void hitTree(Object& object, glm::vec2 point, glm::vec2 screen, const glm::mat3& toScreen,
             const std::optional<ScreenBox>& clip, Object*& top) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    // The walk has the order of paintTree, so a later hit overwrites an earlier one and the
    // topmost remains.
    if (inside(clip, screen) && hitBy(object, point)) top = &object;
    if (object.childPtrs().empty()) return;
    const auto inner = maskedBy(object, toScreen, clip);
    if (!inside(inner, screen)) return;
    for (Object* child : object.childPtrs()) hitTree(*child, point, screen, toScreen, inner, top);
}

void visitTree(Object& object, const Canvas& canvas, const std::function<void(Object&, const Canvas&)>& visit) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    visit(object, canvas);
    for (Object* child : object.childPtrs()) visitTree(*child, canvas, visit);
}

}  // namespace

UiSystem* UiSystem::find(const Scene& scene) {
    auto it = systems().find(&scene);
    return it == systems().end() ? nullptr : it->second.get();
}

void UiSystem::add(Canvas& canvas) {
    auto& slot = systems()[&canvas.scene()];
    if (!slot || slot->canvases_.empty()) slot.reset(new UiSystem(canvas.scene()));
    slot->canvases_.push_back(canvas.ref<Canvas>());
}

void UiSystem::remove(Canvas& canvas) {
    auto it = systems().find(&canvas.scene());
    if (it == systems().end()) return;
    std::erase_if(it->second->canvases_, [&](const Ref<Canvas>& c) { return c == canvas.ref<Canvas>(); });
    // A canvas switched off by a control's handler leaves the system running that handler in place; an empty system
    // is replaced when the next canvas arrives.
    if (it->second->canvases_.empty() && it->second->busy_ == 0) systems().erase(it);
}

Canvas* UiSystem::resolve(const Ref<Canvas>& canvas) const {
    return static_cast<Canvas*>(scene_->componentAt(canvas.rawIndex(), canvas.rawGeneration()));
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> list;
    for (const auto& ref : canvases_)
        if (Canvas* c = resolve(ref)) list.push_back(c);
    // Back to front: the order paint() needs and hit() reverses. Equal sorting orders are settled
    // by age().
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->age() < b->age();
    });
    return list;
}

void UiSystem::forEachObject(const std::function<void(Object&, const Canvas&)>& visit) const {
    for (Canvas* canvas : canvases()) visitTree(canvas->object(), *canvas, visit);
}

void UiSystem::layout(glm::ivec2 screen) {
    for (Canvas* canvas : canvases()) {
        canvas->fit(screen);
        layoutTree(canvas->object());
    }
}

void UiSystem::paint(OverlayList& list) const {
    for (Canvas* canvas : canvases()) {
        // A painter for each canvas, so none inherits a transform or a clip.
        UiPainter painter(list, canvas->toScreen());
        paintTree(canvas->object(), painter, canvas->toScreen());
    }
}

glm::vec2 UiSystem::toCanvas(const Canvas& canvas, glm::vec2 screen) const {
    return glm::vec2(glm::inverse(canvas.toScreen()) * glm::vec3(screen, 1));
}

Ref<Object> UiSystem::hit(glm::vec2 screen) const {
    const std::vector<Canvas*> list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Rectangles are tested in the canvas's own space, masks in screen pixels, so the walk
        // carries the point in both forms.
        const glm::vec2 point = toCanvas(**it, screen);
        Object* top = nullptr;  // the last one drawn wins
        hitTree((*it)->object(), point, screen, (*it)->toScreen(), std::nullopt, top);
        if (top) return top->ref();
    }
    return {};
}

const Canvas* UiSystem::canvasOf(const Object& object) const {
    for (const Object* o = &object; o; o = o->parentPtr())
        if (auto canvas = o->get<Canvas>()) return canvas.get();
    return nullptr;
}

// Gives x, y, width and height, with x and y the low corner: corners from (10, 20) to (110, 60)
// give (10, 20, 100, 40). All zero when the object has no Rect or stands under no canvas.
glm::vec4 UiSystem::screenRect(const Object& object) const {
    auto rect = object.get<Rect>();
    const Canvas* canvas = canvasOf(object);
    if (!rect || !canvas) return glm::vec4(0);
    const glm::mat3 toScreen = canvas->toScreen();
    glm::vec2 min(0), max(0);
    bool first = true;
    for (const glm::vec2& corner : rect->worldCorners()) {
        const glm::vec2 p = glm::vec2(toScreen * glm::vec3(corner, 1));
        min = first ? p : glm::min(min, p);
        max = first ? p : glm::max(max, p);
        first = false;
    }
    return {min, max - min};
}

// The answer was fixed when the finger came down, so a finger that slides onto or off a control
// keeps it. Unknown fingers give false.
bool UiSystem::fingerOnInterface(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.id == fingerId) return f.onInterface;
    return false;
}

// A disabled receiver counts as no focus, though `focus_` still names it and it counts again once
// enabled.
TextReceiver* UiSystem::focused() const {
    Component* c = scene_->componentAt(focus_.rawIndex(), focus_.rawGeneration());
    return c && c->isActiveAndEnabled() ? dynamic_cast<TextReceiver*>(c) : nullptr;
}

// `before` has to be read ahead of the change, and `focus_` is set ahead of the calls, so a
// handler that asks who has the focus gets the new receiver. The early return keeps a second press
// on the same field from ending and restarting its editing.
void UiSystem::setFocus(Ref<Component> receiver) {
    if (receiver == focus_) return;
    TextReceiver* before = focused();
    focus_ = receiver;
    if (before) before->focusChanged(false);
    if (TextReceiver* now = focused()) now->focusChanged(true);
}

// ---- fingers ----------------------------------------------------------------------------------------------------

namespace {

PointerEvent eventOf(const Touch& touch, Ref<Object> hit) {
    PointerEvent e;
    e.fingerId = touch.fingerId;
    e.position = touch.position;
    e.delta = touch.delta;
    e.pressPosition = touch.startPosition;
    e.hit = hit;
    return e;
}

// A hit on a descendant counts, so a press on a button's label is over the button.
bool within(const Ref<Object>& hit, const Ref<Object>& control) {
    const Object* h = hit.get();
    const Object* c = control.get();
    return h && c && (h == c || h->isDescendantOf(*c));
}

}  // namespace

void UiSystem::handleTouches(const std::vector<Touch>& touches) {
    // While this is above zero, remove() keeps an emptied system alive. The guard lowers it on
    // every way out, and counting rather than flagging lets calls nest.
    ++busy_;
    struct Leave {
        int& busy;
        ~Leave() { --busy; }
    } leave{busy_};
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            began(touch);
            continue;
        }
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
        if (it == fingers_.end()) continue;
        if (touch.phase == TouchPhase::Moved) {
            moved(*it, touch);
        } else if (!touch.down()) {
            // The finger is copied and erased first, so handlers called from ended() no longer
            // find it in the list, and changes to the list cannot disturb the copy.
            Finger finger = *it;
            fingers_.erase(it);
            ended(finger, touch, touch.phase == TouchPhase::Cancelled);
        }
    }
}

// The three targets are sought separately from the hit object upwards: pressing a label on a
// button in a scrolling list can give the button the press and the list the drag. A press that
// finds no text receiver clears the focus.
void UiSystem::began(const Touch& touch) {
    const Ref<Object> hitObject = hit(touch.position);
    Finger finger;
    finger.id = touch.fingerId;
    finger.onInterface = bool(hitObject);
    if (Object* target = hitObject.get()) {
        if (Object* pressed = nearestWith<PointerHandler>(target)) finger.pressed = pressed->ref();
        if (Object* dragged = nearestWith<DragHandler>(target)) finger.dragged = dragged->ref();
        Object* receiver = nearestWith<TextReceiver>(target);
        // The cast goes across from the interface to the component that implements it, and
        // succeeds because handlerOn() found the interface on a component.
        setFocus(receiver ? Ref<Component>(dynamic_cast<Component*>(handlerOn<TextReceiver>(*receiver))->ref())
                          : Ref<Component>());
    } else {
        setFocus({});
    }
    // Stored before the pointer handlers run, so one that asks about this finger gets an answer.
    fingers_.push_back(finger);
    const PointerEvent e = eventOf(touch, hitObject);
    if (PointerHandler* h = handlerOf<PointerHandler>(finger.pressed)) {
        fingers_.back().over = true;
        h->pointerEnter(e);
        if (PointerHandler* again = handlerOf<PointerHandler>(finger.pressed)) again->pointerDown(e);
    }
}

// Enter and exit are sent only when the state flips. A finger whose press was handed over to a
// drag has no `pressed` and is left alone.
void UiSystem::updateOver(Finger& finger, const Touch& touch) {
    if (!finger.pressed) return;
    const Ref<Object> hitObject = hit(touch.position);
    const bool over = within(hitObject, finger.pressed);
    if (over == finger.over) return;
    finger.over = over;
    if (PointerHandler* h = handlerOf<PointerHandler>(finger.pressed)) {
        const PointerEvent e = eventOf(touch, hitObject);
        over ? h->pointerEnter(e) : h->pointerExit(e);
    }
}

void UiSystem::moved(Finger& finger, const Touch& touch) {
    const int id = finger.id;
    // The first move starts the drag, with no least distance, and brings beginDrag and then drag
    // in the same call.
    if (!finger.dragging && finger.dragged) {
        finger.dragging = true;
        if (finger.pressed && finger.pressed != finger.dragged) {
            // The control pressed does not drag: the drag goes to the handler above it and the press ends quietly.
            const Ref<Object> pressed = std::exchange(finger.pressed, {});
            if (PointerHandler* h = handlerOf<PointerHandler>(pressed)) {
                const PointerEvent e = eventOf(touch, {});
                if (finger.over) h->pointerExit(e);
                if (PointerHandler* again = handlerOf<PointerHandler>(pressed)) again->pointerUp(e);
            }
        }
        if (DragHandler* d = handlerOf<DragHandler>(finger.dragged)) d->beginDrag(eventOf(touch, {}));
    }
    // Handlers may have changed the interface; find the finger again.
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    if (it->dragging)
        if (DragHandler* d = handlerOf<DragHandler>(it->dragged)) d->drag(eventOf(touch, {}));
    it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (it != fingers_.end()) updateOver(*it, touch);
}

// The order is endDrag, pointerExit, pointerUp, pointerClick. Exit comes even when the finger
// lifts on the control, provided it was over it. A click needs the release point to be on the
// control or a descendant; a cancelled touch gets the exit and the up but no click.
void UiSystem::ended(Finger& finger, const Touch& touch, bool cancelled) {
    const Ref<Object> hitObject = hit(touch.position);
    const PointerEvent e = eventOf(touch, hitObject);
    if (finger.dragging)
        if (DragHandler* d = handlerOf<DragHandler>(finger.dragged)) d->endDrag(e);
    if (!finger.pressed) return;
    const bool over = within(hitObject, finger.pressed);
    if (PointerHandler* h = handlerOf<PointerHandler>(finger.pressed)) {
        if (finger.over) h->pointerExit(e);
        if (PointerHandler* again = handlerOf<PointerHandler>(finger.pressed)) again->pointerUp(e);
    }
    if (!cancelled && over)
        if (PointerHandler* h = handlerOf<PointerHandler>(finger.pressed)) h->pointerClick(e);
}

// The nearest handler at or above the hit object takes the scroll. False means that nothing did,
// so the caller may use it for something else.
bool UiSystem::scroll(glm::vec2 screen, glm::vec2 notches) {
    Object* target = hit(screen).get();
    Object* scroller = target ? nearestWith<ScrollHandler>(target) : nullptr;
    if (!scroller) return false;
    ++busy_;
    struct Leave {
        int& busy;
        ~Leave() { --busy; }
    } leave{busy_};
    PointerEvent e;
    e.position = e.pressPosition = screen;
    e.scroll = notches;
    e.hit = target->ref();
    handlerOn<ScrollHandler>(*scroller)->scroll(e);
    return true;
}

// False when there is no current scene or it has no interface.
bool isPointerOverUi(glm::vec2 screen) {
    const Scene* scene = Scene::current();
    const UiSystem* ui = scene ? UiSystem::find(*scene) : nullptr;
    return ui && ui->hit(screen);
}

}  // namespace ka
