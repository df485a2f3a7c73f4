// Start-up time: the program is started afresh each time, and timed from the start to its first drawn frame. The game
// (content, the start scene, one frame) is set against a bare window with a GL context and one cleared frame.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>

#include "bench/bench.h"
#include "game/register.h"
#include "platform/host/engine.h"

// Times whole processes: the parent spawns its own executable again with a mode, and the child
// does that mode's work and exits. The exit code is the only thing the child reports, while the
// parent's clock covers everything from the spawn to the child's end. The two modes take turns,
// and their medians form the ratio.
extern char** environ;

namespace ka {

int startupChild(const std::string& mode) {
    // The hint must come before SDL_Init, which chooses the video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (mode == "bare") {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!w) return 1;
        SDL_GLContext gl = SDL_GL_CreateContext(w);
        if (!gl) return 1;
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Waits until the clear has been carried out, so that its cost falls within the child's
        // life.
        glFinish();
        SDL_GL_SwapWindow(w);
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(w);
        SDL_Quit();
        return 0;
    }
    // main hands over to this function before its own registration, so the child registers the
    // components itself.
    registerAllComponents(componentTypes());
    EngineOptions o;
    o.window = false;
    o.sound = SoundOutput::None;
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char folder[] = "/tmp/knockabout-startup-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    o.dataFolder = folder;
    Engine engine(o);
    if (!engine.loadContent() || !engine.loadScene(engine.startScene())) return 1;
    engine.frame(1.0f / 60, true);
    return 0;
}

namespace {

double runChild(const char* mode) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    // readlink adds no terminator; the byte held back above leaves room for it.
    self[n] = 0;
    char flag[] = "--startup-child";
    std::string m = mode;
    char* args[] = {self, flag, m.data(), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // A child that failed or was killed by a signal counts as -1, never as a time.
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Failures sort first: {-1, -1, 80, 82, 90} still gives 80, but a third -1 makes the median
    // -1.
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

std::vector<Result> benchStartup() {
    std::vector<double> bare, game;
    for (int i = 0; i < 5; ++i) {
        bare.push_back(runChild("bare"));
        game.push_back(runChild("game"));
    }
    const double b = median(bare), g = median(game);
    std::printf("startup: bare window %.1f ms, the game to its first frame %.1f ms (medians of 5)\n", b, g);
    // A failed median on either side reports 99, which is beyond the limit of 5.
    return {{"startup.gameOverBareWindow", (b > 0 && g > 0) ? g / b : 99, 5.0,
             "start to the first frame of the start scene, over a bare SDL window with a GL context"}};
}

}  // namespace ka
