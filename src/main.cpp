// Knockabout: the game. It has no command line; everything it needs is in content/ beside it and in the player's
// data folder.
#include "game/register.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/render/renderer.h"

int main() {
    ka::logger().echo = true;
    ka::registerAllComponents(ka::componentTypes());
    ka::Engine engine(ka::EngineOptions{});
    if (ka::Renderer* renderer = engine.renderer()) ka::addGameShaders(*renderer);
    if (!engine.loadContent()) return 1;
    if (!engine.loadScene(engine.startScene())) return 1;
    return engine.run();
}
