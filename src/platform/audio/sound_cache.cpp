#include "platform/audio/sound_cache.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"
#include "platform/storage/files.h"

namespace ka {

namespace {

// The file: a header of magic, layout, key, sample rate and take count; the length of each take; the samples of each
// take as 32-bit floats; a checksum of everything before it. All in the machine's own byte order (a file from another
// machine fails its checks and is baked again).
constexpr char magic[4] = {'K', 'A', 'S', 'B'};
constexpr uint32_t layout = 1;
constexpr size_t maxCacheBytes = size_t(128) << 20;  // more than the longest sound of the most takes

uint64_t mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// A checksum fast enough for megabytes of samples: eight bytes a step, each step a multiply and a rotation.
uint64_t checksum(const uint8_t* data, size_t size) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h = (h << 31) | (h >> 33);
    }
    h = mix(h, data + i, size - i);
    h ^= h >> 29;
    return h * 0xc4ceb9fe1a85ec53ull;
}

template <class T>
void put(std::vector<uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Reads values in order and notices reading past the end.
struct Reader {
    const uint8_t* data;
    size_t size, at = 0;

    template <class T>
    bool get(T& value) {
        if (size - at < sizeof(T)) return false;
        std::memcpy(&value, data + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
};

}  // namespace

uint64_t soundCacheKey(std::string_view recipeText) {
    uint64_t h = 0xcbf29ce484222325ull;
    const int32_t version = synthesiserVersion, rate = recipeSampleRate;
    h = mix(h, &version, sizeof version);
    h = mix(h, &rate, sizeof rate);
    return mix(h, recipeText.data(), recipeText.size());
}

std::filesystem::path soundCacheFile(const std::filesystem::path& folder, std::string_view soundName) {
    return folder / (std::string(soundName) + ".baked");
}

std::optional<ClipTakes> readCachedSound(const std::filesystem::path& file, uint64_t key, int sampleRate) {
    const std::optional<std::string> bytes = readFile(file, maxCacheBytes);
    if (!bytes || bytes->size() < sizeof(uint64_t)) return std::nullopt;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    const size_t body = bytes->size() - sizeof(uint64_t);
    uint64_t sum;
    std::memcpy(&sum, data + body, sizeof sum);
    if (sum != checksum(data, body)) return std::nullopt;
    Reader in{data, body};
    char m[4];
    uint32_t l = 0, rate = 0, count = 0;
    uint64_t k = 0;
    if (!in.get(m) || std::memcmp(m, magic, 4) != 0 || !in.get(l) || l != layout || !in.get(k) || k != key ||
        !in.get(rate) || rate != uint32_t(sampleRate) || !in.get(count) || count == 0 || count > 64)
        return std::nullopt;
    std::vector<uint32_t> lengths(count);
    size_t total = 0;
    for (uint32_t& n : lengths) {
        if (!in.get(n)) return std::nullopt;
        total += n;
    }
    if (total * sizeof(float) != body - in.at) return std::nullopt;
    ClipTakes takes(count);
    for (uint32_t t = 0; t < count; ++t) {
        takes[t].resize(lengths[t]);
        std::memcpy(takes[t].data(), data + in.at, lengths[t] * sizeof(float));
        in.at += lengths[t] * sizeof(float);
    }
    return takes;
}

bool writeCachedSound(const std::filesystem::path& file, uint64_t key, int sampleRate, const ClipTakes& takes) {
    std::vector<uint8_t> out;
    size_t total = 0;
    for (const auto& t : takes) total += t.size();
    out.reserve(32 + 4 * takes.size() + total * sizeof(float));
    out.insert(out.end(), magic, magic + 4);
    put(out, layout);
    put(out, key);
    put(out, uint32_t(sampleRate));
    put(out, uint32_t(takes.size()));
    for (const auto& t : takes) put(out, uint32_t(t.size()));
    for (const auto& t : takes) {
        const auto* p = reinterpret_cast<const uint8_t*>(t.data());
        out.insert(out.end(), p, p + t.size() * sizeof(float));
    }
    put(out, checksum(out.data(), out.size()));
    return createFolder(file.parent_path()) && writeFileAtomic(file, out);
}

}  // namespace ka
