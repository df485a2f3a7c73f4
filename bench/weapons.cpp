// Weapons: guns firing into a crowd, and a chain of bombs among crates. Each scene reports how even its frames are
// (the share that take at most four times the scene's mean frame, drawing aside) and what is left of the shooting
// ten seconds after its last shot or blast: projectiles, flashes, shells and blast effects must all have gone.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "humans/human_controller.h"
#include "interface/settings_data.h"
#include "items/explosives/detonator.h"
#include "items/firearms/gun.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {
namespace {

constexpr float slowFrameFactor = 4;  // a frame this many times the mean is a hitch
constexpr int framesPerSecond = 50;   // one physics step a frame
constexpr float evenLimit = 0.99f;

struct Run {
    std::vector<double> frameMs;  // all the work of each measured frame but drawing
    int projectiles = 0, flashes = 0, shells = 0, effects = 0, bombs = 0;
    int hurt = 0;  // humans below full health, or crates gone or moved: that the scene did what it says
    bool loaded = false;

    /// The share of frames that take at most `slowFrameFactor` times the mean.
    double evenShare() const {
        if (frameMs.empty()) return 0;
        double sum = 0;
        for (double ms : frameMs) sum += ms;
        const double limit = slowFrameFactor * sum / double(frameMs.size());
        const auto even = std::count_if(frameMs.begin(), frameMs.end(), [&](double ms) { return ms <= limit; });
        return double(even) / double(frameMs.size());
    }
    double worstOverMean() const {
        if (frameMs.empty()) return 0;
        double sum = 0;
        for (double ms : frameMs) sum += ms;
        return *std::max_element(frameMs.begin(), frameMs.end()) / (sum / double(frameMs.size()));
    }
};

void frame(Engine& engine, Run* run) {
    engine.frame(Clock::fixedDeltaTime, false);
    if (run) run->frameMs.push_back(engine.lastFrame().totalMs - engine.lastFrame().drawMs);
}

int countNamed(Scene& scene, const std::string& prefix) {
    if (prefix.empty()) return 0;
    int n = 0;
    for (const auto& r : scene.roots())
        if (r && !r->dying() && r->name.rfind(prefix, 0) == 0) ++n;
    return n;
}

int countLive(const std::vector<Ref<Object>>& objects) {
    int n = 0;
    for (const auto& o : objects) n += o && !o->dying();
    return n;
}

/// Chain reactions on, as the settings panel would have them; the store holds values only and writes no file.
void chainReactionsOn(Scene& scene) {
    SettingsData& settings = scene.create("Settings").add<SettingsData>();
    settings.setEnabled(false);
    settings.ExplosionChainReaction = true;
    GlobalSetting::settings = settings.ref<SettingsData>();
}

/// Four guns of the catalogue's `gun` held still at four heights, firing into 20 humans for 20 s, then 10 s more.
Run gunsIntoCrowd(const std::string& gun) {
    Run run;
    Engine engine(benchEngineOptions(false));
    if (!engine.loadContent() || !engine.loadScene("Bench")) return run;
    Scene& scene = engine.scene();
    const auto human = scene.findTemplate("Human");
    const auto weapon = scene.findTemplate(gun);
    if (!human || !weapon || !weapon->get<Gun>()) return run;
    for (int i = 0; i < 20; ++i) scene.instantiate(*human, glm::vec3(24 + 0.8f * float(i), 0.86f, 0), 0);
    std::vector<Ref<Gun>> guns;
    for (int i = 0; i < 4; ++i) {
        Object& g = scene.instantiate(*weapon, glm::vec3(20, 0.7f + 0.35f * float(i), 0), 0);
        if (Ref<RigidBody> body = g.get<RigidBody>()) body->setBodyType(BodyType::Kinematic);  // held by a hand
        guns.push_back(g.get<Gun>());
    }
    const Gun& model = *weapon->get<Gun>();
    const std::string projectile = model.bullet ? model.bullet.object->name : "";
    const std::string flash = model.muzzle ? model.muzzle.object->name : "";
    const std::string shell = model.particleSys ? model.particleSys.object->name : "";
    for (int i = 0; i < framesPerSecond; ++i) frame(engine, nullptr);
    for (int i = 0; i < 20 * framesPerSecond; ++i) {
        for (const auto& g : guns)
            if (g) g->isShooting = true;
        frame(engine, &run);
    }
    for (const auto& g : guns)
        if (g) g->isShooting = false;
    for (int i = 0; i < 10 * framesPerSecond; ++i) frame(engine, &run);
    for (const auto& part : scene.findAll<HumanController>())
        if (part->isHead && part->health < HumanController::fullHealth) ++run.hurt;
    run.projectiles = countNamed(scene, projectile);
    run.flashes = countNamed(scene, flash);
    run.shells = countNamed(scene, shell);
    run.loaded = true;
    return run;
}

/// 30 grenades on top of 30 of 40 stacks of five crates, set off in a chain from the first, then 10 s after the last.
Run bombChain() {
    Run run;
    Engine engine(benchEngineOptions(false));
    if (!engine.loadContent() || !engine.loadScene("Bench")) return run;
    Scene& scene = engine.scene();
    const auto crate = scene.findTemplate("Crate");
    const auto grenade = scene.findTemplate("Grenade");
    if (!crate || !grenade) return run;
    chainReactionsOn(scene);
    constexpr int stacks = 40, high = 5;
    constexpr float spacing = 1.5f, first = 40;
    for (int s = 0; s < stacks; ++s)
        for (int level = 0; level < high; ++level)
            scene.instantiate(*crate, glm::vec3(first + spacing * float(s), 0.31f + 0.6f * float(level), 0), 0);
    std::vector<std::pair<Ref<Object>, glm::vec2>> crates;
    for (const auto& c : scene.roots())
        if (c && c->name.rfind(crate->name, 0) == 0) crates.push_back({c, c->position2()});
    std::vector<Ref<Object>> bombs;
    for (int b = 0; b < 30; ++b)
        bombs.push_back(
            scene.instantiate(*grenade, glm::vec3(first + spacing * float(b + 5), 0.3f + 0.6f * high, 0), 0).ref());
    for (int i = 0; i < framesPerSecond; ++i) frame(engine, nullptr);
    Detonator& start = *bombs.front()->get<Detonator>();
    start.delay = 0;
    start.Active();
    int quiet = 0;  // frames since the last bomb went
    int left = countLive(bombs);
    for (int i = 0; i < 60 * framesPerSecond && quiet < 10 * framesPerSecond; ++i) {
        frame(engine, &run);
        const int now = countLive(bombs);
        quiet = now == left ? quiet + 1 : 0;
        left = now;
        if (left > 0 && quiet > 2 * framesPerSecond) break;  // the chain broke: what stays will never go
    }
    run.bombs = countLive(bombs);
    for (const auto& [c, at] : crates) run.hurt += !c || glm::distance(c->position2(), at) > 0.5f;
    run.effects = countNamed(scene, grenade->get<Detonator>()->explosionEffect.object->name) +
                  countNamed(scene, grenade->get<Detonator>()->explosionSoundEmitter.object->name);
    run.loaded = true;
    GlobalSetting::settings = {};
    return run;
}

}  // namespace

