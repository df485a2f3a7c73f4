// Contraption files from strangers: any bytes are parsed, loaded into the playground and stepped, and whatever they
// hold must neither crash the game nor leave anything behind when they are refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "control/save_system.h"
#include "game/register.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "world/global_setting.h"
#include "world/self_destroy_on_enable.h"

namespace {

/// The playground, made once and never torn down: the fuzzer ends the process by exiting, and the engine must not be
/// destroyed after the services it registered with.
ka::Engine* playground() {
    static ka::Engine* engine = [] {
        ka::registerAllComponents(ka::componentTypes());
        ka::EngineOptions o;
        o.window = false;
        o.drawing = false;
        o.sound = ka::SoundOutput::None;
        o.seed = 1;
        auto* e = new ka::Engine(o);
        if (!e->loadContent() || !e->loadScene("Playground")) std::abort();
        return e;
    }();
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ka::LogCapture quiet;  // refusals are logged; the fuzzer only cares about crashes
    ka::Engine& engine = *playground();
    auto file = ka::parseSaveFile(std::string(reinterpret_cast<const char*>(data), size));
    if (!file || !ka::GlobalSetting::saveSystem) return 0;
    auto saves = ka::GlobalSetting::saveSystem->get<ka::SaveSystem>();
    const size_t before = engine.scene().roots().size();
    ka::Ref<ka::Object> container = saves->LoadContainer(std::move(*file), false, {(size % 7) * 1.0f, 3, 0}, size & 1);
    if (!container) {
        engine.frame(0.02f, false);
        if (engine.scene().roots().size() > before) std::abort();  // a refused file left something behind
        return 0;
    }
    const auto made = container->children();
    container->get<ka::SelfDestroyOnEnable>()->SelfDestroy();
    for (int i = 0; i < 5; ++i) engine.frame(0.02f, false);
    for (const auto& o : made)
        if (o) o->destroy();
    engine.frame(0.02f, false);
    quiet.clear();
    return 0;
}
