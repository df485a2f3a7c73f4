#include "platform/render/sprite_assets.h"

#include <vector>

#include <map>
#include <memory>
#include <optional>

#include "platform/content/assets.h"
#include "platform/content/picture.h"
#include "platform/core/parallel.h"
#include "platform/render/texture.h"

namespace ka {

bool loadSprites(const std::filesystem::path& picturesDir, const Palette& palette, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    std::error_code missing;
    if (!std::filesystem::is_directory(picturesDir, missing)) {
        errors.push_back(picturesDir.string() + ": no such folder of pictures");
        return false;
    }
    std::map<std::string, std::filesystem::path> taken;
    struct Wanted {
        std::string name;
        std::filesystem::path file;
        std::string duplicate;  // the mistake, when another picture took the name first
    };
    std::vector<Wanted> wanted;
    for (const std::filesystem::path& file : listPictures(picturesDir)) {
        const std::string name = file.stem().string();
        Wanted w{name, file, {}};
        if (auto [it, fresh] = taken.emplace(name, file); !fresh)
            w.duplicate = file.string() + ": the name '" + name + "' is already taken by " + it->second.string();
        wanted.push_back(std::move(w));
    }
    // Baking a picture is pure, so they are baked side by side and taken in listing order: the result is the same.
    struct Baked {
        std::optional<Picture> picture;
        std::string error;
    };
    std::vector<Baked> work(wanted.size());
    parallelFor(wanted.size(), [&](size_t i) {
        if (wanted[i].duplicate.empty()) work[i].picture = loadPicture(wanted[i].file, palette, &work[i].error);
    });
    for (size_t i = 0; i < wanted.size(); ++i) {
        Baked& baked = work[i];
        if (!wanted[i].duplicate.empty()) {
            errors.push_back(wanted[i].duplicate);
            continue;
        }
        if (!baked.picture) {
            errors.push_back(baked.error);
            continue;
        }
        const std::string& name = wanted[i].name;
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

}  // namespace ka
