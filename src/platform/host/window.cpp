/*
 * Owns an SDL window with its OpenGL ES context and turns SDL's events into HostEvents. pollEvents
 * drains the queue through Impl::translate, which converts positions to drawable pixels with the
 * origin at the bottom left and drops what has no counterpart. App lifecycle changes are delivered
 * twice: to the handler as soon as SDL raises them, and again as ordinary events. The constructor
 * undoes its earlier steps when the window or context fails, and the destructor takes the same
 * things down.
 */
#include "platform/host/window.h"

#include <SDL.h>

#include <optional>
#include <stdexcept>

#include "platform/host/driver_pin.h"
#include "platform/host/sdl_keys.h"

namespace ka {

namespace {

constexpr int glesMajorVersion = 3;
constexpr int glesMinorVersion = 0;
constexpr int adaptiveVsync = -1;
constexpr int colourBits = 8;   // per channel
constexpr int stencilBits = 8;  // for masks drawn by stencil, should a renderer want them  // SDL's swap interval for
                                // "late frames tear rather than wait"

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

MouseButton mouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return MouseButton::Other;
    }
}

// Shared by the event watch and translate, so both recognise the same set of lifecycle events.
std::optional<AppEvent> appEvent(uint32_t type) {
    switch (type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::WillEnterBackground;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::DidEnterForeground;
        case SDL_APP_TERMINATING:
            return AppEvent::Terminating;
        case SDL_APP_LOWMEMORY:
            return AppEvent::LowMemory;
        default:
            return std::nullopt;
    }
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    std::function<void(AppEvent)> lifecycleHandler;

    // SDL calls this while an event is being added, not when it is polled, and that may be on
    // another thread. Phones need this because the app can be suspended before its loop polls
    // again. SDL ignores the return value of a watch.
    static int watchLifecycle(void* self, SDL_Event* event) {
        auto& impl = *static_cast<Impl*>(self);
        if (auto what = appEvent(event->type); what && impl.lifecycleHandler) impl.lifecycleHandler(*what);
        return 0;
    }

    glm::ivec2 windowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {w, h};
    }

    // On a high-density display this is larger than windowSize, which counts points.
    glm::ivec2 drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }

    // Window points, origin top left, to drawable pixels, origin bottom left.
    glm::vec2 pixelsFromPoints(float x, float y) const {
        glm::vec2 points = windowSize(), pixels = drawableSize();
        // With an 800 x 600 window and a 1600 x 1200 drawable the scale is 2, so point (100, 50)
        // becomes pixel (200, 1100). A window with a zero side uses scale 1 instead of dividing by
        // zero.
        glm::vec2 scale = points.x > 0 && points.y > 0 ? pixels / points : glm::vec2(1);
        return {x * scale.x, pixels.y - y * scale.y};
    }

    // SDL reports fingers from 0 to 1 with the origin at the top left: (0.5, 0.25) on 1600 x 1200
    // becomes (800, 900).
    glm::vec2 pixelsFromNormalised(float x, float y) const {
        glm::vec2 pixels = drawableSize();
        return {x * pixels.x, (1 - y) * pixels.y};
    }

    std::optional<HostEvent> translate(const SDL_Event& e) const;
};

