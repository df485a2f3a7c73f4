#pragma once
// The pause before a panel starts switching its companion object.
#include "platform/scene/routine.h"

namespace ka {

/// Real seconds after start before a colour, layout or size panel switches its `deactivatedObject`.
constexpr double panelSwitchDelay = 0.02;

/// Waits the switch delay on real time, then sets `flag`.
inline Routine raiseAfterSwitchDelay(bool& flag) {
    co_await wait::realSeconds(panelSwitchDelay);
    flag = true;
}

}  // namespace ka
