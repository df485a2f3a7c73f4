#pragma once
// The settings' first-use tutorial flags, as the catalogue reads and sets them.
#include "interface/settings_data.h"

namespace ka {

/// One of the settings' shown-flags, such as &SettingsData::weaponTutorial.
using TutorialFlag = bool SettingsData::*;

/// Whether that tutorial was shown already. The flags live in the settings the scene registry names; a scene
/// without settings remembers them for the run.
bool tutorialShown(TutorialFlag flag);
/// Records the tutorial as shown and has the settings file rewritten, so it is never shown again.
void markTutorialShown(TutorialFlag flag);
/// Forgets the flags remembered for the run (tests).
void forgetRunTutorialFlags();

}  // namespace ka
