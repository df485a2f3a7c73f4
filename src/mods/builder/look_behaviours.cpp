/*
 * Lets the player add behaviours to the selected object and tune the breaking one. The panel
 * compares the object's components with the list on offer, makes a button for each one lacking and
 * opens a window for each one present. The breaking window copies the object's Breakable into its
 * fields on start and writes edits straight back to it. Its effect chooser runs as a separate
 * object on the main canvas and reports through OnApply just before it destroys itself. All of
 * them find the object through ModMenuGlobalSettings::selectedObject, which is looked up anew on
 * each use and may be empty or destroyed.
 */
#include "mods/builder/look_behaviours.h"

#include <algorithm>

#include "interface/color_picker.h"
#include "interface/number_text.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/describe.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "world/breakable.h"
#include "world/particle_color_set.h"

namespace ka {

namespace {

// The result is empty when nothing is selected, when the object is destroyed or when it has no
// Breakable, so callers have one test to make.
Ref<Breakable> editedBreakable() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    if (!edited || edited->destroyed()) return {};
    return edited->get<Breakable>();
}

/// A number typed into a field, or `kept` when the field holds none; the field then shows the number used.
float typedNumber(TextField* field, float kept) {
    if (!field) return kept;
    float value = kept;
    // Written as !(value >= 0) so that NaN is refused along with negatives. With kept at 5, typing
    // "-3" gives 5 and the field shows 5 again; zero is accepted. Value is set back to kept
    // because the parse may have changed it.
    if (!parseFloat(field->text(), value) || !(value >= 0)) value = kept;
    field->setTextWithoutNotify(plainDecimal(value));
    return value;
}

}  // namespace

void AvailableScript::describe(Describe<AvailableScript>& d) {
    d.field("name", &AvailableScript::name);
    d.field("window", &AvailableScript::window);
    d.field("script", &AvailableScript::script);
}

// ---- the behaviours panel ----

void GetScritpsInObject::describe(Describe<GetScritpsInObject>& d) {
    d.field("availableScriptButtons", &GetScritpsInObject::availableScriptButtons);
    d.field("closeEvent", &GetScritpsInObject::closeEvent);
    d.field("availableScriptButton", &GetScritpsInObject::availableScriptButton);
    d.field("buttonsTransform", &GetScritpsInObject::buttonsTransform);
    d.field("settingsTransform", &GetScritpsInObject::settingsTransform);
    d.method("AddScript", &GetScritpsInObject::AddScript);
    d.method("GetScripts", &GetScritpsInObject::GetScripts);
    d.method("SetAvailableScriptList", &GetScritpsInObject::SetAvailableScriptList);
}

void GetScritpsInObject::start() {
    // GetScripts has to come first: both the button list and the windows ask has(), which looks
    // only at what GetScripts last collected.
    GetScripts();
    SetAvailableScriptList();
    // The behaviours the object has already show their windows, so they can be changed again.
    for (const AvailableScript& entry : availableScriptButtons)
        if (has(entry.script)) openWindow(entry);
}

// Answers from the list of the last GetScripts call, not from the object itself, so a component
// added since then is not seen.
bool GetScritpsInObject::has(const std::string& kind) const {
    return std::any_of(scriptsInObject.begin(), scriptsInObject.end(),
                       [&](const Ref<Component>& c) { return c && c->type().name == kind; });
}

// Clears the list before looking at the selection, so with no object selected has() is false for
// every kind. Components that are not on offer are left out.
void GetScritpsInObject::GetScripts() {
    scriptsInObject.clear();
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    if (!edited || edited->destroyed()) return;
    for (const auto& c : edited->components())
        for (const AvailableScript& entry : availableScriptButtons)
            if (c->type().name == entry.script) scriptsInObject.push_back(c->ref<Component>());
}

void GetScritpsInObject::SetAvailableScriptList() {
    if (!buttonsTransform) return;
    // The old buttons go before the template is tested, so without a template the list ends up
    // empty rather than stale.
    for (const auto& child : buttonsTransform->children()) child->destroy();
    if (!availableScriptButton) return;
    for (size_t i = 0; i < availableScriptButtons.size(); ++i) {
        const AvailableScript& entry = availableScriptButtons[i];
        if (has(entry.script)) continue;
        Object& button = scene().instantiate(*availableScriptButton.object, buttonsTransform);
        button.name = entry.name;
        if (auto label = button.getInChildren<UiText>()) label->text = entry.name;
        if (auto add = button.getInChildren<AddScriptButton>()) {
            // The index counts places in the whole offer list, not among the buttons shown. With
            // three entries of which the object has the second, the two buttons carry 0 and 2,
            // which is what AddScript looks up.
            add->index = int(i);
            add->getScritpsInObject = ref<GetScritpsInObject>();
        }
    }
}

void GetScritpsInObject::openWindow(const AvailableScript& entry) {
    if (entry.window && settingsTransform) scene().instantiate(*entry.window.object, settingsTransform);
}

