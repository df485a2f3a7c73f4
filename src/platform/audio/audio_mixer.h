#pragma once
// The mixer: named groups, each a volume and a low-pass that apply to every sound sent to it and to its child groups
// (Master > UI, Ambient, Effects), and parameters exposed by name ("MasterVolume" in decibels, "EffectsLowpass" as a
// cut-off in Hz) that settings and game code set without knowing the groups. Authored in content/audio/mixer.yaml.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

constexpr float silentDecibels = -80;       // at or below this a volume is silence
constexpr float openLowpassHz = 22000;      // a low-pass cut-off that leaves the sound as it is
constexpr float lowpassReferenceHz = 5000;  // the frequency at which a low-pass's high-frequency gain is given

struct MixerGroup {
    static constexpr const char* assetKind = "mixer group";

    std::string name;
    std::shared_ptr<MixerGroup> parent;  // none for the master group
    float volumeDb = 0;
    float lowpassHz = openLowpassHz;
};

enum class MixerControl { Volume, Lowpass };

/// Decibels to a linear gain; at or below silentDecibels, 0.
float decibelsToGain(float decibels);
/// A settings slider's 0..100 as decibels: 0 dB at 100, -40 dB at 50, linear in decibels between (0.8 dB a step, the
/// way loudness is heard), and silence at 0, where the line would reach silentDecibels anyway.
float volumeToDecibels(float percent);
/// The high-frequency gain of a low-pass of cut-off `cutoffHz`: 1 / sqrt(1 + (5000 / fc)^4).
float lowpassGainHf(float cutoffHz);

class AudioMixer {
public:
    /// Forgets every group and parameter (before content loads again).
    void clear();
    /// Adds a group; a parent must have been added before its children.
    void addGroup(std::shared_ptr<MixerGroup> group);
    std::shared_ptr<MixerGroup> group(std::string_view name) const;
    /// The group that sounds without a group play through: the first one added, or none.
    std::shared_ptr<MixerGroup> master() const { return groups_.empty() ? nullptr : groups_.front(); }

    void exposeParameter(std::string name, std::shared_ptr<MixerGroup> group, MixerControl control);
    /// Sets an exposed parameter; false when there is none of that name.
    bool setParameter(std::string_view name, float value);
    std::optional<float> parameter(std::string_view name) const;
    std::vector<std::string> parameterNames() const;

    /// Silence everywhere, without touching any volume.
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    /// The linear gain of a group with its parents' (0 when muted); a sound without a group goes through master.
    float gain(const MixerGroup* group) const;
    /// The low-pass high-frequency gain of a group with its parents' filters in series.
    float gainHf(const MixerGroup* group) const;

private:
    struct Parameter {
        std::shared_ptr<MixerGroup> group;
        MixerControl control;
    };
    const MixerGroup* orMaster(const MixerGroup* group) const { return group ? group : master().get(); }
    std::vector<std::shared_ptr<MixerGroup>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    bool muted_ = false;
};

/// The game's one mixer.
AudioMixer& audioMixer();

}  // namespace ka
