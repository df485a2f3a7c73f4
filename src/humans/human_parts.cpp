#include "humans/human_parts.h"

#include "humans/human_controller.h"

namespace ka {

void HumanAudio::describe(Describe<HumanAudio>& d) {
    d.field("breakSounds", &HumanAudio::breakSounds).field("splatSounds", &HumanAudio::splatSounds);
}

void HumanSaveLinks::describe(Describe<HumanSaveLinks>& d) {
    d.field("spriteRenderers", &HumanSaveLinks::spriteRenderers)
        .field("humanControllers", &HumanSaveLinks::humanControllers);
}

void HumanRandomizer::start() {}
void RagdollCollisions::start() {}

}  // namespace ka
