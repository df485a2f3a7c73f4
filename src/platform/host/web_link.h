#pragma once
// Opening a web address in the system's browser.
#include <functional>
#include <string>
#include <string_view>

namespace ka {

/// Whether an address is one the game may open: it starts with "http://" or "https://" (any case) and has something
/// after the scheme, with no spaces or control characters.
bool isWebAddress(std::string_view url);
/// Opens a web address in the system's browser, never through a shell; false when it is refused or fails.
bool openWebAddress(std::string_view url);
/// What opens an accepted address; the system's browser by default (tests put their own).
std::function<bool(const std::string&)>& webOpener();

}  // namespace ka
