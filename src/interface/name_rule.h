#pragma once
// The rule every player-typed name passes before it becomes part of a file name.
#include <string>
#include <string_view>

namespace ka {

inline constexpr size_t maxNameLength = 20;
inline constexpr const char* defaultName = "Untitled";

/// Keeps only 'A'..'Z', 'a'..'z', '0'..'9' and spaces, in order; uses `fallback` when nothing is left; cuts the
/// result to its first 20 characters. Whatever writes a file named by a player applies it, not only the name field.
std::string nameRule(std::string_view typed, std::string_view fallback = defaultName);

}  // namespace ka
