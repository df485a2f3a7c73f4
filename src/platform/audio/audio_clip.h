#pragma once
// A sound as the game plays it: mono PCM samples in -1..1 at a sample rate, in one or more takes. A recipe bakes a few
// takes that differ in pitch and noise so that a sound heard often does not repeat itself exactly; a play picks one.
#include <string>
#include <vector>

namespace ka {

struct AudioClip {
    static constexpr const char* assetKind = "sound";

    std::string name;
    int sampleRate = 48000;                 // samples a second
    std::vector<std::vector<float>> takes;  // never empty for a loaded clip

    int takeCount() const { return int(takes.size()); }
    /// Seconds of one take; 0 for a take that does not exist.
    double length(int take = 0) const {
        if (take < 0 || take >= takeCount() || sampleRate <= 0) return 0;
        return double(takes[size_t(take)].size()) / sampleRate;
    }
};

}  // namespace ka
