#pragma once
// The enabled audio sources and listeners of each scene, kept by the components' own onEnable and onDisable so that
// the audio system never searches the scene. A scene's registry is dropped once it empties.
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Scene;
class AudioSource;
class AudioListener;

struct AudioRegistry {
    std::vector<Ref<AudioSource>> sources;  // in the order they were enabled
    std::vector<Ref<AudioListener>> listeners;

    /// The registry of a scene, or nullptr when nothing in it is enabled for sound.
    static const AudioRegistry* find(const Scene& scene);
    static void add(AudioSource& source);
    static void remove(AudioSource& source);
    static void add(AudioListener& listener);
    static void remove(AudioListener& listener);
};

}  // namespace ka
