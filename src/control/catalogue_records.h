#pragma once
// The records the catalogue is made of: pages, their categories, the entries in them, loaded mods waiting to be
// merged in, and the page tabs.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

/// One catalogue entry: a template to copy, a saved contraption (by its file name) or the clipboard.
struct SpawnButton {
    std::string name;              // the button's label and the button object's name
    std::string path;              // a saved contraption's file name with its extension; "" otherwise
    std::shared_ptr<Sprite> Icon;  // drawn from the template's sprites when not authored
    Template Object;               // none for a saved contraption and for the clipboard
    bool clipboard = false;        // the entry that spawns what the context menu copied, whatever it is named

    static void describe(Describe<SpawnButton>& d) {
        d.field("name", &SpawnButton::name);
        d.field("path", &SpawnButton::path);
        d.field("Icon", &SpawnButton::Icon);
        d.field("Object", &SpawnButton::Object);
        d.field("clipboard", &SpawnButton::clipboard);
    }
};

/// One header inside a page.
struct Category {
    std::string name;
    std::vector<SpawnButton> buttons;

    static void describe(Describe<Category>& d) {
        d.field("name", &Category::name);
        d.field("buttons", &Category::buttons);
    }
};

/// One page of the catalogue, shown by one tab; a mod's type names the page it joins.
struct SpawnButtonList {
    std::string name;
    std::vector<Category> category;

    static void describe(Describe<SpawnButtonList>& d) {
        d.field("name", &SpawnButtonList::name);
        d.field("category", &SpawnButtonList::category);
    }
};

/// A loaded mod, as the mod loader leaves it for the catalogue.
struct ModedObject {
    std::string name;  // the mod file's name up to its first "."
    std::string id;
    std::string category;
    std::string customCategory;  // already lower-cased
    std::string type;            // the name of the page it joins
    Ref<ka::Object> Object;      // the mod's template, kept inactive and alive across scene loads
    std::shared_ptr<Sprite> icon;
    bool isActivated = true;  // a switched-off mod is not offered, but contraptions that hold it still load it

    static void describe(Describe<ModedObject>& d) {
        d.field("name", &ModedObject::name);
        d.field("id", &ModedObject::id);
        d.field("category", &ModedObject::category);
        d.field("customCategory", &ModedObject::customCategory);
        d.field("type", &ModedObject::type);
        d.field("Object", &ModedObject::Object);
        d.field("icon", &ModedObject::icon);
        d.field("isActivated", &ModedObject::isActivated);
    }
};

/// One page tab: its name and the icon font glyph it shows.
struct TypeButton {
    std::string name;
    std::string icon;

    static void describe(Describe<TypeButton>& d) {
        d.field("name", &TypeButton::name);
        d.field("icon", &TypeButton::icon);
    }
};

}  // namespace ka
