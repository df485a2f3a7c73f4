/*
 * Keeps one process-wide content path, worked out from the executable's place on first use unless
 * one was set before.
 */
#include "platform/content/content_folder.h"

#include <SDL.h>

#include <optional>

namespace ka {

namespace {

std::optional<std::filesystem::path>& chosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path besideExecutable() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    } else {
        base = std::filesystem::current_path();  // systems that cannot tell where the program is
    }
    return base / "content";
}

}  // namespace

const std::filesystem::path& contentFolder() {
    // The returned reference points into this stored value, so a later setContentFolder call
    // changes it or, given an empty path, ends its life.
    auto& chosen = chosenFolder();
    if (!chosen) chosen = besideExecutable();
    return *chosen;
}

void setContentFolder(std::filesystem::path folder) {
    if (folder.empty()) {
        chosenFolder().reset();
    } else {
        chosenFolder() = std::move(folder);
    }
}

}  // namespace ka