void GetScritpsInObject::AddScript(int index) {
    if (index < 0 || size_t(index) >= availableScriptButtons.size()) return;
    const AvailableScript& entry = availableScriptButtons[size_t(index)];
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    const TypeInfo* kind = componentTypes().find(entry.script);
    // Refuses a script name that is not a registered component type, and a kind the object already
    // has, so a repeated click adds no second copy.
    if (!edited || edited->destroyed() || !kind || has(entry.script)) return;
    // The component goes on before its window opens, because the breaking window fills its fields
    // from the object's Breakable.
    edited->add(*kind);
    openWindow(entry);
    closeEvent.invoke();
    // Collected again after the add, so that has() knows the new component and the rebuilt list
    // drops its button.
    GetScripts();
    SetAvailableScriptList();
}

void AddScriptButton::describe(Describe<AddScriptButton>& d) {
    d.field("getScritpsInObject", &AddScriptButton::getScritpsInObject);
    d.field("index", &AddScriptButton::index);
    d.method("AddScript", &AddScriptButton::AddScript);
}

void AddScriptButton::AddScript() {
    // A successful add rebuilds the button list and destroys this button with it, so the call
    // stands last.
    if (getScritpsInObject) getScritpsInObject->AddScript(index);
}

// ---- the breaking behaviour's window ----

void BreakableScriptSettings::describe(Describe<BreakableScriptSettings>& d) {
    d.field("breakForceInputField", &BreakableScriptSettings::breakForceInputField);
    d.field("healthInputField", &BreakableScriptSettings::healthInputField);
    d.field("effectSelect", &BreakableScriptSettings::effectSelect);
    d.field("selectedEffect", &BreakableScriptSettings::selectedEffect);
    d.field("breakSounds", &BreakableScriptSettings::breakSounds);
    d.field("effectColor", &BreakableScriptSettings::effectColor);
    d.field("effectName", &BreakableScriptSettings::effectName);
    d.field("effectSwatch", &BreakableScriptSettings::effectSwatch);
    d.method("Apply", &BreakableScriptSettings::Apply);
    d.method("OpenEffectSelect", &BreakableScriptSettings::OpenEffectSelect);
}

void BreakableScriptSettings::start() {
    if (auto breakable = editedBreakable()) {
        // A Breakable without sounds of its own takes the window's set; sounds already there are
        // kept.
        if (breakable->breakSounds.empty()) breakable->breakSounds = breakSounds;
        selectedEffect = breakable->onDestroyEffect;
        effectColor = breakable->paintColor;
        if (breakForceInputField) breakForceInputField->setTextWithoutNotify(plainDecimal(breakable->breakForce));
        if (healthInputField) healthInputField->setTextWithoutNotify(plainDecimal(breakable->health));
    }
    // Runs without a Breakable too, and then shows the window's own effect and colour.
    show();
}

void BreakableScriptSettings::Apply() {
    auto breakable = editedBreakable();
    if (!breakable) return;
    // The current value is the fallback, so clearing a field or mistyping changes nothing in the
    // object and puts the old number back on screen.
    breakable->breakForce = typedNumber(breakForceInputField.get(), breakable->breakForce);
    breakable->health = typedNumber(healthInputField.get(), breakable->health);
}

void BreakableScriptSettings::OpenEffectSelect() {
    // Holds the player to one chooser at a time.
    if (loaclEffectSelect || !effectSelect) return;
    Object& chooser = scene().instantiate(*effectSelect.object, ModMenuGlobalSettings::mainCanvas);
    loaclEffectSelect = chooser.ref();
    auto select = chooser.get<EffectSelect>();
    if (!select) return;
    // The chooser lives on the main canvas and can outlast this window. The callback therefore
    // holds a Ref and tests it, and a late Apply then does nothing.
    select->OnApply.subscribe([self = ref<BreakableScriptSettings>()](Template effect, glm::vec4 color) {
        if (self) self->GetEffect(effect, color);
    });
    // The chooser opens on the present colour and effect, so applying it at once changes neither.
    select->color = effectColor;
    select->FindEffectIndex(selectedEffect);
}

void BreakableScriptSettings::GetEffect(Template effect, glm::vec4 color) {
    selectedEffect = effect;
    effectColor = color;
    if (auto breakable = editedBreakable()) {
        // An empty effect is written as well; that is how choosing "No effect" removes an earlier
        // one.
        breakable->onDestroyEffect = effect;
        breakable->paintColor = color;
    }
    show();
}

void BreakableScriptSettings::show() {
    if (effectName) effectName->text = selectedEffect ? selectedEffect.object->name : std::string("No effect");
    if (effectSwatch) effectSwatch->color = effectColor;
}

// ---- the effect chooser ----

void EffectSelect::describe(Describe<EffectSelect>& d) {
    d.field("effects", &EffectSelect::effects);
    d.field("noEffectsText", &EffectSelect::noEffectsText);
    d.field("colorPickerObject", &EffectSelect::colorPickerObject);
    d.field("effectTransform", &EffectSelect::effectTransform);
    d.field("previewCamera", &EffectSelect::previewCamera);
    d.field("slider", &EffectSelect::slider);
    d.field("previewColor", &EffectSelect::previewColor);
    d.field("effectLabel", &EffectSelect::effectLabel);
    d.field("color", &EffectSelect::color);
    d.field("index", &EffectSelect::index);
    d.field("ticker", &EffectSelect::ticker);
    d.method("NextEffect", &EffectSelect::NextEffect);
    d.method("PreviousEffect", &EffectSelect::PreviousEffect);
    d.method("ChangeCameraSize", &EffectSelect::ChangeCameraSize);
    d.method("OpenColorPicker", &EffectSelect::OpenColorPicker);
    d.method("Apply", &EffectSelect::Apply);
    d.method("Close", &EffectSelect::Close);
}

