#pragma once
// The freezing staff: struck hard against anything, it lets out its frost and freezes everything within two units.
#include "platform/physics/contact.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/scene.h"

namespace ka {

class Staff : public Component {
public:
    static constexpr float strikeSpeed = 8;  // relative speed a strike must exceed
    static constexpr float reach = 2;
    static constexpr float frozen = -127;  // degrees given to what it reaches

    Template freezeEffect;

    static void describe(Describe<Staff>& d);
    void contactBegin(const Contact& contact);
};

}  // namespace ka
