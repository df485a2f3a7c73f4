#pragma once
// The one way the game touches files. Whole files are written to a temporary name in the same folder, synced, closed
// with a check, measured and renamed over the target, so that a crash or a full disk never leaves half a file: on any
// failure the old file stays whole and the caller hears of it. Reads are bounded, because players swap files and every
// file is hostile until checked.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

/// Replaces `target` with `bytes`, or leaves it as it was and returns false with a reason in `error`.
bool writeFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::string* error = nullptr);
bool writeFileAtomic(const std::filesystem::path& target, std::string_view text, std::string* error = nullptr);

/// The whole file, or nothing when it is missing, unreadable or longer than `maxBytes`.
std::optional<std::string> readFile(const std::filesystem::path& file, size_t maxBytes, std::string* error = nullptr);

/// Appends `line` and a line break to a text file (a log, a journal), creating it when missing.
bool appendLine(const std::filesystem::path& file, std::string_view line, std::string* error = nullptr);

/// The regular files in a folder whose extension (with its dot, any case) is one of `extensions`, or every file when
/// the list is empty; sorted by their path, so every machine sees the same order. Missing folders give an empty list.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                             const std::vector<std::string>& extensions = {}, bool recursive = false);

bool createFolder(const std::filesystem::path& folder, std::string* error = nullptr);  // parents too
bool deleteFolder(const std::filesystem::path& folder, std::string* error = nullptr);  // and everything in it
bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
bool deleteFile(const std::filesystem::path& file, std::string* error = nullptr);

/// The steps of an atomic write that tests can make fail, to show that the old file survives each of them.
enum class WriteFault { None, ShortWrite, Sync, Close, Verify, Rename };
/// Makes the next atomic writes fail at `fault` until it is set back to None.
void injectWriteFault(WriteFault fault);

}  // namespace ka
