/*
 * Loads the content folder's sounds and mixer into the asset lists and has recipe sounds baked in
 * the background. loadSounds settles on one file per name, reads the files in parallel, then
 * registers a finished clip for a recording and a clip with a pending bake for a recipe, which
 * also joins the bakery's list. startSoundBakes sets workers on that list; finishSoundBakes waits
 * for all of it. Mistakes in reading go straight to the caller's errors, while those in baking may
 * arise on another thread and wait in the bakery to be collected. The cache folder must be set
 * before loadSounds, which hands it to each bake.
 */
#include "platform/audio/sound_assets.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_cache.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/wav_file.h"
#include "platform/content/assets.h"
#include "platform/content/read_file.h"
#include "platform/content/yaml_document.h"
#include "platform/core/parallel.h"

namespace ka {

namespace {

// 64 * 2^20 bytes; the message in loadWav states the same limit and has to change with it.
constexpr size_t maxWavBytes = size_t(64) << 20;
// These four bound what mixer.yaml may say. Values set later through AudioMixer::setParameter are
// not held to them.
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
    // A recording has exactly one take, so playing it involves no random choice.
    clip.takes.push_back(mixToMono(*wav));
    return clip;
}

// The sounds loaded with their samples still to come, and the workers that bake them once the game is running. A
// worker takes the next sound in the list and asks for its samples, exactly as a play would; whichever comes first
// bakes, the other waits, so a sound is baked once however the two meet.
class SoundBakery {
public:
    // Destroying a std::thread that is still joinable ends the program, so the workers are joined
    // first.
    ~SoundBakery() { stop(); }

    void reset() {
        // Workers read sounds_ and move next_, so they must be gone before either is reset; one
        // left over could take a sound of the new load.
        stop();
        std::lock_guard lock(mutex_);
        sounds_.clear();
        next_ = 0;
    }
    // The clip must have its bake set, since work dereferences it unchecked.
    void add(std::shared_ptr<const AudioClip> clip) {
        std::lock_guard lock(mutex_);
        sounds_.push_back(std::move(clip));
    }
    void start() {
        std::lock_guard lock(mutex_);
        // Threads that ran out of sounds stay in workers_ until stop joins them, so a second start
        // without a stop between does nothing, even if sounds were added.
        if (!workers_.empty() || next_ >= sounds_.size()) return;
        // Cleared before any thread exists; a worker that saw the flag still raised would leave
        // its loop at once.
        stopping_ = false;
        // A few workers, leaving the rest of the machine to the game itself.
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        // hardware_concurrency may return 0 when it cannot tell, which the clamp turns into one
        // worker; 6 hardware threads give 3, and 8 or more give 4.
        for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
    }
    void stop() {
        stopping_ = true;
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            // The threads are moved out under the lock but joined without it. A worker needs the
            // mutex to take its next sound, so joining while holding it could wait forever.
            workers.swap(workers_);
        }
        for (auto& w : workers) w.join();
    }

    // Bakes every sound still to come, side by side, and waits for all of them.
    void finish() {
        std::vector<std::shared_ptr<const AudioClip>> sounds;
        {
            std::lock_guard lock(mutex_);
            // Copied so that the bakes run without the lock: one that fails calls addMistake,
            // which takes this same mutex.
            sounds = sounds_;
        }
        parallelFor(
            sounds.size(), [&](size_t i) { sounds[i]->allTakes(); }, 16);
    }

    void addMistake(ContentError mistake) {
        std::lock_guard lock(mutex_);
        mistakes_.push_back(std::move(mistake));
        hasMistakes_ = true;
    }
    std::vector<ContentError> takeMistakes() {
        // The flag lets a caller poll often without locking while nothing has failed. A mistake
        // being added at that very moment is picked up by the next call.
        if (!hasMistakes_) return {};
        std::lock_guard lock(mutex_);
        hasMistakes_ = false;
        return std::exchange(mistakes_, {});
    }

private:
    void work() {
        while (!stopping_) {
            std::shared_ptr<const AudioClip> clip;
            {
                std::lock_guard lock(mutex_);
                if (next_ >= sounds_.size()) return;
                // Claimed under the lock so that no two workers take the same sound; the bake
                // itself runs outside it, so the others need not wait.
                clip = sounds_[next_++];
            }
            clip->bake->bakeUnless(stopping_);
        }
    }

