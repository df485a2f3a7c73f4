/*
 * Caches the data folder in one static slot and builds paths below it. Both dataPath forms pass
 * the player's names through isPlainName before joining anything, and report a refusal through the
 * same helper.
 */
#include "platform/storage/data_folder.h"

#include <SDL.h>

namespace ka {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& chosenFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

fs::path systemFolder() {
    char* pref = SDL_GetPrefPath("Knockabout", "Knockabout");
    if (!pref) return {};
    fs::path out(pref);
    SDL_free(pref);
    return out;
}

std::optional<fs::path> refuse(std::string* error, std::string_view name) {
    if (error) *error = "the name '" + std::string(name) + "' could leave the data folder";
    return std::nullopt;
}

}  // namespace

const fs::path& dataFolder() {
    auto& chosen = chosenFolder();
    // An empty path from a system without a folder is cached too, so the system is not asked again
    // until setDataFolder resets the slot.
    if (!chosen) chosen = systemFolder();
    return *chosen;
}

void setDataFolder(fs::path folder) {
    if (folder.empty()) {
        chosenFolder().reset();
    } else {
        chosenFolder() = std::move(folder);
    }
}

bool isPlainName(std::string_view name) {
    // The two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '\0' || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::optional<fs::path> dataPath(std::string_view relative, std::string* error) {
    const std::string_view original = relative;
    // One leading slash is dropped; a second one, or one at the end, leaves an empty part, which
    // is refused.
    if (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    fs::path out = dataFolder();
    while (true) {
        const size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        if (!isPlainName(part)) return refuse(error, original);
        out /= fs::path(std::string(part));
        if (slash == std::string_view::npos) return out;
        relative.remove_prefix(slash + 1);
    }
}

std::optional<fs::path> dataPath(std::string_view folder, std::string_view fileName, std::string* error) {
    if (!isPlainName(fileName)) return refuse(error, fileName);
    // An empty folder means the data folder itself; passed on to dataPath, it would be refused as
    // an empty part.
    auto base = folder.empty() ? std::optional<fs::path>(dataFolder()) : dataPath(folder, error);
    if (!base) return std::nullopt;
    return *base / fs::path(std::string(fileName));
}

}  // namespace ka
