#pragma once
// Turning GL's error flag into exceptions at the few places where a failure is worth a message.
#include <stdexcept>
#include <string>

namespace ka {

struct GlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws GlError naming `where` and GL's error code if any call since the last check failed.
void checkGl(const std::string& where);

}  // namespace ka
