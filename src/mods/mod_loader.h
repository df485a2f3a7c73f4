#pragma once
// The playground's mod loader, on its main camera. When the playground starts it turns every mod file of the mods
// folder that is not loaded yet into an inactive template, one stage a frame so that no picture decode holds a frame
// up: list the folder (one entry a frame), then for each file read it, decode its icon, decode its picture, apply its
// properties, build its colliders and register it with the catalogue. A small panel shows the last two stage lines
// and the file being loaded; each broken file gets a message that rises and fades, and the next file loads.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mods/mod_file.h"
#include "platform/core/event.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Properties;
class Rect;
class UiImage;
class UiText;

class ModLoader : public Component {
public:
    Event<float> OnCorruptedDelegate;    // raised after each broken-file message with that message's height
    Ref<UiText> logText;                 // the name of the file being loaded
    Template logMessage;                 // one broken-file message, with a LogMessage
    Ref<Object> logMessagePosition;      // where a new broken-file message is placed
    Ref<Object> logsContainer;           // parent of the stage lines
    Ref<Object> logsMenu;                // the log panel, with a UISmoothSlide
    Template log;                        // one stage line, with a text label in its children
    Template defaultObject;              // what every mod's template is copied from
    Ref<UiImage> icon;                   // the icon of the file being loaded
    std::vector<std::string> fileNames;  // chosen for loading, in folder order
    std::deque<Ref<Object>> logs;        // stage lines on screen, oldest first

    static void describe(Describe<ModLoader>& d);
    void start();
    void lateUpdate();
    void onDestroy();

    /// Starts loading from a folder ("" is the mods folder).
    void GetList(std::string path);
    /// Adds a stage line; only the last two stay.
    void Log(const std::string& text);
    /// Shows that a file is broken, and why.
    void OnCorruptedFile(const std::string& fileName, const std::string& errorMessage);

    /// Whether a chain is still running (the driver and the tests wait on it).
    bool IsLoading() const { return stage_ != Stage::Idle; }

private:
    enum class Stage { Idle, Listing, Reading, Icon, Texture, Properties, Colliders, Register };

    void runStage();
    void listOne();
    void readFile();
    void loadIcon();
    void loadTexture();
    void loadProperties();
    void loadColliders();
    void endLoading();
    void finish();
    void failFile(const std::string& reason);
    void nextFile();
    static std::shared_ptr<Sprite> spriteOver(std::shared_ptr<Texture> texture, float pixelsPerUnit);

    Stage stage_ = Stage::Idle;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> entries_;
    size_t entry_ = 0;
    size_t index_ = 0;
    std::string fileName_;
    ModObject loaded_;
    Ref<Object> copy_;
    std::shared_ptr<Sprite> iconSprite_;
    std::shared_ptr<Texture> texture_;
};

/// One broken-file message: it rises and fades out over 4 s of real time, and moves up when a newer one appears below.
/// Its backing, when it has one, fades with the label.
class LogMessage : public Component {
public:
    Ref<Rect> rectTransform;
    Ref<UiText> text;
    Ref<UiImage> backing;

    static void describe(Describe<LogMessage>& d);
    void start();
    void onDestroy();
    void AddPosition(float addition);

private:
    Routine Rise();
    Ref<ModLoader> loader_;
    int subscription_ = 0;
    float backingAlpha_ = 0;
};

}  // namespace ka