    // Guards the two lists, next_ and workers_; the two atomics are also read without it.
    std::mutex mutex_;
    std::vector<std::shared_ptr<const AudioClip>> sounds_;
    // The first sound no worker has taken yet. It survives stop, so a later start goes on from
    // here, and only reset returns it to 0.
    size_t next_ = 0;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
    std::vector<ContentError> mistakes_;
    std::atomic<bool> hasMistakes_{false};
};

SoundBakery& bakery() {
    static SoundBakery instance;
    return instance;
}

std::filesystem::path& chosenCacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

// A clip whose samples are baked when first asked for: taken from the cache when it holds them for this very recipe,
// else synthesised (and then kept in the cache).
std::shared_ptr<AudioClip> bakeLater(std::shared_ptr<const SoundRecipe> recipe, const std::string& text,
                                     const std::string& name, std::string shown,
                                     const std::filesystem::path& cacheFolder) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = recipeSampleRate;
    // The key follows the recipe's text but the file only the sound's name, so an edited recipe
    // overwrites its old cache file and does not leave another beside it.
    const uint64_t key = soundCacheKey(text);
    std::filesystem::path file = cacheFolder.empty() ? std::filesystem::path() : soundCacheFile(cacheFolder, name);
    clip->bake =
        std::make_shared<ClipBake>([recipe = std::move(recipe), key, file = std::move(file), shown = std::move(shown)](
                                       const std::atomic<bool>* giveUp) -> std::optional<ClipTakes> {
            if (!file.empty())
                if (auto kept = readCachedSound(file, key, recipeSampleRate)) return kept;
            RecipeMistake mistake;
            std::optional<AudioClip> baked = bakeSoundRecipe(*recipe, &mistake, giveUp);
            const bool stopping = giveUp && giveUp->load();  // the game is closing, or loading its content again
            // Giving up is not a mistake: nullopt says that no samples were made. This has to be
            // tested before the next case, which reports an error against the recipe and settles
            // for a clip without takes.
            if (!baked && stopping) return std::nullopt;
            if (!baked) {
                bakery().addMistake({shown, mistake.line, {}, {}, mistake.message});
                return ClipTakes{};
            }
            // Takes that were finished although a stop was asked for are still returned, but not
            // written, so stopping does not wait for the disk.
            if (!file.empty() && !stopping) writeCachedSound(file, key, recipeSampleRate, baked->takes);
            return std::move(baked->takes);
        });
    return clip;
}

}  // namespace

void setSoundCacheFolder(std::filesystem::path folder) { chosenCacheFolder() = std::move(folder); }

