/*
 * Turns the YAML text of a sound into 48 kHz float samples in two stages. Reading checks the text
 * against the limits below, turns decibels into plain factors and fills in defaults that depend on
 * other fields; the first mistake ends it as an exception, which readSoundRecipe turns into a
 * message with a line. Baking then renders one take per variant: the layers are summed into one
 * buffer, the overall gains are applied, the ends are joined or faded, and the peak is measured
 * last. Baking only reads the recipe; whatever changes while rendering is local to the take.
 */
#include "platform/audio/sound_recipe.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "platform/audio/synthesis.h"
#include "platform/content/yaml_fields.h"

namespace ka {

namespace {

using namespace synth;

// Gains are written in decibels but kept as factors: 24 dB is about 15.8 and -120 dB is 0.000001.
constexpr float maxGainDb = 24;
constexpr float minGainDb = -120;
constexpr float maxFrequency = 20000;  // Hz
constexpr float maxQ = 50;
constexpr int maxSeed = 1 << 30;
constexpr float maxPitch = 8;
// Tied to the sound cache, which refuses a file of more than 64 takes or over 128 MiB. Sixteen
// takes of 30 s are 16 * 30 * 48000 * 4 = 92,160,000 bytes, which fits; 24 such takes would not.
constexpr int maxVariants = 16;
constexpr int maxLayers = 32;
constexpr int maxFiltersPerLayer = 4;
constexpr float declickSeconds = 0.001f;  // the shortest fade at either end of a sound
// About -0.18 dB, so a take is refused slightly before it reaches full scale.
constexpr float clippingLevel = 0.98f;    // the loudest sample a baked sound may hold

// Decibels of amplitude, hence the 20: -6 dB gives about 0.5, 0 dB gives 1.
float gainOf(float decibels) { return std::pow(10.0f, decibels / 20); }

struct FilterStep {
    FilterKind kind = FilterKind::LowPass;
    Sweep cutoff;
    // 1/sqrt(2), the value at which a second-order low-pass or high-pass is flat up to its cut-off
    // with no resonant peak.
    float q = 0.7071f;
};

// Times are in seconds and the gain is a factor. The frequency is read and used only when the
// source is a Waveform; a noise layer leaves it at its default.
struct Layer {
    std::variant<NoiseColour, Waveform> source;
    Sweep frequency;
    std::vector<FilterStep> filters;
    Envelope envelope;
    float gain = 1;
    float delay = 0;
    float length = -1;  // to the end of the sound
};

// The defaults are also the single take of a recipe that lists no variants.
struct Variant {
    uint32_t seed = 1;
    float pitch = 1;
    float gain = 1;
};

}  // namespace

// Declared in the header but defined only here, so it stands outside the unnamed namespace and
// callers can hold it only by pointer or reference.
struct SoundRecipe {
    int line = 1;  // where the sound begins, for a mistake of the whole mix
    float length = 0;
    float gain = 1;
    float loopCrossfade = 0;  // 0: not a loop
    std::vector<Variant> variants;
    std::vector<Layer> layers;
};

namespace {

// Matches the text exactly, case included. The names passed over are gathered on the way, so a
// failed match can list every choice in its message.
template <class E>
E readChoice(const YAML::Node& node, std::string_view what, std::initializer_list<std::pair<const char*, E>> choices) {
    const std::string text = readString(node, what);
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name) return value;
        names += names.empty() ? name : std::string(", ") + name;
    }
    throw AuthoringError(lineOf(node), std::string(what) + " should be one of " + names + ", not '" + text + "'");
}

// A plain number becomes a sweep from the value to itself over no time, so rendering needs no
// separate case for a constant.
Sweep readSweep(const YAML::Node& node, std::string_view what, float min, float max) {
    if (!node.IsMap()) {
        const float v = readNumber(node, what, min, max);
        return {v, v, 0};
    }
    YamlFields f(node, what);
    Sweep s;
    s.from = readNumber(f.required("from"), "from", min, max);
    s.to = readNumber(f.required("to"), "to", min, max);
    s.time = -1;  // the layer's length, filled in once it is known
    // An authored time cannot be negative, which keeps -1 free as the mark for "left out"; an
    // explicit 0 is kept as it is.
    if (const YAML::Node t = f.optional("time"); t.IsDefined()) s.time = readNumber(t, "time", 0, maxSoundSeconds);
    f.finish();
    return s;
}

