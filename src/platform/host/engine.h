#pragma once
// The engine of one running game: content, the scene and its physics, and, when there is a screen, the window and the
// renderer. The game's main and the driver both run it; the driver steps it under a virtual clock.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/host/events.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace ka {

class Window;
class Renderer;
class TouchFeed;
class InterfaceHost;

struct EngineOptions {
    bool window = true;   // a real window; otherwise an offscreen surface when drawing is wanted
    bool drawing = true;  // without it the game runs the same, with nothing drawn
    bool hiddenWindow = false;
    int width = 1280, height = 720;
    uint64_t seed = 0;             // 0: from the clock
    std::optional<DateTime> date;  // the platform's date; the local date when absent
    std::string dataFolder;        // empty: the per-user folder
    std::string firstScene;        // empty: the content's start scene
    SoundOutput sound = SoundOutput::Device;
};

struct FrameTimes {
    float totalMs = 0;   // all of the frame
    float solverMs = 0;  // inside the physics engine's step
    float drawMs = 0;    // drawing, to the end of glFinish
    int drawCalls = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    /// Loads content/ (components must be registered before); false, with the mistakes logged, on any mistake.
    bool loadContent();
    /// Loads a scene by name at once, at time scale 1; false when it does not exist or has mistakes.
    bool loadScene(const std::string& name);
    /// Asks for a scene to be loaded at the end of the current frame.
    void requestScene(const std::string& name) { requestedScene_ = name; }
    const std::string& sceneName() const { return sceneName_; }
    const std::string& startScene() const { return startScene_; }

    /// One frame of `realSeconds`; draws when asked and able.
    void frame(float realSeconds, bool draw);
    /// The game's own loop: events, frames at the display's pace, until quit. Returns the exit code.
    int run();
    void quit() { quitRequested_ = true; }

    Scene& scene() { return *scene_; }
    PhysicsWorld& physics() { return *physics_; }
    Window* window() { return window_.get(); }
    Renderer* renderer() { return renderer_.get(); }
    /// Where window events and the driver's fingers become touches.
    TouchFeed& touchFeed() { return *touchFeed_; }
    AudioSystem& audio() { return *audio_; }
    const FrameTimes& lastFrame() const { return last_; }
    glm::ivec2 screenSize() const;
    void setScreenSize(glm::ivec2 size);

    /// Draws the current scene now (screenshots).
    void drawNow();

    /// Hooks the game adds: called once a frame before the scene's frame (input is fed here), and for each event.
    std::function<void(Engine&)> beforeFrame;
    std::function<void(const HostEvent&)> onEvent;

private:
    EngineOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TouchFeed> touchFeed_;
    std::unique_ptr<InterfaceHost> interface_;
    double realTime_ = 0;  // seconds of real time the frames have covered
    std::unique_ptr<AudioSystem> audio_;
    std::string sceneName_, startScene_, requestedScene_;
    FrameTimes last_;
    glm::ivec2 screen_{1280, 720};
    bool quitRequested_ = false;
    bool soundsBaking_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace ka
