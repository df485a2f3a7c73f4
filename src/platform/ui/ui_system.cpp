#include "platform/ui/ui_system.h"

#include <algorithm>
#include <map>
#include <memory>

#include <glm/mat3x3.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect.h"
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
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->age() < b->age();
    });
    return list;
}

void UiSystem::forEachObject(const std::function<void(Object&, const Canvas&)>& visit) const {
    for (Canvas* canvas : canvases()) visitTree(canvas->object(), *canvas, visit);
}

void UiSystem::layout(glm::ivec2 screen) {
    for (Canvas* canvas : canvases()) canvas->fit(screen);
}

void UiSystem::paint(OverlayList& list) const {
    for (Canvas* canvas : canvases()) {
        UiPainter painter(list, canvas->toScreen());
        visitTree(canvas->object(), *canvas, [&](Object& object, const Canvas&) {
            for (const auto& c : object.components())
                if (c->enabled())
                    if (auto* graphic = dynamic_cast<const UiGraphic*>(c.get())) graphic->paint(painter);
        });
    }
}

glm::vec2 UiSystem::toCanvas(const Canvas& canvas, glm::vec2 screen) const {
    return glm::vec2(glm::inverse(canvas.toScreen()) * glm::vec3(screen, 1));
}

Ref<Object> UiSystem::hit(glm::vec2 screen) const {
    const std::vector<Canvas*> list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const glm::vec2 point = toCanvas(**it, screen);
        Object* top = nullptr;  // the last one drawn wins
        visitTree((*it)->object(), **it, [&](Object& object, const Canvas&) {
            if (hitBy(object, point)) top = &object;
        });
        if (top) return top->ref();
    }
    return {};
}

const Canvas* UiSystem::canvasOf(const Object& object) const {
    for (const Object* o = &object; o; o = o->parentPtr())
        if (auto canvas = o->get<Canvas>()) return canvas.get();
    return nullptr;
}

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

bool UiSystem::fingerOnInterface(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.id == fingerId) return f.onInterface;
    return false;
}

TextReceiver* UiSystem::focused() const {
    Component* c = scene_->componentAt(focus_.rawIndex(), focus_.rawGeneration());
    return c && c->isActiveAndEnabled() ? dynamic_cast<TextReceiver*>(c) : nullptr;
}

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

bool within(const Ref<Object>& hit, const Ref<Object>& control) {
    const Object* h = hit.get();
    const Object* c = control.get();
    return h && c && (h == c || h->isDescendantOf(*c));
}

}  // namespace

void UiSystem::handleTouches(const std::vector<Touch>& touches) {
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
            Finger finger = *it;
            fingers_.erase(it);
            ended(finger, touch, touch.phase == TouchPhase::Cancelled);
        }
    }
}

void UiSystem::began(const Touch& touch) {
    const Ref<Object> hitObject = hit(touch.position);
    Finger finger;
    finger.id = touch.fingerId;
    finger.onInterface = bool(hitObject);
    if (Object* target = hitObject.get()) {
        if (Object* pressed = nearestWith<PointerHandler>(target)) finger.pressed = pressed->ref();
        if (Object* dragged = nearestWith<DragHandler>(target)) finger.dragged = dragged->ref();
        Object* receiver = nearestWith<TextReceiver>(target);
        setFocus(receiver ? Ref<Component>(dynamic_cast<Component*>(handlerOn<TextReceiver>(*receiver))->ref())
                          : Ref<Component>());
    } else {
        setFocus({});
    }
    fingers_.push_back(finger);
    const PointerEvent e = eventOf(touch, hitObject);
    if (PointerHandler* h = handlerOf<PointerHandler>(finger.pressed)) {
        fingers_.back().over = true;
        h->pointerEnter(e);
        if (PointerHandler* again = handlerOf<PointerHandler>(finger.pressed)) again->pointerDown(e);
    }
}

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

bool isPointerOverUi(glm::vec2 screen) {
    const Scene* scene = Scene::current();
    const UiSystem* ui = scene ? UiSystem::find(*scene) : nullptr;
    return ui && ui->hit(screen);
}

}  // namespace ka
