/*
 * Plays takes of clips on a fixed pool of OpenAL sources, either to an output or into memory. Both
 * ways of opening end in initialise, which makes the context and the voices. Starting a voice, or
 * switching it between placed and unplaced, goes through bind, which attaches a buffer, seeks,
 * applies the settings and plays; other updates change settings and the paused state only. OpenAL
 * calls act on the current context, so the public calls that touch voices make this device's
 * context current first. Uploaded buffers are shared between voices and kept until the device is
 * destroyed.
 */
#include "platform/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

namespace ka {

namespace {

constexpr ALCint stereoChannels = 2;
// Maps -1..1 onto -32767..32767, the same reach on both sides of zero.
constexpr float sampleScale = 32767.0f;
constexpr float highestPitch = 64;  // far beyond any use; OpenAL's own limit differs between versions

ALCdevice* alc(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* ctx(void* c) { return static_cast<ALCcontext*>(c); }

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::openOutput(const char* deviceName, int voices, std::string* why) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) {
        if (why) *why = deviceName ? std::string("no sound device named '") + deviceName + "'" : "no sound device";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> out(new AudioDevice());
    // initialise stores the device before anything can fail, so dropping `out` here closes it
    // through the destructor.
    if (!out->initialise(device, false, 0, voices, why)) return nullptr;
    return out;
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int sampleRate, int voices, std::string* why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (why) *why = "OpenAL has no loopback device";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device || !alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // No AudioDevice owns the device yet, so it has to be closed by hand.
        if (device) alcCloseDevice(device);
        if (why) *why = "the loopback device cannot render stereo floats at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> out(new AudioDevice());
    if (!out->initialise(device, true, sampleRate, voices, why)) return nullptr;
    return out;
}

bool AudioDevice::initialise(void* device, bool loopback, int sampleRate, int voices, std::string* why) {
    device_ = device;
    loopback_ = loopback;
    // Pairs of name and value, closed by the single 0 pushed last; anything added must go in
    // before that.
    std::vector<ALCint> attributes = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, 0};
    if (alcIsExtensionPresent(alc(device), "ALC_SOFT_HRTF")) {
        // Plain panning: head-related filtering colours every sound and is for headphones only.
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    }
    if (loopback) {
        // A loopback device has no hardware to take a format from, so it is given the one
        // openLoopback has checked.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
    }
    attributes.push_back(0);
    context_ = alcCreateContext(alc(device), attributes.data());
    if (!context_ || !alcMakeContextCurrent(ctx(context_))) {
        if (why) *why = "the sound device refused a context";
        return false;
    }
    ALCint rate = sampleRate;
    // Reads back the rate the device really mixes at; for an ordinary output the value passed in
    // was just 0.
    alcGetIntegerv(alc(device), ALC_FREQUENCY, 1, &rate);
    sampleRate_ = rate;
    alDistanceModel(AL_NONE);  // distance is reckoned by the game, the same with a device or without
    efx_ = alcIsExtensionPresent(alc(device), "ALC_EXT_EFX");

    voices_.resize(size_t(voices));
    for (Voice& v : voices_) {
        alGenSources(1, &v.source);
        // Checked source by source, as the pool may run out partway. The remaining voices still
        // have source 0, which the destructor skips.
        if (alGetError() != AL_NO_ERROR) {
            if (why) *why = "the sound device has fewer than " + std::to_string(voices) + " voices";
            return false;
        }
        // Positions count from the listener, so a voice's direction can be given as it is and the
        // listener never has to be moved.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (efx_) {
            alGenFilters(1, &v.filter);
            alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
    }
    return true;
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources
// let go first. The context is released before it is destroyed, and the device is closed last.
AudioDevice::~AudioDevice() {
    if (context_) {
        makeCurrent();
        for (Voice& v : voices_) {
            if (v.source) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
            }
            if (v.filter) alDeleteFilters(1, &v.filter);
        }
        for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx(context_));
    }
    if (device_) alcCloseDevice(alc(device_));
}

