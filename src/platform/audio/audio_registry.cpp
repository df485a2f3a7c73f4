#include "platform/audio/audio_registry.h"

#include <algorithm>
#include <map>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

// Keyed by address only while a scene has enabled sources or listeners: an empty registry is erased, so a later
// scene at the same address starts afresh.
std::map<const Scene*, AudioRegistry>& registries() {
    static std::map<const Scene*, AudioRegistry> all;
    return all;
}

template <class T>
void addTo(std::vector<Ref<T>>& list, T& component) {
    const Ref<T> r = component.template ref<T>();
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

// Order is kept: it decides which of equally loud sounds keeps a voice, and which listener hears.
template <class T>
void removeFrom(const Scene& scene, std::vector<Ref<T>> AudioRegistry::*list, T& component) {
    auto it = registries().find(&scene);
    if (it == registries().end()) return;
    auto& entries = it->second.*list;
    const Ref<T> r = component.template ref<T>();
    entries.erase(std::remove(entries.begin(), entries.end(), r), entries.end());
    if (it->second.sources.empty() && it->second.listeners.empty()) registries().erase(it);
}

}  // namespace

const AudioRegistry* AudioRegistry::find(const Scene& scene) {
    auto it = registries().find(&scene);
    return it == registries().end() ? nullptr : &it->second;
}

void AudioRegistry::add(AudioSource& source) { addTo(registries()[&source.scene()].sources, source); }
void AudioRegistry::add(AudioListener& listener) { addTo(registries()[&listener.scene()].listeners, listener); }
void AudioRegistry::remove(AudioSource& source) { removeFrom(source.scene(), &AudioRegistry::sources, source); }
void AudioRegistry::remove(AudioListener& listener) {
    removeFrom(listener.scene(), &AudioRegistry::listeners, listener);
}

}  // namespace ka
