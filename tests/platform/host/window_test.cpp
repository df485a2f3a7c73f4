/*
 * Pushes hand-made SDL events through the test window and checks the HostEvents that pollEvents
 * returns for them. Expected positions follow from the 256 x 256 drawable: SDL measures from the
 * top left, and fingers as fractions of the window, while the results are pixels from the bottom
 * left. SDL's event queue is shared by the whole process, so a test drains it before pushing
 * events of its own.
 */
#include "platform/host/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/gl_context.h"

namespace ka {
namespace {

// Pushes SDL events and returns what the window makes of them.
std::vector<HostEvent> translated(std::initializer_list<SDL_Event> events) {
    Window& window = testing::glWindow();
    window.pollEvents();  // whatever the system queued before
    // SDL_PushEvent copies the event into the queue, so the address of the loop variable need not
    // stay valid after the call.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    return window.pollEvents();
}

// Position and delta are fractions of the window, with y growing downward, as SDL reports fingers.
// The finger id 42 and the pressure 0.5 are the values the test looks for afterwards.
SDL_Event finger(uint32_t type, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 42;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    e.tfinger.pressure = 0.5f;
    return e;
}

TEST(Window, HasADrawableOfTheAskedSize) { EXPECT_EQ(testing::glWindow().drawableSize(), glm::ivec2(256, 256)); }

TEST(Window, FingersArriveInPixelsFromTheBottomLeft) {
    std::vector<HostEvent> events =
        translated({finger(SDL_FINGERDOWN, 0.25f, 0.25f), finger(SDL_FINGERMOTION, 0.5f, 0.75f, 0.25f, 0.5f),
                    finger(SDL_FINGERUP, 1.0f, 0.0f)});
    ASSERT_EQ(events.size(), 3u);
    const auto& down = std::get<FingerEvent>(events[0]);
    EXPECT_EQ(down.phase, FingerPhase::Down);
    EXPECT_EQ(down.finger, 42);
    // x is 0.25 x 256 = 64, and y is turned over: (1 - 0.25) x 256 = 192.
    EXPECT_EQ(down.position, glm::vec2(64, 192));
    EXPECT_EQ(down.pressure, 0.5f);
    const auto& move = std::get<FingerEvent>(events[1]);
    EXPECT_EQ(move.phase, FingerPhase::Move);
    EXPECT_EQ(move.position, glm::vec2(128, 64));
    // A delta is scaled and changes sign in y but is not offset by the height: 0.25 x 256 = 64 and
    // -0.5 x 256 = -128.
    EXPECT_EQ(move.delta, glm::vec2(64, -128));  // moved down the screen
    const auto& up = std::get<FingerEvent>(events[2]);
    EXPECT_EQ(up.phase, FingerPhase::Up);
    EXPECT_EQ(up.position, glm::vec2(256, 256));
}

TEST(Window, MouseKeysTextAndQuitBecomeOurEvents) {
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.clicks = 2;
    button.button.x = 10;
    button.button.y = 20;
    SDL_Event fromTouch = button;
    // SDL gives this id to mouse events it makes up from touches. The finger also arrives as a
    // finger event, so passing both on would count one touch twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    motion.motion.xrel = 5;
    motion.motion.yrel = 6;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.mod = KMOD_LSHIFT;
    key.key.repeat = 1;
    SDL_Event arrow{};
    arrow.type = SDL_KEYUP;
    arrow.key.keysym.sym = SDLK_LEFT;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The letter takes more than one byte in UTF-8, so the check further down shows that a whole
    // sequence comes through.
    std::strcpy(text.text.text, "é");
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    std::vector<HostEvent> events = translated({button, fromTouch, motion, key, arrow, text, quit});
    ASSERT_EQ(events.size(), 6u);  // the touch-made click is dropped
    const auto& b = std::get<MouseButtonEvent>(events[0]);
    EXPECT_EQ(b.button, MouseButton::Right);
    EXPECT_TRUE(b.down);
    EXPECT_EQ(b.clicks, 2);
    // The height of 256 less the 20 pixels from the top gives 236. The motion below works
    // likewise: 256 - 40 = 216, and 6 pixels down becomes -6.
    EXPECT_EQ(b.position, glm::vec2(10, 236));
    const auto& m = std::get<MouseMotionEvent>(events[1]);
    EXPECT_EQ(m.position, glm::vec2(30, 216));
    EXPECT_EQ(m.delta, glm::vec2(5, -6));
    const auto& k = std::get<KeyEvent>(events[2]);
    EXPECT_EQ(k.key, Key('a'));
    EXPECT_TRUE(k.down);
    EXPECT_TRUE(k.repeat);
    EXPECT_TRUE(k.modifiers.shift);
    EXPECT_FALSE(k.modifiers.control);
    EXPECT_EQ(std::get<KeyEvent>(events[3]).key, Key::Left);
    EXPECT_FALSE(std::get<KeyEvent>(events[3]).down);
    EXPECT_EQ(std::get<TextInputEvent>(events[4]).text, "é");
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(events[5]));
}

TEST(Window, LifecycleNoticesReachTheHandlerAtOnceAndThePumpLater) {
    Window& window = testing::glWindow();
    std::vector<AppEvent> handled;
    window.setLifecycleHandler([&](AppEvent what) { handled.push_back(what); });
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    window.pollEvents();
    SDL_PushEvent(&background);
    SDL_PushEvent(&terminating);
    // No poll has happened since the pushes, so the handler must have run inside SDL_PushEvent. A
    // mobile system may suspend the app before its loop polls again, and a notice that waited in
    // the queue would then come too late.
    EXPECT_EQ(handled, (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::Terminating}));

    std::vector<HostEvent> events = window.pollEvents();
    // The handler holds a reference to the local vector, so it is taken off before the ASSERT
    // below, which can leave the test early.
    window.setLifecycleHandler(nullptr);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<AppLifecycleEvent>(events[0]).what, AppEvent::WillEnterBackground);
    EXPECT_EQ(std::get<AppLifecycleEvent>(events[1]).what, AppEvent::Terminating);
}

}  // namespace
}  // namespace ka
