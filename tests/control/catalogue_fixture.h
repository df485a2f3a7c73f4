#pragma once
// The playground as the game loads it, headless, with fingers fed where the window's would go, for the catalogue.
#include <gtest/gtest.h>

#include <memory>

#include "control/catalogue_entries.h"
#include "control/catalogue_menu.h"
#include "control/pointer.h"
#include "control/spawner.h"
#include "control/tutorial_flags.h"
#include "game/register.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/host/touch_feed.h"
#include "platform/input/touch_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "support/headless_engine.h"
#include "support/temp_folder.h"
#include "world/global_setting.h"

namespace ka::test {

struct CatalogueTest : ::testing::Test {
    static constexpr float frameSeconds = 1.0f / 60;

    testing::TempFolder data;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;

    void SetUp() override {
        registerAllComponents(componentTypes());
        GlobalSetting::restoreClassDefaults();
        forgetRunTutorialFlags();
        touchInput().reset();
        engine = std::make_unique<Engine>(testing::headlessOptions(data));
        ASSERT_TRUE(engine->loadContent());
        ASSERT_TRUE(engine->loadScene("Playground"));
        log = std::make_unique<LogCapture>();
        frames(2);
    }
    void TearDown() override {
        log.reset();
        engine.reset();
        touchInput().reset();
        GlobalSetting::restoreClassDefaults();
    }

    Scene& scene() { return engine->scene(); }
    SpawnMenuSorting& menu() { return *SpawnMenuSorting::current(); }
    Camera& camera() { return *Camera::main(); }
    /// Shows the catalogue page of that name, as its tab does.
    void openPage(const std::string& name) {
        const auto& pages = menu().pages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->name == name) menu().showPage(i);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(frameSeconds, false);
    }
    void finger(FingerPhase phase, glm::vec2 screen, int64_t id = 1) {
        FingerEvent e;
        e.phase = phase;
        e.finger = id;
        e.position = screen;
        engine->touchFeed().handle(e, 0);
        frames(1);
    }
    /// Moves a finger in even steps, one frame each.
    void slide(glm::vec2 from, glm::vec2 to, int steps = 8) {
        for (int i = 1; i <= steps; ++i) finger(FingerPhase::Move, glm::mix(from, to, float(i) / float(steps)));
    }
    /// The screen centre of a built entry's button.
    glm::vec2 buttonCentre(const char* entry) {
        const auto b = catalogueButton(entry);
        const glm::vec4 r = UiSystem::find(scene())->screenRect(*b.button);
        return {r.x + r.z / 2, r.y + r.w / 2};
    }
    /// Every top-level object made since `before` that holds a body.
    std::vector<Ref<Object>> spawnedSince(const std::vector<Ref<Object>>& before) {
        std::vector<Ref<Object>> out;
        for (const auto& root : scene().roots())
            if (std::find(before.begin(), before.end(), root) == before.end() && !root->destroyed() &&
                root->getInChildren<RigidBody>())
                out.push_back(root);
        return out;
    }
    /// Runs an entry's spawner with the pointer at a world point; the top-level objects it made.
    std::vector<Ref<Object>> spawnAt(const std::string& entry, glm::vec2 world) {
        const auto before = scene().roots();
        setPointerWorld(world);
        catalogueButton(entry).spawner->Spawn();
        return spawnedSince(before);
    }
    int errorLines() const { return log->count(LogLevel::Error) + log->count(LogLevel::Exception); }
};

}  // namespace ka::test
