#pragma once
// Copying interface templates under a parent.
#include "platform/scene/scene.h"

namespace ka {

/// Copies an interface template under `parent` where its rectangles say: a template is laid out without a parent,
/// so every rectangle of the copy is moved to its original's anchored position inside its new parent's rectangle.
Object& instantiateControl(Scene& scene, const Object& original, Ref<Object> parent);

}  // namespace ka
