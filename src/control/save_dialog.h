#pragma once
// The save dialog the context menu opens: the contraption's picture, a field for its name, save and cancel.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class UiImage;
class UiText;

/// Takes the name typed into the dialog as the name of the next contraption save.
class SaveFileNameApply : public Component {
public:
    Ref<UiText> text;  // the label that shows the typed name

    static void describe(Describe<SaveFileNameApply>& d);
    /// The typed name, through the name rule, becomes `GlobalSetting::saveName`.
    void ApplySave();
};

/// Shows, in the dialog, a picture of what is about to be saved.
class SaveDialog : public Component {
public:
    Ref<UiImage> icon;

    static void describe(Describe<SaveDialog>& d);
    /// Draws the objects (their top-level objects, each once) into the dialog's picture.
    void show(const std::vector<Ref<Object>>& objects);
};

}  // namespace ka
