/*
 * Finds the parent for pop-ups by searching the scene's roots afresh on each call, so the answer
 * follows canvases being switched on or off.
 */
#include "interface/screen_canvas.h"

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace ka {

Ref<Object> screenCanvas(const Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (!root->activeInHierarchy()) continue;
        if (auto canvas = root->get<Canvas>(); canvas && canvas->mode == CanvasMode::Screen) return root;
    }
    return {};
}

Ref<Object> screenCanvasLayer(const Scene& scene) {
    Ref<Object> canvas = screenCanvas(scene);
    // Without a canvas the empty reference is passed on, so callers must expect it.
    if (!canvas || canvas->childCount() == 0) return canvas;
    return canvas->child(0);
}

}  // namespace ka
