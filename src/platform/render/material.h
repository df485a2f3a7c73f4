#pragma once
// A material: the shader a sprite is drawn with and its named parameters. Objects own instances of a shared material
// (copy it with instance()), so that one object's char or glow does not change another's. The renderer sends the
// parameters per vertex, so objects with different values still share a draw call.
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace ka {

/// Parameter names the renderer sends with every sprite (see MaterialParameters).
namespace material_key {
constexpr const char* burn = "_BurnScale";      // char, 0..1
constexpr const char* freeze = "_FreezeScale";  // frost, 0..1
constexpr const char* glow = "_Intensivity";    // glow, 0 and up
constexpr const char* seed = "_RandomSeed";     // 0..1
constexpr const char* meltMap = "_MeltMap";     // texture: the mask, laid over the sprite's picture
constexpr const char* color = "_Color";         // colour: multiplies the tint of everything drawn with the material
}  // namespace material_key

class Material {
public:
    static constexpr const char* assetKind = "material";
    std::string name;
    std::string shader = "sprite";  // the program the renderer draws it with
    /// The four floats sent with every vertex, in order; a program of its own may read others than the object's.
    std::array<std::string, 4> vertexFloats{material_key::burn, material_key::freeze, material_key::glow,
                                            material_key::seed};

    std::shared_ptr<Material> instance() const { return std::make_shared<Material>(*this); }

    void setFloat(const std::string& key, float v) { floats_[key] = v; }
    float getFloat(const std::string& key, float fallback = 0) const {
        auto it = floats_.find(key);
        return it == floats_.end() ? fallback : it->second;
    }
    bool hasFloat(const std::string& key) const { return floats_.count(key) > 0; }
    void setTexture(const std::string& key, std::shared_ptr<Texture> t) { textures_[key] = std::move(t); }
    std::shared_ptr<Texture> getTexture(const std::string& key) const {
        auto it = textures_.find(key);
        return it == textures_.end() ? nullptr : it->second;
    }
    const std::map<std::string, float>& floats() const { return floats_; }
    void setVector(const std::string& key, glm::vec4 v) { vectors_[key] = v; }
    glm::vec4 getVector(const std::string& key, glm::vec4 fallback = glm::vec4(0)) const {
        auto it = vectors_.find(key);
        return it == vectors_.end() ? fallback : it->second;
    }
    /// What a vertex float names: a float parameter, or one component of a vector ("_Offset.y").
    float vertexFloat(const std::string& name) const {
        if (name.size() > 2 && name[name.size() - 2] == '.') {
            const char c = name.back();
            const int i = c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : c == 'w' ? 3 : -1;
            if (i >= 0) return getVector(name.substr(0, name.size() - 2))[i];
        }
        return getFloat(name);
    }
    void setColor(const std::string& key, glm::vec4 c) { colors_[key] = c; }
    glm::vec4 getColor(const std::string& key, glm::vec4 fallback = glm::vec4(1)) const {
        auto it = colors_.find(key);
        return it == colors_.end() ? fallback : it->second;
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, glm::vec4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace ka
