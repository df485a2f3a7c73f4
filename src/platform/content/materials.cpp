/*
 * Loads physics materials from a YAML list into the shared asset library. loadMaterials refills
 * the library entry by entry and readNumber checks each figure; a mistake is recorded and loading
 * goes on, so a false result can still leave new materials behind.
 */
#include "platform/content/materials.h"

#include <cmath>
#include <set>

#include "platform/content/assets.h"
#include "platform/content/yaml_document.h"
#include "platform/physics/material.h"

namespace ka {

namespace {

constexpr float kMaxFriction = 100;  // projectiles' own override is the highest friction in use

bool readNumber(const Value& entry, const char* key, float low, float high, float& out, const std::string& file,
                const std::string& material, ContentErrors& errors) {
    const Value* v = entry.find(key);
    if (!v) return true;  // the default stands
    // Both ends of the range are allowed. NaN needs the isfinite test, since it compares false
    // against low and high alike.
    if (!v->isNumber() || !std::isfinite(v->asDouble()) || v->asDouble() < low || v->asDouble() > high) {
        errors.add(
            {file, v->line, material, key, "expected a number from " + formatFloat(low) + " to " + formatFloat(high)});
        return false;
    }
    out = v->asFloat();
    return true;
}

}  // namespace

bool loadMaterials(const std::filesystem::path& file, const std::string& shownName, ContentErrors& errors) {
    const size_t before = errors.size();
    auto doc = readYamlFile(file, shownName, errors);
    if (!doc) return false;
    if (!doc->isArray()) {
        errors.add(shownName, doc->line, "expected a list of materials");
        return false;
    }
    auto& library = assets<PhysicsMaterial>();
    // A file that can't be read or is no list has returned by now, so the materials loaded before
    // it stay.
    library.clear();
    std::set<std::string, std::less<>> seen;
    for (const auto& entry : doc->items()) {
        const Value* name = entry.find("name");
        if (!entry.isObject() || !name || !name->isString() || name->asString().empty()) {
            errors.add(shownName, entry.line, "expected a material with a name, friction and bounciness");
            continue;
        }
        const std::string& n = name->asString();
        checkKeys(entry, {"name", "friction", "bounciness"}, shownName, n, errors);
        // The first entry of a name wins; later ones are reported and skipped.
        if (!seen.insert(n).second) {
            errors.add({shownName, name->line, n, "name", "a material of this name is already listed"});
            continue;
        }
        auto material = std::make_shared<PhysicsMaterial>();
        // A refused number leaves the material's default in place, and the grown error list makes
        // the load return false. With bounciness 1.5 the material is still added.
        readNumber(entry, "friction", 0, kMaxFriction, material->friction, shownName, n, errors);
        readNumber(entry, "bounciness", 0, 1, material->bounciness, shownName, n, errors);
        library.add(n, std::move(material));
    }
    return errors.size() == before;
}

}  // namespace ka
