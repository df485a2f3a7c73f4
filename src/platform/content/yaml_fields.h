#pragma once
// Strict reading of authored YAML: every key must be known, every value of the right kind and within range, and
// every mistake throws a AuthoringError naming its line. Numbers are parsed without regard to the locale.
#include <yaml-cpp/yaml.h>

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/content/authoring_error.h"

namespace ka {

/// The 1-based line a node starts on.
int lineOf(const YAML::Node& node);

/// The keys of one YAML map, read one by one; finish() refuses any key that nobody asked for.
class YamlFields {
public:
    YamlFields(const YAML::Node& map, std::string_view what);

    YAML::Node required(std::string_view key);
    YAML::Node optional(std::string_view key);  // an undefined node when absent
    bool has(std::string_view key) const;
    void finish() const;

    int line() const { return lineOf(map_); }

private:
    YAML::Node map_;
    std::string what_;
    std::set<std::string, std::less<>> used_;
};

std::string readString(const YAML::Node& node, std::string_view what);
bool readBool(const YAML::Node& node, std::string_view what);
float readNumber(const YAML::Node& node, std::string_view what, float min, float max);
int readInt(const YAML::Node& node, std::string_view what, int min, int max);
glm::vec2 readPoint(const YAML::Node& node, std::string_view what, float min, float max);  // [x, y]
glm::ivec2 readIntPair(const YAML::Node& node, std::string_view what, int min, int max);   // [x, y]

}  // namespace ka
