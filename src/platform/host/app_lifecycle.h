#pragma once
// The app's lifecycle notices, for code that must save before the system freezes or ends the process.
#include <cstdint>
#include <functional>

namespace ka {

enum class AppEvent : uint8_t;  // platform/host/events.h

/// Handlers are called from inside the system's notice (going to the background, terminating), before the next
/// frame: whatever must survive is written by them, at once. (Quitting ends the scene, which its components hear as
/// onDestroy.) Returns a key for removeAppLifecycleHandler.
int addAppLifecycleHandler(std::function<void(AppEvent)> handler);
void removeAppLifecycleHandler(int key);
/// Tells every handler, in the order they were added.
void raiseAppLifecycle(AppEvent what);

}  // namespace ka