FilterStep readFilter(const YAML::Node& node) {
    YamlFields f(node, "filter");
    FilterStep step;
    step.kind = readChoice<FilterKind>(
        f.required("type"), "type",
        {{"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}, {"bandpass", FilterKind::BandPass}});
    step.cutoff = readSweep(f.required("cutoff"), "cutoff", 1, maxFrequency);
    if (const YAML::Node q = f.optional("q"); q.IsDefined()) step.q = readNumber(q, "q", 0.1f, maxQ);
    f.finish();
    return step;
}

Envelope readEnvelope(const YAML::Node& node) {
    YamlFields f(node, "envelope");
    Envelope e;
    // A key left out keeps the default that Envelope itself gives the field.
    auto seconds = [&](const char* key, float& out) {
        if (const YAML::Node n = f.optional(key); n.IsDefined()) out = readNumber(n, key, 0, maxSoundSeconds);
    };
    seconds("attack", e.attack);
    seconds("hold", e.hold);
    seconds("decay", e.decay);
    seconds("release", e.release);
    // A struck sound (with a decay) dies away unless it says what to hold.
    e.sustain = e.decay > 0 ? 0 : 1;
    // Read after the decay has chosen the default, so an authored value wins: decay 0.1 alone
    // sustains at 0, while decay 0.1 with sustain 0.4 holds at 0.4.
    if (const YAML::Node n = f.optional("sustain"); n.IsDefined()) e.sustain = readNumber(n, "sustain", 0, 1);
    if (const YAML::Node n = f.optional("exponential"); n.IsDefined()) e.exponential = readBool(n, "exponential");
    f.finish();
    return e;
}

Layer readLayer(const YAML::Node& node, float soundLength) {
    YamlFields f(node, "a layer");
    Layer layer;
    // Equal answers mean that both keys are present or neither is.
    if (f.has("noise") == f.has("oscillator"))
        throw AuthoringError(f.line(), "a layer is either 'noise' or an 'oscillator'");
    if (f.has("noise")) {
        layer.source = readChoice<NoiseColour>(
            f.required("noise"), "noise",
            {{"white", NoiseColour::White}, {"pink", NoiseColour::Pink}, {"brown", NoiseColour::Brown}});
    } else {
        layer.source = readChoice<Waveform>(f.required("oscillator"), "oscillator",
                                            {{"sine", Waveform::Sine},
                                             {"square", Waveform::Square},
                                             {"saw", Waveform::Saw},
                                             {"triangle", Waveform::Triangle}});
        layer.frequency = readSweep(f.required("frequency"), "frequency", 1, maxFrequency);
    }
    if (const YAML::Node n = f.optional("filter"); n.IsDefined()) {
        // A list is applied in the order written, each filter working on the output of the one
        // before.
        if (n.IsSequence()) {
            if (n.size() > size_t(maxFiltersPerLayer))
                throw AuthoringError(lineOf(n), "at most " + std::to_string(maxFiltersPerLayer) + " filters a layer");
            for (const auto& each : n) layer.filters.push_back(readFilter(each));
        } else {
            layer.filters.push_back(readFilter(n));
        }
    }
    if (const YAML::Node n = f.optional("envelope"); n.IsDefined()) layer.envelope = readEnvelope(n);
    if (const YAML::Node n = f.optional("gain"); n.IsDefined())
        layer.gain = gainOf(readNumber(n, "gain", minGainDb, maxGainDb));
    if (const YAML::Node n = f.optional("delay"); n.IsDefined()) layer.delay = readNumber(n, "delay", 0, soundLength);
    // In a sound of 0.3 s, a delay of 0.01 leaves 0.29 s, which is both the default length and the
    // most an authored one may be.
    layer.length = soundLength - layer.delay;
    if (const YAML::Node n = f.optional("length"); n.IsDefined())
        layer.length = readNumber(n, "length", 0.001f, soundLength - layer.delay);
    f.finish();
    // Has to wait until the length is final. A sweep without a time in a layer of 0.2 s then takes
    // 0.2 s.
    if (layer.frequency.time < 0) layer.frequency.time = layer.length;
    for (auto& filter : layer.filters)
        if (filter.cutoff.time < 0) filter.cutoff.time = layer.length;
    return layer;
}

SoundRecipe readRecipe(const YAML::Node& root) {
    YamlFields f(root, "a sound");
    SoundRecipe r;
    r.line = lineOf(root);
    // Read first because it bounds the loop's cross-fade and each layer's delay and length.
    r.length = readNumber(f.required("length"), "length", 0.005f, maxSoundSeconds);
    if (const YAML::Node n = f.optional("gain"); n.IsDefined())
        r.gain = gainOf(readNumber(n, "gain", minGainDb, maxGainDb));
    // Limited to half the length, so the blended head never covers more than half of the loop: a 2
    // s loop may fade over 1 s at most.
    if (const YAML::Node n = f.optional("loop"); n.IsDefined())
        r.loopCrossfade = readNumber(n, "loop", 0.001f, r.length / 2);
    if (const YAML::Node n = f.optional("variants"); n.IsDefined()) {
        if (!n.IsSequence() || n.size() == 0 || n.size() > size_t(maxVariants))
            throw AuthoringError(lineOf(n), "variants should be a list of 1 to " + std::to_string(maxVariants));
        for (const auto& each : n) {
            YamlFields v(each, "a variant");
            Variant variant;
            if (const YAML::Node s = v.optional("seed"); s.IsDefined())
                variant.seed = uint32_t(readInt(s, "seed", 0, maxSeed));
            if (const YAML::Node p = v.optional("pitch"); p.IsDefined())
                variant.pitch = readNumber(p, "pitch", 1 / maxPitch, maxPitch);
            if (const YAML::Node g = v.optional("gain"); g.IsDefined())
                variant.gain = gainOf(readNumber(g, "gain", minGainDb, maxGainDb));
            v.finish();
            r.variants.push_back(variant);
        }
    } else {
        r.variants.push_back({});
    }
    const YAML::Node layers = f.required("layers");
    if (!layers.IsSequence() || layers.size() == 0 || layers.size() > size_t(maxLayers))
        throw AuthoringError(lineOf(layers), "layers should be a list of 1 to " + std::to_string(maxLayers));
    for (const auto& each : layers) r.layers.push_back(readLayer(each, r.length));
    f.finish();
    return r;
}

// A null flag means the bake cannot be interrupted. Relaxed order is enough because the flag only
// asks for a stop and no other data is read on the strength of it.
bool givenUp(const std::atomic<bool>* giveUp) { return giveUp && giveUp->load(std::memory_order_relaxed); }

// Adds one layer of one take into the mix; false when given up part way.
bool renderLayer(const Layer& layer, const Variant& variant, uint32_t layerSeed, std::vector<float>& mix,
                 const std::atomic<bool>* giveUp) {
    const int rate = recipeSampleRate;
    const size_t start = size_t(std::lround(layer.delay * rate));
    // The inner min keeps the unsigned subtraction from wrapping when the start lies past the end.
    // The outer one matters because delay and length are rounded separately and could together
    // overrun the buffer by a sample.
    const size_t count = std::min(mix.size() - std::min(start, mix.size()), size_t(std::lround(layer.length * rate)));
    std::optional<Noise> noise;
    std::optional<Oscillator> oscillator;
    // Each layer of a take gets its own noise seed, as does the same layer under another variant
    // seed: with seed 1, layer 0 uses 7919 and layer 1 uses 7919 + 104729 = 112648. The unsigned
    // arithmetic may wrap, which is harmless here. Oscillators do not use the seed.
    if (auto* colour = std::get_if<NoiseColour>(&layer.source))
        noise.emplace(*colour, variant.seed * 7919u + layerSeed);
    if (auto* wave = std::get_if<Waveform>(&layer.source)) oscillator.emplace(*wave, rate);
    // Built anew for each layer of each take, so no filter state carries over between them. The
    // index matches layer.filters, which supplies the cut-off.
    std::vector<Filter> filters;
    for (const auto& f : layer.filters) filters.emplace_back(f.kind, f.q, rate);
    for (size_t i = 0; i < count; ++i) {
        // Looks at the flag every 8192 samples, about 0.17 s of sound, and also before the first
        // one.
        if (i % 8192 == 0 && givenUp(giveUp)) return false;
        // Counted from the start of the layer, not of the sound, so sweeps and envelopes begin
        // after the delay.
        const float t = float(i) / rate;
        float s = noise ? noise->next() : oscillator->next(layer.frequency.at(t) * variant.pitch);
        for (size_t k = 0; k < filters.size(); ++k)
            s = filters[k].next(s, layer.filters[k].cutoff.at(t) * variant.pitch);
        mix[start + i] += s * layer.envelope.at(t, layer.length) * layer.gain;
    }
    return true;
}

// Makes the end flow into the start: the tail past the loop's length fades into the head.
void joinLoop(std::vector<float>& samples, size_t loopLength, size_t crossfade) {
    // Needs loopLength + crossfade samples. At i = 0 the head is wholly samples[loopLength], the
    // natural successor of the last sample kept, so playback wraps without a jump; the weight then
    // moves to the head's own samples.
    for (size_t i = 0; i < crossfade; ++i) {
        const float w = float(i) / float(crossfade);  // equal power, for the uncorrelated noise loops are made of
        // The squares of the two weights add up to 1: at w = 0.25 they are 0.5 and about 0.87.
        samples[i] = samples[i] * std::sqrt(w) + samples[loopLength + i] * std::sqrt(1 - w);
    }
    samples.resize(loopLength);
}

// Fades 48 samples at each end, and the outermost sample on either side becomes exactly 0. The
// shortest sound, 0.005 s, has 240 samples, so the fades do not meet.
void declick(std::vector<float>& samples) {
    const size_t n = std::min(samples.size() / 2, size_t(declickSeconds * recipeSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// One take's samples; nothing when given up.
std::optional<std::vector<float>> renderTake(const SoundRecipe& r, const Variant& variant,
                                             const std::atomic<bool>* giveUp) {
    const size_t loopLength = size_t(std::lround(r.length * recipeSampleRate));
    const size_t crossfade = size_t(std::lround(r.loopCrossfade * recipeSampleRate));
    std::vector<float> samples(loopLength + crossfade, 0.0f);
    // A loop renders past its end so that the tail can fade into the head; layers of a loop run on into it.
    for (size_t i = 0; i < r.layers.size(); ++i) {
        // A copy, because the length may grow for this take while the recipe stays unchanged.
        // Sweep times were settled on reading, so the extra tail does not slow a sweep down.
        Layer layer = r.layers[i];
        if (crossfade > 0) layer.length += r.loopCrossfade;
        if (!renderLayer(layer, variant, uint32_t(i) * 104729u, samples, giveUp)) return std::nullopt;
    }
    for (float& s : samples) s *= r.gain * variant.gain;
    if (crossfade > 0) {
        joinLoop(samples, loopLength, crossfade);
    } else {
        samples.resize(loopLength);
        // Only for sounds that do not loop; a fade to silence at the ends would be heard as a gap
        // at each repeat.
        declick(samples);
    }
    return samples;
}

}  // namespace

std::shared_ptr<const SoundRecipe> readSoundRecipe(std::string_view text, RecipeMistake* mistake) {
    try {
        const YAML::Node root = YAML::Load(std::string(text));
        if (!root.IsMap()) throw AuthoringError(lineOf(root), "a sound should be a map with 'length' and 'layers'");
        return std::make_shared<const SoundRecipe>(readRecipe(root));
    } catch (const AuthoringError& e) {
        if (mistake) *mistake = {e.line(), e.what()};
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from 0, and its mark for "no position" has line -1, which becomes
        // the 0 that RecipeMistake uses for no particular line.
        if (mistake) *mistake = {e.mark.line + 1, e.msg};
    }
    return nullptr;
}

std::optional<AudioClip> bakeSoundRecipe(const SoundRecipe& recipe, RecipeMistake* mistake,
                                         const std::atomic<bool>* giveUp) {
    AudioClip clip;
    clip.sampleRate = recipeSampleRate;
    for (size_t v = 0; v < recipe.variants.size(); ++v) {
        std::optional<std::vector<float>> rendered = renderTake(recipe, recipe.variants[v], giveUp);
        // Leaves the mistake untouched, which is how a caller tells a bake given up from one that
        // would clip.
        if (!rendered) return std::nullopt;
        std::vector<float>& take = *rendered;
        float peak = 0;
        for (float s : take) peak = std::max(peak, std::abs(s));
        // Measured on the finished take, after gains and fades. A peak of 1.2 is reported as about
        // 1.58 dB. The first variant over the level ends the bake, and takes already rendered are
        // dropped.
        if (peak > clippingLevel) {
            if (mistake)
                *mistake = {recipe.line, "variant " + std::to_string(v + 1) + " peaks at " +
                                             std::to_string(20 * std::log10(peak)) +
                                             " dB and would clip: lower its gains"};
            return std::nullopt;
        }
        clip.takes.push_back(std::move(take));
    }
    return clip;
}

// Passes no flag, so this form runs to the end or to the first mistake.
std::optional<AudioClip> bakeSoundRecipe(std::string_view text, RecipeMistake* mistake) {
    const auto recipe = readSoundRecipe(text, mistake);
    if (!recipe) return std::nullopt;
    return bakeSoundRecipe(*recipe, mistake);
}

}  // namespace ka
