#include "support/gl_context.h"

#include <cstdlib>
#include <memory>

namespace ka::testing {

Window& glWindow() {
    static std::unique_ptr<Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a caller's choice, such as x11 under Xvfb, wins
        WindowOptions options;
        options.title = "tests";
        options.width = 256;
        options.height = 256;
        options.hidden = true;
        options.vsync = false;
        return std::make_unique<Window>(options);
    }();
    return *window;
}

}  // namespace ka::testing
