#pragma once
// The name field of saves and mods.
#include <string>

#include "interface/name_rule.h"
#include "platform/scene/object.h"

namespace ka {

/// Bound to a name field's edits: puts the field's text through the name rule and back into the field.
class InputFieldFoolTest : public Component {
public:
    std::string defaultText = defaultName;
    Ref<Object> inputField;  // its own object unless set

    static void describe(Describe<InputFieldFoolTest>& d);
    void start();
    void Set();
};

}  // namespace ka
