#pragma once
// How the settings reach the post-processing without knowing how it is made: the post-processing module fills this in
// at start-up; until then it does nothing.
#include <functional>
#include <string_view>

namespace ka {

class Object;

/// Switches on or off every effect of the post-processing volume on `volume` whose name contains `namePart`.
using PostEffectSwitch = std::function<void(Object& volume, std::string_view namePart, bool on)>;
PostEffectSwitch& postEffectSwitch();

}  // namespace ka