bool loadSounds(const std::filesystem::path& contentFolder, ContentErrors& errors) {
    // The workers of an earlier load are done with before its sounds are replaced.
    bakery().reset();
    const std::filesystem::path folder = contentFolder / "sounds";
    std::error_code ec;
    // Having no sounds folder is no error; there is simply nothing to load.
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
        // Directory order is unspecified, so both orders must end alike. If a.yaml comes first,
        // a.wav from the same folder replaces it below; if a.wav comes first, a.yaml changes
        // nothing. The same name in two different folders is an error whatever the extensions.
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
    // Recordings are read and recipes read and checked now, side by side, so that their mistakes are reported with
    // the load; the results are taken in name order, so what is loaded and reported is the same however the work was
    // shared out. A recipe's samples are baked later (see SoundBakery).
    struct Read {
        RecipeMistake mistake;
        std::optional<AudioClip> clip;              // a recording
        std::shared_ptr<const SoundRecipe> recipe;  // or a recipe, with its text
        std::string text;
    };
    std::vector<const std::filesystem::path*> files;
    // Pointers into the map stay valid because chosen is not changed from here on.
    for (const auto& [name, file] : chosen) files.push_back(&file);
    // Sized in advance so that each task writes only its own element and no lock is needed.
    std::vector<Read> reads(files.size());
    parallelFor(files.size(), [&](size_t i) {
        const std::filesystem::path& file = *files[i];
        Read& r = reads[i];
        if (file.extension() == ".wav") {
            r.clip = loadWav(file, &r.mistake);
        } else if (auto text = readTextFile(file)) {
            r.recipe = readSoundRecipe(*text, &r.mistake);
            r.text = std::move(*text);
        } else {
            r.mistake.message = "cannot be read";
        }
    });
    const std::filesystem::path cacheFolder = chosenCacheFolder();
    size_t next = 0;
    for (const auto& [name, file] : chosen) {
        // files was filled by walking the same map, so counting along pairs each name with its own
        // result. The count has to move before the continue below, or one bad file would shift all
        // later sounds.
        Read& read = reads[next++];
        const std::string shown = contentFileName(contentFolder, file);
        // A file that failed is reported and left out, and the rest still load; only the return
        // value tells the caller that something is missing.
        if (!read.clip && !read.recipe) {
            errors.add(shown, read.mistake.line, read.mistake.message);
            ok = false;
            continue;
        }
        std::shared_ptr<AudioClip> clip = read.clip ? std::make_shared<AudioClip>(std::move(*read.clip))
                                                    : bakeLater(read.recipe, read.text, name, shown, cacheFolder);
        // Only recipe clips have a bake, so recordings never reach the workers. This comes before
        // the next line, which moves the pointer away.
        if (clip->bake) bakery().add(clip);
        assets<AudioClip>().add(name, std::move(clip));
    }
    return ok;
}

void startSoundBakes() { bakery().start(); }

void stopSoundBakes() { bakery().stop(); }

bool finishSoundBakes(ContentErrors& errors) {
    // Must return before the mistakes are taken, since its bakes may add some. Mistakes from
    // earlier background bakes that nobody has collected are returned along with them.
    bakery().finish();
    const std::vector<ContentError> mistakes = bakery().takeMistakes();
    for (const auto& m : mistakes) errors.add(m);
    return mistakes.empty();
}

std::vector<ContentError> takeSoundMistakes() { return bakery().takeMistakes(); }

bool loadMixer(const std::filesystem::path& contentFolder, ContentErrors& errors) {
    AudioMixer& mixer = audioMixer();
    // Cleared before the file is looked for, so a missing mixer.yaml leaves no groups and sounds
    // without one play at a gain of 1. A source that still holds an old group keeps it alive, but
    // the new parameters no longer reach it.
    mixer.clear();
    assets<MixerGroup>().clear();
    const std::filesystem::path file = contentFolder / "audio" / "mixer.yaml";
    if (!std::filesystem::exists(file)) return true;
    const std::string shown = contentFileName(contentFolder, file);
    // errors may already hold mistakes from other loads; the result depends only on whether this
    // one adds to them.
    const size_t before = errors.size();
    const std::optional<Value> doc = readYamlFile(file, shown, errors);
    if (!doc) return false;
    if (!checkKeys(*doc, {"groups", "parameters"}, shown, {}, errors)) return false;
    // An absent key quietly gives the fallback. A bad value gives it too but is reported, so that
    // one load can show several mistakes.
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
            // Parents are looked up among the groups already added, so a group cannot name itself
            // or a later one, and the file cannot form a cycle. For the same reason the first
            // group cannot have a parent.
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
            // The mixer and the asset list are given the same object, so a volume set through a
            // parameter also reaches a source that got its group as an asset.
            assets<MixerGroup>().add(group->name, group);
        }
    } else {
        errors.add(shown, doc->line, "the mixer needs a list of groups");
    }
    // Read after all groups, wherever the list stands in the file, since each parameter must find
    // its group. Unlike the groups, the list may be absent.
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
