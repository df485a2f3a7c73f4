#pragma once
// Keeps Mesa's driver libraries mapped until the process exits.

namespace ka {

/// Mesa dlcloses its DRI driver when the last context goes, and whatever the driver's globals still pointed at is
/// then reported by LeakSanitizer as lost (112 bytes on Mesa 22). Loading the driver libraries ourselves with
/// RTLD_NODELETE first keeps them, and those globals, alive to the end. Safe to call more than once; libraries that
/// are not installed are skipped.
void pinGraphicsDriver();

}  // namespace ka
