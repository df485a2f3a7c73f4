#include "platform/audio/sound_assets.h"

#include <future>
#include <map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/wav_file.h"
#include "platform/content/assets.h"
#include "platform/content/read_file.h"
#include "platform/content/yaml_document.h"

namespace ka {

namespace {

constexpr size_t maxWavBytes = size_t(64) << 20;
constexpr float maxVolumeDb = 24;
constexpr float minVolumeDb = -144;
constexpr float maxLowpassHz = 24000;
constexpr float minLowpassHz = 10;

std::optional<AudioClip> loadWav(const std::filesystem::path& file, RecipeMistake* mistake) {
    const auto bytes = readBinaryFile(file, maxWavBytes);
    if (!bytes) {
        mistake->message = "cannot be read (or is larger than 64 MB)";
        return std::nullopt;
    }
    auto wav =
        decodeWav(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &mistake->message);
    if (!wav) return std::nullopt;
    AudioClip clip;
    clip.sampleRate = wav->sampleRate;
    clip.takes.push_back(mixToMono(*wav));
    return clip;
}

std::optional<AudioClip> loadRecipe(const std::filesystem::path& file, RecipeMistake* mistake) {
    const auto text = readTextFile(file);
    if (!text) {
        mistake->message = "cannot be read";
        return std::nullopt;
    }
    return bakeSoundRecipe(*text, mistake);
}

}  // namespace

bool loadSounds(const std::filesystem::path& contentFolder, ContentErrors& errors) {
    const std::filesystem::path folder = contentFolder / "sounds";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return true;
    // One file per name: the recording where there is one, else the recipe.
    std::map<std::string, std::filesystem::path> chosen;
    std::map<std::string, std::filesystem::path> seen;
    bool ok = true;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        const std::filesystem::path& file = entry.path();
        const std::string ext = file.extension().string();
        if (!entry.is_regular_file() || (ext != ".yaml" && ext != ".wav")) continue;
        const std::string name = file.stem().string();
        auto [it, fresh] = chosen.emplace(name, file);
        if (fresh) continue;
        if (it->second.parent_path() != file.parent_path()) {
            errors.add(contentFileName(contentFolder, file), 0,
                       "the name '" + name + "' is already taken by " + contentFileName(contentFolder, it->second));
            ok = false;
        } else if (ext == ".wav") {
            it->second = file;
        }
    }
    // Baking is pure and each sound stands alone, so the sounds are baked side by side; the results are taken in name
    // order, so what is loaded and reported is the same however the work was shared out.
    struct Baked {
        RecipeMistake mistake;
        std::optional<AudioClip> clip;
    };
    std::vector<std::future<Baked>> work;
    for (const auto& [name, file] : chosen)
        work.push_back(std::async(std::launch::async, [file = file] {
            Baked b;
            b.clip = file.extension() == ".wav" ? loadWav(file, &b.mistake) : loadRecipe(file, &b.mistake);
            return b;
        }));
    size_t next = 0;
    for (const auto& [name, file] : chosen) {
        Baked baked = work[next++].get();
        RecipeMistake& mistake = baked.mistake;
        std::optional<AudioClip>& clip = baked.clip;
        if (!clip) {
            errors.add(contentFileName(contentFolder, file), mistake.line, mistake.message);
            ok = false;
            continue;
        }
        assets<AudioClip>().add(name, std::make_shared<AudioClip>(std::move(*clip)));
    }
    return ok;
}

bool loadMixer(const std::filesystem::path& contentFolder, ContentErrors& errors) {
    AudioMixer& mixer = audioMixer();
    mixer.clear();
    assets<MixerGroup>().clear();
    const std::filesystem::path file = contentFolder / "audio" / "mixer.yaml";
    if (!std::filesystem::exists(file)) return true;
    const std::string shown = contentFileName(contentFolder, file);
    const size_t before = errors.size();
    const std::optional<Value> doc = readYamlFile(file, shown, errors);
    if (!doc) return false;
    if (!checkKeys(*doc, {"groups", "parameters"}, shown, {}, errors)) return false;
    auto number = [&](const Value& map, const char* key, float min, float max, float fallback) {
        const Value* v = map.find(key);
        if (!v) return fallback;
        if (!v->isNumber() || v->asFloat() < min || v->asFloat() > max) {
            errors.add(
                shown, v->line,
                std::string(key) + " should be a number from " + std::to_string(min) + " to " + std::to_string(max));
            return fallback;
        }
        return v->asFloat();
    };
    if (const Value* groups = doc->find("groups"); groups && groups->isArray()) {
        for (const Value& g : groups->items()) {
            if (!checkKeys(g, {"name", "parent", "volume", "lowpass"}, shown, {}, errors)) continue;
            const Value* name = g.find("name");
            if (!name || !name->isString() || name->asString().empty()) {
                errors.add(shown, g.line, "a group needs a name");
                continue;
            }
            if (mixer.group(name->asString())) {
                errors.add(shown, g.line, "there are two groups named '" + name->asString() + "'");
                continue;
            }
            auto group = std::make_shared<MixerGroup>();
            group->name = name->asString();
            if (const Value* parent = g.find("parent")) {
                group->parent = parent->isString() ? mixer.group(parent->asString()) : nullptr;
                if (!group->parent) {
                    errors.add(shown, parent->line, "no group named '" + parent->asString() + "' comes before it");
                    continue;
                }
            } else if (mixer.master()) {
                errors.add(shown, g.line, "only the first group, the master, may have no parent");
                continue;
            }
            group->volumeDb = number(g, "volume", minVolumeDb, maxVolumeDb, 0);
            group->lowpassHz = number(g, "lowpass", minLowpassHz, maxLowpassHz, openLowpassHz);
            mixer.addGroup(group);
            assets<MixerGroup>().add(group->name, group);
        }
    } else {
        errors.add(shown, doc->line, "the mixer needs a list of groups");
    }
    if (const Value* parameters = doc->find("parameters"); parameters && parameters->isArray()) {
        for (const Value& p : parameters->items()) {
            if (!checkKeys(p, {"name", "group", "controls"}, shown, {}, errors)) continue;
            const Value* name = p.find("name");
            const Value* group = p.find("group");
            const Value* controls = p.find("controls");
            auto target = group && group->isString() ? mixer.group(group->asString()) : nullptr;
            const std::string control = controls && controls->isString() ? controls->asString() : "";
            if (!name || !name->isString() || !target || (control != "volume" && control != "lowpass")) {
                errors.add(shown, p.line,
                           "a parameter needs a name, an existing group and controls: volume or lowpass");
                continue;
            }
            mixer.exposeParameter(name->asString(), target,
                                  control == "volume" ? MixerControl::Volume : MixerControl::Lowpass);
        }
    }
    return errors.size() == before;
}

}  // namespace ka
