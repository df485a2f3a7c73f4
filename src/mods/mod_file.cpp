/*
 * Turns mods into JSON text and back, stores them in the mods folder and checks their values.
 * Reading goes from path to bytes to parseModText, which settles only the shape of the data;
 * ranges are judged apart from it by checkModValues, parseColliderData and decodeModPicture. The
 * rest are helpers for what a mod holds: a glow mask packed into rectangle codes and unpacked
 * again, a unique id made from name and time, and a reversible XOR scrambler working on UTF-16
 * units. Failures come back as an empty result or false, with the reason in an optional string.
 */
#include "mods/mod_file.h"

#include <cmath>
#include <ctime>

#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace ka {

void ColliderData::describe(Describe<ColliderData>& d) {
    d.field("colliderIndex", &ColliderData::colliderIndex);
    d.field("materialIndex", &ColliderData::materialIndex);
    d.field("position", &ColliderData::position);
    d.field("size", &ColliderData::size);
    d.field("points", &ColliderData::points);
}

void ModBreakable::describe(Describe<ModBreakable>& d) {
    d.field("breakForce", &ModBreakable::breakForce);
    d.field("health", &ModBreakable::health);
    d.field("breakSounds", &ModBreakable::breakSounds);
    d.field("effect", &ModBreakable::effect);
    d.field("effectColor", &ModBreakable::effectColor);
}

void ModObject::describe(Describe<ModObject>& d) {
    // The breakable settings are not in this list: modFileText and parseModText handle them by
    // hand, so that a mod without them has no such key.
    d.field("convertVersion", &ModObject::convertVersion);
    d.field("uniqueId", &ModObject::uniqueId);
    d.field("type", &ModObject::type);
    d.field("category", &ModObject::category);
    d.field("customCategory", &ModObject::customCategory);
    d.field("isActivated", &ModObject::isActivated);
    d.field("icon", &ModObject::icon);
    d.field("iconWidth", &ModObject::iconWidth);
    d.field("iconHeight", &ModObject::iconHeight);
    d.field("mainTexture", &ModObject::mainTexture);
    d.field("pixelsPerUnit", &ModObject::pixelsPerUnit);
    d.field("mainTextureWidth", &ModObject::mainTextureWidth);
    d.field("mainTextureHeight", &ModObject::mainTextureHeight);
    d.field("collidersJson", &ModObject::collidersJson);
    d.field("glowMap", &ModObject::glowMap);
    d.field("grabPosition", &ModObject::grabPosition);
    d.field("canBeTaken", &ModObject::canBeTaken);
    d.field("canGlow", &ModObject::canGlow);
    d.field("canBurn", &ModObject::canBurn);
    d.field("canFloat", &ModObject::canFloat);
}

namespace {

constexpr const char* breakableKey = "breakable";

void say(std::string* why, std::string text) {
    // Callers may pass null when they do not want the reason.
    if (why) *why = std::move(text);
}

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// The limit itself is still allowed; NaN and infinity are not.
bool sane(glm::vec2 v) { return finite(v) && std::fabs(v.x) <= maxModCoordinate && std::fabs(v.y) <= maxModCoordinate; }

// Rectangle-code digits: '0' + d below 10, 'A' + d - 10 from there on ('G' is 16, 'w' is 64).
char digitChar(int d) { return char(d < 10 ? '0' + d : 'A' + d - 10); }
// Characters below '0' come out negative. Bytes from 0x80 up come out negative or above 64,
// depending on whether char is signed, and hexPairToInt refuses both.
int charDigit(char c) { return int(static_cast<unsigned char>(c)) <= 64 ? int(c) - 48 : int(c) - 55; }

}  // namespace

// ---- the file ------------------------------------------------------------------------------------------------------

std::string modFileText(const ModObject& mod) {
    Value v = FieldTraits<ModObject>::write(mod, WriteStyle::Stored);
    // The key is written only when the mod has breakable settings, so its presence is what says
    // that it has them.
    if (mod.breakable) v.set(breakableKey, FieldTraits<ModBreakable>::write(*mod.breakable, WriteStyle::Stored));
    return toJson(v, true);
}

