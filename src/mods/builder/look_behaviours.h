#pragma once
// The builder's behaviours tab: what the edited object does besides its shape. The one behaviour offered is
// breaking into pieces, with its window of numbers, the effect it leaves and that effect's colour.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/event.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/action_list.h"
#include "world/sound_pack.h"

namespace ka {

class ColorPicker;
class Slider;
class TextField;
class UiImage;
class UiText;
class Camera;

/// A behaviour the tab offers: its button's label, its window and the registered kind of component it adds.
struct AvailableScript {
    std::string name;
    Template window;
    std::string script;

    static void describe(Describe<AvailableScript>& d);
};

/// Offers a button for each behaviour the edited object does not have yet; the behaviours it has show their windows.
class GetScritpsInObject : public Component {
public:
    std::vector<Ref<Component>> scriptsInObject;
    std::vector<AvailableScript> availableScriptButtons;
    ActionList closeEvent;
    Template availableScriptButton;
    Ref<Object> buttonsTransform;
    Ref<Object> settingsTransform;

    static void describe(Describe<GetScritpsInObject>& d);
    void start();
    void AddScript(int index);
    void GetScripts();
    void SetAvailableScriptList();

private:
    bool has(const std::string& kind) const;
    void openWindow(const AvailableScript& entry);
};

/// A behaviour's button.
class AddScriptButton : public Component {
public:
    Ref<GetScritpsInObject> getScritpsInObject;
    int index = 0;

    static void describe(Describe<AddScriptButton>& d);
    void AddScript();
};

/// The window of the breaking behaviour: the contact speed that breaks the object and its health (typed; text that
/// is no number keeps the value), and the effect it leaves, chosen in the effect chooser with its colour. Everything
/// goes straight into the edited object's Breakable, which the mod file keeps.
class BreakableScriptSettings : public Component {
public:
    Ref<TextField> breakForceInputField;
    Ref<TextField> healthInputField;
    Template effectSelect;
    Template selectedEffect;
    ClipList breakSounds;
    glm::vec4 effectColor{1};
    Ref<Object> loaclEffectSelect;
    Ref<UiText> effectName;
    Ref<UiImage> effectSwatch;

    static void describe(Describe<BreakableScriptSettings>& d);
    void start();
    void Apply();
    void OpenEffectSelect();
    void GetEffect(Template effect, glm::vec4 color);

private:
    void show();
};

/// The effect chooser: steps through `effects` (position 0 is no effect), plays the chosen one at `effectTransform`
/// (again at most once a second of game time once it has ended), takes a colour from the colour pop-up and hands
/// both back on Apply. It steps aside while the colour pop-up is open.
class EffectSelect : public Component {
public:
    Event<Template, glm::vec4> OnApply;
    std::vector<Template> effects;
    Ref<Object> noEffectsText;
    Template colorPickerObject;
    Ref<Object> effectTransform;
    Ref<Camera> previewCamera;
    Ref<Slider> slider;
    Ref<UiImage> previewColor;
    Ref<UiText> effectLabel;
    glm::vec4 color{1};
    Ref<ColorPicker> colorPicker;
    Ref<Object> thisEffect;
    float ticker = 0;
    int index = 0;

    static void describe(Describe<EffectSelect>& d);
    void start();
    void update();
    void onDestroy();
    void GetColor(glm::vec4 pickerColor);
    void FindEffectIndex(Template effect);
    void NextEffect();
    void PreviousEffect();
    void ChangeEffect();
    void ChangeCameraSize();
    void OpenColorPicker();
    void Apply();
    void Close();
};

}  // namespace ka