std::optional<HostEvent> Window::Impl::translate(const SDL_Event& e) const {
    switch (e.type) {
        case SDL_QUIT:
            return QuitEvent{};
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Asks for the size in pixels, since the event itself carries window points.
                glm::ivec2 size = drawableSize();
                return ResizedEvent{size.x, size.y};
            }
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL marks mouse events it made from touches with this id. Dropping them here keeps a
            // touch from counting twice whatever the hint did.
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return MouseButtonEvent{mouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, e.button.clicks,
                                    pixelsFromPoints(float(e.button.x), float(e.button.y))};
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            glm::vec2 position = pixelsFromPoints(float(e.motion.x), float(e.motion.y));
            // The earlier position goes through the same conversion, so the difference has the
            // right scale and direction: 3 points down at scale 2 gives (0, -6).
            glm::vec2 before = pixelsFromPoints(float(e.motion.x - e.motion.xrel), float(e.motion.y - e.motion.yrel));
            return MouseMotionEvent{position, position - before};
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // With flipped scrolling SDL reports the opposite sign, and this turns it back so that
            // a notch means the same everywhere.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return MouseWheelEvent{glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip,
                                   pixelsFromPoints(float(e.wheel.mouseX), float(e.wheel.mouseY))};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: fingers that SDL made up from the mouse, which already arrives as
            // mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            FingerPhase phase = e.type == SDL_FINGERDOWN ? FingerPhase::Down
                                : e.type == SDL_FINGERUP ? FingerPhase::Up
                                                         : FingerPhase::Move;
            glm::vec2 position = pixelsFromNormalised(e.tfinger.x, e.tfinger.y);
            glm::vec2 before = pixelsFromNormalised(e.tfinger.x - e.tfinger.dx, e.tfinger.y - e.tfinger.dy);
            return FingerEvent{phase, int64_t(e.tfinger.fingerId), position, position - before, e.tfinger.pressure};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return KeyEvent{keyFromSdl(e.key.keysym.sym), int(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                            e.key.repeat != 0, modifiersFromSdl(e.key.keysym.mod)};
        case SDL_TEXTINPUT:
            return TextInputEvent{e.text.text};
        default:
            // Lifecycle types are left to appEvent; anything it does not know is dropped.
            if (auto what = appEvent(e.type)) return AppLifecycleEvent{*what};
            return std::nullopt;
    }
}

Window::Window(const WindowOptions& options) : impl(std::make_unique<Impl>()) {
    pinGraphicsDriver();
    // The fingers are reported as themselves; made-up mouse events would count every touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asks SDL for a real OpenGL ES driver rather than an ES profile from the desktop one. Like
    // the hints above, it is set before the video subsystem starts.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("SDL video");

    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, glesMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, glesMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, colourBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colourBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, colourBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, colourBits);
    // No depth buffer is requested, so drawing cannot count on depth testing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        // The message is taken before the clean-up, because further SDL calls may overwrite it.
        std::string reason = std::string("window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(reason);
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        std::string reason = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        // The destructor does not run when the constructor throws, so the window and the
        // subsystems are released by hand.
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(reason);
    }
    if (options.vsync) {
        // Adaptive sync is not supported everywhere, so a refusal falls back to the ordinary
        // interval of 1. The flag stays false if both are refused, and vsync() reports what was
        // obtained rather than what was asked for.
        impl->vsync = SDL_GL_SetSwapInterval(adaptiveVsync) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Registered after the last step that can throw, so a failed constructor leaves no watch
    // behind. The pointer stays valid because Impl lives on the heap.
    SDL_AddEventWatch(&Impl::watchLifecycle, impl.get());
}

Window::~Window() {
    // Removed first, because the watch holds a raw pointer to the Impl that is about to go.
    SDL_DelEventWatch(&Impl::watchLifecycle, impl.get());
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Only a full quit closes SDL's D-Bus connection, which would otherwise show up as a leak.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

glm::ivec2 Window::drawableSize() const { return impl->drawableSize(); }

bool Window::vsync() const { return impl->vsync; }

void Window::swap() { SDL_GL_SwapWindow(impl->window); }

std::vector<HostEvent> Window::pollEvents() {
    std::vector<HostEvent> events;
    SDL_Event e;
    // Polling also gathers new system events, so the lifecycle handler may be called from inside
    // this loop.
    while (SDL_PollEvent(&e)) {
        if (auto event = impl->translate(e)) events.push_back(std::move(*event));
    }
    return events;
}

// An empty function turns the notifications off, as the watch tests it before calling.
void Window::setLifecycleHandler(std::function<void(AppEvent)> handler) { impl->lifecycleHandler = std::move(handler); }

// SDL sends text events only while text input is on; key events arrive either way.
void Window::startTextInput() { SDL_StartTextInput(); }

void Window::stopTextInput() { SDL_StopTextInput(); }

}  // namespace ka
