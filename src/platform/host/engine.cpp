/*
 * Builds the parts of a running game around one scene, loads content into it and steps it frame by
 * frame. The constructor opens the window first, because the renderer and the screen size depend
 * on it; without one the same frames run undrawn. Content is loaded next, then a scene, and run or
 * an outside caller drives frame. Each frame feeds input, steps the scene, presents the picture
 * and only then changes scene if one was requested. Teardown follows its own order, as the parts
 * refer to each other.
 */
#include "platform/host/engine.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "platform/audio/sound_assets.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/content/yaml_document.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/host/app_lifecycle.h"
#include "platform/host/asset_stages.h"
#include "platform/host/touch_feed.h"
#include "platform/host/typing.h"
#include "platform/host/window.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/ui/interface_host.h"
#include "platform/ui/ui_system.h"

namespace ka {

namespace {

// The engine constructed last; each one remembers its predecessor and puts it back when destroyed.
Engine* gEngine = nullptr;

DateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes
    // year 2024, month 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

using Millis = std::chrono::duration<float, std::milli>;

// The documents loading content and scenes reads, in the order it reads them.
std::vector<std::filesystem::path> contentDocuments(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files = {folder / "layers.yaml", folder / "physics" / "materials.yaml",
                                                folder / "render" / "materials.yaml"};
    for (const char* each : {"animation", "templates", "scenes"})
        for (auto& f : listFiles(folder / each, {".yaml"}, std::string_view(each) == "templates"))
            files.push_back(std::move(f));
    return files;
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = gEngine;
    gEngine = this;
    // Content is parsed in the background while the window and its drawing open, which take a while of their own.
    readYamlAhead(contentDocuments(contentFolder()));
    bakePicturesAhead(contentFolder());
    if (!options_.dataFolder.empty()) setDataFolder(options_.dataFolder);
    random().reseed(options_.seed ? options_.seed : uint64_t(std::time(nullptr)));

    if (options_.drawing) {
        // The hint has to be set before the window starts SDL's video, or it has no effect on the
        // driver chosen.
        if (!options_.window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // A failure to open leaves window_ null, which the code below takes as running without
        // drawing.
        try {
            WindowOptions w;
            w.width = options_.width;
            w.height = options_.height;
            w.hidden = options_.hiddenWindow || !options_.window;
            w.vsync = options_.window;
            window_ = std::make_unique<Window>(w);
        } catch (const std::exception& e) {
            logWarning(std::string("No graphics: ") + e.what() + "; the game runs without drawing");
        }
    }
    if (window_) window_->setLifecycleHandler(raiseAppLifecycle);
    // The drawable size may differ from the size asked for, so the window's own answer wins when
    // there is one.
    screen_ = window_ ? window_->drawableSize() : glm::ivec2(options_.width, options_.height);
    Camera::screenSize = screen_;

    scene_ = std::make_unique<Scene>();
    const std::optional<DateTime> date = options_.date;
    // The date is captured by value: a fixed date gives the same answer on every call, while the
    // local clock is read afresh each time.
    scene_->setDateSource([date] { return date ? *date : localNow(); });
    physics_ = std::make_unique<PhysicsWorld>(*scene_);
    if (window_) renderer_ = std::make_unique<Renderer>(*scene_);
    touchFeed_ = std::make_unique<TouchFeed>(touchInput());
    touchFeed_->scrollUnder = [this](glm::vec2 at, glm::vec2 notches) {
        UiSystem* ui = UiSystem::find(*scene_);
        return ui && ui->scroll(at, notches);
    };
    // The renderer is passed as a plain pointer, null without a window, so the interface must be
    // destroyed before it.
    interface_ = std::make_unique<InterfaceHost>(*scene_, renderer_.get(), touchInput(), [this] { return screen_; });
    AudioOptions audio;
    audio.output = options_.sound;
    audio_ = std::make_unique<AudioSystem>(*scene_, audio);
}

Engine::~Engine() {
    // Background work is stopped or dropped before anything is taken apart.
    stopSoundBakes();
    dropYamlReadAhead();
    dropPicturesAhead();
    interface_.reset();
    renderer_.reset();
    audio_.reset();
    // Cleared while the physics world still exists, so that objects can leave it as they go; the
    // scene itself outlives the physics world, which was built on a reference to it.
    scene_->clear();
    physics_.reset();
    scene_.reset();
    window_.reset();
    if (gEngine == this) gEngine = previous_;
}

Engine* Engine::current() { return gEngine; }

glm::ivec2 Engine::screenSize() const { return screen_; }

void Engine::setScreenSize(glm::ivec2 size) {
    // Each side is kept to at least one pixel, so a size of 0 by 720 becomes 1 by 720.
    screen_ = glm::max(size, glm::ivec2(1));
    Camera::screenSize = screen_;
}

bool Engine::loadContent() {
    addEngineAssetStages();
    setSoundCacheFolder(dataFolder().empty() ? std::filesystem::path() : dataFolder() / "Baked sounds");
    ContentErrors errors;
    // Qualified because the member function of the same name hides the free one.
    const bool ok = ka::loadContent(*scene_, errors);
    soundsBaking_ = false;  // the new sounds start baking after the next frame
    for (const auto& e : errors.list()) logError(e.text());
    // The scene a new game starts in.
    ContentErrors gameErrors;
    if (auto doc = readYamlFile(contentFolder() / "game.yaml", "content/game.yaml", gameErrors)) {
        if (const Value* s = doc->find("startScene")) startScene_ = s->asString();
    }
    // A scene named in the options overrides the one from the content.
    if (!options_.firstScene.empty()) startScene_ = options_.firstScene;
    return ok;
}

bool Engine::loadScene(const std::string& name) {
    ContentErrors errors;
    const bool ok = ka::loadScene(*scene_, name, errors);
    for (const auto& e : errors.list()) logError(e.text());
    // After a failed load the name of the previous scene stays.
    if (ok) sceneName_ = name;
    // A paused or slowed scene must not leave the next one frozen: every scene starts at full speed.
    scene_->setTimeScale(1);
    return ok;
}

void Engine::frame(float realSeconds, bool draw) {
    const auto t0 = std::chrono::steady_clock::now();
    Camera::screenSize = screen_;
    // Runs before the touch update, so input fed by this hook counts in the same frame.
    if (beforeFrame) beforeFrame(*this);
    realTime_ += realSeconds;
    touchFeed_->update(realTime_);
    touchInput().beginFrame(realTime_);
    if (renderer_) renderer_->setEnabled(draw);
    // The physics world keeps a running total, so the frame's share is the difference: 12.5 before
    // and 14.0 after give 1.5 ms.
    const double solverBefore = physics_->totalSolverMilliseconds();
    scene_->frame(realSeconds);
    last_.solverMs = float(physics_->totalSolverMilliseconds() - solverBefore);
    last_.drawMs = (renderer_ && draw) ? float(renderer_->lastMilliseconds()) : 0.0f;
    last_.drawCalls = (renderer_ && draw) ? renderer_->lastDrawCalls() : 0;
    if (window_ && draw && options_.window) window_->swap();
    if (!requestedScene_.empty()) {
        // The request is emptied before loading, so one made during the load is kept for the next
        // frame. Loading waits until here so that the scene is not replaced in the middle of its
        // own frame.
        const std::string next = std::exchange(requestedScene_, {});
        loadScene(next);
    }
    // The sounds are baked behind the game once its first frame is out, rather than ahead of it.
    if (!soundsBaking_) {
        soundsBaking_ = true;
        startSoundBakes();
        dropYamlReadAhead();  // what the start did not take is not kept
        dropPicturesAhead();
    }
    // Collected every frame because baking goes on in the background and a mistake can turn up
    // long after loading.
    for (const ContentError& mistake : takeSoundMistakes()) logError(mistake.text());
    last_.totalMs = Millis(std::chrono::steady_clock::now() - t0).count();
}

void Engine::drawNow() {
    if (!renderer_) return;
    // Turned on in case the last frame ran undrawn; the next call to frame sets it again from its
    // own argument.
    renderer_->setEnabled(true);
    renderer_->draw();
}

int Engine::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested_) {
        if (window_) {
            for (const HostEvent& e : window_->pollEvents()) {
                // The loop condition is tested only at the top, so the current round still
                // finishes its events and one last frame.
                if (std::holds_alternative<QuitEvent>(e)) quitRequested_ = true;
                if (auto* r = std::get_if<ResizedEvent>(&e)) setScreenSize(glm::ivec2(r->width, r->height));
                touchFeed_->handle(e, realTime_);
                feedTyping(e, *scene_);
                if (onEvent) onEvent(e);
            }
            followTypingFocus(*window_, *scene_);
        }
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stall of 2.5 s therefore advances the game by 0.1 s.
        dt = std::min(dt, 0.1f);  // a long stall is not owed in full
        frame(dt, true);
        // With no window there is no display to wait for, so a 16 ms pause keeps the loop near 60
        // frames a second instead of spinning.
        if (!window_) SDL_Delay(16);
    }
    return 0;
}

}  // namespace ka
