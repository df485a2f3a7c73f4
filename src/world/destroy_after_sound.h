#pragma once
// The one-shot sound emitter: an object that plays one sound, on game time, and removes itself when it has ended.
// Copies of the emitter template serve every one-shot sound of the world (a break, a splash).
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

class DestroyAfterSound : public Component {
public:
    static void describe(Describe<DestroyAfterSound>&) {}
    void start() { source = get<AudioSource>(); }
    void update() {
        if (!source) return;
        source->pitch = scene().timeScale();
        if (!source->isPlaying()) object().destroy();
    }

private:
    Ref<AudioSource> source;
};

}  // namespace ka
