#pragma once
// A box the user types a line into.
#include <string>

#include "platform/core/event.h"
#include "platform/ui/action_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace ka {

enum class TextContent : uint8_t {
    Standard = 0,
    Integer = 1,  // digits, with a minus sign first
    Decimal = 2,  // digits and one point (a comma typed becomes the point), with a minus sign first
};

/// A line of text the user types while the field has the focus (a finger pressed it; pressing anything else takes
/// the focus away). It shows its text in `textComponent`, shows `placeholder` while empty, and blinks `caret`
/// (a rectangle anchored at the left of the text's) after the text while focused, on real time. In a number mode
/// only what makes a number gets in, and `numberValue` reads it without regard to locale. At most
/// `characterLimit` characters (0: any number).
///
/// Every edit raises `changed`; the return key raises `submitted` and ends the editing; losing the focus raises
/// `endEdit`. Each has an action list for content. `setText` raises `changed` when the text changes;
/// `setTextWithoutNotify` does not.
class TextField : public Selectable, public TextReceiver {
public:
    Ref<UiText> textComponent;
    Ref<Object> placeholder;
    Ref<Rect> caret;
    TextContent contentType = TextContent::Standard;
    int characterLimit = 0;
    float caretBlinkPeriod = 1.0f;  // seconds of real time for one on and off
    Event<const std::string&> changed;
    Event<const std::string&> endEdit;
    Event<const std::string&> submitted;
    ActionList onValueChanged, onEndEdit, onSubmit;  // given the text when the method takes one

    static void describe(Describe<TextField>& d);
    void start();
    void update();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    /// The text as a number (0 when it is none).
    float numberValue() const;
    bool isFocused() const { return focused_; }

    void receiveText(std::string_view utf8) override;
    void clearText() override;
    void deleteBack() override;
    void submitText() override;
    void focusChanged(bool focused) override;

private:
    /// Whether one more character fits the content type after `before`.
    bool accepts(std::string_view before, char32_t c) const;
    std::string sanitised(std::string_view text) const;
    void edited(std::string text);
    void show();

    std::string text_;
    bool focused_ = false;
    double focusedAt_ = 0;
};

}  // namespace ka
