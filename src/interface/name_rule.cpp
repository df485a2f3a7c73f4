/*
 * Filters a typed name byte by byte, so a multi-byte UTF-8 character is dropped whole, then
 * applies fallback and length limit.
 */
#include "interface/name_rule.h"

namespace ka {

std::string nameRule(std::string_view typed, std::string_view fallback) {
    std::string kept;
    for (const char c : typed)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') kept += c;
    // The fallback is taken as given, apart from the cut below.
    if (kept.empty()) kept = fallback;
    if (kept.size() > maxNameLength) kept.resize(maxNameLength);
    return kept;
}

}  // namespace ka
