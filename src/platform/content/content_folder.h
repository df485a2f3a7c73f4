#pragma once
// Where content/ lives: beside the running program (the build links it next to every binary), so that the game, the
// driver and the tests run from any working folder.
#include <filesystem>

namespace ka {

/// The content folder: the one set, or "content" beside the executable.
const std::filesystem::path& contentFolder();
/// Chooses another content folder; an empty path goes back to the one beside the executable.
void setContentFolder(std::filesystem::path folder);

}  // namespace ka
