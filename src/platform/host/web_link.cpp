/*
 * Accepts http and https addresses and passes them to a replaceable opener. openWebAddress logs
 * and refuses anything that isWebAddress turns down before the opener is reached.
 */
#include "platform/host/web_link.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace ka {

namespace {
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b));
           });
}
}  // namespace

bool isWebAddress(std::string_view url) {
    size_t scheme = 0;
    if (startsWithNoCase(url, "https://"))
        scheme = 8;
    else if (startsWithNoCase(url, "http://"))
        scheme = 7;
    else
        return false;
    if (url.size() == scheme) return false;
    // Through the cast, bytes from 0x80 up compare as large values, so UTF-8 text is not taken for
    // control characters.
    return std::none_of(url.begin(), url.end(), [](char c) { return uint8_t(c) <= ' ' || c == 0x7f; });
}

std::function<bool(const std::string&)>& webOpener() {
    static std::function<bool(const std::string&)> opener = [](const std::string& url) {
        return SDL_OpenURL(url.c_str()) == 0;
    };
    return opener;
}

bool openWebAddress(std::string_view url) {
    if (!isWebAddress(url)) {
        logWarning("Refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    // The opener can be replaced by an empty function, and calling that would throw, so it is
    // tested first.
    return webOpener() && webOpener()(std::string(url));
}

}  // namespace ka
