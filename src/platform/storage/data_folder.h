#pragma once
// The per-user data folder (saves, mods, settings, the player's pictures) and the only way to name a file inside it.
// Names often come from players or from swapped files, so a name that could reach outside the folder is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ka {

/// The per-user folder: the system's preference folder for the game unless one was set (the driver's --data, tests).
/// Empty when the system has none.
const std::filesystem::path& dataFolder();
/// Chooses the folder; an empty path goes back to the system's.
void setDataFolder(std::filesystem::path folder);

/// A file in the data folder named like "/Saves/x.zuvsave": plain folder names and a plain file name, separated by '/'.
/// Nothing when a part is empty or ".", or holds "..", a NUL, a backslash or a colon.
std::optional<std::filesystem::path> dataPath(std::string_view relative, std::string* error = nullptr);
/// A file named by a player inside one of the game's folders (such as "Saves"); the name may hold no separator at all.
std::optional<std::filesystem::path> dataPath(std::string_view folder, std::string_view fileName,
                                              std::string* error = nullptr);

/// Whether a name is a single safe part of a path.
bool isPlainName(std::string_view name);

}  // namespace ka
