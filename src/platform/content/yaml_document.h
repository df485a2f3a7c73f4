#pragma once
// Authored YAML turned into Values that remember their line. Plain scalars become numbers, true/false or null where
// they read as such; quoted ones stay text. Malformed text, duplicate keys and absurd depth are reported, never thrown.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_errors.h"
#include "platform/core/value.h"

namespace ka {

std::optional<Value> parseYaml(std::string_view text, const std::string& shownName, ContentErrors& errors);
/// Reads and parses a file; `shownName` is how messages name it. A file being read ahead (see readYamlAhead) is
/// taken from there when it has not changed since, waiting for it if need be.
std::optional<Value> readYamlFile(const std::filesystem::path& file, const std::string& shownName,
                                  ContentErrors& errors);

/// Starts parsing these files on a few threads in the background, in this order, so that loading them later costs
/// little: the game reads its content ahead while its window opens. Each read-ahead document is taken once by
/// readYamlFile; what an earlier call read ahead and nobody took is dropped.
void readYamlAhead(std::vector<std::filesystem::path> files);
/// Waits for the threads reading ahead and drops every document nobody took.
void dropYamlReadAhead();

/// Reports every key of a map that is not among `allowed`; false when there was one.
bool checkKeys(const Value& map, std::initializer_list<std::string_view> allowed, const std::string& shownName,
               const std::string& object, ContentErrors& errors);

}  // namespace ka
