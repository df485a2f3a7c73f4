#pragma once
// The mods list: one row per readable mod file of the mods folder, activated or not, with its icon, its name and a
// switch that rewrites the file's `isActivated`. A switched-off mod is left out of the catalogue but still loads, so
// contraptions that hold it keep working.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Toggle;
class UiImage;
class UiText;

class GetModsList : public Component {
public:
    std::vector<std::string> fileNames;
    Ref<Object> container;  // parent of the rows
    Template modButton;     // one row, with a ModButtonLinks
    Ref<Object> emptyText;  // shown while there is no row

    static void describe(Describe<GetModsList>& d);
    void start();
    /// Rebuilds the rows from the mods folder.
    void GetList();
};

class ModButtonLinks : public Component {
public:
    std::string fileName;  // with its extension
    Ref<Toggle> toggle;
    Ref<UiImage> icon;
    Ref<UiText> text;

    static void describe(Describe<ModButtonLinks>& d);
    void start();
    /// Writes the file back whole with `isActivated` as the switch shows it.
    void ChangeActivation();

private:
    bool started_ = false;
};

}  // namespace ka
