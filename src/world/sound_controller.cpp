/*
 * Picks random clips and looks up packs by position, while awake and onDestroy keep `current`
 * pointing at the running scene's bank.
 */
#include "world/sound_controller.h"

#include "platform/core/random.h"

namespace ka {

std::shared_ptr<AudioClip> randomClip(const ClipList& clips) {
    if (clips.empty()) return nullptr;
    const int last = int(clips.size()) - 1;
    // The cap keeps the index on the last clip even if the draw equals the size.
    return clips[size_t(std::min(random().range(0, int(clips.size())), last))];
}

void SoundController::describe(Describe<SoundController>& d) {
    d.field("pack", &SoundController::pack)
        .field("stabPack", &SoundController::stabPack)
        .field("group", &SoundController::group)
        .field("fastBurn", &SoundController::fastBurn);
}

void SoundController::awake() { current = ref<SoundController>(); }

void SoundController::onDestroy() {
    // Clears `current` only if it is still this bank, so a newer one stays.
    if (current == ref<SoundController>()) current = {};
}

const SoundPack* SoundController::packAt(int index) const {
    if (index < 0 || index >= int(pack.size())) return nullptr;
    return &pack[size_t(index)];
}

}  // namespace ka
