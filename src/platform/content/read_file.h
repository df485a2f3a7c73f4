#pragma once
// Whole-file reads for content and pictures, which are small enough to hold in memory at once.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ka {

/// The file's bytes, or nothing when it cannot be opened or is larger than maxBytes.
std::optional<std::vector<uint8_t>> readBinaryFile(const std::filesystem::path& file, size_t maxBytes);
std::optional<std::string> readTextFile(const std::filesystem::path& file);

}  // namespace ka
