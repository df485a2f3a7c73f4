#pragma once
// Removes its object when a one-shot animation ends: the animation's last event calls Remove.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

class RemoveAfterAnimation : public Component {
public:
    static void describe(Describe<RemoveAfterAnimation>& d) { d.method("Remove", &RemoveAfterAnimation::Remove); }
    void Remove() { object().destroy(); }
};

}  // namespace ka
