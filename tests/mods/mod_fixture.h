/*
 * Builds small mod files in memory and runs them through a headless playground. boardMod wraps the
 * picture from boardPicture, writeMod stores it as text in a temporary Mods folder,
 * startPlayground loads the scene, and frames or loadAll drive the loader in fixed steps. Results
 * are read from the list in SpawnButtonsList and from the captured log. That list is static and
 * outlives a scene, so it is emptied both before and after a test.
 */
#pragma once
// Mod files as another program would write them, and the playground loading them headless.
#include <gtest/gtest.h>

#include <memory>

#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "control/tutorial_flags.h"
#include "game/register.h"
#include "mods/mod_file.h"
#include "mods/mod_loader.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/input/touch_input.h"
#include "platform/storage/files.h"
#include "support/headless_engine.h"
#include "support/temp_folder.h"
#include "world/global_setting.h"

namespace ka::test {

/// A 20 x 12 picture: a wooden board with a bright band, opaque everywhere.
inline Image boardPicture(int width = 20, int height = 12) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = y == height / 2 ? Rgba8{240, 200, 90, 255} : Rgba8{150, 100, 60, 255};
    return picture;
}

inline std::vector<uint8_t> pngOf(const Image& image) {
    std::vector<uint8_t> png;
    encodePng(image, png);
    return png;
}

/// A mod of a board 0.4 by 0.24 units (50 pixels a unit) with one box of wood, glowing along its band.
inline ModObject boardMod(const std::string& id = "") {
    ModObject m;
    m.convertVersion = "1.1";
    m.uniqueId = id;
    m.type = "Misc";
    m.category = "Other";
    m.isActivated = true;
    const Image picture = boardPicture();
    m.icon = pngOf(picture);
    m.iconWidth = picture.width;
    m.iconHeight = picture.height;
    // One set of bytes serves as icon and texture, so both pairs of sizes must stay those of the
    // picture.
    m.mainTexture = m.icon;
    m.mainTextureWidth = picture.width;
    m.mainTextureHeight = picture.height;
    // 20 / 50 = 0.4 and 12 / 50 = 0.24, so the box below covers the picture exactly.
    m.pixelsPerUnit = 50;
    m.collidersJson = {
        R"({"colliderIndex":0,"materialIndex":11,"position":{"x":0,"y":0},"size":{"x":0.4,"y":0.24},"points":[]})"};
    m.glowMap = {"00061307"};  // the band: columns 0 to 19 ("13") of row 6
    m.canGlow = true;
    m.canBurn = true;
    return m;
}

struct ModPlayground : ::testing::Test {
    static constexpr float frameSeconds = 1.0f / 60;

    testing::TempFolder data;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;

    void SetUp() override {
        registerAllComponents(componentTypes());
        GlobalSetting::restoreClassDefaults();
        SpawnButtonsList::modedObjects.clear();
        forgetRunTutorialFlags();
        touchInput().reset();
        // The capture starts before the engine is built, so lines logged during its start are kept
        // too.
        log = std::make_unique<LogCapture>();
        engine = std::make_unique<Engine>(testing::headlessOptions(data));
        ASSERT_TRUE(engine->loadContent());
    }
    void TearDown() override {
        // The engine goes first, while the capture is still in place; the shared list is emptied
        // once the engine is gone.
        engine.reset();
        log.reset();
        SpawnButtonsList::modedObjects.clear();
        touchInput().reset();
        GlobalSetting::restoreClassDefaults();
    }

    void writeMod(const std::string& fileName, const ModObject& mod) {
        std::filesystem::create_directories(data / "Mods");
        ASSERT_TRUE(writeFileAtomic(data / ("Mods/" + fileName), modFileText(mod)));
    }
    void writeText(const std::string& fileName, const std::string& text) { data.write("Mods/" + fileName, text); }

    void startPlayground() {
        std::filesystem::create_directories(data / "Mods");
        ASSERT_TRUE(engine->loadScene("Playground"));
    }
    Scene& scene() { return engine->scene(); }
    ModLoader& loader() { return *GlobalSetting::mainCamera->object().get<ModLoader>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(frameSeconds, false);
    }
    /// Runs frames until the loader is done (at most `limit`); the number of frames it took.
    int loadAll(int limit = 400) {
        // The loader is asked whether it is busy after one frame has run, and that frame is not
        // counted. A result equal to the limit can mean it is still loading.
        int n = 0;
        frames(1);
        while (loader().IsLoading() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    const ModedObject* loaded(const std::string& name) const {
        // The result points into the shared list, so do not keep it across a load or a clear.
        for (const auto& m : SpawnButtonsList::modedObjects)
            if (m.name == name) return &m;
        return nullptr;
    }
    std::vector<std::string> lines(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : log->lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
};

}  // namespace ka::test