std::optional<ModObject> parseModText(std::string_view text, std::string* why) {
    Value v;
    std::string error;
    if (!parseJson(text, v, &error)) {
        say(why, "not JSON: " + error);
        return std::nullopt;
    }
    if (!v.isObject()) {
        say(why, "not a JSON object");
        return std::nullopt;
    }
    ModObject mod;
    FieldContext ctx;
    if (!FieldTraits<ModObject>::read(mod, v, ctx)) {
        say(why, ctx.errors().empty() ? "a field does not read" : ctx.fieldPath + ": " + ctx.errors().front());
        return std::nullopt;
    }
    // A null counts the same as a missing key. Anything else that does not read as settings
    // rejects the whole mod, not just this part.
    if (const Value* b = v.find(breakableKey); b && !b->isNull()) {
        ModBreakable breakable;
        FieldContext bctx;
        if (!b->isObject() || !FieldTraits<ModBreakable>::read(breakable, *b, bctx)) {
            say(why, "the breakable settings do not read");
            return std::nullopt;
        }
        mod.breakable = std::move(breakable);
    }
    return mod;
}

std::optional<std::filesystem::path> modsFolder() {
    // A path to a file inside the folder is built first, and parent_path() drops the file name "x"
    // again; no such file is opened here.
    auto path = dataPath(std::string("/") + modsFolderName + "/x" + modExtension);
    if (!path) return std::nullopt;
    return path->parent_path();
}

// Cuts at the first dot, not the last: "a.b.c" gives "a". Without a dot find() returns npos and
// the whole name is kept.
std::string modName(std::string_view fileName) { return std::string(fileName.substr(0, fileName.find('.'))); }

std::optional<ModObject> readModFile(std::string_view fileName, std::string* why) {
    std::string error;
    const auto path = dataPath(modsFolderName, fileName, &error);
    if (!path) {
        say(why, error);
        return std::nullopt;
    }
    // The size limit is passed to the read itself, so that an oversized file is refused before it
    // reaches the parser.
    const auto text = readFile(*path, maxModFileBytes, &error);
    if (!text) {
        say(why, error.empty() ? "the file cannot be read" : error);
        return std::nullopt;
    }
    return parseModText(*text, why);
}

bool writeModFile(std::string_view fileName, const ModObject& mod, std::string* why) {
    std::string error;
    const auto path = dataPath(modsFolderName, fileName, &error);
    const std::string text = modFileText(mod);
    // The order matters: the path is tested before parent_path() is taken from it, and the folder
    // has to exist before the file is written into it.
    if (!path || !createFolder(path->parent_path(), &error) || !writeFileAtomic(*path, text, &error)) {
        say(why, error);
        return false;
    }
    // The limit is raised by the text's own length, so that a long text is not cut off or refused
    // in this comparison. On a mismatch the written file stays where it is.
    const auto back = readFile(*path, maxModFileBytes + text.size(), &error);
    if (!back || *back != text) {
        say(why, "the file does not read back as written");
        return false;
    }
    return true;
}

std::vector<std::string> modFileList(bool mustBeActivated, const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::filesystem::path where = folder;
    // An empty folder argument means the mods folder; if that has no valid path, the list is
    // empty.
    if (where.empty()) {
        const auto mods = modsFolder();
        if (!mods) return names;
        where = *mods;
    }
    for (const auto& file : listFiles(where)) {
        if (file.extension() != modExtension) continue;  // exactly that extension, as players' own files are named
        const auto text = readFile(file, maxModFileBytes);
        if (!text) continue;  // one unreadable file leaves the others listed
        // Each file is read and parsed in full, even when activation does not matter, so a name in
        // the list belongs to a file that parsed at that moment.
        const auto mod = parseModText(*text);
        if (mod && (mod->isActivated || !mustBeActivated)) names.push_back(file.filename().string());
    }
    return names;
}

// ---- checks --------------------------------------------------------------------------------------------------------

std::optional<Image> decodeModPicture(const std::vector<uint8_t>& png, int width, int height, std::string* why) {
    // Checked before decoding, so that the stated size handed to the decoder is already within
    // limits.
    if (width < 1 || height < 1 || width > maxModPictureSide || height > maxModPictureSide) {
        say(why, "the stated size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range");
        return std::nullopt;
    }
    auto image = decodePng(png, width, height, why);
    // Checked again on the result: callers may then index the pixels by the stated width and
    // height.
    if (image && (image->width != width || image->height != height)) {
        say(why, "the picture is not of its stated size");
        return std::nullopt;
    }
    return image;
}

