#include "interface/paralax.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

const Object* mainCameraObject() {
    const Camera* camera = Camera::main();
    return camera ? &camera->object() : nullptr;
}

}  // namespace

void Paralax::describe(Describe<Paralax>& d) { d.field("paralaxEffect", &Paralax::paralaxEffect); }

void Paralax::start() {
    if (const Object* camera = mainCameraObject()) lastPos = camera->position();
}

// After frame code, so that the layer follows the camera in the frame it moved.
void Paralax::lateUpdate() {
    const Object* camera = mainCameraObject();
    if (!camera) return;
    const glm::vec3 now = camera->position();
    glm::vec3 own = object().position();
    own.x += (lastPos.x - now.x) * paralaxEffect;
    object().setPosition(own);
    lastPos = now;
}

}  // namespace ka
