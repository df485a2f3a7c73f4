#pragma once
// One hidden window with a GL ES 3.0 context, shared by every test that draws.
#include "platform/host/window.h"

namespace ka::testing {

/// The shared window, made on first use. Without a display it asks SDL for the offscreen driver. Creation failure
/// throws, so a machine that cannot draw fails these tests instead of skipping them.
Window& glWindow();

}  // namespace ka::testing
