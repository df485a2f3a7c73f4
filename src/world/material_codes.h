#pragma once
// Material codes and sound letters. A physics material's name starts with two characters that the game reads: the
// first is the material code (mass, bullets, blades, bodies and sticking depend on it), the second the sound letter
// ('A' picks sound pack 0, 'B' pack 1, and so on). The rest of the name is for people.
#include <memory>
#include <string>

#include "platform/physics/material.h"

namespace ka {

enum class MaterialCode : char {
    None = '\0',  // no physics material, or a name too short to carry a code
    Cloth = '1',
    Dishes = '2',
    Flesh = '3',
    Fruit = '4',
    Glass = '5',
    StopsBullets = '6',
    ClothToo = '7',
    Metal = '8',
    Paper = '9',
    Rubber = 'A',
    WeaponWood = 'C',
    Wood = 'D',
    Concrete = 'F',
};

/// The first character of the material's name as a code; None without a material.
inline MaterialCode materialCode(const PhysicsMaterial* material) {
    if (!material || material->name.empty()) return MaterialCode::None;
    return MaterialCode(material->name[0]);
}
inline MaterialCode materialCode(const std::shared_ptr<PhysicsMaterial>& material) {
    return materialCode(material.get());
}

/// The second character of the material's name; '\0' when there is none.
inline char soundLetter(const PhysicsMaterial* material) {
    if (!material || material->name.size() < 2) return '\0';
    return material->name[1];
}

/// The sound pack a sound letter selects: 'A' is pack 0.
inline int soundPackOf(char letter) { return letter - 'A'; }

}  // namespace ka
