/*
 * Matches the device's limited voices, frame by frame, to what the scene's sources are playing.
 * The constructor hooks frame into the scene's audio phase; frame then gathers a Wanted for each
 * play, lets assign hand out the voices, renders a loopback device, and last advances the sources.
 * voicePlay_ links one frame to the next: it remembers which play each voice carries, so that a
 * sound already running is updated instead of started again.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_registry.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

const glm::vec3 straightAhead{0, 0, -1};  // the listener's frame: x right, y up, looking down -z

// Full volume within the near distance, silence beyond the far one, linear between.
float distanceGain(float distance, float nearDistance, float farDistance) {
    // The order of the tests keeps the division below from dividing by zero: it is reached only
    // when the distance lies between the two limits. If both are 10, a sound is full up to 10 and
    // silent beyond. With 10 and 50, a distance of 20 gives 1 - 10 / 40 = 0.75.
    if (distance <= nearDistance) return 1;
    if (distance >= farDistance) return 0;
    return 1 - (distance - nearDistance) / (farDistance - nearDistance);
}

// The world looks from the camera toward +z (far depth); the listener's frame looks down -z.
glm::vec3 directionOf(glm::vec3 offset, float spatialBlend) {
    const glm::vec3 heard(offset.x, offset.y, -offset.z);
    const float length = glm::length(heard);
    if (!(length > 0) || spatialBlend <= 0) return straightAhead;
    const glm::vec3 mixed = glm::mix(straightAhead, heard / length, std::min(spatialBlend, 1.0f));
    // The mix can cancel out: a sound directly behind at a blend of 0.5 averages (0, 0, -1) and
    // (0, 0, 1) to zero, which has no direction to normalise.
    const float mixedLength = glm::length(mixed);
    return mixedLength > 0 ? mixed / mixedLength : straightAhead;
}

// Handles resolve through the system's own scene, which need not be the current one.
template <class T>
T* resolve(const Scene& scene, const Ref<T>& ref) {
    return static_cast<T*>(scene.componentAt(ref.rawIndex(), ref.rawGeneration()));
}

glm::vec3 listenerPosition(const Scene& scene) {
    // The first listener whose handle still resolves wins, in registry order; without one the main
    // camera is used, and without a camera the origin.
    if (const AudioRegistry* r = AudioRegistry::find(scene)) {
        for (const Ref<AudioListener>& l : r->listeners)
            if (AudioListener* listener = resolve(scene, l)) return listener->object().position();
    }
    if (Camera* camera = Camera::main()) return camera->object().position();
    return glm::vec3(0);
}

}  // namespace

// One play as heard this frame, copied out of its source so that plays from all sources can be
// ranked in one list. It shares ownership of the clip.
struct AudioSystem::Wanted {
    uint64_t id;
    float loudness;  // decides who gets a voice
    std::shared_ptr<const AudioClip> clip;
    int take;
    double position;
    VoiceSettings settings;
};

AudioSystem::AudioSystem(Scene& scene, AudioOptions options) : scene_(scene) {
    std::string why;
    switch (options.output) {
        case SoundOutput::Device:
            device_ = AudioDevice::openOutput(options.deviceName.empty() ? nullptr : options.deviceName.c_str(),
                                              options.voices, &why);
            break;
        case SoundOutput::Loopback:
            device_ = AudioDevice::openLoopback(options.loopbackRate, options.voices, &why);
            break;
        case SoundOutput::None:
            break;
    }
    // Failing to open a device is not fatal: device_ stays null, voicePlay_ stays empty, and frame
    // only advances the sources.
    if (!device_ && options.output != SoundOutput::None) logWarning("No sound (" + why + "): the game runs in silence");
    if (device_) voicePlay_.assign(size_t(device_->voiceCount()), 0);
    systemKey_ = scene_.addFrameSystem(FramePhase::Audio, [this] { frame(); });
}

// The registered callback captures this, so it has to be removed before the object goes. The scene
// must therefore outlive the system.
AudioSystem::~AudioSystem() { scene_.removeFrameSystem(systemKey_); }

int AudioSystem::voicesInUse() const {
    return int(std::count_if(voicePlay_.begin(), voicePlay_.end(), [](uint64_t id) { return id != 0; }));
}

void AudioSystem::beginCapture() {
    captured_.clear();
    capturing_ = true;
}

std::vector<float> AudioSystem::endCapture() {
    capturing_ = false;
    return std::exchange(captured_, {});
}

void AudioSystem::frame() {
    if (device_) {
        // Voices are set before the sources advance, so a new play starts at position 0 and not a
        // frame into its take.
        assign(gather());
        renderLoopback();
    }
    // What was heard this frame has been played, device or not.
    if (const AudioRegistry* registry = AudioRegistry::find(scene_)) {
        // Unscaled time, because rate() already applies the time scale for sources that follow it;
        // scaled time would apply it twice.
        const double seconds = scene_.clock().unscaledDeltaTime;
        for (const Ref<AudioSource>& ref : registry->sources)
            if (AudioSource* source = resolve(scene_, ref)) source->advance(seconds);
    }
}

std::vector<AudioSystem::Wanted> AudioSystem::gather() const {
    std::vector<Wanted> heard;
    const AudioRegistry* registry = AudioRegistry::find(scene_);
    if (!registry) return heard;
    const glm::vec3 ears = listenerPosition(scene_);
    const AudioMixer& mixer = audioMixer();
    for (const Ref<AudioSource>& ref : registry->sources) {
        const AudioSource* source = resolve(scene_, ref);
        if (!source || source->playing().empty()) continue;
        const glm::vec3 offset = source->object().position() - ears;
        const float blend = std::isfinite(source->spatialBlend) ? std::clamp(source->spatialBlend, 0.0f, 1.0f) : 0.0f;
        const float distance = glm::length(offset);
        // The blend fades between no attenuation and the full distance gain: a blend of 0.5 with a
        // distance gain of 0.2 gives 1 + 0.5 * (0.2 - 1) = 0.6.
        const float attenuation = 1 + blend * (distanceGain(distance, source->minDistance, source->maxDistance) - 1);
        VoiceSettings base;
        base.gain = std::clamp(source->volume, 0.0f, 1.0f) * mixer.gain(source->mixerGroup.get()) * attenuation;
        if (!std::isfinite(base.gain)) base.gain = 0;  // a NaN volume or distance is silence, and sorts
        base.pitch = source->rate();
        base.gainHf = mixer.gainHf(source->mixerGroup.get());
        base.direction = directionOf(offset, blend);
        base.spatial = blend > 0;
        for (const AudioSource::Playing& p : source->playing()) {
            Wanted w{p.id, 0, p.clip, p.take, p.position, base};
            w.settings.gain *= p.volumeScale;
            w.settings.loop = source->loops(p);
            // The low-pass is left out of the ranking, so a muffled sound competes as if it were
            // open. Silent plays are listed too and may hold a voice when there are enough.
            w.loudness = w.settings.gain;
            heard.push_back(std::move(w));
        }
    }
    return heard;
}

void AudioSystem::assign(const std::vector<Wanted>& heard) {
    std::vector<const Wanted*> order;
    for (const Wanted& w : heard) order.push_back(&w);
    // Loudest first; of equal ones the older keeps its voice.
    std::sort(order.begin(), order.end(), [](const Wanted* a, const Wanted* b) {
        return a->loudness != b->loudness ? a->loudness > b->loudness : a->id < b->id;
    });
    // A play cut here loses only its voice. Its source keeps advancing it, so a later start is
    // given the position it has reached by then.
    if (order.size() > voicePlay_.size()) order.resize(voicePlay_.size());

    std::unordered_set<uint64_t> kept;
    for (const Wanted* w : order) kept.insert(w->id);
    // Voices whose sound stopped or lost its place go free first, so that newcomers can take them.
    std::unordered_map<uint64_t, int> voiceOf;
    for (size_t v = 0; v < voicePlay_.size(); ++v) {
        if (voicePlay_[v] == 0) continue;
        if (kept.count(voicePlay_[v])) {
            voiceOf[voicePlay_[v]] = int(v);
        } else {
            device_->stop(int(v));
            voicePlay_[v] = 0;
        }
    }
    // The search needs no bounds check: order is no longer than the voice list and kept plays
    // already have their voices, so a free one remains for each newcomer. With 4 voices and 3 kept
    // plays, at most one newcomer is left.
    size_t nextFree = 0;
    for (const Wanted* w : order) {
        if (auto it = voiceOf.find(w->id); it != voiceOf.end()) {
            device_->update(it->second, w->settings);
            continue;
        }
        while (voicePlay_[nextFree] != 0) ++nextFree;
        device_->start(int(nextFree), w->clip, w->take, w->position, w->settings);
        voicePlay_[nextFree] = w->id;
    }
}

void AudioSystem::renderLoopback() {
    if (!device_->isLoopback()) return;
    // Rendered in step with the clock even when nobody records, so that voices stay where the sources reckon them.
    owedFrames_ += double(scene_.clock().unscaledDeltaTime) * device_->sampleRate();
    // The fraction is carried over so that rounding does not add up to drift. At 48000 samples a
    // second and 90 frames a second, 533.33 are owed each frame: 533 are rendered, and about every
    // third frame 534.
    const int frames = int(owedFrames_);
    owedFrames_ -= frames;
    if (frames <= 0) return;
    std::vector<float> block = device_->render(frames);
    if (capturing_) captured_.insert(captured_.end(), block.begin(), block.end());
}

}  // namespace ka
