/*
 * Turns a SettingsRecord into JSON text and back, and keeps that text in the data folder. Reading
 * goes from path to text to record and reports which way it ended; writing runs the same steps
 * backwards. Both directions use the field list in describe, so the keys cannot drift apart.
 */
#include "interface/settings_file.h"

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace ka {

namespace {
constexpr size_t maxSettingsBytes = 64 * 1024;  // the real file is a few hundred bytes
}  // namespace

// The order of these lines is the order of the keys in the file. Changing a key string makes
// values stored under the old one read as 0 or false.
void SettingsRecord::describe(Describe<SettingsRecord>& d) {
    d.field("UIVolume", &SettingsRecord::UIVolume);
    d.field("AmbientVolume", &SettingsRecord::AmbientVolume);
    d.field("EffectsVolume", &SettingsRecord::EffectsVolume);
    d.field("slowMotionScale", &SettingsRecord::slowMotionScale);
    d.field("UIScale", &SettingsRecord::UIScale);
    d.field("ZoomSensitivity", &SettingsRecord::ZoomSensitivity);
    d.field("Gore", &SettingsRecord::Gore);
    d.field("Bloom", &SettingsRecord::Bloom);
    d.field("Vignette", &SettingsRecord::Vignette);
    d.field("Mute", &SettingsRecord::Mute);
    d.field("ExplosionChainReaction", &SettingsRecord::ExplosionChainReaction);
    d.field("CameraShake", &SettingsRecord::CameraShake);
    d.field("ContextTutorial", &SettingsRecord::ContextTutorial);
    d.field("SelectTutorial", &SettingsRecord::SelectTutorial);
    d.field("WeaponTutorial", &SettingsRecord::WeaponTutorial);
    d.field("RotationTutorial", &SettingsRecord::RotationTutorial);
    d.field("KillCount", &SettingsRecord::KillCount);
}

std::string settingsText(const SettingsRecord& record) {
    return toJson(FieldTraits<SettingsRecord>::write(record, WriteStyle::Stored), true);
}

// Parses into a fresh record and returns it only when every step succeeds, so a caller never sees
// a half-filled one.
std::optional<SettingsRecord> parseSettingsText(const std::string& text) {
    Value v;
    std::string error;
    if (!parseJson(text, v, &error) || !v.isObject()) return std::nullopt;
    SettingsRecord record;
    FieldContext ctx;
    if (!FieldTraits<SettingsRecord>::read(record, v, ctx)) return std::nullopt;
    return record;
}

SettingsReadResult readSettingsFile(SettingsRecord& out) {
    const auto path = dataPath(settingsFileName);
    // Having no data path at all also counts as Missing.
    if (!path || !std::filesystem::exists(*path)) return SettingsReadResult::Missing;
    const auto text = readFile(*path, maxSettingsBytes);
    std::optional<SettingsRecord> record = text ? parseSettingsText(*text) : std::nullopt;
    if (record) {
        out = *record;
        return SettingsReadResult::Read;
    }
    auto aside = *path;
    // Appends to the file name itself, without a separator: setting.txt becomes
    // setting.txt.broken. Moving it frees the name, so the next save does not replace the only
    // copy.
    aside += brokenSettingsSuffix;
    std::string error;
    if (moveFile(*path, aside, &error))
        logWarning("The settings file could not be read; it was kept as " + aside.filename().string());
    else
        logWarning("The settings file could not be read, nor kept aside: " + error);
    return SettingsReadResult::Broken;
}

bool writeSettingsFile(const SettingsRecord& record) {
    std::string error;
    const auto path = dataPath(settingsFileName, &error);
    // The steps stop at the first failure, so the error text logged below belongs to that step.
    // The folder is created first because it may not exist on a first run.
    if (path && createFolder(path->parent_path(), &error) && writeFileAtomic(*path, settingsText(record), &error))
        return true;
    logWarning("The settings could not be saved: " + error);
    return false;
}

}  // namespace ka
