#pragma once
// A slider that sets one mixer group's volume.
#include <string>

#include "platform/scene/object.h"

namespace ka {

/// Bound to a volume slider: sets the mixer parameter named `group` + "Volume" to the slider's 0..100 as decibels.
class ChangeVolume : public Component {
public:
    std::string group;  // the mixer group's name ("UI", "Ambient", "Effects")

    static void describe(Describe<ChangeVolume>& d);
    void ChangeGroupVolume(float value);
};

}  // namespace ka
