#pragma once
// A one-shot sound emitter's end: the object removes itself once its audio source has nothing left to play.
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

class RemoveWhenSilent : public Component {
public:
    static void describe(Describe<RemoveWhenSilent>&) {}
    void update() {
        Ref<AudioSource> source = get<AudioSource>();
        if (!source || !source->isPlaying()) object().destroy();
    }
};

}  // namespace ka
