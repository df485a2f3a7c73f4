#pragma once
// The mod file: one object a player built in the builder, as one line of JSON in the mods folder of the data folder
// ("/Mods/" + name + ".zuvmod"). Players trade these files, so the keys, their order and their meaning never change,
// and everything read from one is checked before it is used: picture sizes before decoding, numbers, the glow codes
// and the colliders.
//
// Also here: the rectangle code the glow mask is stored in, the mod's unique id, the listing of the mods folder and
// the keyless character scrambler the menu's code check uses (no mod or save file is scrambled).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/image.h"
#include "platform/scene/describe.h"

namespace ka {

/// One collider of a mod; each is written on its own into an element of `ModObject::collidersJson`.
struct ColliderData {
    int colliderIndex = 0;          // 0 box, 1 circle, 2 capsule, 3 polygon
    int materialIndex = 0;          // position in the physics-material list
    glm::vec2 position{0};          // offset in the object's space
    glm::vec2 size{0};              // box and capsule: the size; circle: (radius, 0); polygon: (0, 0)
    std::vector<glm::vec2> points;  // a polygon's outline in the object's space; empty for the other shapes

    static void describe(Describe<ColliderData>& d);
};

/// What the builder's Breakable window set: the mod breaks into pieces like the catalogue's breakable things.
struct ModBreakable {
    float breakForce = 50;  // relative contact speed that breaks it
    float health = 50;
    std::vector<std::string> breakSounds;  // sound clip names
    std::string effect;                    // effect template's name; "" for none
    glm::vec4 effectColor{1};

    static void describe(Describe<ModBreakable>& d);
};

/// The whole mod file, its twenty keys in this order. `breakable` is written as one optional last key, only when the
/// builder added the behaviour; files without it read as before.
struct ModObject {
    std::string convertVersion;  // "1.1" when written; nobody checks it
    std::string uniqueId;
    std::string type;  // the catalogue page the mod joins
    std::string category;
    std::string customCategory;
    bool isActivated = false;
    std::vector<uint8_t> icon;  // PNG
    int iconWidth = 0;
    int iconHeight = 0;
    std::vector<uint8_t> mainTexture;  // PNG
    float pixelsPerUnit = 0;
    int mainTextureWidth = 0;
    int mainTextureHeight = 0;
    std::vector<std::string> collidersJson;  // one ColliderData's JSON text each
    std::vector<std::string> glowMap;        // rectangle codes
    glm::vec3 grabPosition{0};
    bool canBeTaken = false;
    bool canGlow = false;
    bool canBurn = false;
    bool canFloat = false;
    std::optional<ModBreakable> breakable;

    static void describe(Describe<ModObject>& d);  // the twenty keys; `breakable` is handled by the text functions
};

// ---- the file ------------------------------------------------------------------------------------------------------

inline constexpr const char* modsFolderName = "Mods";
inline constexpr const char* modExtension = ".zuvmod";
inline constexpr int maxModPictureSide = 1024;  // the rectangle code reaches 1024
inline constexpr size_t maxModFileBytes = size_t(48) << 20;
inline constexpr size_t maxModColliders = 256;
inline constexpr size_t maxModPolygonPoints = 1024;
inline constexpr size_t maxModGlowCodes = 1u << 21;
inline constexpr float maxModCoordinate = 10000;  // world units; anything further is not an object

/// The record as the file's text: one line of JSON.
std::string modFileText(const ModObject& mod);
/// Parses a mod file's text; nothing (with the reason in `why`) when it is not a JSON object of the record's shape.
std::optional<ModObject> parseModText(std::string_view text, std::string* why = nullptr);

/// The mods folder of the data folder, or nothing when there is no data folder.
std::optional<std::filesystem::path> modsFolder();
/// A mod's name: its file name up to the first ".".
std::string modName(std::string_view fileName);
/// Reads "/Mods/" + fileName (with its extension).
std::optional<ModObject> readModFile(std::string_view fileName, std::string* why = nullptr);
/// Replaces "/Mods/" + fileName atomically and reads it back; false (with the reason) when either fails, and then an
/// earlier file of that name is as it was.
bool writeModFile(std::string_view fileName, const ModObject& mod, std::string* why = nullptr);

/// The mod files (names with their extension) of a folder, in the platform's order: files of exactly the extension
/// ".zuvmod" that parse, and that are activated when `mustBeActivated`. A file that cannot be read is left out and the
/// listing goes on. `folder` empty means the mods folder.
std::vector<std::string> modFileList(bool mustBeActivated, const std::filesystem::path& folder = {});

// ---- checks on what a file holds -----------------------------------------------------------------------------------

/// Decodes a picture of the file at its stated size: the size is checked (1 to 1024 a side) before decoding and must
/// match the picture's own.
std::optional<Image> decodeModPicture(const std::vector<uint8_t>& png, int width, int height, std::string* why);
/// Parses and checks one element of `collidersJson` against a list of `materialCount` materials: finite and sane
/// numbers, a material inside the list, a polygon of 3 or more points. A shape index outside 0 to 3 is kept (such a
/// collider adds nothing).
std::optional<ColliderData> parseColliderData(std::string_view json, size_t materialCount, std::string* why);
/// Checks the numbers a loader applies straight away: pixels per unit above 0 and finite, a finite hold point, glow
/// codes of 8 characters of valid digits.
bool checkModValues(const ModObject& mod, std::string* why);

// ---- the glow mask's rectangle code --------------------------------------------------------------------------------

/// Two characters for 0 <= n <= 1024: n div 16 then n mod 16, digits '0'.. '9', then 'A' onward ('w' is 64).
std::string intToHexPair(int n);
/// The number of the first two characters; -1 when there are fewer or a digit is outside 0 to 64 (first) or 0 to 15.
int hexPairToInt(std::string_view hex);

/// Covers the set pixels (alpha at least 1) of a mask by rectangles, as codes of x0, y0, x1, y1: columns x0 to x1
/// included, rows y0 to y1 excluded. Empty without a mask or when `canGlow` is false.
std::vector<std::string> mapToArray(const Image* mask, bool canGlow);
/// Draws the codes into a clear mask of the given size, each rectangle in the colour `colour` gives (called once per
/// code, in order) and clipped to the mask; a code with x1 < x0, or that does not decode, draws nothing.
Image arrayToMap(const std::vector<std::string>& codes, int width, int height, const std::function<Rgba8()>& colour);

// ---- id and scrambler ----------------------------------------------------------------------------------------------

/// A new mod's id: its name and the local time's year, month, day, hour, minute, second and millisecond, in decimal
/// without leading zeros.
std::string newUniqueId(std::string_view fileName, std::chrono::system_clock::time_point now);
/// The id a save under `fileName` gets: the existing file's id when it has one, else a new one.
std::string uniqueIdFor(std::string_view fileName, std::chrono::system_clock::time_point now);

/// Unit i becomes unit i XOR unit i + 1; the last unit stays. Works on 16-bit units.
std::u16string EncryptJson(std::u16string_view json);
std::u16string DecryptJson(std::u16string_view securedJson);
/// The same over UTF-8 text, for callers holding text (the scrambled units are turned back into UTF-8, lone halves of
/// a pair as three bytes each, so that every result reads back).
std::string EncryptJson(std::string_view json);
std::string DecryptJson(std::string_view securedJson);
std::u16string utf8ToUnits(std::string_view text);
std::string unitsToUtf8(std::u16string_view units);

}  // namespace ka
