/*
 * Holds the names of the 32 physics layers and loads them from YAML, along with the matrix of
 * which layers meet. loadLayers parses the document and has a LayersReader fill the caller's table
 * and matrix section by section; a bad entry goes to the error list and the others still load.
 * Names must be in the table before the other two sections are read, since those look layers up
 * through LayerTable::read. ObjectBuilder reads the table layerTable() returns, so a load into
 * another table does not reach it.
 */
#include "platform/content/layers.h"

#include "platform/content/yaml_document.h"

namespace ka {

// Unnamed layers and numbers out of range both give an empty string; the static one gives the
// second case something lasting to refer to.
const std::string& LayerTable::name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names_[size_t(layer)] : none;
}

std::optional<int> LayerTable::find(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so without this test an empty name would match
    // the first of them.
    for (int i = 0; i < kLayerCount; ++i)
        if (!name.empty() && names_[size_t(i)] == name) return i;
    return std::nullopt;
}

std::optional<int> LayerTable::read(const Value& v, std::string* error) const {
    // Quoted digits are not a number: "4" is looked up as a name. The number 32 passes neither
    // test and ends in the error.
    if (v.isInt() && v.asInt() >= 0 && v.asInt() < kLayerCount) return int(v.asInt());
    if (v.isString())
        if (auto layer = find(v.asString())) return layer;
    if (error)
        *error =
            v.isString() ? "no layer named '" + v.asString() + "'" : "expected a layer number from 0 to 31 or a name";
    return std::nullopt;
}

LayerTable& layerTable() {
    static LayerTable table;
    return table;
}

namespace {

class LayersReader {
public:
    LayersReader(const std::string& file, LayerTable& table, ContentErrors& errors)
        : file_(file), table_(table), errors_(errors) {}

    void names(const Value& v) {
        if (!v.isObject()) return fail(v, "names", "expected a map of layer numbers to names");
        for (const auto& [key, name] : v.members()) {
            int layer = -1;
            if (!parseInt(key, layer) || layer < 0 || layer >= kLayerCount) {
                fail(name, "names", "'" + key + "' is no layer number from 0 to 31");
            } else if (!name.isString() || name.asString().empty()) {
                fail(name, "names", "expected a name for layer " + key);
            } else if (auto other = table_.find(name.asString())) {
                fail(name, "names", "'" + name.asString() + "' already names layer " + std::to_string(*other));
            } else {
                table_.setName(layer, name.asString());
            }
        }
    }

    void meetsOnly(const Value& v, LayerMatrix& matrix) {
        if (!v.isObject()) return fail(v, "meetsOnly", "expected a map of layers to lists of layers");
        for (const auto& [key, list] : v.members()) {
            auto layer = layerOfKey(key, list);
            if (!layer) continue;
            if (!list.isArray()) {
                fail(list, "meetsOnly", "expected a list of layers");
                continue;
            }
            // One bit per listed layer: Water 4 and Map 9 give 16 + 512 = 528. The loop below
            // writes all 32 cells of the row, so an empty list makes a layer that meets nothing.
            // The shift is unsigned because layer 31 needs the top bit.
            uint32_t meets = 0;
            for (const auto& item : list.items())
                if (auto other = this->layer(item, "meetsOnly")) meets |= 1u << *other;
            for (int other = 0; other < kLayerCount; ++other) matrix.set(*layer, other, (meets >> other) & 1u);
        }
    }

    void ignores(const Value& v, LayerMatrix& matrix) {
        if (!v.isArray()) return fail(v, "ignores", "expected a list of pairs of layers");
        for (const auto& pair : v.items()) {
            if (!pair.isArray() || pair.size() != 2) {
                fail(pair, "ignores", "expected a pair of layers");
                continue;
            }
            auto a = layer(pair[0], "ignores"), b = layer(pair[1], "ignores");
            if (a && b) matrix.set(*a, *b, false);
        }
    }

private:
    std::optional<int> layer(const Value& v, const char* field) {
        std::string error;
        auto layer = table_.read(v, &error);
        if (!layer) fail(v, field, error);
        return layer;
    }
    // Map keys arrive as text, so digits become a number here before read() sees them. A key has
    // no line of its own and borrows that of its value.
    std::optional<int> layerOfKey(const std::string& key, const Value& at) {
        int number = -1;
        Value v = parseInt(key, number) ? Value(number) : Value(key);
        v.line = at.line;
        return layer(v, "meetsOnly");
    }
    void fail(const Value& at, const char* field, std::string message) {
        errors_.add({file_, at.line, {}, field, std::move(message)});
    }

    const std::string& file_;
    LayerTable& table_;
    ContentErrors& errors_;
};

}  // namespace

bool loadLayers(const std::filesystem::path& file, const std::string& shownName, LayerTable& table, LayerMatrix& matrix,
                ContentErrors& errors) {
    const size_t before = errors.size();
    auto doc = readYamlFile(file, shownName, errors);
    if (!doc) return false;
    if (!doc->isObject()) {
        errors.add(shownName, doc->line, "expected a map with names, meetsOnly and ignores");
        return false;
    }
    checkKeys(*doc, {"names", "meetsOnly", "ignores"}, shownName, {}, errors);
    // Cleared only once the file has parsed as a map, so an unreadable one leaves the earlier
    // names and matrix in place.
    table.clear();
    matrix = LayerMatrix();
    LayersReader reader(shownName, table, errors);
    if (const Value* v = doc->find("names")) reader.names(*v);
    // ignores runs before meetsOnly, which rewrites whole rows and so has the last word on them.
    if (const Value* v = doc->find("ignores")) reader.ignores(*v, matrix);
    if (const Value* v = doc->find("meetsOnly")) reader.meetsOnly(*v, matrix);
    return errors.size() == before;
}

}  // namespace ka
