/*
 * Builds a list of buttons at start by copying one template per entry. Without a template nothing
 * is made; without a container the copies go under this component's own object.
 */
#include "interface/steps.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"

namespace ka {

void StepButton::describe(Describe<StepButton>& d) {
    d.field("name", &StepButton::name);
    d.field("stepFunctions", &StepButton::stepFunctions);
}

void Steps::describe(Describe<Steps>& d) {
    d.field("steps", &Steps::steps);
    d.field("defaultStepButton", &Steps::defaultStepButton);
    d.field("container", &Steps::container);
}

void Steps::start() {
    if (!defaultStepButton) return;
    const Ref<Object> parent = container ? container : object().ref();
    for (const StepButton& step : steps) {
        Object& copy = scene().instantiate(*defaultStepButton.object, parent);
        buttons_.push_back(copy.ref());
        if (auto label = copy.getInChildren<UiText>()) label->text = step.name;
        // The entry's actions are appended, so calls the template's button already holds stay and
        // come first in the list.
        if (auto button = copy.getInChildren<Button>())
            button->onClick.calls.insert(button->onClick.calls.end(), step.stepFunctions.calls.begin(),
                                         step.stepFunctions.calls.end());
    }
}

}  // namespace ka
