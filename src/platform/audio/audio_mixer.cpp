/*
 * Turns mixer settings into the linear factors the audio system multiplies into each voice. Groups
 * stay in the order they were added, the first being master, and an exposed parameter shares its
 * group by pointer, so setting one changes what gain and gainHf read on their next call. Both walk
 * from a group up through its parents and multiply what they find.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>
#include <limits>

namespace ka {

namespace {
constexpr float decibelsPerStep = 0.8f;  // of a 0..100 volume slider
constexpr float fullVolume = 100;
constexpr int deepestNesting = 16;  // groups above a group that are followed; more would be a cycle
}  // namespace

float decibelsToGain(float decibels) {
    // Written as a negation so that NaN gives 0 too. Above the limit, 20 dB is a factor of ten:
    // -20 gives 0.1.
    if (!(decibels > silentDecibels)) return 0;
    return std::pow(10.0f, decibels / 20);
}

float volumeToDecibels(float percent) {
    if (!(percent > 0)) return -std::numeric_limits<float>::infinity();
    return decibelsPerStep * (std::min(percent, fullVolume) - fullVolume);
}

float lowpassGainHf(float cutoffHz) {
    if (!(cutoffHz > 0)) return 0;
    const float ratio = lowpassReferenceHz / cutoffHz;
    // A cut-off of 5000 gives 1 / sqrt(2), about 0.71; 2500 makes the ratio 2 and gives 1 /
    // sqrt(17), about 0.24.
    return 1 / std::sqrt(1 + ratio * ratio * ratio * ratio);
}

void AudioMixer::clear() {
    groups_.clear();
    parameters_.clear();
}

void AudioMixer::addGroup(std::shared_ptr<MixerGroup> group) { groups_.push_back(std::move(group)); }

std::shared_ptr<MixerGroup> AudioMixer::group(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name == name) return g;
    return nullptr;
}

void AudioMixer::exposeParameter(std::string name, std::shared_ptr<MixerGroup> group, MixerControl control) {
    // A second parameter of the same name replaces the first. The group must not be null:
    // setParameter and parameter dereference it unchecked.
    parameters_[std::move(name)] = {std::move(group), control};
}

bool AudioMixer::setParameter(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || std::isnan(value)) return false;
    MixerGroup& g = *it->second.group;
    if (it->second.control == MixerControl::Volume) {
        // The minus infinity that volumeToDecibels gives at 0 becomes the lowest finite float,
        // which decibelsToGain still turns into 0.
        g.volumeDb = std::max(value, -std::numeric_limits<float>::max());
    } else {
        g.lowpassHz = std::max(value, 1.0f);
    }
    return true;
}

std::optional<float> AudioMixer::parameter(std::string_view name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second.control == MixerControl::Volume ? it->second.group->volumeDb : it->second.group->lowpassHz;
}

std::vector<std::string> AudioMixer::parameterNames() const {
    std::vector<std::string> names;
    for (const auto& [name, p] : parameters_) names.push_back(name);
    return names;
}

float AudioMixer::gain(const MixerGroup* group) const {
    if (muted_) return 0;
    // Multiplying gains adds decibels: a group at -6 under a master at -10 is heard at -16. With
    // no groups at all the walk is empty and the gain stays 1.
    float g = 1;
    int depth = 0;
    for (const MixerGroup* at = orMaster(group); at && depth < deepestNesting; at = at->parent.get(), ++depth)
        g *= decibelsToGain(at->volumeDb);
    return g;
}

float AudioMixer::gainHf(const MixerGroup* group) const {
    // The formula gives about 0.9987 at 22000 Hz, so open filters are skipped to keep an
    // unfiltered chain at exactly 1.
    float g = 1;
    int depth = 0;
    for (const MixerGroup* at = orMaster(group); at && depth < deepestNesting; at = at->parent.get(), ++depth)
        if (at->lowpassHz < openLowpassHz) g *= lowpassGainHf(at->lowpassHz);
    return g;
}

AudioMixer& audioMixer() {
    static AudioMixer mixer;
    return mixer;
}

}  // namespace ka
