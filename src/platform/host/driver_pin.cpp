#include "platform/host/driver_pin.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <string>
#endif

namespace ka {

#if defined(__linux__) && !defined(__ANDROID__)

namespace {

constexpr int pinned = RTLD_NOW | RTLD_NODELETE;

// Mesa looks for DRI drivers in LIBGL_DRIVERS_PATH, else in "dri" beside its own libraries.
std::string driverFolder(void* mesa) {
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
        std::string first(path);
        return first.substr(0, first.find(':'));
    }
    char origin[PATH_MAX] = {};
    if (!mesa || dlinfo(mesa, RTLD_DI_ORIGIN, origin) != 0) return {};
    return std::string(origin) + "/dri";
}

}  // namespace

void pinGraphicsDriver() {
    static bool done = false;
    if (done) return;
    done = true;
    // What was measured: without this, Mesa's software driver leaves 112 to 128 bytes behind when it is unloaded.
    // The vendor libraries behind glvnd's EGL and GLX come first, then the rasteriser they load in turn.
    void* egl = dlopen("libEGL_mesa.so.0", pinned);
    dlopen("libGLX_mesa.so.0", pinned);
    std::string folder = driverFolder(egl);
    if (!folder.empty()) dlopen((folder + "/swrast_dri.so").c_str(), pinned);
}

#else

void pinGraphicsDriver() {}

#endif

}  // namespace ka
