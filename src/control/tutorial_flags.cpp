/*
 * Reads and writes a flag through its member pointer when settings are registered, and otherwise
 * falls back on a list that lasts as long as the process.
 */
#include "control/tutorial_flags.h"

#include <algorithm>
#include <vector>

#include "world/global_setting.h"

namespace ka {

namespace {

std::vector<TutorialFlag>& runFlags() {
    static std::vector<TutorialFlag> shown;
    return shown;
}

}  // namespace

bool tutorialShown(TutorialFlag flag) {
    if (SettingsData* settings = GlobalSetting::settings.get()) return settings->*flag;
    return std::find(runFlags().begin(), runFlags().end(), flag) != runFlags().end();
}

void markTutorialShown(TutorialFlag flag) {
    if (SettingsData* settings = GlobalSetting::settings.get()) {
        settings->*flag = true;
        settings->SaveVolume();
        return;
    }
    // With no settings, tutorialShown searches this same list, so a repeated call adds no
    // duplicate.
    if (!tutorialShown(flag)) runFlags().push_back(flag);
}

void forgetRunTutorialFlags() { runFlags().clear(); }

}  // namespace ka
