/*
 * Turns nodes of a parsed YAML document into checked C++ values, stopping at the first mistake
 * with an AuthoringError. A caller wraps a map in YamlFields, fetches nodes by key, passes each to
 * a read function with a name for messages and the allowed range, and calls finish() last. The
 * lookups note in used_ which keys were asked for, and finish() checks the map against that set.
 */
#include "platform/content/yaml_fields.h"

#include <charconv>
#include <cmath>
#include <glm/vec2.hpp>

namespace ka {

namespace {

std::string numberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The value is quoted as the author wrote it; only the limits are formatted here.
std::string outOfRange(std::string_view what, const std::string& text, float min, float max) {
    return std::string(what) + " is " + text + ", outside " + numberText(min) + " to " + numberText(max);
}

}  // namespace

int lineOf(const YAML::Node& node) {
    // yaml-cpp counts lines from 0 and gives a negative line where a node has no position, so the
    // first line gives 1 and an unknown one gives 0.
    const YAML::Mark mark = node.Mark();
    return mark.line >= 0 ? mark.line + 1 : 0;
}

YamlFields::YamlFields(const YAML::Node& map, std::string_view what) : map_(map), what_(what) {
    if (!map_.IsMap()) throw AuthoringError(lineOf(map_), what_ + " should be a map of keys and values");
}

YAML::Node YamlFields::optional(std::string_view key) {
    // Noted before the search: asking for a key is what makes it known to finish(), whether or not
    // the map has it.
    used_.emplace(key);
    for (const auto& entry : map_) {
        if (entry.first.Scalar() == key) return entry.second;
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

YAML::Node YamlFields::required(std::string_view key) {
    YAML::Node node = optional(key);
    // A missing key has no line of its own, so the message points at the map.
    if (!node.IsDefined()) throw AuthoringError(lineOf(map_), what_ + " needs '" + std::string(key) + "'");
    return node;
}

// Does not mark the key as used: one that is only tested here is still refused by finish().
bool YamlFields::has(std::string_view key) const {
    for (const auto& entry : map_) {
        if (entry.first.Scalar() == key) return true;
    }
    return false;
}

void YamlFields::finish() const {
    for (const auto& entry : map_) {
        const std::string& key = entry.first.Scalar();
        if (!used_.contains(key)) throw AuthoringError(lineOf(entry.first), "unknown key '" + key + "' in " + what_);
    }
}

std::string readString(const YAML::Node& node, std::string_view what) {
    if (!node.IsScalar()) throw AuthoringError(lineOf(node), std::string(what) + " should be text");
    return node.Scalar();
}

bool readBool(const YAML::Node& node, std::string_view what) {
    const std::string text = readString(node, what);
    if (text == "true" || text == "yes") return true;
    if (text == "false" || text == "no") return false;
    throw AuthoringError(lineOf(node), std::string(what) + " should be true or false, not '" + text + "'");
}

float readNumber(const YAML::Node& node, std::string_view what, float min, float max) {
    const std::string text = readString(node, what);
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars may stop early and also accepts inf and nan, so 1.5x fails on the stop position
    // and inf on isfinite.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        throw AuthoringError(lineOf(node), std::string(what) + " should be a number, not '" + text + "'");
    }
    if (value < min || value > max) {
        throw AuthoringError(lineOf(node), outOfRange(what, text, float(min), float(max)));
    }
    return value;
}

int readInt(const YAML::Node& node, std::string_view what, int min, int max) {
    const std::string text = readString(node, what);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // 3.0 is refused here, because parsing stops at the point and not at the end.
    if (error != std::errc() || stop != end) {
        throw AuthoringError(lineOf(node), std::string(what) + " should be a whole number, not '" + text + "'");
    }
    if (value < min || value > max) {
        throw AuthoringError(lineOf(node), outOfRange(what, text, float(min), float(max)));
    }
    return value;
}

namespace {

void requirePair(const YAML::Node& node, std::string_view what) {
    if (!node.IsSequence() || node.size() != 2) {
        throw AuthoringError(lineOf(node), std::string(what) + " should be a pair [x, y]");
    }
}

}  // namespace

glm::vec2 readPoint(const YAML::Node& node, std::string_view what, float min, float max) {
    // Checked first, so that both elements exist when they are indexed below.
    requirePair(node, what);
    return {readNumber(node[0], what, min, max), readNumber(node[1], what, min, max)};
}

glm::ivec2 readIntPair(const YAML::Node& node, std::string_view what, int min, int max) {
    requirePair(node, what);
    return {readInt(node[0], what, min, max), readInt(node[1], what, min, max)};
}

}  // namespace ka
