#pragma once
// An activation wire between a machine and an object it switches.
#include "joints/constraint_lines.h"

namespace ka {

/// Draws a wire from a machine (`parent1`) to a wired object (`parent3`) in a colour of its own, and unwires them when
/// either the object or the wire goes: the object leaves the machine's wired list and the wire's record leaves the
/// machine's joint records, so that a deleted wire stays deleted when the contraption is saved and loaded.
class ActivationRope : public ConstraintLineRenderer {
public:
    Ref<LineRenderer> linerenderer;
    glm::vec4 thisMaterial{1};  // the wire's own colour

    static void describe(Describe<ActivationRope>& d);
    void start();
    void update();
    void onDestroy();

private:
    static constexpr float saturation = 0.7f;
    static constexpr float value = 1;
    /// Removes the first entry of the machine's wired list for which `matches` holds.
    template <class F>
    void unwire(F matches);
};

/// A colour from hue, saturation and value, each 0 to 1.
glm::vec4 colourFromHsv(float hue, float saturation, float value);

}  // namespace ka
