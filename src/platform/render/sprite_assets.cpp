#include "platform/render/sprite_assets.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/palette.h"
#include "platform/content/picture.h"
#include "platform/core/parallel.h"
#include "platform/render/texture.h"

namespace ka {

namespace {

struct Wanted {
    std::string name;
    std::filesystem::path file;
    std::string duplicate;  // the mistake, when another picture took the name first
};

struct Baked {
    std::optional<Picture> picture;
    std::string error;
};

// What loading a folder of pictures works out before it touches the asset libraries.
struct BakedFolder {
    std::string missing;  // the mistake when there is no such folder
    std::vector<Wanted> wanted;
    std::vector<Baked> baked;  // one for each wanted
};

BakedFolder bakeFolder(const std::filesystem::path& picturesDir, const Palette& palette) {
    BakedFolder out;
    std::error_code missing;
    if (!std::filesystem::is_directory(picturesDir, missing)) {
        out.missing = picturesDir.string() + ": no such folder of pictures";
        return out;
    }
    std::map<std::string, std::filesystem::path> taken;
    for (const std::filesystem::path& file : listPictures(picturesDir)) {
        const std::string name = file.stem().string();
        Wanted w{name, file, {}};
        if (auto [it, fresh] = taken.emplace(name, file); !fresh)
            w.duplicate = file.string() + ": the name '" + name + "' is already taken by " + it->second.string();
        out.wanted.push_back(std::move(w));
    }
    // Baking a picture is pure, so they are baked side by side and taken in listing order: the result is the same.
    out.baked.resize(out.wanted.size());
    parallelFor(out.wanted.size(), [&](size_t i) {
        const Wanted& w = out.wanted[i];
        if (w.duplicate.empty()) out.baked[i].picture = loadPicture(w.file, palette, &out.baked[i].error);
    });
    return out;
}

bool addSprites(BakedFolder& folder, std::vector<std::string>& errors) {
    if (!folder.missing.empty()) {
        errors.push_back(folder.missing);
        return false;
    }
    const size_t errorsBefore = errors.size();
    for (size_t i = 0; i < folder.wanted.size(); ++i) {
        Baked& baked = folder.baked[i];
        if (!folder.wanted[i].duplicate.empty()) {
            errors.push_back(folder.wanted[i].duplicate);
            continue;
        }
        if (!baked.picture) {
            errors.push_back(baked.error);
            continue;
        }
        const std::string& name = folder.wanted[i].name;
        Picture& picture = *baked.picture;
        auto texture = std::make_shared<Texture>(std::move(picture.image));
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, texture->width(), texture->height()};
        sprite->pivot = picture.pivot;
        sprite->pixelsPerUnit = picture.pixelsPerUnit;
        assets<Texture>().add(name, texture);
        assets<Sprite>().add(name, sprite);
    }
    return errors.size() == errorsBefore;
}

// Every file under a folder with a hash of its bytes: pictures baked ahead are taken only if this has not changed.
using Fingerprint = std::vector<std::pair<std::filesystem::path, size_t>>;

Fingerprint fingerprintOf(const std::filesystem::path& folder) {
    Fingerprint out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        std::error_code e;
        if (!entry.is_regular_file(e)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.emplace_back(entry.path(), std::hash<std::string>()(bytes) ^ bytes.size());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The pure half of the pictures stage: the palette, then the pictures painted with it.
struct BakedStage {
    Fingerprint fingerprint;  // of the files as they were read
    std::optional<Palette> palette;
    std::string paletteWhy;
    BakedFolder pictures;
};

BakedStage bakeStage(const std::filesystem::path& contentFolder) {
    BakedStage out;
    out.palette = Palette::load(contentFolder / "pictures" / "palette.yaml", &out.paletteWhy);
    if (out.palette) out.pictures = bakeFolder(contentFolder / "pictures", *out.palette);
    return out;
}

struct Ahead {
    std::filesystem::path folder;
    std::future<BakedStage> baked;
};

std::mutex aheadMutex;
std::optional<Ahead>& ahead() {
    static std::optional<Ahead> instance;
    return instance;
}

// The stage baked ahead for this folder, when nothing under its pictures changed since the bake began.
std::optional<BakedStage> takeAhead(const std::filesystem::path& contentFolder) {
    std::optional<Ahead> taken;
    {
        std::lock_guard lock(aheadMutex);
        taken.swap(ahead());
    }
    if (!taken || taken->folder != contentFolder) return std::nullopt;
    BakedStage stage = taken->baked.get();
    if (fingerprintOf(contentFolder / "pictures") != stage.fingerprint) return std::nullopt;
    return stage;
}

}  // namespace

bool loadSprites(const std::filesystem::path& picturesDir, const Palette& palette, std::vector<std::string>& errors) {
    BakedFolder folder = bakeFolder(picturesDir, palette);
    return addSprites(folder, errors);
}

void bakePicturesAhead(const std::filesystem::path& contentFolder) {
    dropPicturesAhead();
    std::error_code ec;
    if (!std::filesystem::is_directory(contentFolder / "pictures", ec)) return;
    Ahead a{contentFolder, std::async(std::launch::async, [contentFolder] {
                // What the files held before the bake read them, so that a change since shows.
                Fingerprint before = fingerprintOf(contentFolder / "pictures");
                BakedStage stage = bakeStage(contentFolder);
                stage.fingerprint = std::move(before);
                return stage;
            })};
    std::lock_guard lock(aheadMutex);
    ahead() = std::move(a);
}

void dropPicturesAhead() {
    std::optional<Ahead> dropped;
    {
        std::lock_guard lock(aheadMutex);
        dropped.swap(ahead());
    }
    if (dropped) dropped->baked.wait();
}

bool loadPictures(const std::filesystem::path& contentFolder, ContentErrors& errors) {
    // A content folder without pictures has none to load.
    if (!std::filesystem::is_directory(contentFolder / "pictures")) return true;
    std::optional<BakedStage> stage = takeAhead(contentFolder);
    if (!stage) stage = bakeStage(contentFolder);
    if (!stage->palette) {
        errors.add(contentFileName(contentFolder, contentFolder / "pictures" / "palette.yaml"), 0, stage->paletteWhy);
        return false;
    }
    std::vector<std::string> problems;
    const bool ok = addSprites(stage->pictures, problems);
    for (auto& p : problems) errors.add(contentFileName(contentFolder, contentFolder / "pictures"), 0, p);
    return ok;
}

}  // namespace ka
