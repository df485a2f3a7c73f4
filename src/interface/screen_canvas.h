#pragma once
// Where pop-ups go: the screen canvas and its first child.
#include "platform/scene/ref.h"

namespace ka {

class Object;
class Scene;

/// The scene's screen canvas: the first root object whose canvas covers the screen, or none.
Ref<Object> screenCanvas(const Scene& scene);
/// The first child of the screen canvas (the layer confirmation windows and most pop-ups go on), or the canvas
/// itself when it has no child.
Ref<Object> screenCanvasLayer(const Scene& scene);

}  // namespace ka
