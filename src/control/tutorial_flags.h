#pragma once
// The settings' first-use tutorial flags, as the catalogue reads and sets them.
#include <string_view>

namespace ka {

/// Whether the tutorial of this settings flag ("weaponTutorial", "rotationTutorial", ...) was shown already. The
/// flags live in the settings component that the scene registry names; without one they are remembered for the run.
bool tutorialShown(std::string_view flag);
/// Records the tutorial as shown and has the settings file rewritten, so it is never shown again.
void markTutorialShown(std::string_view flag);
/// Forgets the flags remembered for the run (tests).
void forgetRunTutorialFlags();

}  // namespace ka
