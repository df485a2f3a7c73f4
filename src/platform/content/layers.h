#pragma once
// The physics layers as content names them (content/layers.yaml): a name for each layer in use, and which pairs meet.
//
//     names: {0: Default, 4: Water, 9: Map, 31: NoCollide}
//     meetsOnly: {31: [Map, Water]}   # layer 31 meets these and nothing else
//     ignores: [[Water, Water]]       # every other pair meets unless listed here
//
// Layers are given by number or by name. Loading fills the layer collision matrix.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/content_errors.h"
#include "platform/core/value.h"
#include "platform/physics/material.h"

namespace ka {

constexpr int kLayerCount = 32;

class LayerTable {
public:
    const std::string& name(int layer) const;
    std::optional<int> find(std::string_view name) const;
    /// A layer authored as a number from 0 to 31 or as a layer's name; nothing (and a reason) otherwise.
    std::optional<int> read(const Value& v, std::string* error) const;
    void setName(int layer, std::string name) { names_.at(size_t(layer)) = std::move(name); }
    void clear() { names_ = {}; }

private:
    std::array<std::string, kLayerCount> names_;
};

/// The names loaded last; object descriptions read their layers through it.
LayerTable& layerTable();

/// Reads layers.yaml into `table` and `matrix`; false when it held a mistake.
bool loadLayers(const std::filesystem::path& file, const std::string& shownName, LayerTable& table, LayerMatrix& matrix,
                ContentErrors& errors);

}  // namespace ka
