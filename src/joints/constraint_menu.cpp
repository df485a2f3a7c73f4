/*
 * Passes the chosen kind from a menu button to the joint tool and shows it: Select() writes the
 * tool's selectedID, which the tool's update() acts on, and IconConstraint reads the same field
 * each frame to choose its picture.
 */
#include "joints/constraint_menu.h"

#include "control/slide_panel.h"
#include "joints/constraint_controller.h"
#include "platform/scene/object.h"

namespace ka {

void ConstraintSelect::describe(Describe<ConstraintSelect>& d) {
    d.field("ID", &ConstraintSelect::ID);
    d.field("main", &ConstraintSelect::main);
    d.field("selectedID", &ConstraintSelect::selectedID);
    d.method("Select", &ConstraintSelect::Select);
}

void ConstraintSelect::start() {
    if (main) selectedID = main->get<ConstraintController>();
}

void ConstraintSelect::Select() {
    // Looks again in case start() has not found the tool.
    if (!selectedID && main) selectedID = main->get<ConstraintController>();
    ConstraintController* controller = selectedID.get();
    if (!controller) return;
    controller->selectedID = ID;
    SlidePanel(&controller->object()).close();
}

void IconConstraint::describe(Describe<IconConstraint>& d) {
    d.field("controller", &IconConstraint::controller);
    d.field("icons", &IconConstraint::icons);
    d.field("render", &IconConstraint::render);
}

void IconConstraint::start() { render = get<UiImage>(); }

void IconConstraint::update() {
    const ConstraintController* tool = controller.get();
    UiImage* image = render.get();
    // The kind is used as an index, so one without an icon leaves the previous picture in place.
    if (!tool || !image || tool->selectedID < 0 || size_t(tool->selectedID) >= icons.size()) return;
    if (image->sprite != icons[size_t(tool->selectedID)]) image->sprite = icons[size_t(tool->selectedID)];
}

}  // namespace ka
