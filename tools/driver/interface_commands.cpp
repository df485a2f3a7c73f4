// The driver's commands about fingers and the interface.
#include <string>

#include "platform/host/engine.h"
#include "platform/host/touch_feed.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "protocol.h"

namespace ka {

namespace {

Value rectValue(glm::vec4 r) { return Value(Value::Array{Value(r.x), Value(r.y), Value(r.z), Value(r.w)}); }

// The rectangle is x, y, width, height. The comparisons are strict, so one that merely touches an
// edge is off: x = -10 with width 10 ends at 0 and fails. Empty rectangles fail too, which is how
// fully masked ones drop out.
bool onScreen(glm::vec4 r, glm::ivec2 screen) {
    return r.z > 0 && r.w > 0 && r.x < float(screen.x) && r.y < float(screen.y) && r.x + r.z > 0 && r.y + r.w > 0;
}

/// Where a finger would land on a control: its rectangle's centre, clipped to the screen.
glm::vec2 reachPoint(glm::vec4 r, glm::ivec2 screen) {
    // Clipping comes before the centre is taken, so a control that is partly off screen still gets
    // a point on its visible part. On a 1280x720 screen, (-100, 50, 300, 40) is cut to x 0..200
    // and y 50..90, which gives (100, 70).
    const glm::vec2 min = glm::max(glm::vec2(r.x, r.y), glm::vec2(0));
    const glm::vec2 max = glm::min(glm::vec2(r.x + r.z, r.y + r.w), glm::vec2(screen));
    return (min + max) * 0.5f;
}

/// The part of an object's rectangle that shows: cut by every clipping mask above it (a list's viewport).
glm::vec4 visibleRect(const UiSystem& ui, const Object& o) {
    glm::vec4 r = ui.screenRect(o);
    // The walk starts at the parent, so a mask on the object itself does not cut its own
    // rectangle. A mask that is not active and enabled is passed over, but the ones above it still
    // count.
    for (const Object* p = o.parentPtr(); p; p = p->parentPtr()) {
        auto mask = p->get<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const glm::vec4 m = ui.screenRect(*p);
        const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
        const float x1 = std::min(r.x + r.z, m.x + m.z), y1 = std::min(r.y + r.w, m.y + m.w);
        // Without overlap the right edge lies left of the left one: x 0..50 under a mask at
        // 80..200 gives x0 = 80 and x1 = 50. Clamping the size to 0 makes that an empty rectangle
        // instead of a negative one.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
}

// Lists only what a finger could use now: active, interactable, at least partly visible and not
// covered at its reach point.
Value controlsOf(const UiSystem& ui, glm::ivec2 screen) {
    Value list = Value::array();
    ui.forEachObject([&](Object& o, const Canvas&) {
        auto control = o.get<Selectable>();
        if (!control || !control->isActiveAndEnabled() || !control->interactable) return;
        const glm::vec4 r = visibleRect(ui, o);
        if (!onScreen(r, screen)) return;
        // The hit test uses the same point a finger would be aimed at. A hit on a descendant, such
        // as a button's label, counts as a hit on the control.
        const Object* hit = ui.hit(reachPoint(r, screen)).get();
        if (!hit || (hit != &o && !hit->isDescendantOf(o))) return;  // covered by something else
        Value entry = Value::object();
        entry.set("id", Value(o.id()));
        entry.set("name", o.name);
        entry.set("kind", control->type().name);
        auto label = o.getInChildren<UiText>();
        entry.set("text", label ? label->text : std::string());
        entry.set("rect", rectValue(r));
        list.push(entry);
    });
    return list;
}

// Unlike controlsOf, this makes no hit test, so a text lying under another element is still
// listed. An object with two texts gives two entries with the same id and rectangle.
Value textsOf(const UiSystem& ui, glm::ivec2 screen) {
    Value list = Value::array();
    ui.forEachObject([&](Object& o, const Canvas&) {
        for (const auto& text : o.getAll<UiText>()) {
            if (!text->enabled() || text->text.empty() || text->color.a <= 0) continue;
            const glm::vec4 r = visibleRect(ui, o);
            if (!onScreen(r, screen)) continue;
            Value entry = Value::object();
            entry.set("id", Value(o.id()));
            entry.set("text", text->text);
            entry.set("rect", rectValue(r));
            list.push(entry);
        }
    });
    return list;
}

FingerPhase phaseOf(const std::string& phase) {
    if (phase == "down") return FingerPhase::Down;
    if (phase == "move") return FingerPhase::Move;
    if (phase == "up") return FingerPhase::Up;
    throw CommandError("\"phase\" must be down, move or up");
}

}  // namespace

void addInterfaceCommands(Driver& driver, Engine& engine) {
    // Everything is checked before the event is handed over, so a bad request leaves the feed
    // untouched. The command runs no frame itself; a script plays frames between touches with
    // step.
    driver.add("touch", [&engine](const Value& req) {
        const Value* finger = req.find("finger");
        const Value* phase = req.find("phase");
        const Value* at = req.find("at");
        if (!finger || !finger->isNumber() || finger->asInt() < 0) throw CommandError("\"finger\" must be 0 or more");
        if (!phase || !phase->isString()) throw CommandError("missing \"phase\"");
        if (!at || !at->isArray() || at->size() < 2 || !(*at)[0].isNumber() || !(*at)[1].isNumber())
            throw CommandError("\"at\" must be [x, y]");
        FingerEvent e;
        e.phase = phaseOf(phase->asString());
        e.finger = finger->asInt();
        e.position = {(*at)[0].asFloat(), (*at)[1].asFloat()};
        engine.touchFeed().handle(e, 0);
        return Value::object();
    });

    driver.add("type", [&engine](const Value& req) {
        const Value* text = req.find("text");
        if (!text || !text->isString()) throw CommandError("missing \"text\"");
        UiSystem* ui = UiSystem::find(engine.scene());
        // A scene without an interface and an interface without a focused field end in the same
        // error.
        TextReceiver* field = ui ? ui->focused() : nullptr;
        if (!field) throw CommandError("no field has the focus");
        // The new text replaces the field's content, because the field is cleared before it
        // receives anything. Submitting comes last so that it sees the finished text, and happens
        // only when "submit" is true.
        field->clearText();
        field->receiveText(text->asString());
        if (const Value* submit = req.find("submit"); submit && submit->asBool()) field->submitText();
        return Value::object();
    });

    driver.add("ui", [&engine](const Value&) {
        Value out = Value::object();
        const UiSystem* ui = UiSystem::find(engine.scene());
        // A scene without an interface answers with two empty lists, not with an error.
        out.set("controls", ui ? controlsOf(*ui, engine.screenSize()) : Value::array());
        out.set("texts", ui ? textsOf(*ui, engine.screenSize()) : Value::array());
        return out;
    });
}

}  // namespace ka
