#pragma once
// The settings file: one JSON record of the stored settings in the data folder.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/describe.h"

namespace ka {

/// The stored settings, in the order the file holds them. A new record has every field 0 or false, so a key missing
/// from the file reads as 0 or false.
struct SettingsRecord {
    float UIVolume = 0;
    float AmbientVolume = 0;
    float EffectsVolume = 0;
    float slowMotionScale = 0;
    float UIScale = 0;
    float ZoomSensitivity = 0;
    bool Gore = false;
    bool Bloom = false;
    bool Vignette = false;
    bool Mute = false;
    bool ExplosionChainReaction = false;
    bool CameraShake = false;
    bool ContextTutorial = false;
    bool SelectTutorial = false;
    bool WeaponTutorial = false;
    bool RotationTutorial = false;
    int KillCount = 0;

    static void describe(Describe<SettingsRecord>& d);
};

/// The settings file's name in the data folder.
inline constexpr const char* settingsFileName = "/setting.txt";
/// What a file that does not parse is renamed to, beside the new one, so that nothing the player had is lost.
inline constexpr const char* brokenSettingsSuffix = ".broken";

enum class SettingsReadResult { Read, Missing, Broken };

/// Reads the settings file into `out`. A file that exists but does not parse is moved aside (its name plus
/// ".broken", replacing an older one) and reads as Broken; `out` is then untouched.
SettingsReadResult readSettingsFile(SettingsRecord& out);
/// Replaces the settings file atomically; false (with the reason logged) when it cannot.
bool writeSettingsFile(const SettingsRecord& record);
/// The record as the file's text: one JSON object of the 17 keys in order.
std::string settingsText(const SettingsRecord& record);
/// Parses the file's text; nothing when it is not a JSON object of the record's shape.
std::optional<SettingsRecord> parseSettingsText(const std::string& text);

}  // namespace ka
