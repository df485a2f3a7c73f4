#include "platform/content/yaml_document.h"

#include <yaml-cpp/yaml.h>

#include "platform/storage/files.h"

namespace ka {

namespace {

constexpr int kMaxDepth = 64;
constexpr size_t kMaxNodes = 1'000'000;            // aliases can multiply a small file
constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;  // far above any authored file

class Converter {
public:
    Converter(const std::string& file, ContentErrors& errors) : file_(file), errors_(errors) {}

    bool convert(const YAML::Node& node, Value& out, int depth) {
        if (++nodes_ > kMaxNodes) return fail(node, "too many values (aliases?)");
        if (depth > kMaxDepth) return fail(node, "nested too deeply");
        switch (node.Type()) {
            case YAML::NodeType::Undefined:
            case YAML::NodeType::Null:
                out = Value();
                break;
            case YAML::NodeType::Scalar:
                out = scalar(node);
                break;
            case YAML::NodeType::Sequence: {
                out = Value::array();
                for (const auto& item : node) {
                    Value v;
                    if (!convert(item, v, depth + 1)) return false;
                    out.push(std::move(v));
                }
                break;
            }
            case YAML::NodeType::Map: {
                out = Value::object();
                for (const auto& kv : node) {
                    if (!kv.first.IsScalar()) return fail(kv.first, "a key must be a plain name or number");
                    const std::string key = kv.first.Scalar();
                    if (out.find(key)) return fail(kv.first, "duplicate key '" + key + "'");
                    Value v;
                    if (!convert(kv.second, v, depth + 1)) return false;
                    if (v.line == 0) v.line = lineOf(kv.first);  // an empty value has no place of its own
                    out.set(key, std::move(v));
                }
                break;
            }
        }
        if (out.line == 0) out.line = lineOf(node);
        return true;
    }

private:
    static int lineOf(const YAML::Node& node) {
        const int line = node.Mark().line;
        return line >= 0 ? line + 1 : 0;
    }

    static Value scalar(const YAML::Node& node) {
        const std::string& s = node.Scalar();
        if (node.Tag() != "?") return Value(s);  // quoted or explicitly tagged: text as written
        if (s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL") return Value();
        if (s == "true" || s == "True" || s == "TRUE") return Value(true);
        if (s == "false" || s == "False" || s == "FALSE") return Value(false);
        int i = 0;
        if (parseInt(s, i)) return Value(i);
        float f = 0;
        if (s.find_first_of("0123456789") != std::string::npos && parseFloat(s, f)) return Value(double(f));
        return Value(s);
    }

    bool fail(const YAML::Node& node, std::string message) {
        errors_.add(file_, lineOf(node), std::move(message));
        return false;
    }

    const std::string& file_;
    ContentErrors& errors_;
    size_t nodes_ = 0;
};

}  // namespace

std::optional<Value> parseYaml(std::string_view text, const std::string& shownName, ContentErrors& errors) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        errors.add(shownName, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
        return std::nullopt;
    }
    Value out;
    try {
        if (!Converter(shownName, errors).convert(root, out, 0)) return std::nullopt;
    } catch (const YAML::Exception& e) {
        errors.add(shownName, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
        return std::nullopt;
    }
    return out;
}

std::optional<Value> readYamlFile(const std::filesystem::path& file, const std::string& shownName,
                                  ContentErrors& errors) {
    std::string error;
    auto text = readFile(file, kMaxFileBytes, &error);
    if (!text) {
        errors.add(shownName, 0, error);
        return std::nullopt;
    }
    return parseYaml(*text, shownName, errors);
}

bool checkKeys(const Value& map, std::initializer_list<std::string_view> allowed, const std::string& shownName,
               const std::string& object, ContentErrors& errors) {
    bool ok = true;
    for (const auto& [key, value] : map.members()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) {
            errors.add({shownName, value.line, object, {}, "unknown key '" + key + "'"});
            ok = false;
        }
    }
    return ok;
}

}  // namespace ka
