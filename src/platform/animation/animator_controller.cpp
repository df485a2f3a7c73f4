/*
 * Looks up a controller's parts by name with a linear search; -1 means no match, and of equal
 * names the first wins.
 */
#include "platform/animation/animator_controller.h"

namespace ka {

namespace {

template <class List>
int indexByName(const List& list, std::string_view n) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == n) return int(i);
    return -1;
}

}  // namespace

int AnimatorController::findParameter(std::string_view n) const { return indexByName(parameters, n); }
int AnimatorController::findState(std::string_view n) const { return indexByName(states, n); }
int AnimatorController::findClip(std::string_view n) const { return indexByName(clips, n); }

// Null for an invalid state or one without a clip. The pointer leads into `clips`, so adding clips
// can invalidate it.
const AnimationClip* AnimatorController::clipOf(int state) const {
    if (state < 0 || state >= int(states.size())) return nullptr;
    const int c = states[size_t(state)].clip;
    return c >= 0 && c < int(clips.size()) ? &clips[size_t(c)] : nullptr;
}

}  // namespace ka
