/*
 * Turns collected mistakes into lines of text, leaving out the line number, object or field when
 * it is not set, and shortens file paths for those lines.
 */
#include "platform/content/content_errors.h"

namespace ka {

std::string ContentError::text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!object.empty()) out += object + (field.empty() ? ": " : " > ");
    if (!field.empty()) out += field + ": ";
    return out + message;
}

std::string ContentErrors::text() const {
    std::string out;
    for (const auto& e : errors_) out += e.text() + "\n";
    return out;
}

std::string contentFileName(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Works on the path text alone, without touching the disk. A file outside the folder gives an
    // empty or ".." result and keeps its full path.
    const std::filesystem::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") return file.generic_string();
    std::filesystem::path name = folder.filename();
    if (name.empty()) name = folder.parent_path().filename();  // a folder given with a trailing separator
    return (name / inside).generic_string();
}

}  // namespace ka