std::optional<ColliderData> parseColliderData(std::string_view json, size_t materialCount, std::string* why) {
    Value v;
    std::string error;
    if (!parseJson(json, v, &error) || !v.isObject()) {
        say(why, "a collider is not a JSON object");
        return std::nullopt;
    }
    ColliderData c;
    FieldContext ctx;
    if (!FieldTraits<ColliderData>::read(c, v, ctx)) {
        say(why, "a collider's fields do not read");
        return std::nullopt;
    }
    // The negative test has to come first, as the cast to size_t would turn -1 into a huge number.
    // With an empty material list each collider is refused.
    if (c.materialIndex < 0 || size_t(c.materialIndex) >= materialCount) {
        say(why, "material " + std::to_string(c.materialIndex) + " is not in the list");
        return std::nullopt;
    }
    if (!sane(c.position) || !sane(c.size) || c.size.x < 0 || c.size.y < 0) {
        say(why, "a collider's position or size is out of range");
        return std::nullopt;
    }
    // Index 3 is the polygon, the one kind whose points are looked at here; for other kinds they
    // pass unchecked.
    if (c.colliderIndex == 3) {
        if (c.points.size() < 3 || c.points.size() > maxModPolygonPoints) {
            say(why, "a polygon has " + std::to_string(c.points.size()) + " points");
            return std::nullopt;
        }
        for (const glm::vec2& p : c.points)
            if (!sane(p)) {
                say(why, "a polygon point is out of range");
                return std::nullopt;
            }
    }
    return c;
}

bool checkModValues(const ModObject& mod, std::string* why) {
    // NaN <= 0 is false, so the finite test is needed beside the comparison.
    if (!std::isfinite(mod.pixelsPerUnit) || mod.pixelsPerUnit <= 0) {
        say(why, "pixels per unit must be above 0");
        return false;
    }
    const glm::vec3 g = mod.grabPosition;
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z) || std::fabs(g.x) > maxModCoordinate ||
        std::fabs(g.y) > maxModCoordinate || std::fabs(g.z) > maxModCoordinate) {
        say(why, "the hold point is out of range");
        return false;
    }
    if (mod.glowMap.size() > maxModGlowCodes || mod.collidersJson.size() > maxModColliders) {
        say(why, "too many glow codes or colliders");
        return false;
    }
    for (const std::string& code : mod.glowMap) {
        // The length is settled first because substr() throws when its start lies beyond the end.
        // The loop then tests the four pairs at 0, 2, 4 and 6, and stops at the first bad one.
        bool valid = code.size() == 8;
        for (size_t i = 0; valid && i < 8; i += 2) valid = hexPairToInt(std::string_view(code).substr(i, 2)) >= 0;
        if (!valid) {
            say(why, "the glow code \"" + code.substr(0, 16) + "\" is not 8 digits");
            return false;
        }
    }
    if (mod.breakable) {
        const ModBreakable& b = *mod.breakable;
        // Written as !(x >= 0) so that NaN fails as well; infinity passes that test and is caught
        // by isfinite.
        if (!(b.breakForce >= 0) || !(b.health >= 0) || !std::isfinite(b.breakForce) || !std::isfinite(b.health)) {
            say(why, "the breakable settings are out of range");
            return false;
        }
    }
    return true;
}

// ---- the glow mask's rectangle code --------------------------------------------------------------------------------

std::string intToHexPair(int n) { return {digitChar(n / 16), digitChar(n % 16)}; }

// Inverse of intToHexPair, with -1 for anything that is no pair. The high digit may go up to 64,
// beyond ordinary hexadecimal: 300 is 18 * 16 + 12, written "IC", and 1024 is "w0". Characters
// after the second are ignored.
int hexPairToInt(std::string_view hex) {
    if (hex.size() < 2) return -1;
    const int high = charDigit(hex[0]), low = charDigit(hex[1]);
    if (high < 0 || high > 64 || low < 0 || low > 15) return -1;
    return high * 16 + low;
}