void EffectSelect::start() { GetColor(color); }

void EffectSelect::GetColor(glm::vec4 pickerColor) {
    color = pickerColor;
    // The swatch is drawn opaque whatever the alpha, while color keeps the alpha it was given. A
    // preview already playing keeps its old colour; the next one made takes the new.
    if (previewColor) previewColor->color = glm::vec4(glm::vec3(color), 1);
}

void EffectSelect::update() {
    // The chooser steps aside while its colour pop-up is open over it, and comes back when that closes.
    object().setLocalScale(colorPicker && !colorPicker->isClosing ? glm::vec3(0, 0, 1) : glm::vec3(1));
    // Position 0 counts as no effect whatever the list holds there, and so does an index out of
    // range or an empty entry.
    const bool none = index <= 0 || size_t(index) >= effects.size() || !effects[size_t(index)];
    if (effectLabel) effectLabel->text = none ? std::string("No effect") : effects[size_t(index)].object->name;
    if (none) {
        if (thisEffect) thisEffect->destroy();
        thisEffect = {};
        if (noEffectsText) noEffectsText->setActive(true);
        return;
    }
    if (noEffectsText) noEffectsText->setActive(false);
    // A new preview needs the last one gone and the ticker below zero. An effect that ends after
    // 0.3 seconds is replayed once its full second is over, one lasting 2.5 seconds as soon as it
    // ends. The ticker begins at 0, so the first preview waits for an update that takes it below.
    if (!thisEffect && ticker < 0) {
        // Where the preview plays: its own place, else over the edited object.
        glm::vec3 at{0};
        if (effectTransform)
            at = effectTransform->position();
        else if (const auto& edited = ModMenuGlobalSettings::selectedObject)
            at = edited->position();
        Object& made = scene().instantiate(effects[size_t(index)], at, 0);
        thisEffect = made.ref();
        // The colour is set before play, so that the preview starts in it.
        if (auto colors = made.get<ParticleColorSet>()) {
            colors->color = color;
            colors->Set();
        }
        if (auto particles = made.get<ParticleSystem>()) particles->play();
        ticker = 1;
    }
    if (ticker >= 0) ticker -= time().deltaTime;
}

void EffectSelect::onDestroy() {
    // The preview is placed in the scene by position and not under the chooser, so it has to be
    // removed by hand.
    if (thisEffect) thisEffect->destroy();
}

void EffectSelect::FindEffectIndex(Template effect) {
    const auto it = std::find(effects.begin(), effects.end(), effect);
    // An effect that is not in the list falls back to 0, which is no effect.
    index = it == effects.end() ? 0 : int(it - effects.begin());
}

void EffectSelect::NextEffect() {
    if (effects.empty()) return;
    // Wraps round: with four entries, 3 is followed by 0, and PreviousEffect goes from 0 to 3.
    // Position 0 is a stop on the way, so "No effect" can be reached from both ends.
    index = index + 1 >= int(effects.size()) ? 0 : index + 1;
    ChangeEffect();
}

void EffectSelect::PreviousEffect() {
    if (effects.empty()) return;
    index = index - 1 < 0 ? int(effects.size()) - 1 : index - 1;
    ChangeEffect();
}

void EffectSelect::ChangeEffect() {
    if (thisEffect) thisEffect->destroy();
    thisEffect = {};
    // A negative ticker skips what is left of the wait, so the new choice plays on the next
    // update.
    ticker = -1;
}

void EffectSelect::ChangeCameraSize() {
    if (previewCamera && slider) previewCamera->size = slider->value();
}

void EffectSelect::OpenColorPicker() {
    if (colorPicker || !colorPickerObject) return;
    Object& made = scene().instantiate(*colorPickerObject.object, ModMenuGlobalSettings::mainCanvas);
    colorPicker = made.get<ColorPicker>();
    if (!colorPicker) return;
    colorPicker->setColor(color);
    colorPicker->onApply.subscribe([self = ref<EffectSelect>()](glm::vec4 picked) {
        if (self) self->GetColor(picked);
    });
}

void EffectSelect::Apply() {
    // The same rule as in update: position 0 or a bad index hands back an empty template.
    const Template chosen = index > 0 && size_t(index) < effects.size() ? effects[size_t(index)] : Template{};
    // Raised before Close, so listeners have the choice before this object is destroyed.
    OnApply.raise(chosen, color);
    Close();
}

void EffectSelect::Close() {
    // The colour pop-up sits on the main canvas, not under the chooser, and would stay open
    // without this.
    if (colorPicker) colorPicker->Close();
    object().destroy();
}

}  // namespace ka