std::vector<Result> benchWeapons(const std::string& gun) {
    const Run guns = gunsIntoCrowd(gun);
    const Run chain = bombChain();
    if (!guns.loaded || !chain.loaded) return {};
    std::printf(
        "weapons, 4 x %s into 20 humans: %d humans hurt; worst frame %.1f times the mean; %d projectiles, "
        "%d flashes, %d shells left\n",
        gun.c_str(), guns.hurt, guns.worstOverMean(), guns.projectiles, guns.flashes, guns.shells);
    std::printf(
        "weapons, 30 bombs among 200 crates: %d crates broken or thrown; worst frame %.1f times the mean; %d "
        "bombs, %d blast effects and sounds left\n",
        chain.hurt, chain.worstOverMean(), chain.bombs, chain.effects);
    return {{"weapons.guns.evenFrames", guns.evenShare(), evenLimit,
             "share of frames within 4 times the mean, 4 guns into 20 humans", true},
            {"weapons.guns.leftAfter10s", double(guns.projectiles + guns.flashes + guns.shells), 0,
             "projectiles, flashes and shells left 10 s after the last shot"},
            {"weapons.bombs.evenFrames", chain.evenShare(), evenLimit,
             "share of frames within 4 times the mean, a chain of 30 bombs among 200 crates", true},
            {"weapons.bombs.leftAfter10s", double(chain.bombs + chain.effects), 0,
             "bombs, blast effects and sounds left 10 s after the last blast"}};
}

}  // namespace ka
