/*
 * Draws a wire between two objects and keeps the machine's wired list and joint records in step
 * with it. update notices a lost end object, unwires it and destroys the wire; onDestroy then
 * removes the record, and also unwires when the wire itself was deleted.
 */
#include "joints/activation_rope.h"

#include <cmath>

#include "joints/wiring.h"
#include "platform/core/random.h"
#include "world/constraint.h"
#include "world/properties.h"

namespace ka {

void ActivationRope::describe(Describe<ActivationRope>& d) {
    describeEnds(d);
    d.field("linerenderer", &ActivationRope::linerenderer);
    d.field("thisMaterial", &ActivationRope::thisMaterial);
}

glm::vec4 colourFromHsv(float hue, float saturation, float value) {
    // Only the fraction of the hue counts, so 1.25 gives the same colour as 0.25.
    const float h = (hue - std::floor(hue)) * 6;
    const float c = value * saturation;
    // For hue 0.5, saturation 0.7 and value 1, h is 3 and c and x are both 0.7; case 3 gives (0,
    // 0.7, 0.7), and adding 0.3 makes (0.3, 1, 1).
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    glm::vec3 rgb{0};
    switch (int(h) % 6) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return glm::vec4(rgb + (value - c), 1);
}

void ActivationRope::start() {
    thisMaterial = colourFromHsv(random().value(), saturation, value);
    if (LineRenderer* line = linerenderer.get()) line->colorGradient.keys = {{0, thisMaterial}, {1, thisMaterial}};
    placeEnds();
}

template <class F>
void ActivationRope::unwire(F matches) {
    Object* machine = parent1.get();
    Component* wires = machine ? machineOf(*machine) : nullptr;
    if (!wires) return;
    // The list is edited as a local vector and takes effect only through setWiredTo.
    std::vector<Ref<Object>> wired = wiredTo(*wires);
    for (auto it = wired.begin(); it != wired.end(); ++it)
        if (matches(*it)) {
            wired.erase(it);
            setWiredTo(*wires, wired);
            return;
        }
}

void ActivationRope::update() {
    if (!parent3 || parent3->dying()) {
        // A dying object still has a handle to compare, while one already gone leaves an empty
        // entry; the test below accepts both.
        const Ref<Object> gone = parent3;
        unwire([&](const Ref<Object>& o) { return !o || o == gone; });
        object().destroy();
        return;
    }
    placeEnds();
    setPoints(linerenderer.get(), {at(Point1), at(Point3)});
}

void ActivationRope::onDestroy() {
    const Ref<Object> end = parent3;
    if (end) unwire([&](const Ref<Object>& o) { return o == end; });
    Object* machine = parent1.get();
    auto state = machine ? machine->get<Properties>() : Ref<Properties>();
    if (!state) return;
    auto& records = state->constraints;
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->constraintId == int(JointKind::Wire) && it->endObject == end) {
            records.erase(it);
            return;
        }
}

}  // namespace ka