void AudioDevice::makeCurrent() const {
    if (alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

// Uploads a take on first use and returns the cached buffer after that. Reading the samples may
// wait for the clip's bake.
unsigned AudioDevice::bufferOf(const std::shared_ptr<const AudioClip>& clip, int take, bool spatial) {
    const auto key = std::tuple(clip.get(), take, spatial);
    if (auto it = buffers_.find(key); it != buffers_.end()) return it->second.id;
    const std::vector<float>& samples = clip->samples(take);
    const size_t channels = spatial ? 1 : 2;  // OpenAL pans mono buffers and leaves stereo ones as they are
    std::vector<int16_t> pcm(samples.size() * channels);
    // For an unplaced sound i / 2 writes each sample twice: a, b becomes a, a, b, b. Clamping
    // first keeps loud samples from overflowing 16 bits; 0.5 becomes 16384.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i / channels], -1.0f, 1.0f) * sampleScale));
    Buffer b{0, clip};
    alGenBuffers(1, &b.id);
    alBufferData(b.id, spatial ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 ALsizei(pcm.size() * sizeof(int16_t)), clip->sampleRate);
    buffers_[key] = b;
    return b.id;
}

void AudioDevice::bind(Voice& v, const std::shared_ptr<const AudioClip>& clip, int take, double offset,
                       const VoiceSettings& settings) {
    // A source's buffer cannot be changed while it is playing or paused.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, ALint(bufferOf(clip, take, settings.spatial)));
    const double length = clip->length(take);
    // An offset of 2.5 s into a 1 s take starts at 0.5 s when looping, and at the end when not.
    const double within = settings.loop ? std::fmod(std::max(offset, 0.0), length) : std::clamp(offset, 0.0, length);
    const auto frames = ALint(clip->samples(take).size());
    // The last valid offset is frames - 1; start has already turned away empty takes, so this is
    // never negative.
    alSourcei(v.source, AL_SAMPLE_OFFSET, std::min(ALint(within * clip->sampleRate), frames - 1));
    v.clip = clip;
    v.take = take;
    v.spatial = settings.spatial;
    v.paused = false;
    // Outside the 0..1 range apply clamps to, so apply is sure to set the filter again.
    v.gainHf = -1;
    apply(v, settings);
    alSourcePlay(v.source);
    // Only a playing source can be paused, so it is played first; update can then resume it from
    // the paused state.
    if (settings.pitch <= 0) {
        alSourcePause(v.source);
        v.paused = true;
    }
}

// Does nothing for a voice or take out of range, a null clip or an empty take; the voice goes on
// with what it had. Checking the take may wait for the bake.
void AudioDevice::start(int voice, const std::shared_ptr<const AudioClip>& clip, int take, double offset,
                        const VoiceSettings& settings) {
    if (voice < 0 || voice >= voiceCount() || !clip || take < 0 || take >= clip->takeCount()) return;
    if (clip->samples(take).empty()) return;
    makeCurrent();
    bind(voices_[size_t(voice)], clip, take, offset, settings);
}

void AudioDevice::update(int voice, const VoiceSettings& settings) {
    if (voice < 0 || voice >= voiceCount()) return;
    makeCurrent();
    Voice& v = voices_[size_t(voice)];
    if (settings.spatial != v.spatial && v.clip) {
        // Placed and unplaced sounds play from different buffers: change over where the voice is.
        ALfloat at = 0;
        // Read before bind stops the source, which would reset the offset.
        alGetSourcef(v.source, AL_SEC_OFFSET, &at);
        const std::shared_ptr<const AudioClip> clip = v.clip;
        bind(v, clip, v.take, at, settings);
        return;
    }
    apply(v, settings);
    // OpenAL takes no pitch of 0 (it would hold the last sample as a DC level): such a voice is paused instead.
    const bool pause = settings.pitch <= 0;
    if (pause != v.paused) {
        // A voice that has played to its end is neither playing nor paused, so a change of pitch
        // does not start it again.
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (pause && state == AL_PLAYING) alSourcePause(v.source);
        if (!pause && state == AL_PAUSED) alSourcePlay(v.source);
        v.paused = pause;
    }
}

void AudioDevice::apply(Voice& v, const VoiceSettings& s) {
    alSourcef(v.source, AL_GAIN, std::max(s.gain, 0.0f));
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A pitch of 0 or less leaves the last one in place; the callers do the pausing.
    if (s.pitch > 0) alSourcef(v.source, AL_PITCH, std::min(s.pitch, highestPitch));
    const glm::vec3 d = s.direction;
    alSource3f(v.source, AL_POSITION, d.x, d.y, d.z);
    const float hf = std::clamp(s.gainHf, 0.0f, 1.0f);
    if (efx_ && hf != v.gainHf) {
        // A source copies its filter when the filter is attached, so a change is attached again.
        alFilterf(v.filter, AL_LOWPASS_GAIN, 1.0f);
        alFilterf(v.filter, AL_LOWPASS_GAINHF, hf);
        // At 1 the filter is detached altogether.
        alSourcei(v.source, AL_DIRECT_FILTER, hf < 1 ? ALint(v.filter) : AL_FILTER_NULL);
        v.gainHf = hf;
    }
}

// Clearing the clip also keeps a later update from binding the voice again; the uploaded buffer
// stays cached.
void AudioDevice::stop(int voice) {
    if (voice < 0 || voice >= voiceCount()) return;
    makeCurrent();
    Voice& v = voices_[size_t(voice)];
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.paused = false;
    v.clip = nullptr;
}

// Returns two floats per frame, so 480 frames give 960. On an ordinary output the result is
// silence of that size.
std::vector<float> AudioDevice::render(int frames) {
    std::vector<float> out(size_t(std::max(frames, 0)) * stereoChannels, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    makeCurrent();
    alcRenderSamplesSOFT(alc(device_), out.data(), frames);
    return out;
}

}  // namespace ka
