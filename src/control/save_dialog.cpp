/*
 * Backs the save dialog with two components: one stores the typed name, passed through nameRule,
 * as the global save name, and the other draws the chosen objects into the dialog's icon. Each
 * completed call to show builds a fresh sprite and texture.
 */
#include "control/save_dialog.h"

#include <algorithm>

#include "control/catalogue_icon.h"
#include "interface/name_rule.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"

namespace ka {

void SaveFileNameApply::describe(Describe<SaveFileNameApply>& d) {
    d.field("text", &SaveFileNameApply::text);
    d.method("ApplySave", &SaveFileNameApply::ApplySave);
}

void SaveFileNameApply::ApplySave() { GlobalSetting::saveName = nameRule(text ? text->text : std::string()); }

void SaveDialog::describe(Describe<SaveDialog>& d) { d.field("icon", &SaveDialog::icon); }

void SaveDialog::show(const std::vector<Ref<Object>>& objects) {
    if (!icon) return;
    std::vector<const Object*> roots;
    for (const Ref<Object>& o : objects) {
        if (!o) continue;
        const Object* root = o->root().get();
        // Three selected parts of one contraption share a root and give one entry, so it is drawn
        // once.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // With nothing to draw, the icon keeps the picture it had.
    if (roots.empty()) return;
    // The picture shows the objects as they are saved, without the see-through tint of the selection.
    std::vector<std::pair<Ref<SpriteRenderer>, glm::vec4>> tinted;
    for (const Ref<Object>& o : objects)
        if (const auto sprite = o ? o->get<SpriteRenderer>() : Ref<SpriteRenderer>()) {
            // The colour is noted before its alpha is changed, so the loop after the drawing can
            // put it back.
            tinted.emplace_back(sprite, sprite->color);
            sprite->color.a = 1;
        }
    Image picture = drawCatalogueIcon(roots);
    for (const auto& [sprite, colour] : tinted)
        if (sprite) sprite->color = colour;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "save dialog icon";
    sprite->rect = {0, 0, picture.width, picture.height};
    sprite->pivot = glm::vec2(picture.width, picture.height) * 0.5f;
    sprite->pixelsPerUnit = catalogueIconSize;
    // The picture is moved away here, so its width and height have to be read before this line.
    sprite->texture = std::make_shared<Texture>(std::move(picture));
    sprite->texture->name = sprite->name;
    icon->sprite = std::move(sprite);
    icon->color = {1, 1, 1, 1};
}

}  // namespace ka