// Covers the lit pixels with rectangles and returns one 8-digit code for each: left, bottom,
// right, top. Right is the last column inside, but top is the first row outside. Lit pixels in
// columns 1 and 2 of rows 0 and 1 give the single code "01000202".
std::vector<std::string> mapToArray(const Image* mask, bool canGlow) {
    std::vector<std::string> codes;
    if (!mask || !canGlow || mask->empty()) return codes;
    const auto started = std::chrono::steady_clock::now();
    const int width = mask->width, height = mask->height;
    // A working copy with one byte per pixel, since the scan clears what it has covered and the
    // mask must stay as it is. An alpha of 1 already counts as lit.
    std::vector<uint8_t> set(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) set[size_t(y) * size_t(width) + size_t(x)] = mask->at(x, y).a >= 1;
    const auto on = [&](int x, int y) -> uint8_t& { return set[size_t(y) * size_t(width) + size_t(x)]; };

    // The scan grows a run along its first row, then extends it upward row by row while each row above holds exactly
    // that run. When a rectangle is done the scan resumes at the rectangle's first row: every row below it was empty
    // when the run started there, and a rectangle only clears pixels, so nothing below can start a run again. Within a
    // row the scan starts at `from[y]`, before which a row holds nothing but perhaps its column 0 (kept as 0 then).
    std::vector<int> from(size_t(height), 0);
    int startX = 0, startY = 0, extra = 0;
    bool growing = false, extending = false;
    const auto emit = [&](int y1) {
        codes.push_back(intToHexPair(startX) + intToHexPair(startY) + intToHexPair(startX + extra) + intToHexPair(y1));
    };
    int y = 0;
    while (true) {
        if (y >= height) {
            if (!growing && !extending) break;
            // The rectangle reached the last row, so its top is the height itself. The scan then
            // goes back to its first row for whatever is left there.
            emit(height);
            y = startY;
            startX = startY = extra = 0;
            growing = extending = false;
            continue;
        }
        const bool idle = !growing && !extending;
        int x = idle ? from[size_t(y)] : startX;
        bool restart = false;
        // While extending, only the columns of the run are visited; its neighbours are looked at
        // through the two tests below.
        for (; x < width && (!extending || x <= startX + extra); ++x) {
            // The two neighbour tests make a row count only if its run ends exactly where the
            // rectangle does: a lit pixel just left of the first column or just right of the last
            // one stops the extension.
            const bool fits = on(x, y) && !(x == startX && x > 0 && on(x - 1, y)) &&
                              !(x == startX + extra && x < width - 1 && on(x + 1, y));
            if (fits) {
                if (!growing && !extending) {
                    growing = true;
                    startX = x;
                    startY = y;
                    extra = 0;
                    // From column 2 on, both columns 0 and 1 are known to be dark. A run starting
                    // at column 1 can have a lit column 0 beside it, so that row must be scanned
                    // from 0 again.
                    from[size_t(y)] = x >= 2 ? x : 0;
                } else if (growing) {
                    ++extra;
                }
                on(x, y) = 0;
            } else if (growing) {
                break;
            } else if (extending) {
                // This row does not belong to the rectangle after all, so the pixels already
                // cleared in it are lit again. For a run over columns 1 to 3 that fails at 3,
                // columns 1 and 2 are put back.
                for (int back = startX; back < x; ++back) on(back, y) = 1;
                emit(y);
                y = startY;
                startX = startY = extra = 0;
                extending = false;
                restart = true;
                break;
            }
        }
        if (restart) continue;
        if (growing) {  // a pixel that did not fit, or the right edge
            growing = false;
            extending = true;
        } else if (idle && !extending) {
            from[size_t(y)] = width;  // nothing in this row fits, so nothing is left in it
        }
        ++y;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    logInfo("Map convert time: " + formatDouble(seconds));
    return codes;
}

Image arrayToMap(const std::vector<std::string>& codes, int width, int height, const std::function<Rgba8()>& colour) {
    Image mask(std::max(width, 0), std::max(height, 0));
    for (const std::string& code : codes) {
        // Asked for once per code and before the code is examined, so a code that is skipped below
        // still uses up a colour.
        const Rgba8 c = colour ? colour() : Rgba8{255, 255, 255, 255};
        if (code.size() < 8) continue;
        const std::string_view s(code);
        const int x0 = hexPairToInt(s.substr(0, 2)), y0 = hexPairToInt(s.substr(2, 2));
        const int x1 = hexPairToInt(s.substr(4, 2)), y1 = hexPairToInt(s.substr(6, 2));
        if (x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0 || x1 < x0) continue;
        // Clips to the picture while keeping the meaning of the codes: right is inclusive, top is
        // not. "01000202" paints columns 1 and 2 of rows 0 and 1, and a top at or below the bottom
        // paints nothing.
        const int right = std::min(x1, mask.width - 1), top = std::min(y1, mask.height);
        for (int y = y0; y < top; ++y)
            for (int x = x0; x <= right; ++x) mask.at(x, y) = c;
    }
    return mask;
}

// ---- id and scrambler ----------------------------------------------------------------------------------------------

std::string newUniqueId(std::string_view fileName, std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // The POSIX variant fills the caller's own struct, so no shared buffer is involved. The id
    // therefore uses local time.
    localtime_r(&t, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::string id(fileName);
    // Parts are joined without separators or leading zeros: 9 h, 5 min, 2 s and 45 ms add "95245".
    // The id is meant to be compared as a whole, as it cannot be split back into its parts.
    for (const long long part : {(long long)tm.tm_year + 1900, (long long)tm.tm_mon + 1, (long long)tm.tm_mday,
                                 (long long)tm.tm_hour, (long long)tm.tm_min, (long long)tm.tm_sec, (long long)ms})
        id += std::to_string(part);
    return id;
}

std::string uniqueIdFor(std::string_view fileName, std::chrono::system_clock::time_point now) {
    // The name comes without extension here. An id already in the file is kept, so saving a mod
    // again does not change it; a file that is missing or does not parse leads to a new id.
    const auto existing = readModFile(std::string(fileName) + modExtension);
    if (existing && !existing->uniqueId.empty()) return existing->uniqueId;
    return newUniqueId(fileName, now);
}

std::u16string EncryptJson(std::u16string_view json) {
    std::u16string out(json);
    // Each unit is XORed with its original right neighbour, read from the input and not from the
    // output. The last one stays plain, which gives DecryptJson its starting point: 0x41 0x42
    // becomes 0x03 0x42.
    for (size_t i = 0; i + 1 < json.size(); ++i) out[i] = char16_t(json[i] ^ json[i + 1]);
    return out;
}

std::u16string DecryptJson(std::u16string_view securedJson) {
    std::u16string out(securedJson);
    // Runs from the end, because each unit needs its neighbour already restored: 0x03 ^ 0x42 gives
    // 0x41 back. The size test keeps size() - 1 from wrapping around on empty text.
    for (size_t i = out.size() >= 2 ? out.size() - 1 : 0; i-- > 0;) out[i] = char16_t(securedJson[i] ^ out[i + 1]);
    return out;
}

std::u16string utf8ToUnits(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 110xxxxx starts two bytes, 1110xxxx three and 11110xxx
        // four. A continuation byte in this place gets 0 and is treated as invalid.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = length == 1 ? b : length == 2 ? (b & 0x1f) : length == 3 ? (b & 0x0f) : (b & 0x07);
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3f);
        }
        if (!valid || cp > 0x10ffff) {
            // One replacement character for one bad byte, and decoding goes on at the next byte. A
            // three-byte character cut after two bytes therefore gives two of them.
            out.push_back(u'\xfffd');
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Beyond 16 bits a character becomes a pair: 0x1F600 less 0x10000 is 0xF600, which
            // splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xd800 + (cp >> 10)));
            out.push_back(char16_t(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(char16_t(cp));  // a lone half of a pair, written as three bytes, comes back as itself
        }
        i += size_t(length);
    }
    return out;
}

std::string unitsToUtf8(std::u16string_view units) {
    std::string out;
    const auto put = [&out](uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xc0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xe0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(char(0xf0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        }
    };
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t u = units[i];
        // Only a high half directly followed by a low half is joined. Scrambling can produce lone
        // halves, which put() writes as three bytes like other units of that size; replacing them
        // would make the text impossible to restore.
        if (u >= 0xd800 && u < 0xdc00 && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000) {
            put(0x10000 + ((u - 0xd800) << 10) + (uint32_t(units[i + 1]) - 0xdc00));
            ++i;
        } else {
            put(u);
        }
    }
    return out;
}

// The scrambling works on UTF-16 units, not on bytes, hence the conversion on both sides. Text
// that is not valid UTF-8 does not survive the round trip, as its bad bytes are replaced on the
// way in.
std::string EncryptJson(std::string_view json) { return unitsToUtf8(EncryptJson(utf8ToUnits(json))); }
std::string DecryptJson(std::string_view securedJson) { return unitsToUtf8(DecryptJson(utf8ToUnits(securedJson))); }

}  // namespace ka
