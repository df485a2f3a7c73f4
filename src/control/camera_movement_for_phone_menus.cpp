// Opening menus from the touch controller: the long press (a routine that waits 0.2 s of real time and checks that
// the finger's world point stayed put), the context menu on the held object, and the activation button panels.
#include "control/camera_movement_for_phone.h"
#include "control/late_calls.h"
#include "control/slide_panel.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"

namespace ka {

Routine CameraMovementForPhone::DelayCoroutine(std::string func, float delay, glm::vec3 pos) {
    const glm::vec3 startPos = pos;
    co_await wait::realSeconds(delay);
    if (!toolIdle()) co_return;
    const float moved = glm::distance(glm::vec2(pointerWorld()), glm::vec2(startPos));
    if ((!follow && moved == 0) || (follow && moved < followStillDistance)) callMethod(*this, func);
}

void CameraMovementForPhone::ContextMenuOpen() {
    if (wasDragged) return;
    hit = {};
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        const glm::vec2 at(pointerWorld());
        if (auto first = physics->overlapPoint(at); !first.empty()) hit = {first.front(), at};
    }
    Object* target = held();
    Object* canvas = mainCanvas.get();
    const auto touch0 = touchAt(0);
    if (target && canvas && menu && touch0) {
        Object& opened = scene().instantiate(menu, glm::vec3(0), 0, canvas->ref());
        opened.setLocalScale(glm::vec3(1));
        opened.setPosition(glm::vec3(*touch0, 0));
        // The context menu takes the held object and the part actually touched.
        if (Component* contextMenu = lateComponent(opened, "ContextMenu")) {
            writeObject(*contextMenu, "trg", target);
            if (const Collider* touched = hit.collider.get()) writeObject(*contextMenu, "origin", &touched->object());
        }
    }
    wasDragged = true;
}

void CameraMovementForPhone::openActivationButtons() const {
    for (const auto& panel : activationButtons) SlidePanel(panel.get()).open();
}

void CameraMovementForPhone::closeActivationButtons() const {
    for (const auto& panel : activationButtons) SlidePanel(panel.get()).close();
}

}  // namespace ka
