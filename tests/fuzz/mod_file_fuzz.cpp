// Mod files from strangers: any bytes are put in the mods folder, loaded by the playground's loader stage by stage,
// and a template that loads is spawned and stepped. Nothing may crash, and a refused file must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "control/catalogue_holder.h"
#include "game/register.h"
#include "mods/mod_loader.h"
#include "mods/moded_object_data.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "world/global_setting.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() / ("knockabout-mod-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "Mods");
        return p;
    }();
    return f;
}

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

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
        o.dataFolder = folder().string();
        std::atexit(removeFolder);  // after the folder's name exists, so that it outlives this
        auto* e = new ka::Engine(o);
        if (!e->loadContent() || !e->loadScene("Playground")) std::abort();
        return e;
    }();
    return engine;
}

size_t modRoots(ka::Scene& scene) {
    size_t n = 0;
    for (const auto& r : scene.roots())
        if (r && !r->destroyed() && r->get<ka::ModedObjectData>()) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ka::LogCapture quiet;  // refusals are logged; the fuzzer only cares about crashes
    ka::Engine& engine = *playground();
    ka::Scene& scene = engine.scene();
    auto loader = ka::GlobalSetting::mainCamera->object().get<ka::ModLoader>();
    if (!loader) std::abort();
    while (loader->IsLoading()) engine.frame(0.02f, false);

    const auto file = folder() / "Mods" / "Fuzz.zuvmod";
    if (!ka::writeFileAtomic(file, std::span<const uint8_t>(data, size))) std::abort();
    ka::SpawnButtonsList::modedObjects.clear();
    const size_t before = modRoots(scene);
    loader->GetList("");
    for (int i = 0; i < 20 && loader->IsLoading(); ++i) engine.frame(0.02f, false);
    if (loader->IsLoading()) std::abort();  // every stage chain ends

    const auto& mods = ka::SpawnButtonsList::modedObjects;
    if (mods.empty()) {
        engine.frame(0.02f, false);
        if (modRoots(scene) != before) std::abort();  // a refused file left a template behind
    } else {
        ka::Ref<ka::Object> copy = scene.instantiate(*mods.front().Object, {10, 3, 0}, float(size % 360)).ref();
        copy->setActive(true);
        for (int i = 0; i < 5; ++i) engine.frame(0.02f, false);
        if (copy) copy->destroy();
        for (const auto& m : mods)
            if (m.Object) m.Object->destroy();
        ka::SpawnButtonsList::modedObjects.clear();
        engine.frame(0.02f, false);
    }
    std::filesystem::remove(file);
    quiet.clear();
    return 0;
}
