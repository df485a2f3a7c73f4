#include "platform/host/driver_pin.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace ka {

void pinGraphicsDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The vendor libraries that glvnd loads for EGL and GLX, and the software rasteriser they load in turn.
    static const char* const libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "swrast_dri.so"};
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    for (const char* name : libraries) dlopen(name, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace ka
