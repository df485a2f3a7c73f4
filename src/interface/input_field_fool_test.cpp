/*
 * Replaces a name field's text with what nameRule makes of it, passing `defaultText` as the
 * fallback.
 */
#include "interface/input_field_fool_test.h"

#include "interface/number_text.h"

namespace ka {

void InputFieldFoolTest::describe(Describe<InputFieldFoolTest>& d) {
    d.field("defaultText", &InputFieldFoolTest::defaultText);
    d.field("inputField", &InputFieldFoolTest::inputField);
    d.method("Set", &InputFieldFoolTest::Set);
}

void InputFieldFoolTest::start() {
    if (!inputField) inputField = objectRef();
}

void InputFieldFoolTest::Set() {
    // Covers a call that arrives before start has chosen the default field.
    if (!inputField) start();
    setTextOf(*inputField, nameRule(textOf(*inputField), defaultText));
}

}  // namespace ka
