/*
 * Builds a grid of hidden tiles, later shows them and lets randomly drawn ones fall. Plates::start
 * fills `plates`, DropPlates activates the tiles and starts a delayed routine for each draw, and
 * that routine ends in PlateDropper::Drop, which destroys the tile. Entries are not erased
 * afterwards, so the indices held by waiting routines stay valid.
 */
#include "interface/plates.h"

#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_image.h"

namespace ka {

void PlateDropper::describe(Describe<PlateDropper>& d) {
    d.field("image", &PlateDropper::image).field("particles", &PlateDropper::particles);
    d.method("Drop", &PlateDropper::Drop);
}

void PlateDropper::Drop() {
    if (image) image->color = glm::vec4(0);
    if (particles) {
        // Moved out to the parent before this object is destroyed; particles left as its child
        // would go with it before they could be seen.
        particles->object().setParent(object().parent());
        particles->play();
    }
    object().destroy();
}

void Plates::describe(Describe<Plates>& d) {
    d.field("plate", &Plates::plate).field("plates", &Plates::plates).field("wasDropped", &Plates::wasDropped);
    d.method("DropPlates", &Plates::DropPlates).method("DisablePlates", &Plates::DisablePlates);
}

void Plates::start() {
    if (!plate) return;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            Object& tile = scene().instantiate(*plate.object, objectRef());
            if (auto rect = tile.get<Rect>()) rect->setAnchoredPosition({float(i) * columnStep, float(j) * rowStep});
            plates.push_back(tile.ref());
            tile.setActive(false);
        }
}

void Plates::DropPlates() {
    if (wasDropped) return;
    for (const Ref<Object>& tile : plates)
        if (tile) tile->setActive(true);
    // An empty grid leaves no index to draw.
    if (!plates.empty())
        for (int n = 0; n < drops; ++n) {
            // An index can be drawn more than once, so fewer than `drops` tiles may fall.
            const int index = random().range(0, int(plates.size()));
            if (plates[size_t(index)]) plates[size_t(index)]->setActive(true);
            startRoutine(DropPlate(index));
        }
    wasDropped = true;
}

Routine Plates::DropPlate(int index) {
    co_await wait::seconds(random().range(1, 3));
    // Read after the wait, because another routine with the same index may have dropped the tile
    // already; this one then does nothing.
    const Ref<Object> tile = plates[size_t(index)];
    if (tile && !tile->destroyed())
        if (auto dropper = tile->get<PlateDropper>()) dropper->Drop();
}

void Plates::DisablePlates() {
    for (const Ref<Object>& tile : plates)
        if (tile && !tile->destroyed()) tile->setActive(false);
}

}  // namespace ka
