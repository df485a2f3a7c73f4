/*
 * Both readers load a whole file unchanged, in binary mode, and report failure as an empty
 * optional, so an empty file still yields a value.
 */
#include "platform/content/read_file.h"

#include <fstream>
#include <sstream>

namespace ka {

std::optional<std::vector<uint8_t>> readBinaryFile(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    // A file that shrank after it was measured fails here.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return std::nullopt;
    return bytes;
}

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ka
