// Saves: 50 standing humans written to a contraption record and rebuilt from its text, against 300 frames of them.
#include <chrono>
#include <cstdio>

#include "bench/bench.h"
#include "control/save_system.h"
#include "platform/scene/object.h"
#include "world/self_destroy_on_enable.h"

namespace ka {

// Sets the cost of one save and one load against ordinary simulation of the same crowd, all in one
// engine. The crowd is spawned, settled and run for the baseline first, then turned into text,
// which is parsed and rebuilt while the originals are still in the scene. Missing content, a
// missing template or a failed rebuild gives an empty list.
std::vector<Result> benchSaves() {
    Engine engine(benchEngineOptions(false));
    if (!engine.loadContent() || !engine.loadScene("Bench")) return {};
    Scene& scene = engine.scene();
    const auto human = scene.findTemplate("Human");
    if (!human) return {};
    SaveSystem& saves = scene.create("Save System").add<SaveSystem>();
    saves.objectsIDs.push_back(Template{human});
    std::vector<Ref<Object>> people;
    for (int i = 0; i < 50; ++i) {
        Object& person = scene.instantiate(*human, glm::vec3(3 + float(i) * 3.8f, 0.86f, 0), 0);
        // 0 is the index of the human template, the only entry pushed to objectsIDs.
        person.add<SaveData>().objectId = 0;
        people.push_back(person.ref());
    }
    // These frames let the humans settle and stay out of the baseline.
    for (int i = 0; i < 30; ++i) engine.frame(Clock::fixedDeltaTime, false);
    double frameMs = 0;
    for (int i = 0; i < 300; ++i) {
        engine.frame(Clock::fixedDeltaTime, false);
        frameMs += engine.lastFrame().totalMs - engine.lastFrame().drawMs;
    }

    using ms = std::chrono::duration<double, std::milli>;
    const auto t0 = std::chrono::steady_clock::now();
    const std::string text = saveFileText(saves.Build(people));
    const auto t1 = std::chrono::steady_clock::now();
    // The load time runs from parsing to the end of SelfDestroy; a failed parse leaves the
    // container empty.
    auto file = parseSaveFile(text);
    Ref<Object> container = file ? saves.LoadContainer(std::move(*file), false, {0, 5, 0}, false) : Ref<Object>();
    if (container) container->get<SelfDestroyOnEnable>()->SelfDestroy();
    const auto t2 = std::chrono::steady_clock::now();
    if (!container) return {};
    const double saveMs = ms(t1 - t0).count(), loadMs = ms(t2 - t1).count();
    std::printf("saves 50 humans: %.1f ms to save (%zu bytes), %.1f ms to load, %.1f ms for 300 frames\n", saveMs,
                text.size(), loadMs, frameMs);
    // With 20 ms to save, 40 ms to load and 300 ms of frames the value is 0.2.
    return {{"saves.50humans.saveAndLoadOver300Frames", frameMs > 0 ? (saveMs + loadMs) / frameMs : 0, 1.0,
             "saving and loading 50 humans over 300 frames of them"}};
}

}  // namespace ka
