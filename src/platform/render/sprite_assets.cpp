#include "platform/render/sprite_assets.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/content/assets.h"
#include "platform/content/picture.h"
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
    for (const std::filesystem::path& file : listPictures(picturesDir)) {
        const std::string name = file.stem().string();
        if (auto [it, fresh] = taken.emplace(name, file); !fresh) {
            errors.push_back(file.string() + ": the name '" + name + "' is already taken by " + it->second.string());
            continue;
        }
        std::string error;
        std::optional<Picture> picture = loadPicture(file, palette, &error);
        if (!picture) {
            errors.push_back(error);
            continue;
        }
        auto texture = std::make_shared<Texture>(std::move(picture->image));
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, texture->width(), texture->height()};
        sprite->pivot = picture->pivot;
        sprite->pixelsPerUnit = picture->pixelsPerUnit;
        assets<Texture>().add(name, texture);
        assets<Sprite>().add(name, sprite);
    }
    return errors.size() == errorsBefore;
}

}  // namespace ka
