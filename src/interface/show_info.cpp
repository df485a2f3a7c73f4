/*
 * Creates a copy of the template on the canvas itself when firstChild is set, otherwise on the
 * canvas's first child; without a template, Open does nothing.
 */
#include "interface/show_info.h"

#include "interface/screen_canvas.h"

namespace ka {

void ShowInfo::describe(Describe<ShowInfo>& d) {
    d.field("infoTutorial", &ShowInfo::infoTutorial);
    d.field("firstChild", &ShowInfo::firstChild);
    d.method("Open", &ShowInfo::Open);
}

void ShowInfo::Open() {
    if (!infoTutorial) return;
    const Ref<Object> parent = firstChild ? screenCanvas(scene()) : screenCanvasLayer(scene());
    scene().instantiate(*infoTutorial.object, parent);
}

}  // namespace ka
