/*
 * Fills the mods list with one row per readable mod file and lets each row's switch change its
 * file. GetList reads every file, makes a row from the template and hands it the file name, which
 * the row's own start() then uses to set the switch. A flip reads the file again, writes it back
 * and then updates the mods already loaded in this run.
 */
#include "mods/mods_list.h"

#include "control/catalogue_holder.h"
#include "mods/mod_file.h"
#include "platform/core/log.h"
#include "platform/storage/files.h"
#include "platform/ui/rect.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ka {

namespace {
constexpr float iconLength = 80;  // canvas units: the icon's size, as a vector, is this long whatever its shape
}  // namespace

void GetModsList::describe(Describe<GetModsList>& d) {
    d.field("fileNames", &GetModsList::fileNames);
    d.field("container", &GetModsList::container);
    d.field("modButton", &GetModsList::modButton);
    d.field("emptyText", &GetModsList::emptyText);
    d.method("GetList", &GetModsList::GetList);
}

void GetModsList::start() { GetList(); }

// Destroys the old rows before making new ones, so it can be called again at any time without
// doubling the list. With no folder, template or container it makes no rows and shows the empty
// text.
void GetModsList::GetList() {
    fileNames.clear();
    if (container)
        for (Object* row : container->childPtrs()) row->destroy();
    const auto folder = modsFolder();
    size_t rows = 0;
    if (folder && modButton && container) {
        for (const auto& file : listFiles(*folder)) {
            if (file.extension() != modExtension) continue;
            const std::string name = file.filename().string();
            // Added before the file is read, so fileNames also holds files that get no row and can
            // be longer than the list on screen.
            fileNames.push_back(name);
            std::string why;
            const auto mod = readModFile(name, &why);
            if (!mod) {
                logWarning("The mod file " + name + " cannot be read: " + why);
                continue;
            }
            // An icon that does not decode does not cost the mod its row: the name and the switch
            // still work.
            auto picture = decodeModPicture(mod->icon, mod->iconWidth, mod->iconHeight, &why);
            Object& row = scene().instantiate(modButton, {0, 0, 0}, 0, container);
            row.name = name;
            ++rows;
            auto links = row.get<ModButtonLinks>();
            if (!links) continue;
            links->fileName = name;
            if (links->text) links->text->text = modName(name);
            if (links->icon && picture) {
                const glm::vec2 size(picture->width, picture->height);
                auto sprite = std::make_shared<Sprite>();
                sprite->rect = {0, 0, picture->width, picture->height};
                sprite->pivot = size * 0.5f;
                sprite->pixelsPerUnit = mod->pixelsPerUnit > 0 ? mod->pixelsPerUnit : 100;
                sprite->texture = std::make_shared<Texture>(std::move(*picture));
                sprite->name = name;
                links->icon->sprite = std::move(sprite);
                // Scales the icon to a fixed diagonal and keeps its proportions: 30 x 40
                // normalizes to (0.6, 0.8) and is shown as 48 x 64.
                if (auto box = links->icon->get<Rect>()) box->setSizeDelta(glm::normalize(size) * iconLength);
            } else if (links->icon) {
                links->icon->color.a = 0;  // a picture that does not decode shows the empty ground
            }
        }
    }
    if (emptyText) emptyText->setActive(rows == 0);
}

void ModButtonLinks::describe(Describe<ModButtonLinks>& d) {
    d.field("fileName", &ModButtonLinks::fileName);
    d.field("toggle", &ModButtonLinks::toggle);
    d.field("icon", &ModButtonLinks::icon);
    d.field("text", &ModButtonLinks::text);
    d.method("ChangeActivation", &ModButtonLinks::ChangeActivation);
}

void ModButtonLinks::start() {
    // Set without notifying, so that showing the stored state does not count as a flip and rewrite
    // the file.
    if (const auto mod = readModFile(fileName); mod && toggle) toggle->setIsOnWithoutNotify(mod->isActivated);
    started_ = true;
}

void ModButtonLinks::ChangeActivation() {
    if (!started_ || !toggle) return;  // the switch is being set from the file, not by the player
    std::string why;
    // The file is read again at each flip because the row keeps no record, and writing the full
    // record back preserves the other fields.
    auto mod = readModFile(fileName, &why);
    if (!mod) {
        logWarning("The mod file " + fileName + " cannot be read: " + why);
        return;
    }
    mod->isActivated = toggle->isOn();
    // On a failed write it returns before the loop below, so the loaded mods do not take on a
    // state that was not saved.
    if (!writeModFile(fileName, *mod, &why)) {
        logWarning("The mod file " + fileName + " cannot be written: " + why);
        return;
    }
    // A mod loaded in this run follows its switch from the next playground on.
    const std::string name = modName(fileName);
    for (ModedObject& loaded : SpawnButtonsList::modedObjects)
        if (loaded.name == name) loaded.isActivated = mod->isActivated;
}

}  // namespace ka
