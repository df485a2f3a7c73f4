#pragma once
// A row or column of buttons made from a list in the authoring data.
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/action_list.h"

namespace ka {

/// One button of a Steps list: its label and what a click on it does.
struct StepButton {
    std::string name;
    ActionList stepFunctions;

    static void describe(Describe<StepButton>& d);
};

/// When it first starts, copies `defaultStepButton` into `container` once for each entry of `steps`, in order,
/// labels the copy's first text with the entry's name and makes its button run the entry's actions.
class Steps : public Component {
public:
    std::vector<StepButton> steps;
    Template defaultStepButton;
    Ref<Object> container;

    static void describe(Describe<Steps>& d);
    void start();

    /// The buttons made, in the order of `steps`.
    const std::vector<Ref<Object>>& buttons() const { return buttons_; }

private:
    std::vector<Ref<Object>> buttons_;
};

}  // namespace ka
